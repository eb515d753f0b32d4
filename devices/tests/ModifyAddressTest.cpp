// Changing device addresses against simulated recorders: a searched device without logging in
// (the search list's address editor) and an added device through its session (the dialog), with
// the mask and gateway checks and the answers that belong to other devices.
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "DevicesFixture.h"
#include "devices/CItemModifyIPDelegate.h"
#include "devices/CModifyDeviceIP.h"
#include "devices/CModifyIPWidget.h"
#include "core/TextField.h"
#include "platform/tulmoclient/TulmoTest.h"
#include "widgets/CMyIpAddrEdit.h"
#include "widgets/CWaitingWidget.h"

using namespace tarvik::test;
using tarvik::fieldText;

namespace {

// Changes recorder addresses over two routes and confirms the outcome with a new network search,
// not only from what the interface reports. The search list's cell editor, opened by
// openSearchEditor, works on a device that is not logged in. The CModifyDeviceIP dialog is filled
// by setWnd for a serial and MAC, and its tests first bring the device online with addOnline. Each
// test searches before it opens either one. Results are read from the ipSaved signal, the notice,
// the dialog's result and its request().
class ModifyAddressTest : public DevsimTest
{
protected:
    void destroyWidgets() override
    {
        m_dialog.reset();
        m_page.reset();
    }

    // The search-list row of a recorder, found by its serial.
    int searchRow(int k) const
    {
        QStandardItemModel *list = model(ModelLanSearchList);
        for (int row = 0; row < list->rowCount(); ++row) {
            // The item in the address column also carries the serial, so the row found here is the
            // one to edit in column 3. A recorder missing from the list gives -1.
            if (list->item(row, 3)->data(RoleSerial).toString() == serial(k))
                return row;
        }
        return -1;
    }
    // Serial and MAC must match what the simulator reports, and both patterns hold for one-digit k
    // only: 2 gives TVRK51A002 and 02:54:56:00:00:02.
    static QString serial(int k) { return QStringLiteral("TVRK51A00%1").arg(k); }
    static QString mac(int k) { return QStringLiteral("02:54:56:00:00:0%1").arg(k); }
    // The address a new search reports for recorder k.
    QString searchedAddress(int k)
    {
        // The search fills the list afresh, so rows found earlier should be looked up again
        // afterwards.
        search();
        Tulmo_LanDeviceInfo record;
        return searched(serial(k) + "_" + mac(k), &record) ? fieldText(record.ip) : QString();
    }

    // The search list on a page, with the address editor on its address column.
    CModifyIPWidget *openSearchEditor(int row)
    {
        // Replacing the page deletes the previous one with its view, delegate and any open editor.
        // Pointers kept from an earlier call are invalid after this.
        m_page = std::make_unique<QWidget>();
        m_page->resize(900, 500);
        auto *view = new QTableView(m_page.get());
        view->setGeometry(10, 10, 880, 480);
        view->setModel(model(ModelLanSearchList));
        m_delegate = new CItemModifyIPDelegate(m_page.get());
        view->setItemDelegateForColumn(3, m_delegate);
        // Shown before editing, so that the view is laid out when the editor takes its position
        // from the cell.
        m_page->show();
        view->edit(model(ModelLanSearchList)->index(row, 3));
        // This rectangle is in viewport coordinates; it has to be mapped to the page before it can
        // be compared with the editor's geometry.
        m_cell = view->visualRect(model(ModelLanSearchList)->index(row, 3));
        m_view = view;
        // Searched from the page, because the editor is a child of the page and not of the
        // viewport.
        return m_page->findChild<CModifyIPWidget *>();
    }

    void setAddresses(const QString &ip, const QString &mask, const QString &gateway)
    {
        child<CMyIpAddrEdit>(m_dialog.get(), "lineEditIPAddress")->setText(ip);
        child<CMyIpAddrEdit>(m_dialog.get(), "lineEditNetMask")->setText(mask);
        child<CMyIpAddrEdit>(m_dialog.get(), "lineEditDefaultGateWay")->setText(gateway);
    }
    QString shownAddress() const { return child<CMyIpAddrEdit>(m_dialog.get(), "lineEditIPAddress")->text(); }
    void click(const char *button) { child<QToolButton>(m_dialog.get(), button)->click(); }

    std::unique_ptr<QWidget> m_page;
    // Both the view and the delegate belong to m_page and are valid only as long as that page is.
    QTableView *m_view = nullptr;
    CItemModifyIPDelegate *m_delegate = nullptr;
    QRect m_cell;
    std::unique_ptr<CModifyDeviceIP> m_dialog;
};

TEST_F(ModifyAddressTest, SearchedDeviceChangesItsAddressWithoutLogin)
{
    search();
    const int row = searchRow(2);
    ASSERT_GE(row, 0);
    CModifyIPWidget *editor = openSearchEditor(row);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectName(), "ItemDelegateWidget");
    EXPECT_EQ(editor->getIndex(), row);
    EXPECT_EQ(editor->getID(), serial(2) + "_" + mac(2));
    EXPECT_EQ(editor->getIP(), "127.0.0.2");
    EXPECT_EQ(editor->getPort(), m_devsim.port());
    EXPECT_EQ(editor->getSubmask(), "255.0.0.0");
    EXPECT_EQ(editor->getGateway(), "127.0.0.1");
    // 170 wide, 154 high, centred on the cell, on the page rather than inside the viewport.
    EXPECT_EQ(editor->parentWidget(), m_page.get());
    EXPECT_EQ(editor->size(), QSize(170, 154));
    const QPoint cellCentre = m_view->viewport()->mapTo(m_page.get(), m_cell.center());
    // An even width of 170 has no middle pixel, so the two centres may differ by one.
    EXPECT_LE(std::abs(editor->geometry().center().x() - cellCentre.x()), 1);
    // Vertically the editor starts at the top edge of the cell; only its horizontal position is
    // centred.
    EXPECT_EQ(editor->y(), m_view->viewport()->mapTo(m_page.get(), m_cell.topLeft()).y());

    QSignalSpy saved(m_delegate, &CItemModifyIPDelegate::ipSaved);
    child<QLineEdit>(editor, "lineEditPassword")->setText("wrong");
    // Returns only when the outcome is known, so the notice can be checked at once without
    // waiting.
    editor->onSave();
    EXPECT_EQ(notice(), "Invalid Password");
    EXPECT_EQ(saved.count(), 0);

    // The notice took the focus from the editor, which closed: the operator opens it again.
    editor = openSearchEditor(row);
    ASSERT_NE(editor, nullptr);
    // Opening the editor again created a new delegate, so the first spy no longer watches the one
    // in use.
    QSignalSpy resaved(m_delegate, &CItemModifyIPDelegate::ipSaved);
    // An address the search asks: the device answers it from there.
    editor->setIP("127.0.0.6");
    editor->onSave();
    EXPECT_EQ(notice(), "Success!");
    ASSERT_EQ(resaved.count(), 1);
    const QList<QVariant> args = resaved.takeFirst();
    EXPECT_EQ(args.at(0).toInt(), row);
    EXPECT_EQ(args.at(1).toString(), "127.0.0.6");
    EXPECT_EQ(args.at(2).toInt(), m_devsim.port());
    EXPECT_EQ(args.at(3).toString(), "255.0.0.0");
    EXPECT_EQ(args.at(4).toString(), "127.0.0.1");
    // The signal carries what the editor held, while a search asks the recorders themselves.
    // Recorder 1 must still be where it was, which shows that only the addressed device moved.
    EXPECT_EQ(searchedAddress(2), "127.0.0.6");
    EXPECT_EQ(searchedAddress(1), "127.0.0.1");
}

// A device that takes the connection and never answers holds the change, not the interface:
// its events keep coming and a count-down shows that it waits, until the link's time-out.
TEST_F(ModifyAddressTest, AFrozenDeviceDoesNotHoldTheInterface)
{
    search();
    const int row = searchRow(2);
    ASSERT_GE(row, 0);
    CModifyIPWidget *editor = openSearchEditor(row);
    ASSERT_NE(editor, nullptr);
    // Frozen only now, because the search that fills the row needs the recorder's answer.
    ASSERT_EQ(m_devsim.control(QStringLiteral("freeze 2")), QStringLiteral("OK"));
    int ticks = 0;
    bool waitingShown = false;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        ++ticks;
        // Looked up again on each tick, since the count-down need not exist before the change has
        // started.
        if (auto *waiting = m_page->findChild<CWaitingWidget *>())
            waitingShown = waitingShown || waiting->isVisible();
    });
    // The timer can fire only if onSave keeps the event loop running. More than 5 ticks at 50 ms
    // means at least 300 ms of live interface.
    tick.start(50);
    editor->onSave();
    tick.stop();
    EXPECT_EQ(notice(), CGlobalLogic::parseError(Tulmo_Err_Timeout));
    EXPECT_GT(ticks, 5) << "the interface's own events ran while the device did not answer";
    EXPECT_TRUE(waitingShown) << "the count-down was shown";
    for (const CWaitingWidget *waiting : m_page->findChildren<CWaitingWidget *>())
        EXPECT_FALSE(waiting->isVisible()) << "the count-down goes with the answer";
    ASSERT_EQ(m_devsim.control(QStringLiteral("thaw 2")), QStringLiteral("OK"));
    EXPECT_EQ(searchedAddress(2), "127.0.0.2");
}

TEST_F(ModifyAddressTest, SearchEditorPassesFieldsAsTheyRead)
{
    search();
    CModifyIPWidget *editor = openSearchEditor(searchRow(1));
    ASSERT_NE(editor, nullptr);
    QSignalSpy saved(m_delegate, &CItemModifyIPDelegate::ipSaved);
    // "x" is not a number and reads as port 0, which the save refuses without emitting ipSaved.
    child<QLineEdit>(editor, "lineEditPort")->setText("x");
    EXPECT_EQ(editor->getPort(), 0);
    editor->onSave();
    EXPECT_EQ(notice(), "Invalid Param");
    EXPECT_EQ(saved.count(), 0);
    // A group above 255 cannot be typed into the masked fields.
    QLineEdit *ip = child<QLineEdit>(editor, "lineEditIP");
    ip->setText("127.0.0.1");
    ip->setCursorPosition(0);
    // Selects the leading "127", so that the typed digits replace the first group.
    ip->setSelection(0, 3);
    QTest::keyClicks(ip, "300");
    EXPECT_NE(editor->getIP().left(3), "300");
    // A row without MAC address gives the serial and an underscore.
    QStandardItemModel bare(1, 4);
    // Four columns are needed because the address cell is column 3. Only the serial is set, so the
    // "serial_mac" key ends after its underscore.
    bare.setData(bare.index(0, 3), serial(1), RoleSerial);
    m_delegate->setEditorData(editor, bare.index(0, 3));
    EXPECT_EQ(editor->getID(), serial(1) + "_");
}

TEST_F(ModifyAddressTest, AddedDeviceChangesItsAddressThroughItsSession)
{
    const long id = addOnline(1);
    ASSERT_EQ(fieldText(device(id).mac), mac(1));
    search();
    m_dialog = std::make_unique<CModifyDeviceIP>(nullptr);
    EXPECT_EQ(m_dialog->objectName(), "CModifyDeviceIP");
    EXPECT_EQ(m_dialog->windowTitle(), "Modify device IP");
    ASSERT_GE(m_dialog->setWnd(serial(1), mac(1)), 1);
    EXPECT_EQ(shownAddress(), "127.0.0.1");
    EXPECT_EQ(child<CMyIpAddrEdit>(m_dialog.get(), "lineEditNetMask")->text(), "255.0.0.0");
    EXPECT_EQ(child<QLineEdit>(m_dialog.get(), "lineEditName")->text(), "admin");

    setAddresses("10.1.1.1", "255.255.0.0", "10.1.0.1");
    click("toolButtonAutoGetAddress");
    // The button stays disabled until the answer arrives through the event loop, so this is
    // checked before anything waits.
    EXPECT_FALSE(child<QToolButton>(m_dialog.get(), "toolButtonAutoGetAddress")->isEnabled());
    ASSERT_TRUE(waitFor([&] { return notice() == "Get ip success!"; }));
    EXPECT_TRUE(child<QToolButton>(m_dialog.get(), "toolButtonAutoGetAddress")->isEnabled());
    EXPECT_EQ(shownAddress(), "127.0.0.1");

    setAddresses("127.0.0.7", "255.0.0.0", "127.0.0.1");
    m_dialog->show();
    click("toolButtonModify");
    EXPECT_EQ(fieldText(m_dialog->request().mac), mac(1)) << "the MAC of the automatic address";
    EXPECT_EQ(fieldText(m_dialog->request().user), "admin");
    EXPECT_EQ(fieldText(m_dialog->request().device.name), "admin");
    EXPECT_EQ(fieldText(m_dialog->request().device.ip), "127.0.0.7");
    EXPECT_EQ(m_dialog->request().device.tcpPort, m_devsim.port()) << "the search record's ports travel as read";
    // The change is answered later as well. Acceptance also hides the dialog, which is why it was
    // shown before the click.
    ASSERT_TRUE(waitFor([&] { return m_dialog->result() == QDialog::Accepted; }));
    EXPECT_EQ(notice(), "Modify device's IP success!");
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(searchedAddress(1), "127.0.0.7");
}

TEST_F(ModifyAddressTest, AnswersAreTakenOnlyForTheDeviceThatWasAsked)
{
    const long first = addOnline(1);
    const long second = addOnline(2);
    search();
    m_dialog = std::make_unique<CModifyDeviceIP>(nullptr);
    ASSERT_GE(m_dialog->setWnd(serial(1), mac(1)), 1);
    m_dialog->show();
    QToolButton *automatic = child<QToolButton>(m_dialog.get(), "toolButtonAutoGetAddress");

    // Holds back recorder 1's own answers, so that the messages posted below are the only ones
    // that could end the wait.
    ASSERT_EQ(m_devsim.control("freeze 1"), "OK");
    automatic->click();
    // The message carries the id of device 2, while the dialog is waiting for device 1.
    TulmoTest_PostMessage(Tulmo_Msg_Device, Tulmo_Dev_AutoAddress, second, 0, 1, nullptr, -1, nullptr, -1, 0);
    // Gives the posted message time to be delivered; checking at once would pass without the
    // dialog having seen it.
    spin(50);
    EXPECT_FALSE(automatic->isEnabled()) << "another device's answer does not end the wait";

    setAddresses("127.0.0.8", "255.0.0.0", "127.0.0.1");
    click("toolButtonModify");
    TulmoTest_PostMessage(Tulmo_Msg_Device, Tulmo_Dev_ModifyIPResult, second, 0, 1, nullptr, -1, nullptr, -1, 0);
    spin(50);
    EXPECT_TRUE(m_dialog->isVisible()) << "another device's success does not close the dialog";
    EXPECT_NE(notice(), "Modify device's IP success!");

    // Once thawed, recorder 1 can answer both held requests: the change closes the dialog and the
    // automatic address enables its button again.
    ASSERT_EQ(m_devsim.control("thaw 1"), "OK");
    ASSERT_TRUE(waitFor([&] { return m_dialog->result() == QDialog::Accepted; }));
    EXPECT_TRUE(automatic->isEnabled());
    (void)first;
}

TEST_F(ModifyAddressTest, OpeningForAnotherDeviceForgetsTheAutomaticAddress)
{
    addOnline(1);
    addOnline(2);
    search();
    m_dialog = std::make_unique<CModifyDeviceIP>(nullptr);
    ASSERT_GE(m_dialog->setWnd(serial(1), mac(1)), 1);
    click("toolButtonAutoGetAddress");
    // The dialog now holds the automatic address of device 1 together with its MAC, which is what
    // the next setWnd has to drop.
    ASSERT_TRUE(waitFor([&] { return notice() == "Get ip success!"; }));

    ASSERT_GE(m_dialog->setWnd(serial(2), mac(2)), 1);
    EXPECT_EQ(shownAddress(), "127.0.0.2");
    m_dialog->show();
    click("toolButtonModify");
    EXPECT_EQ(fieldText(m_dialog->request().mac), "") << "device 1's automatic address does not travel";
    // An empty MAC does not stop the change: it is still accepted when no automatic address was
    // asked for.
    ASSERT_TRUE(waitFor([&] { return m_dialog->result() == QDialog::Accepted; }));

    // The user name comes back at every opening, the password stays.
    child<QLineEdit>(m_dialog.get(), "lineEditName")->setText("operator");
    child<QLineEdit>(m_dialog.get(), "lineEditPassword")->setText("secret");
    ASSERT_GE(m_dialog->setWnd(serial(1), mac(1)), 1);
    EXPECT_EQ(child<QLineEdit>(m_dialog.get(), "lineEditName")->text(), "admin");
    EXPECT_EQ(child<QLineEdit>(m_dialog.get(), "lineEditPassword")->text(), "secret");

    // For a serial and MAC that the search did not find, setWnd returns 0 and says so in a notice;
    // the other calls expect at least 1.
    EXPECT_EQ(m_dialog->setWnd("TVRK00000", "02:00:00:00:00:00"), 0);
    EXPECT_EQ(notice(), "No information is available on the LAN");
}

TEST_F(ModifyAddressTest, MaskAndGatewayChecks)
{
    struct Case
    {
        const char *address, *mask, *gateway;
        const char *refusal; // null: both checks pass
    };
    const Case cases[] = {
        {"192.168.1.10", "255.255.255.0", "192.168.1.1", nullptr},
        {"192.168.1.10", "255.255.255.0", "192.168.2.1", "SetGatewayFailed"},
        {"192.168.1.10", "255.0.255.0", "192.168.1.1", "SetSubMarkFailed"},
        {"192.168.1.10", "0.0.0.0", "192.168.1.1", "SetSubMarkFailed"},
        {"10.0.0.1", "128.0.0.0", "100.0.0.1", nullptr},
        {"10.0.0.1", "255.255.255.255", "10.0.0.1", nullptr},
        {"10.0.0.1", "255.255.255.254", "10.0.0.2", "SetGatewayFailed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.address) + " " + c.mask + " " + c.gateway);
        const quint32 mask = CModifyDeviceIP::readAddress(c.mask);
        const bool maskOk = CModifyDeviceIP::isValidNetmask(mask);
        const bool gatewayOk = CModifyDeviceIP::isGatewayInNetwork(CModifyDeviceIP::readAddress(c.address), mask,
                                                                   CModifyDeviceIP::readAddress(c.gateway));
        // The mask is judged first, so a bad mask is the reported reason whatever the gateway is.
        // EXPECT_STREQ takes two null pointers as equal, which covers the accepted rows.
        const char *refusal = !maskOk ? "SetSubMarkFailed" : !gatewayOk ? "SetGatewayFailed" : nullptr;
        EXPECT_STREQ(refusal, c.refusal);
    }
    EXPECT_EQ(CModifyDeviceIP::readAddress("10.2"), 0x0A020000u) << "missing numbers read as 0";

    // A refused change sends nothing and keeps what was typed.
    addOnline(1);
    search();
    m_dialog = std::make_unique<CModifyDeviceIP>(nullptr);
    ASSERT_GE(m_dialog->setWnd(serial(1), mac(1)), 1);
    m_dialog->show();
    setAddresses("127.0.0.1", "255.0.255.0", "127.0.0.1");
    click("toolButtonModify");
    EXPECT_EQ(notice(), "SetSubMarkFailed");
    setAddresses("127.0.0.1", "255.255.255.0", "127.0.1.1");
    click("toolButtonModify");
    EXPECT_EQ(notice(), "SetGatewayFailed");
    // Leaves time for an answer to close the dialog, which would happen if a refused change had
    // been sent after all.
    spin(300);
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_EQ(child<CMyIpAddrEdit>(m_dialog.get(), "lineEditDefaultGateWay")->text(), "127.0.1.1");
    EXPECT_EQ(searchedAddress(1), "127.0.0.1");
}

} // namespace
