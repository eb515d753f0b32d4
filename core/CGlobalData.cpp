/*
 * Holds playback and device state in one instance created on first use. Three lists of heap
 * entries record what plays, what to reopen and what to reconnect, and share the helpers that find
 * the first match by channel or window, copy it or delete it. An entry belongs to its list until
 * removed; devices belong to a map keyed by id. The backup takes only the ids from that map and
 * asks the client library for the details.
 */
#include "CGlobalData.h"

#include <algorithm>
#include <cstring>

#include "DeviceListFile.h"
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

// Takes the -1 of firstIndex() as nothing to do. Pointers to the entry kept from
// GetRealPlayingList() dangle afterwards.
void removeFirst(QList<REAL_PLAY_INFO *> &list, int index)
{
    if (index >= 0)
        delete list.takeAt(index);
}

// A null out makes this a plain test for existence; without a match, out is left as it was.
bool copyFirst(const QList<REAL_PLAY_INFO *> &list, int index, REAL_PLAY_INFO *out)
{
    if (index < 0)
        return false;
    if (out)
        *out = *list.at(index);
    return true;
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

// An entry must sit in one list only, or it would be deleted twice here.
CGlobalData::~CGlobalData()
{
    qDeleteAll(m_lstRealPlaying);
    qDeleteAll(m_lstNeedResume);
    qDeleteAll(m_lstReconnect);
    qDeleteAll(m_mapDevices);
}

// Appends without looking for an entry of the same window or channel. After two inserts for window
// 2, lookups find the older one, and one removal uncovers the newer.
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
    // Read before the removal, which deletes the entry. With entries for windows 2 and 5, in that
    // order, successive calls give 2, then 5, then false.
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

// Unlike NeedResumePreview(), this leaves the entry in place; window and stream are set only when
// it returns true.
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
    // Each removal shifts the entries behind it, so the search starts from the front again until
    // it yields -1.
    for (int index; (index = firstIndex(m_lstReconnect, ofChannel(device, channel))) >= 0;)
        removeFirst(m_lstReconnect, index);
}

// The record passed in may already be deleted on return; GetDevice() gives the one that was kept.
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
    QList<DeviceListFile::Device> devices;
    for (auto it = m_mapDevices.cbegin(); it != m_mapDevices.cend(); ++it) {
        Tulmo_DeviceInfo device;
        Tulmo_DefaultDeviceInfo(&device);
        // A device the client gives no information on is left out, and the others are still
        // written.
        if (Tulmo_Client_GetDeviceInfo(it.key(), &device) <= 0)
            continue;
        Tulmo_DeviceGroupInfo group;
        // Zeroed first, so that a group lookup that fills nothing leaves a zero group and not
        // stray stack bytes.
        std::memset(&group, 0, sizeof group);
        Tulmo_Client_GetGroupInfo(device.groupId, &group);
        devices.append({device, group});
    }
    return DeviceListFile::write(path, devices);
}
