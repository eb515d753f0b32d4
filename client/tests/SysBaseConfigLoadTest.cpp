// What the basic settings form shows: the language list from the translations folder, the
// stored values with their fall-backs, the check-box rules and the reload on every show.
#include "SysConfigFixture.h"

using namespace sysconfigtest;

namespace {

class SysBaseConfigLoadTest : public SysConfigTest
{
};

TEST_F(SysBaseConfigLoadTest, TheLanguageListComesFromTheTranslationsFolder)
{
    const struct
    {
        QStringList files;
        QStringList languages; // in list order; the folder's own order is not fixed
        bool englishLast;
    } cases[] = {
        {{"English.qm", "SimpChinese.qm", "SimpChinese_Qt.qm"}, {"English", "SimpChinese"}, false},
        {{"Russian.qm", "TradChinese.qm", "readme.txt"}, {"Russian", "TradChinese", "English"}, true},
        {{}, {"English"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.files.join(',').toStdString());
        QDir(m_folder.filePath("translations")).removeRecursively();
        translations(c.files);
        page();
        QStringList shown = itemData(combo("comboBoxLanguage"));
        if (c.englishLast)
            EXPECT_EQ(shown.takeLast(), "English");
        QStringList expected = c.languages;
        if (c.englishLast)
            expected.removeLast();
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected);
        // Without a catalogue loaded an item shows its file's base name.
        for (int i = 0; i < combo("comboBoxLanguage")->count(); ++i)
            EXPECT_EQ(combo("comboBoxLanguage")->itemText(i), combo("comboBoxLanguage")->itemData(i).toString());
    }
}

TEST_F(SysBaseConfigLoadTest, TheStoredLanguageIsSelectedAndAnUnknownOneLeavesTheCurrentItem)
{
    translations({"English.qm", "SimpChinese.qm", "Russian.qm"});
    global("Local/language", "Russian");
    page();
    QComboBox *languages = combo("comboBoxLanguage");
    EXPECT_EQ(languages->currentData().toString(), "Russian");

    global("Local/language", "Klingon");
    const int other = (languages->currentIndex() + 1) % languages->count();
    languages->setCurrentIndex(other);
    leaveAndReturn();
    EXPECT_EQ(languages->currentIndex(), other);
}

TEST_F(SysBaseConfigLoadTest, StoredNumbersOutsideTheChoicesFallBack)
{
    enum File { User, Global };
    const struct
    {
        const char *name;
        File file;
        const char *key; // null: nothing stored
        int value;
        const char *control;
        QString shown;
    } cases[] = {
        {"retention 45", User, "System/LogSavingdays", 45, "comboBoxLogRetentionTime", "30days"},
        {"retention 60", User, "System/LogSavingdays", 60, "comboBoxLogRetentionTime", "60days"},
        {"retention absent", User, nullptr, 0, "comboBoxLogRetentionTime", "30days"},
        {"alarm rows 0", User, "System/MaxAlarmInfoNum", 0, "comboBoxAlarmInfoNum", "30000"},
        {"alarm rows 45000", User, "System/MaxAlarmInfoNum", 45000, "comboBoxAlarmInfoNum", "30000"},
        {"alarm rows 90000", User, "System/MaxAlarmInfoNum", 90000, "comboBoxAlarmInfoNum", "90000"},
        {"fluency 9", Global, "Local/FluencyLevel", 9, "comboBoxFluencyLevel", "Most Real Time"},
        {"fluency 0", Global, "Local/FluencyLevel", 0, "comboBoxFluencyLevel", "Most Fluency"},
        {"fluency absent", Global, nullptr, 0, "comboBoxFluencyLevel", "Middle"},
        {"format 1", Global, "Local/PlaybackDownFormat", 1, "comboBoxPlaybackDownFormat", "AVI"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.key && c.file == User)
            user(c.key, c.value);
        else if (c.key)
            global(c.key, c.value);
        page();
        EXPECT_EQ(combo(c.control)->currentText(), c.shown);
        QDir(m_folder.filePath("data/users/admin")).removeRecursively();
        QFile::remove(CMainIni::globalSettingsFile());
        CMainIni::_bInit = false;
    }
}

TEST_F(SysBaseConfigLoadTest, TheCapturePeriodIsClampedAndEnabledOnlyWithAutoCapture)
{
    const struct
    {
        QVariant on;
        int stored;
        int shown;
    } cases[] = {{false, 10, 30}, {true, 10, 30}, {true, 7000, 6000}, {true, 120, 120}, {QVariant(), 0, 60}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        if (c.on.isValid()) {
            global("GUI/AutoCapture", c.on);
            global("GUI/AutoCaptureTime", c.stored);
        } else {
            QFile::remove(CMainIni::globalSettingsFile());
            CMainIni::_bInit = false;
        }
        page();
        EXPECT_EQ(period()->value(), c.shown);
        EXPECT_EQ(box("checkBoxAutoCapture")->isChecked(), c.on.toBool());
        EXPECT_EQ(period()->isEnabled(), c.on.toBool());
        box("checkBoxAutoCapture")->setChecked(!c.on.toBool());
        EXPECT_EQ(period()->isEnabled(), !c.on.toBool());
    }
}

TEST_F(SysBaseConfigLoadTest, EveryControlShowsWhereItsValueLives)
{
    global("GUI/ShowBitRate", true);
    global("Local/autoRealPlay", true);
    global("GUI/ForbidChange", true);
    global("GUI/showwizard", false);
    global("AlarmGlobal/showAlarmTips", false);
    global("Local/AutoSyncSystemTime", false);
    global("ModifyIp/StartIp", 12);
    global("ModifyIp/EndIp", 34);
    user("Monitor/AutoStream", true);
    user("Monitor/ResumePreview", true);
    user("Local/LogExportPath", m_folder.filePath("exports/logs"));
    ASSERT_GT(m_facade->setCapturePath(m_folder.filePath("shots")), 0);
    ASSERT_GT(m_facade->setDownloadPath(m_folder.filePath("loads")), 0);
    page();
    EXPECT_TRUE(box("checkBoxBitRate")->isChecked());
    EXPECT_TRUE(box("checkBoxStartRealplay")->isChecked());
    EXPECT_TRUE(box("checkBoxForbidChange")->isChecked());
    EXPECT_FALSE(box("checkBoxShowWizard")->isChecked());
    EXPECT_FALSE(box("checkBoxShowAlarmTips")->isChecked());
    EXPECT_FALSE(box("checkBoxAutoSyncSystemTime")->isChecked());
    EXPECT_TRUE(box("checkBoxAutoSelectStream")->isChecked());
    EXPECT_TRUE(box("checkBoxResumeLastPreviewStatus")->isChecked());
    EXPECT_EQ(edit("lineEditStartIp")->text(), "12");
    EXPECT_EQ(edit("lineEditEndIp")->text(), "34");
    EXPECT_EQ(edit("lineEditPicturePath")->text(), m_folder.filePath("shots"));
    EXPECT_EQ(edit("lineEditDownloadPath")->text(), m_folder.filePath("loads"));
    EXPECT_EQ(edit("lineEditAlarmRecordPath")->text(), m_facade->getDevAlarmRecordPath());
    EXPECT_EQ(edit("lineEditLogPath")->text(), m_folder.filePath("exports/logs"));
    EXPECT_TRUE(QFileInfo(m_folder.filePath("exports/logs")).isDir()) << "the export folder is made when missing";
    EXPECT_FALSE(edit("lineEditPicturePath")->isEnabled()) << "folders change only through Browse";

    // Shown and hidden controls as the operator gets them.
    for (const char *shown : {"comboBoxLogRetentionTime", "comboBoxAlarmInfoNum", "comboBoxLanguage",
                              "checkBoxAutoCapture", "checkBoxRememberPassword", "checkBoxAutoSelectStream",
                              "checkBoxShowAlarmTips", "checkBoxResumeLastPreviewStatus",
                              "checkBoxAutoSyncSystemTime", "lineEditPicturePath", "lineEditDownloadPath",
                              "lineEditLogPath"})
        EXPECT_TRUE(part<QWidget>(shown)->isVisible()) << shown;
    for (const char *hidden : {"comboBoxFluencyLevel", "comboBoxPlaybackDownFormat", "checkBoxBitRate",
                               "checkBoxStartRealplay", "checkBoxAutoLogin", "checkBoxAutoStartApp",
                               "checkBoxForbidChange", "checkBoxShowWizard", "lineEditAlarmRecordPath",
                               "lineEditStartIp", "lineEditEndIp", "toolButtonShowWizard",
                               "lineEditPlatePicturePath", "lineEditIpAdress", "lineEditPort", "checkAutoUpload"})
        EXPECT_FALSE(part<QWidget>(hidden)->isVisible()) << hidden;
    EXPECT_EQ(m_page->findChildren<QAbstractButton *>("CommonToolButton").size(), 6);
}

TEST_F(SysBaseConfigLoadTest, CheckBoxRulesFollowEveryChange)
{
    // Boxes: R remember password, L auto login, S auto start.
    const struct
    {
        const char *name;
        bool remember, login, start; // before
        const char *changed;
        bool to;
        bool rememberAfter, loginAfter, startAfter;
    } cases[] = {
        {"unchecking remember clears login and start", true, true, true, "checkBoxRememberPassword", false, false, false, false},
        {"unchecking login clears start only", true, true, true, "checkBoxAutoLogin", false, true, false, false},
        {"checking start checks the other two", false, false, false, "checkBoxAutoStartApp", true, true, true, true},
        {"checking login checks nothing else", false, false, false, "checkBoxAutoLogin", true, false, true, false},
        {"checking remember checks nothing else", false, false, false, "checkBoxRememberPassword", true, true, false, false},
        {"unchecking start keeps the other two", true, true, true, "checkBoxAutoStartApp", false, true, true, false},
    };
    page();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        box("checkBoxAutoStartApp")->setChecked(c.start);
        box("checkBoxRememberPassword")->setChecked(c.remember);
        box("checkBoxAutoLogin")->setChecked(c.login);
        box("checkBoxAutoStartApp")->setChecked(c.start);
        ASSERT_EQ(box("checkBoxRememberPassword")->isChecked(), c.remember);
        ASSERT_EQ(box("checkBoxAutoLogin")->isChecked(), c.login);
        box(c.changed)->setChecked(c.to);
        EXPECT_EQ(box("checkBoxRememberPassword")->isChecked(), c.rememberAfter);
        EXPECT_EQ(box("checkBoxAutoLogin")->isChecked(), c.loginAfter);
        EXPECT_EQ(box("checkBoxAutoStartApp")->isChecked(), c.startAfter);
    }
}

TEST_F(SysBaseConfigLoadTest, LoadingRunsTheRulesSoTheStoredLoginSwitchesWin)
{
    // A valid autostart entry checks all three, then the stored "Auto login" off unchecks it again.
    global("Login/savepassword", true);
    global("Login/autologin", false);
    page();
    box("checkBoxAutoStartApp")->setChecked(true);
    apply();
    ASSERT_TRUE(QFileInfo::exists(CAutoStartEntry::entryFile()));
    global("Login/autologin", false);
    leaveAndReturn();
    EXPECT_TRUE(box("checkBoxRememberPassword")->isChecked());
    EXPECT_FALSE(box("checkBoxAutoLogin")->isChecked());
    EXPECT_FALSE(box("checkBoxAutoStartApp")->isChecked());
}

TEST_F(SysBaseConfigLoadTest, LeavingThePageAndComingBackDropsEdits)
{
    translations({"English.qm", "SimpChinese.qm"});
    global("Local/language", "English");
    page();
    combo("comboBoxLogRetentionTime")->setCurrentIndex(2);
    combo("comboBoxAlarmInfoNum")->setCurrentIndex(1);
    combo("comboBoxLanguage")->setCurrentIndex(combo("comboBoxLanguage")->findData("SimpChinese"));
    box("checkBoxAutoCapture")->setChecked(true);
    period()->setValue(300);
    box("checkBoxAutoSelectStream")->setChecked(true);
    box("checkBoxShowAlarmTips")->setChecked(false);
    edit("lineEditPicturePath")->setText("/elsewhere");
    leaveAndReturn();
    EXPECT_EQ(combo("comboBoxLogRetentionTime")->currentText(), "30days");
    EXPECT_EQ(combo("comboBoxAlarmInfoNum")->currentText(), "30000");
    EXPECT_EQ(combo("comboBoxLanguage")->currentData().toString(), "English");
    EXPECT_FALSE(box("checkBoxAutoCapture")->isChecked());
    EXPECT_EQ(period()->value(), 60);
    EXPECT_FALSE(period()->isEnabled());
    EXPECT_FALSE(box("checkBoxAutoSelectStream")->isChecked());
    EXPECT_TRUE(box("checkBoxShowAlarmTips")->isChecked());
    EXPECT_EQ(edit("lineEditPicturePath")->text(), m_facade->getCapturePath());
    EXPECT_EQ(notice(), QString()) << "nothing on this road is reported";
}

} // namespace
