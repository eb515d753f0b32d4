/*
 * Renders test pictures by running ffmpeg on a generated sky and returns their raw bytes. A kind
 * and pixel format share one file in the temporary folder, so ffmpeg runs when that file is absent
 * and later requests just read it.
 */
#include "FisheyePictures.h"

#include <QFile>
#include <QProcess>

namespace lentiq::test {

namespace {

// The sky is 2048 x 1024. The white boxes cover its outer quarters, x 0 to 511 and 1536 to 2047,
// and the patch is centred: 910 + 228 / 2 = 1024 and 398 + 228 / 2 = 512.
const char kSky[] = "color=c=red:s=1024x512[a];color=c=lime:s=1024x512[b];color=c=blue:s=1024x512[c];"
                    "color=c=yellow:s=1024x512[d];[a][b]hstack[t];[c][d]hstack[u];[t][u]vstack,"
                    "drawbox=x=0:y=0:w=512:h=1024:color=white:t=fill,"
                    "drawbox=x=1536:y=0:w=512:h=1024:color=white:t=fill,"
                    "drawbox=x=910:y=398:w=228:h=228:color=magenta:t=fill";

struct KindInfo {
    int width, height;
    const char *filter; // appended to the sky
};

// Indexed by Kind, so the rows must follow the enum's order. The 101.25 is 180 * 360 / 640, which
// keeps degrees per pixel equal both ways.
const KindInfo kKinds[] = {
    {512, 512, ",v360=input=e:output=fisheye:h_fov=180:v_fov=180:w=512:h=512"},
    {640, 360, ",v360=input=e:output=fisheye:h_fov=180:v_fov=101.25:w=640:h=360"},
    {320, 180, ",crop=1024:1024:512:0,scale=320:180"},
};

} // namespace

FisheyePictures &FisheyePictures::instance()
{
    static FisheyePictures pictures;
    return pictures;
}

int FisheyePictures::width(Kind kind) { return kKinds[kind].width; }
int FisheyePictures::height(Kind kind) { return kKinds[kind].height; }

QByteArray FisheyePictures::pixels(Kind kind, const QString &pixelFormat)
{
    const QString path = m_dir.filePath(QStringLiteral("sky%1.%2").arg(int(kind)).arg(pixelFormat));
    if (!QFile::exists(path)) {
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-v", "error", "-y", "-f", "lavfi", "-i", QString(kSky) + kKinds[kind].filter, "-frames:v", "1",
                      "-pix_fmt", pixelFormat, "-f", "rawvideo", path});
        if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
            m_error = QString::fromLocal8Bit(ffmpeg.readAllStandardError());
            return {};
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace lentiq::test
