#pragma once
// The current skin: its folder below the application folder, its colours by number and the
// text substitutions that prepare its style sheet. Static only; user-interface thread only.
#include <QColor>
#include <QMap>
#include <QString>

class CStyleManager
{
public:
    CStyleManager() = delete;

    // Sets the skin folder and (re)reads its skin.xml; an unreadable file keeps the tables.
    static void loadStyles();
    static QColor color(int id);
    static QColor titleTextColor() { return color(5); }
    static QString styleDir() { return _styleDir; }

    // "#rrggbb" or "rgb(r,g,b)"; any other text leaves colour untouched.
    static void parseRGB(const QString &text, QColor &colour);
    // Replaces every name of the skin's table by its value (longer names first, so a short
    // name never cuts into a longer one), then "@skinpath" by the skin folder.
    static void transStyles(QString &sheet);
    // Reads the skin and gives its prepared style sheet to the application; false when the
    // sheet cannot be read (the application's sheet is left as it was).
    static bool applyStyleSheet();

    static QString _styleDir;
    static QMap<QString, QString> m_styleMap;
    static QMap<int, QColor> m_colorMap;
    static const QColor m_baseColor;
};
