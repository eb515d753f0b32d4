/*
 * Hosts the client log and the device log as two tabs and keeps the device tab's list of online
 * devices current. Showing the page or changing the tab runs refillDevices, which first rebuilds
 * m_devices from the facade and then copies it into the device tab's combo box. The
 * updateDevicesInfo signal brackets that copy: 0 goes out before the box is cleared, 1 after its
 * last item is in.
 */
#include "CLogInfoWidget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <cstring>

#include "CLogInfoClient.h"
#include "CLogInfoDevice.h"
#include "facade/CGlobalLogic.h"
#include "facade/GrowingList.h"

namespace {
constexpr int kGroupCapacity = 128;
}

CLogInfoWidget::CLogInfoWidget(QWidget *parent)
    : CDropWidget(parent)
    , m_pTabs(new QTabWidget(this))
    , m_pClient(new CLogInfoClient(this))
    , m_pDevice(new CLogInfoDevice(this))
{
    setObjectName(QStringLiteral("MainWidget_CLogInfoWidget"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(35, 30, 35, 30);
    layout->addWidget(m_pTabs);
    m_pTabs->setStyleSheet(QStringLiteral("QTabWidget{background:transparent;}"));
    for (QWidget *widget : {static_cast<QWidget *>(m_pTabs), static_cast<QWidget *>(m_pClient),
                            static_cast<QWidget *>(m_pDevice)})
        widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pTabs->addTab(m_pClient, tr("Client"));
    m_pTabs->addTab(m_pDevice, tr("Device"));

    // Connected after both addTab calls: adding the first tab to an empty QTabWidget already emits
    // currentChanged, which would otherwise run a refill during construction.
    connect(m_pTabs, &QTabWidget::currentChanged, this, &CLogInfoWidget::ontabShowChanged);
    connect(this, &CLogInfoWidget::updateDevicesInfo, m_pDevice, &CLogInfoDevice::onUpdateDevicesInfo);
}

void CLogInfoWidget::getDeviceInfo()
{
    m_devices.clear();
    CGlobalLogic *facade = CGlobalLogic::Instance();
    Tulmo_DeviceGroupInfo blank;
    std::memset(&blank, 0, sizeof(blank));
    // Every group's devices: a device is kept in the default group (0) unless the operator made one.
    const std::vector<Tulmo_DeviceGroupInfo> groups = tarvik::readGrowingList<Tulmo_DeviceGroupInfo>(
        kGroupCapacity, blank, [facade](Tulmo_DeviceGroupInfo *list, int *count) { return facade->getGroupList(list, count); });
    for (const Tulmo_DeviceGroupInfo &group : groups) {
        Tulmo_DeviceInfo record;
        std::memset(&record, 0, sizeof(record));
        for (long more = facade->GetFirstDeviceInfo(&record, group.groupId); more > 0;
             more = facade->GetNextDeviceInfo(&record, group.groupId)) {
            // Each step of the walk overwrites the same record, so id and name are taken here. A
            // device met in several groups is entered once. strnlen keeps a name that fills its
            // field without a terminating null inside that field.
            if (record.online > 0 && !m_devices.contains(record.deviceId))
                m_devices.insert(record.deviceId,
                                 QString::fromLocal8Bit(record.name, int(strnlen(record.name, sizeof(record.name)))));
        }
    }
}

void CLogInfoWidget::refillDevices()
{
    getDeviceInfo();
    emit updateDevicesInfo(0);
    QComboBox *list = m_pDevice->deviceList();
    list->clear();
    for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it) {
        list->addItem(it.value());
        // Two devices may show the same name; the id kept with the row tells them apart.
        list->setItemData(list->count() - 1, int(it.key()), Qt::UserRole);
    }
    emit updateDevicesInfo(1);
}

void CLogInfoWidget::ontabShowChanged(int)
{
    refillDevices();
}

void CLogInfoWidget::showEvent(QShowEvent *event)
{
    CDropWidget::showEvent(event);
    refillDevices();
}
