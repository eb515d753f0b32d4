// The channel mode page and its tiles: the switching rule, the tile grids, the table's columns,
// the playback numbers and the labels as tables; against a simulated hybrid recorder the save of a
// mode and a custom split, the rows' own defaults, bounds on a crafted record, and a short answer.
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>

#include "AlarmPageFixture.h"
#include "devconfig/channels/CChannelModeConfig.h"
#include "devconfig/channels/CChnDAModeWnd.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CChannelModeConfig.h"
#include "ui_CChnDAModeWnd.h"

using tarvik::test::AlarmPageTest;
using tarvik::test::Devsim;
using tarvik::test::SaveWatch;
using tarvik::test::waitFor;

namespace {

// The function number that opens the channel mode page, used both by openPage and by the frame's
// onFunctionSelected.
constexpr int kChannelModeButton = 41;
// The record type of the page's data; reads, simulated answers and kept records all use it
// together with channel -1.
constexpr int kType = 71;
// Index into the ability array. With this entry set, the page offers the custom check box and the
// tiles' switches; without it the custom area is hidden.
constexpr int kSwitchAbility = 10;
// Index into the ability array. It only changes the analog tiles' prefix, from "A1" to "XPOE1";
// digital tiles stay "D1".
constexpr int kXpoeAbility = 201;
using Record = tagTulmo_ChannelModeFields;

// "AAAD": tiles 1 to 3 analog, 4 digital.
QMap<int, int> kindsOf(const char *tiles)
{
    // Keys are tile numbers from 1 and values are the record's kinds, 1 analog and 0 digital. Any
    // character other than 'A' counts as digital.
    QMap<int, int> kinds;
    for (int i = 0; tiles[i]; ++i)
        kinds.insert(i + 1, tiles[i] == 'A' ? 1 : 0);
    return kinds;
}

// Asks the static rule about each tile in turn and returns the tile numbers it lets switch. The
// tile count passed on is the size of the map, so a case's string sets both. "AAAD" with room for
// both kinds gives {3, 4}.
QVector<int> switchable(const char *tiles, int maxAnalog, int maxDigital)
{
    const QMap<int, int> kinds = kindsOf(tiles);
    QVector<int> allowed;
    for (int k = 1; k <= kinds.size(); ++k) {
        if (CChannelModeConfig::checkChannelModule(k, kinds.size(), kinds, maxAnalog, maxDigital))
            allowed << k;
    }
    return allowed;
}

// One mode per list of (entry byte, count), row 0 current, switching row 0 allowing 1, 4 and 8.
Record modes(const QVector<QVector<QPair<int, int>>> &entries)
{
    // The record is zeroed first, so anything not set below reads as 0: currentMode is row 0,
    // customOn is off and channelKinds past the first four are digital.
    Record r;
    std::memset(&r, 0, sizeof r);
    r.playbackSupported = 1;
    r.modeCount = entries.size();
    for (int m = 0; m < entries.size(); ++m) {
        // A count is stored at its byte offset inside the mode's entry, so {35, 4} writes 4 into
        // byte 35. This lets a case name resolutions by offset without the struct's field names.
        for (const auto &count : entries[m])
            reinterpret_cast<unsigned char *>(&r.modes[m])[count.first] = static_cast<unsigned char>(count.second);
    }
    r.switchRowCount = entries.size();
    for (int m = 0; m < entries.size(); ++m) {
        // Allowed channel counts are flags at index count - 1, so 1, 4 and 8 set entries 0, 3 and
        // 7.
        for (int k : {1, 4, 8})
            r.switchRows[m].allowed[k - 1] = 1;
        r.switchRows[m].maxAnalog = 4;
        r.switchRows[m].maxDigital = 8;
        r.switchRows[m].total = 8;
    }
    // A stored split of eight channels: 1 to 4 analog, 5 to 8 digital from the zeroing. It sits
    // exactly at the analog maximum of 4, so no digital tile can turn analog until an analog one
    // has been switched.
    r.customChannels = 8;
    for (int c = 0; c < 4; ++c)
        r.channelKinds[c] = 1;
    return r;
}

QStringList headers(const QStandardItemModel *model)
{
    QStringList labels;
    for (int c = 0; c < model->columnCount(); ++c)
        labels << model->headerData(c, Qt::Horizontal).toString();
    return labels;
}

// Texts of tiles 1 to count. The count must not exceed the page's tiles, because value() yields a
// null pointer for a number without a tile.
QStringList labels(const CChannelModeConfig &page, int count)
{
    QStringList texts;
    for (int k = 1; k <= count; ++k)
        texts << page.tiles().value(k)->channelText();
    return texts;
}

// Numbers of the tiles that offer their switch button. This is the page's view of the same rule
// that switchable() asks directly, with the maxima taken from the selected row.
QVector<int> offeredTiles(const CChannelModeConfig &page, int count)
{
    QVector<int> offered;
    for (int k = 1; k <= count; ++k) {
        if (page.tiles().value(k)->btnVisible())
            offered << k;
    }
    return offered;
}

QVector<int> shownRadios(const CChannelModeConfig &page)
{
    QVector<int> shown;
    for (int v : CChannelModeConfig::RadioValues) {
        // isHidden() tells a button's own state even while its page is not on screen, where
        // isVisible() would be false for every button. Each radio value needs a button named after
        // it, such as radioBtn8, or findChild returns null.
        if (!page.findChild<QRadioButton *>(QStringLiteral("radioBtn%1").arg(v))->isHidden())
            shown << v;
    }
    return shown;
}

} // namespace

// Runs the page without a device: the test owns the ability table and puts records straight into
// the page's buffer. The ability pointer is static and shared by all pages, so it is swapped in
// SetUp and put back in TearDown.
class ChannelModePageTest : public AlarmPageTest
{
protected:
    void SetUp() override
    {
        AlarmPageTest::SetUp();
        std::memset(&m_ability, 0, sizeof m_ability);
        // Saved after the base SetUp, so that the pointer put back later is the one the base
        // fixture works with.
        m_bound = CConfigPageBase::_commonInfo.pSystemFunction;
        CConfigPageBase::_commonInfo.pSystemFunction = &m_ability;
    }
    void TearDown() override
    {
        // Put back before the base tears down; otherwise the static pointer would outlive
        // m_ability and point into a destroyed fixture.
        CConfigPageBase::_commonInfo.pSystemFunction = m_bound;
        AlarmPageTest::TearDown();
    }

    // Stands in for a finished read: the bytes go into the page's own buffer first, then
    // onUpdateConfig makes the page show them. The device and channel in _commonInfo match the
    // arguments of the call, so the update is addressed to the page's current device.
    void load(CChannelModeConfig &page, const Record &record)
    {
        CConfigPageBase::_commonInfo.lDeviceID = 5;
        CConfigPageBase::_commonInfo.nChannel = -1;
        std::memcpy(page.record(), &record, sizeof record);
        page.onUpdateConfig(kType, 5, -1, nullptr, 1);
    }

    SDK_SystemFunction m_ability;
    SDK_SystemFunction *m_bound = nullptr;
};

// The expected lists follow one rule: the tile before, if there is one, must be analog and the
// tile after, if there is one, digital. That keeps analog channels in one block ahead of the
// digital ones. On top of it, the switch must not push either kind past its maximum, and a digital
// maximum of 0 forbids switching altogether.
TEST_F(ChannelModePageTest, OnlyTheLastAnalogAndTheFirstDigitalTileSwitch)
{
    struct Case
    {
        const char *name;
        const char *tiles;
        int maxAnalog;
        int maxDigital;
        QVector<int> allowed;
    };
    // In the first case tile 4 turning digital makes 5 of at most 8, while tile 5 turning analog
    // would make 5 of at most 4. In the second, tile 3 would make 6 digital and tile 4 would make
    // 4 analog, so both pass. In "ADAD" tiles 2 and 3 each have a neighbour of the wrong kind,
    // while the two end tiles have only one neighbour to satisfy.
    const Case cases[] = {
        {"four of eight analog: tile 5 would pass the analog maximum", "AAAADDDD", 4, 8, {4}},
        {"tile 4 switched", "AAADDDDD", 4, 8, {3, 4}},
        {"the digital maximum reached", "AAAADDDD", 4, 4, {}},
        {"no digital channels allowed", "AAAADDDD", 4, 0, {}},
        {"all analog: the last tile", "AAAA", 4, 8, {4}},
        {"all digital: the first tile", "DDDD", 4, 8, {1}},
        {"a broken block: first and last", "ADAD", 4, 8, {1, 4}},
        {"one channel", "A", 1, 1, {1}},
        {"one channel, no digital allowed", "D", 1, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(switchable(c.tiles, c.maxAnalog, c.maxDigital), c.allowed);
    }
    QMap<int, int> gap = kindsOf("AAAD");
    // With all four tiles present, tile 3 would be allowed. Removing its left neighbour has to
    // refuse it rather than treat the absent tile as either kind.
    gap.remove(2);
    EXPECT_FALSE(CChannelModeConfig::checkChannelModule(3, 4, gap, 4, 8)) << "a neighbour without a tile";
    // Tile numbers run from 1 to the count, so 0 and 5 fall just outside on either side.
    EXPECT_FALSE(CChannelModeConfig::checkChannelModule(0, 4, gap, 4, 8));
    EXPECT_FALSE(CChannelModeConfig::checkChannelModule(5, 4, gap, 4, 8));
}

// A place is the tile's number, row, column, row span and column span. Some counts have a layout
// of their own; the others fall into a plain grid filled row by row.
TEST_F(ChannelModePageTest, TilesAreLaidOutByTheirCount)
{
    using P = CChannelModeConfig::TilePlace;
    struct Special
    {
        int count;
        QVector<P> places;
    };
    // For 5, the last tile lies under the other four and spans all four columns. For 6 and 8, tile
    // 1 is the large one and the rest run down its right side, then back from right to left along
    // the bottom.
    const Special special[] = {
        {2, {{1, 0, 0, 1, 1}, {2, 0, 1, 1, 1}}},
        {3, {{1, 0, 0, 1, 1}, {2, 0, 1, 1, 1}, {3, 0, 2, 1, 1}}},
        {5, {{1, 0, 0, 1, 1}, {2, 0, 1, 1, 1}, {3, 0, 2, 1, 1}, {4, 0, 3, 1, 1}, {5, 1, 0, 1, 4}}},
        {6, {{1, 0, 0, 2, 2}, {2, 0, 2, 1, 1}, {3, 1, 2, 1, 1}, {4, 2, 2, 1, 1}, {5, 2, 1, 1, 1}, {6, 2, 0, 1, 1}}},
        {8, {{1, 0, 0, 3, 3}, {2, 0, 3, 1, 1}, {3, 1, 3, 1, 1}, {4, 2, 3, 1, 1}, {5, 3, 3, 1, 1}, {6, 3, 2, 1, 1},
             {7, 3, 1, 1, 1}, {8, 3, 0, 1, 1}}},
    };
    for (const Special &s : special) {
        SCOPED_TRACE(s.count);
        EXPECT_EQ(CChannelModeConfig::tilePlacement(s.count), s.places);
    }
    // Twenty tiles use six columns: two 3x3 tiles side by side, then eighteen small ones from row
    // 3 on. Tile 14 is the twelfth small one, index 11, so it lands in row 3 + 11 / 6 = 4 and
    // column 11 % 6 = 5.
    const QVector<P> twenty = CChannelModeConfig::tilePlacement(20);
    ASSERT_EQ(twenty.size(), 20);
    EXPECT_EQ(twenty[0], (P{1, 0, 0, 3, 3}));
    EXPECT_EQ(twenty[1], (P{2, 0, 3, 3, 3}));
    EXPECT_EQ(twenty[2], (P{3, 3, 0, 1, 1}));
    EXPECT_EQ(twenty[13], (P{14, 4, 5, 1, 1}));
    EXPECT_EQ(twenty[19], (P{20, 5, 5, 1, 1}));

    // The grids of the other radio values: rows of the square root's width.
    struct Grid
    {
        int count;
        int columns;
        int rows;
    };
    // The width is the square root rounded down and the rows are rounded up to hold the rest. For
    // 32 that is 5 columns and 7 rows, with the last tile at row 31 / 5 = 6, column 31 % 5 = 1.
    const Grid grids[] = {{1, 1, 1}, {4, 2, 2},  {9, 3, 3},  {10, 3, 4},  {12, 3, 4},
                          {16, 4, 4}, {24, 4, 6}, {25, 5, 5}, {32, 5, 7}, {64, 8, 8}};
    for (const Grid &g : grids) {
        SCOPED_TRACE(g.count);
        const QVector<P> places = CChannelModeConfig::tilePlacement(g.count);
        ASSERT_EQ(places.size(), g.count);
        int rows = 0, columns = 0;
        for (const P &p : places) {
            EXPECT_EQ(p.rowSpan * p.columnSpan, 1);
            rows = std::max(rows, p.row + 1);
            columns = std::max(columns, p.column + 1);
        }
        EXPECT_EQ(rows, g.rows);
        EXPECT_EQ(columns, g.columns);
        EXPECT_EQ(places.last(), (P{g.count, (g.count - 1) / g.columns, (g.count - 1) % g.columns, 1, 1}));
    }
    EXPECT_TRUE(CChannelModeConfig::tilePlacement(0).isEmpty());
}

// A resolution gets a column as soon as one mode has a count for it, and a mode without that count
// shows "." there. In "analog only" byte 33 is set only in the second mode, so row 0 reads "."
// under AHDL.
TEST_F(ChannelModePageTest, TheTableHasAColumnPerResolutionInUse)
{
    struct Case
    {
        const char *name;
        QVector<QVector<QPair<int, int>>> entries;
        QStringList labels;
        QStringList row0;               // the texts of row 0
        bool virtualShown, spaceShown, netShown;
    };
    // The analog part starts with the check box column. When network resolutions follow it, they
    // bring a blank column of their own, which is why "both" has " " at index 2. With no counts
    // there are no columns, yet the rows still match the modes and all three header widgets stay
    // shown.
    const Case cases[] = {
        {"analog only", {{{35, 4}, {44, 2}}, {{33, 8}}}, {" ", "AHDH", "1080N", "AHDL"}, {"", "4", "2", "."},
         true, false, false},
        {"network only", {{{3, 4}}, {{10, 2}}}, {" ", "1080P", "5M"}, {"", "4", "."}, false, false, true},
        {"both", {{{35, 4}, {3, 4}}}, {" ", "AHDH", " ", "1080P"}, {"", "4", "", "4"}, true, true, true},
        {"no count at all", {{}, {}}, {}, {}, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CChannelModeConfig page;
        load(page, modes(c.entries));
        Ui::CChannelModeConfig *ui = page.form();
        EXPECT_EQ(headers(page.model()), c.labels);
        EXPECT_EQ(page.model()->rowCount(), c.entries.size());
        QStringList row0;
        for (int col = 0; col < page.model()->columnCount(); ++col)
            row0 << page.model()->item(0, col)->text();
        EXPECT_EQ(row0, c.row0);
        if (!c.labels.isEmpty()) {
            EXPECT_TRUE(page.model()->item(0, 0)->isCheckable()) << "column 0 holds the check box";
            EXPECT_EQ(page.model()->item(0, 0)->checkState(), Qt::Checked) << "the current mode";
            // With one mode, 1 % 1 is row 0 again, which is checked; with two modes it is row 1,
            // which must not be.
            EXPECT_EQ(page.model()->item(1 % c.entries.size(), 0)->checkState(),
                      c.entries.size() > 1 ? Qt::Unchecked : Qt::Checked);
        }
        if (c.labels.size() == 4 && c.labels[2] == " ")
            EXPECT_FALSE(page.model()->item(0, 2)->isCheckable()) << "the network part's blank column";
        EXPECT_EQ(!ui->labelVirtualChannel->isHidden(), c.virtualShown);
        EXPECT_EQ(!ui->widgetSpace->isHidden(), c.spaceShown);
        EXPECT_EQ(!ui->labelNetChannel->isHidden(), c.netShown);
    }

    // The width is shared evenly but never drops below 50: 600 / 13 would be 46 and gives 50. Zero
    // columns also give 50 instead of a division by zero.
    EXPECT_EQ(CChannelModeConfig::columnWidth(600, 10), 60);
    EXPECT_EQ(CChannelModeConfig::columnWidth(600, 12), 50);
    EXPECT_EQ(CChannelModeConfig::columnWidth(600, 13), 50);
    EXPECT_EQ(CChannelModeConfig::columnWidth(600, 0), 50);
    CChannelModeConfig page;
    page.form()->tableViewChannelMode->setFixedWidth(600);
    // Nine resolutions plus the check box column make ten columns, so a table fixed at 600 must
    // end up with 60 for each. This checks that the page really applies columnWidth.
    QVector<QPair<int, int>> nine;
    for (int byte : {35, 44, 34, 33, 32, 37, 36, 45, 46})
        nine.append({byte, 1});
    load(page, modes({nine}));
    ASSERT_EQ(page.model()->columnCount(), 10);
    EXPECT_EQ(page.form()->tableViewChannelMode->columnWidth(0), 60);
}

// The playback numbers come from the current mode's bytes 6 (maximum) and 38 (default). They need
// playbackSupported and a maximum above 0, and the default appears only when it differs from the
// maximum.
TEST_F(ChannelModePageTest, PlaybackNumbersAndTileLabels)
{
    struct Case
    {
        const char *name;
        int supported;
        int most;
        int standard;
        bool mostShown;
        bool standardShown;
    };
    const Case cases[] = {
        {"shown", 1, 8, 4, true, true},
        {"the default equal to the maximum", 1, 8, 8, true, false},
        {"a maximum of 0", 1, 0, 4, false, false},
        {"byte 0 clear", 0, 8, 4, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Record r = modes({{{35, 4}, {6, c.most}, {38, c.standard}}});
        r.playbackSupported = static_cast<unsigned char>(c.supported);
        CChannelModeConfig page;
        load(page, r);
        Ui::CChannelModeConfig *ui = page.form();
        EXPECT_EQ(!ui->labelPlayback->isHidden(), c.mostShown);
        EXPECT_EQ(!ui->labelPlsybackNum->isHidden(), c.mostShown);
        EXPECT_EQ(!ui->labelPlaybackDefaultNum->isHidden(), c.standardShown);
        if (c.mostShown)
            EXPECT_EQ(ui->labelPlsybackNum->text(), QString::number(c.most));
        if (c.standardShown)
            EXPECT_EQ(ui->labelPlaybackDefaultNum->text(), QString::number(c.standard));
    }

    for (bool xpoe : {false, true}) {
        SCOPED_TRACE(xpoe);
        m_ability.ability[kSwitchAbility] = 1;
        m_ability.ability[kXpoeAbility] = xpoe;
        CChannelModeConfig page;
        // The stored split is AAAADDDD with a maximum of 4 analog, so only tile 4 is offered at
        // first. Once it turns digital, the old tile 5 becomes D2, the digital labels count on to
        // D5, and there is room for one analog again: tiles 3 and 4 are offered.
        Record r = modes({{{35, 4}, {3, 4}}});
        r.customOn = 1;
        load(page, r);
        EXPECT_EQ(page.channelCount(), 8);
        const QString a = xpoe ? QStringLiteral("XPOE") : QStringLiteral("A");
        EXPECT_EQ(labels(page, 8), QStringList({a + "1", a + "2", a + "3", a + "4", "D1", "D2", "D3", "D4"}));
        EXPECT_EQ(offeredTiles(page, 8), QVector<int>({4}));
        page.tiles().value(4)->form()->btnDAChange->click();
        EXPECT_EQ(labels(page, 8), QStringList({a + "1", a + "2", a + "3", "D1", "D2", "D3", "D4", "D5"}));
        EXPECT_EQ(offeredTiles(page, 8), QVector<int>({3, 4}));
        EXPECT_FALSE(page.tiles().value(4)->daStatus()) << "the tile flips its own switch";
    }
}

// The same page opened through the frame against the simulated recorder, so reads and saves take
// the real path and can be compared with what the device holds.
class ChannelModeDeviceTest : public ChannelModePageTest
{
protected:
    void SetUp() override
    {
        ChannelModePageTest::SetUp();
        // The base SetUp put the test's zeroed table in place; here the original pointer returns,
        // so that the abilities are the simulated device's and not the test's.
        CConfigPageBase::_commonInfo.pSystemFunction = m_bound;
    }

    // `customOn`: the device's custom mode is on.
    void startHybrid(bool switching, const QVector<Devsim::KeptRecord> &kept = {}, bool customOn = false)
    {
        Devsim::Options options = Devsim::withoutVideo();
        options.channels = 8;
        Devsim::Profile hybrid = Devsim::Profile::recorder(4, 4, 1, 1);
        if (switching)
            hybrid.setAbility(kSwitchAbility);
        if (customOn)
            hybrid.setByte(kType, -1, offsetof(Record, customOn), 1);
        options.profiles.insert(1, hybrid);
        options.kept = kept;
        startDevsim(options);
    }
    CChannelModeConfig *open() { return openPage<CChannelModeConfig>(m_devices[0], -1, kChannelModeButton); }
    // Clicks column 1, since column 0 holds the check box. The row is scrolled into view first,
    // because the click position is taken in viewport coordinates and a row outside it would not
    // be hit.
    static void clickRow(CChannelModeConfig *page, int row)
    {
        QTableView *table = page->form()->tableViewChannelMode;
        const QModelIndex index = page->model()->index(row, 1);
        table->scrollTo(index);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
    }
    // Copies the bytes into a real record instead of casting the pointer, so alignment does not
    // matter. The array must hold at least sizeof(Record) bytes.
    static Record recordOf(const QByteArray &bytes)
    {
        Record r;
        std::memcpy(&r, bytes.constData(), sizeof r);
        return r;
    }
};

// The device starts in mode 1 with custom off. The test moves to mode 0, makes tile 8 digital and
// saves, then checks both what changed on the device and what had to stay.
TEST_F(ChannelModeDeviceTest, AnotherModeAndACustomSplitAreSaved)
{
    startHybrid(true);
    // Taken before the page opens, as the reference for the byte comparisons after the save.
    const QByteArray before = deviceRecord(m_devices[0], kType, -1);
    CChannelModeConfig *page = open();
    ASSERT_NE(page, nullptr);
    Ui::CChannelModeConfig *ui = page->form();
    EXPECT_EQ(page->model()->rowCount(), 3);
    EXPECT_EQ(page->model()->item(1, 0)->checkState(), Qt::Checked);
    EXPECT_FALSE(ui->checkBoxCustom->isHidden());
    EXPECT_FALSE(ui->moduleFrame->isEnabled()) << "custom off";

    clickRow(page, 0);
    EXPECT_EQ(page->model()->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(page->model()->item(1, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(shownRadios(*page), QVector<int>({4, 8}));
    EXPECT_EQ(page->channelCount(), 8) << "the largest allowed value";
    ui->checkBoxCustom->click();
    EXPECT_TRUE(ui->moduleFrame->isEnabled());
    // The order matters: the module frame is disabled until custom is on, so the split can only be
    // edited after the check box has been clicked.
    ui->radioBtn8->click();
    // Mode 0 takes up to eight analog and four digital channels: all eight start analog.
    EXPECT_EQ(offeredTiles(*page, 8), QVector<int>({8}));
    page->tiles().value(8)->form()->btnDAChange->click();

    EXPECT_TRUE(applyAndWait(ui->toolButtonOK).endsWith(QStringLiteral("Save Config Success")));
    const QByteArray after = deviceRecord(m_devices[0], kType, -1);
    const Record r = recordOf(after);
    EXPECT_EQ(r.currentMode, 0);
    EXPECT_EQ(r.customOn, 1);
    EXPECT_EQ(r.customChannels, 8);
    // Seven analog channels and one digital. The explicit length of 8 is needed because the last
    // kind is a zero byte, at which a plain string would end.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(r.channelKinds), 8), QByteArray("\1\1\1\1\1\1\1\0", 8));
    // The comparisons go by position in the record. The fields a save changes, such as currentMode
    // and customOn, lie outside the three compared ranges, so a page that rebuilt the record
    // instead of editing the one it read would fail here.
    const int table = offsetof(Record, modeCount), custom = offsetof(Record, switchRowCount);
    EXPECT_EQ(after.left(table), before.left(table)) << "the head stays the device's";
    EXPECT_EQ(after.mid(custom), before.mid(custom)) << "the switching rows too";
    EXPECT_EQ(after.mid(offsetof(Record, modes), sizeof r.modes), before.mid(offsetof(Record, modes), sizeof r.modes));
}

// Selecting a row that is not the current one must only change what is shown. If it wrote its
// defaults over the stored split, coming back to row 1 would show two analog channels instead of
// the stored four.
TEST_F(ChannelModeDeviceTest, TheCurrentRowRestoresTheStoredSplitAnotherRowItsDefaults)
{
    startHybrid(true, {}, true);
    CChannelModeConfig *page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->form()->moduleFrame->isEnabled());
    EXPECT_EQ(labels(*page, 8), QStringList({"A1", "A2", "A3", "A4", "D1", "D2", "D3", "D4"}));

    clickRow(page, 2);
    EXPECT_EQ(page->channelCount(), 16) << "the largest value row 2 allows";
    EXPECT_FALSE(page->form()->checkBoxCustom->isChecked());
    EXPECT_FALSE(page->form()->moduleFrame->isEnabled());
    EXPECT_EQ(labels(*page, 3), QStringList({"A1", "A2", "D1"})) << "row 2 takes two analog channels";
    EXPECT_EQ(page->tiles().size(), 16);

    clickRow(page, 1);
    EXPECT_EQ(page->channelCount(), 8);
    EXPECT_TRUE(page->form()->checkBoxCustom->isChecked());
    EXPECT_EQ(labels(*page, 8), QStringList({"A1", "A2", "A3", "A4", "D1", "D2", "D3", "D4"}));
}

// Selecting another row refreshes the custom widgets elsewhere, so the module frame is checked
// again after the click: without the ability it has to stay hidden.
TEST_F(ChannelModeDeviceTest, WithoutSwitchingTheCustomAreaIsHiddenAndCancelSendsNothing)
{
    startHybrid(false);
    CChannelModeConfig *page = open();
    ASSERT_NE(page, nullptr);
    Ui::CChannelModeConfig *ui = page->form();
    EXPECT_EQ(page->model()->rowCount(), 3);
    for (QWidget *w : {static_cast<QWidget *>(ui->checkBoxCustom), static_cast<QWidget *>(ui->radioFrame),
                       static_cast<QWidget *>(ui->moduleFrame)})
        EXPECT_TRUE(w->isHidden());
    EXPECT_TRUE(ui->toolButtonApply->isHidden());
    clickRow(page, 2);
    EXPECT_TRUE(ui->moduleFrame->isHidden());
    // The watch starts before Cancel is clicked, so a save sent by leaving the page would be
    // counted.
    SaveWatch sent(page);
    ui->toolButtonCancel->click();
    EXPECT_TRUE(showsPanel());
    EXPECT_EQ(sent.count, 0);
    EXPECT_EQ(frame()->pendingSaveCount(), 0);
}

// Counts and indexes in the record that exceed its tables: 40 modes where 32 rows fit, a current
// mode of 35 and totals of 100. The page has to clamp each one before using it as a loop bound or
// an index.
TEST_F(ChannelModeDeviceTest, ACraftedRecordStaysWithinItsTables)
{
    Record r = modes({{{35, 4}, {3, 4}}});
    r.modeCount = 40;
    r.currentMode = 35;
    r.switchRowCount = 40;
    r.switchRows[0].total = 100;
    r.customChannels = 100;
    r.customOn = 1;
    startHybrid(true, {{1, kType, -1, bytesOf(r)}});
    CChannelModeConfig *page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->model()->rowCount(), 32);
    for (int row = 0; row < 32; ++row)
        EXPECT_EQ(page->model()->item(row, 0)->checkState(), Qt::Unchecked) << "no mode 35 among the rows";
    // Mode 35 is below the claimed 40 but past the 32 rows, so it must select nothing rather than
    // read beyond the modes.
    EXPECT_EQ(page->selectedRow(), -1);
    EXPECT_TRUE(page->form()->labelPlayback->isHidden());

    clickRow(page, 0);
    // Selecting row 0 takes its largest allowed value, 8, and not the total of 100 or the stored
    // 100 channels.
    EXPECT_EQ(page->channelCount(), 8);
    EXPECT_LE(page->tiles().size(), CChannelModeConfig::MostTiles);
    // Called directly because row 0 allows only 1, 4 and 8. The limit on tiles must hold in the
    // handler itself, and the save below must write 64, not 100.
    page->onButtonGroupClicked(64);
    EXPECT_EQ(page->tiles().size(), CChannelModeConfig::MostTiles) << "a total of 100 makes 64 tiles";
    EXPECT_TRUE(applyAndWait(page->form()->toolButtonOK).endsWith(QStringLiteral("Save Config Success")));
    const Record saved = recordOf(deviceRecord(m_devices[0], kType, -1));
    EXPECT_EQ(saved.currentMode, 0);
    EXPECT_EQ(saved.customChannels, 64);
}

// The page has already been filled by a good read, so its buffer holds plausible but old bytes
// when the next read comes back short. The frame must mark that buffer as not current and refuse
// to save it.
TEST_F(ChannelModeDeviceTest, AShortAnswerIsAFailedReadUntilACompleteOneComes)
{
    startHybrid(true);
    CChannelModeConfig *page = open();
    ASSERT_NE(page, nullptr);
    frame()->onReturnMainPanel();
    // The earlier reads have to be finished first, so that the shortened answer meets the read
    // started below and not one still under way.
    ASSERT_TRUE(waitFor([&] { return frame()->pendingReadCount() == 0; }));
    ASSERT_TRUE(m_devsim->control(QStringLiteral("short 1 1000")).startsWith(QStringLiteral("OK")));
    // Selects the function directly and waits for the error notice, since this read is expected to
    // fail.
    frame()->onFunctionSelected(kChannelModeButton);
    ASSERT_TRUE(waitFor([&] { return notice().endsWith(QStringLiteral("Get Config Unknow Error")); }))
        << qPrintable(notice());
    EXPECT_FALSE(frame()->recordIsCurrent(page->recordBuffer()));
    EXPECT_FALSE(page->form()->toolButtonOK->isEnabled());
    SaveWatch sent(page);
    // OK is disabled and a click on it would do nothing, so the slot is called directly to show
    // that the save itself also refuses.
    page->onOK();
    EXPECT_EQ(frame()->pendingSaveCount(), 0);
    EXPECT_TRUE(notice().contains(QStringLiteral("nothing was saved")));

    // A complete read makes the record current again, and the same page can save without further
    // steps.
    page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(applyAndWait(page->form()->toolButtonOK).endsWith(QStringLiteral("Save Config Success")));
}
