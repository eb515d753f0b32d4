#include "CMotionGridBase.h"

#include <QHBoxLayout>
#include <QPainter>
#include <cstdlib>

namespace {

// The band of `count` equal steps of total / count that holds v; the last reaches total itself.
int bandOf(int v, int total, int count)
{
    if (count <= 0)
        return -1;
    const int step = total / count;
    for (int i = 0; i < count; ++i) {
        const int upper = i == count - 1 ? total : step * (i + 1);
        if (step * i <= v && v <= upper)
            return i;
    }
    return -1;
}

bool inStore(long row, long col)
{
    return row >= 0 && row < CMotionGridBase::MaxCells && col >= 0 && col < CMotionGridBase::MaxCells;
}

} // namespace

CMotionGridBase::CMotionGridBase(QWidget *parent, int width, int height)
    : QWidget(parent)
{
    resize(width, height);
    // No margins: the layout must not ask for more room than the grid was made with.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *plain = new QWidget(this);
    plain->setFixedSize(width, height);
    layout->addWidget(plain);
    m_reference = QRect(0, 0, width, height);
}

void CMotionGridBase::SetBackImgFile(QString fileName)
{
    m_fileName = fileName;
    if (!m_picture.load(fileName))
        m_picture = QPixmap();
    update();
}

bool CMotionGridBase::SetGridRowCol(short rows, short cols)
{
    if (rows < 1 || rows > MaxCells || cols < 1 || cols > MaxCells)
        return false;
    m_rows = rows;
    m_cols = cols;
    m_gridHeight = height();
    m_gridWidth = width();
    m_cellHeight = m_gridHeight / rows;
    m_cellWidth = m_gridWidth / cols;
    return true;
}

void CMotionGridBase::SetGridValue(int row, int col, int value)
{
    if (inStore(row, col))
        m_values[row][col] = value;
}

int CMotionGridBase::GetGridValue(long row, long col) const
{
    return inStore(row, col) ? m_values[row][col] : 0;
}

QRect CMotionGridBase::cellRect(int row, int col) const
{
    const int x = col * m_cellWidth;
    const int y = row * m_cellHeight;
    const int w = col == m_cols - 1 ? m_gridWidth - x : m_cellWidth;
    const int h = row == m_rows - 1 ? m_gridHeight - y : m_cellHeight;
    return QRect(x, y, w, h);
}

CMotionGridBase::Cell CMotionGridBase::cellAt(const QPoint &pos) const
{
    Cell cell;
    cell.row = bandOf(pos.y(), m_reference.height(), m_rows);
    cell.col = bandOf(pos.x(), m_reference.width(), m_cols);
    if (!cell.isCell())
        cell = Cell();
    return cell;
}

int CMotionGridBase::selectionValue(int col)
{
    return col >= 0 && col < MaskColumns ? int(1u << col) : 0;
}

void CMotionGridBase::toggle(int row, int col)
{
    SetGridValue(row, col, isSelected(row, col) ? 0 : selectionValue(col));
}

void CMotionGridBase::clearAll()
{
    for (auto &row : m_values)
        for (int &value : row)
            value = 0;
}

bool CMotionGridBase::isBeyondOneCell(const QPoint &pos) const
{
    return std::abs(pos.x() - m_lastPos.x()) > m_cellWidth || std::abs(pos.y() - m_lastPos.y()) > m_cellHeight;
}

void CMotionGridBase::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Stretched over the construction size whatever the picture's own shape: cell (i, j) then
    // covers the same share of the picture as of the grid.
    if (!m_picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(m_reference, m_picture);
    }
    DrawGrid(painter);
}

// The meta-object goes with this file's object, so a test may build the class from its own
// sanitized sources beside the library.
#include "moc_CMotionGridBase.cpp"
