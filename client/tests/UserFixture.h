/*
 * Gives the user tests a logged-in store, a skinned page and helpers to read both sides. A test
 * usually stores its users with storeUser(), builds the page with page() and then compares the
 * rows with what stored() and storedNames() read directly from the store. list() and the row
 * helpers go through m_page, so they need page() to have run. The rights dialog is modal and
 * blocks the click that opens it, so withRightsDialog() works it from a handler installed
 * beforehand.
 */
#pragma once
// The User Manager page over the real client-user store of a fresh application folder, with
// the first-run account "admin" logged in and the built skin applied, as the program shows it.
#include <QAbstractButton>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "ModalAnswerer.h"
#include "SkinShots.h"
#include "client/CUserAuthorityWidget.h"
#include "client/CUserInfoWidget.h"
#include "client/CUserListWidget.h"
#include "client/CUserManageWidget.h"
#include "facade/RecordDefaults.h"
#include "core/TextField.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/TulmoTest.h"
#include "widgets/FancyMessageBox.h"

namespace usertest {

using tarvik::test::ModalAnswerer;

class UserTest : public tarvik::test::FacadeTest
{
protected:
    void SetUp() override
    {
        FacadeTest::SetUp();
        // If the login fails, SetUp ends here with no skin and no page. TearDown still works then,
        // as resetting an empty pointer does nothing.
        ASSERT_TRUE(loginAdmin());
        m_skin = std::make_unique<tarvik::test::RealSkin>(m_folder);
        clearNotice();
    }
    void TearDown() override
    {
        ModalAnswerer::instance().setDialogHandler(nullptr);
        // Disarms a failure the test set up but did not use, so that it cannot hit a later call.
        TulmoTest_FailNext(nullptr, 0);
        // The page goes before the skin that it was drawn with.
        m_page.reset();
        m_skin.reset();
        clearNotice();
        FacadeTest::TearDown();
    }

    CUserListWidget *page()
    {
        // A repeated call replaces the page, so a list pointer from an earlier call is no longer
        // valid.
        m_page = std::make_unique<CUserManageWidget>();
        m_page->resize(1280, 520);
        m_page->show();
        return m_page->userList();
    }
    CUserListWidget *list() const { return m_page->userList(); }

    // A user written to the store before the page reads it.
    long storeUser(const QByteArray &name, const QByteArray &password = QByteArray(), int rights = 0)
    {
        const int id = Tulmo_Client_AddUser(name.constData(), password.constData(), rights);
        EXPECT_GT(id, 0) << name.constData();
        return id;
    }
    // The user as the store holds it now.
    static std::optional<Tulmo_UserInfo> stored(const QByteArray &name)
    {
        // The record is filled anew by each step of the walk, and a result of 0 or less ends it. A
        // match is returned as a copy, so it does not follow later changes in the store.
        Tulmo_UserInfo user = tarvik::zeroed<Tulmo_UserInfo>();
        for (int r = Tulmo_Client_GetFirstUser(&user); r > 0; r = Tulmo_Client_GetNextUser(&user)) {
            if (tarvik::fieldBytes(user.name) == name)
                return user;
        }
        return std::nullopt;
    }
    static QStringList storedNames()
    {
        QStringList names;
        Tulmo_UserInfo user = tarvik::zeroed<Tulmo_UserInfo>();
        for (int r = Tulmo_Client_GetFirstUser(&user); r > 0; r = Tulmo_Client_GetNextUser(&user))
            names << tarvik::fieldText(user.name);
        return names;
    }
    QStringList rowNames() const
    {
        QStringList names;
        for (CUserInfoWidget *row : list()->rows())
            names << tarvik::fieldText(row->userInfo().name);
        return names;
    }
    CUserInfoWidget *row(const QString &name) const
    {
        for (CUserInfoWidget *r : list()->rows()) {
            if (tarvik::fieldText(r->userInfo().name) == name)
                return r;
        }
        // The failure is recorded but the test goes on, so a caller that uses the result at once
        // would follow a null pointer.
        ADD_FAILURE() << "no row for " << qPrintable(name);
        return nullptr;
    }

    // The message box is one shared instance that keeps its last text. clearNotice() is therefore
    // needed before a check that nothing was said.
    static QString notice() { return FancyMessageBox::Instance()->text(); }
    static void clearNotice() { FancyMessageBox::Instance()->setText(QString()); }

    template <typename T>
    static T *part(const QWidget *parent, const char *name)
    {
        // Searches all levels below the parent by object name. Null is returned after the failure
        // is recorded.
        T *found = parent->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QAbstractButton *buttonWithText(const QWidget *parent, const QString &text)
    {
        for (QAbstractButton *b : parent->findChildren<QAbstractButton *>()) {
            if (b->text() == text)
                return b;
        }
        ADD_FAILURE() << "no button " << qPrintable(text);
        return nullptr;
    }
    static QLineEdit *nameField(const CUserInfoWidget *r) { return part<QLineEdit>(r, "lineEditName"); }
    static QLineEdit *passwordField(const CUserInfoWidget *r) { return part<QLineEdit>(r, "lineEditPassword"); }
    static QLineEdit *confirmField(const CUserInfoWidget *r) { return part<QLineEdit>(r, "lineEditConfirmPsw"); }
    static QAbstractButton *okButton(const CUserInfoWidget *r) { return buttonWithText(r, "OK"); }

    // The picture a button shows, to compare with a skin file.
    static QImage shown(const QAbstractButton *button)
    {
        // This and skinPicture() convert to the same image format, so that a comparison weighs the
        // pixels. The size given to skinPicture() has to match the button's icon size.
        return button->icon().pixmap(button->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    static QImage skinPicture(const QString &file, const QSize &size)
    {
        return QIcon(CStyleManager::styleDir() + file).pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // Clicks the row's picture, which runs its rights dialog modally; `act` works the dialog and
    // must close it. Returns once the dialog has closed.
    void withRightsDialog(CUserInfoWidget *r, const std::function<void(CUserAuthorityWidget *)> &act)
    {
        bool seen = false;
        ModalAnswerer::instance().setDialogHandler([&](QWidget *modal) {
            // False leaves any other modal widget unhandled, and `seen` keeps `act` from running
            // twice on the rights dialog.
            auto *dialog = qobject_cast<CUserAuthorityWidget *>(modal);
            if (!dialog || seen)
                return false;
            seen = true;
            act(dialog);
            // The click below returns only when the dialog has closed, so one left open is
            // rejected here; otherwise the test would hang.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog->reject();
            }
            return true;
        });
        part<QAbstractButton>(r, "UserButton")->click();
        // The handler holds references to locals of this function, so it must be removed before
        // they go out of scope.
        ModalAnswerer::instance().setDialogHandler(nullptr);
        EXPECT_TRUE(seen) << "the rights dialog did not open";
    }

    // Declared before the page, so that even without TearDown the page would be destroyed first,
    // as members go in reverse order.
    std::unique_ptr<tarvik::test::RealSkin> m_skin;
    std::unique_ptr<CUserManageWidget> m_page;
};

} // namespace usertest
