#pragma once
// What fuzz targets share: the input as a file for readers that take a path, and silence for the
// warnings of the code under test, which would otherwise print a line for most inputs.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace tarvik::test {

// In memory where the system has a memory file system: the savers sync every file they write.
inline const QTemporaryDir &fuzzFolder()
{
    static const QTemporaryDir folder(QFileInfo(QStringLiteral("/dev/shm")).isDir()
                                          ? QStringLiteral("/dev/shm/tarvik-fuzz-XXXXXX")
                                          : QDir::tempPath() + QStringLiteral("/tarvik-fuzz-XXXXXX"));
    if (!folder.isValid())
        std::abort();
    return folder;
}

// The input written to a file of the given name in a temporary folder kept for the whole run.
inline QString fuzzInputFile(const uint8_t *data, size_t size, const QString &name)
{
    const QString path = fuzzFolder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}

// For LLVMFuzzerInitialize: the toolkit's messages go nowhere.
inline void quietMessages()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

} // namespace tarvik::test
