#include "CSnapScheduleConfig.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <cstring>

#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CSnapScheduleConfig.h"

namespace {

constexpr int kScheduleType = 252;
constexpr int kPeriodPerChannel = 4;       // seconds of the shortest period, per channel of the device
// The stored numbers of a point, which a time no clock shows keeps.
constexpr int kPointRole = Qt::UserRole + 1;
const QString kTimeFormat = QStringLiteral("hh:mm:ss");
const QString kMarked = QStringLiteral("*");

QString pointText(int hour, int minute, int second)
{
    return QStringLiteral("%1:%2:%3")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(second, 2, 10, QLatin1Char('0'));
}

QStandardItem *cell(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

CSnapScheduleConfig::CSnapScheduleConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CSnapScheduleConfig)
    , m_pModel(new QStandardItemModel(this))
    , m_pModes(new QButtonGroup(this))
{
    m_pUi->setupUi(this);
    init(kScheduleType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(SNAPSCHDULE_CONFIG)));
    m_nMode = 2;

    m_pModel->setHorizontalHeaderLabels({tr("No."), tr("TimePoint"), tr("Email"), tr("FTP"), tr("PicStor")});
    QTableView *table = m_pUi->tableView;
    table->setModel(m_pModel);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSortIndicator(TimeColumn, Qt::AscendingOrder);
    table->horizontalHeader()->setSortIndicatorShown(true);
    table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));

    m_pModes->addButton(m_pUi->radioButtonInterval, 0);
    m_pModes->addButton(m_pUi->radioButtonUploading, 1);
    m_pModes->addButton(m_pUi->radioButtonClose, 2);
    m_pUi->radioButtonClose->setChecked(true);
    const QPair<QCheckBox *, CNumberSpinBox *> periods[] = {{m_pUi->checkBoxInEmail, m_pUi->lineEditEmail},
                                                            {m_pUi->checkBoxInFtp, m_pUi->lineEditFtp},
                                                            {m_pUi->checkBoxInStorage, m_pUi->lineEditStorage}};
    for (const auto &period : periods) {
        period.second->setMaximum(MostPeriod);
        // Each period is named by the switch in front of it.
        numberFields().add(period.second, period.first->text());
        numberFields().reachedBy(period.first, {period.second});
    }
    numberFields().reachedBy(m_pUi->radioButtonInterval, {m_pUi->IntervalFrame});

    connect(m_pModes, &QButtonGroup::idClicked, this, &CSnapScheduleConfig::on_groupButton_clicked);
    connect(m_pUi->btnCancel, &QPushButton::clicked, this, &CSnapScheduleConfig::returnToMainPanel);
    connect(m_pUi->btnApply, &QPushButton::clicked, this, &CSnapScheduleConfig::onApply);
    connect(m_pUi->btnOK, &QPushButton::clicked, this, &CSnapScheduleConfig::onOK);
    for (QPushButton *button : {m_pUi->btnAdd, m_pUi->btnDelete, m_pUi->btnApply, m_pUi->btnOK, m_pUi->btnCancel})
        button->setObjectName(QStringLiteral("NormalControlButton"));
}

CSnapScheduleConfig::~CSnapScheduleConfig()
{
    delete m_pUi;
}

SNAP_SCHEDULE_CHANNEL *CSnapScheduleConfig::boundElement() const
{
    const int channel = _commonInfo.nChannel;
    if (channel < 0 || channel >= Tulmo_SnapScheduleChannels)
        return nullptr;
    return &m_pRecord->schedules[channel];
}

void CSnapScheduleConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kScheduleType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    const SNAP_SCHEDULE_CHANNEL *element = boundElement();
    if (!element) {
        setControlsEnabled(false);
        FancyMessageBox::showMessage(tr("Timed snapshots are set per channel: choose a channel from 1 to 64"));
        CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
        return;
    }
    setControlsEnabled(nResult != 0);

    const QTime now = QTime::currentTime();
    m_pUi->timeEdit->setTime(QTime(now.hour(), now.minute(), now.second()));
    const bool breviary = _commonInfo.ability(Tulmo_Ability_Breviary);
    m_pUi->checkBoxBreviary->setVisible(breviary);
    if (breviary)
        m_pUi->checkBoxBreviary->setChecked(m_pRecord->stBreviary.bBreviaryEnable & 1);

    switch (element->nSnapMode) {
    case 0:
        m_pUi->radioButtonInterval->setChecked(true);
        break;
    case 1:
        m_pUi->radioButtonUploading->setChecked(true);
        break;
    default:
        m_pUi->radioButtonClose->setChecked(true);
        break;
    }
    on_groupButton_clicked(element->nSnapMode);

    const int least = kPeriodPerChannel * (_commonInfo.nAnalogChnNum + _commonInfo.nDigitalChnNum);
    const struct
    {
        QCheckBox *use;
        QSpinBox *period;
        int value;
    } periods[] = {{m_pUi->checkBoxInEmail, m_pUi->lineEditEmail, element->nEmailInterval},
                   {m_pUi->checkBoxInFtp, m_pUi->lineEditFtp, element->nFtpInterval},
                   {m_pUi->checkBoxInStorage, m_pUi->lineEditStorage, element->nStorageInterval}};
    for (const auto &p : periods) {
        p.period->setRange(least, qMax(int(MostPeriod), least));
        if (p.value != 0) {
            p.period->setValue(p.value);
            p.use->setChecked(true);
            p.period->setEnabled(true);
        } else {
            p.period->setEnabled(false);
            p.use->setChecked(false);
        }
    }

    m_pModel->removeRows(0, m_pModel->rowCount());
    const int count = qBound(0, element->nPointCount, int(MaxPoints));
    for (int i = 0; i < count; ++i) {
        const SNAP_TIME_POINT &point = element->stTimePoint[i];
        appendPoint(point.nHour, point.nMinute, point.nSecond, point.bEmail & 1, point.bFtp & 1, point.bStorage & 1);
    }
    sortPointTime();
    // A failed read shows what the page held before, but offers nothing to save.
    if (nResult == 0)
        setControlsEnabled(false);
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CSnapScheduleConfig::onSaveConfig()
{
    SNAP_SCHEDULE_CHANNEL *element = boundElement();
    if (!element) {
        FancyMessageBox::showMessage(tr("Timed snapshots are set per channel: choose a channel from 1 to 64"));
        return;
    }
    if (!m_pUi->checkBoxBreviary->isHidden())
        m_pRecord->stBreviary.bBreviaryEnable = m_pUi->checkBoxBreviary->isChecked() ? 1 : 0;
    element->nSnapMode = m_nMode;
    element->nEmailInterval = m_pUi->checkBoxInEmail->isChecked() ? m_pUi->lineEditEmail->value() : 0;
    element->nFtpInterval = m_pUi->checkBoxInFtp->isChecked() ? m_pUi->lineEditFtp->value() : 0;
    element->nStorageInterval = m_pUi->checkBoxInStorage->isChecked() ? m_pUi->lineEditStorage->value() : 0;
    std::memset(element->stTimePoint, 0, sizeof(element->stTimePoint));
    const int rows = qMin(m_pModel->rowCount(), int(MaxPoints));
    element->nPointCount = rows;
    for (int i = 0; i < rows; ++i) {
        SNAP_TIME_POINT &point = element->stTimePoint[i];
        const QVariantList numbers = m_pModel->item(i, TimeColumn)->data(kPointRole).toList();
        if (numbers.size() == 3) {
            point.nHour = numbers[0].toInt();
            point.nMinute = numbers[1].toInt();
            point.nSecond = numbers[2].toInt();
        } else {
            const QTime time = getTimeFromString(m_pModel->item(i, TimeColumn)->text());
            point.nHour = time.hour();
            point.nMinute = time.minute();
            point.nSecond = time.second();
        }
        point.bEmail = m_pModel->item(i, EmailColumn)->text().isEmpty() ? 0 : 1;
        point.bFtp = m_pModel->item(i, FtpColumn)->text().isEmpty() ? 0 : 1;
        point.bStorage = m_pModel->item(i, StorageColumn)->text().isEmpty() ? 0 : 1;
    }
    CConfigPageBase::onSaveConfig();
}

void CSnapScheduleConfig::onApply()
{
    onSaveConfig();
}

void CSnapScheduleConfig::onOK()
{
    leaveOnceSaved([this] { onSaveConfig(); }, [this] { emit returnToMainPanel(); });
}

void CSnapScheduleConfig::on_groupButton_clicked(int mode)
{
    if (mode >= 0 && mode <= 2) {
        m_pUi->IntervalFrame->setEnabled(mode == 0);
        m_pUi->UploadFrame->setEnabled(mode == 1);
    }
    m_nMode = mode;
}

void CSnapScheduleConfig::on_checkBoxInEmail_stateChanged(int state)
{
    m_pUi->lineEditEmail->setEnabled(state != 0);
}

void CSnapScheduleConfig::on_checkBoxInFtp_stateChanged(int state)
{
    m_pUi->lineEditFtp->setEnabled(state != 0);
}

void CSnapScheduleConfig::on_checkBoxInStorage_stateChanged(int state)
{
    m_pUi->lineEditStorage->setEnabled(state != 0);
}

void CSnapScheduleConfig::on_btnAdd_clicked()
{
    const int rows = m_pModel->rowCount();
    const QTime time = m_pUi->timeEdit->time();
    if (rows >= MaxPoints) {
        FancyMessageBox::showMessage(tr("The number of time configurations cannot be more than 256"));
        return;
    }
    for (int r = 0; r < rows; ++r) {
        const QTime other = getTimeFromString(m_pModel->item(r, TimeColumn)->text());
        // A stored time no clock shows is no neighbour of any.
        if (!other.isValid())
            continue;
        const int apart = other.secsTo(time);
        if (apart == 0)
            return;
        if (qAbs(apart) < LeastGap) {
            FancyMessageBox::showMessage(tr("The time interval cannot be less than 5s"));
            return;
        }
    }
    appendPoint(time.hour(), time.minute(), time.second(), m_pUi->checkBoxUpEmail->isChecked(),
                m_pUi->checkBoxUpFtp->isChecked(), m_pUi->checkBoxUpStorage->isChecked());
    sortPointTime();
}

void CSnapScheduleConfig::on_btnDelete_clicked()
{
    for (int r = 0; r < m_pModel->rowCount();) {
        if (m_pModel->item(r, NumberColumn)->checkState() == Qt::Checked)
            m_pModel->removeRow(r);
        else
            ++r;
    }
    sortPointTime();
}

void CSnapScheduleConfig::appendPoint(int hour, int minute, int second, bool email, bool ftp, bool storage)
{
    QStandardItem *number = cell(QString::number(m_pModel->rowCount() + 1));
    number->setCheckable(true);
    number->setCheckState(Qt::Unchecked);
    QStandardItem *time = cell(pointText(hour, minute, second));
    time->setData(QVariantList{hour, minute, second}, kPointRole);
    m_pModel->appendRow({number, time, cell(email ? kMarked : QString()), cell(ftp ? kMarked : QString()),
                         cell(storage ? kMarked : QString())});
}

// The fixed "hh:mm:ss" form makes text order time order; the sort is stable.
void CSnapScheduleConfig::sortPointTime()
{
    m_pUi->tableView->setSortingEnabled(true);
    m_pUi->tableView->sortByColumn(TimeColumn, Qt::AscendingOrder);
    for (int r = 0; r < m_pModel->rowCount(); ++r)
        m_pModel->item(r, NumberColumn)->setText(QString::number(r + 1));
    m_pUi->tableView->setSortingEnabled(false);
}

QTime CSnapScheduleConfig::getTimeFromString(const QString &text)
{
    return QTime::fromString(text, kTimeFormat);
}

// Every control but Cancel; the period and upload frames follow the mode, so enabling leaves
// them as the mode put them.
void CSnapScheduleConfig::setControlsEnabled(bool enable)
{
    const bool interval = !m_pUi->IntervalFrame->testAttribute(Qt::WA_ForceDisabled);
    const bool upload = !m_pUi->UploadFrame->testAttribute(Qt::WA_ForceDisabled);
    enableFormControls(enable, m_pUi->btnCancel);
    if (enable) {
        m_pUi->IntervalFrame->setEnabled(interval);
        m_pUi->UploadFrame->setEnabled(upload);
    }
}
