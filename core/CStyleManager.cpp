/*
 * Loads the current theme's skin.xml into two static maps, name to text and id to colour, then
 * fills those names into the theme's style.ss and sets the result on the application.
 * applyStyleSheet() drives this, and its order matters: loadStyles() sets the folder and the name
 * map that transStyles() then reads. color() answers from the id map alone, so before a load it
 * gives the fallback colour.
 */
#include "CStyleManager.h"

#include "AppFolder.h"
#include "CMainIni.h"

#include <tinyxml.h>

#include <QApplication>
#include <QFile>

#include <algorithm>
#include <vector>

QString CStyleManager::_styleDir;
QMap<QString, QString> CStyleManager::m_styleMap;
QMap<int, QColor> CStyleManager::m_colorMap;
const QColor CStyleManager::m_baseColor(0, 0, 128);

namespace {

struct ColourKey
{
    const char *key;
    int id;
};

// Ids 1, 6, 7 and 8 have no key: they always give the fallback colour.
const ColourKey kColourKeys[] = {
    {"#StaticText", 0}, {"#ButtonText", 2}, {"#TitleBackBegin", 9}, {"#TitleBackEnd", 10},
    {"#MainTitleBackBegin", 11}, {"#MainTitleBackEnd", 12}, {"#LoginBack", 24},
    {"#VideoWidgetSelected", 25}, {"#VideoWidgetUnSelected", 26}, {"#Border", 3}, {"#DarkBorder", 4},
    {"#TitleTextColor", 5}, {"#RecordMannal", 15}, {"#RecordKey", 19}, {"#RecordCustom", 20},
    {"#RecordRegular", 16}, {"#RecordMotion", 17}, {"#RecordIOAlarm", 18}, {"#LoginTitleBackBegin", 21},
    {"#LoginTitleBackEnd", 22}, {"#LoginTitlePartBack", 23}, {"#RecordPanWeekDaytTimeBack", 14},
    {"#WizardBack", 27}, {"#MainBack", 28}, {"#BoxDialogTitleBackBegin", 29}, {"#BoxDialogTitleBackEnd", 30},
    {"#BoxDialogTitlePartBack", 31}, {"#BoxDialogBack", 32}, {"#BoxDialogTitleText", 33},
    {"#MessageBoxBack", 34}, {"#TVWallSceneBack", 35}, {"#PlayBackTimeBack", 13},
    {"#MotionDetectAreaBack", 36}, {"#FancyMessageBoxTitleTextColor", 37},
    {"#FancyMessageBoxTitleBackBegin", 38}, {"#FancyMessageBoxTitleBackEnd", 39},
};

// A decimal part of "rgb(...)": not a number counts as 0, outside 0..255 is no colour.
bool colourPart(const QString &text, int &value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    if (!ok)
        value = 0;
    return value >= 0 && value <= 255;
}

// Digits that do not parse count as 0: "#12GG34" becomes (18, 0, 52).
int hexPair(const QString &text, int at)
{
    bool ok = false;
    const int value = text.mid(at, 2).toInt(&ok, 16);
    return ok ? value : 0;
}

} // namespace

void CStyleManager::loadStyles()
{
    // Set before the early returns below, so style.ss is still looked up in this theme's folder
    // when skin.xml cannot be used.
    _styleDir = tarvik::appFolder() + QStringLiteral("/skin/") + CMainIni::currentThemeName();

    TiXmlDocument doc;
    if (!doc.LoadFile(QString(_styleDir + QStringLiteral("/skin.xml")).toLocal8Bit().constData()))
        return;
    const TiXmlElement *root = doc.FirstChildElement();
    if (!root)
        return;
    // The colour list may sit inside the first element or follow it as a sibling.
    const TiXmlElement *colours = root->FirstChildElement("Color");
    if (!colours)
        colours = root->NextSiblingElement("Color");
    if (!colours)
        return;

    for (const TiXmlElement *e = colours->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char *name = e->Attribute("name");
        const char *value = e->Attribute("value");
        if (name && value)
            m_styleMap.insert(QString::fromUtf8(name), QString::fromUtf8(value));
    }
    // A name without an entry yields empty text, which leaves the colour invalid; it is stored so,
    // and color() turns it into the fallback.
    for (const ColourKey &k : kColourKeys) {
        QColor colour;
        parseRGB(m_styleMap.value(QLatin1String(k.key)), colour);
        m_colorMap.insert(k.id, colour);
    }
}

QColor CStyleManager::color(int id)
{
    const auto it = m_colorMap.constFind(id);
    return it != m_colorMap.cend() && it->isValid() ? *it : m_baseColor;
}

// Text in an unknown form leaves the passed colour untouched, while an rgb part out of range
// resets it to invalid.
void CStyleManager::parseRGB(const QString &text, QColor &colour)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return;
    if (t.startsWith(QLatin1Char('#')) && t.size() == 7) {
        colour = QColor(hexPair(t, 1), hexPair(t, 3), hexPair(t, 5), 255);
        return;
    }
    if (!t.left(3).toLower().startsWith(QLatin1String("rgb")))
        return;
    QString body = t;
    body.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    // "rgb(10, 20, 30)" is "rgb10, 20, 30" by now; dropping three characters leaves three parts,
    // whose spaces colourPart() trims.
    const QStringList parts = body.mid(3).split(QLatin1Char(','));
    if (parts.size() != 3)
        return;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        if (!colourPart(parts[i], rgb[i])) {
            colour = QColor();
            return;
        }
    }
    colour = QColor(rgb[0], rgb[1], rgb[2], 255);
}

bool CStyleManager::applyStyleSheet()
{
    loadStyles();
    QFile sheet(_styleDir + QStringLiteral("/style.ss"));
    // Without a readable sheet the application keeps the style it has, though the maps are already
    // loaded.
    if (!sheet.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(sheet.readAll());
    transStyles(text);
    qApp->setStyleSheet(text);
    return true;
}

void CStyleManager::transStyles(QString &sheet)
{
    std::vector<QMap<QString, QString>::const_iterator> names;
    // An empty name would match at every place without moving on, and the pass would never end.
    for (auto it = m_styleMap.cbegin(); it != m_styleMap.cend(); ++it)
        if (!it.key().isEmpty())
            names.push_back(it);
    // Longest first, so that with names "#Box" and "#BoxBack" the text "#BoxBack" is not taken as
    // "#Box" plus a leftover "Back".
    std::stable_sort(names.begin(), names.end(),
                     [](const auto &a, const auto &b) { return a.key().size() > b.key().size(); });

    // One pass: at each place the longest name that matches wins; inserted values are not rescanned.
    QString out;
    out.reserve(sheet.size());
    for (int at = 0; at < sheet.size();) {
        bool replaced = false;
        for (const auto &it : names) {
            // The length is clamped to what is left of the sheet; a tail shorter than the name
            // cannot equal it.
            if (QStringRef(&sheet, at, std::min(it.key().size(), sheet.size() - at)) == it.key()) {
                out += it.value();
                at += it.key().size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += sheet.at(at++);
    }
    // Done after the pass, so that "@skinpath" inside an inserted value is resolved too.
    out.replace(QLatin1String("@skinpath"), _styleDir);
    sheet = out;
}
