/*
 * Drives CWizardDlg by clicking its real buttons while ModalAnswerer and the fixture's dialog
 * handler answer the modal windows that come up during the click. A test therefore sets answers
 * and handler first, clicks second, and checks the outcome as soon as the click returns. Outcomes
 * are read from the LAN search model, the facade's local device list, the wizard's signal and the
 * ini files in the temporary folder. The facade and the model manager are process-wide singletons,
 * so the fixture creates them before each test and removes them afterwards.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "Devsim.h"
#include "ModalAnswerer.h"
#include "TempAppFolder.h"
#include "core/CMainIni.h"
#include "devices/CDeviceLoginDlg.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "widgets/CWaitingWidget.h"
#include "widgets/WindowPlacement.h"
#include "shell/CWizardDlg.h"

namespace {

// Two simulated recorders (127.0.0.1 and 127.0.0.2) that the client's network search finds,
// a logged-in administrator and a one-second count-down.
class WizardTest : public ::testing::Test
{
protected:
    // The order counts: the simulator runs before its port is written down, the ini file exists
    // before CMainIni reads its settings, and the user's folder exists before the login. A failed
    // ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        tarvik::test::Devsim::Options options;
        options.devices = 2;
        devsim = std::make_unique<tarvik::test::Devsim>(options);
        ASSERT_TRUE(devsim->start()) << devsim->error().toStdString();
        const QByteArray port = QByteArray::number(devsim->port());
        // The target list is quoted because QSettings' ini format would take an unquoted comma as
        // the separator of a string list.
        ASSERT_TRUE(folder.writeFile("config.ini", "[Search]\nTargets=\"127.0.0.1,127.0.0.2\"\nPort=" + port +
                                                       "\n[GUI]\nwizardwaittime=1\nshowwizard=true\n"));
        CMainIni::initData();
        QDir().mkpath(folder.filePath("data/users/admin"));
        facade = CGlobalLogic::Instance();
        CModelManager::Instance();
        ASSERT_GT(facade->userLogin("admin", "", 0, ""), 0);
    }
    void TearDown() override
    {
        // The answerer is shared by the whole process and outlives the fixture. The handler from
        // countDown() captures this, so it has to go before the fixture is destroyed.
        auto &answerer = tarvik::test::ModalAnswerer::instance();
        answerer.setDialogHandler(nullptr);
        answerer.resetAnswer();
        // The singletons go in the reverse order of their creation, while the simulator and the
        // folder, being members, still exist.
        CModelManager::Uninstance();
        CGlobalLogic::Uninstance();
    }
    QStandardItemModel *searchList() const { return CModelManager::Instance()->getModel(ModelLanSearchList); }
    int addedDevices() { return int(added().size()); }
    QVector<Tulmo_DeviceInfo> added()
    {
        // The count goes in as the room in the array and comes back as the number of entries: 16
        // goes in, and with both recorders added 2 comes back and the list shrinks to 2.
        QVector<Tulmo_DeviceInfo> list(16);
        int count = list.size();
        facade->GetLocalDeviceList(0, list.data(), &count);
        // A negative count becomes an empty list, since a vector cannot be resized below zero.
        list.resize(qMax(count, 0));
        return list;
    }
    bool storedAutoModify() const
    {
        // A missing key reads as false, so a setting that was never written and one that was put
        // back look the same to the tests.
        return QSettings(folder.filePath("data/users/admin/config.ini"), QSettings::IniFormat)
            .value("System/automodifyip", false)
            .toBool();
    }
    // The count-down runs modally: let it run, or cancel it at once. The question for the
    // account is answered with this password (the simulated recorders' account has none), or
    // cancelled when it is null.
    void countDown(bool cancel, const char *password = "")
    {
        // This call only installs the handler, so it has to come before the click that starts the
        // count-down. The counter starts again at zero, which lets one test make several runs and
        // count each by itself.
        accountQuestions = 0;
        tarvik::test::ModalAnswerer::instance().setDialogHandler([this, cancel, password](QWidget *w) {
            if (auto *login = qobject_cast<CDeviceLoginDlg *>(w)) {
                ++accountQuestions;
                if (!password) {
                    login->reject();
                    return true;
                }
                login->passwordField()->setText(password);
                // This dialog's button reads "OK" and the wizard's reads "Ok". The comparison is
                // case-sensitive, so the two spellings are not interchangeable.
                for (QToolButton *b : login->findChildren<QToolButton *>())
                    if (b->text() == "OK")
                        b->click();
                return true;
            }
            auto *waiting = qobject_cast<CWaitingWidget *>(w);
            // Without cancel the waiting widget is only claimed and runs to its own end, which
            // wizardwaittime=1 keeps short. Any other window gets false, for instance the message
            // box whose answer comes from setAnswerText().
            if (waiting && cancel)
                waiting->onCancel();
            return waiting != nullptr;
        });
    }
    // Both the object name and the exact text must match. Without a match nothing is clicked, and
    // only the caller's expectations will show it.
    static void click(CWizardDlg &wizard, const QString &text)
    {
        for (QToolButton *b : wizard.findChildren<QToolButton *>("CommonToolButton"))
            if (b->text() == text)
                QTest::mouseClick(b, Qt::LeftButton);
    }
    static void ok(CWizardDlg &wizard) { click(wizard, "Ok"); }

    tarvik::test::TempAppFolder folder;
    std::unique_ptr<tarvik::test::Devsim> devsim;
    CGlobalLogic *facade = nullptr;
    int accountQuestions = 0;
};

} // namespace

TEST_F(WizardTest, AutomaticAddingAddsEverySearchedDeviceAndOpensDeviceManagement)
{
    // The search has to fill the model before the wizard is confirmed, since its rows are what the
    // wizard adds. The assertion keeps a failed search from looking like a failed wizard.
    facade->searchDevices(2000, false, Tulmo_Search_IPv4);
    ASSERT_EQ(searchList()->rowCount(), 2) << "the search finds both simulated recorders";

    CWizardDlg wizard;
    EXPECT_EQ(wizard.objectName(), "WizardDlg");
    wizard.show();
    QSignalSpy action(&wizard, &CWizardDlg::sig_action);
    tarvik::test::ModalAnswerer::instance().setAnswerText("Yes");
    countDown(false);
    ok(wizard);

    EXPECT_FALSE(wizard.isVisible());
    ASSERT_EQ(action.count(), 1);
    EXPECT_EQ(action.at(0).at(0).toInt(), 6);
    EXPECT_TRUE(storedAutoModify());
    EXPECT_EQ(searchList()->rowCount(), 0); // both rows, one after the other, were added
    EXPECT_EQ(addedDevices(), 2);
    EXPECT_EQ(accountQuestions, 1) << "one question for every device found";
}

// No device goes out silently with "admin" and an empty password: the settings' default
// account serves when it has a password, and a cancelled question adds nothing.
TEST_F(WizardTest, FoundDevicesGetTheDefaultAccountOrTheOperatorsAnswer)
{
    facade->searchDevices(2000, false, Tulmo_Search_IPv4);
    ASSERT_EQ(searchList()->rowCount(), 2);
    // Each run gets a new wizard, while the handler and the search rows carry over from outside
    // the lambda.
    const auto run = [&] {
        CWizardDlg wizard;
        wizard.show();
        tarvik::test::ModalAnswerer::instance().setAnswerText("Yes");
        ok(wizard);
    };
    // The null password makes the handler reject the account dialog. Both rows stay in the model,
    // so the second run below works on them without another search.
    countDown(false, nullptr);
    run();
    EXPECT_EQ(accountQuestions, 1);
    EXPECT_EQ(searchList()->rowCount(), 2);
    EXPECT_EQ(addedDevices(), 0);

    ASSERT_TRUE(folder.writeFile("config.ini", "[Search]\nTargets=\"127.0.0.1,127.0.0.2\"\nPort="
                                                   + QByteArray::number(devsim->port())
                                                   + "\n[GUI]\nwizardwaittime=1\n"
                                                     "[DefaultDeviceInfo]\nDefaultUser=keeper\nDefaultPwd=secret\n"));
    // Settings are read again after the file has changed, so that the second run finds the default
    // account.
    CMainIni::initData();
    countDown(false);
    run();
    EXPECT_EQ(accountQuestions, 0);
    const QVector<Tulmo_DeviceInfo> devices = added();
    // The size is asserted first because the loop below would pass without a single check on an
    // empty list.
    ASSERT_EQ(devices.size(), 2);
    for (const Tulmo_DeviceInfo &d : devices) {
        EXPECT_STREQ(d.user, "keeper");
        EXPECT_STREQ(d.password, "secret");
    }
}

// "Yes" allows the address changes before the count-down starts, so cancelling has to undo that
// permission as well as add nothing. The action signal still comes once, as it does on the
// successful path.
TEST_F(WizardTest, ACancelledCountDownAddsNothingAndPutsAddressChangesBack)
{
    facade->searchDevices(2000, false, Tulmo_Search_IPv4);
    ASSERT_EQ(searchList()->rowCount(), 2);
    CWizardDlg wizard;
    wizard.show();
    QSignalSpy action(&wizard, &CWizardDlg::sig_action);
    tarvik::test::ModalAnswerer::instance().setAnswerText("Yes");
    countDown(true);
    ok(wizard);
    EXPECT_EQ(action.count(), 1);
    EXPECT_FALSE(storedAutoModify());
    EXPECT_EQ(searchList()->rowCount(), 2);
    EXPECT_EQ(addedDevices(), 0);
}

// Three ways out of the wizard, each in its own block with a new wizard and spy so that the signal
// counts start at zero. The last check covers all three together.
TEST_F(WizardTest, NoManualAndCancelAddNothing)
{
    {
        CWizardDlg wizard;
        wizard.show();
        QSignalSpy action(&wizard, &CWizardDlg::sig_action);
        tarvik::test::ModalAnswerer::instance().setAnswerText("No");
        ok(wizard);
        EXPECT_EQ(wizard.result(), QDialog::Accepted);
        EXPECT_EQ(action.count(), 1);
        EXPECT_FALSE(storedAutoModify());
    }
    {
        CWizardDlg wizard;
        wizard.show();
        QSignalSpy action(&wizard, &CWizardDlg::sig_action);
        // Taking the texts empties the record, so the check after the click sees only what this
        // wizard asked.
        tarvik::test::ModalAnswerer::instance().takeSeenTexts();
        wizard.findChild<QRadioButton *>("radioButtonManualAdd")->setChecked(true);
        ok(wizard);
        EXPECT_FALSE(wizard.isVisible());
        EXPECT_EQ(action.count(), 1);
        EXPECT_TRUE(tarvik::test::ModalAnswerer::instance().takeSeenTexts().isEmpty()); // nothing asked
    }
    {
        CWizardDlg wizard;
        wizard.show();
        QSignalSpy action(&wizard, &CWizardDlg::sig_action);
        click(wizard, "Cancel");
        // Cancel ends with Accepted too, so result() cannot tell it from the other ways out; the
        // missing signal does.
        EXPECT_EQ(wizard.result(), QDialog::Accepted);
        EXPECT_EQ(action.count(), 0);
    }
    EXPECT_EQ(addedDevices(), 0);
}

// The question whether addresses may change is the wizard's: it stands over the wizard even
// while another of the program's windows is the active one (the main window clicked, the alarm
// tip that took the focus as it came up).
TEST_F(WizardTest, ItsQuestionStandsOverTheWizardWhicheverWindowIsActive)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget main;
    // The main window leaves the right quarter of the screen free: on an area 1280 wide it is 960
    // wide. Its centre then lies well away from that of the small window in the corner.
    main.setGeometry(screen.adjusted(0, 0, -screen.width() / 4, 0));
    main.show();
    tarvik::setMainWindow(&main);
    QWidget other(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    other.setGeometry(screen.right() - 150, screen.bottom() - 80, 141, 64);
    other.show();
    CWizardDlg wizard(&main);
    // Off the main window's middle, so that a box on the main window does not pass for one on
    // the wizard.
    wizard.move(screen.topLeft() + QPoint(10, 10));
    wizard.show();

    struct Watch : QObject
    {
        QRect asked;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // The box is gone when ok() returns, so its place is noted as it hides, when it has
            // its final position. Returning false lets the event go on to the box.
            if (event->type() == QEvent::Hide && qobject_cast<QMessageBox *>(watched))
                asked = static_cast<QWidget *>(watched)->frameGeometry();
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    for (QWidget *active : {static_cast<QWidget *>(&other), &main}) {
        QApplication::setActiveWindow(active);
        ASSERT_EQ(QApplication::activeWindow(), active);
        // Cleared for each round, so that the second cannot pass on the position noted in the
        // first.
        watch.asked = QRect();
        tarvik::test::ModalAnswerer::instance().setAnswerText("No");
        ok(wizard);
        ASSERT_FALSE(watch.asked.isNull()) << "asked";
        // A distance of 2 allows for centres rounded to whole pixels: 1 across and 1 down passes,
        // 2 across and 1 down does not.
        const QPoint off = watch.asked.center() - wizard.frameGeometry().center();
        EXPECT_LE(off.manhattanLength(), 2) << off.x() << "," << off.y() << " off the wizard's centre";
        // Answering "No" closed the wizard, so it is shown again for the next active window.
        wizard.show();
    }
    qApp->removeEventFilter(&watch);
    // The registered main window is a local of this test and must not stay registered after it
    // ends.
    tarvik::setMainWindow(nullptr);
}

// The wizard is neither shown nor confirmed here, so only the toggling of the box can have stored
// the setting. The fixture writes showwizard=true, so reading false from the file proves a write.
TEST_F(WizardTest, DoNotShowNextTimeIsStoredAtOnce)
{
    CWizardDlg wizard;
    auto *box = wizard.findChild<QCheckBox *>("checkBoxDontShow");
    box->setChecked(true);
    EXPECT_FALSE(CMainIni::isShowWizard());
    EXPECT_FALSE(QSettings(folder.filePath("config.ini"), QSettings::IniFormat).value("GUI/showwizard").toBool());
    box->setChecked(false);
    EXPECT_TRUE(CMainIni::isShowWizard());
}
