/*
 * The tests run CStyleManager against skin files written into a temporary application folder, and
 * also call its parse and replace functions directly. A skin's Color element fills a map of texts
 * by name and a table of colours by id; lookups read the table, and transStyles uses the map and
 * the skin folder to rewrite style sheets. All of this is static state shared by the tests, so the
 * fixture empties it before each one. Tests that need a skin write the file first, then load it,
 * then look at the tables.
 */
#include "core/CMainIni.h"
#include "core/CStyleManager.h"

#include "TempAppFolder.h"

#include <gtest/gtest.h>

using tarvik::test::TempAppFolder;

namespace {

// The colour that lookups are expected to give for an id with no usable value in the skin.
const QColor kFallback(0, 0, 128);

class StyleManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tables are static and outlive a test, so what one test loaded would otherwise answer
        // the lookups of the next.
        CMainIni::initData();
        CStyleManager::m_styleMap.clear();
        CStyleManager::m_colorMap.clear();
        CStyleManager::_styleDir.clear();
    }
    void writeSkin(const QByteArray &xml, const QString &skin = "default")
    {
        // A failed ASSERT leaves only this helper: the calling test is marked as failed but goes
        // on running.
        ASSERT_TRUE(m_app.writeFile("skin/" + skin + "/skin.xml", xml));
    }
    static QByteArray colours(const QByteArray &items) { return "<Skin><Color>" + items + "</Color></Skin>"; }

    TempAppFolder m_app;
};

} // namespace

TEST_F(StyleManager, ParseRgbForms)
{
    struct Case { const char *text; QColor expected; };
    // The start value of each case. It differs from black and from an invalid colour, so a text
    // that leaves the argument alone can be told from one that writes a bad result.
    const QColor untouched(1, 2, 3);
    // Three outcomes are kept apart. A wrong shape, such as five hex digits or two components,
    // leaves the argument as it was. An unreadable component counts as 0, so rgb(10,x,30) gives
    // (10, 0, 30). A number outside 0 to 255 overwrites the argument with an invalid colour.
    const Case cases[] = {
        {"#1a2B3c", QColor(26, 43, 60)},
        {"  #1a2B3c \t", QColor(26, 43, 60)},
        {"#GG0000", QColor(0, 0, 0)},
        {"#12345", untouched},
        {"#1234567", untouched},
        {"rgb(10,20,30)", QColor(10, 20, 30)},
        {"RGB(10,20,30)", QColor(10, 20, 30)},
        {"rgb10,20,30", QColor(10, 20, 30)},
        {"rgb( 10, 20 ,30 )", QColor(10, 20, 30)},
        {"rgb(10,x,30)", QColor(10, 0, 30)},
        {"rgb(10,20)", untouched},
        {"rgb(10,20,30,40)", untouched},
        {"rgb(10,20,300)", QColor()},
        {"rgb(10,-1,30)", QColor()},
        {"", untouched},
        {"   ", untouched},
        {"red", untouched},
    };
    for (const Case &c : cases) {
        QColor colour = untouched;
        CStyleManager::parseRGB(QString::fromLatin1(c.text), colour);
        EXPECT_EQ(colour, c.expected) << '"' << c.text << '"';
        if (c.expected.isValid())
            EXPECT_EQ(colour.alpha(), 255) << c.text;
    }
}

TEST_F(StyleManager, LoadsColoursByIdWithTheFallbackForTheRest)
{
    writeSkin(colours("<C name=\"#Border\" value=\"#102030\"/>"
                      "<C name=\"#TitleTextColor\" value=\"rgb(1,2,3)\"/>"
                      "<C name=\"#RecordKey\" value=\"#12345\"/>"
                      "<C name=\"#MainBack\" value=\"rgb(1,2,300)\"/>"
                      "<C name=\"#LoginBack\" value=\"   \"/>"
                      "<C name=\"#DarkBorder\" value=\"#000001\"/>"
                      "<C name=\"#DarkBorder\" value=\"#000002\"/>"
                      "<C name=\"#NoValue\"/>"
                      "<C value=\"#000003\"/>"
                      "<C name=\"@accent\" value=\"#ABCDEF\"/>"));
    CStyleManager::loadStyles();
    EXPECT_EQ(CStyleManager::styleDir(), m_app.path() + "/skin/default");
    // Id 3 is the entry that #Border fills: 0x10, 0x20 and 0x30 are 16, 32 and 48.
    EXPECT_EQ(CStyleManager::color(3), QColor(16, 32, 48));
    EXPECT_EQ(CStyleManager::titleTextColor(), QColor(1, 2, 3));
    EXPECT_EQ(CStyleManager::color(4), QColor(0, 0, 2)); // the later value wins
    // None of these ids got a usable colour from the skin above. Negative and large ids must give
    // the fallback too.
    for (int id : {19, 28, 24, 0, 39, 1, 6, 7, 8, -1, 40, 1000})
        EXPECT_EQ(CStyleManager::color(id), kFallback) << id;
    EXPECT_EQ(CStyleManager::m_styleMap.value("@accent"), "#ABCDEF");
    EXPECT_FALSE(CStyleManager::m_styleMap.contains("#NoValue"));
    // Ten elements leave seven names: the two #DarkBorder share one key, and those without a name
    // or a value are left out. Values that parse to no colour still count, as the map keeps the
    // text.
    EXPECT_EQ(CStyleManager::m_styleMap.size(), 7);

    // Loading the same skin again gives the same tables.
    const auto styles = CStyleManager::m_styleMap;
    // Copies, not references, or the second load would be compared with itself.
    const auto colourTable = CStyleManager::m_colorMap;
    CStyleManager::loadStyles();
    EXPECT_EQ(CStyleManager::m_styleMap, styles);
    EXPECT_EQ(CStyleManager::m_colorMap, colourTable);
}

TEST_F(StyleManager, FindsTheColourElementWhereTheFileKeepsIt)
{
    struct Case { const char *xml; bool found; };
    // Color is found as a child of the root or as a top-level element after it, but not deeper
    // down.
    const Case cases[] = {
        {"<Skin><Other/><Color><C name=\"#Border\" value=\"#010203\"/></Color></Skin>", true},
        {"<Color><C name=\"#Border\" value=\"#010203\"/></Color>", false}, // the root itself is not searched
        {"<Skin/><Color><C name=\"#Border\" value=\"#010203\"/></Color>", true},
        {"<Skin><Nested><Color><C name=\"#Border\" value=\"#010203\"/></Color></Nested></Skin>", false},
        {"<Skin><Color><C name=\"#Border\" value=\"#010203\"", false}, // broken file
    };
    for (const Case &c : cases) {
        // Empties the tables between cases; otherwise the colour found by the first case could
        // still answer in the second, which expects the fallback.
        SetUp();
        writeSkin(c.xml);
        CStyleManager::loadStyles();
        EXPECT_EQ(CStyleManager::color(3), c.found ? QColor(1, 2, 3) : kFallback) << c.xml;
    }
}

TEST_F(StyleManager, MissingSkinKeepsTheTablesAndStillSetsTheFolder)
{
    writeSkin(colours("<C name=\"#Border\" value=\"#010203\"/>"));
    CStyleManager::loadStyles();
    // The new theme has no skin file: loading it moves the folder but leaves the colours of the
    // earlier skin in place.
    CMainIni::setThemeName("nosuchskin");
    CStyleManager::loadStyles();
    EXPECT_EQ(CStyleManager::styleDir(), m_app.path() + "/skin/nosuchskin");
    EXPECT_EQ(CStyleManager::color(3), QColor(1, 2, 3));

    QString sheet = "QFrame{border:1px solid #Border;background:url(@skinpath/icons/x.png)}";
    // With no names to replace, #Border stays in the sheet while @skinpath is still filled in, so
    // the path does not depend on the map.
    CStyleManager::m_styleMap.clear();
    CStyleManager::transStyles(sheet);
    EXPECT_EQ(sheet, "QFrame{border:1px solid #Border;background:url(" + m_app.path() + "/skin/nosuchskin/icons/x.png)}");
}

TEST_F(StyleManager, TransStylesReplacesLongerNamesFirstAndThenTheSkinPath)
{
    CStyleManager::_styleDir = "/app/skin/blue";
    // The names overlap on purpose. Replacing #Border first would turn #BorderDark into
    // #111111Dark, and replacing Border first would spoil every name that contains it. The value
    // of @icon holds @skinpath, so the path has to be filled in after the names.
    CStyleManager::m_styleMap = {
        {"#Border", "#111111"},
        {"#BorderDark", "#222222"},
        {"#BorderDarkest", "#333333"},
        {"@font", "13px"},
        {"@icon", "url(@skinpath/icons/a.png)"},
        {"Border", "border"},
    };
    struct Case { const char *in, *out; };
    // Names match as plain text without word boundaries, so #Borders becomes #111111s.
    const Case cases[] = {
        {"color:#Border;", "color:#111111;"},
        {"color:#BorderDark;", "color:#222222;"},
        {"a:#BorderDarkest b:#BorderDark c:#Border", "a:#333333 b:#222222 c:#111111"},
        {"font-size:@font", "font-size:13px"},
        {"image:@icon", "image:url(/app/skin/blue/icons/a.png)"},
        {"Border #Borders", "border #111111s"},
        {"url(@skinpath/x.png) @skinpath", "url(/app/skin/blue/x.png) /app/skin/blue"},
        {"no names here", "no names here"},
        {"", ""},
    };
    for (const Case &c : cases) {
        QString sheet = QString::fromLatin1(c.in);
        CStyleManager::transStyles(sheet);
        EXPECT_EQ(sheet, QString::fromLatin1(c.out)) << c.in;
    }
}
