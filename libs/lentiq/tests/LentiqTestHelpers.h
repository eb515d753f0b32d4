#pragma once
// Small helpers the Lentiq tests share.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FishEyeConfig.h"
#include "Lentiq.h"

namespace lentiq::test {

// What the library printed while f ran.
inline std::string printed(const std::function<void()> &f)
{
    testing::internal::CaptureStdout();
    f();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// A new handle of the type, with touch handlers or without.
inline VRHANDLE makeHandle(int type, bool touch)
{
    VRHANDLE h = nullptr;
    printed([&] {
        if (touch)
            Lentiq_Create(&h);
        else
            Lentiq_CreateNoTouchEvent(&h);
        Lentiq_SetType(h, type);
    });
    return h;
}

// A circle configuration for a picture of the given size and display type.
inline _FishEyeConfig configFor(int type, int width, int height)
{
    _FishEyeConfig c;
    FishEyeConfig_prepare(&c);
    printed([&] {
        FishEyeConfig_setVRType(&c, type);
        FishEyeConfig_SetTexture(&c, width, height);
    });
    return c;
}

} // namespace lentiq::test
