#pragma once
// The fixture of the OpenGL tests: one context and framebuffer per test suite, and handles that
// are released after each test.
#include <gtest/gtest.h>

#include <vector>

#include "GLTestSurface.h"
#include "LentiqTestHelpers.h"

namespace lentiq::test {

template <int Width, int Height>
class LentiqGLTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_surface = new GLTestSurface;
        s_ready = s_surface->create(Width, Height);
    }
    static void TearDownTestSuite()
    {
        delete s_surface;
        s_surface = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_ready) << "no OpenGL context"; }
    void TearDown() override
    {
        for (VRHANDLE h : m_handles)
            printed([h] { Lentiq_Release(h); });
    }

    // A handle of the type released after the test, prepared on the context when asked.
    VRHANDLE handle(int type, bool touch, bool prepare = true)
    {
        VRHANDLE h = makeHandle(type, touch);
        m_handles.push_back(h);
        if (prepare)
            s_surface->prepare(h);
        return h;
    }

    static inline GLTestSurface *s_surface = nullptr;
    static inline bool s_ready = false;
    std::vector<VRHANDLE> m_handles;
};

} // namespace lentiq::test
