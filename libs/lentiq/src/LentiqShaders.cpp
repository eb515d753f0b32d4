/*
 * Keeps the GLSL sources as string constants, hands them out through plain getters, and turns
 * source text into GL objects. compileShader makes one shader object, and linkProgram joins two of
 * them into a program. Both answer 0 on failure, and linkProgram accepts a 0 as input, so a caller
 * may compile both shaders and test just the program. infoLog supplies the text printed when GL
 * rejects a shader or program. The getters work at any time, while compiling and linking need a
 * current GL context.
 */
#include "LentiqShaders.h"

#include <cstdio>
#include <vector>

#include "LentiqGL.h"
#include "LentiqOpenGL.h"

namespace {

// GLSL that compiles both as OpenGL ES 2.0 and as desktop OpenGL 2.

const char kVertexShader[] = R"(
uniform mat4 u_mvpMatrix;
uniform float u_verticalOffset;
attribute vec3 a_position;
attribute vec2 a_textureCoords;
varying vec2 v_textureCoords;
varying float v_valid;
void main()
{
    vec4 p = u_mvpMatrix * vec4(a_position, 1.0);
    p.y += u_verticalOffset;
    v_valid = p.z < 0.0 ? 0.0 : 1.0;
    v_textureCoords = a_textureCoords;
    gl_Position = p;
}
)";

// Compiled with LENTIQ_PLANAR_ONLY in front for planar pictures alone: the software renderer
// runs both sides of a branch, so it would sample the RGBA texture too for every fragment.
const char kFragmentShader[] = R"(
#ifdef GL_ES
precision mediump float;
#endif
#ifdef LENTIQ_PLANAR_ONLY
#define USING_YUV true
#else
#define USING_YUV u_usingYUV
#endif
uniform sampler2D u_dewarperTexture;
uniform sampler2D u_dewarperYTexture;
uniform sampler2D u_dewarperUTexture;
uniform sampler2D u_dewarperVTexture;
uniform bool u_usingYUV;
uniform float u_yTextureScaleAdjustment;
uniform float u_uTextureScaleAdjustment;
uniform float u_vTextureScaleAdjustment;
uniform float u_aspectRatio;
uniform float u_textureScale;
varying vec2 v_textureCoords;
varying float v_valid;

vec2 scaled(vec2 t, float adjustment)
{
    float c = 0.5 * adjustment;
    t.x = t.x * adjustment;
    t.x = (t.x - c) / (u_textureScale * u_aspectRatio) + c;
    t.y = (t.y - c) / u_textureScale + c;
    return t;
}

void main()
{
    if (v_valid < 0.5)
        discard;
    if (USING_YUV) {
        vec2 ty = scaled(v_textureCoords, u_yTextureScaleAdjustment);
        vec2 tu = scaled(v_textureCoords, u_uTextureScaleAdjustment);
        vec2 tv = scaled(v_textureCoords, u_vTextureScaleAdjustment);
        if (ty.x > 0.0 && ty.x < 1.0 && ty.y > 0.0 && ty.y < u_yTextureScaleAdjustment) {
            float y = 1.1643 * (texture2D(u_dewarperYTexture, ty).r - 0.0625);
            float u = texture2D(u_dewarperUTexture, tu).r - 0.5;
            float v = texture2D(u_dewarperVTexture, tv).r - 0.5;
            gl_FragColor = vec4(y + 1.5958 * v, y - 0.39173 * u - 0.81290 * v, y + 2.017 * u, 1.0);
        } else {
            gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
        }
    } else {
        vec2 t = scaled(v_textureCoords, 1.0);
        if (t.x > 0.0 && t.x < 1.0 && t.y > 0.0 && t.y < 1.0)
            gl_FragColor = texture2D(u_dewarperTexture, t);
        else
            gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
    }
}
)";

// There is no matrix here, so vPosition must already be in clip coordinates.
const char kLineVertexShader[] = R"(
attribute vec4 vPosition;
void main()
{
    gl_Position = vPosition;
}
)";

const char kLineFragmentShader[] = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform vec4 vColor;
void main()
{
    gl_FragColor = vColor;
}
)";

// Unlike the main vertex shader, this one has no vertical offset and passes no v_valid, so nothing
// is discarded by depth.
const char kCommonRGBVertexShader[] = R"(
uniform mat4 u_mvpMatrix;
attribute vec3 a_position;
attribute vec2 a_textureCoords;
varying vec2 v_textureCoords;
void main()
{
    v_textureCoords = a_textureCoords;
    gl_Position = u_mvpMatrix * vec4(a_position, 1.0);
}
)";

// The x coordinate is scaled about the middle of the picture, and whatever lands outside it is
// painted black. With u_aspectRatio 0.5, x = 0.1 becomes (0.1 - 0.5) / 0.5 + 0.5 = -0.3, which is
// black, so ratios below 1 give bars at the sides.
const char kCommonRGBFragmentShader[] = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D u_dewarperTexture;
uniform float u_aspectRatio;
varying vec2 v_textureCoords;
void main()
{
    vec2 t = v_textureCoords;
    t.x = (t.x - 0.5) / u_aspectRatio + 0.5;
    if (t.x > 0.0 && t.x < 1.0 && t.y > 0.0 && t.y < 1.0)
        gl_FragColor = texture2D(u_dewarperTexture, t);
    else
        gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
}
)";

// GL has separate queries for shaders and programs, so the flag must match the kind of object
// passed.
std::vector<char> infoLog(GLuint object, bool program)
{
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The extra zeroed element keeps the result a valid C string: with no log it holds a single
    // terminator and prints as empty text.
    std::vector<char> log(size_t(length > 0 ? length : 0) + 1, '\0');
    if (length > 0) {
        if (program)
            glGetProgramInfoLog(object, length, nullptr, log.data());
        else
            glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return log;
}

} // namespace

const char *getVertexShader(void) { return kVertexShader; }
const char *getFragmentShader(void) { return kFragmentShader; }
const char *getLineVertexShader(void) { return kLineVertexShader; }
const char *getLineFragmentShader(void) { return kLineFragmentShader; }
const char *getCommonRGBVertexShader(void) { return kCommonRGBVertexShader; }
const char *getCommonRGBFragmentShader(void) { return kCommonRGBFragmentShader; }

namespace lentiq {

unsigned compileShader(unsigned type, const char *source)
{
    const GLuint shader = glCreateShader(type);
    checkOpenGLError("shader create", 1);
    if (!shader)
        return 0;
    // The null length array makes GL read up to the terminating zero, so source must be a
    // terminated string.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    checkOpenGLError("shader compile", 2);
    GLint ok = GL_FALSE;
    // A GLSL error does not raise a GL error, so the status has to be asked for separately.
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log belongs to the shader object and must be read before the object is deleted. The
        // temporary vector lives until printf returns.
        std::printf("Could not compile shader %d:\n%s\n", int(type), infoLog(shader, false).data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

unsigned linkProgram(unsigned vertexShader, unsigned fragmentShader)
{
    // A 0 from compileShader ends here, before any program object is created.
    if (!vertexShader || !fragmentShader) {
        std::printf("Could not link program:\n%s\n", "a shader did not compile");
        return 0;
    }
    const GLuint program = glCreateProgram();
    checkOpenGLError("program create", 3);
    if (!program)
        return 0;
    // The shaders stay attached and are not deleted here, so the caller still owns both objects,
    // whether or not the link succeeds.
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    // No attribute locations are bound before linking, so GL assigns them and they must be looked
    // up in the finished program.
    glLinkProgram(program);
    checkOpenGLError("program link", 4);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::printf("Could not link program:\n%s\n", infoLog(program, true).data());
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace lentiq
