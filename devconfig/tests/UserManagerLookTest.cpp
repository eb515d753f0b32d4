// The user manager page, its dialogs and the safe-question window in the built skin: no text cut
// short, no widgets over one another; the screenshots stay with the test results.
#include <QComboBox>
#include <QStandardItemModel>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "LayoutAudit.h"
#include "SkinShots.h"
#include "devconfig/account/CUserManagerAddGroup.h"
#include "devconfig/account/CUserManagerAddUser.h"
#include "devconfig/account/CUserManagerModifyPassword.h"
#include "devconfig/account/CUserManagerModifyUser.h"
#include "devconfig/account/CUserManagerSafeQuestion.h"
#include "devconfig/account/CUserManagerConfig.h"
#include "devconfig/account/CUserManagerDeleteGroup.h"
#include "facade/tests/FacadeFixture.h"
#include "ui_CUserManagerAddUser.h"
#include "ui_CUserManagerModifyUser.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::LayoutAudit;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;

// One recorder with two channels. Abilities 176 and 199 are set because the safe-question button
// and the contact boxes of its window depend on them.
class UserManagerLookTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        Devsim::Options options = Devsim::withoutVideo();
        options.channels = 2;
        options.profiles.insert(1, Devsim::Profile().setAbility(176).setAbility(199));
        startDevsim(options);
    }
};

TEST_F(UserManagerLookTest, PageAndDialogsAreLaidOutCleanly)
{
    // Held in a local for the whole test, so that the page and the dialogs are opened and drawn
    // while the skin exists.
    RealSkin skin(m_folder);
    CDeviceConfigWidget *f = frame();
    f->resize(1280, 760);
    auto *page = openPage<CUserManagerConfig>(m_devices[0], -1, 36);
    ASSERT_NE(page, nullptr);
    // Pending layout and paint events have to run first, because the screenshot and the audit both
    // read the final geometry.
    processEvents(100);
    saveShot(f->grab(), QStringLiteral("UserManagerPage.png"));
    // Compared with an empty list rather than by size, so that a failure prints what the audit
    // found.
    EXPECT_EQ(LayoutAudit().check(page), QStringList());

    CUserManagerAddUser *addUser = page->addUserDialog();
    addUser->setWindowTitle(QStringLiteral("Add User Dlg"));
    // The setter takes a non-const pointer to the table of rights while the page hands out a const
    // reference, hence the cast.
    ASSERT_EQ(addUser->setAddUserInfo(page->deviceId(), page->channel(), 55, page->record(),
                                      const_cast<STR_RIGHT_LANGUAGE *>(&page->rightLanguage())),
              1);
    // Moves away from the preselected group, so the dialog is audited with the rights filled in by
    // a group change.
    addUser->form()->comboBoxGroup->setCurrentIndex(1);
    addUser->show();
    processEvents(100);
    saveShot(addUser->grab(), QStringLiteral("AddUserDialog.png"));
    EXPECT_EQ(LayoutAudit().check(addUser), QStringList());
    // Hidden before the next dialog is shown; the page hands out the dialogs and still holds them
    // after this.
    addUser->hide();

    CUserManagerDeleteGroup *deleteGroup = page->deleteGroupDialog();
    deleteGroup->setWindowTitle(QStringLiteral("Delete Group Dlg"));
    ASSERT_EQ(deleteGroup->setAddUserInfo(page->deviceId(), page->channel(), 61, page->record()), 1);
    deleteGroup->show();
    processEvents(100);
    saveShot(deleteGroup->grab(), QStringLiteral("DeleteGroupDialog.png"));
    EXPECT_EQ(LayoutAudit().check(deleteGroup), QStringList());
    deleteGroup->hide();

    // One pointer for the dialogs below that show rights: the modify-user dialog and both uses of
    // the group dialog.
    auto *rights = const_cast<STR_RIGHT_LANGUAGE *>(&page->rightLanguage());
    CUserManagerModifyUser *modifyUser = page->modifyUserDialog();
    modifyUser->setWindowTitle(QStringLiteral("Modify User Dlg"));
    ASSERT_EQ(modifyUser->setModifyUserInfo(page->deviceId(), page->channel(), 57, page->record(), rights), 1);
    modifyUser->form()->comboBoxUserName->setCurrentIndex(1);
    CUserManagerAddGroup *group = page->groupDialog();
    CUserManagerModifyPassword *password = page->passwordDialog();
    password->setWindowTitle(QStringLiteral("Modify Password Dlg"));
    ASSERT_EQ(password->setAddUserInfo(page->deviceId(), page->channel(), 59, page->record()), 1);
    // The group dialog serves as Add (56) and as Modify (58), so it is listed twice. A type of 0
    // marks a dialog that was filled before the loop.
    const struct
    {
        QWidget *dialog;
        int type;
        const char *title;
        const char *shot;
    } dialogs[] = {
        {modifyUser, 0, nullptr, "ModifyUserDialog.png"},
        {group, 56, "Add Group Dlg", "AddGroupDialog.png"},
        {group, 58, "Modify Group Dlg", "ModifyGroupDialog.png"},
        {password, 0, nullptr, "ModifyPasswordDialog.png"},
    };
    for (const auto &d : dialogs) {
        SCOPED_TRACE(d.shot);
        // Filled just before its own show(), since the second call replaces what the first one
        // set; filling both ahead would give two pictures of the Modify form.
        if (d.type) {
            group->setWindowTitle(QLatin1String(d.title));
            ASSERT_EQ(group->setAddGroupInfo(page->deviceId(), page->channel(), d.type, page->record(), rights), 1);
        }
        d.dialog->show();
        processEvents(100);
        saveShot(d.dialog->grab(), QLatin1String(d.shot));
        EXPECT_EQ(LayoutAudit().check(d.dialog), QStringList());
        d.dialog->hide();
    }

    page->on_btnSafeQuestion_clicked();
    CUserManagerSafeQuestion *window = page->safeQuestionWindow();
    // The window makes a read of its own when it is shown, so its fields are final only after that
    // answer.
    ASSERT_TRUE(waitForAnswer(window));
    processEvents(100);
    saveShot(window->grab(), QStringLiteral("SafeQuestionWindow.png"));
    EXPECT_EQ(LayoutAudit().check(window), QStringList());
    window->close();
}
