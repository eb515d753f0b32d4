// The rights dialog of a user row: the ten rights from the rights word and back, "Select All"
// kept between openings, the administrator's rights shown only, closing without OK sending
// nothing, dragging from a free point, and a refused change leaving the stored rights shown.
#include <QApplication>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

#include "UserFixture.h"
#include "MouseDrive.h"
#include "widgets/WindowPlacement.h"

using namespace usertest;

namespace {

class UserRightsDialogTest : public UserTest
{
protected:
    static QCheckBox *selectAll(const CUserAuthorityWidget *d) { return part<QCheckBox>(d, "checkBoxSelectAll"); }
    static QList<int> tickedRows(const CUserAuthorityWidget *d)
    {
        QList<int> rows;
        for (int r = 0; r < CUserAuthorityWidget::RightCount; ++r) {
            if (d->isRightChecked(r))
                rows << r;
        }
        return rows;
    }
    static int storedRights(const QByteArray &name)
    {
        const auto user = stored(name);
        EXPECT_TRUE(user) << name.constData();
        return user ? user->rights : -1;
    }
};

TEST_F(UserRightsDialogTest, RowsFollowTheRightsWordAndOKSendsBitsZeroToNine)
{
    const struct
    {
        int rights;
        QList<int> ticked;
        int sent;
    } cases[] = {
        {0xffff, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0x3ff},
        {0x0, {}, 0x0},
        {0x205, {0, 2, 9}, 0x205},
        {0x7c00, {}, 0x0}, // bits above the ten rights are not shown and come back cleared
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rights);
        storeUser("guard", "pw1", c.rights);
        page();
        CUserInfoWidget *guard = row("guard");
        ASSERT_NE(guard, nullptr);
        withRightsDialog(guard, [&](CUserAuthorityWidget *dialog) {
            EXPECT_EQ(dialog->objectName(), "BoxDialog_CUserAuthorityDlg");
            EXPECT_EQ(dialog->windowTitle(), "User Rights");
            EXPECT_EQ(dialog->size(), QSize(450, 434));
            auto *table = part<QTableView>(dialog, "tableViewRight");
            ASSERT_EQ(table->model()->rowCount(), 10);
            EXPECT_EQ(table->model()->index(0, 0).data().toString(), "1");
            EXPECT_EQ(table->model()->index(9, 0).data().toString(), "10");
            EXPECT_EQ(table->model()->index(4, 1).data().toString(), "DeviceManger");
            EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(), "Authority");
            EXPECT_EQ(tickedRows(dialog), c.ticked);
            EXPECT_TRUE(buttonWithText(dialog, "OK")->isEnabled());
            buttonWithText(dialog, "OK")->click();
        });
        EXPECT_EQ(storedRights("guard"), c.sent);
        EXPECT_EQ(guard->userInfo().rights, c.sent);
        EXPECT_EQ(tarvik::fieldBytes(stored("guard")->password), "pw1") << "the password goes back unchanged";
        m_page.reset();
        Tulmo_Client_RemoveUser("guard");
    }
}

TEST_F(UserRightsDialogTest, SelectAllTicksAndClearsAndKeepsItsStateBetweenOpenings)
{
    storeUser("guard", "", 0);
    storeUser("watch", "", 0x1);
    page();
    withRightsDialog(row("guard"), [&](CUserAuthorityWidget *dialog) {
        EXPECT_EQ(tickedRows(dialog), QList<int>());
        EXPECT_FALSE(selectAll(dialog)->isChecked());
        QTest::mouseClick(selectAll(dialog), Qt::LeftButton, Qt::NoModifier, QPoint(5, 8));
        EXPECT_EQ(tickedRows(dialog).size(), 10);
        QTest::mouseClick(selectAll(dialog), Qt::LeftButton, Qt::NoModifier, QPoint(5, 8));
        EXPECT_EQ(tickedRows(dialog), QList<int>());
        QTest::mouseClick(selectAll(dialog), Qt::LeftButton, Qt::NoModifier, QPoint(5, 8));
        // One right taken away by hand; the box stays ticked.
        QAbstractItemModel *rights = part<QTableView>(dialog, "tableViewRight")->model();
        rights->setData(rights->index(3, 0), Qt::Unchecked, Qt::CheckStateRole);
        buttonWithText(dialog, "OK")->click();
    });
    EXPECT_EQ(storedRights("guard"), 0x3f7);

    // Each row has its own dialog and box.
    withRightsDialog(row("watch"), [&](CUserAuthorityWidget *dialog) {
        EXPECT_FALSE(selectAll(dialog)->isChecked());
        EXPECT_EQ(tickedRows(dialog), QList<int>{0});
        dialog->reject();
    });
    withRightsDialog(row("guard"), [&](CUserAuthorityWidget *dialog) {
        EXPECT_TRUE(selectAll(dialog)->isChecked()) << "kept from the last closing";
        EXPECT_EQ(tickedRows(dialog), (QList<int>{0, 1, 2, 4, 5, 6, 7, 8, 9})) << "set from the rights, not the box";
        QTest::mouseClick(selectAll(dialog), Qt::LeftButton, Qt::NoModifier, QPoint(5, 8));
        EXPECT_EQ(tickedRows(dialog), QList<int>());
        buttonWithText(dialog, "OK")->click();
    });
    EXPECT_EQ(storedRights("guard"), 0x0);
    EXPECT_EQ(storedRights("watch"), 0x1);
}

TEST_F(UserRightsDialogTest, TheAdministratorsRightsAreShownOnly)
{
    page();
    withRightsDialog(row("admin"), [&](CUserAuthorityWidget *dialog) {
        EXPECT_FALSE(selectAll(dialog)->isEnabled());
        EXPECT_FALSE(part<QTableView>(dialog, "tableViewRight")->isEnabled());
        EXPECT_FALSE(buttonWithText(dialog, "OK")->isEnabled());
        EXPECT_TRUE(buttonWithText(dialog, "Cancel")->isEnabled());
        QTest::mouseClick(buttonWithText(dialog, "Cancel"), Qt::LeftButton);
    });
    EXPECT_EQ(storedRights("admin"), stored("admin")->rights);
}

TEST_F(UserRightsDialogTest, CancelAndEscapeSendNothing)
{
    storeUser("guard", "pw1", 0x5);
    page();
    CUserInfoWidget *guard = row("guard");
    ASSERT_NE(guard, nullptr);
    QSignalSpy sent(guard->authorityDialog(), &CUserAuthorityWidget::setUserInfo);
    const std::function<void(CUserAuthorityWidget *)> closings[] = {
        [](CUserAuthorityWidget *d) { QTest::mouseClick(buttonWithText(d, "Cancel"), Qt::LeftButton); },
        [](CUserAuthorityWidget *d) { QTest::keyClick(d, Qt::Key_Escape); },
    };
    for (const auto &close : closings) {
        withRightsDialog(guard, [&](CUserAuthorityWidget *dialog) {
            QTest::mouseClick(selectAll(dialog), Qt::LeftButton, Qt::NoModifier, QPoint(5, 8));
            EXPECT_NE(tickedRows(dialog), (QList<int>{0, 2}));
            close(dialog);
        });
        EXPECT_EQ(sent.count(), 0);
        EXPECT_EQ(guard->userInfo().rights, 0x5);
        EXPECT_EQ(storedRights("guard"), 0x5);
    }
}

TEST_F(UserRightsDialogTest, ADragFromAFreePointMovesItAndTheNextOpeningKeepsThePlace)
{
    storeUser("guard");
    page();
    CUserInfoWidget *guard = row("guard");
    ASSERT_NE(guard, nullptr);
    // The dialog opens centred on the main window, here the page's.
    tarvik::setMainWindow(m_page->window());
    const QPoint centre =
        tarvik::centredOn(m_page->window()->frameGeometry(), QSize(450, 434), tarvik::availableArea(m_page->window()));
    QPoint left;
    withRightsDialog(guard, [&](CUserAuthorityWidget *dialog) {
        EXPECT_EQ(dialog->pos(), centre);
        mouse::drag(dialog, QPoint(300, 75), {QPoint(10, 5), QPoint(40, 30)}); // beside "Select All"
        EXPECT_EQ(dialog->pos(), centre + QPoint(40, 30));
        mouse::drag(dialog, QPoint(200, 12), {QPoint(-15, 10)}); // the title band
        left = dialog->pos();
        dialog->reject();
    });
    EXPECT_EQ(left, centre + QPoint(25, 40));
    // Where it was left, as far as that lies on the screen.
    withRightsDialog(guard, [&](CUserAuthorityWidget *dialog) {
        EXPECT_EQ(dialog->pos(), tarvik::insideArea(left, dialog->frameGeometry().size(),
                                                     tarvik::availableArea(m_page->window())));
        dialog->reject();
    });
    tarvik::setMainWindow(nullptr);
}

TEST_F(UserRightsDialogTest, ARefusedChangeKeepsTheRightsTheStoreHolds)
{
    storeUser("guard", "pw1", 0x5);
    page();
    CUserInfoWidget *guard = row("guard");
    ASSERT_NE(guard, nullptr);
    TulmoTest_FailNext("Tulmo_Client_EditUser", Tulmo_Err_Unknown);
    withRightsDialog(guard, [&](CUserAuthorityWidget *dialog) {
        QTest::mouseClick(selectAll(dialog), Qt::LeftButton, Qt::NoModifier, QPoint(5, 8));
        buttonWithText(dialog, "OK")->click();
    });
    EXPECT_EQ(notice(), "User edit error!0");
    EXPECT_EQ(storedRights("guard"), 0x5);
    EXPECT_EQ(guard->userInfo().rights, 0x5);
    withRightsDialog(guard, [&](CUserAuthorityWidget *dialog) {
        EXPECT_EQ(tickedRows(dialog), (QList<int>{0, 2})) << "what the store holds";
        QTest::mouseClick(selectAll(dialog), Qt::LeftButton, Qt::NoModifier, QPoint(5, 8)); // off again
        dialog->reject();
    });
}

} // namespace
