// Connection events: keeping live windows going across disconnections, and result notices.
#include "CGlobalLogic.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "RecordDefaults.h"
#include "CModelManager.h"
#include "core/LogRecord.h"
#include "core/CGlobalData.h"
#include "core/OperatorNotice.h"
#include "core/TextField.h"
#include "core/LogCategories.h"

using namespace tarvik;

namespace {

constexpr int kRemoveConvertedDelayMs = 2000;

struct ResultNotice
{
    const char *failure;
    const char *success;
};

const ResultNotice kRebootNotice = {QT_TRANSLATE_NOOP("CGlobalLogic", "Reboot error"),
                                    QT_TRANSLATE_NOOP("CGlobalLogic", "Reboot device success")};
const ResultNotice kClearLogNotice = {QT_TRANSLATE_NOOP("CGlobalLogic", "Clear device log error"),
                                      QT_TRANSLATE_NOOP("CGlobalLogic", "Clear device log success")};
const char *const kPtzFailure = QT_TRANSLATE_NOOP("CGlobalLogic", "PTZ control failed");
const ResultNotice kAlarmOutNotice = {QT_TRANSLATE_NOOP("CGlobalLogic", "Manual alarm failed"),
                                      QT_TRANSLATE_NOOP("CGlobalLogic", "Manual alarm success")};

void showResult(const ResultNotice &notice, int result)
{
    if (result < 1)
        tarvik::showNotice(CGlobalLogic::tr(notice.failure) + "," + CGlobalLogic::parseError(result));
    else
        tarvik::showNotice(CGlobalLogic::tr(notice.success));
}

void reconnectLog(const QString &line)
{
    QByteArray text = line.toLocal8Bit();
    write_reconnectlog(text.data());
}

} // namespace

void CGlobalLogic::onUpdateDeviceStatus(long device, int status)
{
    if (status == 1) {
        m_untrustedTold.remove(device);
        emit deviceConnected(device);
        onDeviceConnected(device);
    } else {
        if (status < 0)
            noteRefusedLogin(device, status);
        emit deviceDisconected(device);
    }
    emit updateDeviceDisconnectStatus(device, status);
}

void CGlobalLogic::noteRefusedLogin(long device, int result)
{
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    getDeviceInfo(device, &record);
    const QString name = tarvik::fieldText(record.name);
    Tulmo_LogInfo entry = makeOperationLog(LogLogin, device);
    QString pinned, shown;
    if (result == Tulmo_Err_DeviceKeyChanged && changedDeviceKey(device, &pinned, &shown)) {
        setLogText(entry, QString("Login refused: device key %1, trusted %2").arg(shown, pinned).toLocal8Bit(),
                   sizeof entry.text - 1);
        queueLog(entry);
        if (!m_untrustedTold.contains(device)) {
            m_untrustedTold.insert(device);
            tarvik::showNotice(tr("%1: %2. Check the device, then choose \"Trust the new key\" in its edit dialog")
                                   .arg(name, parseError(result)));
        }
        return;
    }
    // Offline and time-outs are no refusal; the reconnect goes on. So it does after another key
    // answered for a UUID, whose record TulmoClient sends itself.
    if (result == Tulmo_Err_Offline || result == Tulmo_Err_Timeout || result == Tulmo_Err_OtherKeyForUuid)
        return;
    setLogText(entry, QString("Login refused: %1").arg(parseError(result)).toLocal8Bit());
    queueLog(entry);
}

void CGlobalLogic::onDeviceConnected(long device)
{
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    getDeviceInfo(device, &record);
    const int channels = record.analogChannels + record.digitalChannels;
    CGlobalData *data = CGlobalData::Instance();
    for (int c = 0; c < channels; ++c) {
        if (CModelManager::Instance()->getDecoderStatusByIDAndChannelNo(device, c) == 0)
            continue;
        int window = -1;
        int stream = -1;
        if (data->IsResumePreview() && data->NeedResumePreview(device, c, window, stream)) {
            if (!IsWindowPlaying(window))
                startRealPlay(device, c, window, stream);
            continue;
        }
        const bool reconnect = data->IsRealPlayReconnectItem(device, c, window, stream);
        qCDebug(lcLive) << "device " << device << "channel " << c << "WndNo " << window
                 << "need reconnect real play = " << reconnect;
        reconnectLog(QString("Decive %1 id %2 need reconnect real play %3")
                         .arg(QString::fromLocal8Bit(record.name), QString::number(device),
                              QString::number(reconnect ? 1 : 0)));
        if (!reconnect)
            continue;
        data->RemoveRealPlayReconnectItem(device, c);
        if (IsWindowPlaying(window)) {
            qCDebug(lcLive) << "window playing " << window;
        } else {
            startRealPlay(device, c, window, stream);
            qCDebug(lcLive) << "start real play window no = " << window;
        }
    }
}

void CGlobalLogic::onCloseVideoByDeviceDisConnect(long lDev, int nChannel, int nWnd, int nStreamType)
{
    stopRealPlayByWnd(nWnd, 1);
    auto *entry = new REAL_PLAY_INFO;
    entry->lDeviceID = lDev;
    entry->nChannel = nChannel;
    entry->nWnd = nWnd;
    entry->nStream = nStreamType;
    entry->bRecord = false;
    entry->bAudio = false;
    qCDebug(lcLive) << "<<<<AddRealPlayReconnectItem id" << lDev << " nchannel" << nChannel << " nWndNo" << nWnd;
    reconnectLog(QString("AddRealPlayReconnectItem  id %1 nchannel %2 nWndNo %3").arg(lDev).arg(nChannel).arg(nWnd));
    CGlobalData::Instance()->AddRealPlayReconnectItem(entry);
}

void CGlobalLogic::onDevSubDisconnect(long device, long channel)
{
    CGlobalData *data = CGlobalData::Instance();
    REAL_PLAY_INFO entry;
    if (!data->GetRealPlayingDeviceInfo(device, int(channel), &entry))
        return;
    // A stream that stalled because its device fell silent comes back only after the link does:
    // the window stays marked, so the reconnect reopens it in its own cell as after a cut.
    data->RemoveRealPlayReconnectItem(device, int(channel));
    auto *marked = new REAL_PLAY_INFO(entry);
    marked->bRecord = false;
    marked->bAudio = false;
    data->AddRealPlayReconnectItem(marked);
    reconnectLog(QString("AddRealPlayReconnectItem  id %1 nchannel %2 nWndNo %3 (stalled)")
                     .arg(device)
                     .arg(channel)
                     .arg(entry.nWnd));
    startRealPlay(device, int(channel), entry.nWnd, entry.nStream);
    qCDebug(lcLive) << "start real play window no = " << entry.nWnd;
}

void CGlobalLogic::onUpdateRealPlayStatus(long device, int channel, int status)
{
    if (status == 0 || status == 1) {
        // Playing again: nothing left to reopen at the next reconnect.
        CGlobalData::Instance()->RemoveRealPlayReconnectItem(device, channel);
        emit realPlayStarted(device, channel, status);
        Tulmo_LogInfo record = makeOperationLog(LogStartPreview, device, channel);
        setLogText(record, QString("%1%2").arg("Stream Type:", status == 0 ? "Main Stream" : "Sub Stream").toLocal8Bit());
        queueLog(record);
    } else if (status == 2) {
        emit realPlayStoped(device, channel);
        queueLog(makeOperationLog(LogStopPreview, device, channel));
    }
}

void CGlobalLogic::onOpenTalkFail(long lDeviceID)
{
    CGlobalData *data = CGlobalData::Instance();
    DEVICE_INFO *device = data->GetDevice(lDeviceID);
    if (!device)
        return;
    device->bTalking = false;
    data->SetTalkingDeviceID(-1);
    // The device's refusal says so: its account lacks the talk right.
    tarvik::showNotice(m_talkRefusal == Tulmo_Err_NoPower ? tr("Open Talk Failed") + "," + parseError(m_talkRefusal)
                                                          : tr("Open Talk Failed"));
}

void CGlobalLogic::noteRefusedRealPlay(long device, int channel, int result)
{
    if (result != Tulmo_Err_NoPower)
        return;
    REAL_PLAY_INFO entry;
    const bool asked = CGlobalData::Instance()->GetRealPlayingDeviceInfo(device, channel, &entry);
    emit realPlayRefused(device, channel, asked ? entry.nWnd : -1, result);
}

void CGlobalLogic::notePtzResult(int result)
{
    // Each press and release is a command: one the device refused to the account is said.
    if (result == Tulmo_Err_NoPower)
        tarvik::showNotice(tr(kPtzFailure) + "," + parseError(result));
}

void CGlobalLogic::onNotifyRebootResult(long, int result)
{
    showResult(kRebootNotice, result);
}

void CGlobalLogic::onNotifyClearLogResult(long, int result)
{
    showResult(kClearLogNotice, result);
}

void CGlobalLogic::onDevAlarmOutResult(int nResult)
{
    showResult(kAlarmOutNotice, nResult);
}

void CGlobalLogic::onGetChannelName(long device, char *buffer)
{
    Tulmo_Client_GetChannelName(device, buffer);
}

void CGlobalLogic::onGetDecoderStatus(long device, char *buffer)
{
    Tulmo_Client_GetDecoderStatus(device, buffer);
}

QStringList CGlobalLogic::conversionFolders()
{
    QStringList folders;
    for (const QString &folder : {getDownloadPath(), getDevAlarmRecordPath()}) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (!folder.isEmpty() && !canonical.isEmpty())
            folders << canonical;
    }
    return folders;
}

void CGlobalLogic::onRemoveConverFile(QString path)
{
    // The leftover source of a conversion is removed once TulmoClient has let go of it.
    QTimer::singleShot(kRemoveConvertedDelayMs, this, [this, path] {
        const QFileInfo file(path);
        if (!file.isFile() || file.isSymLink()) {
            qWarning() << "conversion leftover is not a plain file:" << path;
            return;
        }
        const QString canonical = file.canonicalFilePath();
        for (const QString &folder : conversionFolders()) {
            if (canonical.startsWith(folder + "/")) {
                QFile::remove(canonical);
                return;
            }
        }
        qWarning() << "conversion leftover outside the program's folders left in place:" << path;
    });
}
