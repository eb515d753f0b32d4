#pragma once
// The OpenGL ES 2.0 subset the library uses, from the system's desktop GL headers.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
