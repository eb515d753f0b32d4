/*
 * These tests cover small page widgets: which drags a page lets in, how it resets the cursor, how
 * a row box places its button and what a status strip shows. Drag and enter events are built by
 * hand and sent straight to the widget, so no real mouse or platform drag is involved. Each test
 * creates its temporary application folder before its widgets, so the folder is destroyed after
 * them.
 */
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "TempAppFolder.h"
#include "shell/CBottomWidget.h"
#include "widgets/CDropWidget.h"
#include "widgets/CItemOperationWidget.h"

namespace {

// What a page answers to a drag of these data from that source: accepted on enter, and the
// action a drop ends with (IgnoreAction when refused).
struct Answer
{
    bool enterAccepted;
    bool dropAccepted;
    Qt::DropAction dropAction;
};

// Qt fills a drag's source only during a real platform drag, so the page's test of the
// source is asked directly and the events are checked with no source.
Answer answerOf(CDropWidget &page, QMimeData *data)
{
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&page, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    // The drop starts as a refused copy. An accepted flag or a move action found afterwards must
    // therefore have been set while the page handled the event.
    drop.setDropAction(Qt::CopyAction);
    drop.ignore();
    QCoreApplication::sendEvent(&page, &drop);
    return {enter.isAccepted(), drop.isAccepted(), drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction};
}

} // namespace

TEST(PageBaseTest, DragsFromElsewhereLandHarmlesslyAndChannelDragsAreRefused)
{
    tarvik::test::TempAppFolder folder;
    CDropWidget page;
    // The child belongs to the page and is used below as a drag source inside it.
    auto *child = new QLabel("tree", &page);
    CDropWidget otherPage;
    QLabel outside;

    struct Case
    {
        const char *what;
        const char *format;
        // A byte array, because some values hold a zero byte and need an explicit length; a plain
        // C string would end there. "7\0tail" reads as "7" up to the zero and is refused, while
        // "\0tail" reads as empty and counts as no id.
        QByteArray value;
        bool accepted;
    };
    const Case cases[] = {
        {"text from another program", "text/plain", "hello", true},
        {"item-view drag", "application/x-qabstractitemmodeldatalist", "x", false},
        {"live channel", "realplayChannel_id", "1", false},
        {"video window", "exchangeChannel_id", "2", false},
        {"map item", "id", QByteArray("7\0tail", 6), false},
        {"empty id up to its zero byte", "id", QByteArray("\0tail", 5), true},
    };
    for (const Case &c : cases) {
        QMimeData data;
        data.setData(c.format, c.value);
        const Answer answer = answerOf(page, &data);
        EXPECT_EQ(answer.enterAccepted, c.accepted) << c.what;
        EXPECT_EQ(answer.dropAccepted, c.accepted) << c.what;
        // A refused drop is always reported as IgnoreAction, so the action is compared only for
        // accepted ones.
        if (c.accepted)
            EXPECT_EQ(answer.dropAction, Qt::MoveAction) << c.what;
        EXPECT_EQ(page.acceptsDrag(&otherPage, &data), c.accepted) << c.what;
    }

    QMimeData text;
    text.setText("x");
    EXPECT_FALSE(page.acceptsDrag(&page, &text)); // started on this page
    EXPECT_FALSE(page.acceptsDrag(child, &text)); // or inside it
    EXPECT_TRUE(page.acceptsDrag(&outside, &text));
    EXPECT_TRUE(page.acceptsDrag(nullptr, &text));
}

TEST(PageBaseTest, EnteringAPageResetsTheCursor)
{
    tarvik::test::TempAppFolder folder;
    CDropWidget page;
    page.setCursor(Qt::SizeHorCursor);
    // The event is sent by hand, so the result does not depend on where the real pointer is.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&page, &enter);
    EXPECT_EQ(page.cursor().shape(), Qt::ArrowCursor);
}

TEST(PageBaseTest, RowButtonBoxCentresItsButtonsAndIgnoresNull)
{
    tarvik::test::TempAppFolder folder;
    CItemOperationWidget box;
    EXPECT_EQ(box.objectName(), "ItemOperationWidget");
    // A null widget must leave the box untouched: the row stays at -1 instead of becoming 3.
    box.appendSubWidget(nullptr, 3);
    EXPECT_EQ(box.row(), -1);
    // Allocated without a parent because the box adopts it and later deletes it.
    auto *button = new QPushButton("Play");
    box.appendSubWidget(button, 2);
    EXPECT_EQ(box.row(), 2);
    EXPECT_EQ(button->parentWidget(), &box);
    box.resize(200, 40);
    box.show();
    // Lets pending layout events run before positions are read. In a box of 200 by 40 the centre
    // is (100, 20), with one pixel allowed because QRect::center() rounds to whole pixels.
    QTest::qWait(10);
    EXPECT_NEAR(button->geometry().center().x(), 100, 1);
    EXPECT_NEAR(button->geometry().center().y(), 20, 1);
}

TEST(PageBaseTest, StatusStripShowsUserAndTimeLabels)
{
    tarvik::test::TempAppFolder folder;
    CBottomWidget strip;
    // The labels are found by object name, so renaming one breaks the lookup. The texts are those
    // present right after construction, before anything updates the user or the time.
    const struct { const char *name; const char *text; } labels[] = {
        {"labelUserTag", "User:"}, {"labelUser", "admin"}, {"labelTimeTag", "Time:"}, {"labelTime", "2014/12/20  12:00:00"}};
    for (const auto &l : labels) {
        auto *label = strip.findChild<QLabel *>(l.name);
        ASSERT_NE(label, nullptr) << l.name;
        EXPECT_EQ(label->text(), l.text);
        EXPECT_TRUE(label->styleSheet().contains("color:rgb(92,101,118)"));
    }
    EXPECT_EQ(strip.objectName(), "CBottomWidget");
}
