#include "MediaChecks.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QSet>

namespace tarvik::test {

int distinctColours(const QImage &image, int step)
{
    QSet<QRgb> seen;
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

} // namespace tarvik::test
