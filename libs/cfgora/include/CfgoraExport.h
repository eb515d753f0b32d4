#pragma once
// Marks the functions that libCfgora exports; everything else in the library is hidden.
#if defined(CFGORA_BUILDING)
#define CFGORA_API __attribute__((visibility("default")))
#else
#define CFGORA_API
#endif
