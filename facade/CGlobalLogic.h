#pragma once
// The device facade: the one object that initialises TulmoClient, receives its callbacks and
// turns every message into a signal; the pages call its operations instead of TulmoClient.
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <memory>

#include "platform/common/CPacedRun.h"
#include "platform/tulmoclient/TulmoClient.h"

class QSound;

void PlayEndCallBack(long window, long position, long time, void *user);
void write_reconnectlog(char *text);

class CGlobalLogic : public QObject
{
    Q_OBJECT
public:
    static CGlobalLogic *Instance();
    static void Uninstance();
    // Whether the facade (and with it TulmoClient) is up, for code that must not start it.
    static bool exists() { return s_this != nullptr; }

    static void ClientMsgCallback(tagTulmo_MsgType kind, int sub, long device, int p4, int p5, char *p6,
                                  char *p7, unsigned long p8, void *user);
    void emitPlaybackTimePos(long window, long position, long time);

    static QString parseError(int result);
    static QString getUpgradeError(int result);

    // The video surfaces' end-of-video handler, handed to TulmoClient whenever it is up. The
    // layer that owns the surfaces installs it.
    static void setVideoDataEndCallback(Tulmo_VideoDataEndCallback callback);

    // The live page that runs a tour; it sets and clears this itself.
    QObject *m_pTouringPage = nullptr;

    // Test and diagnostics view of the alarm sound slots (kind 0 to 10).
    const QSound *alarmSound(int kind) const;
    int pendingPlaybackKind() const { return m_pendingPlaybackKind; }
    int lastPlaybackDevice() const { return m_lastPlaybackDevice; }
    int lastPlaybackChannel() const { return m_lastPlaybackChannel; }

    // ---- Log records ----
    void updatePlaybackState(long device, int channel, int state, int kind);
    void updatePtzControlResult(long device, int channel, int, int);
    void updateSoundResult(long device, int channel, int open, int);
    void updateVideoColorResult(long device, int channel, int);
    void updateLoginLogInfo();
    void updateRemoveViewLoginfo(tagTulmo_ViewProjectInfo *view);
    void updateStartOrStopRecordLogInfo(long device, int channel, int subType, int);

    // ---- Client users and capabilities ----
    int userLogin(const QString &name, const QString &password, int type, const QString &server);
    // The program's own secrets under this installation's store key: upper-case hex, empty on
    // failure; unsealing is false for a value this installation did not seal.
    QString sealSecret(const QString &plain);
    bool unsealSecret(const QString &hex, QString *plain);
    long getCurrentUser(Tulmo_UserInfo *user);
    int getUserList();
    int addUser(const QString &name, const QString &password, int rights);
    int modifyUser(const QString &oldName, const QString &newName, const QString &password, int rights);
    bool removeUser(const QString &name);
    bool getUserPower(tagTulmo_UserRight right);
    int getVendorCap();
    int getPlatformCap();

    // ---- Network search (runs on the search thread) ----
    void searchDevices(int timeOut, bool includeAdded, tagTulmo_SearchDeviceType type);
    void searchDevices(int timeOut, bool includeAdded, tagTulmo_SearchDeviceType type,
                       const std::function<bool()> &cancelled);

    // ---- Devices and groups ----
    int getDeviceInfo(long device, Tulmo_DeviceInfo *info);
    long getWindowChannelInfo(int window, long *device, int *channel);
    long addDevice(long group, int loginType, const QString &address, int port, const QString &serial,
                   const QString &user, const QString &password, const QString &name, int vendor,
                   int channelCount, int deviceType, int flag);
    // Writes the record; the device's live windows are left to its link: an edit that keeps the
    // login touches none, a changed login closes them with the device and reopens them with it.
    int editDevice(long device, Tulmo_DeviceInfo *info);
    // After a login refused because the device's identity changed: the fingerprints of the key
    // trusted so far and of the key the device showed; false when no such refusal is known.
    bool changedDeviceKey(long device, QString *pinned, QString *shown);
    // The operator trusts the key `shown` (as changedDeviceKey gave it): it is pinned and the device
    // logs in again; Tulmo_Err_DeviceKeyChanged when the device has shown another key since.
    int trustDeviceKey(long device, const QString &shown);
    int removeDevice(long device);
    int updateDeviceList();
    int GetLocalDeviceList(long group, Tulmo_DeviceInfo *list, int *count);
    long GetFirstDeviceInfo(Tulmo_DeviceInfo *info, long group);
    long GetNextDeviceInfo(Tulmo_DeviceInfo *info, long group);
    int getDeviceInfoByID(const char *id, Tulmo_DeviceInfo *info);
    bool loginDevice(long device);
    bool logoutDevice(long device);
    long addGroup(const QString &name);
    int removeGroup(long group);
    int getGroupList(Tulmo_DeviceGroupInfo *groups, int *count);
    int getGroupInfo(const QString &name, Tulmo_DeviceGroupInfo *group);
    int getGroupInfo(long group, Tulmo_DeviceGroupInfo *info);
    int getLanDeviceInfo(const QString &key, Tulmo_LanDeviceInfo *record);

    // ---- Device addresses and IPv6 texts ----
    int modifyDeviceIP(long device, char *request);
    int getAutoGetAdress(int device, char *answer);
    int modifyIPWithoutLogin(const char *key, const char *ip, int port, const char *submask,
                             const char *gateway, const char *user, const char *password);
    void enableAutoModDeviceIP(bool on);
    int modifDeviceIPInfo(long device);
    static int GetIPv6String(char *out, char *address);
    static int ipv6_to_u(const char *abbr, unsigned char *ret_buff);
    static int GetMaxSubnetPrefix(char *a, char *b);

    // ---- Live video, talk, snapshots, recording, PTZ and colour ----
    long createPlayWindow(int window, void *handle, int playback);
    int startRealPlay(long device, int channel, int window, int stream);
    int stopRealPlayByWnd(int window, int flag);
    int stopRealPlay(long device, int channel);
    int stopDevice(long device);
    int playDevice(long device, int firstWindow, int windowCount, int maxCount, int stream, int base);
    int getDevChannelOnLineNum(long device);
    bool IsWindowPlaying(int window);
    int getPlayStatus(int window, int *status);
    void closeAllVideo(int base);
    int displayRegion(int window, QPoint first, QPoint second, int width, int height, bool on);
    int setPlaySDKRender(int from, int end, int enable);
    int setFishEyeMode(int window, int mode);
    int setFluencyLevel(int level);
    int isSupportOpenGL();
    void startTalk(long device);
    void stopTalk(long device);
    // Only snapshots the operator asked for (manual) are offered in the capture dialog;
    // automatic ones stay on disk unasked.
    int captureByWnd(int window, int flag, char *path, bool manual = true);
    int captureByChannel(long device, int channel, int a, int b);
    int setCapturePath(const QString &path);
    QString getCapturePath();
    int startRecordByWnd(int window);
    int stopRecordByWnd(int window);
    int toggleRecord(int window);
    bool isRecording(int window);
    int stopAllRecord();
    int openSoundByWnd(int window);
    int closeSoundByWnd(int window);
    int toggleSound(int window);
    int setVideoColorByWnd(int window, tagTulmo_ColorInfo *info);
    int getVideoColorByWnd(int window, tagTulmo_ColorInfo *info);
    int ptzControl(int window, int command, int speed, int param);
    // PTZ of a device channel whichever window shows it; answers as ptzControl does.
    int ptzControlByChannel(long device, int channel, int command, int speed, int param);

    // ---- Record search, playback, download and device logs ----
    int queryLocalRecordByChannel(long device, int channel, const QDateTime &begin, const QDateTime &end,
                                  int type);
    int queryDeviceRecordByChannel(long device, int channel, const QDateTime &begin, const QDateTime &end,
                                   int type, int searchNumber);
    int startPlayback(int window, QList<Tulmo_RecordInfo> records, QDateTime start);
    int stopPlaybackByWnd(int window);
    int pausePlaybackByWnd(int window);
    int fastPlaybackByWnd(int window);
    int slowPlaybackByWnd(int window);
    int playbackNextFrame(int window);
    int playbackPreFrame(int window);
    int seekPlaybackByWnd(int window, unsigned long position);
    int getPlaybackStaus(int window, int *kind);
    int getPlaySpeed(int window);
    int closeAllPlayBackVideo();
    int startDownloadRecordFile(Tulmo_RecordInfo *record);
    int downloadRecordByTime(tagTulmo_TimeRecordInfo *request);
    int stopDownloadRecordFile(int handle);
    int setDownloadPath(const QString &path);
    QString getDownloadPath();
    int setAlarmRecordPath(const QString &path);
    QString getDevAlarmRecordPath();
    int ChangedRecordFormH264ToAVI(QString source, QString target, int mode);
    int queryDeviceLogInfo(QString device, int zero, int type, const QDateTime &begin, const QDateTime &end,
                           int pageStep);
    int clearDevLog(QString device);

    // ---- Tours and view projects ----
    int getTourGroupCount();
    int getTourGroupList();
    bool getTourGroupFirst(Tulmo_TourGroupInfo *group);
    bool getTourGroupNext(Tulmo_TourGroupInfo *group);
    bool isExistTourGroupName(QString name);
    int appendTourGroup(Tulmo_TourGroupInfo *group);
    int removeTourGroup(int group);
    int getTourGroupInfo(int group, Tulmo_TourGroupInfo *info);
    int editTourGroupInfo(int group, Tulmo_TourGroupInfo *info);
    int getTourProjectCountByGroupID(int group);
    int getTourProjectList(int group);
    bool isExistTourProjectName(QString name, int group);
    int appendTourProject(tagTulmo_ProjectInfo *project);
    int removeTourProject(int project);
    int getTourProjectInfo(int project, tagTulmo_ProjectInfo *info);
    int editTourProjectInfo(int project, tagTulmo_ProjectInfo *info);
    int startTour(int base, int group);
    int stopTour();
    bool isTouring();
    int updateViewProjectList();
    int createViewProject(const char *name, int base, int count);
    int getViewProjectInfo(int view, tagTulmo_ViewProjectInfo *info);
    int removeViewProject(int view);

    // ---- Device configuration, maintenance, upgrade and record plans ----
    int getDeviceConfig(long device, int channel, int type, char *buffer, int length, int extra);
    int saveDeviceConfig(long device, int channel, int type, char *buffer, int length);
    int getDeviceConfig_By_Sync(long device, int channel, int type, char *buffer, int length, int extra);
    int saveDeviceConfig_By_Sync(long device, int channel, int type, char *buffer, int length);
    int setDevScreenDiv(long device, int windowCount, tagTulmo_SplitControl *split, int window);
    int getCodeStreamValue(long device, int channel, char *record, int recordChannel, int stream, int *values);
    int getCodeStreamValueByFrameChanged(long device, int channel, char *record, int recordChannel,
                                         char *previousFormat, int stream, int *values);
    int searchWifiDevices(long device, int channel, char *buffer);
    int getOemDeviceStatusInfo(long device);
    int rebootDevice(long device);
    int synDeviceTime(long device);
    int deviceAlarmOut(long device, int state);
    int startDeviceUpgrade(long device, char *data, int length, int kind);
    int startDeviceBatchUpgrade(char *path, int length, long *ids, int count);
    bool checkAppUpdate(tagTulmo_AppUpdateInfo *info);
    int getRecordSetting(RecordSettings *settings);
    // Where the live windows' own recordings go while no record disk is set: the logged-in
    // user's "records" folder (empty before a login).
    QString userRecordFolder();
    int addRecordPlanDevice(tagTulmo_RecordPlanDevice device);
    int getAllRecordPlanDevices(tagTulmo_RecordPlanDevice *devices, int count);
    int addRecordPlanTime(tagTulmo_RecordPlanTime *time);
    void removeRecordPlanTime(long device, int channel);
    int getRecordPlanTimeByIDandChannel(tagTulmo_RecordPlanTime *time, long device, int channel);

signals:
    // Devices, groups and their state
    void groupAdded(Tulmo_DeviceGroupInfo);
    void groupRemoved(long);
    void deviceAdded(Tulmo_DeviceInfo);
    void deviceRemoved(Tulmo_DeviceInfo);
    void clearAddedDevice();
    void updateDeviceInfo(Tulmo_DeviceInfo);
    void updateDeviceStatus(long, int);
    void deviceConnected(long);
    void deviceDisconected(long);
    void updateDeviceDisconnectStatus(long lDevice, int nStatus);
    void updateOemDeviceStatusInfo(long);
    void updateChannelNames(long, char *, int);
    void updateDecoderStatus(long, char *, int);
    void updateFishEyeEnable(long, bool, int, int);
    void outputModeConfigChanged(long, int);
    void updateGetAutoGetAddressInfo(long, int);
    void updateModifyDeviceIPResult(long, int);
    void updateModifyDeviceIPResultOnTableView(long, int);
    void notifyRebootResult(long, int);
    void notifyClearLogResult(long, int);
    void openTalkFail(long);

    // Network search
    void searchDeviceStarted();
    void searchedOneDevice(Tulmo_LanDeviceInfo, int);
    void searchDeviceEnded();

    // Live video and windows
    void updateRealPlayStatus(long, int, int);
    void realPlayStarted(long, int, int);
    void realPlayStoped(long, int);
    void closeVideoByDeviceDisConnect(long lDev, int nChannel, int nWnd, int nStreamType);
    void deviceSubDisconnect(long, long);
    // The live video of a channel in a window brings no data (its window keeps waiting for it),
    // and brings it again.
    void realPlayStalled(long device, int channel, int window);
    void realPlayResumed(long device, int channel, int window);
    // The device refused the live video of a channel asked for in a window (-1 when no window
    // is known for it) to its account: the device's result, -15.
    void realPlayRefused(long device, int channel, int window, int result);
    void showVideoRsp(int, long);
    void closeVideoRsp(int);
    void showFishEyeEnable(int, long, int);
    void resolutionChanged(int, int, int);
    void changeVideoProportion(int, bool);
    void updateRecordStatus(long, int, int, bool);
    void closeAllVideoByClose(int);
    void tourChangeWindowMode(int);
    void capturePicture(long, int, int, QString);
    void capturePictureByDeviceConfig(long, int, int, QString);
    // A snapshot for the device configuration that wrote no file.
    void capturePictureByDeviceConfigFailed(long, int);
    void showVideoPicture(int, char *, unsigned long, int, int, int);
    void showPlatePicture(long, int, int, QString, char *, QString);

    // Playback, download and conversion
    void recordSearched(long nDevID, long lChannel, Tulmo_RecordInfo RecordInfo, int nRes);
    void openPlaybackRsp(int, long);
    void closePlayBackRsp(int);
    void playbackStoped(bool, long, int, int);
    void emitChangedPausedStyle(bool);
    void emitChangedStopedStyle(bool);
    void playbackFastedSpeed(int);
    void playbackSlowedSpeed(int);
    void playbackTimePos(long, long, long);
    void updateDownloadFilesPos(long, int, int, char *, char *, long);
    void downloadByTimePosChanged(long, int, int, QString, QString, long);
    void updateDownloadFileState(long, int, const char *, int);
    void downloadByTimeState(long, int, QString, int);
    void emitConverSuccess();
    void emitRemoveConverFile(QString);

    // Configuration and upgrade
    void deviceConfigUpdated(long, int, int, const char *, int, int);
    void deviceConfigSaved(long, int, int, int);
    void devAlarmOutResult(int);
    void getQualifiedRate(long, int, int, char *);
    void deviceConfigGetEncodeBitRateValue(long, int, int, char *, int);
    void updateDeviceUpgradeProgress(long, long, int, int, int, int);
    void updateDeviceBatchUpgradeProgress(long, long, int, int, int, int);

    // Logs and alarms
    void alarmInfo(Tulmo_LogInfo);
    // The alarm list's rows of one display tick: the alarms taken in and the records of dropped
    // ones, in the order they came.
    void alarmBatch(const QVector<Tulmo_LogInfo> &records);
    void deviceLogInfoSearch(Tulmo_LogInfo, int);
    void emitLoginfoDeviceBtnState(long, int, int);

    // Client users, tours and view projects
    void userAdded(Tulmo_UserInfo);
    void tourGroupAdd(Tulmo_TourGroupInfo);
    void tourGroupRemoved(int);
    void projectAdded(Tulmo_ProjectInfo);
    void projectRemoved(int);
    void viewProjectAdded(int, QString);
    void clearViewProjects();

    void config(long);
    void showFullScreenSig(bool);

public slots:
    void onDevSubDisconnect(long device, long channel);
    void onUpdateDeviceStatus(long device, int status);
    void onDeviceConnected(long device);
    void onUpdateRealPlayStatus(long device, int channel, int status);
    void onCloseVideoByDeviceDisConnect(long lDev, int nChannel, int nWnd, int nStreamType);
    void onOpenTalkFail(long lDeviceID);
    void onNotifyRebootResult(long device, int result);
    void onNotifyClearLogResult(long device, int result);
    void onDevAlarmOutResult(int nResult);
    void onGetChannelName(long device, char *buffer);
    void onGetDecoderStatus(long device, char *buffer);
    void onAlarmInfo(Tulmo_LogInfo record);
    void onUpdateTalkStatus(long lDeviceID, int status);
    void onRemoveConverFile(QString path);

private:
    friend void PlayEndCallBack(long window, long position, long time, void *user);

    // One message of the callback, parameters named as TulmoClient passes them.
    struct Message
    {
        int kind;
        int sub;
        long device;
        int p4;
        int p5;
        char *p6;
        char *p7;
        unsigned long p8;

        // Where a message carries a number in a pointer or wide parameter, its low 32 bits count.
        int p6Int() const { return int(reinterpret_cast<quintptr>(p6)); }
        int p7Int() const { return int(reinterpret_cast<quintptr>(p7)); }
        int p8Int() const { return int(p8); }
    };
    struct Route;

    CGlobalLogic();
    ~CGlobalLogic() override;

    void dispatch(const Message &m);
    // Whether a reported snapshot file was asked for automatically (and forgets it).
    bool takeAutomaticCapture(const QString &path);
    void onPlaybackPosition(long window, long position, long time);
    void notePlaybackOpened(unsigned long p8);
    void acceptAlarm(const Message &m);
    void listAlarm(const Tulmo_LogInfo &record);
    // A login the device's link refused: the client log keeps it, and a changed identity is told
    // to the operator once.
    void noteRefusedLogin(long device, int result);
    // A live video or a PTZ command the device refused to its account: the refusal is said.
    void noteRefusedRealPlay(long device, int channel, int result);
    void notePtzResult(int result);
    QStringList conversionFolders();

    static CGlobalLogic *s_this;

    int m_pendingPlaybackKind = 0;
    int m_lastPlaybackDevice = 0;
    int m_lastPlaybackChannel = 0;
    std::array<QSound *, 11> m_alarmSounds{};
    char *m_alarmOutBuffer = nullptr;
    QSet<QString> m_automaticCaptures; // files of automatic snapshots not yet reported
    QSet<long> m_untrustedTold;        // devices whose changed identity the operator was told of
    int m_talkRefusal = 0;             // the result of the talk being told as failed
    QVector<Tulmo_LogInfo> m_alarmBatch;
    std::unique_ptr<CPacedRun> m_alarmBatchRun;
};

// Records that travel by value in the facade's signals.
Q_DECLARE_METATYPE(Tulmo_LanDeviceInfo)
Q_DECLARE_METATYPE(Tulmo_DeviceInfo)
Q_DECLARE_METATYPE(Tulmo_DeviceGroupInfo)
Q_DECLARE_METATYPE(Tulmo_LogInfo)
Q_DECLARE_METATYPE(Tulmo_RecordInfo)
Q_DECLARE_METATYPE(Tulmo_UserInfo)
Q_DECLARE_METATYPE(Tulmo_TourGroupInfo)
Q_DECLARE_METATYPE(Tulmo_ProjectInfo)
Q_DECLARE_METATYPE(Tulmo_AIFaceInfo_CV_Face *)
