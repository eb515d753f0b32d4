// The device list page's export and import of the device list file "%1_Device.xml".
#include "CDeviceManagerWidget.h"

#include <QDateTime>
#include <QFileDialog>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "core/CGlobalData.h"
#include "platform/common/cipher/StringCipher.h"
#include "facade/CGlobalLogic.h"
#include "platform/tulmoclient/TulmoClient.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"

namespace {

constexpr int CloudLogin = 2;
const QLatin1String CloudSerialSuffix("_000000000000");

// Leading blanks and a sign, then digits up to the first other character; no number reads 0.
int attributeInt(const TiXmlElement *element, const char *name)
{
    const char *text = element->Attribute(name);
    if (!text)
        return 0;
    errno = 0;
    const long value = std::strtol(text, nullptr, 10);
    return errno == ERANGE || value > INT_MAX || value < INT_MIN ? 0 : int(value);
}

QByteArray attributeBytes(const TiXmlElement *element, const char *name)
{
    const char *text = element->Attribute(name);
    return text ? QByteArray(text) : QByteArray();
}

// The password of an export file. A text that this installation's key does not turn back into
// the same cipher text was written under another key: it is taken as empty and *foreign set.
QString importedPassword(const QByteArray &hex, bool *foreign)
{
    *foreign = false;
    if (hex.isEmpty())
        return QString();
    char plain[256] = {};
    if (hex.size() <= int(kStringCipherMaxHex) && DecryptStringEX(hex.constData(), plain)) {
        char again[256] = {};
        if (EncryptStringEX(plain, again) && hex == again)
            return QString::fromUtf8(plain);
    }
    *foreign = true;
    return QString();
}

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
    TiXmlDocument document(path.toLocal8Bit().constData());
    if (!document.LoadFile())
        return 0;
    const TiXmlElement *root = document.FirstChildElement("DeviceManager");
    if (!root)
        return 0;

    CGlobalLogic *facade = CGlobalLogic::Instance();
    QStringList withoutPassword;
    int added = 0;
    // Only device elements: whatever else a file holds is not taken for a device.
    for (const TiXmlElement *e = root->FirstChildElement("Device"); e; e = e->NextSiblingElement("Device")) {
        const QString groupName = QString::fromLocal8Bit(attributeBytes(e, "GroupName"));
        const QString name = QString::fromLocal8Bit(attributeBytes(e, "Name"));
        const QString address = QString::fromUtf8(attributeBytes(e, "IP"));
        QString serial = QString::fromUtf8(attributeBytes(e, "SN"));
        const QString user = QString::fromUtf8(attributeBytes(e, "UserName"));
        bool foreign = false;
        const QString password = importedPassword(attributeBytes(e, "Password"), &foreign);
        if (foreign)
            withoutPassword << name;
        const int loginType = attributeInt(e, "LoginType");

        long group = 0;
        if (attributeInt(e, "GroupID") != 0) {
            Tulmo_DeviceGroupInfo found;
            std::memset(&found, 0, sizeof found);
            group = facade->getGroupInfo(groupName, &found) > 0 ? found.groupId : facade->addGroup(groupName);
        }
        // The list's own export holds the suffix already: added once, not once per round trip.
        if (loginType == CloudLogin && !serial.endsWith(CloudSerialSuffix))
            serial += CloudSerialSuffix;
        const long result = facade->addDevice(group, loginType, address, attributeInt(e, "Port"), serial, user,
                                              password, name, attributeInt(e, "Vendor"), attributeInt(e, "ChanNum"),
                                              attributeInt(e, "DevcType"), 1);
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
