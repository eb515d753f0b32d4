// Everything of the handle that touches OpenGL: program set-up, picture hand-over and upload,
// and one drawn frame with its sub-screen frames.
#include <climits>
#include <initializer_list>
#include <string>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "LentiqContext.h"
#include "LentiqGL.h"
#include "LentiqOpenGL.h"
#include "LentiqShaders.h"

namespace {

using namespace lentiq;

constexpr int kFormatRGBA = 1;
constexpr int kFormatYUV420P = 3;
constexpr int kFormatNV12 = 9;
constexpr int kFormatNV21 = 10;

const float s_Color_Red[4] = {0.95f, 0.08f, 0.08f, 1.0f};

// Frame rectangles in normalised device coordinates: x from, x to, y from, y to.
struct FrameRect {
    // In the tables below yFrom holds the upper edge and yTo the lower one, so yFrom is the larger
    // number.
    float xFrom, xTo, yFrom, yTo;
};
// Index order is upper left, upper right, lower left, lower right. Edges stop 0.001 short of the
// dividing lines, so the outlines of neighbours lie 0.002 apart instead of on top of each other.
const FrameRect s_pVertices_4R[4] = {{-0.999f, -0.001f, 0.999f, 0.001f},
                                     {0.001f, 0.999f, 0.999f, 0.001f},
                                     {-0.999f, -0.001f, -0.001f, -0.999f},
                                     {0.001f, 0.999f, -0.001f, -0.999f}};
// Index 0 spans the full width of the upper two thirds; 1 and 2 share the lower third. The
// dividing line is 1 - 2 * 2/3 = -0.333333, and each side keeps 0.001 away from it.
const FrameRect s_pVertices_3R[3] = {{-0.999f, 0.999f, 0.999f, -0.332333f},
                                     {-0.999f, -0.001f, -0.334333f, -0.999f},
                                     {0.001f, 0.999f, -0.334333f, -0.999f}};
// Index 0 is the large upper left view. The small ones run clockwise: 1 to 3 down the right
// column, 4 at the bottom middle, 5 at the bottom left. drawFrames outlines just 1 to 5.
const FrameRect s_pVertices_1O5R[6] = {{-0.999f, 0.332333f, 0.999f, -0.332333f},
                                       {0.334333f, 0.999f, 0.999f, 0.334333f},
                                       {0.334333f, 0.999f, 0.332333f, -0.332333f},
                                       {0.334333f, 0.999f, -0.334333f, -0.999f},
                                       {-0.332333f, 0.332333f, -0.334333f, -0.999f},
                                       {-0.999f, -0.334333f, -0.334333f, -0.999f}};
// The two views side by side above the strip; drawWindowOutline marks the selected one's place in
// the lower third.
const FrameRect s_pVertices_1L2R[2] = {{-0.999f, -0.001f, 0.999f, -0.332333f},
                                       {0.001f, 0.999f, 0.999f, -0.332333f}};

// Both setters ask this before setPicture, so a format outside these four is dropped without a
// message and leaves the slot as it was.
bool knownFormat(int format)
{
    return format == kFormatRGBA || format == kFormatYUV420P || format == kFormatNV12 || format == kFormatNV21;
}

// Gives a slot its four texture names: number 0 takes RGBA pictures, 1 to 3 take the Y, U and V
// planes. The number doubles as the texture unit, which is what the sampler uniforms are set to.
// Unit 3 is left active, so later code has to select its own unit.
void createSlotTextures(VRTextureInfo &slot)
{
    static const unsigned char kPlaceholder[8 * 8 * 4] = {};
    glGenTextures(4, slot.textures);
    checkOpenGLError("texture create", 1);
    for (int unit = 0; unit < 4; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, slot.textures[unit]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The default minifying filter expects mipmaps, and none are uploaded here; without this
        // line the texture would count as incomplete and not show its picture.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // The placeholder is uploaded only while the bound framebuffer is complete. Otherwise a
        // message is printed and the name stays without storage until refreshTexture loads a
        // picture.
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status == GL_FRAMEBUFFER_COMPLETE)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, kPlaceholder);
        else
            std::printf("Failed to set up texture object %d  with error %d\n", unit, int(status));
        checkOpenGLError("texture setup", 2);
    }
}

// Uploads one 8-bit plane and defines the storage anew, so the picture size may change from one
// upload to the next. Relies on the unpack alignment of 1 that refreshTexture sets beforehand.
void loadPlane(int unit, GLuint texture, int width, int height, const unsigned char *data)
{
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, width, height, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, data);
    checkOpenGLError("texture plane", unit);
}

// The results belong to the handle, not to the slot. 2560 x 1280 gives a ratio of 2, 1920 x 1080
// gives 1, and 480 x 640 divides to 0 and therefore takes 1.
void setYUVAdjustments(_Lentiq_CTxt *ctx, int width, int height)
{
    ctx->yAdjustment = ctx->uAdjustment = ctx->vAdjustment = 1.0;
    // A whole-number ratio; pictures taller than wide draw as square ones instead of dividing by 0.
    ctx->aspectRatio = height > 0 && width / height >= 1 ? width / height : 1;
}

// Uploads a slot's new picture; answers whether the slot has ever reached its textures.
int refreshTexture(_Lentiq_CTxt *ctx, int index)
{
    VRTextureInfo &slot = ctx->textureSlots[index];
    // Without a new picture the old textures stay good, so the sticky uploaded flag tells the
    // caller whether there is anything to draw.
    if (!slot.newPicture)
        return slot.uploaded;
    // Lentiq_Prepare creates textures for slot 0; the other slots get theirs here, with their
    // first picture, when a GL context is current.
    if (slot.textures[0] == LENTIQ_NO_TEXTURE)
        createSlotTextures(slot);
    if (!slot.buffer) {
        std::printf("refreshTexture no data\n");
        slot.newPicture = 0;
        return slot.uploaded;
    }
    const int w = slot.width;
    const int h = slot.height;
    const int maxSize = ctx->maxTextureSize;
    // Rows are packed without padding. With GL's default alignment of 4, a luminance plane 6
    // pixels wide would be read as 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    switch (slot.pixelFormat) {
    case kFormatRGBA:
        if (h > maxSize) {
            std::printf("Height (%d) exceeds the maximum allowed texture size (%d)\n", h, maxSize);
        } else {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, slot.textures[0]);
            // Too wide a picture is cut to its left maxSize columns. The source rows are still w
            // pixels apart, so they go up one at a time: with maxSize 4096 and w 5000, row 1
            // starts at byte 20000 although 16384 bytes of row 0 were taken. As h is at most
            // maxSize here, the ratio is at least 1.
            if (w > maxSize) {
                ctx->aspectRatio = maxSize / h;
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, maxSize, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
                for (int row = 0; row < h; ++row)
                    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, maxSize, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                                    slot.buffer + size_t(row) * size_t(w) * 4);
            } else {
                setYUVAdjustments(ctx, w, h);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, slot.buffer);
            }
            checkOpenGLError("texture rgba", 1);
        }
        slot.uploaded = 1;
        break;
    case kFormatYUV420P:
    case kFormatNV12:
    case kFormatNV21: {
        if (h > maxSize) {
            std::printf("Height (%d) exceeds the maximum allowed texture size (%d)\n", h, maxSize);
        } else if (w > maxSize) {
            std::printf("Invalid pixel format for YUYV data.\n");
        } else {
            // The Y plane comes first and the chroma follows directly. For 640 x 480 that is
            // 307200 bytes of Y, then U at 307200 and V at 384000, each 76800 bytes long.
            const size_t lumaSize = size_t(w) * size_t(h);
            const size_t chromaSize = lumaSize / 4;
            const unsigned char *y = slot.buffer;
            const unsigned char *u = y + lumaSize;
            const unsigned char *v = u + chromaSize;
            // NV12 and NV21 hold U and V in alternating bytes, but the shader samples separate
            // planes. The split planes end at 2 * w * h, inside the 4 * w * h + 1024 bytes
            // setPicture reserves: for 640 x 480, byte 614400 of 1229824.
            if (slot.pixelFormat != kFormatYUV420P) {
                // Split the interleaved chroma into the spare room behind the picture.
                unsigned char *planeU = slot.buffer + lumaSize + 2 * chromaSize;
                unsigned char *planeV = planeU + chromaSize;
                const unsigned char *c = slot.buffer + lumaSize;
                // NV12 puts U first, NV21 puts V first. For NV21 and i = 3, U is read from byte 7
                // and V from byte 6.
                const int first = slot.pixelFormat == kFormatNV12 ? 0 : 1;
                for (size_t i = 0; i < chromaSize; ++i) {
                    planeU[i] = c[2 * i + first];
                    planeV[i] = c[2 * i + 1 - first];
                }
                u = planeU;
                v = planeV;
            }
            setYUVAdjustments(ctx, w, h);
            loadPlane(1, slot.textures[1], w, h, y);
            loadPlane(2, slot.textures[2], w / 2, h / 2, u);
            loadPlane(3, slot.textures[3], w / 2, h / 2, v);
        }
        slot.uploaded = 1;
        break;
    }
    default:
        std::printf("not support texture. fixelFmt = %d\n", slot.pixelFormat);
        break;
    }
    // Cleared for refused pictures too, so their message appears once per picture and not once per
    // frame.
    slot.newPicture = 0;
    return slot.uploaded;
}

// Binds to the same unit numbers the samplers use, 0 for RGBA and 1 to 3 for the planes. For
// another format it binds nothing and answers false, and the grid loop then skips that cell.
bool bindSlotTextures(const VRTextureInfo &slot)
{
    if (slot.pixelFormat == kFormatRGBA) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, slot.textures[0]);
    } else if (slot.pixelFormat == kFormatYUV420P || slot.pixelFormat == kFormatNV12
               || slot.pixelFormat == kFormatNV21) {
        for (int unit = 1; unit <= 3; ++unit) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, slot.textures[unit]);
        }
    } else {
        std::printf("not support texture. fixelFmt = %d\n", slot.pixelFormat);
        return false;
    }
    checkOpenGLError("texture bind", 3);
    return true;
}

// Indexes into dewarpPrograms. The general program is told per picture through u_usingYUV which
// kind of texture to sample, so it also serves a grid that mixes both.
constexpr int kGeneralProgram = 0;
constexpr int kPlanarProgram = 1;

// Builds one variant of the dewarp program by putting the defines in front of the shared fragment
// source; the defines therefore have to end with a line break. On failure the result has program
// 0, which the callers test before use.
LentiqDewarpProgram linkDewarpProgram(GLuint vertexShader, const char *defines)
{
    LentiqDewarpProgram p{};
    const std::string source = std::string(defines) + getFragmentShader();
    const GLuint fragment = compileShader(GL_FRAGMENT_SHADER, source.c_str());
    const GLuint program = linkProgram(vertexShader, fragment);
    if (fragment)
        glDeleteShader(fragment);
    p.program = int32_t(program);
    if (!program)
        return p;
    // A name the variant does not use gives location -1. The glUniform calls ignore that value, so
    // the same drawing code can serve both variants.
    p.aPosition = glGetAttribLocation(program, "a_position");
    p.aTextureCoords = glGetAttribLocation(program, "a_textureCoords");
    p.uMvpMatrix = glGetUniformLocation(program, "u_mvpMatrix");
    p.uVerticalOffset = glGetUniformLocation(program, "u_verticalOffset");
    p.uDewarperTexture = glGetUniformLocation(program, "u_dewarperTexture");
    p.uDewarperYTexture = glGetUniformLocation(program, "u_dewarperYTexture");
    p.uDewarperUTexture = glGetUniformLocation(program, "u_dewarperUTexture");
    p.uDewarperVTexture = glGetUniformLocation(program, "u_dewarperVTexture");
    p.uUsingYUV = glGetUniformLocation(program, "u_usingYUV");
    p.uYTextureScaleAdjustment = glGetUniformLocation(program, "u_yTextureScaleAdjustment");
    p.uUTextureScaleAdjustment = glGetUniformLocation(program, "u_uTextureScaleAdjustment");
    p.uVTextureScaleAdjustment = glGetUniformLocation(program, "u_vTextureScaleAdjustment");
    p.uAspectRatio = glGetUniformLocation(program, "u_aspectRatio");
    p.uTextureScale = glGetUniformLocation(program, "u_textureScale");
    checkOpenGLError("prepare locations", 2);
    // glUniform1i writes to the program in use, so this one has to be made current before its
    // sampler units are set.
    glUseProgram(program);
    glUniform1i(p.uDewarperTexture, 0);
    glUniform1i(p.uDewarperYTexture, 1);
    glUniform1i(p.uDewarperUTexture, 2);
    glUniform1i(p.uDewarperVTexture, 3);
    checkOpenGLError("prepare samplers", 3);
    return p;
}

// Makes one of the two dewarp programs the handle's program in use.
void useDewarpProgram(_Lentiq_CTxt *ctx, int which)
{
    // If the planar variant did not link, its program is 0 and the general one steps in.
    const LentiqDewarpProgram &p = ctx->dewarpPrograms[which].program ? ctx->dewarpPrograms[which]
                                                                        : ctx->dewarpPrograms[kGeneralProgram];
    // Copied as a whole, so the locations always match the program id. glUseProgram is left to the
    // caller.
    ctx->inUse = p;
}

// The strides are three and two 4-byte floats. GL keeps just the addresses, so the set has to stay
// alive until the draw calls are done. Locations come from inUse, so a change of program calls for
// a new pass through here.
void pointAttributes(_Lentiq_CTxt *ctx, const ZKVRVertices *set)
{
    glVertexAttribPointer(GLuint(ctx->inUse.aPosition), 3, GL_FLOAT, GL_FALSE, 12, set->positions);
    glVertexAttribPointer(GLuint(ctx->inUse.aTextureCoords), 2, GL_FLOAT, GL_FALSE, 8, set->texCoords);
    glEnableVertexAttribArray(GLuint(ctx->inUse.aPosition));
    glEnableVertexAttribArray(GLuint(ctx->inUse.aTextureCoords));
    checkOpenGLError("vertex arrays", 1);
}

// Asks the model for a vertex set and keeps a borrowed pointer to it; releaseModel and a
// configuration change reset that pointer. On failure the rebuild flag stays as it was, so a
// requested rebuild is tried again on the next frame.
void buildVertices(_Lentiq_CTxt *ctx)
{
    _VRModel *m = ctx->model;
    ZKVRVertices *set = m && m->generateVertices ? m->generateVertices(m) : nullptr;
    if (set) {
        pointAttributes(ctx, set);
        ctx->vertices = set;
        ctx->rebuild = 0;
    } else {
        std::printf("buildVertices failed, Vertices is empty!\n");
        // Never leave the arrays pointing at a set the model may have freed.
        ctx->vertices = nullptr;
    }
}

// Draws a closed line over the whole view. It leaves the line program, the full viewport and its
// own array pointer behind, which is why frames come last in Lentiq_Drawself; the next frame sets
// its own state again.
void drawLineLoop(_Lentiq_CTxt *ctx, const float *points, int count)
{
    const int f = getPPIScale();
    glViewport(0, 0, ctx->viewWidth * f, ctx->viewHeight * f);
    glUseProgram(GLuint(ctx->lineProgram));
    glLineWidth(2.0f);
    // The texture coordinates still point at the model's set and the line program has no use for
    // them. If vPosition has the same index, the array is kept, as it is filled just below.
    if (ctx->inUse.aTextureCoords != ctx->vPosition)
        glDisableVertexAttribArray(GLuint(ctx->inUse.aTextureCoords));
    glVertexAttribPointer(GLuint(ctx->vPosition), 3, GL_FLOAT, GL_FALSE, 0, points);
    glEnableVertexAttribArray(GLuint(ctx->vPosition));
    glUniform4fv(ctx->vColor, 1, s_Color_Red);
    // The points are read during this call, so the callers may pass arrays from their own stack.
    glDrawArrays(GL_LINE_LOOP, 0, count);
    checkOpenGLError("frame", 1);
}

void drawRect(_Lentiq_CTxt *ctx, const FrameRect &r)
{
    // The corners go around the rectangle, not row by row; another order would make the loop cross
    // itself.
    const float points[12] = {r.xFrom, r.yFrom, 0, r.xTo, r.yFrom, 0, r.xTo, r.yTo, 0, r.xFrom, r.yTo, 0};
    drawLineLoop(ctx, points, 4);
}

// Which part of the whole circle the selected small view looks at.
void drawSectorOutline(_Lentiq_CTxt *ctx, int sub)
{
    // The outline is one loop of 100 points: 50 along an outer arc, then 50 along an inner arc.
    // drawFrames has already checked that getPTZ exists and that both backing sizes are above 0,
    // since they are divisors here.
    double pan = 0, tilt = 0;
    ctx->model->getPTZ(ctx->model, sub, &pan, &tilt, nullptr, nullptr);
    const float k = float(ctx->backingHeight) / float(ctx->backingWidth);
    // The outer arc widens with the view: a square one gives 110 degrees, a 1920 x 1080 one (k =
    // 0.5625) gives 0.7778 * 50 / 0.7778 + 110 = 160.
    const double span = (1 / k - 1) * 50 / 0.77777778 + 110;
    int a0 = int(90 - pan - 0.5 * span) % 360;
    // The remainder keeps the sign of a negative start. With a span of 160, pan 0 starts at 10
    // degrees, while pan 90 gives -80 and becomes 280.
    if (a0 < 0)
        a0 += 360;
    int b0 = int(90 - pan - 80) % 360;
    if (b0 < 0)
        b0 += 360;
    // Tilt moves both arcs outwards together. Tilt 0 gives r0 = -0.33, so outer 0.375 and inner
    // -0.28; tilt 60 gives r0 = 0, so outer 0.705 and inner 0.05.
    const double r0 = tilt * 0.33 / 60 - 0.33;
    const double outer = 0.705 + r0;
    const double inner = r0 + 0.05;
    const double pi = 3.141592653589793;
    float points[100 * 3];
    for (int j = 0; j < 50; ++j) {
        const double angle = a0 * pi / 180 + j * span * pi / 180 / 50;
        // Multiplying x by k keeps the arc round in a view that is wider than high. The centre
        // lies about in the middle of the large view, entry 0 of s_pVertices_1O5R.
        points[j * 3] = float(std::cos(angle) * outer * k - 0.333333);
        points[j * 3 + 1] = float(std::sin(angle) * outer + 0.337333);
        points[j * 3 + 2] = 0;
    }
    for (int j = 0; j < 50; ++j) {
        // A positive inner radius needs the arc walked backwards, so that the loop returns the way
        // it came. A negative one, up to a tilt of about 50.9, mirrors the points through the
        // centre, and then the forward order is the one that does not cross.
        const int m = inner > 0 ? 49 - j : j;
        // The step is 3.2 degrees in radians, so 50 steps cover 160 degrees, matching the 80
        // degrees taken off for b0.
        const double angle = b0 * pi / 180 + m * 0.05585053606381854;
        float *p = points + (50 + j) * 3;
        p[0] = float(std::cos(angle) * inner * k - 0.333333);
        p[1] = float(std::sin(angle) * inner + 0.337333);
        p[2] = 0;
    }
    drawLineLoop(ctx, points, 100);
}

// Where the selected view sits in the panorama strip.
void drawWindowOutline(_Lentiq_CTxt *ctx, int sub)
{
    double pan = 0, tilt = 0, fov = 0;
    ctx->model->getPTZ(ctx->model, sub, &pan, &tilt, &fov, nullptr);
    const int halfWidth = ctx->backingWidth / 2;
    // A view one pixel wide has a half width of 0 and would divide by zero below.
    if (halfWidth <= 0)
        return;
    // Height over width of one upper view: 1920 x 1080 gives 720 / 960 = 0.75.
    const float q = float(2 * ctx->backingHeight / 3) / float(halfWidth);
    // Pan 180 falls on the left edge of the strip (c = 0, cx = -1), pan 0 on its middle (c = 180,
    // cx = 0), and pan 90 gives -90, so c = 270 and cx = 0.5.
    int c = int(pan - 180) % 360;
    if (c < 0)
        c += 360;
    const double cx = c * 2 / 360.0 - 1;
    // The rectangle grows with the field of view: g is 0.7 at 5 degrees and 1.0 at 40. With q =
    // 0.75 the width is exactly g, so at 40 degrees it covers half the view.
    const double g = 0.30000000000000004 * (fov - 5) / 35 + 0.7;
    const double width = 90 / q * 2 / 360 * 1.5 * g;
    const double height = 0.7999999999999999 * g;
    const double j = 0.050000000000000044 * (fov - 5) / 35 - 0.4;
    // Tilt moves the centre vertically. At a field of view of 40 and tilt 50 the terms in j cancel
    // and cy is -0.6667, the middle of the lower third; at tilt 0 it is about -1.0167.
    const double cy = tilt * ((fov - 5) * 0.1 / 35 - 0.1 - j) / 50 + j - 0.6666666666666667;
    drawRect(ctx, {float(cx - width / 2), float(cx + width / 2), float(cy + height / 2), float(cy - height / 2)});
}

// Picks the outline table by shape and the entry by the selected sub-screen; an index outside the
// table's range draws nothing. The caller has already made sure that there is a model and a line
// program.
void drawFrames(_Lentiq_CTxt *ctx, int shape)
{
    _VRModel *m = ctx->model;
    if (!m->getSelectedSubScreenId || ctx->backingWidth <= 0 || ctx->backingHeight <= 0)
        return;
    const int i = m->getSelectedSubScreenId(m);
    if (shape == 7 && i >= 0 && i <= 3) {
        drawRect(ctx, s_pVertices_4R[i]);
    } else if (shape == 10 && i >= 0 && i <= 2) {
        drawRect(ctx, s_pVertices_3R[i]);
    } else if (shape == 8 && i >= 1 && i <= 5) {
        drawRect(ctx, s_pVertices_1O5R[i]);
        if (m->getPTZ)
            drawSectorOutline(ctx, i);
    } else if (shape == 9 && (i == 0 || i == 1)) {
        drawRect(ctx, s_pVertices_1L2R[i]);
        if (m->getPTZ)
            drawWindowOutline(ctx, i);
    }
}

// Copies a picture into a slot and marks it as new, without touching GL. The upload waits for
// refreshTexture in the next frame, so if two pictures arrive between frames, the later one is
// shown. The caller must hold the handle lock and have checked the index and the format.
void setPicture(_Lentiq_CTxt *ctx, int index, int format, const unsigned char *data, int length, int width,
                int height)
{
    if (!data || length < 0 || width <= 0 || height <= 0) {
        std::printf("Texture Parameter Error[%d x %d, length %d]!\n", width, height, length);
        return;
    }
    // Four bytes a pixel are reserved whatever the format, which also leaves room to split chroma.
    // The product is taken in 64 bits, as 30000 x 20000 needs 2400001024 bytes, more than an int
    // holds.
    const long long need = (long long)width * height * 4 + 1024;
    if (need > INT_MAX) {
        std::printf("Texture Size is too large[%d x %d]!\n", width, height);
        return;
    }
    VRTextureInfo &slot = ctx->textureSlots[index];
    // The buffer only grows, so a stream of equal or smaller pictures allocates once. A failed
    // allocation sets the capacity to 0, and the next picture tries again.
    if (slot.capacity < need) {
        VR_Free(slot.buffer);
        slot.buffer = static_cast<unsigned char *>(VR_Malloc(int(need)));
        slot.capacity = slot.buffer ? int(need) : 0;
        // length is not compared with the picture size, so the fresh buffer is zeroed and an
        // upload does not read uninitialised bytes.
        if (slot.buffer)
            std::memset(slot.buffer, 0, size_t(need));
        slot.newPicture = 0; // a picture not yet uploaded went with the old buffer
    }
    if (!slot.buffer) {
        std::printf("Texture Buffer is Empty!\n");
        return;
    }
    // A refused picture leaves the slot describing the picture already on the textures.
    if (length > slot.capacity) {
        std::printf("Texture Buffer is too small[%d < %d]!\n", slot.capacity, length);
        return;
    }
    // This flag belongs to the handle and follows the latest picture of any slot, while
    // slot.planar below describes this slot alone.
    ctx->yuv = format == kFormatRGBA ? 0 : 1;
    std::memcpy(slot.buffer, data, size_t(length));
    slot.pixelFormat = format;
    slot.width = width;
    slot.height = height;
    slot.planar = format == kFormatRGBA ? 0 : 1;
    slot.newPicture = 1;
    // The configuration holds one picture size for the whole handle, and slot 0 supplies it, also
    // in a grid.
    if (index == 0)
        FishEyeConfig_SetTexture(&ctx->config, width, height);
}

void setMultiPicture(VRHANDLE handle, int cell, int format, const unsigned char *data, int length, int width,
                     int height)
{
    HandleRef ctx(handle);
    if (!ctx || !knownFormat(format))
        return;
    if (ctx->type != LENTIQ_TYPE_MULTI) {
        std::printf("Not Multi_Image");
        return;
    }
    // Multiplied in 64 bits so that a huge grid cannot wrap around to a small count. In a 3 x 3
    // grid the cells 0 to 8 pass.
    const long long cells = (long long)ctx->gridRows * ctx->gridColumns;
    if (ctx->gridRows <= 0 || ctx->gridColumns <= 0 || cell < 0 || cell >= cells || cells > LENTIQ_TEXTURE_SLOTS) {
        std::printf("Multi_Image Parameter Error!");
        return;
    }
    setPicture(ctx.get(), cell, format, data, length, width, height);
}

// There is no check of the type here: on a multi view this fills cell 0.
void setSinglePicture(VRHANDLE handle, int format, const unsigned char *data, int length, int width, int height)
{
    HandleRef ctx(handle);
    if (ctx && knownFormat(format))
        setPicture(ctx.get(), 0, format, data, length, width, height);
}

} // namespace

namespace lentiq {

// Backing sizes are kept in view units; the pixel scale is multiplied in where a viewport is set.
// The model gets the same numbers, if it takes them.
void setBacking(_Lentiq_CTxt *ctx)
{
    ctx->backingWidth = ctx->viewWidth;
    ctx->backingHeight = ctx->viewHeight;
    std::printf("set backingWidth = %d, backingHeight = %d\n", ctx->backingWidth, ctx->backingHeight);
    if (ctx->model && ctx->model->setBacking)
        ctx->model->setBacking(ctx->model, ctx->backingWidth, ctx->backingHeight);
}

// Frees the copies in main memory and leaves the texture names alone, so it needs no GL context.
// With uploaded cleared, a slot is not drawn again before it gets a new picture.
void freeTextureSlots(_Lentiq_CTxt *ctx)
{
    for (VRTextureInfo &slot : ctx->textureSlots) {
        VR_Free(slot.buffer);
        slot.buffer = nullptr;
        slot.capacity = 0;
        slot.width = slot.height = 0;
        slot.planar = slot.newPicture = slot.uploaded = 0;
    }
}

void releaseGLObjects(_Lentiq_CTxt *ctx)
{
    // GL answers null when no context is current on this thread. Nothing can be deleted then, and
    // the ids are left as they are.
    if (!glGetString(GL_VERSION))
        return;
    for (VRTextureInfo &slot : ctx->textureSlots) {
        for (uint32_t &t : slot.textures) {
            if (t != LENTIQ_NO_TEXTURE && t != 0)
                glDeleteTextures(1, &t);
            t = LENTIQ_NO_TEXTURE;
        }
    }
    for (int32_t *program : {&ctx->dewarpPrograms[0].program, &ctx->dewarpPrograms[1].program, &ctx->lineProgram}) {
        if (*program > 0)
            glDeleteProgram(GLuint(*program));
        *program = 0;
    }
    // An empty program makes Lentiq_Drawself stop with "not prepared" until Lentiq_Prepare runs
    // again.
    ctx->inUse = LentiqDewarpProgram{};
    checkOpenGLError("release", 1);
}

} // namespace lentiq

void Lentiq_Prepare(VRHANDLE handle)
{
    HandleRef ctx(handle);
    if (!ctx)
        return;
    std::printf("Lentiq_Prepare()\n");
    // Pictures handed over earlier are dropped as well, so the caller has to supply one again
    // after preparing.
    freeTextureSlots(ctx.get());
    // Names of an earlier context mean nothing on this one.
    for (VRTextureInfo &slot : ctx->textureSlots)
        for (uint32_t &t : slot.textures)
            t = LENTIQ_NO_TEXTURE;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Source times one plus destination times zero: although blending is on, new pixels simply
    // replace the old ones.
    glBlendFunc(GL_ONE, GL_ZERO);
    checkOpenGLError("prepare state", 1);

    const GLuint lineVertex = compileShader(GL_VERTEX_SHADER, getLineVertexShader());
    const GLuint lineFragment = compileShader(GL_FRAGMENT_SHADER, getLineFragmentShader());
    const GLuint vertex = compileShader(GL_VERTEX_SHADER, getVertexShader());
    ctx->lineProgram = int32_t(linkProgram(lineVertex, lineFragment));
    ctx->dewarpPrograms[kGeneralProgram] = linkDewarpProgram(vertex, "");
    ctx->dewarpPrograms[kPlanarProgram] = linkDewarpProgram(vertex, "#define LENTIQ_PLANAR_ONLY 1\n");
    // The programs keep their shaders; they go with them.
    for (const GLuint shader : {lineVertex, lineFragment, vertex}) {
        if (shader)
            glDeleteShader(shader);
    }
    useDewarpProgram(ctx.get(), kGeneralProgram);
    const GLuint program = GLuint(ctx->inUse.program);
    if (ctx->lineProgram) {
        ctx->vPosition = glGetAttribLocation(GLuint(ctx->lineProgram), "vPosition");
        ctx->vColor = glGetUniformLocation(GLuint(ctx->lineProgram), "vColor");
    }
    checkOpenGLError("prepare locations", 2);
    if (program)
        glUseProgram(program);
    // refreshTexture measures pictures against this limit, so it has to be read before the first
    // upload.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &ctx->maxTextureSize);

    // Building needs the attribute locations of a linked program as well as a usable picture size.
    // If either is missing, the work is left to a later frame through the rebuild flag.
    if (FishEyeConfig_TextureUseful(&ctx->config) && program)
        buildVertices(ctx.get());
    else
        ctx->rebuild = 1;
    if (ctx->model && ctx->model->goToDefaultPosition)
        ctx->model->goToDefaultPosition(ctx->model);
    createSlotTextures(ctx->textureSlots[0]);
    setBacking(ctx.get());
}

// Takes the view size, where 0 is allowed and a negative value leaves the old size in place. It
// sets a viewport, so a GL context has to be current.
void Lentiq_Init(VRHANDLE handle, int width, int height)
{
    HandleRef ctx(handle);
    if (!ctx)
        return;
    std::printf("Lentiq_Init()\n");
    if (width < 0 || height < 0) {
        std::printf("Lentiq_Init() Error : view size %d x %d\n", width, height);
        return;
    }
    ctx->viewWidth = width;
    ctx->viewHeight = height;
    const int f = getPPIScale();
    glViewport(0, 0, width * f, height * f);
    checkOpenGLError("init viewport", 1);
    setBacking(ctx.get());
    // -1 is meant to differ from the configuration's version, so the next frame sees a change and
    // has the model clear its vertices, not just rebuild them.
    if (ctx->type == 2 || ctx->type == LENTIQ_TYPE_DOVRIK)
        ctx->lastConfigVersion = -1;
    ctx->rebuild = 1;
}

void Lentiq_Drawself(VRHANDLE handle)
{
    // The whole frame holds the handle lock, so settings and pictures from other threads never
    // change the view halfway through a frame.
    HandleRef ctx(handle);
    if (!ctx)
        return;
    // Rows and columns are divisors for the cell size further down.
    if (ctx->type == LENTIQ_TYPE_MULTI && (ctx->gridRows < 1 || ctx->gridColumns < 1)) {
        std::printf("parameter error in drawSelf()\n");
        return;
    }
    if (!ctx->inUse.program) {
        std::printf("Lentiq_Drawself() Error : not prepared\n");
        return;
    }
    const int f = getPPIScale();
    glViewport(0, 0, ctx->viewWidth * f, ctx->viewHeight * f);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    checkOpenGLError("draw clear", 1);
    if (!FishEyeConfig_TextureUseful(&ctx->config)) {
        std::printf("texture not useful 1\n");
        return;
    }
    _VRModel *m = ctx->model;
    const int version = FishEyeConfig_getVersion(&ctx->config);
    // The model's vertex sets were computed from the old configuration. The borrowed pointer is
    // cleared with them, as it may point into memory the model has just given up.
    if (version != ctx->lastConfigVersion) {
        ctx->lastConfigVersion = version;
        std::printf("config changed\n");
        if (m && m->clearVertices)
            m->clearVertices(m);
        ctx->vertices = nullptr;
        ctx->rebuild = 1;
    }
    // A single planar picture is drawn by the program that samples nothing else.
    const VRTextureInfo &first = ctx->textureSlots[0];
    // The choice comes before any vertex work, because the attribute locations may differ between
    // the two programs.
    useDewarpProgram(ctx.get(), ctx->type != LENTIQ_TYPE_MULTI && first.planar ? kPlanarProgram : kGeneralProgram);
    glUseProgram(GLuint(ctx->inUse.program));
    // Without a rebuild the arrays are still pointed at the known set in every frame, because
    // extra sets and outlines from the frame before have moved them elsewhere.
    if ((m && m->needRebuildVertices && m->needRebuildVertices(m)) || ctx->rebuild)
        buildVertices(ctx.get());
    else if (ctx->vertices)
        pointAttributes(ctx.get(), ctx->vertices);
    // Slot 0 decides for a grid too: until cell 0 has had a picture, no cell is drawn.
    if (!refreshTexture(ctx.get(), 0)) {
        std::printf("texture not useful 2\n");
        return;
    }
    if (!m) {
        std::printf("Lentiq_Drawself() Error : No Model\n");
        return;
    }
    if (!ctx->vertices)
        return;

    const int shape = m->getShape ? m->getShape(m) : 11;
    if (shape >= 7 && shape <= 10) {
        for (_VREvent *h : ctx->handlers)
            if (h && h->runStep)
                h->runStep(h);
    } else if (ctx->handlers[0] && ctx->handlers[0]->runStep) {
        ctx->handlers[0]->runStep(ctx->handlers[0]);
    }

    glUseProgram(GLuint(ctx->inUse.program));
    glUniform1i(ctx->inUse.uDewarperTexture, 0);
    glUniform1i(ctx->inUse.uDewarperYTexture, 1);
    glUniform1i(ctx->inUse.uDewarperUTexture, 2);
    glUniform1i(ctx->inUse.uDewarperVTexture, 3);
    const bool yuv = ctx->yuv != 0;
    glUniform1f(ctx->inUse.uYTextureScaleAdjustment, yuv ? float(ctx->yAdjustment) : 1.0f);
    glUniform1f(ctx->inUse.uUTextureScaleAdjustment, yuv ? float(ctx->uAdjustment) : 1.0f);
    glUniform1f(ctx->inUse.uVTextureScaleAdjustment, yuv ? float(ctx->vAdjustment) : 1.0f);
    glUniform1f(ctx->inUse.uAspectRatio, float(ctx->aspectRatio));
    glUniform1f(ctx->inUse.uTextureScale, float(m->getTextureScale ? m->getTextureScale(m) : 1.0));
    checkOpenGLError("draw uniforms", 2);

    if (ctx->type == LENTIQ_TYPE_MULTI) {
        const int rows = ctx->gridRows;
        const int columns = ctx->gridColumns;
        // Whole-number cells: 1000 pixels in 3 columns give 333 each, and the last pixel on the
        // right keeps the clear colour.
        const int cellW = ctx->backingWidth * f / columns;
        const int cellH = ctx->backingHeight * f / rows;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const int cell = r * columns + c;
                // A cell without a picture is skipped and stays black from the clear above.
                if (cell >= LENTIQ_TEXTURE_SLOTS || !refreshTexture(ctx.get(), cell))
                    continue;
                const VRTextureInfo &slot = ctx->textureSlots[cell];
                if (!bindSlotTextures(slot))
                    continue;
                // Cells may mix RGBA and YUV pictures.
                glUniform1f(ctx->inUse.uUsingYUV, slot.planar ? 1.0f : 0.0f);
                // GL counts y from the bottom while row 0 belongs at the top. With 3 rows of 200
                // pixels, row 0 starts at y = 400 and row 2 at 0.
                glViewport(c * cellW, (rows - 1 - r) * cellH, cellW, cellH);
                if (m->drawSelf)
                    m->drawSelf(m, ctx->inUse.uMvpMatrix, ctx->inUse.uVerticalOffset);
            }
        }
    } else {
        const VRTextureInfo &slot = ctx->textureSlots[0];
        // Bound every frame: another view on the same context may have bound its own textures.
        bindSlotTextures(slot);
        glUniform1f(ctx->inUse.uUsingYUV, slot.planar ? 1.0f : 0.0f);
        if (m->drawSelf)
            m->drawSelf(m, ctx->inUse.uMvpMatrix, ctx->inUse.uVerticalOffset);
    }

    const int extras = m->getExtraCount ? m->getExtraCount(m) : 0;
    for (int i = 0; i < extras; ++i) {
        ZKVRVertices *set = m->generateExtraVertices ? m->generateExtraVertices(m, i) : nullptr;
        if (!set) {
            std::printf("buildVertices failed, Vertices is empty!\n");
            continue;
        }
        // Repoints the arrays at the extra set, so this has to follow the main draw. ctx->vertices
        // is left alone, and the next frame returns to the main set through it.
        pointAttributes(ctx.get(), set);
        if (m->drawExtra)
            m->drawExtra(m, i, ctx->inUse.uMvpMatrix, ctx->inUse.uVerticalOffset);
    }

    // Last, because the outlines switch the program and the viewport.
    if (shape >= 7 && shape <= 10 && ctx->lineProgram)
        drawFrames(ctx.get(), shape);
}

void Lentiq_SetRGBTexture(VRHANDLE handle, const unsigned char *data, int length, int width, int height)
{
    setSinglePicture(handle, kFormatRGBA, data, length, width, height);
}

void Lentiq_SetYUV420PTexture(VRHANDLE handle, const unsigned char *data, int length, int width, int height)
{
    setSinglePicture(handle, kFormatYUV420P, data, length, width, height);
}

void Lentiq_SetTexture(VRHANDLE handle, _ZKVRPixelFormat format, const unsigned char *data, int length, int width,
                       int height)
{
    setSinglePicture(handle, format, data, length, width, height);
}

// Zero and negative counts get through here and are refused when a picture is set or a frame is
// drawn. Pictures stay in their slots when the grid changes: slot 3 is row 1, column 0 with three
// columns, but row 1, column 1 with two.
void Lentiq_Multi_SetScreenNumber(VRHANDLE handle, int rows, int columns)
{
    HandleRef ctx(handle);
    if (!ctx)
        return;
    if ((long long)rows * columns > LENTIQ_TEXTURE_SLOTS) {
        std::printf("parameters error, rowNum = %d, columnNum = %d\n", rows, columns);
        return;
    }
    ctx->gridRows = rows;
    ctx->gridColumns = columns;
}

void Lentiq_Multi_SetRGBTexture(VRHANDLE handle, int cell, const unsigned char *data, int length, int width,
                                int height)
{
    setMultiPicture(handle, cell, kFormatRGBA, data, length, width, height);
}

void Lentiq_Multi_SetYUV420PTexture(VRHANDLE handle, int cell, const unsigned char *data, int length, int width,
                                    int height)
{
    setMultiPicture(handle, cell, kFormatYUV420P, data, length, width, height);
}

void Lentiq_Multi_SetTexture(VRHANDLE handle, int cell, _ZKVRPixelFormat format, const unsigned char *data,
                             int length, int width, int height)
{
    setMultiPicture(handle, cell, format, data, length, width, height);
}
