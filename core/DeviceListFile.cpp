#include "DeviceListFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <tinyxml.h>

#include "XmlDocumentFile.h"
#include "platform/common/cipher/StringCipher.h"

namespace DeviceListFile {

namespace {

// A record's text field as the bytes it holds, up to its terminating zero.
std::string fieldBytes(const char *field, size_t size)
{
    return std::string(field, strnlen(field, size));
}

QByteArray fieldArray(const char *field, size_t size)
{
    return QByteArray(field, int(strnlen(field, size)));
}

// A text field as UTF-8, decoded as the import decodes it: the file says UTF-8, and TinyXML reads
// the bytes after a broken character as part of it (an entity there stays undecoded).
std::string localText(const char *field, size_t size)
{
    return QString::fromLocal8Bit(fieldArray(field, size)).toUtf8().toStdString();
}

std::string utf8Text(const char *field, size_t size)
{
    return QString::fromUtf8(fieldArray(field, size)).toUtf8().toStdString();
}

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

bool write(const QString &path, const QList<Device> &devices)
{
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    auto *root = new TiXmlElement("DeviceManager");
    document.LinkEndChild(root);
    for (const Device &entry : devices) {
        const Tulmo_DeviceInfo &device = entry.first;
        const Tulmo_DeviceGroupInfo &group = entry.second;
        char password[256] = {};
        EncryptStringEX(fieldBytes(device.password, sizeof device.password).c_str(), password);

        auto *element = new TiXmlElement("Device");
        element->SetAttribute("GroupName", localText(group.name, sizeof group.name));
        element->SetAttribute("Name", localText(device.name, sizeof device.name));
        element->SetAttribute("IP", utf8Text(device.address, sizeof device.address));
        element->SetAttribute("SN", utf8Text(device.serial, sizeof device.serial));
        element->SetAttribute("Port", device.port);
        element->SetAttribute("UserName", utf8Text(device.user, sizeof device.user));
        element->SetAttribute("GroupID", int(device.groupId));
        element->SetAttribute("Password", password);
        element->SetAttribute("LoginType", device.loginType);
        element->SetAttribute("Vendor", device.vendor);
        element->SetAttribute("DevcType", device.deviceType);
        element->SetAttribute("ChanNum", device.analogChannels);
        root->LinkEndChild(element);
    }

    return writeXmlDocument(document, path, nullptr, XmlFileAccess::OwnerOnly);
}

bool read(const QString &path, QList<Entry> *entries)
{
    TiXmlDocument document;
    if (!readXmlDocument(path, &document, nullptr))
        return false;
    const TiXmlElement *root = document.FirstChildElement("DeviceManager");
    if (!root)
        return false;
    // Only device elements: whatever else a file holds is not taken for a device.
    for (const TiXmlElement *e = root->FirstChildElement("Device"); e; e = e->NextSiblingElement("Device")) {
        Entry entry;
        entry.groupName = QString::fromLocal8Bit(attributeBytes(e, "GroupName"));
        entry.name = QString::fromLocal8Bit(attributeBytes(e, "Name"));
        entry.address = QString::fromUtf8(attributeBytes(e, "IP"));
        entry.serial = QString::fromUtf8(attributeBytes(e, "SN"));
        entry.user = QString::fromUtf8(attributeBytes(e, "UserName"));
        entry.password = importedPassword(attributeBytes(e, "Password"), &entry.foreignPassword);
        entry.groupId = attributeInt(e, "GroupID");
        entry.port = attributeInt(e, "Port");
        entry.loginType = attributeInt(e, "LoginType");
        entry.vendor = attributeInt(e, "Vendor");
        entry.channels = attributeInt(e, "ChanNum");
        entry.deviceType = attributeInt(e, "DevcType");
        entries->append(entry);
    }
    return true;
}

} // namespace DeviceListFile
