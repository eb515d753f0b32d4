#pragma once
// The handle record and the internal calls between the handle, the drawing and the dispatch units.
#include "FishEyeConfig.h"
#include "Lentiq.h"
#include "VREvent.h"
#include "VRLock.h"
#include "VRModel.h"

#define LENTIQ_MAGIC 0x10203040
#define LENTIQ_NO_TYPE 0xffff

enum {
    LENTIQ_TEXTURE_SLOTS = 36,
    LENTIQ_HANDLERS = 6,
    LENTIQ_TYPE_360 = 0,
    LENTIQ_TYPE_180 = 1,
    LENTIQ_TYPE_DOVRIK = 3,
    LENTIQ_TYPE_MULTI = 20,
    LENTIQ_MAX_MOUNT = 3,
    LENTIQ_MAX_SHAPE = 10,
    LENTIQ_MAX_DRAW_MODE = 3,
};

#define LENTIQ_NO_TEXTURE 0xffffffffu

typedef struct _VRTextureInfo {
    unsigned char *buffer;
    int32_t capacity;
    int32_t width;
    int32_t height;
    int32_t planar;
    int32_t newPicture;
    int32_t uploaded;
    int32_t pixelFormat;
    uint32_t textures[4]; // unit 0 RGBA, units 1 to 3 Y, U, V
} VRTextureInfo;

// One linked dewarp program with its locations.
typedef struct LentiqDewarpProgram {
    int32_t program;
    int32_t aPosition;
    int32_t aTextureCoords;
    int32_t uMvpMatrix;
    int32_t uVerticalOffset;
    int32_t uUsingYUV;
    int32_t uYTextureScaleAdjustment;
    int32_t uUTextureScaleAdjustment;
    int32_t uVTextureScaleAdjustment;
    int32_t uDewarperTexture;
    int32_t uDewarperYTexture;
    int32_t uDewarperUTexture;
    int32_t uDewarperVTexture;
    int32_t uAspectRatio;
    int32_t uTextureScale;
} LentiqDewarpProgram;

struct _Lentiq_CTxt {
    int32_t magic;
    int32_t viewWidth;
    int32_t viewHeight;
    int32_t backingWidth;
    int32_t backingHeight;

    // A copy of the dewarp program in use, with its locations.
    LentiqDewarpProgram inUse;

    int32_t maxTextureSize;
    int32_t yuv;
    double yAdjustment;
    double uAdjustment;
    double vAdjustment;
    double aspectRatio;

    int32_t lineProgram;
    int32_t vPosition;
    int32_t vColor;

    ZKVRVertices *vertices;
    int32_t rebuild;

    VRLock lock;
    int32_t typeChangeCount;
    int32_t type;
    _VRModel *model;
    _FishEyeConfig config;
    _VREvent *handlers[LENTIQ_HANDLERS];
    int32_t selected;
    int32_t touch;
    int32_t lastConfigVersion;
    VRTextureInfo textureSlots[LENTIQ_TEXTURE_SLOTS];
    int32_t gridRows;
    int32_t gridColumns;
    // The dewarp program as linked from its sources (0) and compiled for planar pictures alone
    // (1); the program fields above are those of the one in use.
    LentiqDewarpProgram dewarpPrograms[2];
};

namespace lentiq {

// Validates a handle against the registry of live handles and holds it alive (and, when asked,
// locked) for the scope. A released or unknown handle is refused before its memory is read.
class HandleRef
{
public:
    enum Mode { Locked, Unlocked };
    // badMessage replaces the usual refusal lines for calls that print their own.
    explicit HandleRef(VRHANDLE handle, Mode mode = Locked, const char *badMessage = nullptr);
    ~HandleRef();
    HandleRef(const HandleRef &) = delete;
    HandleRef &operator=(const HandleRef &) = delete;

    explicit operator bool() const { return m_ctx != nullptr; }
    _Lentiq_CTxt *operator->() const { return m_ctx; }
    _Lentiq_CTxt *get() const { return m_ctx; }

private:
    _Lentiq_CTxt *m_ctx = nullptr;
    bool m_locked = false;
};

// The selected sub-screen's handler, or null.
_VREvent *selectedHandler(_Lentiq_CTxt *ctx);
bool validSubScreen(int subScreen, const char *caller);

// Drawing unit, called with the handle lock held.
void setBacking(_Lentiq_CTxt *ctx);
void freeTextureSlots(_Lentiq_CTxt *ctx);
// Deletes the handle's textures and programs when a GL context is current (the caller's, on
// which the handle was prepared); without one there is nothing to delete them from.
void releaseGLObjects(_Lentiq_CTxt *ctx);

} // namespace lentiq
