// The network search list and the alarm list.
#include "CModelManager.h"
#include "ModelBatch.h"

#include <QBrush>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include "RecordDefaults.h"
#include "CGlobalLogic.h"
#include "core/LogRecord.h"
#include "core/TextField.h"
#include "core/CMainIni.h"

using tarvik::fieldText;

namespace {

constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr int kIpv6Search = 1;
constexpr int kAlarmInputKind = 1;

enum IdText { NoIdText, SerialTwice, SerialAndSuffix };

struct VendorLabel
{
    int vendor;
    const char *label; // null: the configured default vendor text
    IdText idText;
};

const VendorLabel kVendorLabels[] = {
    {0, nullptr, NoIdText},
    {1, QT_TRANSLATE_NOOP("CModelManager", "Onvif"), SerialTwice},
    {3, QT_TRANSLATE_NOOP("CModelManager", "DH"), NoIdText},
    {5, QT_TRANSLATE_NOOP("CModelManager", "Quon"), SerialTwice},
    {8, QT_TRANSLATE_NOOP("CModelManager", "Bratho"), SerialAndSuffix},
    {9, QT_TRANSLATE_NOOP("CModelManager", "Brelt"), SerialAndSuffix},
    {10, QT_TRANSLATE_NOOP("CModelManager", "Kelo"), SerialAndSuffix},
};

bool vendorIn(int vendor, std::initializer_list<int> vendors)
{
    return std::find(vendors.begin(), vendors.end(), vendor) != vendors.end();
}

QStandardItem *centredItem(const QString &text, bool editable)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(kCentred);
    item->setEditable(editable);
    return item;
}

void setProcessedLook(QStandardItem *item, bool processed)
{
    item->setForeground(QBrush(processed ? QColor(0, 0, 0) : QColor(255, 255, 255)));
    item->setBackground(QBrush(processed ? QColor(219, 221, 225) : QColor(255, 0, 0)));
}

} // namespace

// ---- Network search list ----

void CModelManager::onStartSearchDevice()
{
    if (QStandardItemModel *model = getModel(ModelLanSearchList)) {
        removeModelRow(model, -1);
        setTheDeviceNum(OnlineDevicesNum, 0);
    }
}

void CModelManager::onDeviceSearched(Tulmo_LanDeviceInfo info, int kind)
{
    const QString ipv4 = fieldText(info.ip);
    const QString serial = fieldText(info.serial);
    QStandardItemModel *added = getModel(ModelAddedDeviceList);
    for (int row = 0; row < added->rowCount(); ++row) {
        const QStandardItem *first = added->item(row, 0);
        if (first && (first->data(RoleIP).toString() == ipv4 || first->data(RoleSerial).toString() == serial))
            return;
    }
    QStandardItemModel *model = getModel(ModelLanSearchList);
    if (!model)
        return;

    const bool ipv6 = kind == kIpv6Search;
    const QString address = ipv6 ? fieldText(info.ipv6Address) : ipv4;
    const QString submask = ipv6 ? fieldText(info.ipv6Netmask) : fieldText(info.netmask);
    const QString gateway = ipv6 ? fieldText(info.ipv6Gateway) : fieldText(info.gateway);
    const QString suffix = fieldText(info.mac);
    const int vendor = info.vendor;

    const int row = model->rowCount(); // counted as it is inserted

    QList<QStandardItem *> cells;
    QStandardItem *first = centredItem("", false);
    first->setCheckable(true);
    cells << first;
    cells << centredItem(address, true);
    cells << centredItem(vendorIn(vendor, {0, 5, 8, 9, 10}) ? serial : tr("Not Available"), false);
    QStandardItem *addressCell = centredItem(QString("%1:%2").arg(address, QString::number(info.tcpPort)),
                                             vendorIn(vendor, {0, 8, 9, 10}));
    addressCell->setData(address, RoleIP);
    addressCell->setData(info.tcpPort, RolePort);
    addressCell->setData(submask, RoleSubmask);
    addressCell->setData(gateway, RoleGateway);
    addressCell->setData(suffix, RoleIdSuffix);
    addressCell->setData(serial, RoleSerial);
    cells << addressCell;

    QString label;
    IdText idText = NoIdText;
    for (const VendorLabel &entry : kVendorLabels) {
        if (entry.vendor == vendor) {
            label = entry.label ? tr(entry.label) : CMainIni::DeviceDefaultVendor();
            idText = entry.idText;
        }
    }
    const QString identifier = idText == SerialTwice       ? QString("%1_%2").arg(serial, serial)
                               : idText == SerialAndSuffix ? QString("%1_%2").arg(serial, suffix)
                                                           : QString();
    if (m_searchVendorColumns)
        cells << centredItem(label, false);
    cells << centredItem(tr("Default Group"), true);

    first->setData(address, RoleIP);
    first->setData(info.tcpPort, RolePort);
    first->setData(suffix, RoleIdSuffix);
    first->setData(serial, RoleSerial);
    first->setData(info.deviceType, RoleLanDeviceType);
    first->setData(vendor, RoleVendor);
    first->setData(identifier, RoleAddIdText);
    first->setData("admin", RoleUser);
    first->setData(QString(""), RolePassword);
    model->insertRow(row, cells);
}

// ---- Alarm list ----

void CModelManager::ClearAlarmList()
{
    QStandardItemModel *model = getModel(ModelAlarmList);
    if (model && model->rowCount() >= CMainIni::_nAlarmInfoNum)
        onClearList();
}

void CModelManager::onAlarmInfo(Tulmo_LogInfo record)
{
    onAlarmBatch({record});
}

QList<QStandardItem *> CModelManager::alarmRow(const Tulmo_LogInfo &record, int number)
{
    const int kind = record.subType;
    const int stateIndex = record.status + (kind == kAlarmInputKind ? 2 : 0);
    const QString kindName = kind >= 0 && kind < m_alarmKindNames.size() ? m_alarmKindNames[kind] : tr("Unknown");
    const QString stateName =
        stateIndex >= 0 && stateIndex < m_alarmStateNames.size() ? m_alarmStateNames[stateIndex] : tr("Unknown");
    const QDateTime when(QDate(record.year, record.month, record.day),
                         QTime(record.hour, record.minute, record.second, 0));
    QString device;
    if (record.deviceId > 0) {
        Tulmo_DeviceInfo info = tarvik::defaultDeviceInfo();
        cachedDevice(record.deviceId, &info);
        device = fieldText(info.name);
    }

    const int merged = tarvik::mergedAlarmCount(record);
    const qint64 dropped = tarvik::droppedAlarmCount(record);
    QString type = QString("%1 %2").arg(kindName, stateName);
    if (dropped > 0)
        type = tr("%1 alarms dropped").arg(dropped);
    else if (merged > 1)
        type = tr("%1 %2 (%3 merged)").arg(kindName, stateName).arg(merged);
    QStandardItem *status = centredItem(tr("Unprocess"), false);
    status->setData(false, RoleProcessed);
    setProcessedLook(status, false);
    return {centredItem(QString("%1").arg(number), true), status, centredItem(type, true),
            centredItem(when.toString("yyyy-MM-dd hh:mm:ss"), true), centredItem(device, true),
            centredItem(record.channel >= 0 ? QString("%1").arg(record.channel + 1) : QString(), true)};
}

void CModelManager::onAlarmBatch(const QVector<Tulmo_LogInfo> &records)
{
    QStandardItemModel *model = getModel(ModelAlarmList);
    if (!model || records.isEmpty())
        return;
    // Only the alarms after the last clearing that the batch brings about are listed: the list
    // is cleared once for them all.
    int first = 0;
    bool clears = false;
    int rows = model->rowCount();
    for (int i = 0; i < records.size(); ++i) {
        if (rows >= CMainIni::_nAlarmInfoNum) {
            clears = true;
            rows = 0;
            first = i;
        }
        ++rows;
    }
    if (clears)
        onClearList();
    const int row = model->rowCount();
    const int count = records.size() - first;
    m_unprocessedAlarms += count;
    emit updateUnprocessedAlarmNum(row + count, m_unprocessedAlarms);

    // One insertion and one change reach the views, however many alarms the batch holds.
    model->insertRows(row, count);
    tarvik::ModelBatch batch(model);
    for (int i = 0; i < count; ++i) {
        const QList<QStandardItem *> cells = alarmRow(records[first + i], row + i + 1);
        for (int column = 0; column < cells.size(); ++column)
            batch.place(row + i, column, cells[column]);
    }
}

void CModelManager::onProcessSatusChanged(int row, bool processed)
{
    QStandardItemModel *model = getModel(ModelAlarmList);
    if (!model)
        return;
    const int rows = model->rowCount();
    auto mark = [&](int r) {
        QStandardItem *status = model->item(r, 1);
        if (!status)
            return;
        status->setText(processed ? tr("Processed") : tr("Unprocess"));
        status->setTextAlignment(kCentred);
        if (status->data(RoleProcessed).toBool() == processed)
            return;
        status->setData(processed, RoleProcessed);
        setProcessedLook(status, processed);
        m_unprocessedAlarms += processed ? -1 : 1;
    };
    if (row == -1) {
        for (int r = 0; r < rows; ++r)
            mark(r);
    } else if (row >= 0 && row < rows) {
        mark(row);
    }
    emit updateUnprocessedAlarmNum(rows, m_unprocessedAlarms);
}

void CModelManager::onClearList()
{
    if (QStandardItemModel *model = getModel(ModelAlarmList))
        removeModelRow(model, -1);
    m_unprocessedAlarms = 0;
    emit updateUnprocessedAlarmNum(0, 0);
}
