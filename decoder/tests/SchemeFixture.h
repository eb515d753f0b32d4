#pragma once
// A temporary user folder with its scheme file, for the decoder wall's tests.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "TempAppFolder.h"
#include "core/CMainIni.h"
#include "decoder/CXmlDecoderPreProgramManager.h"

namespace decodertest {

struct SchemeFolder
{
    SchemeFolder()
    {
        user = CMainIni::userFolder(QStringLiteral("admin"));
        QDir().mkpath(user);
    }
    QString file() const { return CXmlDecoderPreProgramManager::filePath(user); }
    QByteArray path() const { return QFile::encodeName(file()); }
    // Writes the scheme file with the body after the declaration.
    void write(const QByteArray &body) const
    {
        QFile out(file());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n" + body);
    }
    QByteArray read(const QString &path = QString()) const
    {
        QFile in(path.isEmpty() ? file() : path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    // A folder in place of a file: no write reaches it, even as root.
    void block(const QString &path) const
    {
        QFile::remove(path);
        ASSERT_TRUE(QDir().mkpath(path));
    }

    tarvik::test::TempAppFolder app;
    QString user;
};

// A window record of a scheme.
inline DECODER_WND *addWindow(PREPROGRAM *scheme, qint64 devID, const QString &name, const QRect &rect)
{
    auto *window = new DECODER_WND;
    window->devID = devID;
    window->name = name;
    window->rect = rect;
    scheme->windows.append(window);
    return window;
}

} // namespace decodertest
