/*
 * Types, pastes and sets addresses in a CMyIpAddrEdit and checks the joined text, the focused part
 * and the signals. The text is the contents of four child line edits joined by dots, so an empty
 * editor still reads as three dots. An invalid setText() empties all parts, an invalid paste
 * changes nothing, and typed keys are judged one by one. textchanged also follows the program's
 * changes; textedited reports only the user's.
 */
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "widgets/CMyIpAddrEdit.h"
#include "widgets/CMyIpPartLineEdit.h"

namespace {

struct Editor
{
    // Focus can only be tested in an active window, hence the wait. EXPECT_ is used because
    // ASSERT_ returns from the function in a way a constructor does not allow.
    Editor()
    {
        edit.resize(200, 24);
        edit.show();
        QApplication::setActiveWindow(&edit);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&edit));
        parts = edit.findChildren<CMyIpPartLineEdit *>();
        // The parts are sorted so that parts[i] counts from the left, whatever order
        // findChildren() gives.
        std::sort(parts.begin(), parts.end(),
                  [](CMyIpPartLineEdit *a, CMyIpPartLineEdit *b) { return a->partIndex() < b->partIndex(); });
    }
    int focusedPart() const
    {
        for (int i = 0; i < parts.size(); ++i)
            if (parts[i]->hasFocus())
                return i;
        return -1;
    }
    CMyIpAddrEdit edit;
    QList<CMyIpPartLineEdit *> parts;
};

} // namespace

TEST(IpAddressEditTest, SetTextTakesOnlyWholeValidAddresses)
{
    struct Case { const char *input; const char *shown; };
    const Case cases[] = {
        {"192.168.1.10", "192.168.1.10"},
        {"010.001.1.1", "010.001.1.1"},
        {"0.0.0.0", "0.0.0.0"},
        {"255.255.255.255", "255.255.255.255"},
        {"192.168.1", "..."},
        {"192.168.1.256", "..."},
        {"192.168.1.1.5", "..."},
        {"", "..."},
        {"192.168. 1.1", "..."},
        {" 192.168.1.1", "..."},
        {"1234.1.1.1", "..."},
        {"a.b.c.d", "..."},
    };
    for (const Case &c : cases) {
        CMyIpAddrEdit edit;
        // Starting from a full address shows that a refused text empties the parts instead of
        // leaving the old address.
        edit.setText("9.9.9.9");
        QSignalSpy changed(&edit, &CMyIpAddrEdit::textchanged);
        QSignalSpy edited(&edit, &CMyIpAddrEdit::textedited);
        edit.setText(QString::fromLatin1(c.input));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown)) << c.input;
        EXPECT_LE(changed.count(), 4) << c.input;
        EXPECT_GE(changed.count(), 1) << c.input;
        EXPECT_EQ(changed.last().at(0).toString(), edit.text()) << c.input;
        EXPECT_EQ(edited.count(), 0) << c.input;
    }
}

TEST(IpAddressEditTest, TextIsBuiltFromTheFourPartsAndChangesAreReportedWhole)
{
    CMyIpAddrEdit edit;
    EXPECT_EQ(edit.text(), "...");
    QSignalSpy changed(&edit, &CMyIpAddrEdit::textchanged);
    edit.setText("10.0.0.10");
    // One signal per changed part, each with the whole text of that moment.
    ASSERT_EQ(changed.count(), 4);
    EXPECT_EQ(changed.at(0).at(0).toString(), "10...");
    EXPECT_EQ(changed.at(3).at(0).toString(), "10.0.0.10");
    changed.clear();
    // Three parts keep their value and stay silent; only the change from 10 to 11 is reported.
    edit.setText("10.0.0.11");
    EXPECT_EQ(changed.count(), 1);
}

TEST(IpAddressEditTest, TypingMovesOnOnlyWhenNoFurtherDigitCouldFit)
{
    // A part moves on when another digit would exceed 255 or three digits are in: 25 waits because
    // 250 to 255 still fit, 26 moves because 260 does not. For 2565 the 6 is refused and the 5
    // makes 255. For 999 the part is done at 99, so the third 9 lands in the next part.
    struct Case { const char *keys; const char *text; int focus; };
    const Case cases[] = {
        {"25", "25...", 0},
        {"26", "26...", 1},
        {"192", "192...", 1},
        {"1", "1...", 0},
        {"256", "25...", 0},      // a third digit above 255 is refused
        {"2565", "255...", 1},
        {"999", "99.9..", 1},
        {"a", "...", 0},
        {"-1", "1...", 0},
        {"1.2.3.4", "1.2.3.4", 3},
        {"192168001010", "192.168.001.010", 3},
        {"10.20.30.2555", "10.20.30.255", 3}, // the last part never moves on and keeps three digits
    };
    for (const Case &c : cases) {
        Editor e;
        e.parts[0]->setFocus();
        QTest::keyClicks(e.parts[0], QString());
        for (char ch : std::string(c.keys)) {
            // Looked up for each key, because the key before may have moved the focus to the next
            // part.
            QWidget *target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            QTest::keyClick(target, ch);
        }
        EXPECT_EQ(e.edit.text(), QString::fromLatin1(c.text)) << c.keys;
        EXPECT_EQ(e.focusedPart(), c.focus) << c.keys;
    }
}

TEST(IpAddressEditTest, TypingReportsEditsAndDotSelectsTheNextPart)
{
    Editor e;
    e.edit.setText("1.2.3.4");
    QSignalSpy edited(&e.edit, &CMyIpAddrEdit::textedited);
    e.parts[0]->setFocus();
    e.parts[0]->end(false);
    // The dot moves the focus and selects the next part but is no edit itself, so the 7 replaces
    // the 2 and is the one edit reported.
    QTest::keyClick(e.parts[0], Qt::Key_Period);
    EXPECT_EQ(e.focusedPart(), 1);
    EXPECT_EQ(e.parts[1]->selectedText(), "2");
    QTest::keyClick(e.parts[1], '7');
    EXPECT_EQ(e.edit.text(), "1.7.3.4");
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0).at(0).toString(), "1.7.3.4");
}

TEST(IpAddressEditTest, ArrowKeysCrossPartsOnlyAtTheirEnds)
{
    Editor e;
    e.edit.setText("11.22.33.44");
    e.parts[1]->setFocus();
    e.parts[1]->setCursorPosition(1);
    QTest::keyClick(e.parts[1], Qt::Key_Left); // to position 0, stays
    EXPECT_EQ(e.focusedPart(), 1);
    // Crossing to the left lands behind the last digit of the part before, here position 2 of 11,
    // with nothing selected; crossing to the right lands at position 0.
    QTest::keyClick(e.parts[1], Qt::Key_Left);
    EXPECT_EQ(e.focusedPart(), 0);
    EXPECT_EQ(e.parts[0]->cursorPosition(), 2);
    EXPECT_FALSE(e.parts[0]->hasSelectedText());
    QTest::keyClick(e.parts[0], Qt::Key_Right);
    EXPECT_EQ(e.focusedPart(), 1);
    EXPECT_EQ(e.parts[1]->cursorPosition(), 0);

    e.parts[0]->setFocus();
    e.parts[0]->home(false);
    QTest::keyClick(e.parts[0], Qt::Key_Left);
    EXPECT_EQ(e.focusedPart(), 0);
    e.parts[3]->setFocus();
    e.parts[3]->end(false);
    QTest::keyClick(e.parts[3], Qt::Key_Right);
    EXPECT_EQ(e.focusedPart(), 3);
}

TEST(IpAddressEditTest, PasteKeepsAValidAddressOrRefuses)
{
    // A whole address replaces all four parts wherever it is pasted, with surrounding white space
    // removed; a lone number goes into the part itself. setText(), on the other hand, refuses a
    // leading space.
    struct Case { const char *before; int part; const char *clip; const char *after; bool edited; };
    const Case cases[] = {
        {"...", 0, "10.0.0.1", "10.0.0.1", true},
        {"1.2.3.4", 2, " 172.16.5.4\n", "172.16.5.4", true},
        {"1.2.3.4", 0, "10.0.0.256", "1.2.3.4", false},
        {"1.2.3.4", 0, "10.0.0", "1.2.3.4", false},
        {"1.2.3.4", 1, "abc", "1.2.3.4", false},
        {"1.2.3.4", 1, "300", "1.2.3.4", false},
        {"1.2.3.4", 3, "-5", "1.2.3.4", false},
        {"...", 1, "12", ".12..", true},
        {"1.2.3.4", 0, "", "1.2.3.4", false},
    };
    for (const Case &c : cases) {
        Editor e;
        e.edit.setText(QString::fromLatin1(c.before));
        QSignalSpy edited(&e.edit, &CMyIpAddrEdit::textedited);
        QApplication::clipboard()->setText(QString::fromLatin1(c.clip));
        e.parts[c.part]->setFocus();
        // With the old number selected, a refused paste that had already deleted the selection
        // would show as lost text.
        e.parts[c.part]->selectAll();
        QTest::keySequence(e.parts[c.part], QKeySequence::Paste);
        EXPECT_EQ(e.edit.text(), QString::fromLatin1(c.after)) << c.clip;
        EXPECT_EQ(edited.count() > 0, c.edited) << c.clip;
    }
}

TEST(IpAddressEditTest, ContextMenuPasteIsCheckedToo)
{
    Editor e;
    e.edit.setText("1.2.3.4");
    for (const char *clip : {"999", "8.8.4.4"}) {
        QApplication::clipboard()->setText(QString::fromLatin1(clip));
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), e.parts[0]->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(e.parts[0], &menuEvent);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction *paste = nullptr;
        // Qt appends the shortcut after a tab, so only the text before it is compared.
        for (QAction *action : menu->actions())
            if (action->text().section('\t', 0, 0) == QLineEdit::tr("&Paste"))
                paste = action;
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        menu->close();
    }
    EXPECT_EQ(e.edit.text(), "8.8.4.4");
}

TEST(IpAddressEditTest, PartsShareTheWidthAndTheLastTakesTheRest)
{
    CMyIpAddrEdit edit;
    edit.resize(203, 24);
    edit.show();
    auto parts = edit.findChildren<CMyIpPartLineEdit *>();
    std::sort(parts.begin(), parts.end(),
              [](CMyIpPartLineEdit *a, CMyIpPartLineEdit *b) { return a->partIndex() < b->partIndex(); });
    ASSERT_EQ(parts.size(), 4);
    // 203 / 4 gives 50 for the first three parts, and 203 - 150 = 53 is left for the last.
    EXPECT_EQ(parts[0]->geometry(), QRect(0, 0, 50, 24));
    EXPECT_EQ(parts[2]->geometry(), QRect(100, 0, 50, 24));
    EXPECT_EQ(parts[3]->geometry(), QRect(150, 0, 53, 24));
    const auto dots = edit.findChildren<QLabel *>();
    ASSERT_EQ(dots.size(), 3);
    QList<QRect> dotRects;
    for (QLabel *dot : dots)
        dotRects << dot->geometry();
    // A dot is 6 wide and centred on the border between two parts: 50 - 3 = 47 and 150 - 3 = 147.
    EXPECT_TRUE(dotRects.contains(QRect(47, 1, 6, 22)));
    EXPECT_TRUE(dotRects.contains(QRect(147, 1, 6, 22)));

    // The editor's own setEnabled() passes the state to the parts and leaves the editor itself
    // enabled. QWidget::setEnabled() is not virtual, so a call through a QWidget pointer takes
    // another path.
    edit.setEnabled(false);
    for (auto *part : parts)
        EXPECT_FALSE(part->isEnabled());
    EXPECT_TRUE(edit.isEnabled());
}
