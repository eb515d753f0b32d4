// The motion region grids: one cell store, sizing and hit test under two mouse rules and two
// ways of drawing the selection.
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "TempAppFolder.h"
#include "core/CStyleManager.h"
#include "devconfig/alarms/CJQMotionDetectArea.h"
#include "devconfig/alarms/CMotionDetectArea.h"
#include "MouseDrive.h"

namespace {

// Neither side divides evenly by the 18 x 22 layout used below: 711 / 22 is 32 with 7 left over
// and 401 / 18 is 22 with 5 left over. That remainder is what the tests of the last row and column
// look at, so a rounder size would empty them of meaning.
constexpr int kWidth = 711;
constexpr int kHeight = 401;
// The same colour as the #00a0ff written by Skinned (0xa0 is 160); the two have to change
// together.
const QColor kUnselected(0, 160, 255);
const QColor kPicture(0, 200, 0);

// A skin whose colour 36 (unselected cells) is told apart from the white lines and the picture.
struct Skinned
{
    // The style file has to be in place before loadStyles() runs, because that call is what brings
    // the colour in. The tests that compare pixels with kUnselected create a Skinned ahead of the
    // grid they draw.
    Skinned()
    {
        folder.writeFile("skin/default/skin.xml",
                         R"(<skin><Color><c name="#MotionDetectAreaBack" value="#00a0ff"/></Color></skin>)");
        CStyleManager::loadStyles();
    }
    ~Skinned() { CStyleManager::loadStyles(); }
    tarvik::test::TempAppFolder folder;
};

using GridFactory = std::function<std::unique_ptr<CMotionGridBase>()>;
// Holds a factory and not a grid, for two reasons: the loops get a fresh grid for each case, and
// no QWidget is built during static initialisation, before a QApplication exists.
struct Variant
{
    const char *name;
    GridFactory make;
};
const Variant kVariants[] = {
    {"free selection", [] { return std::unique_ptr<CMotionGridBase>(new CMotionDetectArea(nullptr, kWidth, kHeight)); }},
    {"rectangle selection", [] { return std::unique_ptr<CMotionGridBase>(new CJQMotionDetectArea(nullptr, kWidth, kHeight)); }},
};

// QRect::center() works in whole pixels: for the 44 x 33 cell (0, 0) it gives (21, 16), well away
// from the lines on which the hit test would choose the neighbouring cell.
QPoint centre(const CMotionGridBase &grid, int row, int col)
{
    return grid.cellRect(row, col).center();
}

// Scans the whole 36 x 36 store and not just the rows and columns in play, so a value left beyond
// the current counts is seen too. Any non-zero value counts as one, negative ones included.
int countSelected(const CMotionGridBase &grid)
{
    int n = 0;
    for (int r = 0; r < CMotionGridBase::MaxCells; ++r)
        for (int c = 0; c < CMotionGridBase::MaxCells; ++c)
            n += grid.GetGridValue(r, c) != 0;
    return n;
}

void press(QWidget *w, const QPoint &at)
{
    mouse::send(w, QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton);
}

// The button state is empty here because Qt reports the buttons still held after a release, while
// the button argument names the one let go.
void release(QWidget *w, const QPoint &at)
{
    mouse::send(w, QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton);
}

// mouse::drag takes its moves as offsets from the press point, hence the subtraction. The pointer
// jumps to the target in a single move, so the cells in between change only if the grid works out
// the swept rectangle itself.
void dragCells(CMotionGridBase &grid, int fromRow, int fromCol, int toRow, int toCol)
{
    const QPoint from = centre(grid, fromRow, fromCol);
    mouse::drag(&grid, from, {centre(grid, toRow, toCol) - from});
}

// One flat colour, so scaling the 160 x 90 picture to the grid cannot change a pixel, and PNG is
// lossless, so drawn pixels can be compared with kPicture exactly. The failure check is an EXPECT
// because ASSERT cannot be used in a function that returns a value.
QString pictureFile(const QTemporaryDir &dir)
{
    QImage image(160, 90, QImage::Format_RGB32);
    image.fill(kPicture);
    const QString path = dir.filePath("capture.png");
    EXPECT_TRUE(image.save(path));
    return path;
}

} // namespace

TEST(MotionGridTest, RowAndColumnCountsOutsideOneTo36AreRefused)
{
    struct Case
    {
        short rows, cols;
        bool taken;
    };
    // Either count out of range refuses the pair: 12 x 37 must leave 18 x 22 standing and not take
    // over the 12 rows.
    const Case cases[] = {{0, 16, false}, {12, 37, false}, {-1, 5, false}, {37, 1, false},
                          {36, 36, true}, {1, 1, true},    {12, 16, true}};
    for (const Variant &variant : kVariants) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(variant.name) + ": " + std::to_string(c.rows) + " x " + std::to_string(c.cols));
            auto grid = variant.make();
            // A layout other than the default 12 x 16 goes in first, so that a refused call can be
            // told from one that falls back to the default.
            ASSERT_TRUE(grid->SetGridRowCol(18, 22));
            grid->SetGridValue(5, 5, 9);
            EXPECT_EQ(grid->SetGridRowCol(c.rows, c.cols), c.taken);
            EXPECT_EQ(grid->rowCount(), c.taken ? c.rows : 18);
            EXPECT_EQ(grid->columnCount(), c.taken ? c.cols : 22);
            // Cell sizes are whole-number divisions of the grid size and must follow the counts:
            // 36 x 36 gives cells 19 wide and 11 high, and a refused call keeps 32 x 22.
            EXPECT_EQ(grid->cellHeight(), kHeight / grid->rowCount());
            EXPECT_EQ(grid->cellWidth(), kWidth / grid->columnCount());
            EXPECT_EQ(grid->GetGridValue(5, 5), 9); // a new layout keeps the values
        }
    }
}

TEST(MotionGridTest, ValuesAreStoredAndReadOnlyWithin36By36)
{
    for (const Variant &variant : kVariants) {
        SCOPED_TRACE(variant.name);
        auto grid = variant.make();
        EXPECT_EQ(grid->rowCount(), 12);
        EXPECT_EQ(grid->columnCount(), 16);
        EXPECT_EQ(countSelected(*grid), 0);
        // The QPoint is just a pair here: x is the row and y the column.
        for (const QPoint outside : {QPoint(36, 0), QPoint(-1, 0), QPoint(0, 36), QPoint(0, -1)})
            grid->SetGridValue(outside.x(), outside.y(), 1);
        EXPECT_EQ(countSelected(*grid), 0);
        // Both values are written under 12 x 16, where (35, 35) is already outside the counts: the
        // store accepts any index from 0 to 35 whatever the layout.
        grid->SetGridValue(35, 35, 7);
        grid->SetGridValue(0, 0, -5);
        ASSERT_TRUE(grid->SetGridRowCol(2, 2));
        EXPECT_EQ(grid->GetGridValue(35, 35), 7); // beyond the counts: kept, out of play
        EXPECT_EQ(grid->GetGridValue(0, 0), -5);
        EXPECT_EQ(grid->GetGridValue(0, 36), 0);
        EXPECT_EQ(grid->GetGridValue(36, 35), 0);
        EXPECT_EQ(grid->GetGridValue(-1, 0), 0);
        // The low 32 bits of 1 << 33 are zero, so an index narrowed to int would land on row 0 and
        // return the -5 stored there instead of 0.
        EXPECT_EQ(grid->GetGridValue(1L << 33, 0), 0);
    }
}

TEST(MotionGridTest, CellsFillTheGridWithTheRemainderInTheLastRowAndColumn)
{
    for (const Variant &variant : kVariants) {
        SCOPED_TRACE(variant.name);
        auto grid = variant.make();
        ASSERT_TRUE(grid->SetGridRowCol(18, 22));
        EXPECT_EQ(grid->cellHeight(), 22);
        EXPECT_EQ(grid->cellWidth(), 32);
        EXPECT_EQ(grid->gridSize(), QSize(kWidth, kHeight));
        EXPECT_EQ(grid->cellRect(0, 0), QRect(0, 0, 32, 22));
        // An inner cell starts at its index times the cell size: 20 x 32 = 640 and 16 x 22 = 352.
        EXPECT_EQ(grid->cellRect(16, 20), QRect(640, 352, 32, 22));
        EXPECT_EQ(grid->cellRect(17, 0), QRect(0, 374, 32, 27));
        EXPECT_EQ(grid->cellRect(0, 21), QRect(672, 0, 39, 22));
        // The last column starts at 21 x 32 = 672 and takes the remaining 39 pixels up to 711; the
        // last row starts at 17 x 22 = 374 and takes 27 up to 401.
        EXPECT_EQ(grid->cellRect(17, 21), QRect(672, 374, 39, 27));
    }
}

// The hit test and cellRect() differ by one pixel on purpose of this rule: cellRect(1, 1) begins
// at (32, 22), yet that point belongs to cell (0, 0), and (33, 23) is the first to give (1, 1).
// The outer edge 711, 401 still counts as inside, one pixel past the last drawn one. If either
// coordinate is outside, both row and column come back as -1.
TEST(MotionGridTest, APointOnALineBelongsToTheUpperOrLeftCell)
{
    struct Case
    {
        QPoint at;
        int row, col;
    };
    // 18 x 22 over 711 x 401: lines every 22 pixels down and 32 across; the last cells reach the edge.
    const Case cases[] = {
        {{0, 0}, 0, 0},      {{32, 22}, 0, 0},     {{33, 23}, 1, 1},      {{31, 21}, 0, 0},
        {{672, 374}, 16, 20}, {{673, 375}, 17, 21}, {{710, 400}, 17, 21}, {{711, 401}, 17, 21},
        {{712, 10}, -1, -1}, {{10, 402}, -1, -1},  {{-1, 10}, -1, -1},    {{10, -1}, -1, -1},
    };
    for (const Variant &variant : kVariants) {
        auto grid = variant.make();
        ASSERT_TRUE(grid->SetGridRowCol(18, 22));
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(variant.name) + " at " + std::to_string(c.at.x()) + ", " + std::to_string(c.at.y()));
            const CMotionGridBase::Cell cell = grid->cellAt(c.at);
            EXPECT_EQ(cell.row, c.row);
            EXPECT_EQ(cell.col, c.col);
        }
    }
}

TEST(MotionGridTest, FreeSelectionClickTogglesTheCellWithItsColumnBit)
{
    CMotionDetectArea grid(nullptr, kWidth, kHeight);
    ASSERT_TRUE(grid.SetGridRowCol(12, 16));
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, centre(grid, 2, 3));
    // A click stores the bit of the column, 1 << 3 = 8, and not a plain 1.
    EXPECT_EQ(grid.GetGridValue(2, 3), 8);
    EXPECT_EQ(countSelected(grid), 1);
    QTest::mouseClick(&grid, Qt::RightButton, Qt::NoModifier, centre(grid, 2, 3)); // any button edits
    EXPECT_EQ(grid.GetGridValue(2, 3), 0);

    // Any movement between press and release cancels the click; a move of exactly one cell
    // is not yet a drag step.
    for (const QPoint move : {QPoint(1, 0), QPoint(10, 5), QPoint(grid.cellWidth(), 0), QPoint(0, -grid.cellHeight())}) {
        SCOPED_TRACE(std::to_string(move.x()) + ", " + std::to_string(move.y()));
        // The cell is off at the start of each round, so a click that was not cancelled would show
        // up as a count of 1.
        mouse::drag(&grid, centre(grid, 2, 3), {move});
        EXPECT_EQ(countSelected(grid), 0);
    }
}

TEST(MotionGridTest, FreeSelectionColumnsFrom32OnCannotBeSelectedByAClick)
{
    struct Case
    {
        int col;
        int value;
    };
    // The value is 1 << column. Column 31 gives the sign bit, a negative number that still counts
    // as selected; from 32 on no bit is left, so the click stores 0 and the cell stays unselected.
    const Case cases[] = {{0, 1}, {5, 32}, {31, int(0x80000000u)}, {32, 0}, {33, 0}, {35, 0}};
    CMotionDetectArea grid(nullptr, kWidth, kHeight);
    ASSERT_TRUE(grid.SetGridRowCol(12, 36));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.col);
        QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, centre(grid, 4, c.col));
        EXPECT_EQ(grid.GetGridValue(4, c.col), c.value);
    }
}

TEST(MotionGridTest, FreeSelectionDragTogglesEachSweptCellOnce)
{
    CMotionDetectArea grid(nullptr, kWidth, kHeight);
    ASSERT_TRUE(grid.SetGridRowCol(12, 16));
    // Preset to the bit of column 1, so the sweep switches this cell off while its eight
    // neighbours go on.
    grid.SetGridValue(1, 1, 2);
    // One pixel more than a cell, since a move of exactly one cell is not yet a step. With cells
    // of 44 x 33 this is (45, 34): from (21, 16) the moves reach (66, 50) in cell (1, 1) and (111,
    // 84) in cell (2, 2).
    const QPoint step(grid.cellWidth() + 1, grid.cellHeight() + 1);
    // Down to (1, 1), on to (2, 2), then back to the press cell: the rectangle grows over
    // cells already toggled and shrinks without toggling them back.
    mouse::drag(&grid, centre(grid, 0, 0), {step, step * 2, QPoint(0, 0)});
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(std::to_string(r) + ", " + std::to_string(c));
            EXPECT_EQ(grid.GetGridValue(r, c), r == 1 && c == 1 ? 0 : 1 << c);
        }
    }
    EXPECT_EQ(countSelected(grid), 8);

    // A new press re-arms every cell.
    dragCells(grid, 0, 0, 0, 2);
    // The drag crosses (0, 0), (0, 1) and (0, 2), all on, and turns them off: 8 - 3 = 5.
    EXPECT_EQ(countSelected(grid), 5);
}

TEST(MotionGridTest, FreeSelectionPassesMovesOnToItsParent)
{
    struct Parent : QWidget
    {
        QList<QPoint> moves;
        void mouseMoveEvent(QMouseEvent *event) override { moves << event->pos(); }
    } parent;
    // Created with new because the parent deletes its children; the parent itself lives on the
    // stack.
    auto *grid = new CMotionDetectArea(&parent, kWidth, kHeight);
    // The offset shows whether positions are translated: a move at y 16 in the grid has to reach
    // the parent as y 66.
    grid->move(0, 50);
    ASSERT_TRUE(grid->SetGridRowCol(12, 16));
    const QPoint from = centre(*grid, 0, 0);
    mouse::drag(grid, from, {QPoint(3, 0), QPoint(100, 0)});
    EXPECT_EQ(parent.moves, QList<QPoint>({from + QPoint(3, 50), from + QPoint(100, 50)}));
    // The 3-pixel move is passed on but selects nothing; the 100-pixel one goes from x 21 to x
    // 121, which is column 2, so columns 0 to 2 are toggled.
    EXPECT_EQ(countSelected(*grid), 3);
}

TEST(MotionGridTest, RectangleSelectionPressTogglesAtOnceAndADragReplacesTheSelection)
{
    CJQMotionDetectArea grid(nullptr, kWidth, kHeight);
    ASSERT_TRUE(grid.SetGridRowCol(12, 16));
    press(&grid, centre(grid, 2, 3));
    EXPECT_EQ(grid.GetGridValue(2, 3), 8); // before any release
    release(&grid, centre(grid, 2, 3));
    EXPECT_EQ(grid.GetGridValue(2, 3), 8);
    // grab() makes the widget paint itself without being shown. The frame is read after a paint
    // throughout these tests.
    grid.grab();
    EXPECT_EQ(grid.selectionFrame(), grid.cellRect(2, 3));
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, centre(grid, 2, 3));
    EXPECT_EQ(countSelected(grid), 0);

    grid.SetGridValue(0, 0, 5);
    grid.SetGridValue(10, 15, 1);
    grid.SetGridValue(30, 30, 1); // beyond the counts: cleared too
    dragCells(grid, 1, 1, 3, 4);
    for (int r = 0; r < CMotionGridBase::MaxCells; ++r) {
        for (int c = 0; c < CMotionGridBase::MaxCells; ++c) {
            const bool inBlock = r >= 1 && r <= 3 && c >= 1 && c <= 4;
            // A drag writes a plain 1 in every cell of the block, unlike the press above, which
            // wrote the column bit 8. ASSERT stops at the first wrong cell, where EXPECT could
            // report up to 1296.
            ASSERT_EQ(grid.GetGridValue(r, c), inBlock ? 1 : 0) << r << ", " << c;
        }
    }
    grid.grab();
    EXPECT_EQ(grid.selectionFrame(), grid.cellRect(1, 1).united(grid.cellRect(3, 4)));

    // Upwards and to the left gives the same kind of block.
    dragCells(grid, 6, 8, 4, 2);
    // Rows 4 to 6 and columns 2 to 8, with nothing left of the previous block.
    EXPECT_EQ(countSelected(grid), 3 * 7);
    EXPECT_EQ(grid.GetGridValue(4, 2), 1);
    EXPECT_EQ(grid.GetGridValue(6, 8), 1);
}

TEST(MotionGridTest, FreeSelectionDrawsWhiteOutlinesOverTheColourOfUnselectedCells)
{
    Skinned skin;
    QTemporaryDir dir;
    CMotionDetectArea grid(nullptr, kWidth, kHeight);
    ASSERT_TRUE(grid.SetGridRowCol(12, 16)); // cells of 44 x 33
    grid.SetBackImgFile(pictureFile(dir));
    grid.SetGridValue(2, 3, 8);
    grid.SetGridValue(5, 6, -5); // any non-zero value is selected
    const QImage image = grid.grab().toImage();
    // Takes widget coordinates as image pixels, which holds at a device pixel ratio of 1.
    const auto at = [&image](int x, int y) { return QColor(image.pixel(x, y)); };
    EXPECT_EQ(at(22, 16), kUnselected);
    EXPECT_EQ(at(centre(grid, 2, 3).x(), centre(grid, 2, 3).y()), kPicture);
    EXPECT_EQ(at(centre(grid, 5, 6).x(), centre(grid, 5, 6).y()), kPicture);
    EXPECT_EQ(at(centre(grid, 11, 15).x(), centre(grid, 11, 15).y()), kUnselected);
    // The line between columns 0 and 1 at x 44, and between rows 0 and 1 at y 33: 3 pixels wide.
    int white = 0;
    // Six pixels to either side of the line at 44. The next lines are a whole cell away, so they
    // cannot enter the count; the loop at the end then pins the three white pixels to 43, 44 and
    // 45.
    for (int x = 38; x <= 50; ++x)
        white += at(x, 16) == QColor(Qt::white);
    EXPECT_EQ(white, 3);
    white = 0;
    for (int y = 27; y <= 39; ++y)
        white += at(22, y) == QColor(Qt::white);
    EXPECT_EQ(white, 3);
    for (int x = 43; x <= 45; ++x)
        EXPECT_EQ(at(x, 16), QColor(Qt::white)) << x;
}

TEST(MotionGridTest, RectangleSelectionDrawsOnlyARedFrameOverThePicture)
{
    Skinned skin;
    QTemporaryDir dir;
    CJQMotionDetectArea grid(nullptr, kWidth, kHeight);
    ASSERT_TRUE(grid.SetGridRowCol(12, 16));
    grid.SetBackImgFile(pictureFile(dir));
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c)
            grid.SetGridValue(r, c, 1);
    const QImage image = grid.grab().toImage();
    // Spans x 44 to 219 and y 33 to 131. The values were set directly and not with the mouse, so
    // the frame has to come from the stored cells.
    const QRect frame = grid.cellRect(1, 1).united(grid.cellRect(3, 4));
    EXPECT_EQ(grid.selectionFrame(), frame);
    const auto at = [&image](int x, int y) { return QColor(image.pixel(x, y)); };
    int red = 0;
    for (int x = frame.left() - 6; x <= frame.left() + 6; ++x)
        red += at(x, frame.center().y()) == QColor(Qt::red);
    EXPECT_EQ(red, 2);
    red = 0;
    for (int y = frame.top() - 6; y <= frame.top() + 6; ++y)
        red += at(frame.center().x(), y) == QColor(Qt::red);
    EXPECT_EQ(red, 2);
    // No cell lines and no cover: the picture everywhere else, inside the frame and out.
    EXPECT_EQ(at(frame.center().x(), frame.center().y()), kPicture);
    // Where free selection would draw its white line between columns 0 and 1.
    EXPECT_EQ(at(44, 16), kPicture);
    // An unselected cell far from the frame, which free selection would cover with the skin
    // colour.
    EXPECT_EQ(at(600, 300), kPicture);

    // A lone cell of -5 is framed on its own.
    auto lone = std::make_unique<CJQMotionDetectArea>(nullptr, kWidth, kHeight);
    ASSERT_TRUE(lone->SetGridRowCol(12, 16));
    lone->SetGridValue(7, 9, -5);
    lone->grab();
    EXPECT_EQ(lone->selectionFrame(), lone->cellRect(7, 9));
}

TEST(MotionGridTest, APictureThatDoesNotLoadLeavesOnlyTheGrid)
{
    Skinned skin;
    QTemporaryDir dir;
    for (const Variant &variant : kVariants) {
        SCOPED_TRACE(variant.name);
        auto plain = variant.make();
        // Two identical grids, one of them never given a picture: comparing whole images shows
        // that nothing of a failed load is drawn, whatever the drawing style.
        auto broken = variant.make();
        for (CMotionGridBase *grid : {plain.get(), broken.get()}) {
            ASSERT_TRUE(grid->SetGridRowCol(6, 8));
            grid->SetGridValue(1, 2, 4);
        }
        broken->SetBackImgFile(pictureFile(dir));
        broken->SetBackImgFile(dir.filePath("missing.png")); // replaces the earlier picture
        EXPECT_EQ(broken->backImgFile(), dir.filePath("missing.png"));
        // Opening for writing creates the file, and the temporary QFile closes it at the end of
        // the statement, leaving an existing but empty .jpg. That is a different failure from the
        // missing file before it.
        ASSERT_TRUE(QFile(dir.filePath("garbage.jpg")).open(QIODevice::WriteOnly));
        EXPECT_EQ(broken->grab().toImage(), plain->grab().toImage());
        broken->SetBackImgFile(dir.filePath("garbage.jpg"));
        EXPECT_EQ(broken->grab().toImage(), plain->grab().toImage());
    }
}
