#include "CBatchUpgradeWidget.h"

#include <QDebug>
#include <QFileDialog>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QStandardItemModel>
#include <vector>

#include "DeviceGroups.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "facade/RecordDefaults.h"
#include "core/TextField.h"
#include "widgets/CItemProcessbarDelegate.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CBatchUpgradeWidget.h"
#include "core/LogCategories.h"

namespace {

enum Stage { StageFailed = 0, StageSucceeded = 1 };

struct StageText
{
    int stage;
    const char *text;
};

const StageText kStages[] = {
    {0, QT_TRANSLATE_NOOP("CBatchUpgradeWidget", "Upgrade Failed")},
    {1, QT_TRANSLATE_NOOP("CBatchUpgradeWidget", "Upgrade Success")},
    {2, QT_TRANSLATE_NOOP("CBatchUpgradeWidget", "Start Upgrade")},
    {3, QT_TRANSLATE_NOOP("CBatchUpgradeWidget", "Downloading")},
    {4, QT_TRANSLATE_NOOP("CBatchUpgradeWidget", "SendData")},
    {5, QT_TRANSLATE_NOOP("CBatchUpgradeWidget", "Upgrading")},
};

const char *stageText(int stage)
{
    for (const StageText &s : kStages) {
        if (s.stage == stage)
            return s.text;
    }
    return nullptr;
}

const int kInitialWidths[] = {30, 200, 150, 100, 100, 250, 150};

QStandardItemModel *upgradeModel()
{
    return CModelManager::Instance()->getModel(ModelUpgradeList);
}

} // namespace

CBatchUpgradeWidget::CBatchUpgradeWidget(QWidget *parent)
    : CDropWidget(parent)
    , m_ui(new Ui::CBatchUpgradeWidget)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("MainWidget_CBatchUpgradeWidget"));
    m_ui->toolButtonBroswe->setObjectName(QStringLiteral("CommonToolButton"));
    m_ui->toolButtonUpgrade->setObjectName(QStringLiteral("CommonToolButton"));
    m_bSelectReady = true;
    m_ui->lineEditUpgradeFilePath->setEnabled(false);

    QTableView *table = m_ui->tableViewDeviceUpgrade;
    table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    table->setModel(upgradeModel());
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setMinimumSectionSize(20); // the check column is 30 wide
    table->setItemDelegateForColumn(ProgressColumn, new CItemProcessbarDelegate(table));
    for (int c = 0; c < int(std::size(kInitialWidths)); ++c)
        table->setColumnWidth(c, kInitialWidths[c]);

    for (QWidget *w : {static_cast<QWidget *>(m_ui->checkBoxSelectAllIPC), static_cast<QWidget *>(m_ui->checkBoxSelectAllDVR),
                       static_cast<QWidget *>(m_ui->checkBoxSelectAllNVR), static_cast<QWidget *>(m_ui->label_2)})
        w->hide();

    initGroupList();

    connect(m_ui->toolButtonBroswe, &QToolButton::clicked, this, &CBatchUpgradeWidget::onBtnUpgradeFileBroswe);
    connect(m_ui->toolButtonUpgrade, &QToolButton::clicked, this, &CBatchUpgradeWidget::onBtnUpgrade);
    connect(m_ui->comboBoxGroup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CBatchUpgradeWidget::onComboBoxGroupCurrentIndexChanged);
    connect(m_ui->checkBoxSelectAll, &QCheckBox::stateChanged, this, &CBatchUpgradeWidget::onSelectAllChanged);
    connect(m_ui->checkBoxSelectAllIPC, &QCheckBox::stateChanged, this, &CBatchUpgradeWidget::onSelectAllIPCChanged);
    connect(m_ui->checkBoxSelectAllDVR, &QCheckBox::stateChanged, this, &CBatchUpgradeWidget::onSelectAllDVRChanged);
    connect(m_ui->checkBoxSelectAllNVR, &QCheckBox::stateChanged, this, &CBatchUpgradeWidget::onSelectAllNVRChanged);
    connect(CGlobalLogic::Instance(), &CGlobalLogic::updateDeviceBatchUpgradeProgress, this,
            &CBatchUpgradeWidget::onUpdateDeviceBatchUpgradeProgress);
}

CBatchUpgradeWidget::~CBatchUpgradeWidget()
{
    delete m_ui;
}

void CBatchUpgradeWidget::initGroupList()
{
    QComboBox *box = m_ui->comboBoxGroup;
    const int items = box->count();
    const bool rememberAll = items <= 0 || box->currentIndex() < 0 || box->currentIndex() == items - 1;
    const int remembered = box->currentIndex();

    box->clear();
    const std::vector<Tulmo_DeviceGroupInfo> groups = tarvik::devices::readGroupList();
    tarvik::devices::appendGroupItems(box, groups, tr("Default Group"));
    box->addItem(tr("All"), qlonglong(-1));
    const int all = int(groups.size());
    box->setCurrentIndex(rememberAll ? all : qMin(remembered, all));
}

void CBatchUpgradeWidget::onComboBoxGroupCurrentIndexChanged(int index)
{
    QStandardItemModel *model = upgradeModel();
    if (!model)
        return;
    const qlonglong group = index < 0 ? 0 : m_ui->comboBoxGroup->itemData(index).toLongLong();
    int shown = 0;
    int checked = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem *first = model->item(row, CheckColumn);
        if (!first)
            continue;
        Tulmo_DeviceInfo device = tarvik::defaultDeviceInfo();
        CGlobalLogic::Instance()->getDeviceInfo(first->data(RoleId).toLongLong(), &device);
        const bool show = group == -1 || group == qlonglong(device.groupId);
        m_ui->tableViewDeviceUpgrade->setRowHidden(row, !show);
        if (show) {
            ++shown;
            checked += first->checkState() == Qt::Checked ? 1 : 0;
        }
    }
    m_ui->checkBoxSelectAll->setChecked(shown > 0 && checked == shown);
}

void CBatchUpgradeWidget::onSelectAllChanged(int state)
{
    if (!m_bSelectReady)
        return;
    m_bSelectReady = false;
    if (state > 0) {
        for (QCheckBox *box : {m_ui->checkBoxSelectAllIPC, m_ui->checkBoxSelectAllDVR, m_ui->checkBoxSelectAllNVR})
            box->setChecked(false);
    }
    if (QStandardItemModel *model = upgradeModel()) {
        for (int row = 0; row < model->rowCount(); ++row) {
            QStandardItem *first = model->item(row, CheckColumn);
            if (first && !m_ui->tableViewDeviceUpgrade->isRowHidden(row))
                first->setCheckState(Qt::CheckState(state));
        }
    }
    m_bSelectReady = true;
}

void CBatchUpgradeWidget::uncheckOthers(int state, const QList<QCheckBox *> &others)
{
    if (!m_bSelectReady)
        return;
    m_bSelectReady = false;
    if (state > 0) {
        for (QCheckBox *box : others)
            box->setChecked(false);
    }
    m_bSelectReady = true;
}

void CBatchUpgradeWidget::onSelectAllIPCChanged(int state)
{
    uncheckOthers(state, {m_ui->checkBoxSelectAll, m_ui->checkBoxSelectAllDVR, m_ui->checkBoxSelectAllNVR});
}

void CBatchUpgradeWidget::onSelectAllDVRChanged(int state)
{
    uncheckOthers(state, {m_ui->checkBoxSelectAll, m_ui->checkBoxSelectAllIPC, m_ui->checkBoxSelectAllNVR});
}

void CBatchUpgradeWidget::onSelectAllNVRChanged(int state)
{
    uncheckOthers(state, {m_ui->checkBoxSelectAll, m_ui->checkBoxSelectAllIPC, m_ui->checkBoxSelectAllDVR});
}

void CBatchUpgradeWidget::onBtnUpgradeFileBroswe()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Upgrade File"), QStringLiteral("/"),
                                                      QStringLiteral("*.zip *.bin"));
    if (path.isEmpty())
        return;
    if (path.size() > PathLimit) {
        FancyMessageBox::showMessage(tr("The upgrade file path is too long!"));
        return;
    }
    m_ui->lineEditUpgradeFilePath->setText(path);
}

void CBatchUpgradeWidget::onBtnUpgrade()
{
    const QString path = m_ui->lineEditUpgradeFilePath->text();
    if (path.isEmpty()) {
        FancyMessageBox::showMessage(tr("Please select one upgrade file"));
        return;
    }
    QStandardItemModel *model = upgradeModel();
    m_upgradeIds.clear();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        QStandardItem *first = model->item(row, CheckColumn);
        if (!first || first->checkState() != Qt::Checked)
            continue;
        m_upgradeIds.append(long(first->data(RoleId).toLongLong()));
        const QModelIndex progress = model->index(row, ProgressColumn);
        model->setData(progress, tr("Waiting For Upgrade"), Qt::DisplayRole);
        model->setData(progress, 0, Qt::UserRole);
    }
    if (m_upgradeIds.isEmpty()) {
        FancyMessageBox::showMessage(tr("Please select one device"));
        return;
    }

    // As many ids as devices are checked, whatever their number.
    std::vector<long> ids(m_upgradeIds.cbegin(), m_upgradeIds.cend());
    QByteArray localPath = path.toLocal8Bit();
    m_ui->toolButtonUpgrade->setEnabled(false);
    const int result = CGlobalLogic::Instance()->startDeviceBatchUpgrade(localPath.data(), localPath.size(), ids.data(),
                                                                         int(ids.size()));
    if (result <= 0) {
        // No progress and no end will come for a batch that never started.
        FancyMessageBox::showMessage(tr("Upgrade Failed") + QStringLiteral(": ") + CGlobalLogic::parseError(result));
        m_ui->toolButtonUpgrade->setEnabled(true);
    }
}

void CBatchUpgradeWidget::onUpdateDeviceBatchUpgradeProgress(long device, long p2, int kind, int percent, int stage,
                                                             int result)
{
    if (device == -1) {
        qCDebug(lcDevices) << "CBatchUpgradeWidget::onUpdateDeviceBatchUpgradeProgress  " << device << p2 << kind << percent
                 << stage << result;
        m_ui->toolButtonUpgrade->setEnabled(true);
        return;
    }
    QStandardItem *first = CModelManager::Instance()->findDeviceItem(ModelUpgradeList, device);
    const char *text = stageText(stage);
    if (!first || !text)
        return;
    QStandardItemModel *model = first->model();
    const int row = first->row();
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    CGlobalLogic::Instance()->getDeviceInfo(device, &record);
    const QString address = tarvik::fieldText(record.address);
    const QString stageName = tr(text);

    const QModelIndex progress = model->index(row, ProgressColumn);
    model->setData(progress, stageName, Qt::DisplayRole);
    model->setData(progress, stage == StageFailed ? CItemProcessbarDelegate::kFailed : percent * 10, Qt::UserRole);
    if (stage == StageFailed) {
        FancyMessageBox::showMessage(tr("Device:") + address + QLatin1Char(' ') + stageName);
        qCDebug(lcDevices) << "Device IP " + address + "Upgrade Failed  Result = " << result;
        model->setData(model->index(row, ResultColumn), CGlobalLogic::getUpgradeError(result), Qt::DisplayRole);
    } else if (stage == StageSucceeded) {
        FancyMessageBox::showMessage(tr("Device:") + address + QLatin1Char(' ') + stageName);
        model->setData(model->index(row, ResultColumn), QString(), Qt::DisplayRole);
    }
    m_ui->tableViewDeviceUpgrade->viewport()->update();
}

void CBatchUpgradeWidget::showEvent(QShowEvent *event)
{
    if (event->type() == QEvent::Show)
        initGroupList();
    CDropWidget::showEvent(event);
}

void CBatchUpgradeWidget::resizeEvent(QResizeEvent *event)
{
    CDropWidget::resizeEvent(event);
    QTableView *table = m_ui->tableViewDeviceUpgrade;
    const int w = table->width() - 30;
    const int shares[] = {4, 3, 2, 2, 5, 3};
    for (int c = 1; c <= 6; ++c)
        table->setColumnWidth(c, w * shares[c - 1] / 19 - (c == 6 ? 20 : 0));
    table->setColumnWidth(0, 30);
}
