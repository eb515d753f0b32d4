#include "CGlobalData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <tinyxml.h>
#include <unistd.h>

#include "platform/common/cipher/StringCipher.h"
#include "platform/tulmoclient/TulmoClient.h"

CGlobalData *CGlobalData::m_pGlobalData = nullptr;

namespace {

REAL_PLAY_INFO *newEntry(long device, int channel, int window, int stream, bool record, bool audio)
{
    auto *entry = new REAL_PLAY_INFO;
    entry->lDeviceID = device;
    entry->nChannel = channel;
    entry->nWnd = window;
    entry->nStream = stream;
    entry->bRecord = record;
    entry->bAudio = audio;
    return entry;
}

template <class Pred>
int firstIndex(const QList<REAL_PLAY_INFO *> &list, Pred pred)
{
    const auto it = std::find_if(list.cbegin(), list.cend(), pred);
    return it == list.cend() ? -1 : int(it - list.cbegin());
}

auto ofChannel(long device, int channel)
{
    return [=](const REAL_PLAY_INFO *e) { return e->lDeviceID == device && e->nChannel == channel; };
}

auto ofWindow(int window)
{
    return [=](const REAL_PLAY_INFO *e) { return e->nWnd == window; };
}

void removeFirst(QList<REAL_PLAY_INFO *> &list, int index)
{
    if (index >= 0)
        delete list.takeAt(index);
}

bool copyFirst(const QList<REAL_PLAY_INFO *> &list, int index, REAL_PLAY_INFO *out)
{
    if (index < 0)
        return false;
    if (out)
        *out = *list.at(index);
    return true;
}

// A record's text field as the bytes it holds, up to its terminating zero.
std::string fieldBytes(const char *field, size_t size)
{
    return std::string(field, strnlen(field, size));
}

bool validPage(int page) { return page >= 0 && page < CGlobalData::kLivePages; }

} // namespace

CGlobalData *CGlobalData::Instance()
{
    if (!m_pGlobalData)
        m_pGlobalData = new CGlobalData;
    return m_pGlobalData;
}

CGlobalData::CGlobalData() = default;

CGlobalData::~CGlobalData()
{
    qDeleteAll(m_lstRealPlaying);
    qDeleteAll(m_lstNeedResume);
    qDeleteAll(m_lstReconnect);
    qDeleteAll(m_mapDevices);
}

void CGlobalData::InsertRealPlayingDevice(long device, int channel, int window, int stream, bool record, bool audio)
{
    m_lstRealPlaying.append(newEntry(device, channel, window, stream, record, audio));
}

void CGlobalData::RemoveRealPlayingDevice(int window)
{
    removeFirst(m_lstRealPlaying, firstIndex(m_lstRealPlaying, ofWindow(window)));
}

void CGlobalData::RemoveRealPlayingDevice(long device, int channel)
{
    removeFirst(m_lstRealPlaying, firstIndex(m_lstRealPlaying, ofChannel(device, channel)));
}

bool CGlobalData::GetRealPlayingDeviceInfo(long device, int channel, REAL_PLAY_INFO *out) const
{
    return copyFirst(m_lstRealPlaying, firstIndex(m_lstRealPlaying, ofChannel(device, channel)), out);
}

bool CGlobalData::GetRealPlayingDeviceInfoByWndNo(int window, REAL_PLAY_INFO *out) const
{
    return copyFirst(m_lstRealPlaying, firstIndex(m_lstRealPlaying, ofWindow(window)), out);
}

void CGlobalData::SetRealWidgetShowed(int page, bool shown)
{
    if (validPage(page))
        m_bRealWidgetShowed[page] = shown;
}

bool CGlobalData::IsRealWingetShowed(int page) const { return validPage(page) && m_bRealWidgetShowed[page]; }

void CGlobalData::SetRealWidgetPlayWndCount(int page, int count)
{
    if (validPage(page))
        m_nRealWidgetPlayWndCount[page] = count;
}

int CGlobalData::GetRealWidgetPlayWndCount(int page) const
{
    return validPage(page) ? m_nRealWidgetPlayWndCount[page] : 0;
}

void CGlobalData::InsertNeedResumePreviewInfo(long device, int channel, int window, int stream, bool record, bool audio)
{
    m_lstNeedResume.append(newEntry(device, channel, window, stream, record, audio));
}

bool CGlobalData::NeedResumePreview(long device, int channel, int &window, int &stream)
{
    const int index = firstIndex(m_lstNeedResume, ofChannel(device, channel));
    if (index < 0)
        return false;
    window = m_lstNeedResume.at(index)->nWnd;
    stream = m_lstNeedResume.at(index)->nStream;
    removeFirst(m_lstNeedResume, index);
    return true;
}

void CGlobalData::AddRealPlayReconnectItem(REAL_PLAY_INFO *entry)
{
    if (entry)
        m_lstReconnect.append(entry);
}

bool CGlobalData::IsRealPlayReconnectItem(long device, int channel, int &window, int &stream) const
{
    const int index = firstIndex(m_lstReconnect, ofChannel(device, channel));
    if (index < 0)
        return false;
    window = m_lstReconnect.at(index)->nWnd;
    stream = m_lstReconnect.at(index)->nStream;
    return true;
}

void CGlobalData::RemoveRealPlayReconnectItem(long device, int channel)
{
    for (int index; (index = firstIndex(m_lstReconnect, ofChannel(device, channel))) >= 0;)
        removeFirst(m_lstReconnect, index);
}

void CGlobalData::AddDevice(DEVICE_INFO *device)
{
    if (!device)
        return;
    if (m_mapDevices.contains(device->lDeviceID)) {
        delete device;
        return;
    }
    m_mapDevices.insert(device->lDeviceID, device);
}

void CGlobalData::RemoveDevice(long device)
{
    delete m_mapDevices.take(device);
}

bool CGlobalData::BackupDeviceInfo(const QString &path)
{
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    auto *root = new TiXmlElement("DeviceManager");
    document.LinkEndChild(root);

    for (auto it = m_mapDevices.cbegin(); it != m_mapDevices.cend(); ++it) {
        Tulmo_DeviceInfo device;
        Tulmo_DefaultDeviceInfo(&device);
        if (Tulmo_Client_GetDeviceInfo(it.key(), &device) <= 0)
            continue;
        Tulmo_DeviceGroupInfo group;
        std::memset(&group, 0, sizeof group);
        Tulmo_Client_GetGroupInfo(device.groupId, &group);
        char password[256] = {};
        EncryptStringEX(fieldBytes(device.password, sizeof device.password).c_str(), password);

        auto *element = new TiXmlElement("Device");
        element->SetAttribute("GroupName", fieldBytes(group.name, sizeof group.name));
        element->SetAttribute("Name", fieldBytes(device.name, sizeof device.name));
        element->SetAttribute("IP", fieldBytes(device.address, sizeof device.address));
        element->SetAttribute("SN", fieldBytes(device.serial, sizeof device.serial));
        element->SetAttribute("Port", device.port);
        element->SetAttribute("UserName", fieldBytes(device.user, sizeof device.user));
        element->SetAttribute("GroupID", int(device.groupId));
        element->SetAttribute("Password", password);
        element->SetAttribute("LoginType", device.loginType);
        element->SetAttribute("Vendor", device.vendor);
        element->SetAttribute("DevcType", device.deviceType);
        element->SetAttribute("ChanNum", device.analogChannels);
        root->LinkEndChild(element);
    }

    // The file holds enciphered device passwords: it is kept owner-only.
    const QByteArray native = path.toLocal8Bit();
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::fchmod(fd, 0600);
    FILE *file = ::fdopen(fd, "w");
    if (!file) {
        ::close(fd);
        return false;
    }
    const bool saved = document.SaveFile(file);
    return std::fclose(file) == 0 && saved;
}
