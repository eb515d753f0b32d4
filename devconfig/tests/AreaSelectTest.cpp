// The two motion area dialogs: the region as row masks in, the cells of their grid on every
// showing, the masks back only on OK; each cell loaded its own way; dragged by the top band.
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "TempAppFolder.h"
#include "core/CStyleManager.h"
#include "devconfig/alarms/CAreaSelect.h"
#include "devconfig/alarms/CJQAreaSelect.h"
#include "devconfig/alarms/CMotionGridBase.h"
#include "MouseDrive.h"

namespace {

using Masks = std::array<unsigned int, CAreaSelectBase::MaskCount>;

// One dialog class under test. The factory gives a fresh dialog per scenario, so no selection
// carries over, and loadsColumnBit says which value a loaded cell gets: the bit of its column (128
// for column 7) or plain 1.
struct Kind
{
    const char *name;
    std::function<std::unique_ptr<CAreaSelectBase>()> make;
    bool loadsColumnBit;
};
// The order matters: EachDialogIsBuiltOnItsOwnForm pairs these entries by index with its own table
// of expectations.
const Kind kKinds[] = {
    {"CAreaSelect", [] { return std::unique_ptr<CAreaSelectBase>(new CAreaSelect); }, false},
    {"CJQAreaSelect", [] { return std::unique_ptr<CAreaSelectBase>(new CJQAreaSelect); }, true},
};

// Returns the dialog's masks as a flat array; the cast only fits the pointer type of the
// signature. The array is filled with a marker first, so a row that getAreaSelectInfo leaves
// unwritten shows up as 0xDEADBEEF instead of passing for an empty row.
Masks taken(CAreaSelectBase &dialog)
{
    Masks out;
    out.fill(0xDEADBEEF);
    dialog.getAreaSelectInfo(reinterpret_cast<unsigned int **>(out.data()));
    return out;
}

// Looks a button up by its visible text, because the buttons share the object name
// NormalControlButton. A miss records a failure but does not stop the test, so callers have to
// cope with null.
QToolButton *button(CAreaSelectBase &dialog, const char *text)
{
    for (QToolButton *b : dialog.findChildren<QToolButton *>()) {
        if (b->text() == QLatin1String(text))
            return b;
    }
    ADD_FAILURE() << "no button " << text;
    return nullptr;
}

void click(CAreaSelectBase &dialog, const char *text)
{
    if (QToolButton *b = button(dialog, text))
        QTest::mouseClick(b, Qt::LeftButton);
}

// What an opening shows: the selected cells of rows x columns.
std::vector<std::pair<int, int>> shownCells(const CAreaSelectBase &dialog)
{
    // Cells come out row by row, so expected lists must be written in that order. The test is for
    // nonzero and not for 1, because CJQAreaSelect loads column bits, and the one of column 31 is
    // negative as an int.
    std::vector<std::pair<int, int>> out;
    for (int r = 0; r < dialog.rowCount(); ++r)
        for (int c = 0; c < dialog.columnCount(); ++c)
            if (dialog.grid()->GetGridValue(r, c) != 0)
                out.emplace_back(r, c);
    return out;
}

QPoint centre(const CMotionGridBase &grid, int row, int col)
{
    return grid.cellRect(row, col).center();
}

} // namespace

TEST(AreaSelectTest, EachDialogIsBuiltOnItsOwnForm)
{
    tarvik::test::TempAppFolder folder;
    // The skin has to be on disk before loadStyles runs, and loaded before a dialog is built. Its
    // #102030 is what the swatch must show as rgb(16,32,48).
    folder.writeFile("skin/default/skin.xml",
                     R"(<skin><Color><c name="#MotionDetectAreaBack" value="#102030"/></Color></skin>)");
    CStyleManager::loadStyles();
    struct Expect
    {
        const char *objectName;
        QRect swatch;
        bool legend;
    };
    const Expect expects[] = {{"BoxDialog_CAreaSelect", QRect(570, 460, 41, 20), true},
                              {"BoxDialog_CJQAreaSelect", QRect(9, 188, 16, 16), false}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kKinds[i].name);
        auto dialog = kKinds[i].make();
        EXPECT_EQ(dialog->objectName(), expects[i].objectName);
        EXPECT_EQ(dialog->windowTitle(), "Area Selection Setting");
        EXPECT_EQ(dialog->size(), QSize(720, 520));
        EXPECT_TRUE(dialog->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_FALSE(dialog->windowFlags() & Qt::WindowContextHelpButtonHint);
        EXPECT_EQ(dialog->dragRule(), CBoxDialog::DragFromTopBand);
        EXPECT_EQ(dialog->grid()->parentWidget(), dialog.get());
        EXPECT_EQ(dialog->grid()->geometry(), QRect(0, 50, 711, 401));
        EXPECT_EQ(dialog->rowCount(), 0);
        EXPECT_EQ(dialog->columnCount(), 0);
        // A dialog that was never given a region still writes all 32 masks, as zeros.
        EXPECT_EQ(taken(*dialog), Masks{});
        auto *area = dialog->findChild<QLabel *>("labelSelectArea");
        ASSERT_TRUE(area);
        // The dialog is not shown in this test, so isVisible would be false for every child.
        // isHidden tells whether the label itself was hidden.
        EXPECT_TRUE(area->isHidden());
        auto *swatch = dialog->findChild<QLabel *>("labelSelectColor");
        ASSERT_TRUE(swatch);
        EXPECT_EQ(swatch->geometry(), expects[i].swatch);
        EXPECT_EQ(swatch->styleSheet(), "QLabel{background-color:rgb(16,32,48);}");
        auto *legend = dialog->findChild<QLabel *>("labelSelect");
        EXPECT_EQ(legend != nullptr, expects[i].legend);
        if (legend) {
            EXPECT_EQ(legend->text(), "UnSelect");
            EXPECT_FALSE(legend->isHidden());
        }
        for (const char *text : {"Select All", "OK", "Cancel"}) {
            QToolButton *b = button(*dialog, text);
            ASSERT_TRUE(b);
            EXPECT_EQ(b->objectName(), "NormalControlButton");
        }
    }
    CStyleManager::loadStyles();
}

TEST(AreaSelectTest, MasksGoInAndComeBackOnlyThroughOk)
{
    tarvik::test::TempAppFolder folder;
    Masks all;
    all.fill(0xFFFFFFFFu);
    Masks twelve{}; // 12 x 16 with stray bits 16..31 in every row
    // Row i gets 0x1111 shifted by i % 4: row 0 selects columns 0, 4, 8 and 12, row 1 selects 1,
    // 5, 9 and 13. That makes four cells a row, 48 in all, and the stray bits above column 15 must
    // add none.
    for (int i = 0; i < 12; ++i)
        twelve[size_t(i)] = 0xFFFF0000u | (0x1111u << (i % 4));
    twelve[20] = 0xABCD; // beyond the rows: dropped when taken

    for (const Kind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        {
            SCOPED_TRACE("18 x 22 round trip");
            auto dialog = kind.make();
            Masks in{};
            // Rows 0 to 17 are overwritten below, so the pattern stays in rows 18 to 31 only.
            // Those lie beyond the 18 rows given to the dialog and have to come back as 0.
            in.fill(0x5A5A5A5Au);
            in[0] = 15;
            in[17] = 1u << 21;
            for (int i = 1; i < 17; ++i)
                in[size_t(i)] = 0;
            dialog->setAreaSelectInfo(18, 22, in.data());
            dialog->show();
            EXPECT_EQ(dialog->grid()->rowCount(), 18);
            EXPECT_EQ(dialog->grid()->columnCount(), 22);
            EXPECT_EQ(shownCells(*dialog), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {17, 21}}));
            click(*dialog, "OK");
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            Masks out{};
            out[0] = 15;
            out[17] = 1u << 21;
            EXPECT_EQ(taken(*dialog), out);
        }
        {
            // The largest region the masks can hold. Bit 31 is the sign bit once a cell stores it
            // as an int, so the last column is checked on its own.
            SCOPED_TRACE("32 x 32, every bit");
            auto dialog = kind.make();
            dialog->setAreaSelectInfo(32, 32, all.data());
            dialog->show();
            EXPECT_EQ(shownCells(*dialog).size(), 32u * 32u);
            EXPECT_NE(dialog->grid()->GetGridValue(31, 31), 0);
            click(*dialog, "OK");
            EXPECT_EQ(taken(*dialog), all);
        }
        for (const char *end : {"OK", "Cancel"}) {
            SCOPED_TRACE(std::string("stray bits above the column count, then ") + end);
            auto dialog = kind.make();
            dialog->setAreaSelectInfo(12, 16, twelve.data());
            dialog->show();
            EXPECT_EQ(shownCells(*dialog).size(), 12u * 4u);
            click(*dialog, end);
            // Row 20 is dropped when the masks are taken in, so it is 0 after either button. The
            // stray column bits go only when OK packs the 16 visible columns again; Cancel leaves
            // them as they came.
            Masks expect = twelve;
            expect[20] = 0;
            for (int i = 0; i < 12 && std::string(end) == "OK"; ++i)
                expect[size_t(i)] &= 0xFFFFu;
            EXPECT_EQ(taken(*dialog), expect);
            EXPECT_FALSE(dialog->isVisible());
        }
        for (const char *end : {"OK", "Cancel"}) {
            SCOPED_TRACE(std::string("Select All, then ") + end);
            auto dialog = kind.make();
            Masks in{};
            in[4] = 1u << 3;
            dialog->setAreaSelectInfo(18, 22, in.data());
            dialog->show();
            click(*dialog, "Select All");
            EXPECT_EQ(shownCells(*dialog).size(), 18u * 22u);
            click(*dialog, end);
            Masks expect = in;
            // The loop body runs for OK only: 18 rows of 22 set bits, 0x3FFFFF each. After Cancel
            // the expectation stays the one cell that went in.
            for (int i = 0; i < 18 && std::string(end) == "OK"; ++i)
                expect[size_t(i)] = (1u << 22) - 1;
            EXPECT_EQ(taken(*dialog), expect);
            dialog->show(); // the next opening shows what the masks hold
            EXPECT_EQ(shownCells(*dialog).size(), std::string(end) == "OK" ? 18u * 22u : 1u);
        }
        {
            // The grid may be wider than a mask. Columns 32 to 35 can be selected on screen but
            // have no bit, so a full row packs to 0xFFFFFFFF and the last four columns are lost on
            // OK.
            SCOPED_TRACE("36 columns: Select All packs the 32 that have a bit");
            auto dialog = kind.make();
            Masks in{};
            dialog->setAreaSelectInfo(3, 36, in.data());
            dialog->show();
            EXPECT_EQ(dialog->grid()->columnCount(), 36);
            click(*dialog, "Select All");
            EXPECT_NE(dialog->grid()->GetGridValue(2, 35), 0);
            click(*dialog, "OK");
            Masks expect{};
            expect[0] = expect[1] = expect[2] = 0xFFFFFFFFu;
            EXPECT_EQ(taken(*dialog), expect);
        }
    }
}

// With masks, 1 to 32 rows are accepted; without masks also 0, which leaves an empty region. A
// refused call must change neither the counts nor the masks set before. The column count has no
// such limit here: 40 is taken.
TEST(AreaSelectTest, RowCountsWithoutRoomInTheMasksAreRefused)
{
    tarvik::test::TempAppFolder folder;
    Masks first{};
    first[0] = 0x3;
    first[5] = 0x10;
    Masks other;
    other.fill(0x77u);
    struct Case
    {
        const char *name;
        short rows, cols;
        bool withMasks;
        bool taken;
    };
    const Case cases[] = {
        {"0 rows with masks", 0, 22, true, false},   {"33 rows with masks", 33, 22, true, false},
        {"-1 rows with masks", -1, 22, true, false}, {"32 rows with masks", 32, 22, true, true},
        {"0 rows without masks", 0, 22, false, true}, {"32 rows without masks", 32, 40, false, true},
        {"33 rows without masks", 33, 22, false, false}, {"-1 rows without masks", -1, 22, false, false},
    };
    for (const Kind &kind : kKinds) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            auto dialog = kind.make();
            // A known region goes in first, so that a refusal can be told from a call that cleared
            // or half replaced it.
            dialog->setAreaSelectInfo(18, 22, first.data());
            dialog->setAreaSelectInfo(c.rows, c.cols, c.withMasks ? other.data() : nullptr);
            EXPECT_EQ(dialog->rowCount(), c.taken ? c.rows : 18);
            EXPECT_EQ(dialog->columnCount(), c.taken ? c.cols : 22);
            Masks expect = first;
            // Three outcomes: taken with masks gives the new masks, taken without masks gives
            // zeros, and refused keeps the first region.
            if (c.taken && c.withMasks)
                expect = other;
            else if (c.taken)
                expect = Masks{};
            EXPECT_EQ(taken(*dialog), expect);
            // OK packs within the 32 masks whatever was taken.
            dialog->show();
            // This also runs with 0 rows and with 40 columns, where packing has no row to write or
            // more columns than bits.
            click(*dialog, "Select All");
            click(*dialog, "OK");
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            dialog->getAreaSelectInfo(nullptr); // copies nothing
        }
    }
}

TEST(AreaSelectTest, EachDialogLoadsASelectedCellItsOwnWay)
{
    tarvik::test::TempAppFolder folder;
    Masks in{};
    in[3] = (1u << 7) | (1u << 31);
    for (const Kind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        auto dialog = kind.make();
        dialog->setAreaSelectInfo(4, 32, in.data());
        dialog->grid()->SetGridValue(3, 8, 1); // left over from an earlier opening
        dialog->show();
        EXPECT_EQ(dialog->grid()->GetGridValue(3, 7), kind.loadsColumnBit ? 128 : 1);
        // 1u << 31 does not fit a positive int, so the cell holds the negative value with the same
        // bits. Code that reads cells must compare with 0 and not ask for a value above 0.
        EXPECT_EQ(dialog->grid()->GetGridValue(3, 31), kind.loadsColumnBit ? int(0x80000000u) : 1);
        EXPECT_EQ(dialog->grid()->GetGridValue(3, 8), 0);
    }
}

TEST(AreaSelectTest, ADragOverTheGridBecomesTheRegionOnOk)
{
    tarvik::test::TempAppFolder folder;
    for (const Kind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        auto dialog = kind.make();
        Masks in{};
        dialog->setAreaSelectInfo(18, 22, in.data());
        dialog->show();
        CMotionGridBase &grid = *dialog->grid();
        const QPoint from = centre(grid, 2, 5);
        // The moves are offsets from the press point, hence the subtraction. The drag spans rows 2
        // to 6 and columns 5 to 10.
        mouse::drag(&grid, from, {centre(grid, 6, 10) - from});
        click(*dialog, "OK");
        Masks expect{};
        // Bits 5 to 10 set give 0x7E0, in the rows from the first to the last one touched, both
        // included.
        for (int i = 2; i <= 6; ++i)
            expect[size_t(i)] = 0x7E0;
        EXPECT_EQ(taken(*dialog), expect);

        // Edits ended with Cancel are gone at the next opening.
        dialog->show();
        // The cell lies outside the dragged block, so it can only come from this click, and it
        // must be gone once the grid is loaded from the masks again.
        QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, centre(grid, 10, 1));
        EXPECT_NE(grid.GetGridValue(10, 1), 0);
        click(*dialog, "Cancel");
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        dialog->show();
        EXPECT_EQ(grid.GetGridValue(10, 1), 0);
        EXPECT_EQ(shownCells(*dialog).size(), 5u * 6u);
        EXPECT_EQ(taken(*dialog), expect);
    }
}

TEST(AreaSelectTest, TheDialogFollowsThePointerOnlyWithinItsTop40Pixels)
{
    tarvik::test::TempAppFolder folder;
    struct Case
    {
        const char *name;
        QPoint press;
        QList<QPoint> moves;
        bool moved;
    };
    // What counts is the press height plus the move: 10 + 30 = 40 still drags, 10 + 31 = 41 does
    // not. A press at 41 starts no drag, even when the pointer then moves up into the band.
    const Case cases[] = {
        {"by the title band", QPoint(300, 10), {QPoint(20, 15), QPoint(40, 30)}, true},
        {"down to 40 pixels", QPoint(300, 10), {QPoint(25, 30)}, true},
        {"down to 41 pixels", QPoint(300, 10), {QPoint(25, 31)}, false},
        {"pressed 41 pixels down", QPoint(300, 41), {QPoint(20, -30), QPoint(40, -35)}, false},
    };
    for (const Kind &kind : kKinds) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.name);
            auto dialog = kind.make();
            dialog->move(100, 100);
            dialog->show();
            // The start is read back from the shown dialog and not assumed to be 100, 100, so the
            // check depends on the distance moved alone.
            const QPoint start = dialog->pos();
            mouse::drag(dialog.get(), c.press, c.moves);
            EXPECT_EQ(dialog->pos(), c.moved ? start + c.moves.last() : start);
        }
    }
}
