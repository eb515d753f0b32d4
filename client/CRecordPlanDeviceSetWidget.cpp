#include "CRecordPlanDeviceSetWidget.h"

#include <QApplication>
#include <QDateTime>
#include <QDrag>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QMimeData>
#include <QToolButton>
#include <cstring>
#include <vector>

#include "CRecordPlanDeviceSetItem.h"
#include "CScrollArea.h"
#include "VideoWnd/CDeviceTreeWidget.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "facade/RecordDefaults.h"
#include "core/TextField.h"
#include "widgets/CMessageBox.h"
#include "widgets/FlowLayout.h"
#include "widgets/FancyMessageBox.h"

namespace {

Q_LOGGING_CATEGORY(lcPlanDevices, "tarvik.recordplan.devices", QtInfoMsg)

const char *const kFormat = "recordChannel_id";

// The device fields a slot carries, each copied whole from the field of the same size.
template <size_t N, size_t M>
void copyField(char (&to)[N], const char (&from)[M])
{
    static_assert(N == M, "slot and device fields have the same size");
    std::memcpy(to, from, N);
}

int readDevice(long deviceId, Tulmo_DeviceInfo *record)
{
    *record = tarvik::defaultDeviceInfo();
    return CGlobalLogic::Instance()->getDeviceInfo(deviceId, record);
}

// The store answers an unknown device with its own code.
bool unknownDevice(int read)
{
    return read == 0 || read == Tulmo_Err_DeviceNotExist;
}

tagTulmo_RecordPlanDevice emptySlot(long slot)
{
    tagTulmo_RecordPlanDevice record;
    std::memset(&record, 0, sizeof record);
    record.slot = slot;
    record.deviceId = -1;
    record.channel = -1;
    return record;
}

} // namespace

CRecordPlanDeviceSetWidget::CRecordPlanDeviceSetWidget(QWidget *parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
    setMouseTracking(true);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(10);

    m_pTree = new CDeviceTreeWidget(this, DeviceTreeRecordPlan);
    m_pTree->setFixedWidth(220);
    m_pTree->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    grid->addWidget(m_pTree, 0, 0, 2, 1);

    m_pArea = new CScrollArea(this);
    m_pArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pArea->setObjectName(QStringLiteral("ButtonPanelGroup"));
    m_pArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pArea->setWidgetResizable(true);
    m_pInner = new QWidget(m_pArea);
    m_pInner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pInner->setObjectName(QStringLiteral("ButtonPanelGroup"));
    auto *flow = new FlowLayout(m_pInner);
    flow->setContentsMargins(20, 20, 20, 20);
    flow->setSpacing(30);
    m_pArea->setWidget(m_pInner);
    grid->addWidget(m_pArea, 0, 1);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto *gap = new QFrame(this);
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    gap->setFixedHeight(30);
    m_pSave = new QToolButton(this);
    m_pSave->setText(tr("Save"));
    m_pSave->setFixedSize(80, 30);
    m_pSave->setObjectName(QStringLiteral("CommonToolButton"));
    row->addWidget(gap);
    row->addWidget(m_pSave);
    grid->addLayout(row, 1, 1);

    connect(m_pSave, &QToolButton::clicked, this, &CRecordPlanDeviceSetWidget::onBtnSave);
    connect(m_pTree, &CDeviceTreeWidget::addDeviceToRecordPlan, this,
            &CRecordPlanDeviceSetWidget::onAddDeviceToRecordPlan);
    connect(m_pTree, &CDeviceTreeWidget::dragStart, this, &CRecordPlanDeviceSetWidget::onDragStart);
    connect(m_pArea, &CScrollArea::addDevicePlanByDrag, this, &CRecordPlanDeviceSetWidget::onAddDevicePlanByDrag);
}

CRecordPlanDeviceSetWidget::~CRecordPlanDeviceSetWidget() = default;

CRecordPlanDeviceSetItem *CRecordPlanDeviceSetWidget::newTile(tagTulmo_RecordPlanDevice *record)
{
    auto *tile = new CRecordPlanDeviceSetItem(0, this);
    tile->setFixedSize(175, 140);
    tile->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    tile->setItemDeviceInfo(record);
    return tile;
}

int CRecordPlanDeviceSetWidget::getDeviceHasAdd(long deviceId, int channel, QString)
{
    for (CRecordPlanDeviceSetItem *tile : qAsConst(m_items)) {
        const tagTulmo_RecordPlanDevice *record = tile->getItemDeviceInfo();
        if (record->deviceId == deviceId && record->channel == channel)
            return 1;
    }
    return 0;
}

void CRecordPlanDeviceSetWidget::onAddDeviceToRecordPlan(long deviceId, int channel, QString)
{
    Tulmo_DeviceInfo device;
    if (readDevice(deviceId, &device) > 0) {
        if (device.online <= 0) {
            FancyMessageBox::showMessage(tr("Device is  not login,.And can not add."));
            return;
        }
        if (m_items.size() >= kMaxPlannedChannels) {
            FancyMessageBox::showMessage(tr("Max record plan channel number."));
            return;
        }
        if (getDeviceHasAdd(deviceId, channel)) {
            FancyMessageBox::showMessage(tr("This device's id has added."));
            return;
        }
        const QString name = CModelManager::Instance()->GetChannelNameByIDAndChannelNo(deviceId, channel);
        tagTulmo_RecordPlanDevice record;
        if (saveRecordPlan(m_items.size() + 1, deviceId, channel, name, &record) > 0) {
            CRecordPlanDeviceSetItem *tile = newTile(&record);
            m_items.append(tile);
        }
    }
    updateItemListLayout();
}

int CRecordPlanDeviceSetWidget::saveRecordPlan(long slot, long deviceId, int channel, QString channelName,
                                               tagTulmo_RecordPlanDevice *out)
{
    tagTulmo_RecordPlanDevice record = emptySlot(slot);
    Tulmo_DeviceInfo device;
    if (readDevice(deviceId, &device) > 0) {
        record.deviceId = deviceId;
        copyField(record.deviceName, device.name);
        copyField(record.address, device.address);
        record.port = device.port;
        copyField(record.serial, device.serial);
        copyField(record.deviceText, device.mac);
        copyField(record.user, device.user);
        copyField(record.password, device.password);
        record.channel = channel;
        tarvik::copyTextField(record.channelName, channelName.toLocal8Bit());
        const int answer = CMessageBox::information(nullptr, tr("Information"), tr("Please select the video stream"),
                                                    tr("Main"), tr("Sub"), QString(), 0, -1);
        record.stream = answer == 0 ? 0 : 1;
        record.deviceType = device.deviceType;
        record.loginType = device.loginType;
        record.vendor = device.vendor;
        record.value10 = 10;
        record.value60 = 60;
    }
    const int result = CGlobalLogic::Instance()->addRecordPlanDevice(record) > 0 ? 1 : -1;
    if (out)
        *out = record;
    return result;
}

int CRecordPlanDeviceSetWidget::updateItemListLayout()
{
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh:mm:ss"));
    qCDebug(lcPlanDevices) << Q_FUNC_INFO << "Before" << now;
    delete m_pInner->layout();
    auto *flow = new FlowLayout(m_pInner, -1, -1, -1);
    flow->setContentsMargins(20, 20, 20, 20);
    flow->setSpacing(30);
    for (int i = 0; i < m_items.size() && i < kMaxPlannedChannels; ++i) {
        qCDebug(lcPlanDevices) << i;
        flow->addWidget(m_items.at(i));
        m_items.at(i)->show();
    }
    qCDebug(lcPlanDevices) << Q_FUNC_INFO << "After"
                           << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh:mm:ss"));
    return 1;
}

void CRecordPlanDeviceSetWidget::onRemoveDevice(long deviceId, int channel, long)
{
    for (int i = 0; i < m_items.size(); ++i) {
        CRecordPlanDeviceSetItem *tile = m_items.at(i);
        if (tile->getItemDeviceInfo()->deviceId == deviceId && tile->getItemDeviceInfo()->channel == channel) {
            m_items.removeAt(i);
            CGlobalLogic::Instance()->removeRecordPlanTime(deviceId, channel);
            tile->hide();
            break;
        }
    }
    updateItemListLayout();
}

void CRecordPlanDeviceSetWidget::onBtnSave()
{
    QStringList failed;
    for (int i = 0; i < kMaxPlannedChannels; ++i) {
        qCDebug(lcPlanDevices) << "save slot" << i;
        int result = 1;
        if (i < m_items.size()) {
            tagTulmo_RecordPlanDevice *record = m_items.at(i)->getItemDeviceInfo();
            if (record->slot == i + 1)
                continue;
            record->slot = i + 1;
            result = CGlobalLogic::Instance()->addRecordPlanDevice(*record);
        } else {
            result = CGlobalLogic::Instance()->addRecordPlanDevice(emptySlot(i + 1));
        }
        if (result <= 0)
            failed << QString::number(i + 1);
    }
    if (failed.isEmpty())
        FancyMessageBox::showMessage(tr("Save Success"));
    else
        FancyMessageBox::showMessage(tr("Save Failed! Slots not written: %1").arg(failed.join(QLatin1Char(','))));
}

QMimeData *CRecordPlanDeviceSetWidget::recordChannelData(long deviceId, int channel)
{
    auto *data = new QMimeData;
    data->setData(QLatin1String(kFormat), QStringLiteral("%1_%2").arg(deviceId).arg(channel).toLocal8Bit());
    return data;
}

void CRecordPlanDeviceSetWidget::onDragStart(long deviceId, int channel, int treeType)
{
    if (treeType != DeviceTreeRecordPlan)
        return;
    QMimeData *data = recordChannelData(deviceId, channel);
    qCDebug(lcPlanDevices) << "Start Drag " << data->data(QLatin1String(kFormat)) << "********************";
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

void CRecordPlanDeviceSetWidget::onAddDevicePlanByDrag(long deviceId, int channel)
{
    if (deviceId <= 0 || channel < -1)
        return;
    Tulmo_DeviceInfo device;
    if (channel == -1) {
        const int answer = CMessageBox::question(QApplication::activeWindow(), tr("Prompt"),
                                                 tr("Do you want to add all channel of this device?"), tr("Yes"),
                                                 tr("No"), QString(), 0, -1);
        if (answer != 0 || unknownDevice(readDevice(deviceId, &device)))
            return;
        const int total = device.analogChannels + device.digitalChannels;
        for (int i = 0; i < total; ++i)
            onAddDeviceToRecordPlan(deviceId, i, QString());
        return;
    }
    const int read = readDevice(deviceId, &device);
    if (unknownDevice(read)) {
        FancyMessageBox::showMessage(tr("Device is not existing."));
        return;
    }
    // A drop may come from any source: a channel the device does not have adds nothing.
    if (read > 0 && channel >= device.analogChannels + device.digitalChannels) {
        updateItemListLayout();
        return;
    }
    onAddDeviceToRecordPlan(deviceId, channel, QString());
}

void CRecordPlanDeviceSetWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateItemListLayout();
}

void CRecordPlanDeviceSetWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    std::vector<tagTulmo_RecordPlanDevice> records(kMaxPlannedChannels);
    std::memset(records.data(), 0, sizeof(tagTulmo_RecordPlanDevice) * records.size());
    const int count = CGlobalLogic::Instance()->getAllRecordPlanDevices(records.data(), 0);
    showDevicesList(records.data(), qMin(count, int(kMaxPlannedChannels)));
    updateItemListLayout();
}

int CRecordPlanDeviceSetWidget::showDevicesList(tagTulmo_RecordPlanDevice *records, int count)
{
    // A failed read shows no tiles.
    const int n = qBound(0, count, int(kMaxPlannedChannels));
    const int before = m_items.size();
    for (int i = 0; i < n && i < before; ++i) {
        m_items.at(i)->setFixedSize(175, 140);
        m_items.at(i)->setItemDeviceInfo(&records[i]);
    }
    for (int i = before; i < n; ++i)
        m_items.append(newTile(&records[i]));
    while (m_items.size() > n)
        delete m_items.takeAt(n);
    return 1;
}
