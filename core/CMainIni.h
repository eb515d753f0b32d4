#pragma once
// The client's settings: the global "config.ini" of the application folder (mostly kept in memory
// after the first read) and the per-user "config.ini" of each client user's folder.
// Static members only; everything runs on the user-interface thread. Members are public because
// painters, dialogs and models read several of them directly.
#include <QSize>
#include <QString>
#include <QVariant>

// The remembered login: the last account that logged in through the login dialog.
struct sUserinfo
{
    QString strUserName = QStringLiteral("admin");
    QString strPassword; // EncryptStringEX hex text, or empty when not remembered
    int nUserType = 0;   // 0 local account, 1 cloud account
};

class CMainIni
{
public:
    CMainIni() = delete;

    // ---- global file, memory copy ----
    static void initData();
    static void saveData();
    // The Blowfish key is the installation's, not the code's: the program's first run writes its
    // default into the global file, where it can be seen and changed.
    static void writeCipherKeyDefault();

    static bool isShowTheme();
    static QString currentThemeName();
    static void setThemeName(const QString &name);
    static QString currentGUIFont();
    static int currentGUIFontSize();
    static int currentMainTabBarFunctionButtonSize();
    static int currentMainTabBarFunctionButtonIconSize();
    static int currentTarvikMainWidgetArcR();
    static int currentBoxDialogTitleArcR();
    static int currentBoxDialogTitleHeight();
    static int currentBoxDialogTitleTextFontSize();
    static QSize lastSize();
    static void setLastSize(const QSize &size);
    static QSize minimizeSize();
    static bool isHasFrame();
    static int windowStatus();
    static bool isShowWizard();
    static void setShowWizard(bool on);
    static int wizardShownTime();
    static QString LoginLicence(); // never loads: the login dialog reads it after start-up did
    static bool isShowBitRate();
    static void SetShowBitRate(bool on);
    static bool isForbidChange();
    static void SetForbidChange(bool on);
    static bool isAutoCapture();
    static void EnableAutoCapture(bool on);
    static int GetAutoCaptureTime();
    static void SetAutoCaptureTime(int seconds);
    static int GetModifyStartIp();
    static void SetModifyStartIp(int value);
    static int GetModifyEndIp();
    static void SetModifyEndIp(int value);
    static bool isAutoLogin();
    static void setAutoLogin(bool on);
    static bool isSavePassword();
    static void setSavePassword(bool on);
    static QString currentLanguage();
    static void setLanguage(const QString &language);
    static bool isShowAlarmTips();
    static void setShowAlarmTips(bool on);
    static bool isAutoRealPlay();
    static void setAutoRealPlay(bool on);
    static int GetLogsNumType();
    static void SetLogsNumType(int index);
    static bool isEnableAlarmRecord();
    static void EnableAlarmRecord(bool on);
    static int GetPreRecordTime();
    static void SetPreRecordTime(int seconds);
    static QString CloudRegisterUrl();
    static QString CloudUrl();
    static QString DeviceDefaultVendor();
    static QString DeviceDefaultPort();
    static QString DeviceDefaultUser();
    static QString DeviceDefaultPwd();

    // Alarm accept flags (the facade also reads them on TulmoClient's thread) and sound flags.
    static bool isEnableMotionDetect();
    static void EnableMotionDetect(bool on);
    static bool isEnableSoundMD();
    static void EnableSoundMD(bool on);
    static bool isEnableVideoLoss();
    static void EnableVideoLoss(bool on);
    static bool isEnableSoundVL();
    static void EnableSoundVL(bool on);
    static bool isEnableBlindDetect();
    static void EnableBlindDetect(bool on);
    static bool isEnableSoundBD();
    static void EnableSoundBD(bool on);
    static bool isEnableIOAlarm();
    static void EnableIOAlarm(bool on);
    static bool isEnableSoundIOAlarm();
    static void EnableSoundIOAlarm(bool on);
    static bool isEnableVAalarm();
    static void EnableVAalarm(bool on);
    static bool isEnableSoundVAalarm();
    static void EnableSoundVAalarm(bool on);
    static bool isEnableDFalarm();
    static void EnableDFalarm(bool on);
    static bool isEnableSoundDF();
    static void EnableSoundDF(bool on);
    static bool isEnableDEalarm();
    static void EnableDEalarm(bool on);
    static bool isEnableSoundDE();
    static void EnableSoundDE(bool on);
    static bool isEnableHumanDetect();
    static void EnableHumanDetect(bool on);
    static bool isEnableSoundHumanDetect();
    static void EnableSoundHumanDetect(bool on);
    static bool isEnableFDalarm();
    static void EnableFDalarm(bool on);
    static bool isEnableSoundFD();
    static void EnableSoundFD(bool on);

    // ---- global file, read at every call ----
    static int GetFluencyLevel(); // 1..7
    static void SetFluencyLevel(int level);
    static int GetPlaybackDownloadFormat();
    static void SetPlaybackDownloadFormat(int format);
    static bool GetAutoSyncSystemTime();
    static void SetAutoSyncSystemTime(bool on);

    // ---- remembered login ----
    static void currentUser(sUserinfo &user);
    // password is the stored (enciphered) form; setUser does not encipher.
    static void setUser(const QString &name, const QString &password, int type);

    // ---- per-user file of the remembered user, read at every call ----
    static int GetAlarmInfoNum();
    static void SetMaxAlarmInfoNum(int rows);
    static QString GetLogExportPath();
    static void SetLogExportPath(const QString &path);
    static int GetRecordPlanDiskReserveSpace();
    static void SetRecordPlanDiskReserveSpace(int gigabytes);
    static int GetRecordPlanFilePacketTime();
    static void SetRecordPlanFilePacketTime(int minutes);
    static bool GetRecordPlanOverWrite();
    static void SetRecordPlanOverWrite(bool on);
    static int GetRecordPlanAlarmRecordDelayTime();
    static void SetRecordPlanAlarmRecordDelayTime(int seconds);
    static QString GetRecordPlanDiskNo();
    static void SetRecordPlanDiskNo(const QString &disks);

    // ---- files and folders ----
    // The one place where a user's folder is formed: application folder + "/data/users/" + name
    // (cloudUserFolder: "/data/cloudusers/"). A name that could leave that folder (empty, ".",
    // holding "/", "\\", ".." or control characters) gives an empty text and a translated
    // reason in *error.
    static bool isValidUserName(const QString &name, QString *error = nullptr);
    static QString userFolder(const QString &name, QString *error = nullptr);
    static QString cloudUserFolder(const QString &name, QString *error = nullptr);
    // userFolder(name) + "/config.ini", or empty for a refused name.
    static QString userSettingsFile(const QString &name, QString *error = nullptr);
    static QString globalSettingsFile();

    // Writes keys to a settings file at once. The file is kept owner-only: it may hold
    // enciphered passwords. Every writer of either settings file should go through here.
    static void writeSettings(const QString &file, const QList<QPair<QString, QVariant>> &values);
    // Writes of either settings file that failed since start: a page that stores through several
    // setters compares the count before and after them.
    static int failedSettingsWrites();
    static void writeSetting(const QString &file, const QString &key, const QVariant &value);
    static QVariant readSetting(const QString &file, const QString &key, const QVariant &fallback = {});

    // ---- memory copy ----
    static bool _bInit;

    static bool _bShowTheme;
    static QString _currentTheme;
    static QString _guiFont;
    static int _guiFontSize;
    static int _guiMainTabBarFunctionButtonSize;
    static int _guiMainTabBarFunctionButtonIconSize;
    static int _guiTarvikMainWidgetArcR;
    static int _guiBoxDialogTitleArcR;
    static int _guiBoxDialogTitleHeight;
    static int _guiBoxDialogTitleTextFontSize;
    static QSize _lastSize;
    static QSize _minimizeSize;
    static bool _bFrame;
    static int _windowShowStatus;
    static bool _bShowWizard;
    static int _nWizardShownTime;
    static QString _LoginLicence;
    static bool _bShowBitRate;
    static bool _bForbidChange;
    static bool _bAutoCapture;
    static int _nAutoCaptureTime;
    static int _nModifyStartIp;
    static int _nModifyEndIp;
    static sUserinfo _currentUser;
    static bool _bAutoLogin;
    static bool _bSavePassword;
    static QString _language;
    static bool _bShowAlarmTips;
    static bool _bAutoRealPlay;
    static int _LogsNumType;
    static bool _bAlarmRecord;
    static int _nPreRecordTime;
    static QString _CloudRegisterUrl;
    static QString _CloudUrl;
    static QString _CloudName;
    static QString _DeviceVendor;
    static QString _DeviceDefaultPort;
    static QString _DeviceDefaultUser;
    static QString _DeviceDefaultPwd;
    static int _nAlarmInfoNum;
    static int _nOneWndTourTime;
    static int _nSearchDeviceTime;

    static bool _bMotionDetect;
    static bool _bSoundMD;
    static bool _bVideoLoss;
    static bool _bSoundVL;
    static bool _bBlindDetect;
    static bool _bSoundBD;
    static bool _bIOAlarm;
    static bool _bSoundIOAlarm;
    static bool _bVideoAnalyse;
    static bool _bSoundVAalarm;
    static bool _bDiskFull;
    static bool _bSoundDF;
    static bool _bDiskError;
    static bool _bSoundDE;
    static bool _bHumanDetect;
    static bool _bSoundHumanDetect;
    static bool _bFaceDetect;
    static bool _bSoundFD;

    static QString _SoundFileMD;
    static QString _SoundFileVL;
    static QString _SoundFileBD;
    static QString _SoundFileIOAlarm;
    static QString _SoundFileVAalarm;

    static int _nFluencyLevel;
    static int _nPlaybackDownFormat;
    static bool _bAutoSyncSystemTime;

    static int _RecordPlan_nDiskReserveSpace;
    static int _RecordPlan_nFilePacketTime;
    static bool _RecordPlan_bOverWrite;
    static int _RecordPlan_nAlarmRecordDelayTime;
    static QString _RecordPlan_strDiskNo;
};
