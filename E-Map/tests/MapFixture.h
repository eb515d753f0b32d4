#pragma once
// A temporary user folder with its map file and picture folder, pictures made on the spot,
// and documents written from text, for the map's tests.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>
#include <memory>
#include <tinyxml.h>

#include "E-Map/MapFile.h"
#include "TempAppFolder.h"
#include "app/CMainIni.h"
#include "app/CStyleManager.h"
#include "facade/CGlobalLogic.h"

namespace maptest {

// The map file and pictures of the client user "admin" in an application folder.
struct MapFiles
{
    explicit MapFiles(const tarvik::test::TempAppFolder &folder)
        : app(folder)
        , user(CMainIni::userFolder(QStringLiteral("admin")))
    {
        QDir().mkpath(user);
    }
    QString mapFile() const { return MapFile::mapFilePath(user); }
    QString pictures() const { return MapFile::pictureFolder(user); }

    // A picture of the size at a path below the application folder.
    QString picture(const QString &relative, QSize size = QSize(80, 60), QColor colour = QColor(40, 120, 90)) const
    {
        const QString path = app.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        return path;
    }

    // Writes map.xml with the given body inside the declaration.
    void writeMap(const QByteArray &body) const
    {
        EXPECT_TRUE(app.writeFile(QDir(app.path()).relativeFilePath(mapFile()),
                                  "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n" + body));
    }
    // Writes map.xml and loads it.
    std::unique_ptr<TiXmlDocument> document(const QByteArray &body) const
    {
        writeMap(body);
        auto loaded = MapFile::load(mapFile());
        EXPECT_TRUE(loaded);
        return loaded;
    }
    // From now on the map file cannot be written: a folder takes its place.
    void blockMapFile() const
    {
        QFile::remove(mapFile());
        EXPECT_TRUE(QDir().mkpath(mapFile()));
    }

    const tarvik::test::TempAppFolder &app;
    QString user;
};

struct OwnAppFolder
{
    tarvik::test::TempAppFolder ownApp;
};

// The same in an application folder of its own.
struct MapFolder : OwnAppFolder, MapFiles
{
    MapFolder()
        : MapFiles(ownApp)
    {
    }
    // Camera items start the facade in this application folder; it goes with the folder.
    ~MapFolder() { CGlobalLogic::Uninstance(); }
};

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The built skin with its colours and style sheet, as the program applies them, for screenshots.
struct RealSkin
{
    explicit RealSkin(const tarvik::test::TempAppFolder &app)
    {
        // Beside a test skin the built one comes in under its own name.
        if (!QFile::link(tarvik::test::binDir() + "/skin", app.filePath("skin"))) {
            const QString theme = CMainIni::currentThemeName();
            QFile::link(tarvik::test::binDir() + "/skin/" + theme, app.filePath("skin/" + theme));
        }
        CStyleManager::loadStyles();
        QFile sheet(CStyleManager::styleDir() + "/style.ss");
        if (sheet.open(QIODevice::ReadOnly)) {
            QString text = QString::fromUtf8(sheet.readAll());
            CStyleManager::transStyles(text);
            qApp->setStyleSheet(text);
        }
    }
    ~RealSkin()
    {
        qApp->setStyleSheet(QString());
        CStyleManager::loadStyles();
    }
};

// Screenshots stay with the test results for a look by eye.
inline void saveShot(const QPixmap &picture, const QString &name)
{
    const QString dir = QStringLiteral(TARVIK_TEST_ARTIFACT_DIR);
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name;
    if (picture.save(path))
        std::printf("screenshot: %s\n", qPrintable(path));
}

} // namespace maptest
