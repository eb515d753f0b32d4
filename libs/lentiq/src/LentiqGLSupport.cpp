/*
 * Supplies the drawing code with GL error reports, a process-wide pixel scale and an embedded
 * picture computed in memory.
 */
#include <array>
#include <atomic>
#include <cstdio>

#include "LentiqGL.h"
#include "LentiqOpenGL.h"

namespace {

std::atomic<int> s_PPIZoom{1};

constexpr int kLogoWidth = 106;
constexpr int kLogoHeight = 80;

// A plain embedded picture: a lens ring on a dark field.
std::array<unsigned char, kLogoWidth * kLogoHeight * 4> makeLogo()
{
    std::array<unsigned char, kLogoWidth * kLogoHeight * 4> logo{};
    for (int y = 0; y < kLogoHeight; ++y) {
        for (int x = 0; x < kLogoWidth; ++x) {
            const int dx = x - kLogoWidth / 2, dy = y - kLogoHeight / 2;
            const int d2 = dx * dx + dy * dy;
            // Compares squared distances, which avoids a root: 30 pixels from the centre gives
            // 900, between 676 and 1156, so it is on the ring.
            const bool ring = d2 >= 26 * 26 && d2 <= 34 * 34;
            unsigned char *p = &logo[size_t(y * kLogoWidth + x) * 4];
            p[0] = ring ? 230 : 24;
            p[1] = ring ? 120 : 24;
            p[2] = ring ? 20 : 32;
            p[3] = 255;
        }
    }
    return logo;
}

} // namespace

int checkOpenGLError(const char *label, int number)
{
    // Fetches and clears one recorded error, so the label names the first check after the failure,
    // not the failing call.
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR)
        return 1;
    std::printf("OpenGLError: %d , %s:%d\n", int(error), label ? label : "", number);
    return 0;
}

int getPPIScale(void)
{
    return s_PPIZoom.load(std::memory_order_relaxed);
}

void setPPIScale(int factor)
{
    // Smaller factors are ignored, so viewports never scale to zero.
    if (factor >= 1)
        s_PPIZoom.store(factor, std::memory_order_relaxed);
}

const unsigned char *getLogo(void)
{
    // Built on the first call and kept until the program ends.
    static const auto logo = makeLogo();
    return logo.data();
}

int getLogoWidth(void) { return kLogoWidth; }
int getLogoHeight(void) { return kLogoHeight; }
