// The live page against the facade and the shared models: where a channel opens, the stream
// rule, drops and swaps, whole devices, the memory guard, saved views, talk and tours.
#include <QMimeData>
#include <QSignalSpy>
#include <memory>
#include <vector>

#include "LiveFixture.h"
#include "ModalAnswerer.h"
#include "VideoWnd/CDeviceTree.h"
#include "VideoWnd/CDeviceTreeWidget.h"
#include "VideoWnd/CDisplayWidget.h"
#include "VideoWnd/CMyListView.h"
#include "VideoWnd/CRealPlayWidget.h"
#include "VideoWnd/CSystemState.h"
#include "VideoWnd/CVToolBtnPanel.h"
#include "VideoWnd/CVideoWnd.h"
#include "VideoWnd/CVideoWidget.h"
#include "VideoWnd/QSubWidget.h"
#include "core/CMainIni.h"
#include "platform/tulmoclient/TulmoTest.h"

using namespace tarvik::test;

namespace {

class LivePageTest : public LiveTest
{
protected:
    void SetUp() override
    {
        LiveTest::SetUp();
        ASSERT_TRUE(loginAdmin());
        m_group = addGroup("Site");
    }
    void destroyWidgets() override
    {
        m_pages.clear();
    }
    CRealPlayWidget *page(int base = 0)
    {
        m_pages.push_back(std::make_unique<CRealPlayWidget>(nullptr, base));
        return m_pages.back().get();
    }
    // "device,channel,stream" of a window's live-play entry, empty when none.
    static QString entry(int window)
    {
        REAL_PLAY_INFO info;
        if (!CGlobalData::Instance()->GetRealPlayingDeviceInfoByWndNo(window, &info))
            return QString();
        return QString("%1,%2,%3").arg(info.lDeviceID).arg(info.nChannel).arg(info.nStream);
    }
    void setAutoStream(bool on)
    {
        CMainIni::writeSetting(CMainIni::userSettingsFile("admin"), "Monitor/AutoStream", on);
    }

    long m_group = 0;
    std::vector<std::unique_ptr<CRealPlayWidget>> m_pages;
};

TEST_F(LivePageTest, ADoubleClickOpensInTheActiveWindowAndMovesAPlayingChannel)
{
    const long nvr = connectedDevice(m_group, "nvr", 4);
    CRealPlayWidget *third = page(128);
    EXPECT_EQ(third->GetActiveWndNo(), 128);
    third->deviceTreeWidget()->deviceTree()->onDoubleClicked(channelIndex(nvr, 1));
    EXPECT_EQ(entry(128), QString("%1,1,0").arg(nvr));

    // The same channel opened in another window leaves the first one.
    third->SetActiveWndNo(133);
    third->onRealPlay(nvr, 1, 0, Triggered_DoubleClick);
    EXPECT_EQ(entry(133), QString("%1,1,0").arg(nvr));
    EXPECT_TRUE(entry(128).isEmpty());

    third->SetActiveWndNo(128 + 64);
    EXPECT_EQ(third->GetActiveWndNo(), 128) << "outside the page: its first window";
}

TEST_F(LivePageTest, AutomaticStreamFollowsTheWindowCountUnlessTheMenuChose)
{
    CRealPlayWidget *p = page(0);
    setAutoStream(false);
    EXPECT_EQ(p->GetStreamType(1, Triggered_DoubleClick), 1) << "switch off: as asked";
    setAutoStream(true);
    const struct
    {
        int windows, active, asked, source, stream;
    } cases[] = {
        {4, 3, 1, 0, 0}, {6, 0, 1, 0, 0}, {6, 2, 0, 0, 1}, {8, 7, 0, 0, 1},
        {9, 0, 0, 0, 1}, {16, 0, 0, 1, 0}, {6, 2, 0, 1, 0}, {1, 0, 1, 1, 1},
    };
    for (const auto &c : cases) {
        p->SetRealPreviewWndCount(c.windows);
        p->SetActiveWndNo(c.active);
        EXPECT_EQ(p->GetStreamType(c.asked, c.source), c.stream)
            << c.windows << " windows, active " << c.active << ", source " << c.source;
    }
    EXPECT_EQ(p->GetRealPreviewWndCount(), 1);
}

TEST_F(LivePageTest, DropsOpenTheMainStreamWhereTheyLandAndSwapsExchangeWindows)
{
    const long nvr = connectedDevice(m_group, "nvr", 4);
    CRealPlayWidget *p = page(64);
    p->onOpenVideoByDrag(nvr, 2, 66);
    p->onOpenVideoByDrag(nvr, 3, 67);
    EXPECT_EQ(entry(66), QString("%1,2,0").arg(nvr));
    EXPECT_EQ(p->GetActiveWndNo(), 64) << "a drop does not move the active window";

    CGlobalLogic::Instance()->startRealPlay(nvr, 3, 67, 1);
    p->onChangeWindow(66, 67);
    EXPECT_EQ(entry(66), QString("%1,3,1").arg(nvr));
    EXPECT_EQ(entry(67), QString("%1,2,0").arg(nvr));
    p->onChangeWindow(67, 70);
    EXPECT_TRUE(entry(67).isEmpty()) << "moved to the idle window";
    EXPECT_EQ(entry(70), QString("%1,2,0").arg(nvr));
    p->onChangeWindow(70, 70);
    EXPECT_EQ(entry(70), QString("%1,2,0").arg(nvr));

    std::unique_ptr<QMimeData> channel(CRealPlayWidget::channelMimeData(17, 3));
    EXPECT_EQ(channel->data("realplayChannel_id"), "17_3");
    std::unique_ptr<QMimeData> window(CRealPlayWidget::windowMimeData(70));
    EXPECT_EQ(window->data("exchangeChannel_id"), "70");
}

TEST_F(LivePageTest, AWholeDeviceFillsWindowsFromTheActiveOneAndWidensTheSplit)
{
    const long nvr = connectedDevice(m_group, "nvr", 8);
    const long big = connectedDevice(m_group, "big", 30);
    CRealPlayWidget *p = page(0);
    p->SetActiveWndNo(2);
    p->onPlayDevice(nvr, 1);
    EXPECT_EQ(p->GetRealPreviewWndCount(), 16);
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(entry(2 + c), QString("%1,%2,1").arg(nvr).arg(c));
    EXPECT_EQ(p->GetActiveWndNo(), 10);

    CRealPlayWidget *second = page(64);
    second->SetRealPreviewWndCount(25);
    second->onPlayDevice(big, 1);
    EXPECT_EQ(second->GetRealPreviewWndCount(), 25);
    EXPECT_EQ(entry(64 + 24), QString("%1,24,1").arg(big));
    EXPECT_TRUE(entry(64 + 25).isEmpty());
    EXPECT_EQ(second->GetActiveWndNo(), 64) << "every shown window is filled";
}

// The highlighted cell is the page's active window: a smaller split that hides the active one
// moves both to the first window, and a whole device then fills the split from there.
TEST_F(LivePageTest, ASmallerSplitMovesTheActiveWindowWithTheHighlight)
{
    const long nvr = connectedDevice(m_group, "nvr", 4);
    CRealPlayWidget *p = page(64);
    CVideoWnd *grid = p->displayWidget()->grid();
    p->SetRealPreviewWndCount(16);
    p->SetActiveWndNo(64 + 12);
    EXPECT_EQ(grid->currentIndex(), 12);
    p->SetRealPreviewWndCount(4);
    EXPECT_EQ(grid->currentIndex(), 0) << "the first cell is highlighted";
    EXPECT_EQ(p->GetActiveWndNo(), 64) << "and the page acts on it";

    p->onPlayDevice(nvr, 0);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(entry(64 + c), QString("%1,%2,0").arg(nvr).arg(c)) << "from the highlighted cell on";
    EXPECT_EQ(grid->currentIndex() + 64, p->GetActiveWndNo());

    p->SetActiveWndNo(64 + 2);
    p->SetRealPreviewWndCount(9);
    EXPECT_EQ(p->GetActiveWndNo(), 64 + 2) << "a larger split keeps the active window";
    EXPECT_EQ(grid->currentIndex(), 2);
}

// Makes this process's resident memory about mb megabytes, with real pages.
class Ballast
{
public:
    void growTo(unsigned long mb)
    {
        const unsigned long now = CSystemState::getMemoryStatus();
        if (mb <= now)
            return;
        m_blocks.emplace_back(size_t(mb - now) << 20, '\x5a');
    }

private:
    std::vector<std::vector<char>> m_blocks;
};

TEST_F(LivePageTest, TheMemoryGuardRefusesNearTheLimitWithoutStoppingWhatPlays)
{
    const long nvr = connectedDevice(m_group, "nvr", 8);
    CRealPlayWidget *p = page(0);
    p->onRealPlay(nvr, 0, 0, Triggered_Menu);
    ASSERT_EQ(entry(0), QString("%1,0,0").arg(nvr));

    constexpr unsigned long limit = CSystemState::kVideoMemoryLimitMB;
    Ballast ballast;
    ballast.growTo(limit - 25); // leaves room for no main stream and at most two sub streams
    const unsigned long used = CSystemState::getMemoryStatus();
    ASSERT_GE(used, limit - 39);
    ASSERT_LE(used, limit);
    clearNotice();
    p->SetActiveWndNo(1);
    p->onPlayDevice(nvr, 0);
    EXPECT_EQ(notice(), "The remaining memory is not enough to open all channels of the device!");
    EXPECT_EQ(entry(0), QString("%1,0,0").arg(nvr)) << "nothing stopped";
    EXPECT_TRUE(entry(1).isEmpty()) << "nothing started";
    EXPECT_EQ(p->GetRealPreviewWndCount(), 4);

    clearNotice();
    p->onPlayDevice(nvr, 1);
    EXPECT_EQ(notice(), "The remaining memory is not enough to open all channels of the device!");
    int opened = 0;
    for (int w = 0; w < 64; ++w)
        opened += entry(w).isEmpty() ? 0 : 1;
    EXPECT_LE(opened, 3);

    ballast.growTo(limit + 50);
    clearNotice();
    p->SetActiveWndNo(5);
    p->onRealPlay(nvr, 7, 0, Triggered_Menu);
    p->onOpenVideoByDrag(nvr, 6, 6);
    EXPECT_EQ(notice(), "Memory Not Enough !");
    EXPECT_TRUE(entry(5).isEmpty());
    EXPECT_TRUE(entry(6).isEmpty());
}

TEST_F(LivePageTest, SavedViewsAreCreatedPlayedAndRemoved)
{
    const long nvr = connectedDevice(m_group, "nvr", 4);
    CRealPlayWidget *first = page(0);
    CRealPlayWidget *second = page(64);
    ASSERT_EQ(TulmoTest_BindWindow(0, nvr, 2, 0), 1);
    ASSERT_EQ(TulmoTest_BindWindow(3, nvr, 1, 1), 1);
    QStandardItemModel *views = model(ModelTreeWidgetTree);
    const int before = views->rowCount();

    clearNotice();
    first->onViewSaved("North");
    EXPECT_EQ(notice(), "View is added success");
    ASSERT_EQ(views->rowCount(), before + 1);
    const int id = views->item(before)->data(RoleViewId).toInt();
    first->onViewSaved("North");
    EXPECT_EQ(notice(), "Edd view error,name is exist");
    second->onViewSaved("South");
    EXPECT_EQ(notice(), "Edd view error,no video");
    EXPECT_EQ(views->rowCount(), before + 1);

    // Opened on the other page, in that page's windows.
    second->onPlayView(id);
    EXPECT_EQ(second->GetRealPreviewWndCount(), 4);
    EXPECT_EQ(entry(64), QString("%1,2,0").arg(nvr));
    EXPECT_EQ(entry(67), QString("%1,1,1").arg(nvr));
    second->onPlayView(987654);
    EXPECT_EQ(notice(), "Read view info error");

    // The panel removes the row whose removal succeeded, and only that one.
    CDeviceTreeWidget *panel = second->deviceTreeWidget();
    emit m_facade->viewProjectAdded(987654, "Ghost");
    const QModelIndex ghost = views->index(views->rowCount() - 1, 0);
    panel->onViewRowClicked(ghost);
    panel->onViewCommand(0);
    EXPECT_EQ(views->rowCount(), before + 2) << "a refused removal keeps the row";
    panel->onViewRowClicked(views->index(before, 0));
    panel->onViewCommand(0);
    ASSERT_EQ(views->rowCount(), before + 1);
    EXPECT_EQ(views->item(before)->text(), "Ghost");

    QSignalSpy played(panel, &CDeviceTreeWidget::doubleClickedView);
    panel->onViewRowDoubleClicked(views->index(before, 0));
    ASSERT_EQ(played.count(), 1);
    EXPECT_EQ(played[0][0].toInt(), 987654);
}

TEST_F(LivePageTest, OnlyOneDeviceTalksAtATime)
{
    CRealPlayWidget *p = page(0);
    for (long device : {5L, 7L})
        CGlobalData::Instance()->AddDevice(new DEVICE_INFO{0, device, false});
    CGlobalData *data = CGlobalData::Instance();
    p->onTalk(5);
    EXPECT_EQ(data->GetTalkingDeviceID(), 5);
    EXPECT_TRUE(data->GetDevice(5)->bTalking);
    p->onTalk(5);
    EXPECT_EQ(data->GetTalkingDeviceID(), -1);
    EXPECT_FALSE(data->GetDevice(5)->bTalking);
    p->onTalk(5);
    p->onTalk(7);
    EXPECT_EQ(data->GetTalkingDeviceID(), 7);
    EXPECT_FALSE(data->GetDevice(5)->bTalking);
    EXPECT_TRUE(data->GetDevice(7)->bTalking);
    p->onTalk(7);
    data->RemoveDevice(5);
    data->RemoveDevice(7);
}

TEST_F(LivePageTest, TourButtonWithoutProjectsSaysSoAndSavedViewDialogOpens)
{
    CRealPlayWidget *p = page(0);
    QSignalSpy status(p, &CRealPlayWidget::emitUpdateTourStatus);
    clearNotice();
    p->onTriggerFunction(CVToolBtnPanel::FunctionTour);
    EXPECT_EQ(notice(), "No tour projects");
    ASSERT_EQ(status.count(), 1);
    EXPECT_FALSE(status[0][0].toBool());

    QString seen;
    ModalAnswerer::instance().setDialogHandler([&](QWidget *dialog) {
        seen = dialog->objectName();
        return false;
    });
    p->onTriggerFunction(CVToolBtnPanel::FunctionSaveView);
    ModalAnswerer::instance().setDialogHandler(nullptr);
    EXPECT_EQ(seen, "BoxDialog_CAddViewProjectDlg");
}

TEST_F(LivePageTest, ClosingAPageTabClosesOnlyItsOwnWindows)
{
    const long nvr = connectedDevice(m_group, "nvr", 4);
    CRealPlayWidget *first = page(0);
    CRealPlayWidget *second = page(64);
    Q_UNUSED(first);
    Q_UNUSED(second);
    m_facade->startRealPlay(nvr, 0, 0, 0);
    m_facade->startRealPlay(nvr, 1, 64, 0);
    // The display areas close the windows they show; both pages hear the signal.
    m_facade->closeAllVideo(64);
    EXPECT_EQ(entry(0), QString("%1,0,0").arg(nvr));
    EXPECT_TRUE(entry(64).isEmpty());
}

// The library tells a refused login and the windows its device closed in any order: a window
// closed after the refusal says the refusal as the others do, not that the device reconnects.
TEST_F(LivePageTest, AWindowLostAfterItsDeviceRefusedSaysTheRefusal)
{
    const long id = connectedDevice(m_group, "yard", 4);
    CRealPlayWidget *p = page();
    CVideoWnd *grid = p->displayWidget()->grid();
    const auto said = [&](int window) { return grid->GetVideoWidget(grid->GetHWND(window))->surface()->message(); };
    emit m_facade->closeVideoByDeviceDisConnect(id, 0, 0, 0);
    emit m_facade->updateDeviceStatus(id, 0);
    emit m_facade->updateDeviceStatus(id, Tulmo_Err_InvalidPassword);
    emit m_facade->closeVideoByDeviceDisConnect(id, 1, 1, 0);
    EXPECT_EQ(said(0), "yard\nInvalid Password");
    EXPECT_EQ(said(1), "yard\nInvalid Password");

    // Back, and lost again without a refusal: it reconnects.
    emit m_facade->updateDeviceStatus(id, 1);
    EXPECT_EQ(said(0), QString());
    emit m_facade->closeVideoByDeviceDisConnect(id, 2, 2, 0);
    EXPECT_EQ(said(2), "yard\nOffline, reconnecting...");
}

} // namespace
