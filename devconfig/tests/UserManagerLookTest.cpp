// The user manager page and its add-user and delete-group dialogs in the built skin: no text cut
// short, no widgets over one another; the screenshots stay with the test results.
#include <QComboBox>
#include <QStandardItemModel>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "LayoutAudit.h"
#include "SkinShots.h"
#include "devconfig/account/CUserManagerAddUser.h"
#include "devconfig/account/CUserManagerConfig.h"
#include "devconfig/account/CUserManagerDeleteGroup.h"
#include "facade/tests/FacadeFixture.h"
#include "ui_CUserManagerAddUser.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::LayoutAudit;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;

class UserManagerLookTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        Devsim::Options options = Devsim::withoutVideo();
        options.channels = 2;
        startDevsim(options);
    }
};

TEST_F(UserManagerLookTest, PageAndDialogsAreLaidOutCleanly)
{
    RealSkin skin(m_folder);
    CDeviceConfigWidget *f = frame();
    f->resize(1280, 760);
    auto *page = openPage<CUserManagerConfig>(m_devices[0], -1, 36);
    ASSERT_NE(page, nullptr);
    processEvents(100);
    saveShot(f->grab(), QStringLiteral("UserManagerPage.png"));
    EXPECT_EQ(LayoutAudit().check(page), QStringList());

    CUserManagerAddUser *addUser = page->addUserDialog();
    addUser->setWindowTitle(QStringLiteral("Add User Dlg"));
    ASSERT_EQ(addUser->setAddUserInfo(page->deviceId(), page->channel(), 55, page->record(),
                                      const_cast<STR_RIGHT_LANGUAGE *>(&page->rightLanguage())),
              1);
    addUser->form()->comboBoxGroup->setCurrentIndex(1);
    addUser->show();
    processEvents(100);
    saveShot(addUser->grab(), QStringLiteral("AddUserDialog.png"));
    EXPECT_EQ(LayoutAudit().check(addUser), QStringList());
    addUser->hide();

    CUserManagerDeleteGroup *deleteGroup = page->deleteGroupDialog();
    deleteGroup->setWindowTitle(QStringLiteral("Delete Group Dlg"));
    ASSERT_EQ(deleteGroup->setAddUserInfo(page->deviceId(), page->channel(), 61, page->record()), 1);
    deleteGroup->show();
    processEvents(100);
    saveShot(deleteGroup->grab(), QStringLiteral("DeleteGroupDialog.png"));
    EXPECT_EQ(LayoutAudit().check(deleteGroup), QStringList());
    deleteGroup->hide();
}
