#pragma once
// Symbols the library exports; everything else stays inside it.
#define TULMO_API __attribute__((visibility("default")))
