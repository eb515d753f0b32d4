// The user editor row: what each row shows, the name rules while typing, the password match,
// the password fields that take only typing, and OK against the store's answers.
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QTest>

#include "UserFixture.h"

using namespace usertest;

namespace {

class UserRowTest : public UserTest
{
protected:
    // Typed one character at a time; QTest has keys for ASCII only, others come as input.
    static void typeText(QLineEdit *field, const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(field, c.toLatin1());
            else
                field->insert(QString(c));
        }
    }

    // The page with admin and the operator "guard" (password "pw1", rights 0x5), guard's row editing.
    CUserInfoWidget *editGuard()
    {
        storeUser("guard", "pw1", 0x5);
        page();
        CUserInfoWidget *guard = row("guard");
        if (guard)
            QTest::mouseClick(part<QToolButton>(guard, "EditDeviceButton"), Qt::LeftButton);
        return guard;
    }
};

TEST_F(UserRowTest, RowsShowPictureRemoveButtonAndTheCurrentUserMark)
{
    storeUser("guard", "pw1");
    page();
    CUserInfoWidget *admin = row("admin");
    CUserInfoWidget *guard = row("guard");
    ASSERT_TRUE(admin && guard);
    EXPECT_EQ(admin->size(), QSize(210, 220));
    EXPECT_EQ(shown(part<QAbstractButton>(admin, "UserButton")), skinPicture("/buttons/user_admin.png", QSize(80, 80)));
    EXPECT_EQ(shown(part<QAbstractButton>(guard, "UserButton")),
              skinPicture("/buttons/user_operator.png", QSize(80, 80)));
    EXPECT_FALSE(part<QToolButton>(admin, "TabCloseButton")->isVisible()) << "the administrator cannot be removed";
    auto *remove = part<QToolButton>(guard, "TabCloseButton");
    EXPECT_TRUE(remove->isVisible());
    EXPECT_EQ(remove->geometry(), QRect(210 - 30, 0, 20, 20));
    EXPECT_TRUE(part<QToolButton>(admin, "ButtonUserTag")->isVisible()) << "admin is logged in";
    EXPECT_FALSE(part<QToolButton>(guard, "ButtonUserTag")->isVisible());
    EXPECT_EQ(part<QToolButton>(admin, "ButtonUserTag")->geometry(), QRect(90, 0, 30, 25));

    // View mode: read-only, masked, no confirmation.
    EXPECT_FALSE(guard->isEditing());
    EXPECT_TRUE(nameField(guard)->isReadOnly());
    EXPECT_FALSE(passwordField(guard)->isEnabled());
    EXPECT_EQ(passwordField(guard)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(passwordField(guard)->text(), "pw1");
    EXPECT_FALSE(confirmField(guard)->isVisible());
    EXPECT_FALSE(okButton(guard)->isVisible());
}

TEST_F(UserRowTest, TheNameFilterUndoesWhatBreaksARuleWithItsNotice)
{
    const QString forbidden = QStringLiteral("User name can not contain <>.[ ] %\"\\ /|:*'?");
    const QString tooLong = QStringLiteral("User name cannot be longer than 64 bits");
    const QString ampersand = QStringLiteral("user name an not begin with &");
    struct Case
    {
        QString start;
        int cursor; // where the key goes; -1 at the end
        QString typed;
        QString expected;
        QString notice;
    };
    QList<Case> cases = {
        {"ab", -1, " ", "ab", QString()},
        {"ab", 0, " ", "ab", QString()},
        {"ab", 1, " ", "ab", forbidden},
        {"", -1, "&", "", ampersand},
        {"", -1, "a&", "a&", QString()},
        {"", -1, "Gate 2", "Gate2", QString()}, // the blank was at the end when typed
        {QString(63, 'n'), -1, "x", QString(63, 'n'), tooLong},
        {QString(62, 'n'), -1, "x", QString(62, 'n') + "x", QString()},
        {QString(31, QChar(0xe9)), -1, QString(QChar(0xe9)), QString(31, QChar(0xe9)), tooLong},
    };
    for (const char c : QByteArray("<>.[]%\\/|:*'?\""))
        cases.append({"ab", -1, QString(QLatin1Char(c)), "ab", forbidden});
    ASSERT_EQ(cases.size(), 9 + 14);

    CUserInfoWidget *guard = editGuard();
    ASSERT_NE(guard, nullptr);
    QLineEdit *name = nameField(guard);
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.start.left(8) + " + " + c.typed));
        name->setText(c.start);
        ASSERT_EQ(name->text(), c.start);
        clearNotice();
        name->setCursorPosition(c.cursor < 0 ? name->text().size() : c.cursor);
        typeText(name, c.typed);
        EXPECT_EQ(name->text(), c.expected);
        EXPECT_EQ(notice(), c.notice);
        EXPECT_EQ(name->cursorPosition(), name->text().size());
    }
    // The row's record is not touched by typing.
    EXPECT_EQ(tarvik::fieldText(guard->userInfo().name), "guard");
}

TEST_F(UserRowTest, AnEmptyNameIsRefusedAtOK)
{
    CUserInfoWidget *guard = editGuard();
    ASSERT_NE(guard, nullptr);
    nameField(guard)->clear();
    EXPECT_EQ(notice(), QString()) << "clearing is accepted while typing";
    QTest::keyClicks(confirmField(guard), "pw1");
    QTest::mouseClick(okButton(guard), Qt::LeftButton);
    EXPECT_EQ(notice(), "Input username please!");
    EXPECT_TRUE(guard->isEditing());
    EXPECT_EQ(nameField(guard)->text(), QString());
    EXPECT_TRUE(stored("guard"));
}

TEST_F(UserRowTest, EditEmptiesTheConfirmationAndOKFollowsTheMatch)
{
    storeUser("open"); // no password
    CUserInfoWidget *guard = editGuard();
    ASSERT_NE(guard, nullptr);
    QLabel *tick = part<QLabel>(guard, "labelConfirmRight");
    EXPECT_EQ(tick->text(), QString::fromUtf8("\u221a"));
    EXPECT_TRUE(confirmField(guard)->isVisible());
    EXPECT_EQ(confirmField(guard)->text(), QString());
    EXPECT_FALSE(okButton(guard)->isEnabled());
    EXPECT_FALSE(tick->isVisible());
    QTest::keyClicks(confirmField(guard), "pw");
    EXPECT_FALSE(okButton(guard)->isEnabled());
    QTest::keyClicks(confirmField(guard), "1");
    EXPECT_TRUE(okButton(guard)->isEnabled());
    EXPECT_TRUE(tick->isVisible());
    QTest::keyClicks(passwordField(guard), "2"); // the password moves away again
    EXPECT_FALSE(okButton(guard)->isEnabled());
    EXPECT_FALSE(tick->isVisible());

    // Cancel, then Edit again: the confirmation starts empty.
    QTest::mouseClick(buttonWithText(guard, "Cancel"), Qt::LeftButton);
    QTest::mouseClick(part<QToolButton>(guard, "EditDeviceButton"), Qt::LeftButton);
    EXPECT_EQ(confirmField(guard)->text(), QString());
    EXPECT_EQ(passwordField(guard)->text(), "pw1");

    CUserInfoWidget *open = row("open");
    QTest::mouseClick(part<QToolButton>(open, "EditDeviceButton"), Qt::LeftButton);
    EXPECT_TRUE(okButton(open)->isEnabled()) << "an empty password matches an empty confirmation";
    EXPECT_TRUE(part<QLabel>(open, "labelConfirmRight")->isVisible());
}

TEST_F(UserRowTest, PasswordFieldsTakeOnlyTyping)
{
    CUserInfoWidget *guard = editGuard();
    ASSERT_NE(guard, nullptr);
    QTest::keyClicks(confirmField(guard), "pw1");
    for (QLineEdit *field : {passwordField(guard), confirmField(guard)}) {
        SCOPED_TRACE(qPrintable(field->objectName()));
        EXPECT_EQ(field->contextMenuPolicy(), Qt::NoContextMenu);
        field->setFocus();
        QTest::mouseDClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(10, field->height() / 2));
        EXPECT_FALSE(field->hasSelectedText()) << "double click";

        // A drag over the text, with the button held.
        field->setCursorPosition(0);
        const QPoint from(3, field->height() / 2), to(field->width() - 3, field->height() / 2);
        QMouseEvent press(QEvent::MouseButtonPress, from, field->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(field, &press);
        QMouseEvent move(QEvent::MouseMove, to, field->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, field->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(field, &release);
        EXPECT_FALSE(field->hasSelectedText()) << "drag";

        QTest::keySequence(field, QKeySequence::SelectAll);
        EXPECT_FALSE(field->hasSelectedText()) << "Select All";

        QApplication::clipboard()->setText("clip");
        QTest::keySequence(field, QKeySequence::Copy);
        EXPECT_EQ(QApplication::clipboard()->text(), "clip") << "Copy";
        QTest::keySequence(field, QKeySequence::Paste);
        EXPECT_EQ(field->text(), "pw1") << "Paste";

        field->end(false);
        QTest::keyClicks(field, "x"); // typing still works
        EXPECT_EQ(field->text(), "pw1x");
        QTest::keyClick(field, Qt::Key_Backspace);
    }
    // The name field is no password: Select All works there.
    QTest::keySequence(nameField(guard), QKeySequence::SelectAll);
    EXPECT_TRUE(nameField(guard)->hasSelectedText());
}

TEST_F(UserRowTest, OKAgainstTheStoresAnswers)
{
    const struct
    {
        const char *what;
        bool fail;    // the store is made to answer failNext; else it answers by itself
        int failNext;
        const char *newName;
        QString notice;
        bool editing;
    } cases[] = {
        {"a taken name", false, 0, "admin", "the user was exist", true},
        {"-2", true, Tulmo_Err_DeviceNotExist, "watch", "the user was exist", true},
        {"-7", true, Tulmo_Err_InvalidPassword, "watch", "User edit error!-7", false},
        {"0", true, 0, "watch", "User edit error!0", false},
    };
    CUserInfoWidget *guard = editGuard();
    ASSERT_NE(guard, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (!guard->isEditing())
            QTest::mouseClick(part<QToolButton>(guard, "EditDeviceButton"), Qt::LeftButton);
        nameField(guard)->setText(c.newName);
        passwordField(guard)->setText("new");
        confirmField(guard)->setText("new");
        clearNotice();
        if (c.fail)
            TulmoTest_FailNext("Tulmo_Client_EditUser", c.failNext);
        QTest::mouseClick(okButton(guard), Qt::LeftButton);
        EXPECT_EQ(notice(), c.notice);
        EXPECT_EQ(guard->isEditing(), c.editing);
        EXPECT_EQ(nameField(guard)->text(), "guard");
        EXPECT_EQ(passwordField(guard)->text(), "pw1");
        EXPECT_EQ(confirmField(guard)->text(), QString());
        EXPECT_EQ(tarvik::fieldText(guard->userInfo().name), "guard");
        const auto kept = stored("guard");
        ASSERT_TRUE(kept);
        EXPECT_EQ(tarvik::fieldBytes(kept->password), "pw1");
    }
    EXPECT_FALSE(notice().contains("pw1"));
}

TEST_F(UserRowTest, CancelRestoresTheStoredNameAndPassword)
{
    CUserInfoWidget *guard = editGuard();
    ASSERT_NE(guard, nullptr);
    QTest::keyClicks(nameField(guard), "x");
    QTest::keyClicks(passwordField(guard), "y");
    QTest::keyClicks(confirmField(guard), "z");
    QTest::mouseClick(buttonWithText(guard, "Cancel"), Qt::LeftButton);
    EXPECT_FALSE(guard->isEditing());
    EXPECT_EQ(nameField(guard)->text(), "guard");
    EXPECT_EQ(passwordField(guard)->text(), "pw1");
    EXPECT_EQ(confirmField(guard)->text(), QString());
    EXPECT_TRUE(stored("guard"));
}

TEST_F(UserRowTest, ARenameOrNewPasswordKeepsTheStoredRights)
{
    CUserInfoWidget *guard = editGuard();
    ASSERT_NE(guard, nullptr);
    nameField(guard)->setText("watch");
    passwordField(guard)->setText("s3cret");
    QTest::keyClicks(confirmField(guard), "s3cret");
    QTest::mouseClick(okButton(guard), Qt::LeftButton);
    EXPECT_EQ(notice(), QString());
    EXPECT_FALSE(guard->isEditing());
    EXPECT_FALSE(stored("guard"));
    const auto renamed = stored("watch");
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->rights, 0x5);
    EXPECT_EQ(tarvik::fieldBytes(renamed->password), "s3cret");
    EXPECT_EQ(tarvik::fieldText(guard->userInfo().name), "watch");
    EXPECT_EQ(guard->userInfo().rights, 0x5);

    // The next rights change goes to the new name.
    withRightsDialog(guard, [](CUserAuthorityWidget *dialog) { dialog->onBtnOk(); });
    const auto after = stored("watch");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->rights, 0x5);
    EXPECT_EQ(tarvik::fieldBytes(after->password), "s3cret");
}

} // namespace
