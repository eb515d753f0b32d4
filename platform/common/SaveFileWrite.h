#pragma once
// Writing a QSaveFile so that a full disk is seen. QSaveFile::commit does not tell of a failed
// flush of its own buffer and puts the short file in place of the old one: the file is opened
// unbuffered and every write is checked.
#include <QByteArray>
#include <QSaveFile>

namespace tarvik {

// All of `bytes` into a file opened with QIODevice::Unbuffered; false when the disk took less.
// A short write does not say why; the write of the rest fails with the reason.
inline bool writeAll(QSaveFile &file, const QByteArray &bytes)
{
    for (qint64 at = 0; at < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + at, bytes.size() - at);
        if (written <= 0)
            return false;
        at += written;
    }
    return true;
}

} // namespace tarvik
