/*
 * Converts a motion region between 32-bit row masks and the cells of an on-screen grid.
 * setAreaSelectInfo keeps the owner's counts and masks, showEvent loads them into the grid, and OK
 * packs the cells back for getAreaSelectInfo to hand out. In between, changes live only in the
 * grid. A derived dialog must build its form, which calls placeGrid, before anything here uses the
 * grid.
 */
#include "CAreaSelectBase.h"

#include <QLabel>
#include <QShowEvent>
#include <QToolButton>
#include <algorithm>
#include <cstring>

#include "CMotionGridBase.h"
#include "core/CStyleManager.h"

namespace {

// Only columns with a bit in a row mask are loaded or packed.
int maskColumns(int cols)
{
    // Callers shift 1u by the column index, so the cap also bounds that shift.
    return std::min(cols, int(CMotionGridBase::MaskColumns));
}

} // namespace

CAreaSelectBase::CAreaSelectBase(QWidget *parent, const char *className, LoadedValue loaded)
    : CBoxDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_loaded(loaded)
{
    // Before the form, whose own default name would apply otherwise.
    setObjectName(boxObjectName(className));
    setDragRule(DragFromTopBand);
    setDragBandHeight(40);
}

void CAreaSelectBase::placeGrid(CMotionGridBase *grid, QLabel *area, QLabel *swatch,
                                QToolButton *selectAll, QToolButton *ok, QToolButton *cancel)
{
    const QColor unselected = CStyleManager::color(36);
    swatch->setStyleSheet(QStringLiteral("QLabel{background-color:rgb(%1,%2,%3);}")
                              .arg(unselected.red())
                              .arg(unselected.green())
                              .arg(unselected.blue()));
    m_area = area->geometry();
    m_grid = grid;
    m_grid->move(m_area.topLeft());
    area->hide();
    connect(ok, &QToolButton::clicked, this, &CAreaSelectBase::onbtnOK);
    connect(cancel, &QToolButton::clicked, this, &CAreaSelectBase::onbtnCancel);
    connect(selectAll, &QToolButton::clicked, this, &CAreaSelectBase::onSelectAll);
    for (QToolButton *button : {selectAll, ok, cancel})
        button->setObjectName(QStringLiteral("NormalControlButton"));
}

void CAreaSelectBase::setAreaSelectInfo(short rows, short cols, unsigned int *masks)
{
    // The argument order differs between the two methods: SetRowCol takes the masks first.
    if (masks) {
        SetRowCol(masks, rows, cols);
        return;
    }
    // Only 32 masks exist: OK would write past them.
    if (rows < 0 || rows > MaskCount)
        return;
    m_rows = rows;
    m_cols = cols;
    std::fill(std::begin(m_masks), std::end(m_masks), 0u);
}

void CAreaSelectBase::SetRowCol(unsigned int *masks, short rows, short cols)
{
    if (!masks || rows < 1 || rows > MaskCount)
        return;
    // With 18 rows, masks 18 to 31 end up 0 and nothing of an earlier region remains. A refused
    // call returns before this and keeps that region.
    std::fill(std::begin(m_masks), std::end(m_masks), 0u);
    std::memcpy(m_masks, masks, size_t(rows) * sizeof(unsigned int));
    m_rows = rows;
    m_cols = cols;
}

void CAreaSelectBase::getAreaSelectInfo(unsigned int **masks)
{
    if (masks)
        std::memcpy(masks, m_masks, sizeof m_masks);
}

void CAreaSelectBase::setBackImg(const QString &fileName)
{
    m_grid->SetBackImgFile(fileName);
}

void CAreaSelectBase::iniDlg()
{
    ShowInformation();
}

void CAreaSelectBase::ShowInformation()
{
    // Counts the grid refuses leave its previous layout; the cells below the counts still load.
    m_grid->SetGridRowCol(short(m_rows), short(m_cols));
    const int cols = maskColumns(m_cols);
    for (int i = 0; i < m_rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            const unsigned int bit = m_masks[i] & (1u << j);
            // A selected cell in column 3 is loaded as 8 with LoadColumnBit and as 1 with LoadOne.
            m_grid->SetGridValue(i, j, m_loaded == LoadColumnBit ? int(bit) : int(bit != 0));
        }
    }
    m_grid->update();
}

void CAreaSelectBase::onbtnOK()
{
    const int cols = maskColumns(m_cols);
    for (int i = 0; i < m_rows; ++i) {
        unsigned int mask = 0;
        for (int j = 0; j < cols; ++j) {
            // Any nonzero cell counts, so both ways of loading pack alike: columns 0 and 2 give 1
            // | 4 = 5. The setters keep m_rows within the 32 masks.
            if (m_grid->GetGridValue(i, j) != 0)
                mask |= 1u << j;
        }
        m_masks[i] = mask;
    }
    accept();
}

void CAreaSelectBase::onbtnCancel()
{
    close();
}

void CAreaSelectBase::onSelectAll()
{
    // Fills up to the grid's own column limit; the masks do not change until OK.
    const int cols = std::min(m_cols, int(CMotionGridBase::MaxCells));
    for (int i = 0; i < m_rows; ++i)
        for (int j = 0; j < cols; ++j)
            m_grid->SetGridValue(i, j, 1);
    m_grid->update();
}

void CAreaSelectBase::showEvent(QShowEvent *event)
{
    // Reloading at each show drops cell changes left by a cancelled showing.
    if (event->type() == QEvent::Show)
        iniDlg();
    CBoxDialog::showEvent(event);
}

// The meta-object goes with this file's object, so a test may build the class from its own
// sanitized sources beside the library.
#include "moc_CAreaSelectBase.cpp"
