// The handle: creation, the registry of live handles, type switching, release, and the dispatch
// of settings calls to the model and the sub-screen handlers.
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "LentiqContext.h"
#include "LentiqGL.h"

namespace {

using namespace lentiq;

// Live handles and how many calls are using each one. Release waits for the calls in flight,
// so no call ever reads a handle's memory after it was freed.
struct Registry {
    // alive turns false as soon as a release begins, while users counts the calls still running.
    // The entry stays in the map until that count is 0.
    struct Entry {
        int users = 0;
        bool alive = true;
    };
    // Guards the map and the counts in it. It is held briefly and never while waiting for a
    // handle's own lock; otherwise one long frame would stall the calls on all other handles.
    std::mutex mutex;
    std::condition_variable idle;
    std::unordered_map<_Lentiq_CTxt *, Entry> handles;
};

Registry &registry()
{
    static Registry r;
    return r;
}

// A model with its own release function frees itself, any other goes through deleteModel. The
// vertex pointer is cleared too, as it was borrowed from the model.
void releaseModel(_Lentiq_CTxt *ctx)
{
    if (ctx->model) {
        if (ctx->model->release)
            ctx->model->release(ctx->model);
        else
            deleteModel(ctx->model);
    }
    ctx->model = nullptr;
    ctx->vertices = nullptr;
}

void destroyHandlers(_Lentiq_CTxt *ctx)
{
    for (_VREvent *&h : ctx->handlers) {
        destroyEvent(h);
        h = nullptr;
    }
}

// Both bounds count as valid.
bool inRange(int value, int lo, int hi, const char *caller, const char *what)
{
    if (value >= lo && value <= hi)
        return true;
    std::printf("%s Error : %s = %d is out of range [%d, %d]\n", caller, what, value, lo, hi);
    return false;
}

void create(VRHANDLE *out, int touch)
{
    std::printf("Lentiq Version : %s\n", LENTIQ_VERSION);
    if (!out)
        return;
    *out = nullptr;
    auto *ctx = static_cast<_Lentiq_CTxt *>(VR_Malloc(sizeof(_Lentiq_CTxt)));
    if (!ctx) {
        std::printf("Lentiq_Create() Error : out of memory\n");
        return;
    }
    // Everything not set below starts at zero: no model, no handlers, no buffers, and program 0,
    // which Lentiq_Drawself takes as not prepared.
    std::memset(ctx, 0, sizeof(*ctx));
    ctx->magic = LENTIQ_MAGIC;
    ctx->yAdjustment = ctx->uAdjustment = ctx->vAdjustment = 1.0;
    ctx->aspectRatio = 0.0;
    for (VRTextureInfo &slot : ctx->textureSlots)
        for (uint32_t &t : slot.textures)
            t = LENTIQ_NO_TEXTURE;
    VRLock_Create(&ctx->lock);
    // A type of its own, so that Lentiq_SetType below does not take the first type for the current
    // one and return early.
    ctx->type = LENTIQ_NO_TYPE;
    ctx->lastConfigVersion = -1;
    ctx->gridRows = ctx->gridColumns = 3;
    ctx->touch = touch;
    {
        // Registration has to come before Lentiq_SetType, whose HandleRef refuses a handle that is
        // not in the map.
        Registry &r = registry();
        std::lock_guard<std::mutex> guard(r.mutex);
        r.handles.emplace(ctx, Registry::Entry{});
    }
    Lentiq_SetType(ctx, LENTIQ_TYPE_180);
    *out = ctx;
}

template <typename F>
void forEachHandler(_Lentiq_CTxt *ctx, F f)
{
    for (_VREvent *h : ctx->handlers)
        if (h)
            f(h);
}

} // namespace

namespace lentiq {

// Admits a call to a handle. The address is looked up in the map before it is ever dereferenced,
// so one that has been released is refused without reading its memory. If the handle is refused,
// m_ctx is not set, and callers test the reference before using it.
HandleRef::HandleRef(VRHANDLE handle, Mode mode, const char *badMessage)
{
    if (!handle) {
        std::printf("%s", badMessage ? badMessage : "Error VRHANDLE, is NULL\n");
        return;
    }
    {
        Registry &r = registry();
        std::lock_guard<std::mutex> guard(r.mutex);
        auto it = r.handles.find(handle);
        if (it == r.handles.end() || !it->second.alive) {
            std::printf("%s", badMessage ? badMessage : "Error VRHANDLE\n");
            return;
        }
        // Counted while the registry is still locked, so a release either sees this user or has
        // already marked the handle as not alive.
        ++it->second.users;
    }
    m_ctx = handle;
    if (mode == Locked) {
        // Taken after the registry mutex is free again. The count raised above keeps the handle
        // from being freed during the wait.
        VRLock_Lock(&m_ctx->lock);
        m_locked = true;
    }
}

HandleRef::~HandleRef()
{
    if (!m_ctx)
        return;
    // Unlock first and count down after that: once the count reaches 0, a waiting release may free
    // the handle together with its lock.
    if (m_locked)
        VRLock_UnLock(&m_ctx->lock);
    Registry &r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    auto it = r.handles.find(m_ctx);
    if (it != r.handles.end() && --it->second.users == 0)
        r.idle.notify_all();
}

// The answer can be null even for a valid index: handles without touch and multi views have no
// handlers.
_VREvent *selectedHandler(_Lentiq_CTxt *ctx)
{
    if (ctx->selected < 0 || ctx->selected >= LENTIQ_HANDLERS)
        return nullptr;
    return ctx->handlers[ctx->selected];
}

bool validSubScreen(int subScreen, const char *caller)
{
    return inRange(subScreen, 0, LENTIQ_HANDLERS - 1, caller, "subScreen");
}

} // namespace lentiq

const char *Lentiq_Version(void)
{
    return LENTIQ_VERSION;
}

void Lentiq_Create(VRHANDLE *handle)
{
    create(handle, 1);
}

void Lentiq_CreateNoTouchEvent(VRHANDLE *handle)
{
    create(handle, 0);
}

// A handle whose release is still waiting for running calls is included.
int Lentiq_LiveHandleCount(void)
{
    Registry &r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    return int(r.handles.size());
}

// Frees the handle once the calls in flight have ended. It must not be called from inside a call
// that uses the same handle, as it would then wait for itself. GL objects are deleted only if a
// context is current on this thread.
void Lentiq_Release(VRHANDLE handle)
{
    if (!handle) {
        std::printf("Error VRHANDLE, is NULL\n");
        return;
    }
    {
        Registry &r = registry();
        std::unique_lock<std::mutex> guard(r.mutex);
        auto it = r.handles.find(handle);
        if (it == r.handles.end() || !it->second.alive) {
            std::printf("Error VRHANDLE\n");
            return;
        }
        // Set before the wait, so no new call can join and the count can only fall. The wait gives
        // up the mutex, which HandleRef's destructor needs to count down and wake this thread.
        it->second.alive = false;
        r.idle.wait(guard, [&] { return r.handles[handle].users == 0; });
        r.handles.erase(handle);
    }
    // With the entry gone from the map, no other call can reach this memory any more.
    _Lentiq_CTxt *ctx = handle;
    ctx->magic = 0;
    VRLock_Lock(&ctx->lock);
    releaseGLObjects(ctx);
    freeTextureSlots(ctx);
    releaseModel(ctx);
    destroyHandlers(ctx);
    VRLock_UnLock(&ctx->lock);
    VRLock_Destroy(&ctx->lock);
    VR_Free(ctx);
}

// Replaces the model and the handlers with those of the new type and sets up everything that
// depended on the old ones. Naming the current type changes nothing, not even the count of
// switches.
void Lentiq_SetType(VRHANDLE handle, int type)
{
    HandleRef ctx(handle);
    if (!ctx) {
        std::printf("Lentiq_SetType() Error! handle is NULL!\n");
        return;
    }
    if (type == ctx->type)
        return;
    // A 360- or 180-degree view that has already switched three times does not become a Dovrik view.
    if ((ctx->type == LENTIQ_TYPE_360 || ctx->type == LENTIQ_TYPE_180) && type == LENTIQ_TYPE_DOVRIK
        && ctx->typeChangeCount >= 3)
        return;
    // Creation already counts as one switch. A new 180 handle changed to 360 and back to 180
    // stands at 3 and then refuses Dovrik.
    ++ctx->typeChangeCount;
    releaseModel(ctx.get());
    destroyHandlers(ctx.get());
    // The configuration learns the type before the new model is created with a pointer to it.
    ctx->type = type;
    FishEyeConfig_setVRType(&ctx->config, type);

    _FishEyeConfig *config = &ctx->config;
    const bool touch = ctx->touch == 1;
    // 180 and 360 views get one handler per sub-screen, multi views none, the others a single one
    // in slot 0. Without touch the handlers stay null, and their users test for that.
    switch (type) {
    case LENTIQ_TYPE_DOVRIK:
        ctx->model = createModelDovrik(config);
        if (touch)
            ctx->handlers[0] = createEventOriginal(handle);
        break;
    case LENTIQ_TYPE_180:
        ctx->model = createModel180VR(config);
        for (int i = 0; touch && i < LENTIQ_HANDLERS; ++i)
            ctx->handlers[i] = createEvent180VR(handle, i);
        break;
    case LENTIQ_TYPE_360:
        ctx->model = createModel360VR(config);
        for (int i = 0; touch && i < LENTIQ_HANDLERS; ++i)
            ctx->handlers[i] = createEvent360VR(handle, i);
        break;
    case LENTIQ_TYPE_MULTI:
        ctx->model = createModelOriginal(config);
        break;
    default:
        ctx->model = createModelOriginal(config);
        if (touch)
            ctx->handlers[0] = createEventOriginal(handle);
        break;
    }
    ctx->selected = 0;
    if (ctx->model && ctx->model->init)
        ctx->model->init(ctx->model);
    // Device correction parameters belong to the old type; the caller gives them again.
    FishEyeConfig_Clear(config);
    // The new model has not heard of the view size yet. Before Lentiq_Init the sizes are 0, and
    // setBacking passes them on later.
    if (ctx->model && ctx->model->setBacking && ctx->backingWidth > 0 && ctx->backingHeight > 0)
        ctx->model->setBacking(ctx->model, ctx->backingWidth, ctx->backingHeight);
    ctx->rebuild = 1;
    // The picture in slot 0 outlives the switch, so its size is given to the configuration again
    // after the clear.
    const VRTextureInfo &slot = ctx->textureSlots[0];
    if (slot.buffer && slot.width > 0 && slot.height > 0)
        FishEyeConfig_SetTexture(config, slot.width, slot.height);
}

// A refused handle answers 1, which a caller cannot tell from a real type 1.
int Lentiq_GetType(VRHANDLE handle)
{
    HandleRef ctx(handle);
    return ctx ? ctx->type : 1;
}

// Serves as a test of whether a handle is live. It does not take the handle lock, so it does not
// wait for a frame being drawn.
VRHANDLE Lentiq_SetAttribute(VRHANDLE handle)
{
    HandleRef ctx(handle, HandleRef::Unlocked);
    return ctx ? handle : nullptr;
}

// Applies to every handle in the process, not to one view; factors below 1 are ignored.
void Lentiq_SetPPIZoom(int factor)
{
    setPPIScale(factor);
}

void Lentiq_getViewSize(VRHANDLE handle, int *width, int *height)
{
    HandleRef ctx(handle);
    if (!ctx)
        return;
    if (width)
        *width = ctx->viewWidth;
    if (height)
        *height = ctx->viewHeight;
}

int Lentiq_NeedContinue(void)
{
    return 0;
}

void Lentiq_CleanUp(VRHANDLE handle)
{
    HandleRef ctx(handle);
    if (!ctx)
        return;
    // Just the configured picture size is reset. Slot buffers and GL objects stay until
    // Lentiq_Prepare or Lentiq_Release.
    ctx->config.textureWidth = 0;
    ctx->config.textureHeight = 0;
}

void Lentiq_SetFecParams(VRHANDLE handle, int xCenter, int yCenter, int radius, int imgWidth, int imgHeight)
{
    HandleRef ctx(handle);
    if (ctx)
        FishEyeConfig_SetFecParams(&ctx->config, xCenter, yCenter, radius, imgWidth, imgHeight);
}

// Tells the handlers and the model, so that both work with the same mode. Operations a handler or
// model does not fill are skipped.
void Lentiq_SetDrawMode(VRHANDLE handle, _ZKVR180DrawMode mode)
{
    HandleRef ctx(handle);
    if (!ctx || !inRange(mode, 0, LENTIQ_MAX_DRAW_MODE, "Lentiq_SetDrawMode", "drawMode"))
        return;
    forEachHandler(ctx.get(), [mode](_VREvent *h) {
        if (h->setDrawMode)
            h->setDrawMode(h, mode);
    });
    if (ctx->model && ctx->model->setDrawMode)
        ctx->model->setDrawMode(ctx->model, mode);
    ctx->rebuild = 1;
}

void Lentiq_SetDrawModeCartoon(VRHANDLE handle, _ZKVR180DrawMode from, _ZKVR180DrawMode to, int step, int total)
{
    HandleRef ctx(handle);
    if (!ctx || !inRange(from, 0, LENTIQ_MAX_DRAW_MODE, "Lentiq_SetDrawModeCartoon", "from")
        || !inRange(to, 0, LENTIQ_MAX_DRAW_MODE, "Lentiq_SetDrawModeCartoon", "to"))
        return;
    // Handlers are not told about this transition. step and total reach the model as given,
    // without a range check.
    if (ctx->model && ctx->model->setDrawModeCartoon)
        ctx->model->setDrawModeCartoon(ctx->model, from, to, step, total);
    ctx->rebuild = 1;
}

void Lentiq_SetCameraMount(VRHANDLE handle, _ZKVRMount mount)
{
    HandleRef ctx(handle);
    if (!ctx || !inRange(mount, 0, LENTIQ_MAX_MOUNT, "Lentiq_SetCameraMount", "mount"))
        return;
    forEachHandler(ctx.get(), [mount](_VREvent *h) {
        if (h->setMount)
            h->setMount(h, mount);
    });
    _VRModel *m = ctx->model;
    if (m && m->setCameraMount)
        m->setCameraMount(m, mount);
    // Comes after the mount is set, so that the default position is taken for the new mount.
    if (m && m->goToDefaultPosition)
        m->goToDefaultPosition(m);
    ctx->rebuild = 1;
}

_ZKVRMount Lentiq_GetCameraMount(VRHANDLE handle)
{
    HandleRef ctx(handle);
    // A refused handle or a model that cannot tell its mount answers 4.
    if (!ctx || !ctx->model || !ctx->model->getCameraMount)
        return 4;
    return ctx->model->getCameraMount(ctx->model);
}

void Lentiq_SetShape(VRHANDLE handle, _ZKVRShape shape)
{
    HandleRef ctx(handle);
    if (!ctx)
        return;
    std::printf("Lentiq_SetShape(%d)\n", shape);
    if (!inRange(shape, 0, LENTIQ_MAX_SHAPE, "Lentiq_SetShape", "shape"))
        return;
    _VRModel *m = ctx->model;
    // Setting the shape it already has leaves the model alone; otherwise a repeated call would
    // throw away the user's position. The handlers are told in either case.
    if (m && m->setShape && m->getShape && m->getShape(m) != shape) {
        m->setShape(m, shape);
        if (m->goToDefaultPosition)
            m->goToDefaultPosition(m);
        ctx->rebuild = 1;
    }
    forEachHandler(ctx.get(), [shape](_VREvent *h) {
        if (h->setShape)
            h->setShape(h, shape);
    });
}

_ZKVRShape Lentiq_GetShape(VRHANDLE handle)
{
    HandleRef ctx(handle);
    if (!ctx || !ctx->model || !ctx->model->getShape)
        return -1;
    return ctx->model->getShape(ctx->model);
}

void Lentiq_ResetPosition(VRHANDLE handle)
{
    HandleRef ctx(handle);
    if (ctx && ctx->model && ctx->model->goToDefaultPosition)
        ctx->model->goToDefaultPosition(ctx->model);
}

namespace {

// Calls a model operation for one sub-screen when the index is valid and the slot filled.
template <typename Operation, typename... Values>
void toModelSubScreen(VRHANDLE handle, int subScreen, const char *caller, Operation _VRModel::*operation,
                      Values... values)
{
    // If the handle, the index or the operation is missing, nothing is called, so the output
    // pointers of the Get functions keep what the caller had in them. Callers should set them
    // beforehand.
    HandleRef ctx(handle);
    if (!ctx || !validSubScreen(subScreen, caller))
        return;
    if (ctx->model && ctx->model->*operation)
        (ctx->model->*operation)(ctx->model, subScreen, values...);
}

} // namespace

void Lentiq_SetPTZ_SubScreen(VRHANDLE handle, int subScreen, double pan, double tilt, double fov, double roll,
                             double mountTilt)
{
    toModelSubScreen(handle, subScreen, "Lentiq_SetPTZ_SubScreen", &_VRModel::setPTZ, pan, tilt, fov, roll,
                     mountTilt);
}

void Lentiq_GetPTZ_SubScreen(VRHANDLE handle, int subScreen, double *pan, double *tilt, double *fov, double *roll)
{
    toModelSubScreen(handle, subScreen, "Lentiq_GetPTZ_SubScreen", &_VRModel::getPTZ, pan, tilt, fov, roll);
}

void Lentiq_SetPTZ(VRHANDLE handle, double pan, double tilt, double fov, double roll, double mountTilt)
{
    Lentiq_SetPTZ_SubScreen(handle, 0, pan, tilt, fov, roll, mountTilt);
}

void Lentiq_GetPTZ(VRHANDLE handle, double *pan, double *tilt, double *fov, double *roll)
{
    Lentiq_GetPTZ_SubScreen(handle, 0, pan, tilt, fov, roll);
}

void Lentiq_SetRotateZoom_SubScreen(VRHANDLE handle, int subScreen, double vertical, double horizontal,
                                    double rotation, double zoom)
{
    toModelSubScreen(handle, subScreen, "Lentiq_SetRotateZoom_SubScreen", &_VRModel::setRotateZoom, vertical,
                     horizontal, rotation, zoom);
}

void Lentiq_GetRotateZoom_SubScreen(VRHANDLE handle, int subScreen, double *vertical, double *horizontal,
                                    double *rotation, double *zoom)
{
    toModelSubScreen(handle, subScreen, "Lentiq_GetRotateZoom_SubScreen", &_VRModel::getRotateZoom, vertical,
                     horizontal, rotation, zoom);
}

void Lentiq_SetRotateZoom(VRHANDLE handle, double vertical, double horizontal, double rotation, double zoom)
{
    Lentiq_SetRotateZoom_SubScreen(handle, 0, vertical, horizontal, rotation, zoom);
}

void Lentiq_GetRotateZoom(VRHANDLE handle, double *vertical, double *horizontal, double *rotation, double *zoom)
{
    Lentiq_GetRotateZoom_SubScreen(handle, 0, vertical, horizontal, rotation, zoom);
}

void Lentiq_StartAutoCruise(VRHANDLE handle, double speed)
{
    HandleRef ctx(handle);
    if (!ctx)
        return;
    _VRModel *m = ctx->model;
    if (m && m->getSelectedSubScreenId) {
        const int i = m->getSelectedSubScreenId(m);
        // Cruises the selected sub-screen alone. With no valid selection, or a handler that cannot
        // cruise, the call goes on to start all handlers that can.
        if (i >= 0 && i < LENTIQ_HANDLERS && ctx->handlers[i] && ctx->handlers[i]->startAutoCruise) {
            ctx->handlers[i]->startAutoCruise(ctx->handlers[i], speed);
            return;
        }
    }
    forEachHandler(ctx.get(), [speed](_VREvent *h) {
        if (h->startAutoCruise)
            h->startAutoCruise(h, speed);
    });
}

void Lentiq_StopAutoCruise(VRHANDLE handle)
{
    HandleRef ctx(handle);
    if (!ctx)
        return;
    // Stops all handlers, because the start may have reached one or several and the selection may
    // have changed since.
    forEachHandler(ctx.get(), [](_VREvent *h) {
        if (h->stopAutoCruise)
            h->stopAutoCruise(h);
    });
}

namespace {

constexpr char kDisplayBadHandle[] = "Lentiq_DisplayRect Error, handle is NULL!";

// Halves of the picture size divide the target's offsets.
bool pictureSizeUsable(int width, int height, const char *caller)
{
    // Integer halves: 2 is the smallest size that passes, as 1 / 2 gives 0.
    if (width / 2 >= 1 && height / 2 >= 1)
        return true;
    std::printf("%s, picture size error[%d x %d]!\n", caller, width, height);
    return false;
}

} // namespace

// Aims the selected handler at a rectangle of the picture and answers 1 once the handler was
// called. An empty or reversed rectangle, a type other than 360 or a missing handler answers 0.
int Lentiq_DisplayRect(VRHANDLE handle, int x0, int y0, int x1, int y1, int width, int height)
{
    HandleRef ctx(handle, HandleRef::Locked, kDisplayBadHandle);
    if (!ctx)
        return 0;
    std::printf("Lentiq_DisplayRect(x0: %d, y0: %d, x1: %d, y1: %d, w: %d, h:%d)\n", x0, y0, x1, y1, width, height);
    if (!(x0 < x1 && y0 < y1)) {
        std::printf("Lentiq_DisplayRect, point info error!");
        return 0;
    }
    if (!pictureSizeUsable(width, height, "Lentiq_DisplayRect"))
        return 0;
    if (ctx->type != LENTIQ_TYPE_360) {
        std::printf("current type is not support -> [%d]!\n", ctx->type);
        return 0;
    }
    // These calls open a second HandleRef on the same handle, so the lock has to allow the same
    // thread to take it twice. Shape 0 is set before aiming, because Lentiq_SetShape moves the
    // model to its default position and would undo the aim.
    if (Lentiq_GetShape(handle) != 0)
        Lentiq_SetShape(handle, 0);
    _VREvent *h = selectedHandler(ctx.get());
    if (!h || !h->displayRect)
        return 0;
    h->displayRect(h, x0, y0, x1, y1, width, height);
    return 1;
}

int Lentiq_DisplayTarget(VRHANDLE handle, int x, int y, int width, int height)
{
    HandleRef ctx(handle, HandleRef::Locked, kDisplayBadHandle);
    if (!ctx)
        return 0;
    std::printf("Lentiq_DisplayTarget(targetX: %d, targetY: %d, w: %d, h:%d)\n", x, y, width, height);
    if (!pictureSizeUsable(width, height, "Lentiq_DisplayTarget"))
        return 0;
    // A 360 view is brought to shape 0 first, as in Lentiq_DisplayRect; a 180 view keeps its
    // shape.
    if (ctx->type == LENTIQ_TYPE_360) {
        if (Lentiq_GetShape(handle) != 0)
            Lentiq_SetShape(handle, 0);
    } else if (ctx->type != LENTIQ_TYPE_180) {
        std::printf("current type is not support -> [%d]!\n", ctx->type);
        return 0;
    }
    _VREvent *h = selectedHandler(ctx.get());
    if (!h || !h->displayTarget)
        return 0;
    h->displayTarget(h, x, y, width, height);
    return 1;
}
