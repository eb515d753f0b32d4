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
#include "SkinShots.h"
#include "TempAppFolder.h"
#include "core/CMainIni.h"
#include "core/CStyleManager.h"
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

using tarvik::test::RealSkin;
using tarvik::test::saveShot;

} // namespace maptest
