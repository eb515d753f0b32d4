// Apply, Default and the folder choosers of the basic settings: where each value goes, the
// restart question, the autostart entry, and what a refusal of TulmoClient shows.
#include <QEventLoop>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>

#include "FileSizeLimit.h"
#include "SysConfigFixture.h"
#include "VideoWnd/CAutoCapture.h"
#include "core/CGlobalData.h"
#include "platform/common/cipher/StringCipher.h"

using namespace sysconfigtest;
using tarvik::test::answerFileDialog;

namespace {

class SysBaseConfigApplyTest : public SysConfigTest
{
protected:
    // Runs Apply inside the application's event loop, as the program does; the loop's result,
    // or 0 when Apply returned without ending it. The application's own loop, because only
    // it clears the quit request afterwards, so later modal dialogs still open.
    int applyInLoop()
    {
        // Timers die with this scope, so none ends a later test's loop.
        QObject scope;
        QTimer::singleShot(20000, &scope, [] { QCoreApplication::exit(-1); });
        QTimer::singleShot(0, &scope, [this, &scope] {
            apply();
            QTimer::singleShot(0, &scope, [] { QCoreApplication::exit(0); });
        });
        return QCoreApplication::exec();
    }
};

TEST_F(SysBaseConfigApplyTest, ApplyWritesEveryControlWhereItsValueLives)
{
    CSysBaseConfig *form = page();
    QSignalSpy capture(form, &CSysBaseConfig::sig_autoCapture);
    combo("comboBoxLogRetentionTime")->setCurrentIndex(2);
    combo("comboBoxAlarmInfoNum")->setCurrentIndex(1);
    combo("comboBoxFluencyLevel")->setCurrentIndex(combo("comboBoxFluencyLevel")->findData(6));
    combo("comboBoxPlaybackDownFormat")->setCurrentIndex(1);
    box("checkBoxAutoCapture")->setChecked(true);
    period()->setValue(120);
    for (const char *on : {"checkBoxBitRate", "checkBoxForbidChange", "checkBoxAutoSelectStream",
                           "checkBoxResumeLastPreviewStatus", "checkBoxStartRealplay", "checkBoxShowWizard"})
        box(on)->setChecked(true);
    box("checkBoxAutoSyncSystemTime")->setChecked(false);
    edit("lineEditStartIp")->setText("7");
    edit("lineEditEndIp")->setText("not a number");
    const QString shots = m_folder.filePath("shots");
    QDir().mkpath(shots);
    answerFileDialog(shots);
    browse(0)->click();
    const QString logs = m_folder.filePath("logs-out");
    QDir().mkpath(logs);
    answerFileDialog(logs);
    browse(2)->click();

    apply();
    EXPECT_EQ(notice(), "Success!");
    EXPECT_EQ(userValue("System/LogSavingdays").toInt(), 90);
    EXPECT_EQ(userValue("System/MaxAlarmInfoNum").toInt(), 60000);
    EXPECT_EQ(CMainIni::_nAlarmInfoNum, 60000) << "the running alarm-row limit follows at once";
    EXPECT_EQ(userValue("Monitor/AutoStream").toBool(), true);
    EXPECT_EQ(userValue("Monitor/ResumePreview").toBool(), true);
    EXPECT_EQ(userValue("Local/LogExportPath").toString(), logs);
    EXPECT_EQ(CMainIni::GetFluencyLevel(), 6);
    EXPECT_EQ(globalValue("Local/PlaybackDownFormat").toInt(), 1);
    EXPECT_EQ(globalValue("Local/AutoSyncSystemTime").toBool(), false);
    EXPECT_EQ(globalValue("GUI/AutoCapture").toBool(), true);
    EXPECT_EQ(globalValue("GUI/AutoCaptureTime").toInt(), 120);
    EXPECT_EQ(globalValue("GUI/ShowBitRate").toBool(), true);
    EXPECT_EQ(globalValue("GUI/ForbidChange").toBool(), true);
    EXPECT_EQ(globalValue("GUI/showwizard").toBool(), true);
    EXPECT_EQ(globalValue("Local/autoRealPlay").toBool(), true);
    EXPECT_EQ(globalValue("ModifyIp/StartIp").toInt(), 7);
    EXPECT_EQ(globalValue("ModifyIp/EndIp").toInt(), 0);
    EXPECT_EQ(m_facade->getCapturePath(), shots);
    ASSERT_EQ(capture.size(), 1);
    EXPECT_EQ(capture.at(0), QVariantList({true, 120}));
    EXPECT_GE(CAutoCapture::Instance()->timerId(), 0) << "the snapshot timer runs with the new period";

    box("checkBoxAutoCapture")->setChecked(false);
    apply();
    EXPECT_LT(CAutoCapture::Instance()->timerId(), 0);

    // Every value comes back on the next show.
    leaveAndReturn();
    EXPECT_EQ(combo("comboBoxLogRetentionTime")->currentText(), "90days");
    EXPECT_EQ(combo("comboBoxAlarmInfoNum")->currentText(), "60000");
    EXPECT_EQ(combo("comboBoxFluencyLevel")->currentText(), "More Real Time");
    EXPECT_EQ(edit("lineEditPicturePath")->text(), shots);
    EXPECT_EQ(edit("lineEditLogPath")->text(), logs);
}

TEST_F(SysBaseConfigApplyTest, AnAutoCapturePeriodOutOfItsRangeIsRefusedByNameAndNothingIsStored)
{
    CSysBaseConfig *form = page();
    box("checkBoxAutoCapture")->setChecked(true);
    period()->setValue(120);
    apply();
    ASSERT_EQ(notice(), "Success!");
    QSignalSpy capture(form, &CSysBaseConfig::sig_autoCapture);
    box("checkBoxBitRate")->setChecked(!globalValue("GUI/ShowBitRate").toBool());
    const QVariant bitRate = globalValue("GUI/ShowBitRate");
    const QString outOfRange = QStringLiteral("Auto capture: enter a number from 30 to 6000.");
    const QString belowMinimum = QStringLiteral("Auto capture time interval must be more than 30 seconds");
    const struct
    {
        const char *keys;
        QString said;
    } cases[] = {{"10", belowMinimum}, {"", outOfRange}, {"29", belowMinimum}, {"6001", outOfRange}, {"99999", outOfRange}};
    for (const auto &c : cases) {
        const char *keys = c.keys;
        SCOPED_TRACE(keys);
        // Typed as the operator types: into the box, after erasing what it showed.
        period()->setFocus();
        period()->selectAll();
        QTest::keyClick(period(), Qt::Key_Backspace);
        QTest::keyClicks(period(), QString::fromLatin1(keys));
        EXPECT_EQ(period()->findChild<QLineEdit *>()->text(), QLatin1String(keys)) << "shown as typed";
        FancyMessageBox::Instance()->setText(QString());
        apply();
        EXPECT_EQ(notice(), c.said);
        EXPECT_EQ(m_page->focusWidget(), period()) << "the refused field is where the operator types next";
        EXPECT_EQ(period()->findChild<QLineEdit *>()->text(), QLatin1String(keys)) << "the refusal keeps it";
        EXPECT_EQ(globalValue("GUI/AutoCaptureTime").toInt(), 120) << "the last period stays";
        EXPECT_EQ(globalValue("GUI/ShowBitRate"), bitRate) << "nothing else is stored either";
        EXPECT_EQ(capture.count(), 0);
    }
    period()->selectAll();
    QTest::keyClicks(period(), QStringLiteral("45"));
    apply();
    EXPECT_EQ(notice(), "Success!");
    EXPECT_EQ(globalValue("GUI/AutoCaptureTime").toInt(), 45);
}

TEST_F(SysBaseConfigApplyTest, RememberPasswordStoresTheEncipheredLoginOnlyWhenChecked)
{
    m_facade->addUser("op", "secret", 0xffff);
    QDir().mkpath(m_folder.filePath("data/users/op"));
    ASSERT_GT(m_facade->userLogin("op", "secret", 0, ""), 0);
    global("Login/username", "kept");
    global("Login/password", "ABCD");
    global("Login/type", 1);
    page();
    box("checkBoxRememberPassword")->setChecked(false);
    apply();
    EXPECT_EQ(globalValue("Login/username").toString(), "kept");
    EXPECT_EQ(globalValue("Login/password").toString(), "ABCD");
    EXPECT_EQ(globalValue("Login/type").toInt(), 1);
    EXPECT_EQ(globalValue("Login/savepassword").toBool(), false);

    box("checkBoxRememberPassword")->setChecked(true);
    apply();
    EXPECT_EQ(globalValue("Login/username").toString(), "op");
    EXPECT_EQ(globalValue("Login/type").toInt(), 0);
    char plain[kStringCipherMaxText + 1] = {};
    ASSERT_TRUE(DecryptStringEX(globalValue("Login/password").toString().toLatin1().constData(), plain));
    EXPECT_STREQ(plain, "secret");
    EXPECT_NE(globalValue("Login/password").toString(), "secret");
}

TEST_F(SysBaseConfigApplyTest, AChangedTipSwitchAsksToRestartAndNoKeepsTheValueWithoutNotice)
{
    page();
    box("checkBoxShowAlarmTips")->setChecked(false);
    ModalAnswerer::instance().takeSeenTexts();
    ModalAnswerer::instance().setAnswerText("No");
    EXPECT_EQ(applyInLoop(), 0);
    EXPECT_EQ(ModalAnswerer::instance().takeSeenTexts(),
              QStringList({"Do you want to restart this application immediately?"}));
    EXPECT_EQ(notice(), QString());
    EXPECT_FALSE(CMainIni::isShowAlarmTips());
    EXPECT_EQ(globalValue("AlarmGlobal/showAlarmTips").toBool(), false);

    // Nothing changed now: no question, "Success!".
    apply();
    EXPECT_TRUE(ModalAnswerer::instance().takeSeenTexts().isEmpty());
    EXPECT_EQ(notice(), "Success!");
}

TEST_F(SysBaseConfigApplyTest, YesWithResumeSavesTheLivePagesAndEndsTheLoopWith799)
{
    translations({"English.qm", "SimpChinese.qm"});
    page();
    combo("comboBoxLanguage")->setCurrentIndex(combo("comboBoxLanguage")->findData("SimpChinese"));
    box("checkBoxResumeLastPreviewStatus")->setChecked(true);
    CFuncWidgetManager::Instance()->SetRealPlayWidgetShowed(1, true);
    CGlobalData::Instance()->SetRealWidgetShowed(1, false);
    const QString preview = m_folder.filePath("data/users/admin/preview.xml");
    ASSERT_FALSE(QFileInfo::exists(preview));
    ModalAnswerer::instance().takeSeenTexts();
    EXPECT_EQ(applyInLoop(), 799);
    EXPECT_EQ(ModalAnswerer::instance().takeSeenTexts(),
              QStringList({"Do you want to restart this application immediately?"}));
    EXPECT_EQ(CMainIni::currentLanguage(), "SimpChinese");
    EXPECT_EQ(globalValue("Local/language").toString(), "SimpChinese");
    EXPECT_TRUE(CGlobalData::Instance()->IsRealWingetShowed(1));
    EXPECT_TRUE(QFileInfo(preview).isFile());
    EXPECT_EQ(notice(), QString());
    CFuncWidgetManager::Instance()->SetRealPlayWidgetShowed(1, false);
    CGlobalData::Instance()->SetRealWidgetShowed(1, false);
}

TEST_F(SysBaseConfigApplyTest, TheAutostartEntryCarriesTheQuotedExecutablePathAndGoesAgain)
{
    const QString entry = m_folder.filePath("xdg/autostart/") + QCoreApplication::applicationName() + ".desktop";
    EXPECT_EQ(CAutoStartEntry::entryFile(), entry);
    page();
    box("checkBoxAutoStartApp")->setChecked(true);
    apply();
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    file.close();
    EXPECT_EQ(lines.value(0), "[Desktop Entry]");
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath();
    ASSERT_TRUE(exe.startsWith('/'));
    EXPECT_TRUE(lines.contains("Exec=\"" + exe + "\"")) << qPrintable(lines.join('|'));
    EXPECT_TRUE(lines.contains("Type=Application"));

    leaveAndReturn();
    EXPECT_TRUE(box("checkBoxAutoStartApp")->isChecked());

    // An entry for another program is not ours.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nExec=\"/usr/bin/other\"\n");
    file.close();
    leaveAndReturn();
    EXPECT_FALSE(box("checkBoxAutoStartApp")->isChecked());

    box("checkBoxAutoStartApp")->setChecked(true);
    apply();
    leaveAndReturn();
    ASSERT_TRUE(box("checkBoxAutoStartApp")->isChecked());
    // A disk that fills while the entry is written again keeps the entry whole.
    QFile written(entry);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray whole = written.readAll();
    written.close();
    {
        tarvik::test::FileSizeLimit full(rlim_t(whole.size() / 2));
        ASSERT_TRUE(full.isSet());
        EXPECT_FALSE(CAutoStartEntry::set());
    }
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), whole);
    written.close();
    box("checkBoxAutoStartApp")->setChecked(false);
    apply();
    EXPECT_FALSE(QFileInfo::exists(entry));
    EXPECT_EQ(notice(), "Success!");
}

TEST_F(SysBaseConfigApplyTest, DefaultStoresOnlyRetentionRowsFluencyAndTimeSync)
{
    translations({"Russian.qm", "English.qm", "SimpChinese.qm"});
    user("System/LogSavingdays", 90);
    user("System/MaxAlarmInfoNum", 90000);
    global("Local/FluencyLevel", 6);
    global("Local/AutoSyncSystemTime", false);
    global("GUI/AutoCapture", true);
    global("GUI/AutoCaptureTime", 300);
    global("GUI/showwizard", true);
    global("ModifyIp/StartIp", 5);
    const QString capture = m_facade->getCapturePath();
    page();
    box("checkBoxRememberPassword")->setChecked(true);
    box("checkBoxAutoStartApp")->setChecked(true);
    setDefaults();
    EXPECT_EQ(notice(), QString()) << "Default shows no notice";

    const QString folder = m_folder.filePath("data/users/admin");
    EXPECT_EQ(combo("comboBoxLogRetentionTime")->currentText(), "30days");
    EXPECT_EQ(combo("comboBoxAlarmInfoNum")->currentText(), "30000");
    EXPECT_EQ(combo("comboBoxLanguage")->currentData().toString(), "SimpChinese");
    EXPECT_EQ(combo("comboBoxFluencyLevel")->currentData().toInt(), 4);
    EXPECT_EQ(combo("comboBoxPlaybackDownFormat")->currentText(), "H264");
    EXPECT_EQ(edit("lineEditPicturePath")->text(), folder + "/pictures");
    EXPECT_EQ(edit("lineEditDownloadPath")->text(), folder + "/downloads");
    EXPECT_EQ(edit("lineEditAlarmRecordPath")->text(), folder + "/AlarmRecord");
    EXPECT_EQ(edit("lineEditLogPath")->text(), folder + "/log");
    EXPECT_EQ(edit("lineEditStartIp")->text(), "101");
    EXPECT_EQ(edit("lineEditEndIp")->text(), "255");
    EXPECT_EQ(period()->value(), 60);
    EXPECT_FALSE(period()->isEnabled());
    for (const char *off : {"checkBoxAutoCapture", "checkBoxBitRate", "checkBoxForbidChange", "checkBoxAutoStartApp",
                            "checkBoxResumeLastPreviewStatus", "checkBoxAutoSelectStream", "checkBoxStartRealplay",
                            "checkBoxShowWizard", "checkBoxAutoLogin", "checkBoxRememberPassword"})
        EXPECT_FALSE(box(off)->isChecked()) << off;
    EXPECT_TRUE(box("checkBoxShowAlarmTips")->isChecked());
    EXPECT_TRUE(box("checkBoxAutoSyncSystemTime")->isChecked());

    // Leaving without Apply: the four values are stored, nothing else.
    leaveAndReturn();
    EXPECT_EQ(userValue("System/LogSavingdays").toInt(), 30);
    EXPECT_EQ(userValue("System/MaxAlarmInfoNum").toInt(), 30000);
    EXPECT_EQ(CMainIni::GetFluencyLevel(), 4);
    EXPECT_TRUE(CMainIni::GetAutoSyncSystemTime());
    EXPECT_TRUE(CMainIni::isAutoCapture());
    EXPECT_EQ(globalValue("GUI/AutoCaptureTime").toInt(), 300);
    EXPECT_EQ(globalValue("ModifyIp/StartIp").toInt(), 5);
    EXPECT_EQ(m_facade->getCapturePath(), capture);
    EXPECT_EQ(edit("lineEditPicturePath")->text(), capture);
    EXPECT_EQ(combo("comboBoxLogRetentionTime")->currentText(), "30days");
    EXPECT_TRUE(box("checkBoxAutoCapture")->isChecked());
}

TEST_F(SysBaseConfigApplyTest, DefaultSelectsTheFirstLanguageWithoutSimpChinese)
{
    translations({"Russian.qm", "TradChinese.qm"});
    global("Local/language", "TradChinese");
    page();
    ASSERT_EQ(combo("comboBoxLanguage")->currentData().toString(), "TradChinese");
    setDefaults();
    EXPECT_EQ(combo("comboBoxLanguage")->currentIndex(), 0);
}

TEST_F(SysBaseConfigApplyTest, TheDownloadChooserRefusesPathsLongerThan170Characters)
{
    const QString base = m_folder.filePath("d");
    const auto folderOfLength = [&](int length) {
        const QString path = base + "/" + QString(length - base.size() - 1, QLatin1Char('x'));
        EXPECT_EQ(path.size(), length);
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    };
    ASSERT_LT(base.size(), 150);
    page();
    const QString before = edit("lineEditDownloadPath")->text();
    const struct
    {
        int length;
        bool taken;
    } cases[] = {{171, false}, {170, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        clearNotice();
        const QString path = folderOfLength(c.length);
        answerFileDialog(path);
        browse(1)->click();
        EXPECT_EQ(edit("lineEditDownloadPath")->text(), c.taken ? path : before);
        EXPECT_EQ(notice(), c.taken ? QString() : "Download path is too long, please reset the download path");
    }
    // Nothing is stored until Apply.
    EXPECT_EQ(m_facade->getDownloadPath(), before);
    apply();
    EXPECT_EQ(m_facade->getDownloadPath(), edit("lineEditDownloadPath")->text());
}

TEST_F(SysBaseConfigApplyTest, ACancelledChooserChangesNothing)
{
    page();
    for (int row : {0, 1, 2, 3}) {
        SCOPED_TRACE(row);
        auto *field = qobject_cast<QLineEdit *>(
            m_page->findChild<QGridLayout *>("gridLayoutPath")->itemAtPosition(row, 1)->widget());
        ASSERT_NE(field, nullptr);
        const QString before = field->text();
        answerFileDialog(QString());
        browse(row)->click();
        EXPECT_EQ(field->text(), before);
    }
}

TEST_F(SysBaseConfigApplyTest, RefusalsOfTulmoClientAreToldInsteadOfSuccess)
{
    const struct
    {
        const char *function;
        const char *field; // the folder the notice names; null for the fluency
    } cases[] = {
        {"Tulmo_Client_SetCapturePath", "lineEditPicturePath"},
        {"Tulmo_Client_SetDownloadPath", "lineEditDownloadPath"},
        {"Tulmo_Client_AlarmRecordPath", "lineEditAlarmRecordPath"},
        {"Tulmo_Client_SetFluencylevel", nullptr},
    };
    page();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.function);
        clearNotice();
        const int storedFluency = CMainIni::GetFluencyLevel();
        const int chosen = storedFluency == 6 ? 2 : 6;
        combo("comboBoxFluencyLevel")->setCurrentIndex(combo("comboBoxFluencyLevel")->findData(chosen));
        ASSERT_EQ(TulmoTest_FailNext(c.function, -1), 1);
        apply();
        EXPECT_NE(notice(), "Success!");
        EXPECT_FALSE(notice().isEmpty());
        if (c.field) {
            EXPECT_TRUE(notice().contains(edit(c.field)->text())) << qPrintable(notice());
            EXPECT_EQ(CMainIni::GetFluencyLevel(), chosen);
        } else {
            EXPECT_TRUE(notice().contains("fluency")) << qPrintable(notice());
            EXPECT_EQ(CMainIni::GetFluencyLevel(), storedFluency) << "a refused fluency is not stored";
            EXPECT_EQ(globalValue("Local/FluencyLevel").toInt(), storedFluency);
        }
        TulmoTest_FailNext(nullptr, 0);
    }

    // Default's fluency goes the same way.
    global("Local/FluencyLevel", 6);
    clearNotice();
    TulmoTest_FailNext("Tulmo_Client_SetFluencylevel", -1);
    setDefaults();
    EXPECT_TRUE(notice().contains("fluency")) << qPrintable(notice());
    EXPECT_EQ(CMainIni::GetFluencyLevel(), 6);
}

} // namespace
