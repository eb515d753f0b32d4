#pragma once
// Pictures made with ffmpeg once per test run, in a temporary folder: a sky of four coloured
// quadrants (red top-left, green top-right, blue bottom-left, yellow bottom-right) with a magenta
// patch straight ahead and white behind, seen through a fisheye lens or flat.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace lentiq::test {

class FisheyePictures
{
public:
    enum Kind {
        Circle360, // 512 x 512, the whole circle inside the picture
        Circle180, // 640 x 360, a 180-degree lens whose circle the picture cuts at top and bottom
        Flat,      // 320 x 180, the four quadrants without lens
    };

    static FisheyePictures &instance();

    // Raw pixels in an ffmpeg pixel format ("rgba", "yuv420p", "nv12", "nv21"); empty on failure.
    QByteArray pixels(Kind kind, const QString &pixelFormat);
    static int width(Kind kind);
    static int height(Kind kind);
    QString error() const { return m_error; }

private:
    FisheyePictures() = default;
    QTemporaryDir m_dir;
    QString m_error;
};

} // namespace lentiq::test
