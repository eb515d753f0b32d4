/*
 * Arranges the cells of one page, either all shown cells in a split or a single one over the whole
 * page. The list of cells, the shown count and the mode are kept apart from the layout, which is
 * thrown away and rebuilt from them on each change. Callers therefore add cells first, then set
 * the count, then ask for updateLayout. Double clicks reach changeShowMode, which switches between
 * the split and the maximised cell.
 */
#include "CVideoWindow.h"

#include <QGridLayout>
#include <cmath>

#include "CVideoWidget.h"

namespace {

// Splits with their own arrangement: cell k at (row, column, row span, column span).
struct Place
{
    int row;
    int column;
    int rowSpan;
    int columnSpan;
};

// An empty list means that n has no arrangement of its own and placement uses a square. Each case
// must yield exactly n places that fill its grid: for 8, one 3 x 3 cell and 7 single ones cover 9
// + 7 = 16 places of a 4 x 4 grid.
QList<Place> specialSplit(int n)
{
    QList<Place> places;
    switch (n) {
    case 5:
        places << Place{1, 0, 1, 4};
        for (int c = 0; c < 4; ++c)
            places << Place{0, c, 1, 1};
        break;
    case 6:
        places << Place{0, 0, 2, 2} << Place{0, 2, 1, 1} << Place{1, 2, 1, 1} << Place{2, 0, 1, 1} << Place{2, 1, 1, 1}
               << Place{2, 2, 1, 1};
        break;
    case 8:
        places << Place{0, 0, 3, 3};
        for (int r = 0; r < 3; ++r)
            places << Place{r, 3, 1, 1};
        for (int c = 0; c < 4; ++c)
            places << Place{3, c, 1, 1};
        break;
    case 13:
        places << Place{1, 1, 2, 2};
        for (int c = 0; c < 4; ++c)
            places << Place{0, c, 1, 1};
        places << Place{1, 0, 1, 1} << Place{1, 3, 1, 1} << Place{2, 0, 1, 1} << Place{2, 3, 1, 1};
        for (int c = 0; c < 4; ++c)
            places << Place{3, c, 1, 1};
        break;
    case 20:
        places << Place{0, 0, 3, 3} << Place{0, 3, 3, 3};
        for (int r = 3; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                places << Place{r, c, 1, 1};
        break;
    default:
        break;
    }
    return places;
}

} // namespace

CVideoWindow::CVideoWindow(QWidget *parent)
    : QFrame(parent)
{
}

QRect CVideoWindow::placement(int n, int k)
{
    // The QRect holds grid units, with x as column and y as row; a k outside a special split gives
    // an empty one.
    const QList<Place> special = specialSplit(n);
    if (!special.isEmpty())
        return k >= 0 && k < special.size()
            ? QRect(special[k].column, special[k].row, special[k].columnSpan, special[k].rowSpan)
            : QRect();
    // Cells run row by row: with n = 9 the side is 3 and k = 5 lands in column 2, row 1. The lower
    // bound of 1 keeps n = 0 from dividing by zero.
    const int side = qMax(1, int(std::sqrt(double(n))));
    return QRect(k % side, k / side, 1, 1);
}

void CVideoWindow::appendWidget(CVideoWidget *cell)
{
    if (cell && !m_cells.contains(cell))
        m_cells.append(cell);
}

// Cells the page holds beyond its shown count are not reported.
void *CVideoWindow::GetHWND(int index) const
{
    return index >= 0 && index < m_shownCount && index < m_cells.size() ? m_cells[index]->GetFrameHWND() : nullptr;
}

CVideoWidget *CVideoWindow::getVideoWidget(int index) const
{
    // Negative values count from the end: with 4 cells shown, -1 becomes 3, while -5 becomes -1
    // and yields null.
    if (index < 0)
        index += m_shownCount;
    return index >= 0 && index < m_shownCount && index < m_cells.size() ? m_cells[index] : nullptr;
}

void CVideoWindow::insetWidgets(int pos, CVideoWidget *cell)
{
    // Inserts only before an existing cell; adding at the end is left to appendWidget.
    if (cell && pos >= 0 && pos < m_cells.size())
        m_cells.insert(pos, cell);
}

void CVideoWindow::removeWidget(CVideoWidget *cell)
{
    m_cells.removeOne(cell);
}

// Takes cells from the front without hiding or deleting them. Only the first one taken is handed
// back, so a caller that needs every cell asks for one at a time, as removeTab does.
int CVideoWindow::removeWidgets(int count, CVideoWidget *&first)
{
    int taken = 0;
    first = nullptr;
    while (taken < count && !m_cells.isEmpty()) {
        CVideoWidget *cell = m_cells.takeFirst();
        if (!first)
            first = cell;
        ++taken;
    }
    return taken;
}

// Takes from the end, and last finishes as the cell removed last: with cells 0 to 3 and a count of
// 2 it is cell 2.
int CVideoWindow::removeLast(int count, CVideoWidget *&last)
{
    int taken = 0;
    last = nullptr;
    while (taken < count && !m_cells.isEmpty()) {
        last = m_cells.takeLast();
        last->hide();
        ++taken;
    }
    return taken;
}

int CVideoWindow::heightForWidth(int width) const
{
    return int(width / 4.0 * 3);
}

void CVideoWindow::SetShowWndNum(int count)
{
    // A page cannot show more than it holds: 9 asked with 4 cells present becomes 4. Nothing moves
    // on screen until updateLayout.
    count = qMin(count, m_cells.size());
    if (count == m_shownCount)
        return;
    m_shownCount = count;
    m_mode = count == 1 ? Single : AllShown;
}

void CVideoWindow::updateLayout()
{
    updatePages(true);
}

void CVideoWindow::updatePages(bool)
{
    const bool visible = isVisible();
    // Hidden while rebuilt, so no half-built split is painted.
    if (visible)
        hide();
    layOut(m_shownCount, nullptr);
    if (visible)
        show();
}

// Places the first n cells in the split of n, or only the maximised cell over the whole page:
// a cell that is merely left visible keeps its place in the split and the rest stays empty.
void CVideoWindow::layOut(int n, CVideoWidget *maximised)
{
    // A widget accepts only one layout, so the old one has to go first. Deleting it leaves the
    // cells alive and also drops its rows and columns, which a grid layout would otherwise keep
    // after a larger split.
    delete m_layout;
    m_layout = new QGridLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    for (int k = 0; k < m_cells.size(); ++k) {
        CVideoWidget *cell = m_cells[k];
        if (maximised) {
            if (cell == maximised)
                m_layout->addWidget(cell, 0, 0);
            cell->setVisible(cell == maximised);
        } else if (k < n) {
            const QRect p = placement(n, k);
            // Adding a cell to the layout also makes the page its parent.
            m_layout->addWidget(cell, p.y(), p.x(), p.height(), p.width());
            cell->show();
        } else {
            cell->hide();
        }
    }
    // Rows and columns share the page equally.
    for (int r = 0; r < m_layout->rowCount(); ++r)
        m_layout->setRowStretch(r, 1);
    for (int c = 0; c < m_layout->columnCount(); ++c)
        m_layout->setColumnStretch(c, 1);
}

void CVideoWindow::changeShowMode(void *hWnd)
{
    // A page with a single cell has nothing to switch, so its mode stays Single.
    if (m_mode == Single)
        return;
    const bool visible = isVisible();
    if (visible)
        hide();
    if (m_mode == AllShown) {
        CVideoWidget *maximised = nullptr;
        for (CVideoWidget *cell : qAsConst(m_cells)) {
            if (cell->GetFrameHWND() == hWnd)
                maximised = cell;
        }
        // An unknown handle hides every cell, as before; the page still counts as maximised.
        if (maximised) {
            layOut(m_shownCount, maximised);
        } else {
            for (CVideoWidget *cell : qAsConst(m_cells))
                cell->hide();
        }
        m_mode = Maximised;
    } else {
        layOut(m_shownCount, nullptr);
        m_mode = AllShown;
    }
    if (visible)
        show();
}

void CVideoWindow::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
}
