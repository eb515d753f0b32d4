#include "CMainIni.h"

#include "AppFolder.h"
#include "OwnerOnlyFile.h"
#include "platform/common/cipher/StringCipher.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>

#include <cctype>

#include <atomic>
#include <vector>

bool CMainIni::_bInit = false;

bool CMainIni::_bShowTheme;
QString CMainIni::_currentTheme;
QString CMainIni::_guiFont;
int CMainIni::_guiFontSize;
int CMainIni::_guiMainTabBarFunctionButtonSize;
int CMainIni::_guiMainTabBarFunctionButtonIconSize;
int CMainIni::_guiTarvikMainWidgetArcR;
int CMainIni::_guiBoxDialogTitleArcR;
int CMainIni::_guiBoxDialogTitleHeight;
int CMainIni::_guiBoxDialogTitleTextFontSize;
QSize CMainIni::_lastSize;
QSize CMainIni::_minimizeSize;
bool CMainIni::_bFrame;
int CMainIni::_windowShowStatus;
bool CMainIni::_bShowWizard;
int CMainIni::_nWizardShownTime;
QString CMainIni::_LoginLicence;
bool CMainIni::_bShowBitRate;
bool CMainIni::_bForbidChange;
bool CMainIni::_bAutoCapture;
int CMainIni::_nAutoCaptureTime;
int CMainIni::_nModifyStartIp;
int CMainIni::_nModifyEndIp;
sUserinfo CMainIni::_currentUser;
bool CMainIni::_bAutoLogin;
bool CMainIni::_bSavePassword;
QString CMainIni::_language;
bool CMainIni::_bShowAlarmTips;
bool CMainIni::_bAutoRealPlay;
int CMainIni::_LogsNumType;
bool CMainIni::_bAlarmRecord;
int CMainIni::_nPreRecordTime;
QString CMainIni::_CloudRegisterUrl;
QString CMainIni::_CloudUrl;
QString CMainIni::_CloudName;
QString CMainIni::_DeviceVendor;
QString CMainIni::_DeviceDefaultPort;
QString CMainIni::_DeviceDefaultUser;
QString CMainIni::_DeviceDefaultPwd;
int CMainIni::_nAlarmInfoNum;
int CMainIni::_nOneWndTourTime;
int CMainIni::_nSearchDeviceTime;

bool CMainIni::_bMotionDetect;
bool CMainIni::_bSoundMD;
bool CMainIni::_bVideoLoss;
bool CMainIni::_bSoundVL;
bool CMainIni::_bBlindDetect;
bool CMainIni::_bSoundBD;
bool CMainIni::_bIOAlarm;
bool CMainIni::_bSoundIOAlarm;
bool CMainIni::_bVideoAnalyse;
bool CMainIni::_bSoundVAalarm;
bool CMainIni::_bDiskFull;
bool CMainIni::_bSoundDF;
bool CMainIni::_bDiskError;
bool CMainIni::_bSoundDE;
bool CMainIni::_bHumanDetect;
bool CMainIni::_bSoundHumanDetect;
bool CMainIni::_bFaceDetect;
bool CMainIni::_bSoundFD;

QString CMainIni::_SoundFileMD;
QString CMainIni::_SoundFileVL;
QString CMainIni::_SoundFileBD;
QString CMainIni::_SoundFileIOAlarm;
QString CMainIni::_SoundFileVAalarm;

int CMainIni::_nFluencyLevel;
int CMainIni::_nPlaybackDownFormat;
bool CMainIni::_bAutoSyncSystemTime;

int CMainIni::_RecordPlan_nDiskReserveSpace;
int CMainIni::_RecordPlan_nFilePacketTime;
bool CMainIni::_RecordPlan_bOverWrite;
int CMainIni::_RecordPlan_nAlarmRecordDelayTime;
QString CMainIni::_RecordPlan_strDiskNo;

namespace {

// One row per key of the memory copy: where it lives, its default, and whether saveData writes it.
template <class T>
struct Kept
{
    const char *key;
    T *member;
    T fallback;
    bool saveBack;
    QString (*dynamicFallback)() = nullptr; // defaults known only at run time
};

QString systemLanguage() { return QLocale::system().name(); }
QString cloudNameDefault() { return QCoreApplication::translate("CMainIni", "CloudID"); }

// The cloud service's endpoints are installation settings; the defaults stay on this host.
#define TARVIK_CLOUD_HOST "127.0.0.1"

const std::vector<Kept<bool>> &keptBools()
{
    static const std::vector<Kept<bool>> rows = {
        {"Gui/showtheme", &CMainIni::_bShowTheme, true, true},
        {"GUI/hasframe", &CMainIni::_bFrame, false, true},
        {"GUI/showwizard", &CMainIni::_bShowWizard, true, true},
        {"GUI/ShowBitRate", &CMainIni::_bShowBitRate, false, true},
        {"GUI/ForbidChange", &CMainIni::_bForbidChange, false, true},
        {"GUI/AutoCapture", &CMainIni::_bAutoCapture, false, true},
        {"Login/autologin", &CMainIni::_bAutoLogin, false, false},
        {"Login/savepassword", &CMainIni::_bSavePassword, false, false},
        {"AlarmGlobal/showAlarmTips", &CMainIni::_bShowAlarmTips, true, false},
        {"Local/autoRealPlay", &CMainIni::_bAutoRealPlay, false, false},
        {"AlarmGlobal/AlarmRecord", &CMainIni::_bAlarmRecord, false, true},
        {"AlarmGlobal/MotionDetect", &CMainIni::_bMotionDetect, false, true},
        {"AlarmGlobal/SoundMD", &CMainIni::_bSoundMD, false, true},
        {"AlarmGlobal/VideoLoss", &CMainIni::_bVideoLoss, false, true},
        {"AlarmGlobal/SoundVL", &CMainIni::_bSoundVL, false, true},
        {"AlarmGlobal/BlindDetect", &CMainIni::_bBlindDetect, false, true},
        {"AlarmGlobal/SoundBD", &CMainIni::_bSoundBD, false, true},
        {"AlarmGlobal/IOAlarm", &CMainIni::_bIOAlarm, false, true},
        {"AlarmGlobal/SoundIOAlarm", &CMainIni::_bSoundIOAlarm, false, true},
        {"AlarmGlobal/VAalarm", &CMainIni::_bVideoAnalyse, false, true},
        {"AlarmGlobal/SoundVA", &CMainIni::_bSoundVAalarm, false, true},
        {"AlarmGlobal/DiskFull", &CMainIni::_bDiskFull, false, true},
        {"AlarmGlobal/SoundDF", &CMainIni::_bSoundDF, false, true},
        {"AlarmGlobal/DiskError", &CMainIni::_bDiskError, false, true},
        {"AlarmGlobal/SoundDE", &CMainIni::_bSoundDE, false, true},
        {"AlarmGlobal/HumanDetect", &CMainIni::_bHumanDetect, false, true},
        {"AlarmGlobal/SoundHumanDetect", &CMainIni::_bSoundHumanDetect, false, true},
        {"AlarmGlobal/FaceDetect", &CMainIni::_bFaceDetect, false, true},
        {"AlarmGlobal/SoundFD", &CMainIni::_bSoundFD, false, true},
    };
    return rows;
}

const std::vector<Kept<int>> &keptInts()
{
    static const std::vector<Kept<int>> rows = {
        {"GUI/FontSize", &CMainIni::_guiFontSize, 10, false},
        {"GUI/MainTabBarFunctionButtonSize", &CMainIni::_guiMainTabBarFunctionButtonSize, 100, false},
        {"GUI/MainTabBarFunctionButtonIconSize", &CMainIni::_guiMainTabBarFunctionButtonIconSize, 40, false},
        {"GUI/TarvikMainWidgetArcR", &CMainIni::_guiTarvikMainWidgetArcR, 10, false},
        {"GUI/BoxDialogTitleArcR", &CMainIni::_guiBoxDialogTitleArcR, 10, false},
        {"GUI/BoxDialogTitleHeight", &CMainIni::_guiBoxDialogTitleHeight, 35, false},
        {"GUI/BoxDialogTitleTextFontSize", &CMainIni::_guiBoxDialogTitleTextFontSize, 11, false},
        {"GUI/width", &CMainIni::_lastSize.rwidth(), 0, true},
        {"GUI/height", &CMainIni::_lastSize.rheight(), 0, true},
        {"GUI/minimizewidth", &CMainIni::_minimizeSize.rwidth(), 1080, true},
        {"GUI/minimizeheight", &CMainIni::_minimizeSize.rheight(), 720, true},
        {"GUI/windowstatus", &CMainIni::_windowShowStatus, 0, true},
        {"GUI/wizardwaittime", &CMainIni::_nWizardShownTime, 10, true},
        {"GUI/AutoCaptureTime", &CMainIni::_nAutoCaptureTime, 60, true},
        {"ModifyIp/StartIp", &CMainIni::_nModifyStartIp, 101, false},
        {"ModifyIp/EndIp", &CMainIni::_nModifyEndIp, 255, false},
        {"Login/type", &CMainIni::_currentUser.nUserType, 0, false},
        {"AlarmGlobal/LogsNumType", &CMainIni::_LogsNumType, 0, false},
        {"AlarmGlobal/PreRecordTime", &CMainIni::_nPreRecordTime, 0, true},
        {"System/MaxAlarmInfoNum", &CMainIni::_nAlarmInfoNum, 30000, false},
        {"Local/OneWndTourTime", &CMainIni::_nOneWndTourTime, 5, false},
        {"Local/SearchDeviceTime", &CMainIni::_nSearchDeviceTime, 6, false},
    };
    return rows;
}

const std::vector<Kept<QString>> &keptTexts()
{
    static const std::vector<Kept<QString>> rows = {
        {"GUI/theme", &CMainIni::_currentTheme, QStringLiteral("default"), true},
        {"GUI/Font", &CMainIni::_guiFont, QStringLiteral("Microsoft YaHei"), false},
        {"GUI/loginlicence", &CMainIni::_LoginLicence, QString(), false},
        {"Login/username", &CMainIni::_currentUser.strUserName, QStringLiteral("admin"), false},
        {"Login/password", &CMainIni::_currentUser.strPassword, QString(), false},
        {"Local/language", &CMainIni::_language, QString(), true, systemLanguage},
        {"Cloud/RegisterUrl", &CMainIni::_CloudRegisterUrl,
         QStringLiteral("http://" TARVIK_CLOUD_HOST "/login.do?method=register"), false},
        {"Cloud/Url", &CMainIni::_CloudUrl, QStringLiteral(TARVIK_CLOUD_HOST), false},
        {"DefaultDeviceInfo/CloudName", &CMainIni::_CloudName, QString(), false, cloudNameDefault},
        {"DefaultDeviceInfo/Vendor", &CMainIni::_DeviceVendor, QStringLiteral("ZK"), false},
        {"DefaultDeviceInfo/DefaultPort", &CMainIni::_DeviceDefaultPort, QStringLiteral("34567"), false},
        {"DefaultDeviceInfo/DefaultUser", &CMainIni::_DeviceDefaultUser, QStringLiteral("admin"), false},
        {"DefaultDeviceInfo/DefaultPwd", &CMainIni::_DeviceDefaultPwd, QString(), false},
    };
    return rows;
}

// Carried through without a reader; a path naming no file is dropped.
const std::vector<Kept<QString>> &keptSoundFiles()
{
    static const std::vector<Kept<QString>> rows = {
        {"AlarmGlobal/SoundFileMD", &CMainIni::_SoundFileMD, QString(), true},
        {"AlarmGlobal/SoundFileVL", &CMainIni::_SoundFileVL, QString(), true},
        {"AlarmGlobal/SoundFileBD", &CMainIni::_SoundFileBD, QString(), true},
        {"AlarmGlobal/SoundFileIOAlarm", &CMainIni::_SoundFileIOAlarm, QString(), true},
        {"AlarmGlobal/SoundFileVAalarm", &CMainIni::_SoundFileVAalarm, QString(), true},
    };
    return rows;
}

// The installation's key for stored passwords, as 16 hex digits.
const char kCipherKeyKey[] = "Cipher/Key";

QString defaultCipherKeyText()
{
    const QByteArray key(reinterpret_cast<const char *>(DefaultStringCipherKey()), kStringCipherKeyLength);
    return QString::fromLatin1(key.toHex().toUpper());
}

template <class T>
QVariant defaultOf(const Kept<T> &row)
{
    if constexpr (std::is_same_v<T, QString>) {
        if (row.dynamicFallback)
            return row.dynamicFallback();
    }
    return QVariant::fromValue(row.fallback);
}

template <class T>
T fromVariant(const QVariant &v)
{
    if constexpr (std::is_same_v<T, bool>)
        return v.toBool();
    else if constexpr (std::is_same_v<T, int>)
        return v.toInt();
    else
        return v.toString();
}

template <class T>
void loadRows(QSettings &s, const std::vector<Kept<T>> &rows)
{
    for (const auto &row : rows)
        *row.member = fromVariant<T>(s.value(QLatin1String(row.key), defaultOf(row)));
}

template <class T>
void saveRows(QList<QPair<QString, QVariant>> &out, const std::vector<Kept<T>> &rows)
{
    for (const auto &row : rows)
        if (row.saveBack)
            out.append({QLatin1String(row.key), QVariant::fromValue(*row.member)});
}

template <class T>
const char *keyIn(const std::vector<Kept<T>> &rows, const T *member)
{
    for (const auto &row : rows)
        if (row.member == member)
            return row.key;
    return nullptr;
}

const char *keyOf(const bool *m) { return keyIn(keptBools(), m); }
const char *keyOf(const int *m) { return keyIn(keptInts(), m); }
const char *keyOf(const QString *m) { return keyIn(keptTexts(), m); }

// Members start with the table defaults, so that a direct reader before the first load sees them.
template <class T>
void applyDefaults(const std::vector<Kept<T>> &rows)
{
    for (const auto &row : rows)
        if (!row.dynamicFallback)
            *row.member = row.fallback;
}

const bool s_defaultsApplied = [] {
    applyDefaults(keptBools());
    applyDefaults(keptInts());
    applyDefaults(keptTexts());
    CMainIni::_nFluencyLevel = 4;
    CMainIni::_nPlaybackDownFormat = 0;
    CMainIni::_bAutoSyncSystemTime = true;
    CMainIni::_RecordPlan_nDiskReserveSpace = 5;
    CMainIni::_RecordPlan_nFilePacketTime = 60;
    CMainIni::_RecordPlan_bOverWrite = true;
    CMainIni::_RecordPlan_nAlarmRecordDelayTime = 10;
    return true;
}();

void ensureLoaded()
{
    if (!CMainIni::_bInit)
        CMainIni::initData();
}

template <class T>
T kept(const T &member)
{
    ensureLoaded();
    return member;
}

template <class T>
void store(T &member, const T &value)
{
    member = value;
    const char *key = keyOf(&member);
    Q_ASSERT(key);
    CMainIni::writeSetting(CMainIni::globalSettingsFile(), QLatin1String(key), QVariant::fromValue(value));
}

void applyCipherKey(const QString &text)
{
    const QByteArray hex = text.toLatin1();
    bool valid = hex.size() == 2 * kStringCipherKeyLength;
    for (char c : hex)
        valid = valid && std::isxdigit(static_cast<unsigned char>(c));
    if (!valid) {
        qWarning("config.ini: %s must be %d hexadecimal digits; the default key stays in force",
                 kCipherKeyKey, 2 * kStringCipherKeyLength);
        SetStringCipherKey(DefaultStringCipherKey());
        return;
    }
    const QByteArray key = QByteArray::fromHex(hex);
    SetStringCipherKey(reinterpret_cast<const unsigned char *>(key.constData()));
}

// The per-user file of the remembered login; empty (with a warning) for a refused name.
QString rememberedUserFile()
{
    QString error;
    const QString file = CMainIni::userSettingsFile(CMainIni::_currentUser.strUserName, &error);
    if (file.isEmpty())
        qWarning().noquote() << error;
    return file;
}

template <class T>
T readUser(const char *key, const T &fallback)
{
    const QString file = rememberedUserFile();
    if (file.isEmpty())
        return fallback;
    return fromVariant<T>(CMainIni::readSetting(file, QLatin1String(key), QVariant::fromValue(fallback)));
}

void writeUser(const char *key, const QVariant &value)
{
    const QString file = rememberedUserFile();
    if (!file.isEmpty())
        CMainIni::writeSetting(file, QLatin1String(key), value);
}

QString folderBelow(const char *base, const QString &name, QString *error)
{
    if (!CMainIni::isValidUserName(name, error))
        return QString();
    return tarvik::appFolder() + QLatin1String(base) + name;
}

} // namespace

// ---------------------------------------------------------------- files

QString CMainIni::globalSettingsFile() { return tarvik::appFolder() + QStringLiteral("/config.ini"); }

bool CMainIni::isValidUserName(const QString &name, QString *error)
{
    QString reason;
    if (name.isEmpty() || name == QLatin1String("."))
        reason = QCoreApplication::translate("CMainIni", "The user name is empty.");
    else if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String("..")))
        reason = QCoreApplication::translate("CMainIni", "The user name \"%1\" may not contain \"/\", \"\\\" or \"..\".").arg(name);
    else {
        for (const QChar c : name) {
            if (c.category() == QChar::Other_Control) {
                reason = QCoreApplication::translate("CMainIni", "The user name may not contain control characters.");
                break;
            }
        }
    }
    if (error)
        *error = reason;
    return reason.isEmpty();
}

QString CMainIni::userFolder(const QString &name, QString *error) { return folderBelow("/data/users/", name, error); }

QString CMainIni::cloudUserFolder(const QString &name, QString *error)
{
    return folderBelow("/data/cloudusers/", name, error);
}

QString CMainIni::userSettingsFile(const QString &name, QString *error)
{
    const QString folder = userFolder(name, error);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/config.ini");
}

namespace {
std::atomic<int> s_failedWrites{0};
}

void CMainIni::writeSettings(const QString &file, const QList<QPair<QString, QVariant>> &values)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    tarvik::prepareOwnerOnlyFile(file);

    QSettings s(file, QSettings::IniFormat);
    for (const auto &kv : values)
        s.setValue(kv.first, kv.second);
    s.sync();
    if (s.status() != QSettings::NoError) {
        s_failedWrites.fetch_add(1);
        qWarning().noquote() << "cannot write settings to" << file;
    }
}

int CMainIni::failedSettingsWrites()
{
    return s_failedWrites.load();
}

void CMainIni::writeSetting(const QString &file, const QString &key, const QVariant &value)
{
    writeSettings(file, {{key, value}});
}

QVariant CMainIni::readSetting(const QString &file, const QString &key, const QVariant &fallback)
{
    QSettings s(file, QSettings::IniFormat);
    return s.value(key, fallback);
}

// ---------------------------------------------------------------- memory copy

void CMainIni::initData()
{
    QSettings s(globalSettingsFile(), QSettings::IniFormat);
    loadRows(s, keptBools());
    loadRows(s, keptInts());
    loadRows(s, keptTexts());
    loadRows(s, keptSoundFiles());
    for (const auto &row : keptSoundFiles())
        if (!row.member->isEmpty() && !QFileInfo(*row.member).isFile())
            row.member->clear();
    if (_nSearchDeviceTime < 3 || _nSearchDeviceTime > 10)
        _nSearchDeviceTime = 6;
    applyCipherKey(s.value(QLatin1String(kCipherKeyKey), defaultCipherKeyText()).toString());
    _bInit = true;
}

void CMainIni::writeCipherKeyDefault()
{
    if (!readSetting(globalSettingsFile(), QLatin1String(kCipherKeyKey), QVariant()).isValid())
        writeSetting(globalSettingsFile(), QLatin1String(kCipherKeyKey), defaultCipherKeyText());
}

void CMainIni::saveData()
{
    QList<QPair<QString, QVariant>> values;
    saveRows(values, keptBools());
    saveRows(values, keptInts());
    saveRows(values, keptTexts());
    saveRows(values, keptSoundFiles());
    writeSettings(globalSettingsFile(), values);
}

bool CMainIni::isShowTheme() { return kept(_bShowTheme); }
QString CMainIni::currentThemeName() { return kept(_currentTheme); }
void CMainIni::setThemeName(const QString &name) { store(_currentTheme, name); }

QString CMainIni::currentGUIFont()
{
    ensureLoaded();
    // The family travels through a 256-byte field: keep whole characters that fit.
    QByteArray utf8 = _guiFont.toUtf8();
    if (utf8.size() > 255) {
        int cut = 255;
        while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
            --cut;
        utf8.truncate(cut);
    }
    _guiFont = QString::fromLocal8Bit(utf8);
    return _guiFont;
}

int CMainIni::currentGUIFontSize() { return kept(_guiFontSize); }
int CMainIni::currentMainTabBarFunctionButtonSize() { return kept(_guiMainTabBarFunctionButtonSize); }
int CMainIni::currentMainTabBarFunctionButtonIconSize() { return kept(_guiMainTabBarFunctionButtonIconSize); }
int CMainIni::currentTarvikMainWidgetArcR() { return kept(_guiTarvikMainWidgetArcR); }
int CMainIni::currentBoxDialogTitleArcR() { return kept(_guiBoxDialogTitleArcR); }
int CMainIni::currentBoxDialogTitleHeight() { return kept(_guiBoxDialogTitleHeight); }
int CMainIni::currentBoxDialogTitleTextFontSize() { return kept(_guiBoxDialogTitleTextFontSize); }
QSize CMainIni::lastSize() { return kept(_lastSize); }

void CMainIni::setLastSize(const QSize &size)
{
    _lastSize = size;
    writeSettings(globalSettingsFile(), {{QStringLiteral("GUI/width"), size.width()},
                                         {QStringLiteral("GUI/height"), size.height()}});
}

QSize CMainIni::minimizeSize() { return kept(_minimizeSize); }
bool CMainIni::isHasFrame() { return kept(_bFrame); }
int CMainIni::windowStatus() { return kept(_windowShowStatus); }
bool CMainIni::isShowWizard() { return kept(_bShowWizard); }
void CMainIni::setShowWizard(bool on) { store(_bShowWizard, on); }
int CMainIni::wizardShownTime() { return kept(_nWizardShownTime); }
QString CMainIni::LoginLicence() { return _LoginLicence; }
bool CMainIni::isShowBitRate() { return kept(_bShowBitRate); }
void CMainIni::SetShowBitRate(bool on) { store(_bShowBitRate, on); }
bool CMainIni::isForbidChange() { return kept(_bForbidChange); }
void CMainIni::SetForbidChange(bool on) { store(_bForbidChange, on); }
bool CMainIni::isAutoCapture() { return kept(_bAutoCapture); }
void CMainIni::EnableAutoCapture(bool on) { store(_bAutoCapture, on); }
int CMainIni::GetAutoCaptureTime() { return kept(_nAutoCaptureTime); }
void CMainIni::SetAutoCaptureTime(int seconds) { store(_nAutoCaptureTime, seconds); }
int CMainIni::GetModifyStartIp() { return kept(_nModifyStartIp); }
void CMainIni::SetModifyStartIp(int value) { store(_nModifyStartIp, value); }
int CMainIni::GetModifyEndIp() { return kept(_nModifyEndIp); }
void CMainIni::SetModifyEndIp(int value) { store(_nModifyEndIp, value); }
bool CMainIni::isAutoLogin() { return kept(_bAutoLogin); }
void CMainIni::setAutoLogin(bool on) { store(_bAutoLogin, on); }
bool CMainIni::isSavePassword() { return kept(_bSavePassword); }
void CMainIni::setSavePassword(bool on) { store(_bSavePassword, on); }
QString CMainIni::currentLanguage() { return kept(_language); }
void CMainIni::setLanguage(const QString &language) { store(_language, language); }
bool CMainIni::isShowAlarmTips() { return kept(_bShowAlarmTips); }
void CMainIni::setShowAlarmTips(bool on) { store(_bShowAlarmTips, on); }
bool CMainIni::isAutoRealPlay() { return kept(_bAutoRealPlay); }
void CMainIni::setAutoRealPlay(bool on) { store(_bAutoRealPlay, on); }
int CMainIni::GetLogsNumType() { return kept(_LogsNumType); }
void CMainIni::SetLogsNumType(int index) { store(_LogsNumType, index); }
bool CMainIni::isEnableAlarmRecord() { return kept(_bAlarmRecord); }
void CMainIni::EnableAlarmRecord(bool on) { store(_bAlarmRecord, on); }
int CMainIni::GetPreRecordTime() { return kept(_nPreRecordTime); }
void CMainIni::SetPreRecordTime(int seconds) { store(_nPreRecordTime, seconds); }
QString CMainIni::CloudRegisterUrl() { return kept(_CloudRegisterUrl); }
QString CMainIni::CloudUrl() { return kept(_CloudUrl); }
QString CMainIni::DeviceDefaultVendor() { return kept(_DeviceVendor); }
QString CMainIni::DeviceDefaultPort() { return kept(_DeviceDefaultPort); }
QString CMainIni::DeviceDefaultUser() { return kept(_DeviceDefaultUser); }
QString CMainIni::DeviceDefaultPwd() { return kept(_DeviceDefaultPwd); }

bool CMainIni::isEnableMotionDetect() { return kept(_bMotionDetect); }
void CMainIni::EnableMotionDetect(bool on) { store(_bMotionDetect, on); }
bool CMainIni::isEnableSoundMD() { return kept(_bSoundMD); }
void CMainIni::EnableSoundMD(bool on) { store(_bSoundMD, on); }
bool CMainIni::isEnableVideoLoss() { return kept(_bVideoLoss); }
void CMainIni::EnableVideoLoss(bool on) { store(_bVideoLoss, on); }
bool CMainIni::isEnableSoundVL() { return kept(_bSoundVL); }
void CMainIni::EnableSoundVL(bool on) { store(_bSoundVL, on); }
bool CMainIni::isEnableBlindDetect() { return kept(_bBlindDetect); }
void CMainIni::EnableBlindDetect(bool on) { store(_bBlindDetect, on); }
bool CMainIni::isEnableSoundBD() { return kept(_bSoundBD); }
void CMainIni::EnableSoundBD(bool on) { store(_bSoundBD, on); }
bool CMainIni::isEnableIOAlarm() { return kept(_bIOAlarm); }
void CMainIni::EnableIOAlarm(bool on) { store(_bIOAlarm, on); }
bool CMainIni::isEnableSoundIOAlarm() { return kept(_bSoundIOAlarm); }
void CMainIni::EnableSoundIOAlarm(bool on) { store(_bSoundIOAlarm, on); }
bool CMainIni::isEnableVAalarm() { return kept(_bVideoAnalyse); }
void CMainIni::EnableVAalarm(bool on) { store(_bVideoAnalyse, on); }
bool CMainIni::isEnableSoundVAalarm() { return kept(_bSoundVAalarm); }
void CMainIni::EnableSoundVAalarm(bool on) { store(_bSoundVAalarm, on); }
bool CMainIni::isEnableDFalarm() { return kept(_bDiskFull); }
void CMainIni::EnableDFalarm(bool on) { store(_bDiskFull, on); }
bool CMainIni::isEnableSoundDF() { return kept(_bSoundDF); }
void CMainIni::EnableSoundDF(bool on) { store(_bSoundDF, on); }
bool CMainIni::isEnableDEalarm() { return kept(_bDiskError); }
void CMainIni::EnableDEalarm(bool on) { store(_bDiskError, on); }
bool CMainIni::isEnableSoundDE() { return kept(_bSoundDE); }
void CMainIni::EnableSoundDE(bool on) { store(_bSoundDE, on); }
bool CMainIni::isEnableHumanDetect() { return kept(_bHumanDetect); }
void CMainIni::EnableHumanDetect(bool on) { store(_bHumanDetect, on); }
bool CMainIni::isEnableSoundHumanDetect() { return kept(_bSoundHumanDetect); }
void CMainIni::EnableSoundHumanDetect(bool on) { store(_bSoundHumanDetect, on); }
bool CMainIni::isEnableFDalarm() { return kept(_bFaceDetect); }
void CMainIni::EnableFDalarm(bool on) { store(_bFaceDetect, on); }
bool CMainIni::isEnableSoundFD() { return kept(_bSoundFD); }
void CMainIni::EnableSoundFD(bool on) { store(_bSoundFD, on); }

// ---------------------------------------------------------------- global file, read at every call

int CMainIni::GetFluencyLevel()
{
    _nFluencyLevel = qBound(1, readSetting(globalSettingsFile(), QStringLiteral("Local/FluencyLevel"), 4).toInt(), 7);
    return _nFluencyLevel;
}

void CMainIni::SetFluencyLevel(int level)
{
    _nFluencyLevel = level;
    writeSetting(globalSettingsFile(), QStringLiteral("Local/FluencyLevel"), level);
}

int CMainIni::GetPlaybackDownloadFormat()
{
    _nPlaybackDownFormat = readSetting(globalSettingsFile(), QStringLiteral("Local/PlaybackDownFormat"), 0).toInt();
    return _nPlaybackDownFormat;
}

void CMainIni::SetPlaybackDownloadFormat(int format)
{
    _nPlaybackDownFormat = format;
    writeSetting(globalSettingsFile(), QStringLiteral("Local/PlaybackDownFormat"), format);
}

bool CMainIni::GetAutoSyncSystemTime()
{
    _bAutoSyncSystemTime = readSetting(globalSettingsFile(), QStringLiteral("Local/AutoSyncSystemTime"), true).toBool();
    return _bAutoSyncSystemTime;
}

void CMainIni::SetAutoSyncSystemTime(bool on)
{
    _bAutoSyncSystemTime = on;
    writeSetting(globalSettingsFile(), QStringLiteral("Local/AutoSyncSystemTime"), on);
}

// ---------------------------------------------------------------- remembered login

void CMainIni::currentUser(sUserinfo &user)
{
    ensureLoaded();
    user = _currentUser;
}

void CMainIni::setUser(const QString &name, const QString &password, int type)
{
    writeSettings(globalSettingsFile(), {{QStringLiteral("Login/username"), name},
                                         {QStringLiteral("Login/password"), password},
                                         {QStringLiteral("Login/type"), type}});
    _currentUser.strUserName = name;
    _currentUser.strPassword = password;
    _currentUser.nUserType = type;
}

// ---------------------------------------------------------------- per-user file

int CMainIni::GetAlarmInfoNum()
{
    const int rows = readUser<int>("System/MaxAlarmInfoNum", 30000);
    _nAlarmInfoNum = rows < 1 ? 30000 : rows;
    return _nAlarmInfoNum;
}

void CMainIni::SetMaxAlarmInfoNum(int rows)
{
    _nAlarmInfoNum = rows;
    writeUser("System/MaxAlarmInfoNum", rows);
}

QString CMainIni::GetLogExportPath()
{
    QString path = readUser<QString>("Local/LogExportPath", QString());
    if (path.isEmpty()) {
        const QString folder = userFolder(_currentUser.strUserName);
        if (folder.isEmpty())
            return QString();
        path = folder + QStringLiteral("/log");
    }
    if (!QFileInfo::exists(path))
        QDir().mkpath(path);
    return path;
}

void CMainIni::SetLogExportPath(const QString &path) { writeUser("Local/LogExportPath", path); }

int CMainIni::GetRecordPlanDiskReserveSpace()
{
    return _RecordPlan_nDiskReserveSpace = readUser<int>("RecordPlan/DiskReserveSpace", 5);
}

void CMainIni::SetRecordPlanDiskReserveSpace(int gigabytes)
{
    _RecordPlan_nDiskReserveSpace = gigabytes;
    writeUser("RecordPlan/DiskReserveSpace", gigabytes);
}

int CMainIni::GetRecordPlanFilePacketTime()
{
    return _RecordPlan_nFilePacketTime = readUser<int>("RecordPlan/FilePacketTime", 60);
}

void CMainIni::SetRecordPlanFilePacketTime(int minutes)
{
    _RecordPlan_nFilePacketTime = minutes;
    writeUser("RecordPlan/FilePacketTime", minutes);
}

bool CMainIni::GetRecordPlanOverWrite()
{
    return _RecordPlan_bOverWrite = readUser<bool>("RecordPlan/OverWrite", true);
}

void CMainIni::SetRecordPlanOverWrite(bool on)
{
    _RecordPlan_bOverWrite = on;
    writeUser("RecordPlan/OverWrite", on);
}

int CMainIni::GetRecordPlanAlarmRecordDelayTime()
{
    return _RecordPlan_nAlarmRecordDelayTime = readUser<int>("RecordPlan/AlarmRecordDelayTime", 10);
}

void CMainIni::SetRecordPlanAlarmRecordDelayTime(int seconds)
{
    _RecordPlan_nAlarmRecordDelayTime = seconds;
    writeUser("RecordPlan/AlarmRecordDelayTime", seconds);
}

QString CMainIni::GetRecordPlanDiskNo()
{
    return _RecordPlan_strDiskNo = readUser<QString>("RecordPlan/DiskNo", QString());
}

void CMainIni::SetRecordPlanDiskNo(const QString &disks)
{
    _RecordPlan_strDiskNo = disks;
    writeUser("RecordPlan/DiskNo", disks);
}
