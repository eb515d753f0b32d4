// The handle without OpenGL: creation, the registry of live handles, type switching, refusals of
// bad input and the handle lock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "Lentiq.h"
#include "LentiqContext.h"
#include "LentiqTestHelpers.h"

using lentiq::test::printed;

namespace {

VRHANDLE make(int type, bool touch = true)
{
    return lentiq::test::makeHandle(type, touch);
}

// Releases the handle with its console text captured, for tests that don't check that text.
void drop(VRHANDLE h)
{
    printed([h] { Lentiq_Release(h); });
}

// Counts the filled places of the handler table; empty ones are null.
int handlerCount(VRHANDLE h)
{
    int n = 0;
    for (_VREvent *e : h->handlers)
        n += e != nullptr;
    return n;
}

TEST(LentiqHandle, CreateStartsA180DegreeViewAndPrintsTheVersion)
{
    EXPECT_STREQ(Lentiq_Version(), "1.1.0");
    // A null place for the handle is accepted: the version is still printed and nothing is created
    // for the caller to release.
    EXPECT_EQ(printed([] { Lentiq_Create(nullptr); }), "Lentiq Version : 1.1.0\n");

    VRHANDLE h = nullptr;
    const std::string out = printed([&] { Lentiq_Create(&h); });
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(out.rfind("Lentiq Version : 1.1.0\n", 0), 0u);
    EXPECT_EQ(Lentiq_GetType(h), 1);
    // Taking up the first type already counts as a change, which matters for the limit tested in
    // ThreeSwitchesKeepA360Or180ViewFromBecomingDovrik.
    EXPECT_EQ(h->typeChangeCount, 1);
    EXPECT_EQ(handlerCount(h), 6);
    EXPECT_EQ(Lentiq_GetShape(h), 0);
    EXPECT_EQ(Lentiq_GetCameraMount(h), 4) << "the 180-degree model has no mount";
    EXPECT_EQ(Lentiq_SetAttribute(h), h);
    int width = -1, height = -1;
    Lentiq_getViewSize(h, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    // Either output may be null, and the call must then write nothing.
    Lentiq_getViewSize(h, nullptr, nullptr);
    EXPECT_EQ(Lentiq_NeedContinue(), 0);
    drop(h);
}

TEST(LentiqHandle, EachTypeGetsItsModelAndHandlers)
{
    // Types 0 and 1 fill six handler places, types 2, 3 and 7 one, and type 20 none. A shape of -1
    // and a mount of 4 are the answers of a handle whose model has no such setting.
    struct Case {
        int type;
        int handlers;
        int shape;
        int mount;
    } cases[] = {{0, 6, 0, 0}, {1, 6, 0, 4}, {3, 1, -1, 4}, {20, 0, -1, 4}, {2, 1, -1, 4}, {7, 1, -1, 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        VRHANDLE h = make(c.type);
        EXPECT_EQ(Lentiq_GetType(h), c.type);
        EXPECT_EQ(handlerCount(h), c.handlers);
        EXPECT_EQ(Lentiq_GetShape(h), c.shape);
        EXPECT_EQ(Lentiq_GetCameraMount(h), c.mount);
        EXPECT_EQ(h->config.vrType, c.type);
        drop(h);

        // The same type again without touch: the model is the same, but the handler table must
        // stay empty.
        VRHANDLE quiet = make(c.type, false);
        EXPECT_EQ(handlerCount(quiet), 0) << "a handle without touch never gets handlers";
        drop(quiet);
    }
    // Without a handler a touch does nothing.
    VRHANDLE grid = make(20);
    EXPECT_EQ(Lentiq_OnTouchDown(grid, 10, 10), 0);
    drop(grid);
}

TEST(LentiqHandle, ThreeSwitchesKeepA360Or180ViewFromBecomingDovrik)
{
    // A fresh type 0 handle stands at two changes, as the second half shows, where one more switch
    // makes three. Here the switch to 1 is the third, so the request for type 3 is refused and the
    // count stays at 3.
    VRHANDLE h = make(0);
    printed([&] {
        Lentiq_SetType(h, 1);
        Lentiq_SetType(h, 3);
    });
    EXPECT_EQ(Lentiq_GetType(h), 1);
    EXPECT_EQ(h->typeChangeCount, 3);
    drop(h);

    // With only two changes behind it, the handle may still become type 3.
    h = make(0);
    printed([&] { Lentiq_SetType(h, 3); });
    EXPECT_EQ(Lentiq_GetType(h), 3);
    // The same type again changes nothing.
    printed([&] { Lentiq_SetType(h, 3); });
    EXPECT_EQ(h->typeChangeCount, 3);
    drop(h);
}

TEST(LentiqHandle, ATypeChangeKeepsThePictureButForgetsTheDeviceCircle)
{
    VRHANDLE h = make(1);
    std::vector<unsigned char> picture(64 * 32 * 4, 128);
    printed([&] {
        Lentiq_SetRGBTexture(h, picture.data(), int(picture.size()), 64, 32);
        // A circle centred at 30, 16 with radius 14, deliberately unlike the radius of 16 that the
        // picture itself gives, so the two can be told apart after the type change.
        Lentiq_SetFecParams(h, 30, 16, 14, 64, 32);
    });
    EXPECT_TRUE(FishEyeConfig_isFecValid(&h->config));
    EXPECT_DOUBLE_EQ(FishEyeConfig_GetMaxRadius(&h->config), 14);
    printed([&] { Lentiq_SetType(h, 0); });
    EXPECT_FALSE(FishEyeConfig_isFecValid(&h->config));
    // The picture's size outlives the type change, and the new circle is worked out from it: half
    // of the height of 32 is 16.
    EXPECT_EQ(FishEyeConfig_GetTextureWidth(&h->config), 64);
    EXPECT_DOUBLE_EQ(FishEyeConfig_GetMaxRadius(&h->config), 16) << "the 360-degree circle of the picture";

    // A clean-up drops the picture but not the handle, which still has to be released.
    Lentiq_CleanUp(h);
    EXPECT_FALSE(FishEyeConfig_TextureUseful(&h->config));
    drop(h);
}

TEST(LentiqHandle, ReleasedUnknownAndNullHandlesAreRefused)
{
    VRHANDLE h = make(0);
    drop(h);
    int stranger = 0x10203040; // looks like a live handle's first word
    // Only one int lies behind this pointer, so a handle must be judged by its address; reading
    // further into it would leave the object.
    VRHANDLE unknown = reinterpret_cast<VRHANDLE>(&stranger);
    // The released handle dangles by now and serves purely as a value to look up. The refusal has
    // to come before anything is read through it.
    for (VRHANDLE bad : {h, unknown}) {
        EXPECT_EQ(printed([&] { Lentiq_SetShape(bad, 1); }), "Error VRHANDLE\n");
        // The answer for a refused handle, 1, is also a real type, so the printed error is what
        // tells the two apart.
        EXPECT_EQ(printed([&] { EXPECT_EQ(Lentiq_GetType(bad), 1); }), "Error VRHANDLE\n");
        printed([&] {
            EXPECT_EQ(Lentiq_GetShape(bad), -1);
            EXPECT_EQ(Lentiq_GetCameraMount(bad), 4);
            EXPECT_EQ(Lentiq_SetAttribute(bad), nullptr);
            EXPECT_EQ(Lentiq_OnTouchDown(bad, 1, 1), 0);
        });
        // Releasing a handle a second time is refused like any other call and must not free it
        // again.
        EXPECT_EQ(printed([&] { Lentiq_Release(bad); }), "Error VRHANDLE\n");
        EXPECT_EQ(printed([&] { EXPECT_EQ(Lentiq_DisplayRect(bad, 0, 0, 2, 2, 4, 4), 0); }),
                  "Lentiq_DisplayRect Error, handle is NULL!");
    }
    EXPECT_EQ(stranger, 0x10203040) << "an unknown pointer is never written";
    EXPECT_EQ(printed([] { Lentiq_Drawself(nullptr); }), "Error VRHANDLE, is NULL\n");
    // Two lines are expected: the general null check speaks first, then the function's own
    // message.
    EXPECT_EQ(printed([] { Lentiq_SetType(nullptr, 0); }),
              "Error VRHANDLE, is NULL\nLentiq_SetType() Error! handle is NULL!\n");
    EXPECT_EQ(printed([] { Lentiq_DisplayTarget(nullptr, 1, 1, 4, 4); }), "Lentiq_DisplayRect Error, handle is NULL!");
}

TEST(LentiqHandle, OutOfRangeIndexesAreRefused)
{
    VRHANDLE h = make(0, false);
    // Mount 1 and shape 5 are set first so that a refused call which fell back to 0 would be
    // noticed.
    printed([&] {
        Lentiq_SetCameraMount(h, 1);
        Lentiq_SetShape(h, 5);
    });
    // The lambdas capture nothing, so they convert to plain function pointers and each row can
    // carry its own call.
    struct Case {
        const char *name;
        void (*call)(VRHANDLE);
        const char *message;
    } cases[] = {
        {"shape", [](VRHANDLE v) { Lentiq_SetShape(v, 11); }, "Lentiq_SetShape Error : shape = 11 is out of range"},
        {"negative shape", [](VRHANDLE v) { Lentiq_SetShape(v, -1); }, "shape = -1 is out of range"},
        {"mount", [](VRHANDLE v) { Lentiq_SetCameraMount(v, 4); }, "mount = 4 is out of range"},
        {"draw mode", [](VRHANDLE v) { Lentiq_SetDrawMode(v, 4); }, "drawMode = 4 is out of range"},
        {"morph", [](VRHANDLE v) { Lentiq_SetDrawModeCartoon(v, 0, 7, 1, 20); }, "to = 7 is out of range"},
        {"sub-screen", [](VRHANDLE v) { Lentiq_SetPTZ_SubScreen(v, 6, 1, 2, 3, 4, 5); }, "subScreen = 6 is out of range"},
        {"negative sub-screen", [](VRHANDLE v) { Lentiq_SetRotateZoom_SubScreen(v, -1, 1, 2, 3, 4); },
         "subScreen = -1 is out of range"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The message is searched for inside the output, since a call may print other text around
        // it.
        EXPECT_NE(printed([&] { c.call(h); }).find(c.message), std::string::npos);
        EXPECT_EQ(Lentiq_GetShape(h), 5);
        EXPECT_EQ(Lentiq_GetCameraMount(h), 1);
    }
    double pan = -1;
    // A refused read must leave its outputs alone, so the -1 put in beforehand survives.
    printed([&] { Lentiq_GetPTZ_SubScreen(h, 6, &pan, nullptr, nullptr, nullptr); });
    EXPECT_EQ(pan, -1);
    drop(h);
}

TEST(LentiqHandle, PictureAndGridSizesAreCheckedWithoutOverflow)
{
    VRHANDLE h = make(20, false);
    // Only four bytes exist, whatever size a row claims, so a refusal has to come before any
    // copying.
    const unsigned char pixel[4] = {1, 2, 3, 4};
    // 23171 is the first square side whose RGBA size passes 2147483647: 23170 * 23170 * 4 is
    // 2147395600, while 23171 * 23171 * 4 is 2147580964.
    struct Case {
        const char *name;
        int width, height, length;
        const char *message;
    } cases[] = {
        {"w x h x 4 beyond 32 bits", 50000, 50000, 4, "Texture Size is too large[50000 x 50000]!"},
        {"just above the 32-bit limit", 23171, 23171, 4, "Texture Size is too large"},
        {"no width", 0, 10, 4, "Texture Parameter Error"},
        {"negative length", 1, 1, -4, "Texture Parameter Error"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = printed([&] { Lentiq_SetRGBTexture(h, pixel, c.length, c.width, c.height); });
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_EQ(h->textureSlots[0].buffer, nullptr) << "nothing allocated";
    }
    EXPECT_EQ(printed([&] { Lentiq_SetRGBTexture(h, nullptr, 4, 1, 1); }).find("Texture Parameter Error"), 0u);

    // A picture longer than its slot can hold is refused.
    const std::string tooLong =
        printed([&] { Lentiq_SetRGBTexture(h, std::vector<unsigned char>(2000).data(), 2000, 10, 10); });
    // A 10 x 10 picture gets 10 * 10 * 4 + 1024 = 1424 bytes. The refused 2000 bytes must not mark
    // the slot as holding a new picture, or the next draw would take it up.
    EXPECT_EQ(tooLong, "Texture Buffer is too small[1424 < 2000]!\n");
    EXPECT_EQ(h->textureSlots[0].newPicture, 0);

    // 65536 x 65536 wraps to 0 in 32 bits; it must not pass as a small grid.
    EXPECT_EQ(printed([&] { Lentiq_Multi_SetScreenNumber(h, 65536, 65536); }),
              "parameters error, rowNum = 65536, columnNum = 65536\n");
    // No overflow here: 42 cells are simply too many. After both refusals the grid is still 3 x 3.
    EXPECT_EQ(printed([&] { Lentiq_Multi_SetScreenNumber(h, 6, 7); }), "parameters error, rowNum = 6, columnNum = 7\n");
    EXPECT_EQ(h->gridRows, 3);
    EXPECT_EQ(h->gridColumns, 3);
    Lentiq_Multi_SetScreenNumber(h, 2, 3);
    EXPECT_EQ(h->gridRows * h->gridColumns, 6);
    // A 2 x 3 grid has the picture indexes 0 to 5, so 5 is the last cell and is taken silently,
    // while -1 is an error.
    EXPECT_EQ(printed([&] { Lentiq_Multi_SetRGBTexture(h, -1, pixel, 4, 1, 1); }), "Multi_Image Parameter Error!");
    EXPECT_EQ(printed([&] { Lentiq_Multi_SetRGBTexture(h, 5, pixel, 4, 1, 1); }), "");
    EXPECT_EQ(h->textureSlots[5].width, 1);
    // A format the library does not know is ignored without a word.
    EXPECT_EQ(printed([&] { Lentiq_SetTexture(h, 2, pixel, 4, 1, 1); }), "");
    drop(h);

    VRHANDLE single = make(1, false);
    // A picture index is meaningful only for the grid type; a single view refuses even index 0.
    EXPECT_EQ(printed([&] { Lentiq_Multi_SetRGBTexture(single, 0, pixel, 4, 1, 1); }), "Not Multi_Image");
    drop(single);
}

TEST(LentiqHandle, PictureBuffersOnlyGrow)
{
    VRHANDLE h = make(1, false);
    std::vector<unsigned char> big(1280 * 720 * 4, 7), small(640 * 360 * 4, 9);
    printed([&] { Lentiq_SetRGBTexture(h, big.data(), int(big.size()), 1280, 720); });
    const unsigned char *buffer = h->textureSlots[0].buffer;
    // The picture's 3686400 bytes plus 1024 spare, 3687424 in all.
    EXPECT_EQ(h->textureSlots[0].capacity, 1280 * 720 * 4 + 1024);
    printed([&] { Lentiq_SetRGBTexture(h, small.data(), int(small.size()), 640, 360); });
    // The smaller picture fits into the existing buffer, so the address stays the same while the
    // size and the bytes change.
    EXPECT_EQ(h->textureSlots[0].buffer, buffer);
    EXPECT_EQ(h->textureSlots[0].width, 640);
    EXPECT_EQ(h->textureSlots[0].buffer[0], 9);
    EXPECT_EQ(h->yuv, 0);
    // This format takes 1.5 bytes per pixel, 345600 here, so the 921600 bytes of the small picture
    // are more than enough to read from.
    printed([&] { Lentiq_SetYUV420PTexture(h, small.data(), 640 * 360 * 3 / 2, 640, 360); });
    EXPECT_EQ(h->yuv, 1);
    EXPECT_EQ(h->textureSlots[0].planar, 1);
    EXPECT_EQ(h->textureSlots[0].pixelFormat, 3);
    drop(h);
}

TEST(LentiqHandle, ReleaseWaitsForCallsInFlightAndRefusesLaterOnes)
{
    // Each round releases 200 microseconds later than the one before, from 0 up to 3800, so that
    // the release meets the other thread at different points of its loop.
    for (int round = 0; round < 20; ++round) {
        VRHANDLE h = make(0);
        std::atomic<bool> started{false};
        std::atomic<int> alive{0}, refused{0};
        std::thread user([&] {
            printed([&] {
                for (int i = 0; i < 2000; ++i) {
                    started = true;
                    // From some point on the handle is already released. These calls must then be
                    // refused instead of touching freed memory.
                    Lentiq_SetPTZ(h, i, 10, 40, 0, 0);
                    (Lentiq_GetType(h) == 0 ? alive : refused)++;
                }
            });
        });
        // Without this wait the release could come before the other thread has made a single call.
        while (!started)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(200 * round));
        Lentiq_Release(h);
        user.join();
        // Type 0 counts as alive and the 1 given for a refused handle as refused. How the calls
        // split depends on timing, so only the total is checked: every call has to return.
        EXPECT_EQ(alive + refused, 2000);
    }
}

TEST(LentiqHandle, SettingsWaitForTheHandleLock)
{
    VRHANDLE h = make(0);
    // The lock is recursive, so only another thread can show the waiting; the same thread would
    // simply take it again.
    VRLock_Lock(&h->lock); // as a frame being drawn holds it
    std::atomic<bool> done{false};
    std::thread settings([&] {
        printed([&] { Lentiq_SetShape(h, 5); });
        done = true;
    });
    // Gives the other thread time to reach the lock. A slow start can't fail the test, as done is
    // then still false.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(done) << "the shape changed while a frame was drawn";
    // Read straight from the model while this thread holds the handle's lock.
    EXPECT_EQ(h->model->getShape(h->model), 0);
    // The lock must be given back before the join, or the two threads would wait for each other
    // forever.
    VRLock_UnLock(&h->lock);
    settings.join();
    EXPECT_EQ(Lentiq_GetShape(h), 5);
    drop(h);
}

TEST(LentiqHandle, DisplayRectAndTargetServeTheirTypes)
{
    VRHANDLE h = make(0);
    // Starts away from shape 0, so that the return to it after the served rectangle can be seen.
    printed([&] { Lentiq_SetShape(h, 5); });
    // The first rectangle has equal left and right edges, so no width. In the second the picture
    // is 1 wide, and half of that is 0 in whole numbers.
    struct Case {
        const char *name;
        int x0, y0, x1, y1, w, h;
        int result;
        const char *message;
    } cases[] = {
        {"empty rectangle", 10, 10, 10, 20, 100, 100, 0, "Lentiq_DisplayRect, point info error!"},
        {"picture too small to halve", 0, 0, 1, 1, 1, 100, 0, "picture size error"},
        {"served", 10, 10, 30, 30, 100, 100, 1, "Lentiq_DisplayRect(x0: 10, y0: 10, x1: 30, y1: 30, w: 100, h:100)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int result = -1;
        const std::string out = printed([&] { result = Lentiq_DisplayRect(h, c.x0, c.y0, c.x1, c.y1, c.w, c.h); });
        EXPECT_EQ(result, c.result);
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
    EXPECT_EQ(Lentiq_GetShape(h), 0) << "the 360-degree view returns to the sphere first";
    drop(h);

    // Type 1 refuses a rectangle but serves a target point, while type 2 further down refuses the
    // target as well.
    VRHANDLE forward = make(1);
    EXPECT_NE(printed([&] { EXPECT_EQ(Lentiq_DisplayRect(forward, 0, 0, 4, 4, 8, 8), 0); })
                  .find("current type is not support -> [1]!\n"),
              std::string::npos);
    EXPECT_EQ(printed([&] { EXPECT_EQ(Lentiq_DisplayTarget(forward, 4, 4, 8, 8), 1); })
                  .find("Lentiq_DisplayTarget(targetX: 4, targetY: 4, w: 8, h:8)\n"),
              0u);
    drop(forward);

    VRHANDLE flat = make(2);
    EXPECT_NE(printed([&] { EXPECT_EQ(Lentiq_DisplayTarget(flat, 4, 4, 8, 8), 0); })
                  .find("current type is not support -> [2]!\n"),
              std::string::npos);
    drop(flat);
}

TEST(LentiqHandle, TheCurrentShapeAgainKeepsTheView)
{
    VRHANDLE h = make(0, false);
    printed([&] { Lentiq_SetShape(h, 0); });
    // These angles are inside the limits of shape 0, tilt 0 to 90 and field of view 5 to 90, so
    // they are read back unchanged.
    Lentiq_SetPTZ(h, 30, 20, 50, 0, 0);
    EXPECT_EQ(printed([&] { Lentiq_SetShape(h, 0); }), "Lentiq_SetShape(0)\n");
    double pan = 0, tilt = 0;
    Lentiq_GetPTZ(h, &pan, &tilt, nullptr, nullptr);
    // Setting the shape the view already has must not send it back to its start, where pan would
    // be 90 and tilt 0.
    EXPECT_EQ(pan, 30);
    EXPECT_EQ(tilt, 20);
    printed([&] { Lentiq_SetShape(h, 3); });
    Lentiq_GetPTZ(h, &pan, &tilt, nullptr, nullptr);
    EXPECT_EQ(pan, 90) << "a new shape starts from its default view";
    // Pan is moved off 90 first, otherwise the reset below would have nothing to show.
    Lentiq_SetPTZ(h, 10, 0, 90, 0, 0);
    Lentiq_ResetPosition(h);
    Lentiq_GetPTZ(h, &pan, nullptr, nullptr, nullptr);
    EXPECT_EQ(pan, 90);
    drop(h);
}

} // namespace
