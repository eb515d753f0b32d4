#include "CAlarmInfoWidget.h"

#include <algorithm>

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include "CAlarmListView.h"
#include "core/CMainIni.h"
#include "facade/CModelManager.h"

namespace {
constexpr int ProcessedRole = Qt::UserRole + 1;
constexpr int StatusColumn = 1;
constexpr int TypeColumn = 2;
// About 7 ms of measuring.
constexpr int kRowsMeasuredPerTurn = 500;
}

CAlarmInfoWidget::CAlarmInfoWidget(QWidget *parent)
    : CDropWidget(parent)
{
    setObjectName(QStringLiteral("MainWidget_CAlarmInfoWidget"));
    // Reading the limit also sets the one the alarm list applies to every new alarm.
    CMainIni::GetAlarmInfoNum();

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(35, 30, 35, 30);
    auto *legend = new QLabel(tr("Untreated") + QStringLiteral("/") + tr("All"), this);
    layout->addWidget(legend, 0, 0);
    m_pCounter = new QToolButton(this);
    m_pCounter->setObjectName(QStringLiteral("CommonToolButton"));
    layout->addWidget(m_pCounter, 0, 1);
    auto *clear = new QToolButton(this);
    clear->setObjectName(QStringLiteral("CommonToolButton"));
    clear->setText(tr("Clear List"));
    layout->addWidget(clear, 0, 2);
    auto *filler = new QWidget(this);
    filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(filler, 0, 3);

    CModelManager *models = CModelManager::Instance();
    QStandardItemModel *alarms = models->getModel(ModelAlarmList);
    m_pTableView = new CAlarmListView(this);
    m_pTableView->setModel(alarms);
    m_pTableView->verticalHeader()->hide();
    m_pTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_pTableView->setFocusPolicy(Qt::NoFocus);
    m_pTableView->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    m_pTableView->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    const int widths[] = {40, 300, 180, 180, 180, 180};
    for (int column = 0; column < 6; ++column)
        m_pTableView->setColumnWidth(column, widths[column]);
    layout->addWidget(m_pTableView, 1, 0, 1, 6);

    // The model's own count: alarms marked elsewhere before this page existed count as processed.
    const int rows = alarms ? alarms->rowCount() : 0;
    onUpdateAlarmNum(rows, std::min(rows, models->unprocessedAlarmCount()));

    connect(models, &CModelManager::updateUnprocessedAlarmNum, this, &CAlarmInfoWidget::onUpdateAlarmNum);
    connect(m_pCounter, &QToolButton::clicked, this, &CAlarmInfoWidget::onProcessAllInfo);
    connect(clear, &QToolButton::clicked, models, &CModelManager::onClearList);
    connect(m_pTableView, &QTableView::doubleClicked, this, &CAlarmInfoWidget::onItemDoubleClicked);
    // The scroll bar comes and goes with the rows after the view has laid them out.
    connect(m_pTableView->verticalScrollBar(), &QScrollBar::rangeChanged, this, &CAlarmInfoWidget::fitColumns);
    m_measureRest.setSingleShot(true);
    m_measureRest.setInterval(0);
    connect(&m_measureRest, &QTimer::timeout, this, &CAlarmInfoWidget::measureUnmeasured);
    // New rows reach the view filled as one change; a clearing gives the room back.
    if (alarms) {
        if (rows > 0) {
            m_unmeasuredFirst = 0;
            m_unmeasuredLast = rows - 1;
        }
        connect(alarms, &QAbstractItemModel::dataChanged, this, &CAlarmInfoWidget::onRowsChanged);
        connect(alarms, &QAbstractItemModel::rowsRemoved, this, &CAlarmInfoWidget::onRowsRemoved);
    }
}

void CAlarmInfoWidget::onUpdateAlarmNum(int rows, int unprocessed)
{
    m_pCounter->setText(QStringLiteral("%1/%2").arg(unprocessed).arg(rows));
}

void CAlarmInfoWidget::onProcessAllInfo()
{
    CModelManager::Instance()->onProcessSatusChanged(-1, true);
}

void CAlarmInfoWidget::onItemDoubleClicked(const QModelIndex &index)
{
    if (!index.isValid() || index.column() != StatusColumn)
        return;
    const bool processed = index.data(ProcessedRole).toBool();
    CModelManager::Instance()->onProcessSatusChanged(index.row(), !processed);
}

void CAlarmInfoWidget::resizeEvent(QResizeEvent *event)
{
    CDropWidget::resizeEvent(event);
    fitColumns();
}

void CAlarmInfoWidget::showEvent(QShowEvent *event)
{
    CDropWidget::showEvent(event);
    measureUnmeasured();
}

void CAlarmInfoWidget::onRowsChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (topLeft.column() > TypeColumn || bottomRight.column() < StatusColumn)
        return;
    // A flood changes the list every display tick: a hidden page leaves the measuring to its showing.
    if (!isVisible()) {
        m_unmeasuredFirst = m_unmeasuredFirst < 0 ? topLeft.row() : std::min(m_unmeasuredFirst, topLeft.row());
        m_unmeasuredLast = std::max(m_unmeasuredLast, bottomRight.row());
        return;
    }
    measureRows(topLeft.row(), bottomRight.row());
    fitColumns();
}

void CAlarmInfoWidget::onRowsRemoved()
{
    // The list is only ever emptied as a whole: what is left is measured anew.
    m_statusNeeds = m_typeNeeds = 0;
    const int rows = m_pTableView->model()->rowCount();
    m_unmeasuredFirst = rows > 0 ? 0 : -1;
    m_unmeasuredLast = rows - 1;
    if (isVisible())
        measureUnmeasured();
}

void CAlarmInfoWidget::measureUnmeasured()
{
    if (!isVisible())
        return;
    if (m_unmeasuredFirst >= 0) {
        // A list of thousands is measured a part each turn of the event loop, not in one stall.
        const int last = std::min(m_unmeasuredLast, m_unmeasuredFirst + kRowsMeasuredPerTurn - 1);
        measureRows(m_unmeasuredFirst, last);
        if (last < m_unmeasuredLast) {
            m_unmeasuredFirst = last + 1;
            m_measureRest.start();
        } else {
            m_unmeasuredFirst = m_unmeasuredLast = -1;
        }
    }
    fitColumns();
}

void CAlarmInfoWidget::measureRows(int first, int last)
{
    const QAbstractItemModel *model = m_pTableView->model();
    last = std::min(last, model->rowCount() - 1);
    // As the view measures a column: its delegate's hint, and the grid line beside the cell.
    const int grid = m_pTableView->showGrid() ? 1 : 0;
    for (int row = std::max(first, 0); row <= last; ++row) {
        m_statusNeeds =
            std::max(m_statusNeeds, m_pTableView->sizeHintForIndex(model->index(row, StatusColumn)).width() + grid);
        m_typeNeeds = std::max(m_typeNeeds, m_pTableView->sizeHintForIndex(model->index(row, TypeColumn)).width() + grid);
    }
}

void CAlarmInfoWidget::fitColumns()
{
    const int w = width() - 110;
    if (w < 0)
        return;
    const int status = 2 * w / 6;
    // The status column keeps room for its header and texts.
    const int statusNeeds = std::max(m_statusNeeds, m_pTableView->horizontalHeader()->sectionSizeHint(StatusColumn));
    const int type = std::max(w / 6, std::min(m_typeNeeds, w / 6 + status - statusNeeds));
    m_pTableView->setColumnWidth(0, 40);
    m_pTableView->setColumnWidth(StatusColumn, status - (type - w / 6));
    m_pTableView->setColumnWidth(TypeColumn, type);
    for (int column = 3; column < 5; ++column)
        m_pTableView->setColumnWidth(column, w / 6);
    // A list longer than the page has its scroll bar beside the rows: the last column makes room
    // for it, so that no row has to be scrolled sideways. Each width is set once: a resized
    // column repaints every row in sight.
    const QScrollBar *bar = m_pTableView->verticalScrollBar();
    const int room = bar->maximum() > bar->minimum() ? bar->sizeHint().width() : 0;
    m_pTableView->setColumnWidth(5, std::max(0, w / 6 - room));
}
