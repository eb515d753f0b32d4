#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "TempAppFolder.h"
#include "core/CStyleManager.h"
#include "widgets/CButtonPanel.h"
#include "widgets/CFunToolButton.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CHomeWidget.h"

namespace {

class HomePageTest : public ::testing::Test
{
protected:
    void TearDown() override { CFuncWidgetManager::Uninstance(); }
    tarvik::test::TempAppFolder folder;
};

CFunToolButton *funButton(CButtonPanel *panel, int id)
{
    return qobject_cast<CFunToolButton *>(panel->button(id));
}

} // namespace

TEST_F(HomePageTest, LongCaptionsBreakBeforeTheirFirstBlankFromTheSixthCharacter)
{
    const struct { const char *text; const char *caption; } cases[] = {
        {"Record Settings", "Record\n Settings"},
        {"Alarm Config", "Alarm Config"},        // 12 characters: one line
        {"User Manager", "User Manager"},
        {"Batch Upgrade", "Batch\n Upgrade"},
        {"Ab Cdefghijklmn", "Ab Cdefghijklmn"}, // no blank from the sixth character on
        {"Monitor", "Monitor"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CButtonPanel::wrappedCaption(c.text), QString(c.caption)) << c.text;

    CButtonPanel panel;
    const int id = panel.appendButton("Record Settings", "tip", QIcon(), 8, QSize(140, 100), "RecordSettings");
    EXPECT_EQ(id, 8);
    EXPECT_EQ(funButton(&panel, 8)->caption()->text(), "Record\n Settings");
    EXPECT_EQ(funButton(&panel, 8)->size(), QSize(140, 100));
}

TEST_F(HomePageTest, HoverNamesTheButtonInTheTipLine)
{
    CHomeWidget home;
    home.appendButton(PanelGeneral, "Playback", "Playback", QIcon(), 7, "PlayBack");
    home.show();
    CButtonPanel *general = home.panel(PanelGeneral);
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QApplication::sendEvent(general->button(7), &enter);
    EXPECT_EQ(general->tipText(), "Playback");
    QApplication::sendEvent(general->button(7), &leave);
    EXPECT_EQ(general->tipText(), "");
    EXPECT_EQ(home.appendButton(PanelType(3), "x", "x", QIcon(), 99, "x"), -1);
    EXPECT_EQ(home.appendButton(PanelType(-1), "x", "x", QIcon(), 99, "x"), -1);
}

TEST_F(HomePageTest, ClicksSelectFunctionsAndMonitorTakesTheNextFreeLiveSlot)
{
    CHomeWidget home;
    home.appendButton(PanelGeneral, "Monitor", "Monitor", QIcon(), 1, "Monitor");
    home.appendButton(PanelConfig, "Device Config", "Device Config", QIcon(), 13, "DeviceConfig");
    home.show();
    QSignalSpy selected(&home, &CHomeWidget::selectedFuction);
    const auto click = [](QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); };

    click(home.panel(PanelConfig)->button(13));
    for (int i = 0; i < 5; ++i)
        click(home.panel(PanelGeneral)->button(1));
    QList<int> ids;
    for (const QList<QVariant> &call : selected)
        ids << call.at(0).toInt();
    // Slots 0..3 give pages 2..5; with all four in use the first live page opens again.
    EXPECT_EQ(ids, QList<int>({13, 2, 3, 4, 5, 2}));
}

TEST_F(HomePageTest, AutomaticNumbersComeFromOneCounterForAllPanels)
{
    CButtonPanel a, b;
    const int first = a.appendButton("A", "A", QIcon(), -1, QSize(10, 10), "");
    const int second = b.appendButton("B", "B", QIcon(), -1, QSize(10, 10), "");
    const int third = a.appendButton("C", "C", QIcon(), -1, QSize(10, 10), "");
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, first + 2);
    a.setButtonHiden(third, true);
    EXPECT_TRUE(a.button(third)->isHidden());
    a.setButtonHiden(12345, true); // no such button: nothing happens
}

TEST_F(HomePageTest, AButtonIsAsLargeAsItsPicture)
{
    CStyleManager::loadStyles(); // the skin folder of this test's application folder
    const QString buttons = CStyleManager::styleDir() + "/buttons/";
    ASSERT_TRUE(QDir().mkpath(buttons));
    QImage picture(96, 72, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(buttons + "Log_normal.png"));
    CHomeWidget home;
    home.appendButton(PanelGeneral, "Log", "Log", QIcon(), 9, "Log");
    home.appendButton(PanelGeneral, "Map", "Map", QIcon(), 49, "Map"); // no picture: default size
    EXPECT_EQ(home.panel(PanelGeneral)->button(9)->size(), QSize(96, 72));
    EXPECT_EQ(home.panel(PanelGeneral)->button(49)->size(), QSize(140, 100));
}
