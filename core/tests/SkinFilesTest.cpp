// The default skin as the build makes it into the application folder.
#include "core/CMainIni.h"
#include "core/CStyleManager.h"

#include "StyleSheetCheck.h"
#include "TempAppFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMovie>
#include <QRegularExpression>
#include <QTextStream>
#include <QWidget>

#include <gtest/gtest.h>

using tarvik::test::binDir;
using tarvik::test::sourceDir;
using tarvik::test::TempAppFolder;

namespace {

struct MapLine
{
    QString file;
    QString kind;
    QStringList args;
};

QList<MapLine> pictureMap()
{
    QList<MapLine> lines;
    QFile f(sourceDir() + "/core/skin/picture-map.txt");
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        MapLine m;
        m.file = fields.takeFirst();
        m.kind = fields.value(0);
        fields.removeFirst();
        m.args = fields;
        lines << m;
    }
    return lines;
}

QString builtSkin() { return binDir() + "/skin/default"; }

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(SkinFiles, EveryPictureOfTheMapIsBuiltAndReadable)
{
    const QList<MapLine> map = pictureMap();
    ASSERT_GT(map.size(), 300);
    QStringList seen;
    for (const MapLine &m : map) {
        EXPECT_FALSE(seen.contains(m.file)) << "listed twice: " << m.file.toStdString();
        seen << m.file;
        const QString path = builtSkin() + "/" + m.file;
        QImageReader reader(path);
        EXPECT_TRUE(reader.canRead()) << m.file.toStdString();
        if (m.file.endsWith(".gif")) {
            QMovie movie(path);
            EXPECT_TRUE(movie.isValid()) << m.file.toStdString();
            EXPECT_GT(movie.frameCount(), 1) << m.file.toStdString();
        } else {
            const QImage img = reader.read();
            ASSERT_FALSE(img.isNull()) << m.file.toStdString();
            const QStringList size = m.args.filter(QRegularExpression("^\\d+x\\d+$"));
            ASSERT_EQ(size.size(), 1) << m.file.toStdString();
            EXPECT_EQ(QString("%1x%2").arg(img.width()).arg(img.height()), size.first()) << m.file.toStdString();
        }
    }
}

TEST(SkinFiles, IconsOfTheMapExistInTheInstalledTheme)
{
    for (const MapLine &m : pictureMap()) {
        if ((m.kind == "svg" || m.kind == "tile" || m.kind == "button") && m.args.value(0) != "-")
            EXPECT_TRUE(QFileInfo::exists("/usr/share/icons/breeze/" + m.args.value(0) + ".svg"))
                << m.file.toStdString() << " needs " << m.args.value(0).toStdString();
    }
}

TEST(SkinFiles, ColourFileDefinesEveryColourKey)
{
    TempAppFolder app;
    app.writeFile("skin/default/skin.xml", readAll(builtSkin() + "/skin.xml"));
    CMainIni::initData();
    CStyleManager::loadStyles();
    for (int id = 0; id <= 39; ++id) {
        if (id == 1 || (id >= 6 && id <= 8))
            continue;
        const QColor c = CStyleManager::m_colorMap.value(id);
        EXPECT_TRUE(c.isValid()) << "colour " << id;
    }
}

TEST(SkinFiles, StyleSheetNamesAreDefinedAndParse)
{
    TempAppFolder app;
    app.writeFile("skin/default/skin.xml", readAll(builtSkin() + "/skin.xml"));
    CMainIni::initData();
    CStyleManager::m_styleMap.clear();
    CStyleManager::loadStyles();
    const QString raw = QString::fromUtf8(readAll(builtSkin() + "/style.ss"));
    ASSERT_FALSE(raw.isEmpty());

    // "#Name" after a type name is an object-name selector: no skin name may cut into it.
    // Anywhere else it is a colour name, which the skin must define.
    const QRegularExpression token("(.)(#[A-Za-z][A-Za-z0-9_]*)");
    for (auto it = token.globalMatch(raw); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(2);
        const bool selector = m.captured(1).at(0).isLetterOrNumber() || m.captured(1) == "_";
        if (selector) {
            for (const QString &key : CStyleManager::m_styleMap.keys())
                EXPECT_FALSE(name.startsWith(key)) << name.toStdString() << " would be spoilt by " << key.toStdString();
        } else {
            EXPECT_TRUE(CStyleManager::m_styleMap.contains(name)) << "undefined colour " << name.toStdString();
        }
    }

    // Every picture the sheet names is in the skin.
    const QRegularExpression url("url\\(@skinpath/([^)]+)\\)");
    for (auto it = url.globalMatch(raw); it.hasNext();) {
        const QString file = it.next().captured(1);
        EXPECT_TRUE(QFileInfo::exists(builtSkin() + "/" + file)) << file.toStdString();
    }

    QString sheet = raw;
    CStyleManager::transStyles(sheet);
    EXPECT_FALSE(sheet.contains("@skinpath"));
    // A rule the toolkit cannot read draws nothing: every value of every rule is read, and the
    // toolkit has nothing to say of any.
    const QStringList warnings = tarvik::test::styleSheetWarnings(sheet);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}
