// The playback tool bar: its buttons, what they emit, and how it shows reported states.
#include "playback/CPlaybackToolBtnPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Stands in for the playback page: the open-file button calls its onOpenFile().
class PageStandIn : public QWidget
{
    Q_OBJECT
public:
    // Number of times onOpenFile() ran; a new Bar starts it at 0.
    int opened = 0;
public slots:
    // Counting is enough here: the test clicks button 0 once and expects exactly 1.
    void onOpenFile() { ++opened; }
};

struct Bar
{
    PageStandIn page;
    CPlaybackToolBtnPanel *bar = new CPlaybackToolBtnPanel(&page);
    // Finds a check box at any depth by its exact caption, or gives nullptr. Callers use the
    // result unchecked, so a changed caption must be changed in the tests as well.
    QCheckBox *box(const QString &text) const
    {
        for (QCheckBox *b : bar->findChildren<QCheckBox *>())
            if (b->text() == text)
                return b;
        return nullptr;
    }
    QToolButton *download() const
    {
        for (QToolButton *b : bar->findChildren<QToolButton *>())
            if (b->text() == "Download")
                return b;
        return nullptr;
    }
    // The order matters: WindowCount takes the last entry as the window-count box.
    QList<QComboBox *> boxes() const { return bar->findChildren<QComboBox *>(); }
};

} // namespace

// Pins the ids 0 to 6 that the other tests use to reach the buttons, along with their starting
// look. Only Pre Frame starts disabled.
TEST(PlaybackToolBar, ControlButtonsAtStart)
{
    struct Case { int id; const char *tip; bool enabled; bool icon; };
    const Case cases[] = {
        {0, "Open File", true, true}, {1, "Slow", true, true},  {2, "Pre Frame", false, true},
        {3, "Play", true, false},     {4, "Next Frame", true, true}, {5, "Fast", true, true},
        {6, "Stop", true, true},
    };
    Bar b;
    for (const Case &c : cases) {
        QToolButton *button = b.bar->button(c.id);
        // ASSERT rather than EXPECT, because the following lines dereference the pointer.
        ASSERT_NE(button, nullptr) << c.id;
        EXPECT_EQ(button->toolTip(), c.tip) << c.id;
        EXPECT_EQ(button->isEnabled(), c.enabled) << c.id;
        // Play is the one row without an icon; its picture comes from the style sheet, checked
        // after the loop.
        EXPECT_EQ(!button->icon().isNull(), c.icon) << c.id;
        EXPECT_EQ(button->objectName(), "VToolBtn");
        EXPECT_EQ(button->size(), QSize(48, 48));
    }
    EXPECT_TRUE(b.bar->button(3)->isCheckable());
    // Play starts checked while showing the Play picture. A later report of false shows the same
    // picture unchecked, so the picture alone does not tell the checked state.
    EXPECT_TRUE(b.bar->button(3)->isChecked());
    EXPECT_TRUE(b.bar->button(3)->styleSheet().contains("/buttons/PlayNormal.png"));
}

TEST(PlaybackToolBar, ButtonsEmitTheirCommands)
{
    Bar b;
    // Pre Frame starts disabled and click() does nothing on a disabled button, so without this
    // line row 2 would count 0 signals.
    b.bar->button(2)->setEnabled(true);
    struct Case { int id; void (CPlaybackToolBtnPanel::*signal)(); };
    const Case cases[] = {
        {1, &CPlaybackToolBtnPanel::slow},      {2, &CPlaybackToolBtnPanel::preFrame},
        {3, &CPlaybackToolBtnPanel::playOrPause}, {4, &CPlaybackToolBtnPanel::nextFrame},
        {5, &CPlaybackToolBtnPanel::fast},      {6, &CPlaybackToolBtnPanel::stop},
    };
    for (const Case &c : cases) {
        // A new spy for each row counts only that row's click and only that row's signal.
        QSignalSpy spy(b.bar, c.signal);
        b.bar->button(c.id)->click();
        EXPECT_EQ(spy.count(), 1) << c.id;
    }
    // Open File is left out of the table because its effect is seen on the page, not through a
    // panel signal.
    b.bar->button(0)->click();
    EXPECT_EQ(b.page.opened, 1);

    QSignalSpy downloads(b.bar, &CPlaybackToolBtnPanel::download);
    b.download()->click();
    EXPECT_EQ(downloads.count(), 1);
    QSignalSpy selectAll(b.bar, &CPlaybackToolBtnPanel::changeSelectAllState);
    // The signal comes from a change of state, so this relies on the box starting unchecked.
    b.box("SelectAll")->setChecked(true);
    ASSERT_EQ(selectAll.count(), 1);
    EXPECT_EQ(selectAll[0][0].toInt(), int(Qt::Checked));
}

// Speeds are relative to 1024, the value with the plain tip: 128 is 1024/8 and gives X1/8, while
// 8192 is 8 * 1024 and gives X8. Both buttons accept 1024.
TEST(PlaybackToolBar, SpeedPicturesAndTips)
{
    struct Case { bool slow; int speed; const char *tip; const char *picture; };
    const Case cases[] = {
        {true, 128, "Slow X1/8", "Slow_1_8X_Normal.png"}, {true, 256, "Slow X1/4", "Slow_1_4X_Normal.png"},
        {true, 512, "Slow X1/2", "Slow_1_2X_Normal.png"}, {true, 1024, "Slow", "SlowNormal.png"},
        {false, 1024, "Fast", "FastNormal.png"},          {false, 2048, "Fast X2", "Fast_2X_Normal.png"},
        {false, 4096, "Fast X4", "Fast_4X_Normal.png"},   {false, 8192, "Fast X8", "Fast_8X_Normal.png"},
    };
    Bar b;
    for (const Case &c : cases) {
        c.slow ? b.bar->onSlowedSpeed(c.speed) : b.bar->onFastedSpeed(c.speed);
        // Slow reports change button 1 and fast reports button 5.
        QToolButton *button = b.bar->button(c.slow ? 1 : 5);
        EXPECT_EQ(button->toolTip(), c.tip);
        EXPECT_TRUE(button->styleSheet().contains(QStringLiteral("/buttons/%1").arg(c.picture))) << c.picture;
    }

    // A speed the button does not cover only resets its tip.
    b.bar->onSlowedSpeed(128);
    // The 1/8 sheet is set first so that a reset of the picture would be noticed: after 2048 the
    // tip is back to "Slow", but the sheet still holds Slow_1_8X_Normal.png.
    const QString slowSheet = b.bar->button(1)->styleSheet();
    b.bar->onSlowedSpeed(2048);
    EXPECT_EQ(b.bar->button(1)->toolTip(), "Slow");
    EXPECT_EQ(b.bar->button(1)->styleSheet(), slowSheet);
    // The last table row left the Fast X8 sheet here, and 512 must not replace it.
    const QString fastSheet = b.bar->button(5)->styleSheet();
    b.bar->onFastedSpeed(512);
    EXPECT_EQ(b.bar->button(5)->styleSheet(), fastSheet);
}

// Pre Frame depends on the source alone and is off for source 1. Next Frame is off only when
// source 1 and the sync box come together.
TEST(PlaybackToolBar, FrameButtonRules)
{
    struct Case { int source; bool sync; bool preEnabled; bool nextEnabled; };
    const Case cases[] = {
        {1, false, false, true},
        {1, true, false, false},
        {0, false, true, true},
        {0, true, true, true},
    };
    for (const Case &c : cases) {
        // A new panel for each row keeps the source and sync state of one row out of the next.
        Bar b;
        b.box("Sync Play")->setChecked(c.sync);
        b.bar->onPlaySourceChanged(c.source);
        EXPECT_EQ(b.bar->button(2)->isEnabled(), c.preEnabled) << c.source << c.sync;
        EXPECT_EQ(b.bar->button(4)->isEnabled(), c.nextEnabled) << c.source << c.sync;
        // The sync box alone re-applies the rule for the stored source.
        b.box("Sync Play")->setChecked(!c.sync);
        // The box now holds !c.sync, so the rule is worked out with that value. Row {1, false}
        // turns sync on and expects Next Frame off; row {1, true} turns it off and expects it on.
        // Source 0 stays on either way.
        const bool nextAfter = !(c.source == 1 && !c.sync);
        EXPECT_EQ(b.bar->button(4)->isEnabled(), nextAfter) << c.source << c.sync;
    }
}

// Mode 0 shows SelectAll and Download, mode 1 shows Sync Play instead. The page is never shown, so
// isVisible() would be false for every control; isHidden() still tells which ones the panel itself
// has hidden.
TEST(PlaybackToolBar, RecordPanelModeShowsItsControls)
{
    Bar b;
    EXPECT_FALSE(b.box("SelectAll")->isHidden());
    EXPECT_FALSE(b.download()->isHidden());
    EXPECT_TRUE(b.box("Sync Play")->isHidden());

    QSignalSpy types(b.bar, &CPlaybackToolBtnPanel::emitChangeRecordPanelType);
    b.bar->setModeIndex(1);
    ASSERT_EQ(types.count(), 1);
    EXPECT_EQ(types[0][0].toInt(), 1);
    EXPECT_TRUE(b.box("SelectAll")->isHidden());
    EXPECT_TRUE(b.download()->isHidden());
    EXPECT_FALSE(b.box("Sync Play")->isHidden());

    // Going back must undo the switch, not just hide more controls.
    b.bar->setModeIndex(0);
    EXPECT_FALSE(b.box("SelectAll")->isHidden());
    EXPECT_TRUE(b.box("Sync Play")->isHidden());
}

TEST(PlaybackToolBar, WindowCount)
{
    Bar b;
    QSignalSpy modes(b.bar, &CPlaybackToolBtnPanel::changeWindowMode);
    QSignalSpy maximize(b.bar, &CPlaybackToolBtnPanel::emitMaximizeWindow);
    struct Case { int index; int windows; bool maximized; };
    // A windows value of 0 means that no changeWindowMode is expected. Index 3 only asks to
    // maximize, and the out-of-range -1 and 4 emit neither signal.
    const Case cases[] = {{0, 1, false}, {1, 4, false}, {2, 9, false}, {3, 0, true}, {-1, 0, false}, {4, 0, false}};
    for (const Case &c : cases) {
        // One panel and two spies serve all rows, so earlier emissions are dropped first.
        modes.clear();
        maximize.clear();
        b.bar->onWndModeChanged(c.index);
        EXPECT_EQ(modes.count(), c.windows ? 1 : 0) << c.index;
        if (c.windows)
            EXPECT_EQ(modes[0][0].toInt(), c.windows);
        EXPECT_EQ(maximize.count(), c.maximized ? 1 : 0) << c.index;
    }

    // The window-count box is the last combo box; leaving full screen puts it back.
    QComboBox *count = b.boxes().last();
    // The loop called the slot directly, which must leave the box's own selection alone.
    EXPECT_EQ(count->currentIndex(), 1);
    count->setCurrentIndex(2);
    b.bar->onWndModeChanged(3);
    // With its signals blocked, the box moves to 0 without the panel hearing of it. The restore to
    // 2 therefore has to come from what the panel remembered, and the full-screen index 3 must not
    // have replaced that.
    count->blockSignals(true);
    count->setCurrentIndex(0);
    count->blockSignals(false);
    b.bar->onSetWndModeNum();
    EXPECT_EQ(count->currentIndex(), 2);
}

// The test emits the panel's own signals, as a reporter of playback state would, and checks how
// the buttons follow.
TEST(PlaybackToolBar, PlayPauseAndStopFollowReports)
{
    Bar b;
    QToolButton *play = b.bar->button(3);
    emit b.bar->emitChangedPausedStyle(true);
    EXPECT_EQ(play->toolTip(), "Pause");
    EXPECT_TRUE(play->isChecked());
    EXPECT_TRUE(play->styleSheet().contains("/buttons/PauseNormal.png"));
    // This sheet applies only while the button is checked, so picture and checked state must
    // change together.
    EXPECT_TRUE(play->styleSheet().startsWith("QToolButton:checked"));

    emit b.bar->emitChangedPausedStyleFrame(false);
    EXPECT_EQ(play->toolTip(), "Play");
    EXPECT_FALSE(play->isChecked());
    // The false report uses a rule without :checked, which also applies to the now unchecked
    // button.
    EXPECT_TRUE(play->styleSheet().startsWith("QToolButton{border:0px;background-image:url("));
    EXPECT_TRUE(play->styleSheet().contains("/buttons/PlayNormal.png"));

    emit b.bar->emitChangedStopedStyle(false);
    EXPECT_FALSE(b.bar->button(6)->isEnabled());
    emit b.bar->emitChangedStopedStyle(true);
    EXPECT_TRUE(b.bar->button(6)->isEnabled());
}

#include "ToolBtnPanelTest.moc"
