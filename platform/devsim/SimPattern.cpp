/*
 * Draws the test picture of a simulated channel and can bend a drawn picture into a fisheye image.
 * draw paints in layers, bars first, then the moving box, then the caption band and its text, all
 * through fill, which clips to the picture. A FishEyeLens works out once which flat pixel each
 * output pixel shows; project then looks that up and copies. The planes belong to the caller, and
 * the flat picture must be drawn before it is projected.
 */
#include "SimPattern.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace simpattern {

namespace {

struct Colour
{
    uint8_t y, u, v;
};

// 75% colour bars: white, yellow, cyan, green, magenta, red, blue, black.
const Colour Bars[] = {{180, 128, 128}, {162, 44, 142}, {131, 156, 44}, {112, 72, 58},
                       {84, 184, 198},  {65, 100, 212}, {35, 212, 114}, {16, 128, 128}};
const Colour Ink{235, 128, 128};
const Colour Band{16, 128, 128};
const Colour Box{235, 128, 128};

struct Glyph
{
    char c;
    uint8_t rows[7];   // five bits each, the leftmost pixel in bit 4
};

// The '?' has to stay last, as glyphOf falls back to the last entry.
const Glyph Font[] = {
    {' ', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}}, {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}}, {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}}, {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}}, {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}}, {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}}, {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}}, {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}}, {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}}, {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}}, {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}}, {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}}, {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}}, {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}}, {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}}, {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
    {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}}, {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}},
    {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}}, {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'_', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F}}, {'/', {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}},
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
};

// Lower-case letters share the upper-case shapes. A character without a glyph becomes '?', and
// since text goes byte by byte, a two-byte UTF-8 letter shows as two of them.
const Glyph &glyphOf(char c)
{
    const char upper = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    for (const Glyph &g : Font) {
        if (g.c == upper)
            return g;
    }
    return Font[sizeof(Font) / sizeof(Font[0]) - 1];
}

void fill(const Planes &p, int x0, int y0, int w, int h, const Colour &c)
{
    // The far edges are taken before the start is clamped, or a rectangle hanging off the left
    // would grow: x0 = -4 and w = 10 must cover columns 0 to 5, not 0 to 9.
    const int x1 = std::min(p.width, x0 + w), y1 = std::min(p.height, y0 + h);
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    for (int y = y0; y < y1; ++y)
        std::memset(p.y + y * p.yStride + x0, c.y, size_t(std::max(0, x1 - x0)));
    // A chroma sample covers 2 x 2 pixels and the range is rounded outwards: columns 3 and 4
    // colour samples 1 and 2, so columns 2 and 5 take the tint too.
    for (int y = y0 / 2; y < (y1 + 1) / 2 && y < p.height / 2; ++y) {
        for (int x = x0 / 2; x < (x1 + 1) / 2 && x < p.width / 2; ++x) {
            p.u[y * p.uvStride + x] = c.u;
            p.v[y * p.uvStride + x] = c.v;
        }
    }
}

// Returns the x after the text.
int text(const Planes &p, int x, int y, int scale, const QByteArray &line)
{
    for (const char c : line) {
        const Glyph &g = glyphOf(c);
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 5; ++col) {
                if (g.rows[row] & (0x10 >> col))
                    fill(p, x + col * scale, y + row * scale, scale, scale, Ink);
            }
        }
        x += 6 * scale;
    }
    return x;
}

} // namespace

void draw(const Planes &p, int index, int frames, int frameRate, const QByteArray &device, const QByteArray &channel)
{
    const int bars = int(sizeof(Bars) / sizeof(Bars[0]));
    for (int b = 0; b < bars; ++b) {
        // Each bar ends where the next begins, so rounding leaves no gap: at width 100 the edges
        // are 0, 12, 25, 37 and so on to 100.
        const int x0 = p.width * b / bars, x1 = p.width * (b + 1) / bars;
        fill(p, x0, 0, x1 - x0, p.height, Bars[b]);
    }
    const int boxSize = std::max(8, p.height / 8);
    const int travel = std::max(1, p.width - boxSize);
    // The box goes from the left edge to the right over the loop: at 640 x 480 with 100 frames it
    // is 60 wide, travels 580 and stands at 292 for index 50. A loop of one frame divides by 1.
    fill(p, travel * index / std::max(1, frames - 1), p.height - 2 * boxSize, boxSize, boxSize, Box);

    const int rate = std::max(1, frameRate);
    // Evaluated left to right: index 37 at rate 25 is 12 frames into second 1, and 12 * 100 / 25 =
    // 48, so the clock reads 00:01.48.
    const int centis = index % rate * 100 / rate;
    const QByteArray clock = QString::asprintf("%02d:%02d.%02d", index / rate / 60, index / rate % 60, centis).toLatin1();
    const QByteArray lines[] = {device, channel, clock};
    int longest = 1;
    for (const QByteArray &l : lines)
        longest = std::max(longest, int(l.size()));
    // As large as the height allows, but never wider than the picture.
    const int scale = std::max(1, std::min(p.height / 96, (p.width - 8) / (longest * 6)));
    const int lineHeight = 9 * scale;
    const int width = longest * 6 * scale;
    fill(p, 0, 0, width + 4 * scale, 3 * lineHeight + 3 * scale, Band);
    for (int i = 0; i < 3; ++i)
        text(p, 2 * scale, 2 * scale + i * lineHeight, scale, lines[i]);
}

} // namespace simpattern

namespace simpattern {

namespace {

// Where a pixel centre at (x, y) of a picture looks, as a point of the flat pattern of
// width x height; false outside the circle.
bool lensSource(double x, double y, double cx, double cy, double radius, int width, int height, int *sx, int *sy)
{
    const double dx = x - cx, dy = y - cy;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d > radius)
        return false;
    // The turn is 0 left of the centre, 0.25 above it and 0.5 to the right, and gives the column;
    // the distance gives the row, so half the radius is half way down the pattern. A full turn and
    // the rim itself would land one past the end, hence the clamps.
    const double turn = (std::atan2(dy, dx) + M_PI) / (2 * M_PI);
    *sx = std::clamp(int(turn * width), 0, width - 1);
    *sy = std::clamp(int(d / radius * height), 0, height - 1);
    return true;
}

} // namespace

FishEyeLens::FishEyeLens(int width, int height, int centerX, int centerY, int radius)
    : m_width(width)
    , m_height(height)
{
    m_luma.resize(width * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sx = 0, sy = 0;
            // Column and row are packed into one index: (10, 2) at width 640 is 1290.
            m_luma[y * width + x] =
                lensSource(x + 0.5, y + 0.5, centerX, centerY, radius, width, height, &sx, &sy) ? sy * width + sx : -1;
        }
    }
    // Chroma gets its own half-size lens; dividing by 2.0 keeps an odd centre exact, 321 becoming
    // 160.5.
    const int cw = width / 2, ch = height / 2;
    m_chroma.resize(cw * ch);
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            int sx = 0, sy = 0;
            m_chroma[y * cw + x] = lensSource(x + 0.5, y + 0.5, centerX / 2.0, centerY / 2.0, radius / 2.0, cw, ch, &sx,
                                              &sy)
                ? sy * cw + sx
                : -1;
        }
    }
}

// The table's indexes count without padding, so they are split by width and each picture's own
// stride is applied. The two pictures must not share buffers, since a pixel may be read after its
// place was written.
void FishEyeLens::project(const Planes &flat, const Planes &out) const
{
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const int from = m_luma[y * m_width + x];
            out.y[y * out.yStride + x] = from < 0 ? 16 : flat.y[(from / m_width) * flat.yStride + from % m_width];
        }
    }
    const int cw = m_width / 2, ch = m_height / 2;
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            const int from = m_chroma[y * cw + x];
            // For -1 this offset means nothing; the tests below keep it from being read.
            const int at = (from / cw) * flat.uvStride + from % cw;
            out.u[y * out.uvStride + x] = from < 0 ? 128 : flat.u[at];
            out.v[y * out.uvStride + x] = from < 0 ? 128 : flat.v[at];
        }
    }
}

} // namespace simpattern
