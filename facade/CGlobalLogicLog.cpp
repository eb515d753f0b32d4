// The operation log entries the facade writes itself, and the reconnect log.
#include "CGlobalLogic.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cstring>

#include "core/LogRecord.h"
#include "core/TextField.h"
#include "core/CMainIni.h"
#include "core/CSqlLogManager.h"
#include "platform/common/AppFolder.h"

using namespace tarvik;

namespace {

constexpr int kMinLogSavingDays = 30;

} // namespace

void CGlobalLogic::updatePlaybackState(long device, int channel, int state, int kind)
{
    if (device <= 0)
        return;
    m_lastPlaybackDevice = int(device);
    m_lastPlaybackChannel = channel;
    const int subType = state == 0 ? LogStartPlayback : state == 1 ? LogStopPlayback : 0;
    Tulmo_LogInfo record = makeOperationLog(subType, device, channel, int(device));
    setLogText(record, kind == 0 ? "Local Playback" : kind == 1 ? "Device Playback" : "Unknow");
    queueLog(record);
}

void CGlobalLogic::updatePtzControlResult(long device, int channel, int, int)
{
    queueLog(makeOperationLog(LogPtzControl, device, channel, int(device)));
}

void CGlobalLogic::updateSoundResult(long device, int channel, int open, int)
{
    const int subType = open == 1 ? LogOpenSound : open == 0 ? LogCloseSound : 0;
    queueLog(makeOperationLog(subType, device, channel, int(device)));
}

void CGlobalLogic::updateVideoColorResult(long device, int channel, int)
{
    queueLog(makeOperationLog(LogVideoColor, device, channel, int(device)));
}

void CGlobalLogic::updateStartOrStopRecordLogInfo(long device, int channel, int subType, int)
{
    queueLog(makeOperationLog(subType, device, channel));
}

void CGlobalLogic::onUpdateTalkStatus(long lDeviceID, int status)
{
    if (status != 0 && status != 1)
        return;
    queueLog(makeOperationLog(status == 1 ? LogStartTalk : LogStopTalk, lDeviceID, 0));
}

void CGlobalLogic::updateLoginLogInfo()
{
    queueLog(makeOperationLog(LogLogin));

    Tulmo_UserInfo user;
    std::memset(&user, 0, sizeof user);
    getCurrentUser(&user);
    const QString settings = CMainIni::userSettingsFile(fieldText(user.name));
    const int days = settings.isEmpty() ? 0 : CMainIni::readSetting(settings, "System/LogSavingdays", 0).toInt();
    CSqlLogManager::Instance()->SetLogMaxSaveDays(std::max(days, kMinLogSavingDays));
}

void CGlobalLogic::updateRemoveViewLoginfo(tagTulmo_ViewProjectInfo *view)
{
    if (!view)
        return;
    Tulmo_LogInfo record = makeOperationLog(LogRemoveView);
    const QString text = QString("%1 : %2").arg(tr("View Name"), fieldText(view->name));
    setLogText(record, text.toLocal8Bit());
    queueLog(record);
}

void write_reconnectlog(char *text)
{
    const QString folder = tarvik::appFolder() + "/ErrorLog";
    QDir().mkpath(folder);
    QFile file(folder + "/cgloballog.txt");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(QDateTime::currentDateTime().toString("yyyyMMdd hh:mm:ss").toLatin1());
    if (text)
        file.write(text);
    file.write("\n");
}
