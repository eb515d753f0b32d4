// The facade's lifetime, TulmoClient's callbacks and the message dispatch table.
#include "CGlobalLogic.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSound>
#include <atomic>
#include <cstring>

#include "RecordDefaults.h"
#include "core/LogRecord.h"
#include "core/TextField.h"
#include "core/CSqlLogManager.h"
#include "core/OperatorNotice.h"
#include "core/LogCategories.h"

CGlobalLogic *CGlobalLogic::s_this = nullptr;

struct CGlobalLogic::Route
{
    int kind;
    int sub; // -1: every sub-kind of the kind
    void (*handle)(CGlobalLogic &, const Message &);
};

namespace {

constexpr int kAlarmOutBufferSize = 528;
constexpr long kMaxPackedDevice = 1L << 24;
constexpr int kPlateWindowCount = 448;

std::atomic<Tulmo_VideoDataEndCallback> s_videoDataEnd{nullptr};

// Receivers unpack device | channel << 24; ids of our TulmoClient stay below 2^24.
long packWindowParameter(long device, int channel)
{
    Q_ASSERT_X(device >= 0 && device < kMaxPackedDevice, "packWindowParameter", "device id needs 24 bits");
    if (device < 0 || device >= kMaxPackedDevice)
        qCritical() << "device id" << device << "does not fit the packed window parameter";
    return device | long(int(uint(channel) << 24));
}

} // namespace

CGlobalLogic *CGlobalLogic::Instance()
{
    if (!s_this)
        s_this = new CGlobalLogic;
    return s_this;
}

void CGlobalLogic::Uninstance()
{
    delete s_this;
    s_this = nullptr;
}

void CGlobalLogic::setVideoDataEndCallback(Tulmo_VideoDataEndCallback callback)
{
    s_videoDataEnd.store(callback);
    if (s_this)
        Tulmo_Client_SetVideoDataEndCallback(callback);
}

CGlobalLogic::CGlobalLogic()
    : QObject(nullptr)
    , m_alarmOutBuffer(new char[kAlarmOutBufferSize]())
{
    qCDebug(lcStartup) << "CGlobalLogic Create";
    Tulmo_Client_Init(0, ClientMsgCallback, this, 0);
    Tulmo_Client_SetVideoDataEndCallback(s_videoDataEnd.load());

    qRegisterMetaType<Tulmo_LanDeviceInfo>("Tulmo_LanDeviceInfo");
    qRegisterMetaType<Tulmo_DeviceInfo>("Tulmo_DeviceInfo");
    qRegisterMetaType<Tulmo_AIFaceInfo_CV_Face *>("Tulmo_AIFaceInfo_CV_Face*");
    qRegisterMetaType<unsigned char *>("unsigned char*");

    connect(this, &CGlobalLogic::deviceSubDisconnect, this, &CGlobalLogic::onDevSubDisconnect);
    connect(this, &CGlobalLogic::updateDeviceStatus, this, &CGlobalLogic::onUpdateDeviceStatus);
    connect(this, &CGlobalLogic::updateRealPlayStatus, this, &CGlobalLogic::onUpdateRealPlayStatus);
    connect(this, &CGlobalLogic::closeVideoByDeviceDisConnect, this, &CGlobalLogic::onCloseVideoByDeviceDisConnect);

    qRegisterMetaType<Tulmo_LogInfo>("Tulmo_LogInfo");
    qRegisterMetaType<Tulmo_RecordInfo>("Tulmo_RecordInfo");

    connect(this, &CGlobalLogic::alarmInfo, this, &CGlobalLogic::onAlarmInfo);
    connect(this, &CGlobalLogic::notifyRebootResult, this, &CGlobalLogic::onNotifyRebootResult);
    connect(this, &CGlobalLogic::notifyClearLogResult, this, &CGlobalLogic::onNotifyClearLogResult);
    connect(this, &CGlobalLogic::devAlarmOutResult, this, &CGlobalLogic::onDevAlarmOutResult);
    connect(this, &CGlobalLogic::emitRemoveConverFile, this, &CGlobalLogic::onRemoveConverFile,
            Qt::QueuedConnection);
    connect(this, &CGlobalLogic::openTalkFail, this, &CGlobalLogic::onOpenTalkFail);
}

CGlobalLogic::~CGlobalLogic()
{
    for (QSound *&sound : m_alarmSounds) {
        if (!sound)
            continue;
        if (!sound->isFinished())
            sound->stop();
        delete sound;
        sound = nullptr;
    }
    delete[] m_alarmOutBuffer;
    m_alarmOutBuffer = nullptr;
    Tulmo_Client_SetVideoDataEndCallback(nullptr);
    Tulmo_Client_UnInit();
    CSqlLogManager::Uninstance();
}

const QSound *CGlobalLogic::alarmSound(int kind) const
{
    return kind >= 0 && kind < int(m_alarmSounds.size()) ? m_alarmSounds[size_t(kind)] : nullptr;
}

void CGlobalLogic::ClientMsgCallback(tagTulmo_MsgType kind, int sub, long device, int p4, int p5, char *p6,
                                     char *p7, unsigned long p8, void *user)
{
    if (!user)
        return;
    static_cast<CGlobalLogic *>(user)->dispatch(Message{int(kind), sub, device, p4, p5, p6, p7, p8});
}

void PlayEndCallBack(long window, long position, long time, void *user)
{
    if (user)
        static_cast<CGlobalLogic *>(user)->onPlaybackPosition(window, position, time);
}

void CGlobalLogic::emitPlaybackTimePos(long window, long position, long time)
{
    emit playbackTimePos(window, position, time);
}

void CGlobalLogic::onPlaybackPosition(long window, long position, long time)
{
    emitPlaybackTimePos(window, position, time);
    if (position != -1 || m_pendingPlaybackKind == 0)
        return;
    // The end of a playback writes its stop entry: kind 0 local, 1 device.
    const int kind = m_pendingPlaybackKind == 2 ? 0 : 1;
    updatePlaybackState(m_lastPlaybackDevice, m_lastPlaybackChannel, 1, kind);
    m_pendingPlaybackKind = 0;
}

void CGlobalLogic::notePlaybackOpened(unsigned long p8)
{
    if (m_pendingPlaybackKind == 0)
        m_pendingPlaybackKind = 1;
    if (p8 == 0)
        m_pendingPlaybackKind = 2;
}

void CGlobalLogic::dispatch(const Message &m)
{
    static const Route routes[] = {
        // Kind 1: device messages
        {1, 1, [](CGlobalLogic &g, const Message &m) {
             Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
             if (g.getDeviceInfo(m.device, &record) > 0)
                 emit g.updateDeviceInfo(record);
         }},
        {1, 3, [](CGlobalLogic &g, const Message &m) {
             // TulmoClient sends its record of another key answering for the UUID once, until the
             // device logged in again: the client log keeps it and the operator is told then.
             if (m.p5 == Tulmo_Err_OtherKeyForUuid && m.p6) {
                 Tulmo_LogInfo entry;
                 std::memcpy(&entry, m.p6, sizeof entry);
                 tarvik::queueLog(entry);
                 tarvik::showNotice(tr("%1: a device answering for its UUID shows a different key. If the device "
                                       "was replaced, remove it and add it again")
                                        .arg(tarvik::fieldText(entry.deviceName)));
             }
             emit g.updateDeviceStatus(m.device, m.p5 > 0 ? 1 : m.p5);
             Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
             if (g.getDeviceInfo(m.device, &record) > 0)
                 emit g.updateDeviceInfo(record);
         }},
        {1, 4, [](CGlobalLogic &g, const Message &m) { emit g.updateDeviceStatus(m.device, 0); }},
        {1, 5, [](CGlobalLogic &g, const Message &m) {
             if (m.p4 >= 0) {
                 g.onUpdateTalkStatus(m.device, 1);
             } else {
                 g.m_talkRefusal = m.p4;
                 emit g.openTalkFail(m.device);
                 g.m_talkRefusal = 0;
             }
         }},
        {1, 7, [](CGlobalLogic &g, const Message &m) { emit g.notifyRebootResult(m.device, m.p5); }},
        {1, 10, [](CGlobalLogic &g, const Message &m) {
             Tulmo_LogInfo row;
             std::memset(&row, 0, sizeof row);
             if (m.p6)
                 std::memcpy(&row, m.p6, sizeof row);
             emit g.deviceLogInfoSearch(row, m.p5);
         }},
        {1, 11, [](CGlobalLogic &g, const Message &m) { emit g.emitLoginfoDeviceBtnState(m.device, m.p4, m.p5); }},
        {1, 12, [](CGlobalLogic &g, const Message &m) {
             Tulmo_RecordInfo row;
             std::memset(&row, 0, sizeof row);
             if (m.p6)
                 std::memcpy(&row, m.p6, sizeof row);
             emit g.recordSearched(m.device, m.p4, row, m.p5);
         }},
        {1, 13, [](CGlobalLogic &g, const Message &m) {
             g.updateStartOrStopRecordLogInfo(m.device, m.p4, tarvik::LogStartRecord, 0);
         }},
        {1, 14, [](CGlobalLogic &g, const Message &m) {
             g.updateStartOrStopRecordLogInfo(m.device, m.p4, tarvik::LogStopRecord, 0);
         }},
        {1, 15, [](CGlobalLogic &g, const Message &m) { emit g.updateGetAutoGetAddressInfo(m.device, m.p5); }},
        {1, 16, [](CGlobalLogic &g, const Message &m) {
             emit g.updateModifyDeviceIPResult(m.device, m.p5);
             emit g.updateModifyDeviceIPResultOnTableView(m.device, m.p5);
         }},
        {1, 17, [](CGlobalLogic &g, const Message &m) { emit g.notifyClearLogResult(m.device, m.p5); }},
        {1, 18, [](CGlobalLogic &, const Message &m) {
             if (!m.p6)
                 return;
             Tulmo_LogInfo entry;
             std::memcpy(&entry, m.p6, sizeof entry);
             tarvik::queueLog(entry);
             // A device that took a new port and was not found there: the operator has to know.
             if (!m.p7)
                 return;
             const QStringList places = QString::fromLocal8Bit(m.p7).split(QLatin1Char('\n'));
             tarvik::showNotice(tr("%1 was not reached at %2; it stays at %3")
                                    .arg(tarvik::fieldText(entry.deviceName), places.value(1), places.value(0)));
         }},
        // TulmoClient moved a device to another address: the operator is told once, as it happens.
        {1, 19, [](CGlobalLogic &, const Message &m) {
             if (!m.p6)
                 return;
             Tulmo_LogInfo entry;
             std::memcpy(&entry, m.p6, sizeof entry);
             tarvik::queueLog(entry);
             const QStringList places = QString::fromLocal8Bit(m.p7 ? m.p7 : "").split(QLatin1Char('\n'));
             const QString from = places.value(0);
             tarvik::showNotice(tr("%1 moved from %2 to %3")
                                    .arg(tarvik::fieldText(entry.deviceName),
                                         from.isEmpty() ? tr("no address") : from, places.value(1)));
         }},

        // Kind 2: live play
        {2, 0, [](CGlobalLogic &g, const Message &m) {
             emit g.updateRealPlayStatus(m.device, m.p4, m.p8Int() < 0 ? -1 : m.p5);
             if (m.p8Int() < 0)
                 g.noteRefusedRealPlay(m.device, m.p4, m.p8Int());
         }},
        {2, 1, [](CGlobalLogic &g, const Message &m) { emit g.updateRealPlayStatus(m.device, m.p4, 2); }},
        {2, 3, [](CGlobalLogic &g, const Message &m) {
             emit g.closeVideoByDeviceDisConnect(m.device, m.p4, m.p5, m.p8Int());
         }},
        {2, 4, [](CGlobalLogic &g, const Message &m) { emit g.deviceSubDisconnect(m.device, m.p4); }},
        // A stalled channel's window stays open, waiting for data: the tree goes on showing it open.
        {2, 5, [](CGlobalLogic &g, const Message &m) { emit g.realPlayStalled(m.device, m.p4, m.p5); }},
        {2, 6, [](CGlobalLogic &g, const Message &m) {
             emit g.realPlayResumed(m.device, m.p4, m.p5);
             emit g.realPlayStarted(m.device, m.p4, m.p8Int());
         }},

        // Kind 3: windows, playback, download and captures
        {3, 0, [](CGlobalLogic &g, const Message &m) {
             emit g.showVideoRsp(m.p5, packWindowParameter(m.device, m.p4));
             emit g.showFishEyeEnable(m.p5, m.device, m.p4);
         }},
        {3, 1, [](CGlobalLogic &g, const Message &m) {
             emit g.closeVideoRsp(m.p5);
             emit g.showFishEyeEnable(m.p5, m.device, m.p4);
         }},
        {3, 2, [](CGlobalLogic &g, const Message &m) {
             if (!m.p6) {
                 tarvik::showNoticeQueued(tr("Capture Failed!"));
                 if (m.p5 < 0 && m.p8 == 0)
                     emit g.capturePictureByDeviceConfigFailed(m.device, m.p4);
                 return;
             }
             const QString path = QString::fromLocal8Bit(m.p6);
             if (m.p5 >= 0) {
                 if (!g.takeAutomaticCapture(path))
                     emit g.capturePicture(m.device, m.p4, m.p5, path);
             } else if (m.p8 == 0) {
                 emit g.capturePictureByDeviceConfig(m.device, m.p4, m.p5, path);
             }
         }},
        {3, 3, [](CGlobalLogic &g, const Message &m) { emit g.updateRecordStatus(m.device, m.p4, m.p5, m.p6 != nullptr); }},
        {3, 4, [](CGlobalLogic &g, const Message &m) { emit g.updateRecordStatus(m.device, m.p4, m.p5, m.p6 == nullptr); }},
        {3, 7, [](CGlobalLogic &g, const Message &m) { emit g.resolutionChanged(int(m.device), m.p4, m.p5); }},
        {3, 8, [](CGlobalLogic &g, const Message &m) {
             emit g.openPlaybackRsp(m.p5, packWindowParameter(m.device, m.p4));
         }},
        {3, 9, [](CGlobalLogic &g, const Message &m) { emit g.closePlayBackRsp(m.p5); }},
        {3, 10, [](CGlobalLogic &g, const Message &m) {
             // Each message gets its own copies; nothing is shared between two progress reports.
             char fileName[256] = {};
             char localPath[256] = {};
             if (m.p6)
                 tarvik::copyTextField(fileName, QByteArray(m.p6, int(strnlen(m.p6, 255))));
             if (m.p7)
                 tarvik::copyTextField(localPath, QByteArray(m.p7, int(strnlen(m.p7, 255))));
             emit g.updateDownloadFilesPos(m.device, m.p4, m.p5, fileName, localPath, long(m.p8));
         }},
        {3, 11, [](CGlobalLogic &g, const Message &m) {
             emit g.downloadByTimePosChanged(m.device, m.p4, m.p5, QString::fromUtf8(m.p7), QString::fromUtf8(m.p6),
                                             long(m.p8));
         }},
        {3, 12, [](CGlobalLogic &g, const Message &m) { emit g.updateDownloadFileState(m.device, m.p4, m.p6, m.p5); }},
        {3, 13, [](CGlobalLogic &g, const Message &m) {
             emit g.downloadByTimeState(m.device, m.p4, QString::fromUtf8(m.p6), m.p5);
         }},
        {3, 14, [](CGlobalLogic &g, const Message &m) { g.notePlaybackOpened(m.p8); }},
        {3, 15, [](CGlobalLogic &g, const Message &m) {
             emit g.playbackStoped(m.p5 != 0, m.device, m.p4, m.p7Int());
             emit g.emitChangedPausedStyle(m.p5 == 0);
             g.updatePlaybackState(m.device, m.p4, m.p5, m.p8Int());
             g.notePlaybackOpened(m.p8);
         }},
        {3, 16, [](CGlobalLogic &g, const Message &m) {
             emit g.playbackFastedSpeed(m.p5);
             emit g.playbackSlowedSpeed(m.p5);
         }},
        {3, 17, [](CGlobalLogic &g, const Message &m) {
             if (g.m_pTouringPage)
                 emit g.tourChangeWindowMode(m.p5);
         }},
        {3, 18, [](CGlobalLogic &g, const Message &m) {
             g.updatePtzControlResult(m.device, m.p4, m.p5, 0);
             g.notePtzResult(m.p5);
         }},
        {3, 19, [](CGlobalLogic &g, const Message &m) { g.updateSoundResult(m.device, m.p4, m.p5, 0); }},
        {3, 20, [](CGlobalLogic &g, const Message &m) { g.updateVideoColorResult(m.device, m.p4, m.p5); }},
        {3, 21, [](CGlobalLogic &g, const Message &) { g.updateLoginLogInfo(); }},
        {3, 22, [](CGlobalLogic &g, const Message &m) {
             if (m.p6)
                 g.updateRemoveViewLoginfo(reinterpret_cast<tagTulmo_ViewProjectInfo *>(m.p6));
         }},
        {3, 23, [](CGlobalLogic &g, const Message &m) {
             emit g.showVideoPicture(int(m.device), m.p6, m.p8, m.p4, m.p7Int(), m.p5);
         }},
        {3, 24, [](CGlobalLogic &g, const Message &m) {
             int window = 0;
             for (int w = 0; w < kPlateWindowCount; ++w) {
                 long device = 0;
                 int channel = -1;
                 if (g.getWindowChannelInfo(w, &device, &channel) > 0 && device == m.device && channel == m.p4) {
                     window = w;
                     break;
                 }
             }
             const char *third = reinterpret_cast<const char *>(m.p8);
             emit g.showPlatePicture(m.device, m.p4, window, QString::fromLocal8Bit(m.p6), m.p7,
                                     QString::fromLocal8Bit(third));
         }},
        {3, 26, [](CGlobalLogic &g, const Message &m) {
             const QString text = QString::fromLocal8Bit(m.p6);
             if (!text.isEmpty())
                 emit g.emitRemoveConverFile(text);
             emit g.emitConverSuccess();
         }},
        {3, 27, [](CGlobalLogic &g, const Message &m) { emit g.changeVideoProportion(m.p5, m.p4 != 0); }},

        // Kind 4: configuration
        {4, 0, [](CGlobalLogic &g, const Message &m) {
             emit g.deviceConfigUpdated(m.device, m.p4, m.p5, m.p6, m.p7Int(), m.p8Int());
         }},
        {4, 1, [](CGlobalLogic &g, const Message &m) {
             const int result = m.p6Int();
             if (m.p5 == 343) {
                 emit g.devAlarmOutResult(result);
                 return;
             }
             if (m.p5 == 42)
                 emit g.outputModeConfigChanged(m.device, m.p4);
             emit g.deviceConfigSaved(m.device, m.p4, m.p5, result);
         }},
        {4, 2, [](CGlobalLogic &g, const Message &m) { emit g.getQualifiedRate(m.device, m.p4, m.p8Int(), m.p6); }},
        {4, 3, [](CGlobalLogic &g, const Message &m) {
             emit g.deviceConfigGetEncodeBitRateValue(m.device, m.p4, m.p5, m.p6, m.p8Int());
         }},
        {4, 4, [](CGlobalLogic &g, const Message &m) { emit g.updateChannelNames(m.device, m.p6, m.p5); }},
        {4, 5, [](CGlobalLogic &g, const Message &m) { emit g.updateDecoderStatus(m.device, m.p6, m.p5); }},
        {4, 6, [](CGlobalLogic &g, const Message &m) { emit g.updateFishEyeEnable(m.device, m.p8 != 0, m.p4, m.p5); }},
        {4, 7, [](CGlobalLogic &g, const Message &m) { emit g.updateOemDeviceStatusInfo(m.device); }},
        {4, 10, [](CGlobalLogic &g, const Message &m) {
             if (m.p4 == 2)
                 emit g.updateDeviceBatchUpgradeProgress(m.device, long(m.p8), m.p4, m.p5, m.p6Int(), m.p7Int());
             else
                 emit g.updateDeviceUpgradeProgress(m.device, long(m.p8), m.p4, m.p5, m.p6Int(), m.p7Int());
         }},

        // Kind 7: texts for the notice
        {7, 1, [](CGlobalLogic &, const Message &m) {
             if (m.p6)
                 tarvik::showNoticeQueued(QString::fromUtf8(m.p6));
         }},

        // Kind 8: alarms, the sub-kind is the alarm kind
        {8, -1, [](CGlobalLogic &g, const Message &m) { g.acceptAlarm(m); }},
    };

    for (const Route &route : routes) {
        if (route.kind == m.kind && (route.sub == m.sub || route.sub == -1)) {
            route.handle(*this, m);
            return;
        }
    }
}

QString CGlobalLogic::parseError(int result)
{
    static const struct
    {
        int code;
        const char *text;
    } texts[] = {
        {1, QT_TR_NOOP("Success")},
        {0, QT_TR_NOOP("Unknow Error")},
        {-1, QT_TR_NOOP("Invalid Param")},
        {-2, QT_TR_NOOP("Device Not Exist")},
        {-3, QT_TR_NOOP("Offline")},
        {-4, QT_TR_NOOP("Timeout")},
        {-5, QT_TR_NOOP("Connect Server Error!")},
        {-6, QT_TR_NOOP("Group Not Exist")},
        {-7, QT_TR_NOOP("Invalid Password")},
        {-8, QT_TR_NOOP("User Not Exist")},
        {-12, QT_TR_NOOP("Device Name Is Exist")},
        {-13, QT_TR_NOOP("Device IP Is Exist")},
        {-14, QT_TR_NOOP("Group Is Exist")},
        {-15, QT_TR_NOOP("No power")},
        {-25, QT_TR_NOOP("Function is not supported")},
        {-27, QT_TR_NOOP("User is Locked")},
        {-28, QT_TR_NOOP("In BlackList")},
        {-41, QT_TR_NOOP("Function is not supported")},
        {-50, QT_TR_NOOP("Device identity changed, not trusted")},
        {-51, QT_TR_NOOP("Login not confirmed by the device")},
        {-52, QT_TR_NOOP("Device protocol error")},
        {-53, QT_TR_NOOP("A different key answers for this UUID")},
    };
    if (result == -100)
        return tr("Success") + "," + tr("Take effect affter reboot device");
    for (const auto &entry : texts) {
        if (entry.code == result)
            return tr(entry.text);
    }
    return tr("Unknow Error");
}

QString CGlobalLogic::getUpgradeError(int result)
{
    static const struct
    {
        int code;
        const char *text;
    } texts[] = {
        {1, QT_TR_NOOP("Success")},
        {0, QT_TR_NOOP("Unkown error")},
        {-1, QT_TR_NOOP("Device is not connected")},
        {-2, QT_TR_NOOP("Device is not existing")},
        // The device's own refusal: its account lacks the upgrade right.
        {-15, QT_TR_NOOP("No power")},
        {-10008, QT_TR_NOOP("Open file error")},
        {-11804, QT_TR_NOOP("No enough Memory")},
        {-11805, QT_TR_NOOP("Invalid Format")},
        {-11806, QT_TR_NOOP("Update part fail")},
        {-11807, QT_TR_NOOP("Invalid hardware")},
        {-11808, QT_TR_NOOP("Invalid vendor")},
        {-11809, QT_TR_NOOP("Invalid compalible")},
        {-11810, QT_TR_NOOP("Invalid version")},
        {-11811, QT_TR_NOOP("Invalid wifi drive")},
    };
    for (const auto &entry : texts) {
        if (entry.code == result)
            return tr(entry.text);
    }
    return tr("Unkown error");
}
