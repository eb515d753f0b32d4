#include "CQrCodePicture.h"

#include <qrencode.h>

#include <cstring>
#include <memory>

bool CQrCodePicture::GetSn(const unsigned char *text)
{
    if (!text || !*text)
        return false;
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(reinterpret_cast<const char *>(text), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!code || code->width <= 0)
        return false;

    const int n = code->width;
    const int side = pictureSide(n);
    m_symbolSize = n;
    m_pixels.assign(size_t(side) * size_t(side) * 3, 255);
    const int first = ModulePixels;
    const int end = ModulePixels * n + ModulePixels;
    for (int y = first; y < end; ++y) {
        unsigned char *row = m_pixels.data() + size_t(y) * size_t(side) * 3;
        const unsigned char *modules = code->data + size_t(y / ModulePixels - 1) * size_t(n);
        for (int x = first; x < end; ++x) {
            if (modules[x / ModulePixels - 1] & 1)
                std::memset(row + size_t(x) * 3, 0, 3);
        }
    }
    return true;
}

QImage CQrCodePicture::image() const
{
    if (m_symbolSize <= 0)
        return QImage();
    const int side = pictureSide(m_symbolSize);
    return QImage(m_pixels.data(), side, side, side * 3, QImage::Format_RGB888);
}
