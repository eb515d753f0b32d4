// Closed cells of a live grid show nothing of their last picture, as their window composes them:
// in every split and after every way of closing (a cell's own close button, "Close All Video", a
// device's "CloseAll Channels", the device removed, the device lost).
#include <QAbstractButton>
#include <QButtonGroup>
#include <QToolButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>

#include "ScreenPictures.h"
#include "SkinShots.h"
#include "VideoWnd/CDisplayWidget.h"
#include "VideoWnd/CMonitorWidget.h"
#include "VideoWnd/CRealPlayWidget.h"
#include "VideoWnd/CVToolBtnPanel.h"
#include "VideoWnd/CVideoFrame.h"
#include "VideoWnd/CVideoWnd.h"
#include "VideoWnd/QSubWidget.h"
#include "core/CGlobalData.h"
#include "LiveFixture.h"
#include "facade/tests/ModelFixture.h"
#include "platform/tulmoclient/TulmoTest.h"

using namespace tarvik::test;

namespace {

constexpr int kDevices = 4;
constexpr int kChannels = 4;

class ClosedCellsTest : public DevsimModelTest
{
protected:
    ClosedCellsTest()
        : DevsimModelTest(kDevices, kChannels)
    {
    }
    void TearDown() override
    {
        m_page.reset();
        m_skin.reset();
        forgetLiveWindows();
        for (long device : m_devices) {
            for (int c = 0; c < kChannels; ++c)
                CGlobalData::Instance()->RemoveRealPlayReconnectItem(device, c);
        }
        DevsimModelTest::TearDown();
    }
    void SetUp() override
    {
        DevsimModelTest::SetUp();
        for (int k = 1; k <= kDevices; ++k)
            m_devices.push_back(addSimulated(k));
        m_skin = std::make_unique<RealSkin>(m_folder);
        m_page = std::make_unique<CRealPlayWidget>(nullptr, 0);
        m_page->resize(1280, 800);
        m_page->show();
        m_page->raise();
    }

    CDisplayWidget *display() const { return m_page->displayWidget(); }
    CVideoWnd *grid() const { return display()->grid(); }
    CVideoFrame *frame(int index) const { return static_cast<CVideoFrame *>(grid()->GetHWND(index)); }
    CMonitorWidget *cell(int index) const
    {
        return qobject_cast<CMonitorWidget *>(grid()->GetVideoWidget(grid()->GetHWND(index)));
    }
    void split(int count)
    {
        QAbstractButton *button = m_page->toolPanel()->splitGroup()->button(count);
        ASSERT_NE(button, nullptr) << count;
        button->click();
        ASSERT_EQ(display()->getWindowMode(), count);
    }
    // The device and channel a window of the split plays: the devices' channels in turn.
    long device(int index) const { return m_devices[index / kChannels]; }
    static int channel(int index) { return index % kChannels; }

    // What the page shows of a cell's picture.
    QImage shown(int index) { return composedPicture(frame(index)); }

    // Opens the first `count` windows and waits until each one shows its video.
    void open(int count)
    {
        for (int index = 0; index < count; ++index) {
            m_page->SetActiveWndNo(index);
            m_page->onRealPlay(device(index), channel(index), 1, 1);
        }
        for (int index = 0; index < count; ++index) {
            // Sixteen streams on a loaded or sanitized machine take their time.
            ASSERT_TRUE(waitFor([&] { return display()->IsChannelPlaying(device(index), channel(index)); }, 60000))
                << "window " << index << " plays";
            ASSERT_TRUE(waitFor([&] { return cameraPictureShare(shown(index)) > 0.3; }, 60000))
                << "window " << index << " shows its video";
        }
    }

    // Every one of the first `count` cells is closed and shows nothing of its last picture.
    void expectBlank(int count, const QString &shot)
    {
        for (int index = 0; index < count; ++index) {
            EXPECT_TRUE(waitFor([&] { return !cell(index)->IsPlaying(); }, 15000)) << "window " << index << " closes";
            double share = 1.0;
            EXPECT_TRUE(waitFor([&] {
                share = cameraPictureShare(shown(index));
                return share < 0.01;
            }, 5000)) << "window " << index << " still shows " << int(share * 100) << "% of its last picture";
        }
        saveShot(QPixmap::fromImage(shownOnScreen(m_page.get())), QStringLiteral("closed-cells-%1.png").arg(shot));
    }

    std::unique_ptr<RealSkin> m_skin;
    std::unique_ptr<CRealPlayWidget> m_page;
    std::vector<long> m_devices;
};

TEST_F(ClosedCellsTest, AClosedCellShowsNoPictureInAnySplitAfterAnyWayOfClosing)
{
    const struct
    {
        const char *name;
        std::function<void(int count)> close;
    } ways[] = {
        {"close-button",
         [this](int count) {
             for (int index = 0; index < count; ++index)
                 cell(index)->closeButton()->click();
         }},
        {"close-all-video", [this](int) { display()->closeAllVideo(); }},
        {"device-channels",
         [this](int count) {
             for (int index = 0; index < count; index += kChannels)
                 m_page->onStopDevice(device(index));
         }},
    };
    for (int split : {1, 4, 6, 8, 9, 16, 25}) {
        // The sixteen cameras at most.
        const int count = std::min(split, kDevices * kChannels);
        for (const auto &[name, close] : ways) {
            SCOPED_TRACE(testing::Message() << split << " windows, " << name);
            this->split(split);
            open(count);
            if (HasFatalFailure())
                return;
            close(count);
            expectBlank(count, QStringLiteral("%1-%2").arg(split).arg(QLatin1String(name)));
        }
    }
}

// Sixteen windows of four recorders: one is removed, one goes away for good, one closes its
// channels and the cells of the last are closed one by one.
TEST_F(ClosedCellsTest, CellsOfARemovedOrLostDeviceShowNoPicture)
{
    split(16);
    open(16);
    if (HasFatalFailure())
        return;
    ASSERT_GT(m_facade->removeDevice(m_devices[0]), 0);
    // Its account is refused when it is asked again: it stays lost.
    ASSERT_EQ(m_devsim.control(QStringLiteral("refuse 2 -7")), QStringLiteral("OK"));
    ASSERT_EQ(m_devsim.control(QStringLiteral("cut 2")), QStringLiteral("OK"));
    m_page->onStopDevice(m_devices[2]);
    for (int index = 12; index < 16; ++index)
        cell(index)->closeButton()->click();
    expectBlank(16, QStringLiteral("removed-lost"));
    for (int index = 0; index < 16; ++index) {
        const bool lost = index >= 4 && index < 8;
        const QString said = lost ? QStringLiteral("sim 2\nOffline, reconnecting...") : QString();
        waitFor([&] { return cell(index)->surface()->message() == said; }, 15000);
        EXPECT_EQ(cell(index)->surface()->message(), said)
            << "window " << index << (index < 4 ? ", of the removed device," : "") << " says so";
    }
}

} // namespace
