/*
 * Checks FilterWidget, a text field with a clear button inside its right end. The tests type into
 * the editor, click the button or set the text by program, and compare the texts sent with
 * filterChanged. The button's fading is followed with a test clock that is stepped by hand, so the
 * results do not depend on real time.
 */
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "TestClock.h"
#include "widgets/FilterWidget.h"
#include "widgets/HintLineEdit.h"
#include "widgets/IconButton.h"

namespace {

struct Filter
{
    Filter()
    {
        widget.resize(200, 25);
        widget.show();
        // A widget has keyboard focus only in the active window, so the window is activated and
        // waited for before the editor gets the focus.
        QApplication::setActiveWindow(&widget);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&widget));
        widget.editor()->setFocus();
    }
    // Declared before the widget, so the clock is in place while the widget is built and until it
    // is gone.
    TestClock clock;
    FilterWidget widget{nullptr, FilterWidget::LayoutAlignNone};
};

// The text of each signal, in the order sent, so that a missing, doubled or misplaced report shows
// up.
QStringList texts(const QSignalSpy &spy)
{
    QStringList out;
    for (const auto &args : spy)
        out << args.at(0).toString();
    return out;
}

} // namespace

TEST(FilterWidgetTest, EveryKeystrokeReportsTheTextAndTheButtonFadesWithEmptiness)
{
    Filter f;
    EXPECT_EQ(f.widget.objectName(), "FileterWidget");
    EXPECT_EQ(f.widget.editor()->placeholderText(), "Filter");
    QSignalSpy changed(&f.widget, &FilterWidget::filterChanged);

    QTest::keyClick(f.widget.editor(), 'a');
    f.clock.step(200);
    EXPECT_FLOAT_EQ(f.widget.clearButton()->fader(), 1.0f);
    QTest::keyClick(f.widget.editor(), 'b');
    // Goes from "ab" to "a": the field is not empty yet, so the button must stay fully shown.
    QTest::keyClick(f.widget.editor(), Qt::Key_Backspace);
    f.clock.step(200);
    EXPECT_FLOAT_EQ(f.widget.clearButton()->fader(), 1.0f);
    QTest::keyClick(f.widget.editor(), Qt::Key_Backspace);
    // After 80 the fade is under way but not finished; a further 200 must complete it.
    f.clock.step(80);
    const float halfWay = f.widget.clearButton()->fader();
    EXPECT_GT(halfWay, 0.0f);
    EXPECT_LT(halfWay, 1.0f);
    f.clock.step(200);
    EXPECT_FLOAT_EQ(f.widget.clearButton()->fader(), 0.0f);
    EXPECT_EQ(texts(changed), QStringList({"a", "ab", "a", ""}));
}

TEST(FilterWidgetTest, ClearButtonEmptiesOnlyANonEmptyField)
{
    Filter f;
    QSignalSpy changed(&f.widget, &FilterWidget::filterChanged);
    QTest::mouseClick(f.widget.clearButton(), Qt::LeftButton);
    EXPECT_EQ(changed.count(), 0);
    QTest::keyClicks(f.widget.editor(), "cam");
    // Forgets the three signals from typing, so that what follows counts the click alone.
    changed.clear();
    QTest::mouseClick(f.widget.clearButton(), Qt::LeftButton);
    EXPECT_EQ(f.widget.text(), "");
    EXPECT_EQ(texts(changed), QStringList({""}));
}

TEST(FilterWidgetTest, SetTextIsSilentUntilTheNextShowing)
{
    Filter f;
    QSignalSpy changed(&f.widget, &FilterWidget::filterChanged);
    f.widget.setText("door");
    // The button fades in although no signal is sent: it follows the text, not filterChanged.
    f.clock.step(200);
    EXPECT_FLOAT_EQ(f.widget.clearButton()->fader(), 1.0f);
    EXPECT_EQ(changed.count(), 0);
    f.widget.hide();
    // Showing the widget reports the text it holds, and it does so again at the next showing
    // though the text is unchanged.
    f.widget.show();
    EXPECT_EQ(texts(changed), QStringList({"door"}));
    f.widget.hide();
    f.widget.show();
    EXPECT_EQ(texts(changed), QStringList({"door", "door"}));
}

TEST(FilterWidgetTest, ButtonCoversTheReservedRightEndOfTheField)
{
    for (auto mode : {FilterWidget::LayoutAlignRight, FilterWidget::LayoutAlignNone}) {
        FilterWidget widget(nullptr, mode);
        widget.setFixedHeight(25);
        widget.resize(300, 25);
        widget.show();
        HintLineEdit *editor = widget.editor();
        EXPECT_EQ(editor->height(), 25);
        EXPECT_EQ(editor->textMargins().right(), 22);
        const QRect button = widget.clearButton()->geometry();
        EXPECT_EQ(button.right(), editor->rect().right());
        // The button is 4 pixels wider than the 22 reserved by the text margin. In a field 300
        // wide it covers x 274 to 299.
        EXPECT_EQ(button.width(), 22 + 4);
        EXPECT_EQ(button.height(), editor->height());
        EXPECT_EQ(widget.clearButton()->toolTip(), "Clear text");
        // With LayoutAlignNone the editor fills the widget. Otherwise its right end must not pass
        // the widget's: an editor 200 wide may start at 100 at the most.
        if (mode == FilterWidget::LayoutAlignNone)
            EXPECT_EQ(editor->width(), 300);
        else
            EXPECT_LT(editor->x(), 300 - editor->width() + 1);
    }
}

TEST(FilterWidgetTest, RefusingFocusStillTakesItOnAClick)
{
    Filter f;
    QWidget other;
    f.widget.setRefuseFocus(true);
    EXPECT_TRUE(f.widget.refuseFocus());
    EXPECT_EQ(f.widget.editor()->focusPolicy(), Qt::NoFocus);
    // The fixture gave the editor the focus, so it is taken away first; otherwise the check after
    // the click would pass without the click doing anything.
    f.widget.editor()->clearFocus();
    // Qt gives no focus on a click under Qt::NoFocus, so the editor has to take it by its own
    // handling.
    QTest::mouseClick(f.widget.editor(), Qt::LeftButton);
    EXPECT_TRUE(f.widget.editor()->hasFocus());
    f.widget.setRefuseFocus(false);
    EXPECT_EQ(f.widget.editor()->focusPolicy(), Qt::StrongFocus);
}
