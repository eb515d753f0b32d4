#include "CAlarmInfoWidget.h"

#include <algorithm>

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include "core/CMainIni.h"
#include "facade/CModelManager.h"

namespace {
constexpr int ProcessedRole = Qt::UserRole + 1;
constexpr int StatusColumn = 1;
constexpr int TypeColumn = 2;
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
    m_pTableView = new QTableView(this);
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
    // New rows reach the view filled as one change; a clearing gives the room back.
    if (alarms) {
        connect(alarms, &QAbstractItemModel::dataChanged, this, &CAlarmInfoWidget::fitColumns);
        connect(alarms, &QAbstractItemModel::rowsRemoved, this, &CAlarmInfoWidget::fitColumns);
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

void CAlarmInfoWidget::fitColumns()
{
    const int w = width() - 110;
    if (w < 0)
        return;
    const int status = 2 * w / 6;
    // The view's own measures of the rows in sight (public in its base); the status column keeps
    // room for its header and texts.
    const auto *view = static_cast<const QAbstractItemView *>(m_pTableView);
    const int statusNeeds =
        std::max(view->sizeHintForColumn(StatusColumn), m_pTableView->horizontalHeader()->sectionSizeHint(StatusColumn));
    const int type = std::max(w / 6, std::min(view->sizeHintForColumn(TypeColumn), w / 6 + status - statusNeeds));
    m_pTableView->setColumnWidth(0, 40);
    m_pTableView->setColumnWidth(StatusColumn, status - (type - w / 6));
    m_pTableView->setColumnWidth(TypeColumn, type);
    for (int column = 3; column < 6; ++column)
        m_pTableView->setColumnWidth(column, w / 6);
}
