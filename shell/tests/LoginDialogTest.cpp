#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "ModalAnswerer.h"
#include "MouseDrive.h"
#include "TempAppFolder.h"
#include "core/CMainIni.h"
#include "facade/CGlobalLogic.h"
#include "shell/CLoginDlg.h"
#include "platform/common/cipher/StringCipher.h"
#include "widgets/FancyMessageBox.h"

namespace {

// A fresh application folder with TulmoClient's client store, whose first-run administrator
// gets the password "secret".
class LoginDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { start({}); }
    void TearDown() override
    {
        tarvik::test::ModalAnswerer::instance().setDialogHandler(nullptr);
        CGlobalLogic::Uninstance();
    }
    void start(const QByteArray &config)
    {
        CGlobalLogic::Uninstance();
        ASSERT_TRUE(folder.writeFile("config.ini", config));
        CMainIni::initData();
        QDir().mkpath(folder.filePath("data/users/admin"));
        CGlobalLogic *facade = CGlobalLogic::Instance();
        // The first start of the folder gives the administrator an empty password.
        if (facade->userLogin("admin", "", 0, "") <= 0)
            ASSERT_GT(facade->userLogin("admin", "secret", 0, ""), 0);
        ASSERT_GT(facade->modifyUser("admin", "admin", "secret", 0x3ff), 0);
    }
    static QLineEdit *edit(CLoginDlg &d, const char *name) { return d.findChild<QLineEdit *>(name); }
    static QToolButton *button(CLoginDlg &d, const char *text)
    {
        for (QToolButton *b : d.findChildren<QToolButton *>("CommonToolButton"))
            if (b->text() == text)
                return b;
        return nullptr;
    }
    static QCheckBox *remember(CLoginDlg &d) { return d.findChild<QCheckBox *>("CommonCheckButton"); }
    static QString notice() { return FancyMessageBox::Instance()->text(); }
    QByteArray settingsText() const
    {
        QFile f(folder.filePath("config.ini"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    tarvik::test::TempAppFolder folder;
};

} // namespace

TEST_F(LoginDialogTest, LogsInAndReportsABadPasswordOrAnEmptyName)
{
    CLoginDlg dialog;
    EXPECT_EQ(dialog.objectName(), "LoginDlg");
    EXPECT_NE(dialog.findChild<QLabel *>("Licence"), nullptr);
    dialog.show();
    edit(dialog, "UserName")->setText("admin");
    edit(dialog, "Password")->setText("wrong");
    EXPECT_FALSE(dialog.onAccept());
    EXPECT_EQ(notice(), "Invalid Password");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(edit(dialog, "Password")->text(), "wrong"); // the entered texts stay

    edit(dialog, "UserName")->clear();
    EXPECT_FALSE(dialog.onAccept());
    EXPECT_EQ(notice(), "Identification failed: user is empty!");

    edit(dialog, "UserName")->setText("nobody");
    edit(dialog, "Password")->setText("secret");
    EXPECT_FALSE(dialog.onAccept());
    EXPECT_EQ(notice(), "User Not Exist");

    edit(dialog, "UserName")->setText("admin");
    QTest::mouseClick(button(dialog, "Login"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    Tulmo_UserInfo user{};
    ASSERT_GT(CGlobalLogic::Instance()->getCurrentUser(&user), 0);
    EXPECT_STREQ(user.name, "admin");
}

TEST_F(LoginDialogTest, ReturnTheKeypadEnterAndTheButtonAllLogInAndExitRejects)
{
    // The dialog is window-modal: keep the modal answerer from closing it while it waits.
    tarvik::test::ModalAnswerer::instance().setDialogHandler(
        [](QWidget *w) { return qobject_cast<CLoginDlg *>(w) != nullptr; });
    const auto triggers = {0, 1, 2};
    for (int how : triggers) {
        CLoginDlg dialog;
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        edit(dialog, "UserName")->setText("admin");
        edit(dialog, "Password")->setText("secret");
        if (how == 0)
            QTest::keyClick(edit(dialog, "Password"), Qt::Key_Return);
        else if (how == 1)
            QTest::mouseClick(button(dialog, "Login"), Qt::LeftButton);
        else
        {
            // Through the shortcut map; a button's shortcut clicks it after a short animation.
            QTest::keyClick(dialog.windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
            QTest::qWaitFor([&] { return dialog.result() == QDialog::Accepted; }, 5000);
        }
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << how;
    }
    CLoginDlg dialog;
    EXPECT_EQ(button(dialog, "Login")->shortcut(), QKeySequence(Qt::KeypadModifier | Qt::Key_Enter));
    dialog.show();
    QTest::mouseClick(button(dialog, "Exit"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    edit(dialog, "UserName")->setText(QString(40, 'u'));
    EXPECT_EQ(edit(dialog, "UserName")->text().size(), 32);
    EXPECT_EQ(edit(dialog, "Password")->maxLength(), 32);
}

TEST_F(LoginDialogTest, TheRememberedPasswordIsKeptOnlyEnciphered)
{
    {
        CLoginDlg dialog;
        dialog.show();
        edit(dialog, "UserName")->setText("admin");
        edit(dialog, "Password")->setText("secret");
        remember(dialog)->setChecked(true);
        ASSERT_TRUE(dialog.onAccept());
    }
    const QByteArray stored = settingsText();
    EXPECT_FALSE(stored.contains("secret"));
    QSettings ini(folder.filePath("config.ini"), QSettings::IniFormat);
    const QString hex = ini.value("Login/password").toString();
    EXPECT_FALSE(hex.isEmpty());
    EXPECT_TRUE(QRegExp("[0-9A-F]+").exactMatch(hex)) << hex.toStdString();
    EXPECT_TRUE(ini.value("Login/savepassword").toBool());
    EXPECT_EQ(ini.value("Login/username").toString(), "admin");
    {
        CLoginDlg again;
        EXPECT_EQ(edit(again, "UserName")->text(), "admin");
        EXPECT_EQ(edit(again, "Password")->text(), "secret");
        EXPECT_TRUE(remember(again)->isChecked());
        again.show();
        remember(again)->setChecked(false);
        ASSERT_TRUE(again.onAccept());
    }
    QSettings after(folder.filePath("config.ini"), QSettings::IniFormat);
    EXPECT_EQ(after.value("Login/password").toString(), "");
    EXPECT_FALSE(after.value("Login/savepassword").toBool());
    CLoginDlg third;
    EXPECT_EQ(edit(third, "UserName")->text(), "admin");
    EXPECT_EQ(edit(third, "Password")->text(), "");
    EXPECT_FALSE(remember(third)->isChecked());
}

// A password remembered under the cipher key every installation shares is read once and kept
// from then on sealed under this installation's own store key; another installation cannot read it.
TEST_F(LoginDialogTest, ARememberedPasswordOfTheEarlierFormIsSealedAgain)
{
    char earlier[256] = {};
    ASSERT_TRUE(EncryptStringEX("secret", earlier));
    CMainIni::setUser("admin", QString::fromLatin1(earlier), 0);
    CMainIni::setSavePassword(true);
    {
        CLoginDlg dialog;
        EXPECT_EQ(edit(dialog, "Password")->text(), "secret");
    }
    QSettings ini(folder.filePath("config.ini"), QSettings::IniFormat);
    const QString sealed = ini.value("Login/password").toString();
    EXPECT_NE(sealed, QString::fromLatin1(earlier)) << "written again in the installation's form";
    EXPECT_TRUE(QRegExp("[0-9A-F]+").exactMatch(sealed)) << sealed.toStdString();
    char plain[256] = {};
    EXPECT_FALSE(DecryptStringEX(sealed.toLatin1().constData(), plain) && QByteArray(plain) == "secret")
        << "the shared key no longer opens it";
    QString opened;
    ASSERT_TRUE(CGlobalLogic::Instance()->unsealSecret(sealed, &opened));
    EXPECT_EQ(opened, "secret");
    {
        CLoginDlg again;
        EXPECT_EQ(edit(again, "Password")->text(), "secret");
    }
    EXPECT_EQ(QSettings(folder.filePath("config.ini"), QSettings::IniFormat).value("Login/password").toString(), sealed)
        << "a sealed value stays as it is";

    // Sealed values are this installation's: altered or foreign ones do not open.
    QString altered = sealed;
    altered[altered.size() - 1] = altered.endsWith('0') ? '1' : '0';
    EXPECT_FALSE(CGlobalLogic::Instance()->unsealSecret(altered, &opened));
    EXPECT_FALSE(CGlobalLogic::Instance()->unsealSecret(QStringLiteral("00112233"), &opened));
}

TEST_F(LoginDialogTest, AutomaticLoginThatFailsShowsTheDialog)
{
    CMainIni::setAutoLogin(true);
    CMainIni::setUser("admin", "", 0); // no remembered password: the hidden try fails
    int shown = 0;
    tarvik::test::ModalAnswerer::instance().setDialogHandler([&](QWidget *w) {
        auto *dialog = qobject_cast<CLoginDlg *>(w);
        if (!dialog)
            return false;
        ++shown;
        edit(*dialog, "Password")->setText("secret");
        QTest::keyClick(edit(*dialog, "Password"), Qt::Key_Return);
        return true;
    });
    {
        CLoginDlg dialog;
        EXPECT_TRUE(CLoginDlg::loginAtStartUp(dialog));
        EXPECT_EQ(shown, 1);
    }

    // With the right remembered password nothing is shown and nothing is stored.
    CLoginDlg remembering;
    remembering.show();
    edit(remembering, "Password")->setText("secret");
    remember(remembering)->setChecked(true);
    ASSERT_TRUE(remembering.onAccept());
    const QByteArray before = settingsText();
    CLoginDlg dialog;
    EXPECT_TRUE(CLoginDlg::loginAtStartUp(dialog));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(settingsText(), before);
    CMainIni::setAutoLogin(false);
}

TEST_F(LoginDialogTest, AccountTypesFollowTheCapabilityBitsAndAreNeverShown)
{
    struct Case
    {
        int bits;
        int remembered;
        QStringList entries;
        int type;     // passed to the login
        bool link;    // registration link on show
    };
    const Case cases[] = {
        {0b0001, 0, {"Local"}, 0, false},
        {0b0011, 1, {"Local", "Cloud"}, 1, true},
        {0b0011, 0, {"Local", "Cloud"}, 0, false},
        {0b1001, 3, {"Local", "ARSP"}, 3, false},
        {0b0010, 0, {"Cloud"}, 1, true},
        {0b0000, 2, {}, 0, false},
        {0b0101, 1, {"Local", "Platform"}, 0, false}, // remembered type not offered: none current
    };
    CLoginDlg dialog;
    dialog.show();
    auto *combo = dialog.findChild<QComboBox *>("comboBoxAccountType");
    for (const Case &c : cases) {
        dialog.offerAccountTypes(c.bits, c.remembered);
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        EXPECT_EQ(entries, c.entries) << c.bits;
        EXPECT_EQ(dialog.accountType(), c.type) << c.bits;
        EXPECT_FALSE(combo->isVisible());
        EXPECT_FALSE(dialog.findChild<QLabel *>("labelAccountType")->isVisible());
        EXPECT_EQ(dialog.findChild<QLabel *>("labelRegister")->isVisible(), c.link) << c.bits;
        EXPECT_EQ(dialog.findChild<QLabel *>("labelNoAccount")->isVisible(), c.link) << c.bits;
    }
}

TEST_F(LoginDialogTest, ACloudLoginWithNothingAnsweringFailsCleanly)
{
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 closed = probe.serverPort();
    probe.close();
    start("[Cloud]\nUrl=127.0.0.1\nPort=" + QByteArray::number(closed) + "\n");
    CLoginDlg dialog;
    dialog.show();
    dialog.offerAccountTypes(0b0011, 1);
    edit(dialog, "UserName")->setText("someone@example");
    edit(dialog, "Password")->setText("pw");
    EXPECT_FALSE(dialog.onAccept());
    EXPECT_EQ(notice(), "Connect Server Error!");
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(LoginDialogTest, TheRegistrationAddressIsEscapedAndOnlyWebAddressesAreLinked)
{
    const struct { const char *address; const char *text; } cases[] = {
        {"http://127.0.0.1/login.do?method=register", "<a href=\"http://127.0.0.1/login.do?method=register\">Register</a>"},
        {"http://127.0.0.1/r?a=1&b=2", "<a href=\"http://127.0.0.1/r?a=1&amp;b=2\">Register</a>"},
        {"https://127.0.0.1/a\"><b>x</b>", "Register"}, // not a well-formed address: no link
        {"javascript:alert(1)", "Register"},
        {"file:///etc/passwd", "Register"},
        {"", "Register"},
    };
    for (const auto &c : cases) {
        start(QByteArray("[Cloud]\nRegisterUrl=\"") + c.address + "\"\n");
        CLoginDlg dialog;
        EXPECT_EQ(dialog.findChild<QLabel *>("labelRegister")->text(), QString(c.text)) << c.address;
    }
}

TEST_F(LoginDialogTest, PressingAnywhereOnTheSurfaceDragsTheDialog)
{
    CLoginDlg dialog;
    dialog.move(100, 100);
    dialog.show();
    const QPoint before = dialog.pos();
    mouse::drag(&dialog, QPoint(250, 20), {QPoint(15, 10), QPoint(40, 25)});
    EXPECT_EQ(dialog.pos(), before + QPoint(40, 25));
}
