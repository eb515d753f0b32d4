// The device list page against two simulated recorders: the network search, adding the found
// devices to a group, the connection state and status of added devices, the row dialogs, and a
// device added by hand or edited with a wrong password.
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "DevicePageDriver.h"
#include "ModalAnswerer.h"
#include "SkinShots.h"
#include "devices/CChoiceGroupdlg.h"
#include "devices/CDeviceLoginDlg.h"
#include "devices/CModifyIPWidget.h"
#include "core/CMainIni.h"
#include "facade/CSearchDeviceThread.h"
#include "core/TextField.h"
#include "shell/CFuncWidgetManager.h"
#include "widgets/CMyIpAddrEdit.h"

using namespace tarvik::test;
using tarvik::fieldText;

namespace {

// Column of the added list whose text tells the connection state. The tests compare it with exact
// wording such as "Connected" or "Invalid Password", so a changed text in the page breaks them.
constexpr int ConnectColumn = 6;

// Runs the page over live simulated recorders: DevsimTest starts them and logs in, DevicePageTest
// owns the page and its driver d. A test calls makePage() itself, so it can prepare groups,
// devices or settings beforehand.
class DeviceListSearchTest : public DevicePageTest<DevsimTest>
{
protected:
    // The base text ends with a line break, so the appended section header starts on its own line.
    // SetUp writes config() to config.ini before the settings are read, which is why overriding it
    // is enough.
    QByteArray config() const override { return DevsimTest::config() + "[Local]\nSearchDeviceTime=3\n"; }
    // Judges by the text shown in the row, not by the stored record. A device without a row gives
    // an empty text and so counts as not connected.
    bool connected(long id) const { return d.addedText(id, ConnectColumn) == "Connected"; }
};

TEST_F(DeviceListSearchTest, SearchFindsBothAndAddsTheCheckedOnesToTheChosenGroup)
{
    const long lobby = addGroup("Lobby");
    makePage();
    d.button("IPV4 Search")->click();
    // Rows alone are not enough, because they can be there while the search still runs; the button
    // is disabled during a search and its return marks the end.
    ASSERT_TRUE(waitFor([&] { return d.searched()->rowCount() == 2 && d.button("IPV4 Search")->isEnabled(); }, 20000));
    EXPECT_TRUE(d.searchTable()->isEnabled());
    EXPECT_EQ(d.label("labelOnlineDevicesNum"), "2");
    QStringList addresses;
    for (int row = 0; row < 2; ++row)
        addresses << d.searched()->index(row, 3).data().toString();
    // The recorders may answer in either order, so the addresses are sorted before comparing. Both
    // use the same port and differ only in the loopback address.
    addresses.sort();
    EXPECT_EQ(addresses, (QStringList{QStringLiteral("127.0.0.1:%1").arg(m_devsim.port()),
                                      QStringLiteral("127.0.0.2:%1").arg(m_devsim.port())}));

    // No row is checked yet, so Add must stop at a notice instead of opening a dialog.
    d.button("Add")->click();
    EXPECT_EQ(notice(), "Please select one item in the above!");

    // Either question cancelled: nothing is added and the marks stay.
    bool cancelGroup = true;
    // Collects the dialogs in the order they open. The handler captures this list and cancelGroup
    // by reference, so the one handler serves both rounds and the list keeps growing across them.
    QStringList asked;
    ModalAnswerer::instance().setDialogHandler([&](QWidget *modal) {
        if (auto *groups = qobject_cast<CChoiceGroupdlg *>(modal)) {
            asked << "group";
            if (cancelGroup) {
                groups->cancelButton()->click();
                return true;
            }
            groups->groupBox()->setCurrentIndex(groups->groupBox()->findText("Lobby"));
            groups->saveButton()->click();
            return true;
        }
        if (auto *login = qobject_cast<CDeviceLoginDlg *>(modal)) {
            asked << "login:" + login->userField()->text();
            if (cancelGroup) {
                login->reject();
                return true;
            }
            login->passwordField()->setText(""); // the recorders' account has no password
            buttonWithText(login, "OK")->click();
            return true;
        }
        return false;
    });
    DevicePageDriver::selectAll(d.searchTable())->setChecked(true);
    d.button("Add")->click();
    // Cancelling the group question ends the adding before the login question is reached, hence a
    // single entry.
    EXPECT_EQ(asked, QStringList{"group"});
    EXPECT_EQ(d.added()->rowCount(), 0);
    EXPECT_EQ(d.searched()->item(1, 0)->checkState(), Qt::Checked);

    // The rows are still checked from the cancelled round, so the second Add works on the same two
    // devices without marking them again.
    cancelGroup = false;
    d.button("Add")->click();
    // The first "group" is from the cancelled round; the second round adds "group" and
    // "login:admin". Two devices are added but the account is asked for once, with the user name
    // already filled in.
    EXPECT_EQ(asked, (QStringList{"group", "group", "login:admin"}));
    EXPECT_EQ(d.searched()->rowCount(), 0) << "added devices leave the search list";
    EXPECT_EQ(d.label("labelOnlineDevicesNum"), "0");
    EXPECT_FALSE(DevicePageDriver::selectAll(d.searchTable())->isChecked());
    ASSERT_EQ(d.added()->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        // The list's order is not assumed: the id is taken from the row's first item, and later
        // lookups go by that id.
        const long id = d.added()->item(row, 0)->data(RoleId).toLongLong();
        SCOPED_TRACE(id);
        EXPECT_EQ(device(id).groupId, lobby);
        EXPECT_EQ(d.addedText(id, 5), "Lobby");
        // Logging in goes on after Add has returned, so the state has to be waited for.
        EXPECT_TRUE(waitFor([&] { return connected(id); })) << "the device logs in with the given account";
    }
    EXPECT_EQ(d.label("labelOnlineNum"), "2");
}

TEST_F(DeviceListSearchTest, DefaultAccountOfTheSettingsIsUsedWithoutAsking)
{
    // SetUp has already loaded the settings, so the file is written again with the extra section
    // and then reread, before the page exists. The password is wrong on purpose: the recorders'
    // account has an empty one, so only a refused login can prove that the configured value was
    // sent.
    m_folder.writeFile("config.ini", config() + "[DefaultDeviceInfo]\nDefaultUser=admin\nDefaultPwd=wrong\n");
    CMainIni::initData();
    search();
    makePage();
    ModalAnswerer::instance().setDialogHandler([](QWidget *modal) {
        if (auto *groups = qobject_cast<CChoiceGroupdlg *>(modal)) {
            // Saved without choosing a group, which leaves the device in group 0, as checked
            // below.
            groups->saveButton()->click();
            return true;
        }
        // A login question would land here and fail the test, because the account must come from
        // the settings.
        ADD_FAILURE() << "asked " << modal->objectName().toStdString();
        return false;
    });
    // Only the first found row is checked, so exactly one device may move to the added list.
    DevicePageDriver::check(d.searched(), 0, true);
    d.button("Add")->click();
    ASSERT_EQ(d.added()->rowCount(), 1);
    const long id = d.added()->item(0, 0)->data(RoleId).toLongLong();
    EXPECT_EQ(device(id).groupId, 0);
    EXPECT_TRUE(waitFor([&] { return d.addedText(id, ConnectColumn) == "Invalid Password"; }))
        << "the settings' password went to the device";
}

TEST_F(DeviceListSearchTest, AddedListShowsConnectionAndStatus)
{
    const long first = addOnline(1);
    const long second = addOnline(2);
    makePage();
    // The devices were online before the page was made; this waits until their rows say so too.
    ASSERT_TRUE(waitFor([&] { return connected(first) && connected(second); }));
    EXPECT_EQ(d.label("labelOnlineNum"), "2");

    d.rowButton(second, "RefreshButton")->click();
    // The disk button becoming enabled is the sign that the refreshed status has arrived. The
    // version and the tooltips are read only after it.
    ASSERT_TRUE(waitFor([&] { return d.rowButton(second, "DiskStatusButton")->isEnabled(); }));
    EXPECT_EQ(d.addedText(second, 4), "V4.03.R11.00000117.10001.131900");
    EXPECT_EQ(d.rowButton(second, "DiskStatusButton")->toolTip(), "Total Space:0MB\nRemain Space:0MB");
    EXPECT_EQ(d.rowButton(second, "RecordStatusButton")->toolTip(),
              "Channel1:unRecord\nChannel2:unRecord\nChannel3:unRecord\nChannel4:unRecord");

    // A recorder that stops answering goes offline.
    ASSERT_EQ(m_devsim.control("freeze 2"), "OK");
    // The recorder is already frozen when its connection is cut, and it stays so until the thaw
    // below. The configured ReconnectMs=300 means that new attempts follow quickly, so a cut alone
    // might pass too briefly to be seen in the row.
    ASSERT_EQ(m_devsim.control("cut 2"), "OK");
    ASSERT_TRUE(waitFor([&] { return !connected(second); }, 20000));
    // Losing one recorder must not touch the other: the count falls from 2 to 1, not to 0.
    EXPECT_TRUE(connected(first));
    EXPECT_EQ(d.label("labelOnlineNum"), "1");
    ASSERT_EQ(m_devsim.control("thaw 2"), "OK");
    // Nothing is pressed here; the row has to return to "Connected" by itself after the thaw.
    EXPECT_TRUE(waitFor([&] { return connected(second); }, 20000));
}

TEST_F(DeviceListSearchTest, RowDialogsShowTheSerialCodeAndTheAddress)
{
    const long id = addOnline(1);
    search();
    makePage();
    QString serial, code, address;
    // The handler reads the dialogs while they are open and then closes them. A click on a row
    // button returns after that, so the strings can be compared on the very next line.
    ModalAnswerer::instance().setDialogHandler([&](QWidget *modal) {
        if (modal->objectName() == "BoxDialog_CShowDimenCode") {
            serial = modal->findChild<QLineEdit *>("labelSnQRCodeText")->text();
            const QPixmap picture = modal->findChild<QLabel *>("labelSnQRCode")->pixmap(Qt::ReturnByValue);
            // A missing picture becomes an empty text, so the comparison below fails plainly
            // instead of decoding nothing.
            code = picture.isNull() ? QString() : decodeQrCode(picture.toImage());
            modal->findChild<QAbstractButton *>("SysClose")->click();
            return true;
        }
        if (modal->objectName() == "CModifyDeviceIP") {
            address = modal->findChild<CMyIpAddrEdit *>("lineEditIPAddress")->text();
            // Cancelled, because the test only reads the address and must leave the recorder's own
            // unchanged.
            buttonWithText(modal, "Cancel")->click();
            return true;
        }
        return false;
    });
    d.rowButton(id, "DimenCodeImageButton")->click();
    EXPECT_EQ(serial, "TVRK51A001");
    EXPECT_EQ(code, "TVRK51A001");
    d.rowButton(id, "ModifyIpButton")->click();
    EXPECT_EQ(address, "127.0.0.1");
}

TEST_F(DeviceListSearchTest, ManualAddByAddressAndAnEditWithAWrongPassword)
{
    makePage();
    QString password;
    // Adding and editing use a dialog with the same object name, so the window title tells them
    // apart. The password is captured by reference and read when the dialog opens; it must be set
    // before the edit button is clicked.
    ModalAnswerer::instance().setDialogHandler([&](QWidget *modal) {
        if (modal->objectName() != "BoxDialog_CDeviceEditDlg")
            return false;
        if (modal->windowTitle() == "Add Device") {
            // Only name, address and port are filled in. The account stays as the dialog offers
            // it, and the wait for "Connected" below shows that it is accepted.
            modal->findChild<QLineEdit *>("DeviceName")->setText("By hand");
            modal->findChild<QLineEdit *>("IPorDomain")->setText(m_devsim.address(2));
            modal->findChild<QLineEdit *>("Port")->setText(QString::number(m_devsim.port()));
        } else {
            modal->findChild<QLineEdit *>("Password")->setText(password);
        }
        buttonWithText(modal, "OK")->click();
        return true;
    });
    d.button("Manual Add")->click();
    ASSERT_EQ(d.added()->rowCount(), 1);
    const long id = d.added()->item(0, 0)->data(RoleId).toLongLong();
    EXPECT_EQ(fieldText(device(id).address), "127.0.0.2");
    ASSERT_TRUE(waitFor([&] { return connected(id); }));

    password = "wrong";
    d.rowButton(id, "EditDeviceButton")->click();
    EXPECT_TRUE(waitFor([&] { return d.addedText(id, ConnectColumn) == "Invalid Password"; }));
    EXPECT_EQ(d.addedText(id, 9), "0") << "no connection is counted";
    EXPECT_NE(CModelManager::Instance()->findDeviceItem(ModelDeviceTree, id), nullptr) << "it stays in the live tree";
    // The empty password is the right one for the recorders, so this second edit must bring the
    // same row back to "Connected".
    password = "";
    d.rowButton(id, "EditDeviceButton")->click();
    EXPECT_TRUE(waitFor([&] { return connected(id); }));
}

TEST_F(DeviceListSearchTest, FoundDeviceAddressChangesFromItsRow)
{
    search();
    makePage();
    // Stays -1 when no name matches, which the assertion after the loop catches before the row is
    // used as an index.
    int row = -1;
    for (int r = 0; r < d.searched()->rowCount(); ++r)
        row = d.searched()->index(r, 1).data().toString() == "127.0.0.2" ? r : row;
    ASSERT_GE(row, 0);
    const QModelIndex address = d.searched()->index(row, 3);
    emit d.searchTable()->doubleClicked(address); // as the view reports a double click
    // The editor is a child widget of the page and not a modal dialog, so it is looked up here
    // rather than answered by a handler.
    auto *editor = m_page->findChild<CModifyIPWidget *>();
    ASSERT_NE(editor, nullptr) << "a double click opens the address editor";
    editor->setIP("127.0.0.9");
    editor->onSave();
    EXPECT_EQ(notice(), "Success!");
    EXPECT_EQ(d.searched()->index(row, 3).data().toString(), QStringLiteral("127.0.0.9:%1").arg(m_devsim.port()));
    EXPECT_EQ(d.searched()->index(row, 1).data().toString(), "127.0.0.9") << "the name showed the old address";
    EXPECT_EQ(d.searched()->item(row, 0)->data(RoleIP).toString(), "127.0.0.9");
    EXPECT_EQ(d.searched()->item(row, 3)->data(RoleSubmask).toString(), "255.0.0.0");
}

TEST_F(DeviceListSearchTest, ClosingThePageDuringASearchWaitsForItsEnd)
{
    makePage();
    d.button("IPV4 Search")->click();
    // The disabled button shows that the search has begun; closing the page earlier would test
    // nothing.
    ASSERT_TRUE(waitFor([&] { return !d.button("IPV4 Search")->isEnabled(); }));
    // The thread comes from CFuncWidgetManager, not from the page, and is still queried after the
    // page is destroyed.
    CSearchDeviceThread *search = CFuncWidgetManager::Instance()->getSearchThread();
    ASSERT_TRUE(search->isRunning());
    QElapsedTimer clock;
    clock.start();
    m_page.reset();
    // Checked at once and without waitFor: the page's destructor itself has to block until the
    // thread has ended.
    EXPECT_FALSE(search->isRunning()) << "the page's end waited for the search";
    EXPECT_LT(clock.elapsed(), 15000) << "within the search time, not for ever";
    // Running the event loop delivers what the thread had queued, so a signal still bound to the
    // destroyed page would show up here.
    spin(100); // the search's last signals find no page
}

// A recorder that comes back with another device key: its row says that its identity changed and
// is not trusted, and counts no connection.
TEST_F(DeviceListSearchTest, AChangedDeviceKeyIsSaidInItsRow)
{
    const long id = addOnline(1);
    makePage();
    // The first connection must succeed with the old key, otherwise there is no known identity
    // that could change.
    ASSERT_TRUE(waitFor([&] { return connected(id); }));
    m_devsim.kill();
    ASSERT_TRUE(waitFor([&] { return !connected(id); }, 20000));
    // The key file is removed while the recorder is stopped, so the restart has to come up with a
    // new key. The removal is asserted, because with the old key left in place the row would
    // simply reconnect.
    ASSERT_TRUE(QFile::remove(m_devsim.stateDir() + "/device-1/host.key"));
    ASSERT_TRUE(m_devsim.restart()) << m_devsim.error().toStdString();
    ASSERT_TRUE(waitFor([&] { return d.addedText(id, ConnectColumn) == "Device identity changed, not trusted"; }, 20000))
        << d.addedText(id, ConnectColumn).toStdString();
    EXPECT_EQ(d.addedText(id, 9), "0");
    EXPECT_EQ(d.added()->index(d.addedRow(id), ConnectColumn).data(Qt::ToolTipRole).toString(),
              "Device identity changed, not trusted")
        << "the narrow column tells it whole on hovering";
    processEvents(300);
    saveShot(m_page->grab(), "DeviceList-untrusted-row.png");
}

} // namespace
