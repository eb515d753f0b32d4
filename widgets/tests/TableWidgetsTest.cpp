/*
 * Checks a table view with an optional frozen first column, and a delegate that paints an upgrade
 * progress bar. The table tests send key, mouse and scroll bar input to shown widgets, then
 * compare the table with its overlay view, which shares the table's model and selection model. The
 * delegate test needs no window: it paints into an image in memory and probes single pixels.
 */
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

#include "widgets/CItemProcessbarDelegate.h"
#include "widgets/FreezeTableWidget.h"

namespace {

// The leading number falls as the row rises: with 5 rows, row 0 starts with "05" and row 4 with
// "01". An ascending sort therefore has to reverse the rows, and the zero padding keeps text order
// equal to number order up to 99 rows.
QStandardItemModel *makeModel(QObject *parent, int rows, int columns)
{
    auto *model = new QStandardItemModel(rows, columns, parent);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            model->setItem(r, c, new QStandardItem(QString("%1-%2").arg(rows - r, 2, 10, QChar('0')).arg(c)));
    return model;
}

struct FrozenTable
{
    explicit FrozenTable(int rows = 5, int columns = 6)
    {
        // The table is the model's parent, so it also deletes the model.
        model = makeModel(&table, rows, columns);
        table.resize(300, 200);
        table.init(model, true);
        table.show();
        QApplication::setActiveWindow(&table);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&table));
    }
    FreezeTableWidget table;
    QStandardItemModel *model = nullptr;
};

} // namespace

TEST(FreezeTableTest, FrozenViewCoversOnlyTheFirstColumnAndFollowsIt)
{
    FrozenTable t;
    QTableView *frozen = t.table.frozenView();
    ASSERT_NE(frozen, nullptr);
    EXPECT_EQ(frozen->objectName(), "TableFrozen");
    EXPECT_EQ(frozen->selectionModel(), t.table.selectionModel());
    EXPECT_FALSE(frozen->isColumnHidden(0));
    for (int c = 1; c < 6; ++c)
        EXPECT_TRUE(frozen->isColumnHidden(c));
    EXPECT_EQ(frozen->geometry().x(), t.table.verticalHeader()->width() + t.table.frameWidth());
    EXPECT_EQ(frozen->width(), t.table.columnWidth(0));

    t.table.horizontalHeader()->resizeSection(0, 140);
    EXPECT_EQ(frozen->columnWidth(0), 140);
    EXPECT_EQ(frozen->width(), 140);
    t.table.horizontalHeader()->resizeSection(1, 33);
    EXPECT_EQ(frozen->columnWidth(0), 140);

    t.table.verticalHeader()->resizeSection(2, 41);
    EXPECT_EQ(frozen->rowHeight(2), 41);
    t.table.setRowHeight(4, 50);
    // The insert pushes the 50-pixel row from index 4 to 5, so the next check shows whether the
    // overlay's row heights move along with the rows.
    t.model->insertRow(0);
    EXPECT_EQ(frozen->rowHeight(5), t.table.rowHeight(5));

    // Both views scroll vertically together.
    for (int i = 0; i < 30; ++i)
        t.model->appendRow(new QStandardItem("x"));
    QCoreApplication::processEvents(); // scroll ranges follow the rows on the next layout pass
    // The model now has 5 + 1 + 30 = 36 rows. A range counted in rows would end below 60, so the
    // bar can hold this value only when it scrolls by pixel.
    t.table.verticalScrollBar()->setValue(60);
    EXPECT_EQ(frozen->verticalScrollBar()->value(), 60);
}

TEST(FreezeTableTest, SortingTheTableSortsTheSharedModel)
{
    FrozenTable t;
    t.table.setSortingEnabled(true);
    t.table.sortByColumn(0, Qt::AscendingOrder);
    EXPECT_EQ(t.model->item(0, 0)->text(), "01-0");
    EXPECT_EQ(t.table.frozenView()->model()->index(0, 0).data().toString(), "01-0");
    const QRect header = t.table.horizontalHeader()->geometry();
    const int x = t.table.horizontalHeader()->sectionViewportPosition(2) + 5;
    QTest::mouseClick(t.table.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, header.height() / 2));
    EXPECT_EQ(t.table.horizontalHeader()->sortIndicatorSection(), 2);
}

TEST(FreezeTableTest, EditingACellWritesTheModel)
{
    FrozenTable t;
    const QModelIndex cell = t.model->index(1, 2);
    t.table.setCurrentIndex(cell);
    QTest::keyClick(&t.table, Qt::Key_F2);
    // The editor is found through keyboard focus; the asserts end the test if F2 opened none,
    // before any text is typed.
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, &t.table);
    QTest::keySequence(editor, QKeySequence::SelectAll);
    QTest::keyClicks(editor, "changed");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits on a queued call
    EXPECT_EQ(t.model->data(cell).toString(), "changed");
}

TEST(FreezeTableTest, TheFirstColumnIsNeverScrolledTo)
{
    // As the device list page uses it: first column not frozen.
    FreezeTableWidget table;
    QStandardItemModel *model = makeModel(&table, 40, 6);
    table.init(model, false);
    table.resize(300, 200);
    table.show();
    QApplication::setActiveWindow(&table);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&table));
    table.setCurrentIndex(model->index(0, 0));
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(&table, Qt::Key_Down);
    EXPECT_EQ(table.currentIndex().row(), 30);
    // Row 30 is current, yet the view has not moved, because reaching a cell in column 0 does not
    // scroll. One step right makes column 1 current, and only then does the row come into view.
    EXPECT_EQ(table.verticalScrollBar()->value(), 0);

    // Other columns scroll as usual.
    QTest::keyClick(&table, Qt::Key_Right);
    EXPECT_EQ(table.currentIndex().column(), 1);
    EXPECT_GT(table.verticalScrollBar()->value(), 0);
}

TEST(FreezeTableTest, MovingLeftBringsACellOutFromUnderTheFrozenColumn)
{
    FrozenTable t(5, 12);
    t.table.horizontalScrollBar()->setValue(t.table.horizontalScrollBar()->maximum());
    const int last = 11;
    t.table.setCurrentIndex(t.model->index(0, last));
    for (int i = 0; i < last - 1; ++i)
        QTest::keyClick(&t.table, Qt::Key_Left);
    EXPECT_EQ(t.table.currentIndex().column(), 1);
    // visualRect() uses viewport coordinates, and the overlay covers the viewport from x = 0 over
    // the width of column 0. A cell starting further left than that width would be partly hidden.
    EXPECT_GE(t.table.visualRect(t.table.currentIndex()).left(), t.table.frozenView()->columnWidth(0));
}

TEST(FreezeTableTest, WithoutFreezingThereIsNoOverlay)
{
    FreezeTableWidget table;
    QStandardItemModel model(3, 3);
    table.init(&model, false);
    EXPECT_EQ(table.frozenView(), nullptr);
    EXPECT_EQ(table.verticalScrollBar()->objectName(), "VerticalScrollBar");
    EXPECT_EQ(table.horizontalScrollBar()->objectName(), "HorizontalScrollBar");
    EXPECT_EQ(table.horizontalScrollMode(), QAbstractItemView::ScrollPerPixel);
}

TEST(ProgressDelegateTest, DrawsBarAndPercentageByProgress)
{
    // barWidth is progress * 200 / 1000, so 450 gives 90 and 1200 gives 240, while the text stops
    // at 100%. A progress of -1000 expects a 200-pixel bar in red. When barWidth is 0, colour is
    // not looked at.
    struct Case { int progress; QRgb colour; int barWidth; const char *text; };
    // cell 205 x 25: the bar runs over at most 200 pixels
    const Case cases[] = {
        {450, qRgb(0, 255, 0), 90, "Upgrading(45%)"},
        {10, qRgb(0, 255, 0), 2, "Upgrading"},
        {0, 0, 0, "Upgrading"},
        {-1000, qRgb(255, 0, 0), 200, "Upgrading"},
        {1000, qRgb(0, 255, 0), 200, "Upgrading(100%)"},
        {1200, qRgb(0, 255, 0), 240, "Upgrading(100%)"},
    };
    CItemProcessbarDelegate delegate;
    for (const Case &c : cases) {
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), c.progress, Qt::UserRole);
        model.setData(model.index(0, 0), "Upgrading", Qt::EditRole);
        // The image is wider than the cell so that the furthest probe, at x = 2 + 240 + 1 = 243
        // for progress 1200, still lies inside it.
        QImage image(300, 25, QImage::Format_RGB32);
        image.fill(Qt::white);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 205, 25);
        {
            QPainter painter(&image);
            delegate.paint(&painter, option, model.index(0, 0));
        }
        const int y = 3; // above the text
        if (c.barWidth > 0) {
            EXPECT_EQ(image.pixel(2, y), c.colour) << c.progress;
            // The bar starts at x = 2. For 450 it covers 2 to 91, and the white check after the
            // branch looks at 93, which leaves one pixel of tolerance at the end.
            EXPECT_EQ(image.pixel(2 + c.barWidth - 1, y), c.colour) << c.progress;
        } else {
            EXPECT_EQ(image.pixel(2, y), qRgb(255, 255, 255)) << c.progress;
        }
        EXPECT_EQ(image.pixel(2 + c.barWidth + 1, y), qRgb(255, 255, 255)) << c.progress;
        EXPECT_EQ(CItemProcessbarDelegate::barText("Upgrading", c.progress), QString(c.text)) << c.progress;
        EXPECT_EQ(delegate.sizeHint(option, model.index(0, 0)), QSize(205, 25));
    }
}
