// The home panel's buttons follow the device, the channel and the ability bytes.
#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <cstring>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "devconfig/CDeviceConfigPanel.h"
#include "devconfig/CDeviceConfigWidget.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "facade/tests/FacadeFixture.h"
#include "widgets/CButtonPanel.h"

using tarvik::test::ConfigTest;
using tarvik::test::processEvents;

namespace {

// Fills the shared static record in place. The numbers are indexes into `ability`, not values:
// {36} leaves ability[36] at 1 and the rest of the record zero. Clearing first keeps one case's
// bytes out of the next. The panel is not told here, so a caller has to send onUpdateConfig
// afterwards.
void setAbility(std::initializer_list<int> bytes)
{
    SDK_SystemFunction *record = CConfigPageBase::_commonInfo.pSystemFunction;
    std::memset(record, 0, sizeof *record);
    for (int b : bytes)
        record->ability[b] = 1;
}

} // namespace

class HomePanelTest : public ConfigTest
{
protected:
    CDeviceConfigPanel *panel() { return frame()->panel(); }
    // Binds, delivers the ability record and reports the buttons shown among `ids`.
    QList<int> shownAfter(long device, int channel, std::initializer_list<int> bytes, const QList<int> &ids)
    {
        // Binding has to come first, because an ability answer counts only for the bound device
        // and channel. Sent earlier it would be dropped, and the buttons would stay as the binding
        // left them.
        panel()->onBindDeviceChannel(device, channel);
        setAbility(bytes);
        panel()->onUpdateConfig(0, device, channel, nullptr, 1);
        // The result keeps the order of `ids`, so the expected lists must use that order too: a
        // case that asks for 42 before 40 expects {42, 40}.
        QList<int> shown;
        for (int id : ids) {
            if (panel()->isButtonShown(id))
                shown << id;
        }
        return shown;
    }
};

TEST_F(HomePanelTest, ButtonsFollowTheAbilityBytes)
{
    const long recorder = addOfflineDevice(4, 4, 0, 0, 4, 1);
    const long camera = addOfflineDevice(1, 0, 2, 0, 1, 1);
    const long analogOnly = addOfflineDevice(4, 0, 0, 0, 4, 1);
    // `ids` is what a case asks about and `shown` the part of it expected to be visible; buttons
    // outside `ids` go unchecked. Channel -1 stands for the device itself.
    struct Case
    {
        const char *name;
        long device;
        int channel;
        std::initializer_list<int> bytes;
        QList<int> ids;
        QList<int> shown;
    };
    const QList<int> channelTools{18, 19, 23, 51, 40, 41, 42};
    // Some rows differ by a single byte. Byte 36 swaps button 23 for 51 on the recorder, byte 175
    // swaps 32 for 52, and button 25 needs 205 next to 40. The digital channel row sets five bytes
    // and still expects just 42 and 40.
    const Case cases[] = {
        {"recorder itself, no smart alerts", recorder, -1, {}, channelTools, {23, 40, 41, 42}},
        {"recorder itself, smart alerts", recorder, -1, {36}, channelTools, {51, 40, 41, 42}},
        {"offline digital channel", recorder, 5, {101, 16, 146, 13, 157}, {19, 27, 18, 23, 51, 43, 20, 42, 40}, {42, 40}},
        {"IP camera channel 0", camera, 0, {102, 16, 205, 40}, {36, 37, 38, 21, 28, 40, 41, 25}, {36, 37, 38, 21, 28}},
        {"second snapshot page", analogOnly, 0, {2, 175}, {32, 52}, {52}},
        {"first snapshot page", analogOnly, 0, {2}, {32, 52}, {32}},
        {"the device itself shows neither snapshot page", camera, -1, {2}, {32, 52}, {}},
        {"analog channel with PTZ, alarms and detection", analogOnly, 1, {101, 16, 13, 35, 29, 194},
         {19, 27, 23, 54, 24, 26, 18, 43, 28, 36}, {19, 27, 23, 54, 24, 26, 18, 43}},
        {"face detection needs both bytes", analogOnly, 1, {40}, {25}, {}},
        {"face detection with both bytes", analogOnly, 1, {40, 205}, {25}, {25}},
        {"user, default and more on the device itself", analogOnly, -1, {}, {36, 37, 38, 17, 33, 31}, {36, 37, 38, 17, 33, 31}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownAfter(c.device, c.channel, c.bytes, c.ids), c.shown);
        EXPECT_TRUE(panel()->isEnabled()) << "the ability record enables the panel";
    }
}

TEST_F(HomePanelTest, ProvisionalPassUsesThePreviousAbilityBytes)
{
    const long first = addOfflineDevice(2, 0, 0, 0);
    const long second = addOfflineDevice(2, 0, 0, 0);
    EXPECT_EQ(shownAfter(first, 0, {101}, {19}), QList<int>{19});
    // Nothing touches the shared bytes between the two bindings, so byte 101, set for the first
    // device, still decides button 19 for the second.
    panel()->onBindDeviceChannel(second, 0);
    EXPECT_TRUE(panel()->isButtonShown(19)) << "while the new record is on its way";
    setAbility({});
    // Clearing the bytes changes no button by itself; this answer makes the panel read them again.
    panel()->onUpdateConfig(0, second, 0, nullptr, 1);
    EXPECT_FALSE(panel()->isButtonShown(19));
}

TEST_F(HomePanelTest, BindingEnablesGroupsOnlyForDevicesItCanConfigure)
{
    const long good = addOfflineDevice(2, 0, 0, 0);
    const long foreign = addOfflineDevice(2, 0, 0, 7);
    CDeviceConfigPanel *p = panel();
    // A spy records from its construction on, so it is made before the first binding. Its running
    // count shows which bindings ask for a record.
    QSignalSpy fetches(p, &CConfigPageBase::getConfig);
    // Reads the groups afresh at each call. False means that at least one of the four is disabled,
    // not that all are.
    auto groupsEnabled = [p] {
        return p->group(ConfigPanelGeneral)->isEnabled() && p->group(ConfigPanelAlarm)->isEnabled()
            && p->group(ConfigPanelStorage)->isEnabled() && p->group(ConfigPanelTool)->isEnabled();
    };
    EXPECT_FALSE(p->group(ConfigPanelGeneral)->isEnabled()) << "disabled until the first binding";

    p->onBindDeviceChannel(good, 1);
    EXPECT_TRUE(groupsEnabled());
    EXPECT_EQ(fetches.count(), 1);
    EXPECT_EQ(fetches.first().at(2).toInt(), 219);

    p->onBindDeviceChannel(foreign, 0);
    EXPECT_FALSE(p->group(ConfigPanelTool)->isEnabled()) << "vendor 7";
    EXPECT_EQ(fetches.count(), 2) << "its ability record is still asked for";
    EXPECT_EQ(CConfigPageBase::_commonInfo.lDeviceID, foreign);

    // Id 0 disables the groups but neither replaces the stored binding nor asks for a record, so
    // the device id and the fetch count stay as the vendor 7 device left them.
    p->onBindDeviceChannel(0, 0);
    EXPECT_FALSE(p->group(ConfigPanelGeneral)->isEnabled());
    EXPECT_EQ(CConfigPageBase::_commonInfo.lDeviceID, foreign) << "binding 0 keeps the last binding";
    EXPECT_EQ(fetches.count(), 2);

    p->onBindDeviceChannel(good + 1000, 0);
    EXPECT_FALSE(groupsEnabled()) << "a device whose record cannot be read is not vendor 0";
    EXPECT_EQ(fetches.count(), 2) << "nothing is asked of it";
    EXPECT_EQ(CConfigPageBase::_commonInfo.serialNo(), QByteArray());
}

TEST_F(HomePanelTest, AnswersForOtherBindingsAndUpgradeReports)
{
    const long device = addOfflineDevice(2, 0, 0, 0);
    CDeviceConfigPanel *p = panel();
    EXPECT_EQ(shownAfter(device, 0, {101}, {19}), QList<int>{19});
    // With the bytes cleared, button 19 would vanish as soon as one of the next three answers was
    // accepted. Each has one argument wrong: channel 1, device + 1, and 39 in place of 0.
    setAbility({});
    p->onUpdateConfig(0, device, 1, nullptr, 1);
    p->onUpdateConfig(0, device + 1, 0, nullptr, 1);
    p->onUpdateConfig(39, device, 0, nullptr, 1);
    EXPECT_TRUE(p->isButtonShown(19)) << "only the bound pair's ability record counts";

    // The other device's report goes first, while the groups are still enabled. After the matching
    // report, a wrongly accepted one could no longer be noticed.
    p->onUpdateDeviceUpgradeProgress(device + 1, 0, 0, 20, 3, 0);
    EXPECT_TRUE(p->group(ConfigPanelAlarm)->isEnabled()) << "another device's upgrade";
    p->onUpdateDeviceUpgradeProgress(device, 0, 0, 20, 3, 0);
    EXPECT_FALSE(p->group(ConfigPanelAlarm)->isEnabled());
    EXPECT_FALSE(p->group(ConfigPanelGeneral)->isEnabled());
}

TEST_F(HomePanelTest, ButtonClicksSelectFunctions)
{
    const long device = addOfflineDevice(2, 0, 0, 0);
    CDeviceConfigWidget *f = frame();
    f->panel()->onBindDeviceChannel(device, -1);
    QSignalSpy selected(f->panel(), &CDeviceConfigPanel::functionSelected);
    // button() looks up by function id, not by position, and gives null for an id the group lacks.
    QAbstractButton *button = f->panel()->group(ConfigPanelGeneral)->button(33);
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.first().at(0).toInt(), 33);
    EXPECT_EQ(QString::fromLatin1(f->currentPage()->metaObject()->className()), QStringLiteral("CSystemConfig"));
    EXPECT_EQ(f->panel()->group(ConfigPanelTool)->button(22), nullptr) << "22 is in the alarm group";
    EXPECT_NE(f->panel()->group(ConfigPanelAlarm)->button(22), nullptr);
}

// The tip line names the tile under the mouse only while the tile works: a grey one (no device
// bound, or the device lost) names nothing, and a tile that turns grey takes its name away.
TEST_F(HomePanelTest, TheTipLineNamesOnlyTilesThatWork)
{
    const long device = addOfflineDevice(2, 0, 0, 0);
    CDeviceConfigWidget *f = frame();
    f->show();
    CButtonPanel *general = panel()->group(ConfigPanelGeneral);
    QAbstractButton *encode = general->button(18);
    ASSERT_NE(encode, nullptr);
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    ASSERT_FALSE(encode->isEnabled()) << "nothing bound yet";
    QApplication::sendEvent(encode, &enter);
    EXPECT_EQ(general->tipText(), QString());
    QApplication::sendEvent(encode, &leave);

    // Called for its effect: it binds the device and delivers an empty ability record, and the
    // returned list is not needed.
    shownAfter(device, -1, {}, {18});
    ASSERT_TRUE(encode->isEnabled());
    QApplication::sendEvent(encode, &enter);
    EXPECT_EQ(general->tipText(), QStringLiteral("Encode Config"));
    // No Leave is sent, so the tip has to clear because the tile is disabled, not because the
    // pointer left it.
    panel()->onBindDeviceChannel(0, 0);
    EXPECT_FALSE(encode->isEnabled());
    EXPECT_EQ(general->tipText(), QString()) << "the tile went grey under the mouse";
}

// Before a device is bound every tile shows, in a row wider than the page of a 1280-pixel screen:
// the tiles keep their size and place side by side, and the panel scrolls to each of them. Where
// the tiles fit once their gaps close, as a bound recorder's six do there, nothing scrolls.
TEST_F(HomePanelTest, TilesNeverOverlapAndEachCanBeScrolledIntoView)
{
    const struct
    {
        int tiles;
        int width;
        bool scrolls;
    } cases[] = {{9, 860, true}, {9, 1700, false}, {6, 860, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 tiles, %2 pixels").arg(c.tiles).arg(c.width).toStdString());
        // A window held to the screen's width, as a window manager holds the main window.
        QWidget window;
        window.setFixedSize(c.width, 600);
        auto *box = new QVBoxLayout(&window);
        box->setContentsMargins(0, 0, 0, 0);
        // The window is the panel's parent and deletes it at the end of each row.
        auto &page = *new CDeviceConfigPanel(&window);
        box->addWidget(&page);
        for (int i = 0; i < c.tiles; ++i)
            page.appendButton(ConfigPanelGeneral, QStringLiteral("Tile %1").arg(i), QStringLiteral("tile %1").arg(i),
                              QIcon(), 900 + i, QStringLiteral("AlarmConfig"));
        window.show();
        processEvents(100);
        auto *area = page.findChild<QScrollArea *>();
        // A panel without a scroll area gives false here and so counts as one that does not
        // scroll.
        EXPECT_EQ(area && area->horizontalScrollBar()->maximum() > 0, c.scrolls);
        QList<QAbstractButton *> tiles;
        for (int i = 0; i < c.tiles; ++i)
            tiles << page.group(ConfigPanelGeneral)->button(900 + i);
        // QRect::right() is the last pixel column inside the tile, so tiles that touch pass, 99
        // against 100, while tiles that share a column fail, 100 against 100.
        for (int i = 0; i + 1 < tiles.size(); ++i)
            EXPECT_LT(tiles[i]->geometry().right(), tiles[i + 1]->geometry().left()) << i;
        QWidget *view = area ? area->viewport() : static_cast<QWidget *>(&page);
        for (QAbstractButton *tile : tiles) {
            if (area)
                area->ensureWidgetVisible(tile, 0, 0);
            // mapTo gives the tile's place in the viewport after scrolling. The whole rectangle
            // must lie inside, so a tile cut off at an edge fails.
            const QRect seen(tile->mapTo(view, QPoint()), tile->size());
            EXPECT_TRUE(view->rect().contains(seen)) << qPrintable(tile->whatsThis());
        }
    }
}
