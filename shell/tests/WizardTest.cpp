#include <QCheckBox>
#include <QDir>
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
#include "app/CMainIni.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "shell/CWaitingWidget.h"
#include "shell/CWizardDlg.h"

namespace {

// Two simulated recorders (127.0.0.1 and 127.0.0.2) that the client's network search finds,
// a logged-in administrator and a one-second count-down.
class WizardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tarvik::test::Devsim::Options options;
        options.devices = 2;
        devsim = std::make_unique<tarvik::test::Devsim>(options);
        ASSERT_TRUE(devsim->start()) << devsim->error().toStdString();
        const QByteArray port = QByteArray::number(devsim->port());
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
        auto &answerer = tarvik::test::ModalAnswerer::instance();
        answerer.setDialogHandler(nullptr);
        answerer.resetAnswer();
        CModelManager::Uninstance();
        CGlobalLogic::Uninstance();
    }
    QStandardItemModel *searchList() const { return CModelManager::Instance()->getModel(ModelLanSearchList); }
    int addedDevices()
    {
        Tulmo_DeviceInfo list[16];
        int count = 16;
        facade->GetLocalDeviceList(0, list, &count);
        return count;
    }
    bool storedAutoModify() const
    {
        return QSettings(folder.filePath("data/users/admin/config.ini"), QSettings::IniFormat)
            .value("System/automodifyip", false)
            .toBool();
    }
    // The count-down runs modally: let it run, or cancel it at once.
    void countDown(bool cancel)
    {
        tarvik::test::ModalAnswerer::instance().setDialogHandler([cancel](QWidget *w) {
            auto *waiting = qobject_cast<CWaitingWidget *>(w);
            if (waiting && cancel)
                waiting->onCancel();
            return waiting != nullptr;
        });
    }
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
};

} // namespace

TEST_F(WizardTest, AutomaticAddingAddsEverySearchedDeviceAndOpensDeviceManagement)
{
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
}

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
        EXPECT_EQ(wizard.result(), QDialog::Accepted);
        EXPECT_EQ(action.count(), 0);
    }
    EXPECT_EQ(addedDevices(), 0);
}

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
