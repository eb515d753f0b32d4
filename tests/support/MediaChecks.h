#pragma once
// Checks on what the program leaves on screen and on disk: pictures with content, files that
// media tools read.
#include <QImage>
#include <QString>
#include <QStringList>

namespace tarvik::test {

// Distinct colours on a coarse grid: a picture with content, not a blank surface.
int distinctColours(const QImage &image, int step = 8);
// Every file below the folder, at any depth.
QStringList filesBelow(const QString &folder);
// Whether ffprobe reads the file without an error.
bool ffprobeReads(const QString &file, int timeoutMs = 30000);
// The text of the QR code in a picture, read with zbarimg; empty when none was found.
QString decodeQrCode(const QImage &picture);

} // namespace tarvik::test
