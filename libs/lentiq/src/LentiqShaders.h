#pragma once
// Compiling and linking the library's shader programs; failures are printed and answer 0.
#include "LentiqExport.h"

namespace lentiq {

LENTIQ_API unsigned compileShader(unsigned type, const char *source);
LENTIQ_API unsigned linkProgram(unsigned vertexShader, unsigned fragmentShader);

} // namespace lentiq
