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
#include "app/CMainIni.h"
#include "app/CStyleManager.h"
#include "facade/CGlobalLogic.h"

namespace maptest {

struct MapFolder
{
    MapFolder()
    {
        user = CMainIni::userFolder(QStringLiteral("admin"));
        QDir().mkpath(user);
    }
    // Camera items start the facade in this application folder; it goes with the folder.
    ~MapFolder() { CGlobalLogic::Uninstance(); }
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

    // Writes map.xml with the given body inside the declaration and loads it.
    std::unique_ptr<TiXmlDocument> document(const QByteArray &body) const
    {
        EXPECT_TRUE(app.writeFile(QDir(app.path()).relativeFilePath(mapFile()),
                                  "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n" + body));
        auto loaded = MapFile::load(mapFile());
        EXPECT_TRUE(loaded);
        return loaded;
    }

    tarvik::test::TempAppFolder app;
    QString user;
};

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using tarvik::test::RealSkin;
using tarvik::test::saveShot;

} // namespace maptest
