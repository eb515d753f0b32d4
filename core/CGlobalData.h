#pragma once
// Runtime facts shared by several subsystems: which device channel plays in which live window,
// the windows to reopen after a restart or a reconnect, a small record per known device, the
// talking device, the live pages' state and the alarm sound folder. User-interface thread only.
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

struct REAL_PLAY_INFO
{
    long lDeviceID = 0;
    int nChannel = 0;
    int nWnd = 0;    // video window number
    int nStream = 0; // 0 main, 1 sub stream
    bool bRecord = false;
    bool bAudio = false;
};

struct DEVICE_INFO
{
    int nVendor = 0;
    long lDeviceID = 0;
    bool bTalking = false;
};

class CGlobalData : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLivePages = 4;

    static CGlobalData *Instance();

    void SetSoundPath(const QString &path) { m_strSoundPath = path; }
    QString GetSoundPath() const { return m_strSoundPath; }

    void InsertRealPlayingDevice(long device, int channel, int window, int stream, bool record, bool audio);
    void RemoveRealPlayingDevice(int window);
    void RemoveRealPlayingDevice(long device, int channel);
    bool GetRealPlayingDeviceInfo(long device, int channel, REAL_PLAY_INFO *out) const;
    bool GetRealPlayingDeviceInfoByWndNo(int window, REAL_PLAY_INFO *out) const;
    // The entries stay owned by the global data.
    QList<REAL_PLAY_INFO *> GetRealPlayingList() const { return m_lstRealPlaying; }

    void SetResumePreviewState(bool on) { m_bResumePreview = on; }
    bool IsResumePreview() const { return m_bResumePreview; }

    // Pages outside 0..3 are ignored by the setters and read as closed with 0 windows.
    void SetRealWidgetShowed(int page, bool shown);
    bool IsRealWingetShowed(int page) const;
    void SetRealWidgetPlayWndCount(int page, int count);
    int GetRealWidgetPlayWndCount(int page) const;

    void InsertNeedResumePreviewInfo(long device, int channel, int window, int stream, bool record, bool audio);
    // Consumes the first resume entry of the channel.
    bool NeedResumePreview(long device, int channel, int &window, int &stream);

    // Takes ownership of the entry.
    void AddRealPlayReconnectItem(REAL_PLAY_INFO *entry);
    bool IsRealPlayReconnectItem(long device, int channel, int &window, int &stream) const;
    // Removes every reconnect entry of the channel.
    void RemoveRealPlayReconnectItem(long device, int channel);

    // Takes ownership: a record for an id already present is deleted and the first one kept.
    void AddDevice(DEVICE_INFO *device);
    void RemoveDevice(long device);
    DEVICE_INFO *GetDevice(long device) const { return m_mapDevices.value(device, nullptr); }

    void SetTalkingDeviceID(int device) { m_nTalkingDeviceID = device; }
    int GetTalkingDeviceID() const { return m_nTalkingDeviceID; }

    bool BackupDeviceInfo(const QString &path);

private:
    CGlobalData();
    ~CGlobalData() override;

    QString m_strSoundPath;
    bool m_bResumePreview = false;
    bool m_bRealWidgetShowed[kLivePages] = {};
    int m_nRealWidgetPlayWndCount[kLivePages] = {};
    QList<REAL_PLAY_INFO *> m_lstRealPlaying;
    QList<REAL_PLAY_INFO *> m_lstNeedResume;
    QMap<long, DEVICE_INFO *> m_mapDevices;
    int m_nTalkingDeviceID = -1;
    QList<REAL_PLAY_INFO *> m_lstReconnect;

    static CGlobalData *m_pGlobalData;
};
