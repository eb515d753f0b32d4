/*
 * Inspects pictures and files for tests, partly in-process and partly through the command line
 * tools ffprobe and zbarimg. The functions share no state, and a tool that cannot be started or
 * runs out of time counts as a negative result.
 */
#include "MediaChecks.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

namespace tarvik::test {

int distinctColours(const QImage &image, int step)
{
    QSet<QRgb> seen;
    // The step must be positive. With 8, a 20 by 10 image is sampled at x 0, 8, 16 and y 0, 8: six
    // pixels at most.
    for (int y = 0; y < image.height(); y += step)
        for (int x = 0; x < image.width(); x += step)
            seen.insert(image.pixel(x, y));
    return seen.size();
}

QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

bool ffprobeReads(const QString &file, int timeoutMs)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), file});
    return probe.waitForFinished(timeoutMs) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

QString decodeQrCode(const QImage &picture)
{
    // A wider quiet zone and larger modules than the dialogs draw, as a camera would see them.
    QImage page(picture.width() * 4 + 80, picture.height() * 4 + 80, QImage::Format_RGB888);
    // A 100 pixel code becomes 400 pixels on a 480 pixel page, leaving 40 white pixels on each
    // side.
    page.fill(Qt::white);
    {
        // Fast transformation repeats pixels without blending, so module edges stay sharp.
        const QImage big = picture.scaled(picture.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        for (int y = 0; y < big.height(); ++y)
            for (int x = 0; x < big.width(); ++x)
                page.setPixel(x + 40, y + 40, big.pixel(x, y));
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("code.png"));
    if (!page.save(file))
        return QString();
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    if (!zbar.waitForFinished(20000))
        return QString();
    QByteArray out = zbar.readAllStandardOutput();
    // Drops only the final line end that zbarimg adds after the text.
    if (out.endsWith('\n'))
        out.chop(1);
    return QString::fromUtf8(out);
}

} // namespace tarvik::test
