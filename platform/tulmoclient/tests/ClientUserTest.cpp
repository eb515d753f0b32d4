// Client users: the first-run account, logins, the user list, rights and cloud accounts.
#include <QTcpServer>
#include <gtest/gtest.h>

#include "CTulmoSession.h"

namespace {

QByteArray text(const char *field) { return QByteArray(field); }

QByteArrayList userNames()
{
    QByteArrayList names;
    Tulmo_UserInfo user = {};
    for (int r = Tulmo_Client_GetFirstUser(&user); r > 0; r = Tulmo_Client_GetNextUser(&user))
        names << text(user.name);
    return names;
}

TEST(ClientUserTest, FirstRunAccountIsAdminWithAnEmptyPassword)
{
    CTulmoSession session;
    ASSERT_TRUE(session.started());
    Tulmo_UserInfo user = {};
    ASSERT_EQ(Tulmo_Client_GetFirstUser(&user), 1);
    EXPECT_EQ(text(user.name), "admin");
    EXPECT_EQ(text(user.password), "");
    EXPECT_EQ(user.level, 0);
    EXPECT_EQ(Tulmo_Client_GetNextUser(&user), 0);
    EXPECT_EQ(Tulmo_Client_GetLoginedUser(&user), Tulmo_Err_UserNotExist) << "nobody is logged in yet";

    struct Case
    {
        const char *name;
        const char *password;
        int expected;
    };
    const Case cases[] = {{"admin", "wrong", Tulmo_Err_InvalidPassword},
                          {"nobody", "", Tulmo_Err_UserNotExist},
                          {"Admin", "", Tulmo_Err_UserNotExist},
                          {"admin", "", Tulmo_Success}};
    for (const Case &c : cases)
        EXPECT_EQ(Tulmo_Client_UserLogin(c.name, c.password, 0, ""), c.expected) << c.name << "/" << c.password;
    ASSERT_EQ(Tulmo_Client_GetLoginedUser(&user), 1);
    EXPECT_EQ(text(user.name), "admin");
    ASSERT_TRUE(session.waitFor(Tulmo_Msg_Window, Tulmo_Wnd_UserLoggedIn)) << "a login posts 3/21";
    EXPECT_EQ(session.messages(Tulmo_Msg_Window, Tulmo_Wnd_UserLoggedIn).size(), 1)
        << "only the successful login";
}

TEST(ClientUserTest, FirstRunAccountComesFromTheSettings)
{
    CTulmoSession session("[Client]\nFirstUserName=boss\nFirstUserPassword=s3cret\n");
    ASSERT_TRUE(session.started());
    EXPECT_EQ(userNames(), QByteArrayList{"boss"});
    EXPECT_EQ(Tulmo_Client_UserLogin("boss", "s3cret", 0, ""), 1);
}

TEST(ClientUserTest, UsersRoundTripAndKeepTheirNamesUnique)
{
    CTulmoSession session;
    ASSERT_EQ(session.loginAdmin(), 1);
    const int op = Tulmo_Client_AddUser("operator", "p'w\"d", 0x5);
    ASSERT_GT(op, 1);
    EXPECT_EQ(Tulmo_Client_AddUser("operator", "", 0xffff), Tulmo_Err_UserExist);
    const int op2 = Tulmo_Client_AddUser("operator2", "", 0xffff);
    ASSERT_GT(op2, op);
    EXPECT_EQ(userNames(), (QByteArrayList{"admin", "operator", "operator2"}));

    Tulmo_UserInfo user = {};
    ASSERT_EQ(Tulmo_Client_GetFirstUser(&user), 1);
    ASSERT_EQ(Tulmo_Client_GetNextUser(&user), 1);
    EXPECT_EQ(user.userId, op);
    EXPECT_EQ(text(user.password), "p'w\"d") << "the editor gets the password back as given";
    EXPECT_EQ(user.level, 1);
    EXPECT_EQ(user.rights, 0x5);

    EXPECT_EQ(Tulmo_Client_EditUser("operator", "operator2", "", 1), Tulmo_Err_UserExist);
    EXPECT_EQ(Tulmo_Client_EditUser("ghost", "ghost2", "", 1), Tulmo_Err_UserNotExist);
    ASSERT_EQ(Tulmo_Client_EditUser("operator", "guard", "newpw", 0x4), 1);
    EXPECT_EQ(Tulmo_Client_UserLogin("guard", "p'w\"d", 0, ""), Tulmo_Err_InvalidPassword);
    ASSERT_EQ(Tulmo_Client_UserLogin("guard", "newpw", 0, ""), 1);
    ASSERT_EQ(Tulmo_Client_GetLoginedUser(&user), 1);
    EXPECT_EQ(user.userId, op) << "a rename keeps the id";

    struct Right
    {
        int right;
        int expected;
    };
    for (const Right r : {Right{2, 1}, Right{0, 0}, Right{9, 0}, Right{-1, 0}, Right{40, 0}})
        EXPECT_EQ(Tulmo_Client_GetUserPower(r.right), r.expected) << "right " << r.right;

    EXPECT_EQ(Tulmo_Client_RemoveUser("guard"), Tulmo_Err_NoPower) << "not the account in use";
    ASSERT_EQ(session.loginAdmin(), 1);
    EXPECT_EQ(Tulmo_Client_GetUserPower(9), 1) << "the administrator holds every right";
    EXPECT_EQ(Tulmo_Client_RemoveUser("admin"), Tulmo_Err_NoPower);
    EXPECT_EQ(Tulmo_Client_RemoveUser("guard"), 1);
    EXPECT_EQ(Tulmo_Client_RemoveUser("guard"), Tulmo_Err_UserNotExist);
    EXPECT_EQ(userNames(), (QByteArrayList{"admin", "operator2"}));
}

TEST(ClientUserTest, CloudLoginGoesToTheCloudServer)
{
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 deadPort = probe.serverPort();
    probe.close();
    CTulmoSession session(QByteArray("[Cloud]\nUrl=127.0.0.1\nPort=") + QByteArray::number(deadPort) + "\n");
    EXPECT_EQ(Tulmo_Client_UserLogin("someone", "pw", 1, ""), Tulmo_Err_ConnectServer)
        << "nothing answers on the configured server";

    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QByteArray serverText = "127.0.0.1";
    session.folder().writeFile(QStringLiteral("config.ini"),
                               QByteArray("[Cloud]\nPort=") + QByteArray::number(server.serverPort()) + "\n");
    session.restart();
    const int result = Tulmo_Client_UserLogin("someone", "pw", 1, serverText.constData());
    EXPECT_LE(result, 0) << "no cloud account can log in without the account service";
    EXPECT_NE(result, Tulmo_Err_ConnectServer);
    EXPECT_EQ(Tulmo_Client_UserLogin("admin", "", 3, ""), Tulmo_Err_NotSupported);
    EXPECT_EQ(Tulmo_Client_GetPlatformCap() & 0x3, 0x3);
}

} // namespace
