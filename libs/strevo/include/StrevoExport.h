#pragma once
// Marks the functions that libStrevo exports; everything else in the library is hidden.
#if defined(STREVO_BUILDING)
#define STREVO_EXPORT __attribute__((visibility("default")))
#else
#define STREVO_EXPORT
#endif
