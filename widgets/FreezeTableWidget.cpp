#include "FreezeTableWidget.h"

#include <QHeaderView>
#include <QScrollBar>

FreezeTableWidget::FreezeTableWidget(QWidget *parent, QAbstractItemModel *, bool)
    : QTableView(parent)
{
}

FreezeTableWidget::~FreezeTableWidget()
{
    delete m_pFrozenTableView;
}

void FreezeTableWidget::init(QAbstractItemModel *model, bool freezeFirstColumn)
{
    if (this->model())
        disconnect(this->model(), &QAbstractItemModel::rowsInserted, this, &FreezeTableWidget::updateRowHeight);
    setModel(model);
    verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    if (!freezeFirstColumn || !model)
        return;

    const bool fresh = !m_pFrozenTableView;
    if (fresh)
        m_pFrozenTableView = new QTableView(this);
    QTableView *frozen = m_pFrozenTableView;
    frozen->setModel(model);
    frozen->setFocusPolicy(Qt::NoFocus);
    frozen->verticalHeader()->hide();
    frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen->setSelectionBehavior(SelectRows);
    frozen->setSelectionMode(SingleSelection);
    frozen->setObjectName(QStringLiteral("TableFrozen"));
    // One selection model for both views, so a selection shows in both.
    frozen->setSelectionModel(selectionModel());
    viewport()->stackUnder(frozen);

    for (int col = 1; col < model->columnCount(); ++col)
        frozen->setColumnHidden(col, true);
    frozen->setColumnWidth(0, columnWidth(0));
    frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen->setVerticalScrollMode(ScrollPerPixel);
    frozen->show();
    updateFrozenTableGeometry();

    if (fresh) {
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, &FreezeTableWidget::updateSectionWidth);
        connect(verticalHeader(), &QHeaderView::sectionResized, this, &FreezeTableWidget::updateSectionHeight);
        connect(frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen->verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(horizontalHeader(), &QHeaderView::sectionClicked, frozen,
                [frozen](int column) { frozen->sortByColumn(column, frozen->horizontalHeader()->sortIndicatorOrder()); });
    }
    connect(model, &QAbstractItemModel::rowsInserted, this, &FreezeTableWidget::updateRowHeight);
}

void FreezeTableWidget::updateFrozenTableGeometry()
{
    if (!m_pFrozenTableView)
        return;
    m_pFrozenTableView->move(0, 0);
    if (QAbstractItemModel *m = model()) {
        for (int row = 0; row < m->rowCount(); ++row)
            m_pFrozenTableView->setRowHeight(row, rowHeight(row));
    }
    m_pFrozenTableView->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                                    viewport()->height() + horizontalHeader()->height());
}

void FreezeTableWidget::updateSectionWidth(int logicalIndex, int, int newSize)
{
    if (!m_pFrozenTableView || logicalIndex != 0)
        return;
    m_pFrozenTableView->setColumnWidth(0, newSize);
    updateFrozenTableGeometry();
}

void FreezeTableWidget::updateSectionHeight(int logicalIndex, int, int newSize)
{
    if (m_pFrozenTableView)
        m_pFrozenTableView->setRowHeight(logicalIndex, newSize);
}

void FreezeTableWidget::updateRowHeight(const QModelIndex &, int, int)
{
    updateFrozenTableGeometry();
}

void FreezeTableWidget::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    updateFrozenTableGeometry();
}

void FreezeTableWidget::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    updateFrozenTableGeometry();
}

void FreezeTableWidget::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (index.isValid() && index.column() > 0)
        QTableView::scrollTo(index, hint);
}

QModelIndex FreezeTableWidget::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    if (m_pFrozenTableView && cursorAction == MoveLeft && current.column() > 0) {
        const int frozenWidth = m_pFrozenTableView->columnWidth(0);
        const int left = visualRect(current).topLeft().x();
        if (left < frozenWidth)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left - frozenWidth);
    }
    return current;
}
