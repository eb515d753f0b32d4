#pragma once
// OpenGL helpers of the library: error check, shader texts, the pixels-per-point factor, the logo.
#include "LentiqExport.h"

LENTIQ_EXTERN_C_BEGIN

// Prints "OpenGLError: ..." and answers 0 when GL reports an error, else 1.
LENTIQ_API int checkOpenGLError(const char *label, int number);

LENTIQ_API const char *getVertexShader(void);
LENTIQ_API const char *getFragmentShader(void);
LENTIQ_API const char *getLineVertexShader(void);
LENTIQ_API const char *getLineFragmentShader(void);
LENTIQ_API const char *getCommonRGBVertexShader(void);
LENTIQ_API const char *getCommonRGBFragmentShader(void);

// Process-wide factor between points and pixels; values below 1 are ignored.
LENTIQ_API int getPPIScale(void);
LENTIQ_API void setPPIScale(int factor);

LENTIQ_API const unsigned char *getLogo(void);
LENTIQ_API int getLogoWidth(void);
LENTIQ_API int getLogoHeight(void);

LENTIQ_EXTERN_C_END
