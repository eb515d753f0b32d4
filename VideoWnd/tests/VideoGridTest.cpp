// The video window grid: split layouts, lazily created cells that are never destroyed, the
// active cell, double-click maximise and the per-window commands.
#include <QComboBox>
#include <QGridLayout>
#include <QSlider>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

#include "facade/tests/FacadeFixture.h"
#include "TempAppFolder.h"
#include "VideoWnd/CColorControlWidget.h"
#include "VideoWnd/CMonitorWidget.h"
#include "VideoWnd/CPtzCtrlPanel.h"
#include "VideoWnd/CVideoWindow.h"
#include "VideoWnd/CVideoWnd.h"
#include "VideoWnd/QSubWidget.h"
#include "core/CMainIni.h"

namespace {

using tarvik::test::TempAppFolder;

struct Place
{
    int row, column, rowSpan, columnSpan;
    bool operator==(const Place &o) const
    {
        return row == o.row && column == o.column && rowSpan == o.rowSpan && columnSpan == o.columnSpan;
    }
};

// The expected split of n cells, written out independently of the grid's own table.
std::vector<Place> expectedSplit(int n)
{
    std::vector<Place> places;
    auto cells = [&](int row, int from, int to) {
        for (int c = from; c <= to; ++c)
            places.push_back({row, c, 1, 1});
    };
    switch (n) {
    case 5:
        places.push_back({1, 0, 1, 4});
        cells(0, 0, 3);
        break;
    case 6:
        places = {{0, 0, 2, 2}, {0, 2, 1, 1}, {1, 2, 1, 1}, {2, 0, 1, 1}, {2, 1, 1, 1}, {2, 2, 1, 1}};
        break;
    case 8:
        places = {{0, 0, 3, 3}, {0, 3, 1, 1}, {1, 3, 1, 1}, {2, 3, 1, 1}};
        cells(3, 0, 3);
        break;
    case 13:
        places.push_back({1, 1, 2, 2});
        cells(0, 0, 3);
        places.insert(places.end(), {{1, 0, 1, 1}, {1, 3, 1, 1}, {2, 0, 1, 1}, {2, 3, 1, 1}});
        cells(3, 0, 3);
        break;
    case 20:
        places = {{0, 0, 3, 3}, {0, 3, 3, 3}};
        for (int r = 3; r < 6; ++r)
            cells(r, 0, 5);
        break;
    default: {
        // Square root columns: 2 and 3 give one column, 7 gives two.
        const int side = int(std::sqrt(double(n)));
        for (int k = 0; k < n; ++k)
            places.push_back({k / side, k % side, 1, 1});
    }
    }
    return places;
}

class VideoGridTest : public ::testing::Test
{
protected:
    void init(_WND_TYPE type = WND_TYPE_REALPLAY, int max = 64)
    {
        grid.Init(type, max, 6);
        grid.resize(1280, 960);
        grid.show();
        QTest::qWait(10);
    }
    CVideoWidget *cell(int index) { return grid.GetVideoWidget(grid.GetHWND(index)); }
    int visibleCells()
    {
        int visible = 0;
        for (CVideoWidget *c : grid.GetAllWnd())
            visible += c->isVisible() ? 1 : 0;
        return visible;
    }

    TempAppFolder folder;
    CVideoWnd grid{nullptr};
};

TEST_F(VideoGridTest, SplitsPlaceTheirCellsAndTileThePage)
{
    init();
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 16, 20, 25, 36, 64}) {
        SCOPED_TRACE(n);
        grid.SetShowWndNum(n);
        QTest::qWait(1);
        CVideoWindow *page = grid.GetVideoWindow(0);
        auto *layout = qobject_cast<QGridLayout *>(page->layout());
        ASSERT_TRUE(layout);
        const std::vector<Place> expected = expectedSplit(n);
        ASSERT_EQ(int(expected.size()), n);
        for (int k = 0; k < n; ++k) {
            const int item = layout->indexOf(cell(k));
            ASSERT_GE(item, 0) << "cell " << k;
            Place got{};
            layout->getItemPosition(item, &got.row, &got.column, &got.rowSpan, &got.columnSpan);
            EXPECT_TRUE(got == expected[k]) << "cell " << k << " at " << got.row << "," << got.column << " span "
                                            << got.rowSpan << "x" << got.columnSpan;
        }
        EXPECT_EQ(visibleCells(), n);
        EXPECT_EQ(grid.GetWndCount(0), n);

        // The shown cells cover the page without overlapping.
        layout->activate();
        qint64 area = 0;
        for (int a = 0; a < n; ++a) {
            const QRect ra = cell(a)->geometry();
            area += qint64(ra.width()) * ra.height();
            for (int b = a + 1; b < n; ++b)
                EXPECT_FALSE(ra.intersects(cell(b)->geometry())) << a << " overlaps " << b;
        }
        if (n != 7) // seven leaves half of its last row empty
            EXPECT_EQ(area, qint64(page->width()) * page->height());
    }
}

TEST_F(VideoGridTest, CellsAreCreatedOnceAndKeptWhenTheSplitShrinks)
{
    init();
    EXPECT_EQ(grid.createdCount(), 1);
    grid.SetShowWndNum(64);
    ASSERT_EQ(grid.createdCount(), 64);
    QList<void *> handles;
    for (int i = 0; i < 64; ++i)
        handles << grid.GetHWND(i);

    grid.SetShowWndNum(4);
    EXPECT_EQ(grid.GetWndCount(), 64);
    EXPECT_EQ(grid.GetWndCount(0), 4);
    EXPECT_EQ(visibleCells(), 4);
    grid.SetShowWndNum(64);
    EXPECT_EQ(grid.createdCount(), 64);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(grid.GetHWND(i), handles[i]);
        EXPECT_EQ(grid.IndexFromHandle(handles[i]), i);
        EXPECT_EQ(cell(i)->GetWinIndex(), i);
    }

    for (int bad : {65, -1}) {
        grid.SetShowWndNum(bad);
        EXPECT_EQ(grid.GetWndCount(0), 64);
    }
    grid.SetShowWndNum(0);
    EXPECT_EQ(visibleCells(), 0);
    EXPECT_EQ(grid.GetWndCount(), 64);
    EXPECT_EQ(grid.GetHWND(64), nullptr);
    EXPECT_EQ(grid.IndexFromHandle(&handles), -1);
}

TEST_F(VideoGridTest, TheMaximumBoundsTheCells)
{
    init(WND_TYPE_MAP, 1);
    EXPECT_EQ(grid.createdCount(), 1);
    grid.SetShowWndNum(4);
    EXPECT_EQ(grid.createdCount(), 1);
    EXPECT_EQ(grid.GetWndCount(0), 1);
}

TEST_F(VideoGridTest, ActivationSignalsFollowHowTheCellWasChosen)
{
    init();
    grid.SetShowWndNum(4);
    QSignalSpy active(&grid, &CVideoWnd::activeWnd);
    QSignalSpy sound(&grid, &CVideoWnd::soundWndChanged);

    grid.SetActiveWnd(2);
    EXPECT_EQ(grid.currentIndex(), 2);
    EXPECT_TRUE(cell(2)->isActive());
    EXPECT_EQ(active.size(), 0) << "by index: no activeWnd";
    ASSERT_EQ(sound.size(), 1);
    EXPECT_EQ(sound.takeFirst().at(1).value<void *>(), grid.GetHWND(2));

    grid.SetActiveWnd(grid.GetHWND(2), true);
    EXPECT_EQ(sound.size(), 0) << "the active cell again changes nothing";

    QTest::mousePress(cell(1)->surface(), Qt::LeftButton, {}, QPoint(10, 30));
    QTest::mouseRelease(cell(1)->surface(), Qt::LeftButton, {}, QPoint(10, 30));
    ASSERT_EQ(active.size(), 1);
    EXPECT_EQ(active.takeFirst().at(0).toInt(), 1);
    ASSERT_EQ(sound.size(), 1);
    const QList<QVariant> change = sound.takeFirst();
    EXPECT_EQ(change.at(0).value<void *>(), grid.GetHWND(2));
    EXPECT_EQ(change.at(1).value<void *>(), grid.GetHWND(1));
    EXPECT_FALSE(cell(2)->isActive());
    EXPECT_TRUE(cell(1)->isActive());

    grid.SetActiveWnd(3);
    grid.ActiveNext();
    EXPECT_EQ(grid.currentIndex(), 0) << "wraps within the shown cells";
    ASSERT_EQ(active.size(), 1);
    EXPECT_EQ(active.takeFirst().at(0).toInt(), 0);
}

TEST_F(VideoGridTest, DoubleClickMaximisesAndRestores)
{
    init();
    QSignalSpy decoder(&grid, &CVideoWnd::sig_DoubleClickChangedWndType);
    QTest::mouseDClick(cell(0)->surface(), Qt::LeftButton, {}, QPoint(10, 30));
    EXPECT_EQ(grid.GetVideoWindow(0)->mode(), CVideoWindow::Single) << "one cell shown: nothing to toggle";

    grid.SetShowWndNum(4);
    QTest::mouseDClick(cell(2)->surface(), Qt::LeftButton, {}, QPoint(10, 30));
    EXPECT_EQ(grid.GetVideoWindow(0)->mode(), CVideoWindow::Maximised);
    EXPECT_EQ(visibleCells(), 1);
    EXPECT_TRUE(cell(2)->isVisible());

    const int before = grid.currentIndex();
    grid.ActiveNext();
    EXPECT_EQ(grid.currentIndex(), before) << "no moving while maximised";

    QTest::mouseDClick(cell(2)->surface(), Qt::LeftButton, {}, QPoint(10, 30));
    EXPECT_EQ(grid.GetVideoWindow(0)->mode(), CVideoWindow::AllShown);
    EXPECT_EQ(visibleCells(), 4);
    EXPECT_EQ(decoder.size(), 0) << "only decoder cells report their output";
}

// The maximised cell takes the whole page, in any split and after the grid is resized, and the
// second double-click puts every cell back in its place.
TEST_F(VideoGridTest, MaximisedCellFillsThePage)
{
    init();
    CVideoWindow *page = grid.GetVideoWindow(0);
    for (int n : {4, 6, 9, 16}) {
        SCOPED_TRACE(n);
        grid.SetShowWndNum(n);
        QTest::qWait(1);
        const int k = n - 1;
        page->layout()->activate();
        const QRect split = cell(k)->geometry();
        QTest::mouseDClick(cell(k)->surface(), Qt::LeftButton, {}, QPoint(10, 30));
        page->layout()->activate();
        EXPECT_EQ(cell(k)->geometry(), page->rect());
        grid.resize(1000, 700);
        QTest::qWait(1);
        page->layout()->activate();
        EXPECT_EQ(cell(k)->geometry(), page->rect()) << "after a resize";
        grid.resize(1280, 960);
        QTest::qWait(1);
        QTest::mouseDClick(cell(k)->surface(), Qt::LeftButton, {}, QPoint(10, 30));
        page->layout()->activate();
        EXPECT_EQ(cell(k)->geometry(), split) << "back in its place";
        EXPECT_EQ(visibleCells(), n);
    }
}

TEST_F(VideoGridTest, ChannelPlayingCountsOnlyPlayingCellsOfTheSplit)
{
    init();
    grid.SetShowWndNum(9);
    const long word = 5 | (2L << 24);
    grid.SetWndParam(grid.GetHWND(6), word);
    EXPECT_FALSE(grid.IsChannelPlaying(5, 2)) << "idle cell";
    grid.SetWndStatus(grid.GetHWND(6), 1);
    EXPECT_TRUE(grid.IsChannelPlaying(5, 2));
    EXPECT_FALSE(grid.IsChannelPlaying(5, 1));
    EXPECT_FALSE(grid.IsChannelPlaying(2, 5));
    grid.SetShowWndNum(4);
    EXPECT_FALSE(grid.IsChannelPlaying(5, 2)) << "cell 6 is outside the split";
}

TEST_F(VideoGridTest, ProportionChoicesReachTheSurface)
{
    init();
    auto *live = static_cast<CMonitorWidget *>(cell(0));
    QSubWidget *surface = live->surface();
    struct Choice
    {
        int item;
        bool real;
        double ratio;
    } choices[] = {{3, false, 16.0 / 9.0}, {2, false, 4.0 / 3.0}, {1, true, 4.0 / 3.0}, {0, false, 0.0}};
    for (const Choice &c : choices) {
        live->proportionBox()->setCurrentIndex(c.item);
        EXPECT_EQ(surface->wndRealProportionEnabled(), c.real) << c.item;
        EXPECT_DOUBLE_EQ(surface->wndProportion(), c.ratio) << c.item;
    }
    live->proportionBox()->setCurrentIndex(1);
    grid.onRealResolutionChanged(0, 1920, 0);
    EXPECT_DOUBLE_EQ(surface->wndProportion(), 4.0 / 3.0) << "a zero height is ignored";
    grid.onRealResolutionChanged(0, 1920, 1080);
    EXPECT_DOUBLE_EQ(surface->wndProportion(), 1920.0 / 1080.0);
}

TEST_F(VideoGridTest, ButtonStatesAndSoundFlagsGoToTheirCell)
{
    init();
    grid.SetShowWndNum(4);
    auto *live = static_cast<CMonitorWidget *>(cell(1));
    void *h = grid.GetHWND(1);
    grid.SetWndBtnState(h, BTN_RECORD, 1);
    EXPECT_TRUE(live->recordButton()->isChecked());
    grid.SetWndBtnState(h, BTN_AUDIO, 1);
    EXPECT_TRUE(live->audioButton()->isChecked());
    grid.SetWndBtnState(h, BTN_CAPTURE, 0);
    grid.SetWndBtnState(nullptr, BTN_RECORD, 0);
    grid.SetWndBtnState(h, BTN_RECORD, 0);
    EXPECT_FALSE(live->recordButton()->isChecked());

    QSignalSpy clicked(&grid, &CVideoWnd::wndBtnClicked);
    QSignalSpy active(&grid, &CVideoWnd::activeWnd);
    live->audioButton()->click();
    EXPECT_TRUE(grid.SoundState(h)) << "an audio press flips the cell's sound flag";
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.at(0).at(1).value<Btn_Type_EX>(), BTN_AUDIO);
    EXPECT_EQ(active.size(), 1) << "the pressed cell became active first";
    live->recordButton()->click();
    EXPECT_EQ(clicked.at(1).at(1).value<Btn_Type_EX>(), BTN_RECORD);
}

TEST_F(VideoGridTest, PanelsOpenFromCellsAndRelayTheirSignals)
{
    init();
    QSignalSpy colour(&grid, &CVideoWnd::colorChanged);
    grid.setCurrentColor(128, 0, 64, 127);
    EXPECT_EQ(colour.size(), 0);
    grid.colorPanel()->brightnessSlider()->setValue(75);
    ASSERT_EQ(colour.size(), 1);
    EXPECT_EQ(colour.at(0).at(0).toInt(), 96);

    QSignalSpy ptz(&grid, &CVideoWnd::ptzContral);
    EXPECT_FALSE(grid.ptzPanel()->isVisible());
    emit grid.showPtzWidget(true); // the display area's answer after the rights check
    EXPECT_TRUE(grid.ptzPanel()->isVisible());
    grid.ptzPanel()->speedSlider()->setValue(8);
    ASSERT_EQ(ptz.size(), 1);
    EXPECT_EQ(ptz.at(0).at(0).toInt(), int(PTZ_SET_SPEED));
    EXPECT_EQ(ptz.at(0).at(1).toInt(), 8);
}

// Double-click with the user's automatic stream switch on asks for the stream of the new size.
class VideoGridStreamTest : public tarvik::test::FacadeTest
{
};

TEST_F(VideoGridStreamTest, AutoStreamSwitchReportsTheNewMode)
{
    ASSERT_TRUE(loginAdmin());
    CMainIni::writeSetting(CMainIni::userSettingsFile("admin"), "Monitor/AutoStream", true);
    CVideoWnd grid(nullptr);
    grid.Init(WND_TYPE_REALPLAY, 64, 6);
    grid.SetShowWndNum(4);
    grid.resize(640, 480);
    grid.show();
    QSignalSpy stream(&grid, &CVideoWnd::sig_DoubleClickChangedStreamType);
    QSubWidget *surface = grid.GetVideoWidget(grid.GetHWND(3))->surface();
    QTest::mouseDClick(surface, Qt::LeftButton, {}, QPoint(10, 30));
    QTest::mouseDClick(surface, Qt::LeftButton, {}, QPoint(10, 30));
    ASSERT_EQ(stream.size(), 2);
    EXPECT_EQ(stream.at(0).at(1).toInt(), 2);
    EXPECT_EQ(stream.at(1).at(1).toInt(), 0);
    EXPECT_EQ(stream.at(0).at(0).value<void *>(), grid.GetHWND(3));
}

} // namespace
