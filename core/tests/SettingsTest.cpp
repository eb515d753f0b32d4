/*
 * Runs CMainIni against real files in a temporary application folder. CMainIni keeps a copy of the
 * settings in static memory: initData() fills it from config.ini, a setter changes both the copy
 * and the file, and saveData() writes a fixed set of keys from the copy over the file. Recording
 * plans, the alarm row limit and the log export folder live in a second file, chosen by the
 * remembered user name. The static copy outlives a test, so the fixture loads it anew each time,
 * and a test that changes the file by hand must reload before the getters can see it. The string
 * cipher takes its key from the same global file.
 */
#include "core/CMainIni.h"
#include "platform/common/cipher/StringCipher.h"
#include "core/LogCategories.h"

#include "TempAppFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTextStream>

#include <gtest/gtest.h>

#include <functional>

using tarvik::test::TempAppFolder;

namespace {

// The value is fetched through a function, so it is read when the row is checked and not when the
// table is built.
struct Expect
{
    const char *what;
    std::function<QVariant()> get;
    QVariant value;
};

// A wrong row does not stop the loop, so one run names all the settings that are off. The getter
// is called again for the message, which is built only on a failure.
void checkAll(const std::vector<Expect> &rows)
{
    for (const Expect &row : rows)
        EXPECT_EQ(row.get(), row.value) << row.what << " gave " << row.get().toString().toStdString();
}

// Keys come back with their group, as in GUI/ForbidChange.
QStringList keysOf(const QString &file)
{
    QSettings s(file, QSettings::IniFormat);
    return s.allKeys();
}

class Settings : public ::testing::Test
{
protected:
    // The temporary folder, a member, exists before this runs. Loading from it while it is still
    // empty replaces whatever the previous test left in the static copy.
    void SetUp() override { CMainIni::initData(); }
    void reload() { CMainIni::initData(); }
    // QSettings caches files by time stamp and size: two rewrites of one size within the file
    // system's time granularity would read back the old content, so every rewrite is longer than
    // the one before (padded with a comment line).
    void writeGlobal(const QByteArray &ini)
    {
        // Static, so the length keeps growing from one test to the next. If the last body had 40
        // bytes and the new text has 24, the semicolon makes 25, fifteen dashes fill up to 40, and
        // the newline makes 41. The text must end in a newline or be empty, or the semicolon would
        // not start a line of its own.
        static int lastSize = 0;
        QByteArray body = ini + ";";
        body += QByteArray(qMax(0, lastSize - body.size()), '-') + "\n";
        lastSize = body.size();
        // A failed ASSERT leaves only this helper, not the test that called it; the reload is then
        // skipped and the old values stay.
        ASSERT_TRUE(m_app.writeFile("config.ini", body));
        reload();
    }
    QString global() const { return m_app.filePath("config.ini"); }
    // Reads the file through a QSettings of its own, past CMainIni's memory, so a test can tell
    // what was stored from what is merely remembered.
    QVariant inFile(const QString &key) const { return QSettings(global(), QSettings::IniFormat).value(key); }

    TempAppFolder m_app;
};

} // namespace

TEST_F(Settings, NoFileGivesTheDefaults)
{
    // Getters of both files are listed here. GetLogExportPath is not among them because reading it
    // creates a folder, which would break the check at the end that nothing was made.
    checkAll({
        {"showtheme", [] { return QVariant(CMainIni::isShowTheme()); }, true},
        {"theme", [] { return QVariant(CMainIni::currentThemeName()); }, "default"},
        {"font", [] { return QVariant(CMainIni::currentGUIFont()); }, "Microsoft YaHei"},
        {"font size", [] { return QVariant(CMainIni::currentGUIFontSize()); }, 10},
        {"tab size", [] { return QVariant(CMainIni::currentMainTabBarFunctionButtonSize()); }, 100},
        {"tab icon", [] { return QVariant(CMainIni::currentMainTabBarFunctionButtonIconSize()); }, 40},
        {"main arc", [] { return QVariant(CMainIni::currentTarvikMainWidgetArcR()); }, 10},
        {"box arc", [] { return QVariant(CMainIni::currentBoxDialogTitleArcR()); }, 10},
        {"box title", [] { return QVariant(CMainIni::currentBoxDialogTitleHeight()); }, 35},
        {"box font", [] { return QVariant(CMainIni::currentBoxDialogTitleTextFontSize()); }, 11},
        {"last size", [] { return QVariant(CMainIni::lastSize()); }, QSize(0, 0)},
        {"minimum", [] { return QVariant(CMainIni::minimizeSize()); }, QSize(1080, 720)},
        {"frame", [] { return QVariant(CMainIni::isHasFrame()); }, false},
        {"window", [] { return QVariant(CMainIni::windowStatus()); }, 0},
        {"wizard", [] { return QVariant(CMainIni::isShowWizard()); }, true},
        {"wizard time", [] { return QVariant(CMainIni::wizardShownTime()); }, 10},
        {"licence", [] { return QVariant(CMainIni::LoginLicence()); }, QString()},
        {"bit rate", [] { return QVariant(CMainIni::isShowBitRate()); }, false},
        {"forbid", [] { return QVariant(CMainIni::isForbidChange()); }, false},
        {"capture", [] { return QVariant(CMainIni::isAutoCapture()); }, false},
        {"capture time", [] { return QVariant(CMainIni::GetAutoCaptureTime()); }, 60},
        {"start ip", [] { return QVariant(CMainIni::GetModifyStartIp()); }, 101},
        {"end ip", [] { return QVariant(CMainIni::GetModifyEndIp()); }, 255},
        {"autologin", [] { return QVariant(CMainIni::isAutoLogin()); }, false},
        {"save password", [] { return QVariant(CMainIni::isSavePassword()); }, false},
        {"language", [] { return QVariant(CMainIni::currentLanguage()); }, "C"},
        {"alarm tips", [] { return QVariant(CMainIni::isShowAlarmTips()); }, true},
        {"auto play", [] { return QVariant(CMainIni::isAutoRealPlay()); }, false},
        {"logs num", [] { return QVariant(CMainIni::GetLogsNumType()); }, 0},
        {"alarm record", [] { return QVariant(CMainIni::isEnableAlarmRecord()); }, false},
        {"pre record", [] { return QVariant(CMainIni::GetPreRecordTime()); }, 0},
        {"register", [] { return QVariant(CMainIni::CloudRegisterUrl().endsWith("/login.do?method=register")); }, true},
        {"cloud name", [] { return QVariant(CMainIni::_CloudName); }, "CloudID"},
        {"vendor", [] { return QVariant(CMainIni::DeviceDefaultVendor()); }, "ZK"},
        {"port", [] { return QVariant(CMainIni::DeviceDefaultPort()); }, "34567"},
        {"user", [] { return QVariant(CMainIni::DeviceDefaultUser()); }, "admin"},
        {"pwd", [] { return QVariant(CMainIni::DeviceDefaultPwd()); }, QString()},
        {"alarm rows", [] { return QVariant(CMainIni::_nAlarmInfoNum); }, 30000},
        {"tour time", [] { return QVariant(CMainIni::_nOneWndTourTime); }, 5},
        {"search time", [] { return QVariant(CMainIni::_nSearchDeviceTime); }, 6},
        {"fluency", [] { return QVariant(CMainIni::GetFluencyLevel()); }, 4},
        {"download format", [] { return QVariant(CMainIni::GetPlaybackDownloadFormat()); }, 0},
        {"sync time", [] { return QVariant(CMainIni::GetAutoSyncSystemTime()); }, true},
        {"per-user rows", [] { return QVariant(CMainIni::GetAlarmInfoNum()); }, 30000},
        {"reserve", [] { return QVariant(CMainIni::GetRecordPlanDiskReserveSpace()); }, 5},
        {"packet", [] { return QVariant(CMainIni::GetRecordPlanFilePacketTime()); }, 60},
        {"overwrite", [] { return QVariant(CMainIni::GetRecordPlanOverWrite()); }, true},
        {"delay", [] { return QVariant(CMainIni::GetRecordPlanAlarmRecordDelayTime()); }, 10},
        {"disks", [] { return QVariant(CMainIni::GetRecordPlanDiskNo()); }, QString()},
    });
    sUserinfo user;
    // A name that must disappear: currentUser() has to overwrite the whole record, here with the
    // fallback user.
    user.strUserName = "someone";
    CMainIni::currentUser(user);
    EXPECT_EQ(user.strUserName, "admin");
    EXPECT_EQ(user.strPassword, QString());
    EXPECT_EQ(user.nUserType, 0);

    const std::vector<std::function<bool()>> alarmFlags = {
        CMainIni::isEnableMotionDetect, CMainIni::isEnableSoundMD, CMainIni::isEnableVideoLoss,
        CMainIni::isEnableSoundVL, CMainIni::isEnableBlindDetect, CMainIni::isEnableSoundBD,
        CMainIni::isEnableIOAlarm, CMainIni::isEnableSoundIOAlarm, CMainIni::isEnableVAalarm,
        CMainIni::isEnableSoundVAalarm, CMainIni::isEnableDFalarm, CMainIni::isEnableSoundDF,
        CMainIni::isEnableDEalarm, CMainIni::isEnableSoundDE, CMainIni::isEnableHumanDetect,
        CMainIni::isEnableSoundHumanDetect, CMainIni::isEnableFDalarm, CMainIni::isEnableSoundFD};
    // A failure gives only the index, counted from 0 in the order above: alarm flag 3 is
    // isEnableSoundVL.
    for (std::size_t i = 0; i < alarmFlags.size(); ++i)
        EXPECT_FALSE(alarmFlags[i]()) << "alarm flag " << i;
    // Reading never creates a file.
    EXPECT_FALSE(QFileInfo::exists(global()));
    // The per-user getters above must not create the user's folder either.
    EXPECT_FALSE(QFileInfo::exists(m_app.filePath("data")));
}

TEST_F(Settings, FirstSetterCreatesTheFileWithOnlyItsKey)
{
    // One setter must not fill the file with the defaults of all the other settings.
    CMainIni::SetForbidChange(true);
    EXPECT_EQ(keysOf(global()), QStringList{"GUI/ForbidChange"});
    // The size is stored as two keys and reaches the file at once, without saveData().
    CMainIni::setLastSize(QSize(1300, 800));
    EXPECT_EQ(inFile("GUI/width").toInt(), 1300);
    EXPECT_EQ(inFile("GUI/height").toInt(), 800);
}

// Each value differs from the default listed in the first test, so a setter that does nothing
// cannot pass by accident.
TEST_F(Settings, SettersRoundTripThroughTheFile)
{
    struct RoundTrip
    {
        // The key as it stands in the file, which often differs from the setter's name:
        // EnableDFalarm writes AlarmGlobal/DiskFull.
        const char *key;
        std::function<void()> set;
        std::function<QVariant()> get;
        QVariant value;
    };
    const std::vector<RoundTrip> rows = {
        {"GUI/theme", [] { CMainIni::setThemeName("dark"); }, [] { return QVariant(CMainIni::currentThemeName()); }, "dark"},
        {"Local/language", [] { CMainIni::setLanguage("en"); }, [] { return QVariant(CMainIni::currentLanguage()); }, "en"},
        {"GUI/showwizard", [] { CMainIni::setShowWizard(false); }, [] { return QVariant(CMainIni::isShowWizard()); }, false},
        {"Login/autologin", [] { CMainIni::setAutoLogin(true); }, [] { return QVariant(CMainIni::isAutoLogin()); }, true},
        {"AlarmGlobal/showAlarmTips", [] { CMainIni::setShowAlarmTips(false); }, [] { return QVariant(CMainIni::isShowAlarmTips()); }, false},
        {"Local/autoRealPlay", [] { CMainIni::setAutoRealPlay(true); }, [] { return QVariant(CMainIni::isAutoRealPlay()); }, true},
        {"Login/savepassword", [] { CMainIni::setSavePassword(true); }, [] { return QVariant(CMainIni::isSavePassword()); }, true},
        {"GUI/ShowBitRate", [] { CMainIni::SetShowBitRate(true); }, [] { return QVariant(CMainIni::isShowBitRate()); }, true},
        {"GUI/AutoCapture", [] { CMainIni::EnableAutoCapture(true); }, [] { return QVariant(CMainIni::isAutoCapture()); }, true},
        {"GUI/AutoCaptureTime", [] { CMainIni::SetAutoCaptureTime(45); }, [] { return QVariant(CMainIni::GetAutoCaptureTime()); }, 45},
        {"ModifyIp/StartIp", [] { CMainIni::SetModifyStartIp(20); }, [] { return QVariant(CMainIni::GetModifyStartIp()); }, 20},
        {"ModifyIp/EndIp", [] { CMainIni::SetModifyEndIp(200); }, [] { return QVariant(CMainIni::GetModifyEndIp()); }, 200},
        {"AlarmGlobal/LogsNumType", [] { CMainIni::SetLogsNumType(2); }, [] { return QVariant(CMainIni::GetLogsNumType()); }, 2},
        {"AlarmGlobal/AlarmRecord", [] { CMainIni::EnableAlarmRecord(true); }, [] { return QVariant(CMainIni::isEnableAlarmRecord()); }, true},
        {"AlarmGlobal/PreRecordTime", [] { CMainIni::SetPreRecordTime(7); }, [] { return QVariant(CMainIni::GetPreRecordTime()); }, 7},
        {"AlarmGlobal/VAalarm", [] { CMainIni::EnableVAalarm(true); }, [] { return QVariant(CMainIni::isEnableVAalarm()); }, true},
        {"AlarmGlobal/SoundVA", [] { CMainIni::EnableSoundVAalarm(true); }, [] { return QVariant(CMainIni::isEnableSoundVAalarm()); }, true},
        {"AlarmGlobal/DiskFull", [] { CMainIni::EnableDFalarm(true); }, [] { return QVariant(CMainIni::isEnableDFalarm()); }, true},
        {"AlarmGlobal/SoundHumanDetect", [] { CMainIni::EnableSoundHumanDetect(true); }, [] { return QVariant(CMainIni::isEnableSoundHumanDetect()); }, true},
        {"AlarmGlobal/FaceDetect", [] { CMainIni::EnableFDalarm(true); }, [] { return QVariant(CMainIni::isEnableFDalarm()); }, true},
        {"Local/FluencyLevel", [] { CMainIni::SetFluencyLevel(6); }, [] { return QVariant(CMainIni::GetFluencyLevel()); }, 6},
        {"Local/PlaybackDownFormat", [] { CMainIni::SetPlaybackDownloadFormat(1); }, [] { return QVariant(CMainIni::GetPlaybackDownloadFormat()); }, 1},
        {"Local/AutoSyncSystemTime", [] { CMainIni::SetAutoSyncSystemTime(false); }, [] { return QVariant(CMainIni::GetAutoSyncSystemTime()); }, false},
    };
    for (const RoundTrip &row : rows) {
        row.set();
        EXPECT_EQ(row.get(), row.value) << row.key << " (memory)";
        // Compared as text because an INI file hands its values back as strings: true is read as
        // "true" and 45 as "45".
        EXPECT_EQ(inFile(row.key).toString(), row.value.toString()) << row.key << " (file)";
    }
    // Now the memory copy has to come from the file alone. As all the setters have run by this
    // time, the second loop also shows that none of them spoiled another one's key.
    reload();
    for (const RoundTrip &row : rows)
        EXPECT_EQ(row.get(), row.value) << row.key << " (reloaded)";
}

TEST_F(Settings, LoadedValuesAndCorrections)
{
    struct Case
    {
        const char *ini;
        std::function<QVariant()> get;
        QVariant value;
    };
    // Out-of-range values are corrected in two ways. A search time outside 3 to 10 falls back to
    // the default, so 2 and 11 both give 6, while a fluency level goes to the nearest end of 1 to
    // 7, so 0 gives 1 and 9 gives 7. A font size that is not a number becomes 0, not the default
    // 10.
    const std::vector<Case> cases = {
        {"[Local]\nSearchDeviceTime=2\n", [] { return QVariant(CMainIni::_nSearchDeviceTime); }, 6},
        {"[Local]\nSearchDeviceTime=11\n", [] { return QVariant(CMainIni::_nSearchDeviceTime); }, 6},
        {"[Local]\nSearchDeviceTime=3\n", [] { return QVariant(CMainIni::_nSearchDeviceTime); }, 3},
        {"[Local]\nSearchDeviceTime=10\n", [] { return QVariant(CMainIni::_nSearchDeviceTime); }, 10},
        {"[Local]\nFluencyLevel=0\n", [] { return QVariant(CMainIni::GetFluencyLevel()); }, 1},
        {"[Local]\nFluencyLevel=9\n", [] { return QVariant(CMainIni::GetFluencyLevel()); }, 7},
        {"[Local]\nFluencyLevel=7\n", [] { return QVariant(CMainIni::GetFluencyLevel()); }, 7},
        {"[GUI]\nFontSize=twelve\n", [] { return QVariant(CMainIni::currentGUIFontSize()); }, 0},
        {"[GUI]\nminimizewidth=1200\nminimizeheight=800\n", [] { return QVariant(CMainIni::minimizeSize()); }, QSize(1200, 800)},
        {"[System]\nMaxAlarmInfoNum=500\n", [] { return QVariant(CMainIni::_nAlarmInfoNum); }, 500},
        // "Gui" and "GUI" are different groups.
        {"[GUI]\nshowtheme=false\n", [] { return QVariant(CMainIni::isShowTheme()); }, true},
        {"[Gui]\nshowtheme=false\n", [] { return QVariant(CMainIni::isShowTheme()); }, false},
        {"[Gui]\ntheme=other\n", [] { return QVariant(CMainIni::currentThemeName()); }, "default"},
        {"[Login]\nusername=op\npassword=ABCD\ntype=1\n", [] {
             // The three fields are joined into one string so that a single row can check them;
             // the password comes back just as the file holds it.
             sUserinfo u;
             CMainIni::currentUser(u);
             return QVariant(u.strUserName + "|" + u.strPassword + "|" + QString::number(u.nUserType));
         }, "op|ABCD|1"},
    };
    for (const Case &c : cases) {
        // Each case replaces the whole file and reloads, so no case sees the keys of the one
        // before.
        writeGlobal(c.ini);
        EXPECT_EQ(c.get(), c.value) << c.ini;
    }
}

TEST_F(Settings, LoginLicenceDoesNotLoad)
{
    writeGlobal("[GUI]\nloginlicence=Licensed to the test\n");
    EXPECT_EQ(CMainIni::LoginLicence(), "Licensed to the test");
    // Written straight to the file and not through writeGlobal, which would reload and hide the
    // difference this test looks for.
    m_app.writeFile("config.ini", "[GUI]\nloginlicence=changed\n");
    // Makes the settings look as if they had not been loaded. A getter that loads on demand would
    // now return the changed text and set the flag again; this one must do neither.
    CMainIni::_bInit = false;
    EXPECT_EQ(CMainIni::LoginLicence(), "Licensed to the test");
    EXPECT_FALSE(CMainIni::_bInit);
}

TEST_F(Settings, SoundFilesNamingNoFileAreDroppedAndWrittenBackEmpty)
{
    // Only the existence of the file counts here; four bytes of content are enough.
    m_app.writeFile("sounds/md.wav", "RIFF");
    const QString existing = m_app.filePath("sounds/md.wav");
    writeGlobal(QString("[AlarmGlobal]\nSoundFileMD=%1/missing.wav\nSoundFileVL=%2\n")
                    .arg(m_app.path(), existing).toUtf8());
    // The path is dropped from memory as soon as the file is loaded. The file itself loses it only
    // when saveData() writes the empty value back.
    EXPECT_EQ(CMainIni::_SoundFileMD, QString());
    EXPECT_EQ(CMainIni::_SoundFileVL, existing);
    CMainIni::saveData();
    EXPECT_EQ(inFile("AlarmGlobal/SoundFileMD").toString(), QString());
    EXPECT_EQ(inFile("AlarmGlobal/SoundFileVL").toString(), existing);
}

TEST_F(Settings, SaveDataWritesTheMemoryCopyOfItsKeysOnly)
{
    writeGlobal("[GUI]\nFontSize=14\nwindowstatus=2\n[AlarmGlobal]\nSoundMD=true\nSoundFD=false\n");
    CMainIni::EnableSoundFD(true);
    CMainIni::setLastSize(QSize(1500, 900));
    // Outside changes after the load: saveData overwrites kept keys, leaves the others.
    {
        // The block makes QSettings write its changes to disk before saveData() runs.
        QSettings s(global(), QSettings::IniFormat);
        s.setValue("GUI/windowstatus", 0);
        s.setValue("GUI/FontSize", 20);
        s.setValue("AlarmGlobal/SoundMD", false);
    }
    CMainIni::saveData();
    // The value loaded at the start, 2, wins over the 0 written from outside, and SoundMD turns
    // true again in the same way. FontSize is not a key that saveData() writes, so the outside 20
    // remains.
    EXPECT_EQ(inFile("GUI/windowstatus").toInt(), 2);
    EXPECT_EQ(inFile("GUI/FontSize").toInt(), 20);
    EXPECT_EQ(inFile("AlarmGlobal/SoundMD").toBool(), true);
    EXPECT_EQ(inFile("AlarmGlobal/SoundFD").toBool(), true);
    EXPECT_EQ(inFile("GUI/width").toInt(), 1500);
    // This key and the two after it were in no file: saveData() writes the defaults held in
    // memory, so they become stored values from then on.
    EXPECT_EQ(inFile("Gui/showtheme").toBool(), true);
    EXPECT_EQ(inFile("GUI/minimizewidth").toInt(), 1080);
    EXPECT_EQ(inFile("Local/language").toString(), "C");
    // These two keys are not in saveData()'s set and no setter was called for them, so they must
    // stay absent.
    EXPECT_FALSE(inFile("AlarmGlobal/showAlarmTips").isValid());
    EXPECT_FALSE(inFile("Login/username").isValid());
}

TEST_F(Settings, RememberedLoginKeepsTheStoredForm)
{
    // The password is passed in its stored form. CMainIni neither enciphers it here nor deciphers
    // it in currentUser(), so the same text must show up in the file and in the record.
    CMainIni::setUser("operator", "0011AABB", 1);
    EXPECT_EQ(inFile("Login/username").toString(), "operator");
    EXPECT_EQ(inFile("Login/password").toString(), "0011AABB");
    EXPECT_EQ(inFile("Login/type").toInt(), 1);
    sUserinfo u;
    CMainIni::currentUser(u);
    EXPECT_EQ(u.strUserName, "operator");
    EXPECT_EQ(u.strPassword, "0011AABB");
    EXPECT_EQ(u.nUserType, 1);

    // An empty password has to replace the stored one, and the reload shows that the old text is
    // gone from the file as well.
    CMainIni::setUser("operator", QString(), 0);
    reload();
    CMainIni::currentUser(u);
    EXPECT_EQ(u.strPassword, QString());
}

TEST_F(Settings, SettingsFilesAreOwnerOnly)
{
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    CMainIni::setUser("op", "00", 0);
    // In Qt's permission bits each hex digit is one class: owner, current user, group, other. The
    // mask skips the second digit, because the current user's rights repeat those of the owner,
    // and 0x6000 is read and write for the owner alone.
    EXPECT_EQ(QFile::permissions(global()) & 0x7077, 0x6000);

    // A file left readable by an older installation is narrowed at the next write.
    QFile::setPermissions(global(), ownerOnly | QFile::ReadGroup | QFile::ReadOther);
    // Autologin is false already, but the setter writes all the same, and any such write has to
    // narrow the rights.
    CMainIni::setAutoLogin(false);
    EXPECT_EQ(QFile::permissions(global()) & 0x7077, 0x6000);
    CMainIni::saveData();
    EXPECT_EQ(QFile::permissions(global()) & 0x7077, 0x6000);

    // This setting goes to the file of user op, remembered above, which must be created with the
    // same narrow rights.
    CMainIni::SetRecordPlanDiskNo("1,2");
    EXPECT_EQ(QFile::permissions(CMainIni::userSettingsFile("op")) & 0x7077, 0x6000);
}

TEST_F(Settings, CipherKeyComesFromTheGlobalFile)
{
    // No file exists yet, so this text is made under the default key and is the yardstick for the
    // checks below. They rely on equal text under an equal key giving equal output.
    char underDefault[256] = {};
    ASSERT_TRUE(EncryptStringEX("device pass", underDefault));

    writeGlobal("[Cipher]\nKey=0123456789ABCDEF\n");
    char underOwn[256] = {};
    ASSERT_TRUE(EncryptStringEX("device pass", underOwn));
    EXPECT_STRNE(underDefault, underOwn);
    unsigned char key[8];
    GetStringCipherKey(key);
    // Sixteen hex digits in the file make the eight bytes of the key, in the same order.
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(key), 8).toHex().toUpper(), "0123456789ABCDEF");

    // A malformed key is refused for the default one, which every installation shares.
    for (const char *bad : {"[Cipher]\nKey=0123\n", "[Cipher]\nKey=0123456789ABCDEG\n"}) {
        // The first value is too short and the second has the right length but ends in a letter
        // that is no hex digit. Both must give the default key's output, without any key left over
        // from the file before.
        writeGlobal(bad);
        char again[256] = {};
        ASSERT_TRUE(EncryptStringEX("device pass", again));
        EXPECT_STREQ(again, underDefault) << bad;
    }
    // A file without the key also brings the default back, so the earlier key does not survive in
    // memory.
    writeGlobal("");
    char fresh[256] = {};
    ASSERT_TRUE(EncryptStringEX("device pass", fresh));
    EXPECT_STREQ(fresh, underDefault);
}

TEST_F(Settings, UserNamesThatCouldLeaveTheUsersFolderAreRefused)
{
    struct Case { QString name; bool valid; };
    // Dots are allowed singly inside a name, but two in a row are refused anywhere, even in x..y,
    // which leads to no other folder. Both kinds of slash and control characters, 0x7f included,
    // are refused too; spaces and letters beyond ASCII are fine.
    const Case cases[] = {
        {"admin", true},
        {"Ops Team 2", true},
        {QString::fromUtf8("操作员"), true},
        {"a.b", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../admin", false},
        {"a/b", false},
        {"a\\b", false},
        {"x..y", false},
        {QString("tab\there"), false},
        {QString("nl\n"), false},
        {QString(QChar(0x7f)), false},
    };
    for (const Case &c : cases) {
        // Starts non-empty so that both outcomes show: a valid name must clear the text and a
        // refused one must leave a message.
        QString error = "unset";
        const QString folder = CMainIni::userFolder(c.name, &error);
        EXPECT_EQ(CMainIni::isValidUserName(c.name), c.valid) << c.name.toStdString();
        if (c.valid) {
            EXPECT_EQ(folder, m_app.path() + "/data/users/" + c.name);
            EXPECT_EQ(CMainIni::cloudUserFolder(c.name), m_app.path() + "/data/cloudusers/" + c.name);
            EXPECT_EQ(CMainIni::userSettingsFile(c.name), folder + "/config.ini");
            EXPECT_TRUE(error.isEmpty());
        } else {
            // A refused name gives an empty path from all three functions. A caller has to check
            // for that before adding a file name to the result.
            EXPECT_TRUE(folder.isEmpty()) << c.name.toStdString();
            EXPECT_TRUE(CMainIni::cloudUserFolder(c.name).isEmpty());
            EXPECT_TRUE(CMainIni::userSettingsFile(c.name).isEmpty());
            EXPECT_FALSE(error.isEmpty());
        }
    }
}

TEST_F(Settings, PerUserFileFollowsTheRememberedUser)
{
    CMainIni::setUser("alice", QString(), 0);
    const QString aliceFile = m_app.filePath("data/users/alice/config.ini");
    // Remembering a user touches only the global file; the user's own file appears with the first
    // per-user setting.
    EXPECT_FALSE(QFileInfo::exists(aliceFile));

    // The export folder defaults to the user folder's "log" and is created on reading.
    const QString logPath = CMainIni::GetLogExportPath();
    EXPECT_EQ(logPath, m_app.path() + "/data/users/alice/log");
    EXPECT_TRUE(QFileInfo(logPath).isDir());
    CMainIni::SetLogExportPath(m_app.filePath("exports/logs"));
    EXPECT_EQ(CMainIni::GetLogExportPath(), m_app.filePath("exports/logs"));
    // A folder chosen by the user is created on reading as well, including the missing level above
    // it.
    EXPECT_TRUE(QFileInfo(m_app.filePath("exports/logs")).isDir());

    // Zero and negative limits are not usable, so reading gives the default 30000, and the public
    // copy in _nAlarmInfoNum follows it.
    for (int stored : {0, -5}) {
        CMainIni::SetMaxAlarmInfoNum(stored);
        EXPECT_EQ(CMainIni::GetAlarmInfoNum(), 30000) << stored;
        EXPECT_EQ(CMainIni::_nAlarmInfoNum, 30000);
    }
    CMainIni::SetMaxAlarmInfoNum(800);
    EXPECT_EQ(CMainIni::GetAlarmInfoNum(), 800);

    CMainIni::SetRecordPlanDiskReserveSpace(9);
    CMainIni::SetRecordPlanFilePacketTime(30);
    CMainIni::SetRecordPlanOverWrite(false);
    CMainIni::SetRecordPlanAlarmRecordDelayTime(20);
    CMainIni::SetRecordPlanDiskNo("0,2");
    EXPECT_EQ(CMainIni::GetRecordPlanDiskReserveSpace(), 9);
    EXPECT_EQ(CMainIni::GetRecordPlanFilePacketTime(), 30);
    EXPECT_FALSE(CMainIni::GetRecordPlanOverWrite());
    EXPECT_EQ(CMainIni::GetRecordPlanAlarmRecordDelayTime(), 20);
    EXPECT_EQ(CMainIni::GetRecordPlanDiskNo(), "0,2");
    EXPECT_TRUE(QFileInfo::exists(aliceFile));
    // The plan settings must go to alice's file alone; in the global file they would apply to
    // every user.
    EXPECT_FALSE(keysOf(global()).contains("RecordPlan/DiskNo"));

    // Another user sees the defaults again.
    CMainIni::setUser("bob", QString(), 0);
    // Bob has no file, so alice's 9 and 800 must not linger in memory after the change of user.
    EXPECT_EQ(CMainIni::GetRecordPlanDiskReserveSpace(), 5);
    EXPECT_EQ(CMainIni::GetAlarmInfoNum(), 30000);
}

TEST_F(Settings, RefusedRememberedNameWritesNothingOutsideTheUsersFolder)
{
    // Joined to data/users, this name would climb two levels and put an escape folder directly
    // into the application folder, where the listing at the end would show it.
    CMainIni::setUser("../../escape", QString(), 0);
    // With no valid user folder the setters store nothing, and the getters answer with the
    // defaults or an empty path.
    CMainIni::SetRecordPlanDiskNo("1");
    CMainIni::SetMaxAlarmInfoNum(5);
    EXPECT_EQ(CMainIni::GetRecordPlanDiskNo(), QString());
    EXPECT_EQ(CMainIni::GetAlarmInfoNum(), 30000);
    EXPECT_EQ(CMainIni::GetLogExportPath(), QString());
    // Only config.ini may exist, written when the name was remembered; neither a data folder nor
    // an escape folder has been made.
    EXPECT_EQ(QDir(m_app.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"config.ini"});
}

TEST_F(Settings, FontFamilyFitsItsFieldInWholeCharacters)
{
    const QString longName = QString(200, QChar(0x00E9)); // 400 bytes in UTF-8
    // Set directly in the static member, so the cut has to happen in the getter and not on
    // loading.
    CMainIni::_guiFont = longName;
    const QString font = CMainIni::currentGUIFont();
    // Each character takes two bytes, so 127 of them make 254. Byte 255 could hold only half of
    // the next one, which is therefore left out.
    EXPECT_EQ(font, QString(127, QChar(0x00E9)));
    EXPECT_LE(font.toUtf8().size(), 255);
}

// The program's debug lines stay out of the terminal unless the setting (or QT_LOGGING_RULES)
// asks for them; warnings always show.
TEST_F(Settings, DebugLinesAreOffUntilTheSettingAsksForThem)
{
    // Static because the handler is a plain function pointer: its lambda cannot capture a local
    // list, but it can use a static one.
    static QStringList s_lines;
    // A static list keeps its lines when the test is repeated in one process, so it starts by
    // emptying it.
    s_lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &context, const QString &text) {
            s_lines << QStringLiteral("%1 %2").arg(QLatin1String(context.category), text);
        });
    // With no rule stored, the debug line must be dropped and the warning must pass.
    tarvik::applyLogRules();
    qCDebug(lcLive) << "quiet";
    qCWarning(lcLive) << "loud";
    // Storing the rules changes nothing yet; they take effect with the next applyLogRules().
    CMainIni::writeSetting(CMainIni::globalSettingsFile(), QStringLiteral("Debug/LogRules"),
                           QStringLiteral("tarvik.live.debug=true;tarvik.playback.debug=true"));
    tarvik::applyLogRules();
    qCDebug(lcLive) << "reconnect";
    qCDebug(lcPlayback) << "download";
    // This category is not named in the rules, so its debug line stays off while the other two are
    // on.
    qCDebug(lcWidgets) << "mouse";
    // Filter rules and message handler belong to the whole process. Both are put back before the
    // lines are compared, so the tests that follow log as before.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    EXPECT_EQ(s_lines, (QStringList{"tarvik.live loud", "tarvik.live reconnect", "tarvik.playback download"}));
}
