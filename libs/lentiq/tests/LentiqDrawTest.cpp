// Picture hand-over, upload and the frame on real OpenGL: refusals, pixel formats, texture
// limits, shader failures and several views sharing one context.
#include <gtest/gtest.h>

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <vector>

#include "FisheyePictures.h"
#include "LentiqGLTest.h"
#include "Lentiq.h"
#include "LentiqContext.h"
#include "LentiqGL.h"
#include "LentiqShaders.h"
#include "LentiqTestHelpers.h"

namespace {

using namespace lentiq::test;

// The view is square, so a 2:1 picture leaves black bands above and below it;
// ResizingRefitsTheFlatPicture depends on that.
constexpr int kSize = 64;

// Opaque RGBA rows with no padding between them, the layout Lentiq_SetRGBTexture is given here.
std::vector<unsigned char> solid(int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
    std::vector<unsigned char> p;
    p.reserve(size_t(width) * height * 4);
    for (int i = 0; i < width * height; ++i)
        p.insert(p.end(), {r, g, b, 255});
    return p;
}

class LentiqDrawTest : public LentiqGLTest<kSize, kSize>
{
protected:
    VRHANDLE flat(bool prepare = true, int type = 2) { return handle(type, false, prepare); }

    static void give(VRHANDLE h, const std::vector<unsigned char> &p, int width, int height)
    {
        printed([&] { Lentiq_SetRGBTexture(h, p.data(), int(p.size()), width, height); });
    }

    // The text is captured on each draw but handed out only when the caller asks, so tests about
    // colour alone can ignore it.
    static QImage draw(VRHANDLE h, std::string *out = nullptr)
    {
        QImage image;
        const std::string text = printed([&] { image = s_surface->draw(h); });
        if (out)
            *out = text;
        return image;
    }
};

// Walks through the states in which a draw has nothing to show: unprepared, prepared without a
// picture, cleaned up, and a grid with no rows. Each has to report itself, and a prepared view
// must come out black instead of keeping the last frame.
TEST_F(LentiqDrawTest, NothingIsDrawnBeforePreparationOrAPicture)
{
    VRHANDLE unprepared = flat(false);
    std::string out;
    draw(unprepared, &out);
    EXPECT_EQ(out, "Lentiq_Drawself() Error : not prepared\n");

    VRHANDLE h = flat();
    const QImage image = draw(h, &out);
    EXPECT_EQ(out, "texture not useful 1\n");
    EXPECT_EQ(shareOf(image, 'K'), 1.0);

    give(h, solid(16, 16, 255, 0, 0), 16, 16);
    EXPECT_EQ(colourAt(draw(h), 0.5, 0.5), 'R');
    // After a clean-up nothing is drawn until the next picture.
    Lentiq_CleanUp(h);
    EXPECT_EQ(colourAt(draw(h, &out), 0.5, 0.5), 'K');
    EXPECT_EQ(out, "texture not useful 1\n");
    give(h, solid(16, 16, 0, 255, 0), 16, 16);
    EXPECT_EQ(colourAt(draw(h), 0.5, 0.5), 'G');

    VRHANDLE grid = flat(true, 20);
    // The result of this call isn't checked; the 0 x 5 grid has to be reported by the draw.
    Lentiq_Multi_SetScreenNumber(grid, 0, 5);
    draw(grid, &out);
    EXPECT_EQ(out, "parameter error in drawSelf()\n");
}

TEST_F(LentiqDrawTest, ARefusedPictureLeavesThePreviousOneOnScreen)
{
    VRHANDLE h = flat();
    give(h, solid(16, 16, 0, 0, 255), 16, 16);
    EXPECT_EQ(colourAt(draw(h), 0.5, 0.5), 'B');
    // A 16 x 16 RGBA picture gets a slot of 16 * 16 * 4 + 1024 = 2048 bytes, so 2049 is the
    // smallest length that is refused.
    const std::vector<unsigned char> tooLong(16 * 16 * 4 + 1025, 255);
    const std::string out = printed([&] { Lentiq_SetRGBTexture(h, tooLong.data(), int(tooLong.size()), 16, 16); });
    EXPECT_EQ(out, "Texture Buffer is too small[2048 < 2049]!\n");
    EXPECT_EQ(colourAt(draw(h), 0.5, 0.5), 'B');
    // Drawn a second time because neither the first frame after the refusal nor a later one may
    // pick up the refused bytes.
    EXPECT_EQ(colourAt(draw(h), 0.5, 0.5), 'B');
}

TEST_F(LentiqDrawTest, SemiPlanarChromaOrderFollowsTheFormat)
{
    auto &pictures = FisheyePictures::instance();
    const QByteArray nv12 = pictures.pixels(FisheyePictures::Flat, "nv12");
    ASSERT_FALSE(nv12.isEmpty()) << pictures.error().toStdString();
    const int w = FisheyePictures::width(FisheyePictures::Flat), hgt = FisheyePictures::height(FisheyePictures::Flat);
    VRHANDLE h = flat();
    const auto *data = reinterpret_cast<const unsigned char *>(nv12.constData());
    printed([&] { Lentiq_SetTexture(h, 9, data, nv12.size(), w, hgt); });
    const QImage right = draw(h);
    // The points lie in the red and yellow quadrants, clear of the centre patch, which spans about
    // 0.39 to 0.61 of the flat picture both ways.
    EXPECT_EQ(colourAt(right, 0.25, 0.4), 'R');
    EXPECT_EQ(colourAt(right, 0.75, 0.6), 'Y');
    // The same bytes read as V first: red and blue trade their chroma.
    printed([&] { Lentiq_SetTexture(h, 10, data, nv12.size(), w, hgt); });
    const QImage swapped = draw(h);
    EXPECT_NE(colourAt(swapped, 0.25, 0.4), 'R');
    // Red is about Y 81, U 90, V 240. Read the other way round, U becomes 240 and the pixel turns
    // strongly blue.
    EXPECT_GT(qBlue(swapped.pixel(kSize / 4, int(kSize * 0.4))), 150);
}

TEST_F(LentiqDrawTest, PlanesOfAnyWidthUploadWithoutRowPadding)
{
    // 38 x 38: chroma rows of 19 bytes, which a 4-byte row alignment would misread.
    const int side = 38;
    // Tightly packed planes: 38 * 38 = 1444 bytes of Y, then 19 * 19 = 361 each of U and V, 2166
    // in all.
    std::vector<unsigned char> yuv(size_t(side) * side, 81);         // red: Y
    yuv.insert(yuv.end(), size_t(side / 2) * (side / 2), 90);       // U
    yuv.insert(yuv.end(), size_t(side / 2) * (side / 2), 240);      // V
    VRHANDLE h = flat();
    printed([&] { Lentiq_SetYUV420PTexture(h, yuv.data(), int(yuv.size()), side, side); });
    const QImage image = draw(h);
    // Each plane holds a single value, so a wrong row step shows only where reading runs past the
    // plane's end. With 20-byte rows the last chroma row would start at byte 360 of 361, hence the
    // point at 0.99.
    for (double y : {0.1, 0.5, 0.99})
        EXPECT_EQ(colourAt(image, 0.5, y), 'R') << y;
}

// The ratio is width / height in whole numbers, raised to 1 when that gives 0: 1920 / 1080 is 1,
// and 64 / 128 would be 0.
TEST_F(LentiqDrawTest, AspectRatiosAreWholeNumbersAndNeverZero)
{
    struct Case {
        int width, height;
        double ratio;
    } cases[] = {{1280, 960, 1}, {2560, 1280, 2}, {1920, 1080, 1}, {64, 128, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        VRHANDLE h = flat();
        give(h, solid(c.width, c.height, 0, 255, 0), c.width, c.height);
        const QImage image = draw(h);
        EXPECT_EQ(h->aspectRatio, c.ratio);
        EXPECT_EQ(colourAt(image, 0.5, 0.5), 'G') << "a picture taller than wide is drawn too";
    }
}

TEST_F(LentiqDrawTest, PicturesBeyondTheTextureLimit)
{
    VRHANDLE h = flat();
    const int limit = h->maxTextureSize;
    ASSERT_GT(limit, 0);
    // Too high: refused with a message, nothing drawn.
    give(h, solid(1, limit + 1, 255, 0, 0), 1, limit + 1);
    std::string out;
    draw(h, &out);
    // Searched in the text of the draw, because give() discards whatever the hand-over prints.
    EXPECT_NE(out.find("Height (" + std::to_string(limit + 1) + ") exceeds the maximum allowed texture size ("
                       + std::to_string(limit) + ")\n"),
              std::string::npos);
    // Too wide: RGBA keeps the first columns, YUV is refused.
    give(h, solid(limit + 8, 2, 255, 0, 0), limit + 8, 2);
    draw(h, &out);
    EXPECT_EQ(out.find("OpenGLError"), std::string::npos) << out;
    // The ratio counts the columns that were kept. With a limit of 16384 it is 16384 / 2 = 8192,
    // where the full width would give 8196.
    EXPECT_EQ(h->aspectRatio, limit / 2);
    EXPECT_EQ(h->textureSlots[0].uploaded, 1);
    const std::vector<unsigned char> yuv(size_t(limit + 8) * 2 * 3 / 2, 128);
    printed([&] { Lentiq_SetYUV420PTexture(h, yuv.data(), int(yuv.size()), limit + 8, 2); });
    draw(h, &out);
    EXPECT_NE(out.find("Invalid pixel format for YUYV data.\n"), std::string::npos);
}

// The green draw in between must not leave its textures in place for the red view, which gets no
// new picture before its second draw.
TEST_F(LentiqDrawTest, ViewsSharingAContextDrawTheirOwnPictures)
{
    VRHANDLE red = flat(), green = flat();
    give(red, solid(16, 16, 255, 0, 0), 16, 16);
    give(green, solid(16, 16, 0, 255, 0), 16, 16);
    EXPECT_EQ(colourAt(draw(red), 0.5, 0.5), 'R');
    EXPECT_EQ(colourAt(draw(green), 0.5, 0.5), 'G');
    EXPECT_EQ(colourAt(draw(red), 0.5, 0.5), 'R') << "no new picture: its own textures again";
}

TEST_F(LentiqDrawTest, ATypeChangeKeepsDrawingThePicture)
{
    VRHANDLE h = flat(true, 0);
    const QByteArray sky = FisheyePictures::instance().pixels(FisheyePictures::Circle360, "rgba");
    ASSERT_FALSE(sky.isEmpty());
    printed([&] {
        Lentiq_SetRGBTexture(h, reinterpret_cast<const unsigned char *>(sky.constData()), sky.size(), 512, 512);
    });
    EXPECT_EQ(colourAt(draw(h), 0.5, 0.5), 'M');
    printed([&] { Lentiq_SetType(h, 2); });
    // The patch is in the middle both through the sphere and in the flat picture, so the centre
    // shows that the picture survived and only the corner below tells the two types apart.
    EXPECT_EQ(colourAt(draw(h), 0.5, 0.5), 'M');
    EXPECT_EQ(colourAt(draw(h), 0.02, 0.02), 'W') << "the flat picture shows its white corners";
}

TEST_F(LentiqDrawTest, ResizingRefitsTheFlatPicture)
{
    VRHANDLE h = flat();
    give(h, solid(32, 16, 255, 255, 0), 32, 16);
    // At 2:1 the picture fills rows 16 to 47 of the 64, and 0.1 is row 6, in the upper band.
    EXPECT_EQ(colourAt(draw(h), 0.5, 0.1), 'K') << "a wide picture in a square view";
    s_surface->resize(kSize * 2, kSize);
    // The surface only swaps its framebuffer; the handle learns the new size from this call.
    printed([&] { Lentiq_Init(h, kSize * 2, kSize); });
    EXPECT_EQ(colourAt(draw(h), 0.5, 0.1), 'Y') << "refitted to the wide view";
    // The surface is shared by the whole suite, so later tests need the square size back.
    s_surface->resize(kSize, kSize);
}

TEST_F(LentiqDrawTest, ShaderAndGLFailuresAreReported)
{
    // 0x8B30 is GL_FRAGMENT_SHADER, 35632 in decimal, and 0x8B31 further down is GL_VERTEX_SHADER.
    std::string out = printed([] { EXPECT_EQ(lentiq::compileShader(0x8B30, "this is no shader"), 0u); });
    // A position of 0 means the text starts with the message; the driver's own log may follow and
    // differs between drivers.
    EXPECT_EQ(out.rfind("Could not compile shader 35632:\n", 0), 0u) << out;

    out = printed([] { EXPECT_EQ(lentiq::linkProgram(0, 0), 0u); });
    EXPECT_EQ(out.rfind("Could not link program:\n", 0), 0u);

    unsigned vertex = 0, fragment = 0;
    printed([&] {
        // A shader without main still compiles, since a missing main is an error of linking. That
        // gives the link step two valid shaders and a failure of its own.
        vertex = lentiq::compileShader(0x8B31, "void helper() {}\n");
        fragment = lentiq::compileShader(0x8B30, getLineFragmentShader());
    });
    ASSERT_NE(vertex, 0u);
    ASSERT_NE(fragment, 0u);
    out = printed([&] { EXPECT_EQ(lentiq::linkProgram(vertex, fragment), 0u); });
    EXPECT_EQ(out.rfind("Could not link program:\n", 0), 0u) << "a vertex shader without main";

    for (auto source : {getVertexShader, getFragmentShader, getCommonRGBVertexShader, getCommonRGBFragmentShader}) {
        const unsigned type = source == getVertexShader || source == getCommonRGBVertexShader ? 0x8B31 : 0x8B30;
        EXPECT_EQ(printed([&] { EXPECT_NE(lentiq::compileShader(type, source()), 0u); }), "");
    }

    // An unknown capability raises GL_INVALID_ENUM, 1280. The first check reports it and returns
    // 0; reading the error also clears it, so the second check returns 1.
    QOpenGLContext::currentContext()->functions()->glEnable(0x1234);
    EXPECT_EQ(printed([] { EXPECT_EQ(checkOpenGLError("probe", 5), 0); }), "OpenGLError: 1280 , probe:5\n");
    EXPECT_EQ(checkOpenGLError("probe", 6), 1);
}

// Needs no OpenGL context, so it stays outside the fixture. The alpha is the fourth byte of each
// pixel.
TEST(LentiqLogo, AnOpaquePictureOfTheStatedSize)
{
    ASSERT_EQ(getLogoWidth(), 106);
    ASSERT_EQ(getLogoHeight(), 80);
    const unsigned char *logo = getLogo();
    for (int i = 0; i < 106 * 80; ++i)
        ASSERT_EQ(logo[i * 4 + 3], 255);
}

} // namespace
