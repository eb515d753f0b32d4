#pragma once
#include <QImage>
#include <vector>

// Draws a zero-terminated text as a QR code picture (level M, version and mask chosen by the
// encoder, byte mode): 5 x 5 pixels a module, 5 white pixels above and left of the code and 6
// below and right of it, 24-bit RGB rows. The pixel buffer is sized from the code, so any text
// that fits a QR code fits the picture.
class CQrCodePicture
{
public:
    static constexpr int ModulePixels = 5;
    static int pictureSide(int modules) { return ModulePixels * modules + 2 * ModulePixels + 1; }

    // True when a code was drawn; an empty text or one too long for any QR code draws nothing
    // and leaves the last picture as it was.
    bool GetSn(const unsigned char *text);

    int symbolSize() const { return m_symbolSize; }
    // The last picture, sharing the buffer (valid until the next GetSn); null before any code.
    QImage image() const;

private:
    int m_symbolSize = 0;
    std::vector<unsigned char> m_pixels;
};
