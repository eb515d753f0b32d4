/*
 * Lays out boxes of fixed size in a FlowLayout and compares their pixel positions with sums worked
 * out by hand. Most tests call setGeometry() themselves on a host that stays hidden; the resize
 * test shows the host and lets Qt pass the new size on. Widgets belong to the host, layout items
 * to the layout until takeAt() hands them out.
 */
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include "widgets/FlowLayout.h"

namespace {

// Equal minimum and maximum sizes overrule the empty label's own size hint, so positions follow
// from w and h alone.
QWidget *fixedBox(QWidget *parent, int w, int h)
{
    auto *box = new QLabel(parent);
    box->setFixedSize(w, h);
    return box;
}

// Counts how many items a layout deleted.
struct CountedItem : QSpacerItem
{
    explicit CountedItem(int *deleted) : QSpacerItem(10, 10), m_deleted(deleted) {}
    ~CountedItem() override { ++*m_deleted; }
    int *m_deleted;
};

} // namespace

TEST(FlowLayoutTest, RowsWrapAtTheAvailableWidth)
{
    // 180 leaves 160 inside the margins, exactly 3 x 50 + 2 x 5; at 179 the third item wraps. Two
    // rows need 10 + 20 + 7 + 20 + 10 = 67.
    struct Case { int width; QList<QPoint> positions; int height; };
    // margin 10, horizontal gap 5, vertical gap 7, five items of 50 x 20
    const Case cases[] = {
        {180, {{10, 10}, {65, 10}, {120, 10}, {10, 37}, {65, 37}}, 67},
        {179, {{10, 10}, {65, 10}, {10, 37}, {65, 37}, {10, 64}}, 94},
        {1000, {{10, 10}, {65, 10}, {120, 10}, {175, 10}, {230, 10}}, 40},
        // narrower than one item: one per row, never an empty row
        {30, {{10, 10}, {10, 37}, {10, 64}, {10, 91}, {10, 118}}, 148},
    };
    for (const Case &c : cases) {
        QWidget host;
        auto *layout = new FlowLayout(&host, 10, 5, 7);
        QList<QWidget *> boxes;
        for (int i = 0; i < 5; ++i) {
            boxes << fixedBox(&host, 50, 20);
            layout->addWidget(boxes.last());
        }
        EXPECT_EQ(layout->heightForWidth(c.width), c.height) << c.width;
        layout->setGeometry(QRect(0, 0, c.width, c.height));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(boxes[i]->pos(), c.positions[i]) << "width " << c.width << " item " << i;
    }
}

TEST(FlowLayoutTest, HeightForWidthMovesNothingAndHiddenItemsTakeNoPlace)
{
    QWidget host;
    // The host is never shown, so no box is visible, yet each takes its place until hide() is
    // called on it.
    auto *layout = new FlowLayout(&host, 0, 0, 0);
    QWidget *a = fixedBox(&host, 40, 10);
    QWidget *b = fixedBox(&host, 40, 10);
    QWidget *c = fixedBox(&host, 40, 10);
    layout->addWidget(a);
    layout->addWidget(b);
    layout->addWidget(c);
    layout->setGeometry(QRect(0, 0, 120, 10));
    EXPECT_EQ(c->pos(), QPoint(80, 0));
    EXPECT_EQ(layout->heightForWidth(40), 30);
    EXPECT_EQ(c->pos(), QPoint(80, 0));
    b->hide();
    layout->setGeometry(QRect(0, 0, 80, 10));
    EXPECT_EQ(c->pos(), QPoint(40, 0));
}

TEST(FlowLayoutTest, NegativeSpacingsFallBackToTheLayoutSpacing)
{
    // As the record plan page sets it up: spacings left to the layout, then margins 20 and spacing 30.
    QWidget host;
    auto *layout = new FlowLayout(&host, -1, -1, -1);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(30);
    QList<QWidget *> boxes;
    for (int i = 0; i < 3; ++i) {
        boxes << fixedBox(&host, 100, 50);
        layout->addWidget(boxes.last());
    }
    // 230 is left between the margins, just enough for 100 + 30 + 100, so the third box wraps to y
    // = 20 + 50 + 30.
    layout->setGeometry(QRect(0, 0, 270, 300));
    EXPECT_EQ(boxes[1]->pos(), QPoint(150, 20));
    EXPECT_EQ(boxes[2]->pos(), QPoint(20, 100));
    EXPECT_EQ(layout->horizontalSpacing(), host.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &host));
}

TEST(FlowLayoutTest, ResizingTheHostReflowsTheItems)
{
    QWidget host;
    auto *layout = new FlowLayout(&host, 0, 10, 10);
    QList<QWidget *> boxes;
    for (int i = 0; i < 4; ++i) {
        boxes << fixedBox(&host, 60, 30);
        layout->addWidget(boxes.last());
    }
    host.resize(300, 200);
    host.show();
    // Settles any pending layout now instead of in the event loop.
    layout->activate();
    EXPECT_EQ(boxes[3]->pos(), QPoint(210, 0));
    host.resize(140, 200);
    layout->activate();
    EXPECT_EQ(boxes[2]->pos(), QPoint(0, 40));
    EXPECT_EQ(boxes[3]->pos(), QPoint(70, 40));
}

TEST(FlowLayoutTest, ItemAccessMinimumSizeAndOwnership)
{
    int deleted = 0;
    {
        FlowLayout layout(20, 5, 5);
        // Without items the result is 20 + 20 - 1: both margins added to a default-built QSize,
        // which is -1 x -1.
        EXPECT_EQ(layout.minimumSize(), QSize(39, 39));
        EXPECT_EQ(layout.sizeHint(), QSize(39, 39));
        EXPECT_FALSE(layout.expandingDirections() & Qt::Horizontal);
        EXPECT_TRUE(layout.hasHeightForWidth());

        auto *item = new CountedItem(&deleted);
        item->changeSize(100, 30);
        layout.addItem(item);
        auto *minItem = new QWidgetItem(new QWidget);
        minItem->widget()->setMinimumSize(100, 30);
        layout.addItem(minItem);
        EXPECT_EQ(layout.minimumSize(), QSize(140, 70));

        layout.addItem(new CountedItem(&deleted));
        EXPECT_EQ(layout.count(), 3);
        EXPECT_EQ(layout.itemAt(-1), nullptr);
        EXPECT_EQ(layout.itemAt(3), nullptr);
        EXPECT_EQ(layout.takeAt(3), nullptr);
        EXPECT_EQ(layout.takeAt(-1), nullptr);
        QLayoutItem *taken = layout.takeAt(1);
        EXPECT_EQ(taken, minItem);
        // takeAt() passed the item to the caller, and a QWidgetItem does not delete its widget.
        // The widget goes first because it is reached through the item.
        delete taken->widget();
        delete taken;
        EXPECT_EQ(layout.count(), 2);
    }
    // The two spacers went with the layout; the counter sits outside the block to outlive them.
    EXPECT_EQ(deleted, 2);
}
