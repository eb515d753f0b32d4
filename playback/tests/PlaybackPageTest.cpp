// The playback page: its start state, the active window, the record-panel choice, position
// reports, seeking with the slider and opening a file from disk.
#include "TempAppFolder.h"
#include "ModalAnswerer.h"
#include "VideoWnd/CDisplayWidget.h"
#include "playback/CPlaybackRecordList.h"
#include "playback/CPlaybackRecordTime.h"
#include "playback/CPlaybackToolBtnPanel.h"
#include "playback/CPlaybackWidget.h"
#include "playback/CTimePanelItem.h"
#include "widgets/CTabWidget.h"
#include "widgets/FancyMessageBox.h"

#include <QFile>
#include <QFileDialog>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The page with base window 256 and its own application folder, shown and ready for events. The
// member initialisers run before the constructor body, so the page already exists when it is
// resized; it is destroyed before the folder, which is declared first.
struct Page
{
    tarvik::test::TempAppFolder folder;
    std::unique_ptr<CPlaybackWidget> page = std::make_unique<CPlaybackWidget>(nullptr, 256);
    Page()
    {
        page->resize(1280, 800);
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
    CPlaybackToolBtnPanel *toolBar() const { return page->findChild<CPlaybackToolBtnPanel *>(); }
    QString notice() const { return FancyMessageBox::Instance()->text(); }
    // Sends only the release, at half the slider's height, straight to the slider; no press comes
    // before it. sendEvent returns after the handler has run, so a test can read the value at
    // once.
    void release(int x)
    {
        QSlider *s = page->slider();
        QMouseEvent e(QEvent::MouseButtonRelease, QPointF(x, s->height() / 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(s, &e);
    }
};

} // namespace

TEST(PlaybackPage, StartState)
{
    Page p;
    EXPECT_EQ(p.page->objectName(), "MainWidget_CPlaybackWidget");
    EXPECT_EQ(p.page->GetBaseWndID(), 256);
    EXPECT_EQ(p.page->GetActiveWndNo(), 256);
    EXPECT_EQ(p.page->displayWidget()->getWindowMode(), 4);
    EXPECT_EQ(p.page->currentRecordPanel(), p.page->recordList());
    EXPECT_TRUE(p.page->recordList()->isHidden());
    EXPECT_TRUE(p.page->recordTime()->isHidden());
    EXPECT_FALSE(p.page->slider()->isHidden());
    EXPECT_EQ(p.page->slider()->maximum(), 1000);
    auto *tabs = p.page->findChild<CTabWidget *>("TabSearchRecord");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(1), "Local");
}

TEST(PlaybackPage, ActiveWindowNeverBelowTheBase)
{
    Page p;
    // onActiveWnd takes an offset from the base: 256 + 2 gives 258, while 256 - 3 gives 253 and is
    // raised to 256.
    p.page->onActiveWnd(2);
    EXPECT_EQ(p.page->GetActiveWndNo(), 258);
    p.page->onActiveWnd(-3);
    EXPECT_EQ(p.page->GetActiveWndNo(), 256);
    // SetActiveWndNo takes the full number instead. 100 lies below the base and becomes 256; 400
    // is kept.
    p.page->SetActiveWndNo(100);
    EXPECT_EQ(p.page->GetActiveWndNo(), 256);
    p.page->SetActiveWndNo(400);
    EXPECT_EQ(p.page->GetActiveWndNo(), 400);
    // A window without playback gives the stopped look at normal speed.
    p.page->onActiveWnd(1);
    EXPECT_EQ(p.toolBar()->button(CPlaybackToolBtnPanel::PlayPause)->toolTip(), "Play");
    EXPECT_TRUE(p.toolBar()->button(CPlaybackToolBtnPanel::Stop)->isEnabled());
    EXPECT_EQ(p.toolBar()->button(CPlaybackToolBtnPanel::Slow)->toolTip(), "Slow");
}

TEST(PlaybackPage, SearchTabDrivesTreesAndFrameButtons)
{
    Page p;
    QSignalSpy trees(p.page.get(), &CPlaybackWidget::emitChangeDevicesTree);
    auto *tabs = p.page->findChild<CTabWidget *>("TabSearchRecord");
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(0);
    // An index of -1 must emit nothing, which is why two signals are expected after three calls.
    p.page->onToggleSearchPannelSource(-1);
    ASSERT_EQ(trees.count(), 2);
    // The signal carries the opposite of the tab index: tab 1 sends 0 and tab 0 sends 1.
    EXPECT_EQ(trees[0][0].toInt(), 0);
    EXPECT_EQ(trees[1][0].toInt(), 1);
    EXPECT_FALSE(p.toolBar()->button(CPlaybackToolBtnPanel::PreFrame)->isEnabled());
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(p.toolBar()->button(CPlaybackToolBtnPanel::PreFrame)->isEnabled());
}

TEST(PlaybackPage, RecordPanelChoice)
{
    Page p;
    p.toolBar()->setModeIndex(1);
    EXPECT_EQ(p.page->currentRecordPanel(), p.page->recordTime());
    EXPECT_TRUE(p.page->slider()->isHidden());
    // Still hidden: choosing a panel does not show it.
    EXPECT_TRUE(p.page->recordTime()->isHidden());
    p.page->onToggleRecordPannel(true);
    EXPECT_FALSE(p.page->recordTime()->isHidden());
    EXPECT_TRUE(p.page->recordList()->isHidden());
    p.toolBar()->setModeIndex(0);
    EXPECT_FALSE(p.page->recordList()->isHidden());
    EXPECT_TRUE(p.page->recordTime()->isHidden());
    EXPECT_FALSE(p.page->slider()->isHidden());
}

TEST(PlaybackPage, PositionReports)
{
    Page p;
    QSignalSpy closes(p.page.get(), &CPlaybackWidget::emitclosePlayWnd);
    QSignalSpy paused(p.page.get(), &CPlaybackWidget::emitChangedPausedStyle);
    const qint64 t = 4102444800; // after 2038 as well
    p.page->onPlayTimeChanged(257, 400, long(t));
    // Window 257 is not the active one, so the slider stays, yet the report still reaches time bar
    // 257 - 256 = 1.
    EXPECT_EQ(p.page->slider()->value(), 0);
    QList<CTimePanelItem *> bars = p.page->recordTime()->findChildren<CTimePanelItem *>();
    auto bar = std::find_if(bars.begin(), bars.end(), [](CTimePanelItem *b) { return b->rowIndex() == 1; });
    ASSERT_NE(bar, bars.end());
    EXPECT_EQ((*bar)->currentTime(), QDateTime::fromSecsSinceEpoch(t));

    p.page->onPlayTimeChanged(256, 400, long(t));
    EXPECT_EQ(p.page->slider()->value(), 400);

    // The end in a window that is not active still resets the tool bar and the slider.
    p.page->onPlayTimeChanged(258, -1, 0);
    // A position of -1 reports the end. The close signal names the window that ended, 258, not the
    // active one.
    ASSERT_EQ(closes.count(), 1);
    EXPECT_EQ(closes[0][0].toInt(), 258);
    ASSERT_EQ(paused.count(), 1);
    EXPECT_FALSE(paused[0][0].toBool());
    EXPECT_EQ(p.page->slider()->value(), 0);
    EXPECT_TRUE(p.toolBar()->button(CPlaybackToolBtnPanel::Stop)->isEnabled());

    // With the time line current the slider is hidden and never moves.
    p.toolBar()->setModeIndex(1);
    p.page->onPlayTimeChanged(256, 700, long(t));
    EXPECT_EQ(p.page->slider()->value(), 0);
    p.page->onPlayTimeChanged(256, -1, 0);
    EXPECT_TRUE(paused.last()[0].toBool());
}

TEST(PlaybackPage, SliderReleaseSeeksToThePointer)
{
    Page p;
    QSlider *s = p.page->slider();
    const int x = s->width() / 4;
    // The value is the pointer's share of the width, cut to a whole number: in a slider 801 wide,
    // x is 200 and 1000 * 200 / 801 = 249.7 gives 249.
    const int expected = int(1000.0 * x / s->width());
    p.release(x);
    EXPECT_EQ(s->value(), expected);
    // Moves the value away, so the second check cannot pass on what the first release left.
    s->setValue(123);
    p.release(x); // a new value again
    EXPECT_EQ(s->value(), expected);
}

// The name field of a record holds 108 bytes of the path: a path that fits in characters
// but not in bytes is refused as well.
TEST(PlaybackPage, OpenFilePathMustFitTheNameField)
{
    Page p;
    const QString dir = p.folder.path() + "/f";
    QDir().mkpath(dir);
    // Builds a path of exactly the wanted UTF-8 length. The first loop adds the fill while another
    // one still fits, the second tops up with single bytes: with 59 bytes left and a two-byte
    // fill, 29 fills make 58 and one "a" makes 59.
    auto pathOf = [&](int bytes, const QString &fill) {
        QString name;
        while ((dir + "/" + name + fill + ".avi").toUtf8().size() <= bytes)
            name += fill;
        while ((dir + "/" + name + ".avi").toUtf8().size() < bytes)
            name += "a";
        const QString path = dir + "/" + name + ".avi";
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        return path;
    };
    struct Case { QString path; bool refused; };
    const Case cases[] = {
        {pathOf(108, "a"), false},
        {pathOf(109, "a"), true},
        {pathOf(109, QString::fromUtf8("\xc3\xa9")), true},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(c.path.toUtf8().size() >= 108, true);
        // Set before onOpenFile because the file dialog is modal and has to be answered from
        // inside that call.
        tarvik::test::ModalAnswerer::instance().setDialogHandler([&](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            if (!dialog)
                return false;
            dialog->selectFile(c.path);
            // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so
            // the file dialog's own version still runs.
            static_cast<QDialog *>(dialog)->accept();
            return true;
        });
        // The message box is shared, so its text is replaced first; otherwise the notice of an
        // earlier case could be taken for this one's.
        FancyMessageBox::showMessage("before");
        p.page->onOpenFile();
        // The handler refers to locals of this loop and must not outlive them.
        tarvik::test::ModalAnswerer::instance().setDialogHandler(nullptr);
        EXPECT_EQ(p.notice() == "Open file failed, the record file path was too long", c.refused)
            << c.path.toStdString() << " " << c.path.toUtf8().size();
    }
}

TEST(PlaybackPage, StopReportResetsSpeed)
{
    Page p;
    // Puts the tool bar at a quarter speed first, so that the plain "Slow" below shows a real
    // reset.
    p.toolBar()->onSlowedSpeed(256);
    EXPECT_EQ(p.toolBar()->button(CPlaybackToolBtnPanel::Slow)->toolTip(), "Slow X1/4");
    p.page->onStoped(true, 1, 0, 256);
    EXPECT_EQ(p.toolBar()->button(CPlaybackToolBtnPanel::Slow)->toolTip(), "Slow");
}
