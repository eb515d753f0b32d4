#include "CLogInfoDevice.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextStream>
#include <QToolButton>
#include <cstring>

#include "CLogStorage.h"
#include "LogTabParts.h"
#include "facade/CGlobalLogic.h"
#include "widgets/FancyMessageBox.h"

namespace {

using namespace logtab;

constexpr int kAbilityType = 0;
constexpr int kLogStorageType = 340;
// Bit 0 of this ability byte: the device's log storage can be set.
constexpr int kLogStorageAbilityByte = Tulmo_Ability_LogStorage;





} // namespace

CLogInfoDevice::CLogInfoDevice(QWidget *parent)
    : QWidget(parent)
    , m_pBegin(timeEdit(QDateTime(QDate::currentDate(), QTime(0, 0, 0)), this))
    , m_pEnd(timeEdit(QDateTime(QDate::currentDate(), QTime(23, 59, 59)), this))
    , m_pType(new QComboBox(this))
    , m_pDevice(new QComboBox(this))
    , m_pSearch(toolButton(tr("Search"), "CommonToolButton", 100, 40, this))
    , m_pClear(toolButton(tr("Clear"), "CommonToolButton", 100, 40, this))
    , m_pSet(toolButton(tr("Set"), "CommonToolButton", 100, 40, this))
    , m_pExport(toolButton(tr("Export"), "CommonToolButton", 100, 40, this))
    , m_pPrevious(toolButton(tr("Previous Page"), "EnableToolButton", 100, 35, this))
    , m_pNext(toolButton(tr("Next Page"), "EnableToolButton", 100, 35, this))
    , m_pTable(new QTableView(this))
    , m_pModel(new QStandardItemModel(0, 5, this))
    , m_pStorage(new CLogStorage(this))
{
    auto *grid = new QGridLayout(this);
    auto *beginLabel = new QLabel(tr("Begin Time:"), this);
    beginLabel->setFixedWidth(120);
    m_pEnd->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pType->setFixedWidth(220);
    m_pDevice->setFixedWidth(220);
    for (const char *text : {"All", "SystemManager", "ConfigOperation", "StorageManager", "AlarmEvent",
                             "RecordOperation", "UserManager", "FileAccess"})
        m_pType->addItem(tr(text));
    m_pSet->hide();
    m_pPrevious->setEnabled(false);
    m_pNext->setEnabled(false);

    grid->addWidget(beginLabel, 0, 0);
    grid->addWidget(m_pBegin, 0, 1);
    grid->addWidget(new QLabel(tr("End Time:"), this), 0, 2);
    grid->addWidget(m_pEnd, 0, 3);
    grid->addWidget(new QLabel(tr("Type:"), this), 1, 0);
    grid->addWidget(m_pType, 1, 1);
    grid->addWidget(new QLabel(tr("Device Name:"), this), 1, 2);
    grid->addWidget(m_pDevice, 1, 3);
    grid->addWidget(m_pSearch, 0, 4, 2, 1);
    grid->addWidget(m_pClear, 0, 5, 2, 1);
    grid->addWidget(m_pSet, 0, 6, 2, 1);
    grid->addWidget(m_pExport, 0, 7, 2, 1);
    grid->addWidget(expanding(this), 0, 8, 2, 1);
    grid->addWidget(m_pTable, 2, 0, 1, 9);
    auto *paging = new QHBoxLayout;
    paging->addWidget(expanding(this));
    paging->addWidget(m_pPrevious);
    paging->addWidget(m_pNext);
    paging->addWidget(expanding(this));
    grid->addLayout(paging, 3, 0, 1, 9);

    setUpTable(m_pTable, m_pModel, {tr("No."), tr("Time"), tr("User Name"), tr("Type"), tr("Remark")},
               {40, 150, 100, 150, 300});

    connect(m_pSearch, &QToolButton::clicked, this, &CLogInfoDevice::onSearchDeviceLogInfo);
    connect(m_pPrevious, &QToolButton::clicked, this, &CLogInfoDevice::onSearchPreviousLogInfo);
    connect(m_pNext, &QToolButton::clicked, this, &CLogInfoDevice::onSearchNextLogInfo);
    connect(m_pClear, &QToolButton::clicked, this, &CLogInfoDevice::onClearDevLog);
    connect(m_pExport, &QToolButton::clicked, this, &CLogInfoDevice::onExportDeiceLogInfo);
    connect(m_pSet, &QToolButton::clicked, this, &CLogInfoDevice::onGetDevLogConfig);
    connect(m_pDevice, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CLogInfoDevice::onCurrenIndexDeviceName);
    connect(m_pType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CLogInfoDevice::onCurrenIndexType);
    connect(m_pBegin, &QDateTimeEdit::dateTimeChanged, this, &CLogInfoDevice::onDateTimeChangedBegin);
    connect(m_pEnd, &QDateTimeEdit::dateTimeChanged, this, &CLogInfoDevice::onDateTimeChangedEnd);

    CGlobalLogic *facade = CGlobalLogic::Instance();
    connect(facade, &CGlobalLogic::deviceLogInfoSearch, this, &CLogInfoDevice::onDeviceLogInfoSearch);
    connect(facade, &CGlobalLogic::emitLoginfoDeviceBtnState, this, &CLogInfoDevice::onSetBtnState);
    connect(facade, &CGlobalLogic::deviceConfigUpdated, this, &CLogInfoDevice::onDeviceConfigUpdate);
    connect(facade, &CGlobalLogic::deviceConfigSaved, this, &CLogInfoDevice::onDeviceConfigSaved);
}

long CLogInfoDevice::currentDeviceId() const
{
    const QVariant id = m_pDevice->currentData(Qt::UserRole);
    return id.isValid() ? id.toInt() : 0;
}

bool CLogInfoDevice::deviceNameUsable()
{
    if (m_pDevice->count() == 0) {
        FancyMessageBox::showMessage(tr("There is no device!"));
        return false;
    }
    const QString name = m_pDevice->currentText();
    for (int i = 0; i < m_pDevice->count(); ++i) {
        if (i != m_pDevice->currentIndex() && m_pDevice->itemText(i) == name) {
            FancyMessageBox::showMessage(tr("The device name is not unique, rename the device first!"));
            return false;
        }
    }
    return true;
}

void CLogInfoDevice::onSearchDeviceLogInfo()
{
    const QDateTime begin = m_pBegin->dateTime();
    const QDateTime end = m_pEnd->dateTime();
    if (begin >= end) {
        FancyMessageBox::showMessage(tr("Begin time more than end time"));
        return;
    }
    onClearLogInfo();
    m_lastBegin = begin;
    m_lastEnd = end;
    m_lastType = m_pType->currentIndex();
    m_lastDevice = m_pDevice->currentIndex();
    if (!deviceNameUsable())
        return;
    m_lDeviceID = currentDeviceId();
    CGlobalLogic::Instance()->queryDeviceLogInfo(m_pDevice->currentText(), 0, m_lastType, begin, end, 0);
}

void CLogInfoDevice::turnPage(int direction)
{
    onClearLogInfo();
    onSetBtnState(0, 0, 0);
    if (!deviceNameUsable())
        return;
    CGlobalLogic::Instance()->queryDeviceLogInfo(m_pDevice->currentText(), 0, m_pType->currentIndex(),
                                                 m_pBegin->dateTime(), m_pEnd->dateTime(), direction);
}

void CLogInfoDevice::onSearchPreviousLogInfo()
{
    turnPage(1);
}

void CLogInfoDevice::onSearchNextLogInfo()
{
    turnPage(2);
}

void CLogInfoDevice::onDeviceLogInfoSearch(Tulmo_LogInfo record, int found)
{
    if (found == 0) {
        FancyMessageBox::showMessage(tr("No logs"));
        return;
    }
    const int row = m_pModel->rowCount();
    // The entry's user and detail text lie where a client record keeps its device name and text.
    getStrType(record.subType, record.status,
               QString::fromLocal8Bit(record.text, int(strnlen(record.text, sizeof(record.text)))));
    appendRow(m_pModel, {QString::number(row + 1),
                         recordTime(record.year, record.month, record.day, record.hour, record.minute, record.second),
                         QString::fromLocal8Bit(record.deviceName, int(strnlen(record.deviceName, sizeof(record.deviceName)))),
                         m_strType, m_strRemark});
}

void CLogInfoDevice::onSetBtnState(long, int previous, int next)
{
    m_previousOn = previous != 0;
    m_nextOn = next != 0;
    m_pPrevious->setEnabled(m_previousOn);
    m_pNext->setEnabled(m_nextOn);
}

void CLogInfoDevice::filterChanged(const QDateTime &begin, const QDateTime &end, int type, int device)
{
    const bool same = begin == m_lastBegin && end == m_lastEnd && type == m_lastType && device == m_lastDevice;
    m_pPrevious->setEnabled(same && m_previousOn);
    m_pNext->setEnabled(same && m_nextOn);
}

void CLogInfoDevice::onDateTimeChangedBegin(const QDateTime &time)
{
    filterChanged(time, m_pEnd->dateTime(), m_pType->currentIndex(), m_pDevice->currentIndex());
}

void CLogInfoDevice::onDateTimeChangedEnd(const QDateTime &time)
{
    filterChanged(m_pBegin->dateTime(), time, m_pType->currentIndex(), m_pDevice->currentIndex());
}

void CLogInfoDevice::onCurrenIndexType(int index)
{
    filterChanged(m_pBegin->dateTime(), m_pEnd->dateTime(), index, m_pDevice->currentIndex());
}

void CLogInfoDevice::onCurrenIndexDeviceName(int index)
{
    filterChanged(m_pBegin->dateTime(), m_pEnd->dateTime(), m_pType->currentIndex(), index);
    if (m_bRefill) {
        const QVariant id = m_pDevice->itemData(index, Qt::UserRole);
        m_lDeviceID = id.isValid() ? id.toInt() : 0;
    }
    // While the page refills the list the chosen device is kept; the refill asks once it is done.
    if (m_bRefill && isVisible() && m_pDevice->count() > 0)
        onGetDevLogFunction();
}

void CLogInfoDevice::onGetDevLogFunction()
{
    m_lDeviceID = currentDeviceId();
    if (m_lDeviceID < 1)
        return;
    m_pSet->hide();
    std::memset(m_ability, 0, sizeof(m_ability));
    m_abilityAskedOf = m_lDeviceID;
    CGlobalLogic::Instance()->getDeviceConfig(m_lDeviceID, -1, kAbilityType, m_ability, kAbilitySize, -1);
}

void CLogInfoDevice::onGetDevLogConfig()
{
    if (m_lDeviceID <= 0)
        return;
    std::memset(&m_storage, 0, sizeof(m_storage));
    m_storageAskedOf = m_lDeviceID;
    CGlobalLogic::Instance()->getDeviceConfig(m_lDeviceID, -1, kLogStorageType, reinterpret_cast<char *>(&m_storage),
                                              int(sizeof(m_storage)), -1);
}

void CLogInfoDevice::onDeviceConfigUpdate(long lDeviceID, int, int nConfigType, const char *config, int size,
                                          int result)
{
    if (!isVisible() || result <= 0)
        return;
    // Other pages ask for the same types; only the answer to this tab's own request counts.
    if (nConfigType == kAbilityType) {
        if (size != kAbilitySize || lDeviceID != m_abilityAskedOf || config != m_ability)
            return;
        m_abilityAskedOf = -1;
        m_pSet->setVisible(m_ability[kLogStorageAbilityByte] & 1);
    } else if (nConfigType == kLogStorageType) {
        if (size != int(sizeof(m_storage)) || lDeviceID != m_storageAskedOf
            || config != reinterpret_cast<const char *>(&m_storage))
            return;
        m_storageAskedOf = -1;
        m_pStorage->initLogStorageSet(lDeviceID, &m_storage);
        m_pStorage->exec();
    }
}

void CLogInfoDevice::onDeviceConfigSaved(long lDeviceID, int, int nConfigType, int nResult)
{
    if (!isVisible() || nConfigType != kLogStorageType || lDeviceID != m_pStorage->device())
        return;
    if (nResult <= 0)
        FancyMessageBox::showMessage(QStringLiteral("%1 nRet=%2").arg(tr("Save Fail")).arg(nResult));
    else
        FancyMessageBox::showMessage(tr("Save Success !"));
}

void CLogInfoDevice::onUpdateDevicesInfo(int nType)
{
    if (nType == 0) {
        m_bRefill = false;
        return;
    }
    m_bRefill = true;
    const int found = m_pDevice->findData(int(m_lDeviceID), Qt::UserRole);
    if (found >= 0) {
        m_pDevice->setCurrentIndex(found);
    } else {
        m_pDevice->setCurrentIndex(m_pDevice->count() > 0 ? 0 : -1);
        onClearLogInfo();
    }
    if (isVisible())
        onGetDevLogFunction();
}

void CLogInfoDevice::onClearDevLog()
{
    onClearLogInfo();
    if (!deviceNameUsable())
        return;
    CGlobalLogic::Instance()->clearDevLog(m_pDevice->currentText());
}

void CLogInfoDevice::onExportDeiceLogInfo()
{
    if (m_pModel->rowCount() == 0) {
        FancyMessageBox::showMessage(tr("No logs"));
        return;
    }
    QString text;
    QTextStream out(&text);
    const QString device = m_pDevice->currentText();
    for (int r = 0; r < m_pModel->rowCount(); ++r) {
        const auto cell = [this, r](int c) { return m_pModel->item(r, c)->text(); };
        // Joined, not filled in, so that a cell's own "%1" stays as the device wrote it.
        out << tr("No") << ':' << cell(0) << "\t " << tr("DevName") << ':' << device << "\t " << tr("Time") << ':'
            << cell(1) << "\t " << "User Name" << ':' << cell(2) << "\t " << tr("Type") << ':' << cell(3) << "\t "
            << tr("Remark") << ':' << cell(4) << '\t'
            << '\n';
    }
    out << '\n';
    out.flush();
    const QString written = exportLog(tr("Device Log") + QLatin1Char('-'), text,
                                      {tr("Can not creat DeviceLog.txt!"), tr("Device log info export failed: %1"),
                                       tr("Device log info export success")});
    if (!written.isEmpty())
        m_lastExport = written;
}

void CLogInfoDevice::onClearLogInfo()
{
    m_pModel->removeRows(0, m_pModel->rowCount());
}

void CLogInfoDevice::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = m_pTable->width() - 40;
    m_pTable->setColumnWidth(1, 2 * w / 6);
    m_pTable->setColumnWidth(2, w / 6);
    m_pTable->setColumnWidth(3, w / 6);
    m_pTable->setColumnWidth(4, 2 * w / 6 - 20);
}
