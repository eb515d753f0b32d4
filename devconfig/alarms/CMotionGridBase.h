#pragma once
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;

// What both motion region grids share: up to 36 x 36 cell values (0 not selected, anything
// else selected) over a picture captured from the camera, the cell sizes, the hit test and the
// picture drawing. The variants differ only in their mouse rules and in how they draw the cells.
class CMotionGridBase : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxCells = 36;
    // A row mask has 32 bits: columns from here on have no bit of their own.
    static constexpr int MaskColumns = 32;

    struct Cell
    {
        int row = -1;
        int col = -1;
        bool isCell() const { return row >= 0 && col >= 0; }
    };

    // An empty picture when the file does not load: only the cells are drawn then.
    void SetBackImgFile(QString fileName);
    QString backImgFile() const { return m_fileName; }
    // False, changing nothing, unless both counts are 1 to 36; takes the present widget size as
    // the grid's. Cell values stay.
    bool SetGridRowCol(short rows, short cols);
    // Cells outside 0..35 are neither stored nor read (0).
    void SetGridValue(int row, int col, int value);
    int GetGridValue(long row, long col) const;

    int rowCount() const { return m_rows; }
    int columnCount() const { return m_cols; }
    int cellWidth() const { return m_cellWidth; }
    int cellHeight() const { return m_cellHeight; }
    QSize gridSize() const { return QSize(m_gridWidth, m_gridHeight); }
    // Where a cell is drawn; the last row and column take the remainder of the grid.
    QRect cellRect(int row, int col) const;
    // The cell under a point of the widget; a point on a line belongs to the upper or left cell.
    Cell cellAt(const QPoint &pos) const;
    // What a mouse selection stores in a cell of this column: the column's bit, 0 from 32 on.
    static int selectionValue(int col);

protected:
    CMotionGridBase(QWidget *parent, int width, int height);

    void paintEvent(QPaintEvent *event) override;
    virtual void DrawGrid(QPainter &painter) = 0;

    bool isSelected(int row, int col) const { return GetGridValue(row, col) != 0; }
    void toggle(int row, int col);
    void clearAll();
    // A move counts only once the pointer is more than one cell from the last counted position.
    bool isBeyondOneCell(const QPoint &pos) const;

    QPoint m_lastPos;
    Cell m_press;
    Cell m_current;

private:
    QString m_fileName;
    int m_cols = 16;
    int m_rows = 12;
    int m_values[MaxCells][MaxCells] = {};
    int m_cellHeight = 0;
    int m_cellWidth = 0;
    int m_gridHeight = 0;
    int m_gridWidth = 0;
    QRect m_reference;
    QPixmap m_picture;
};
