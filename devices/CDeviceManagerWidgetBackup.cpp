// The device list page's export and import of the device list file "%1_Device.xml".
#include "CDeviceManagerWidget.h"

#include <QDateTime>
#include <QFileDialog>
#include <cstring>

#include "core/CGlobalData.h"
#include "core/DeviceListFile.h"
#include "facade/CGlobalLogic.h"
#include "platform/tulmoclient/TulmoClient.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"

namespace {

constexpr int CloudLogin = 2;
const QLatin1String CloudSerialSuffix("_000000000000");

} // namespace

void CDeviceManagerWidget::onBackupDevice()
{
    if (CMessageBox::warning(this, tr("Prompt"),
                             tr("The exported file holds the passwords of the devices. Keep it where only you can "
                                "read it."),
                             tr("Export"), tr("Cancel"), QString(), 0, 1)
        != 0)
        return;
    const QString proposed =
        QStringLiteral("%1_Device.xml").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
    const QString path =
        QFileDialog::getSaveFileName(nullptr, QStringLiteral("Backup File"), proposed, QStringLiteral("XML Files (*.xml)"));
    if (path.isEmpty())
        return;
    if (CGlobalData::Instance()->BackupDeviceInfo(path))
        FancyMessageBox::showMessage(tr("Successfully exported device congfig file!"));
    else
        FancyMessageBox::showMessage(tr("Failure exported device congfig file!"));
}

void CDeviceManagerWidget::onImportDevice()
{
    const QString path = QFileDialog::getOpenFileName(nullptr, tr("Select XML File"), QString(),
                                                      tr("XML File") + QStringLiteral("(*.xml)"));
    if (!path.isEmpty())
        importDevices(path);
}

int CDeviceManagerWidget::importDevices(const QString &path)
{
    QList<DeviceListFile::Entry> entries;
    if (!DeviceListFile::read(path, &entries))
        return 0;

    CGlobalLogic *facade = CGlobalLogic::Instance();
    QStringList withoutPassword;
    int added = 0;
    for (const DeviceListFile::Entry &e : qAsConst(entries)) {
        if (e.foreignPassword)
            withoutPassword << e.name;
        long group = 0;
        if (e.groupId != 0) {
            Tulmo_DeviceGroupInfo found;
            std::memset(&found, 0, sizeof found);
            group = facade->getGroupInfo(e.groupName, &found) > 0 ? found.groupId : facade->addGroup(e.groupName);
        }
        // The list's own export holds the suffix already: added once, not once per round trip.
        QString serial = e.serial;
        if (e.loginType == CloudLogin && !serial.endsWith(CloudSerialSuffix))
            serial += CloudSerialSuffix;
        const long result = facade->addDevice(group, e.loginType, e.address, e.port, serial, e.user, e.password, e.name,
                                              e.vendor, e.channels, e.deviceType, 1);
        if (result == Tulmo_SuccessAfterReboot) {
            FancyMessageBox::showMessage(tr("Import failed!"));
            return added;
        }
        added += result > 0 ? 1 : 0;
    }
    if (!withoutPassword.isEmpty())
        CMessageBox::information(this, tr("Prompt"),
                                 tr("These devices were imported without their password, which another installation "
                                    "enciphered: %1")
                                     .arg(withoutPassword.join(QStringLiteral(", "))),
                                 tr("OK"));
    FancyMessageBox::showMessage(tr("Successfully imported device config file!"));
    return added;
}
