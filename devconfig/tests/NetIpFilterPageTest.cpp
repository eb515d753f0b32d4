// The IP filter tab against the simulated device: both lists kept compact by every add and
// delete, one address never in both lists, the computer's own address kept off the black list,
// and inputs that would lose an address refused.
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>

#include "NetworkPageFixture.h"
#include "devconfig/network/CNetIPFiliter.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CMyIpAddrEdit.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CNetIPFiliter.h"

using tarvik::test::Devsim;
using tarvik::test::NetworkPageTest;
using tarvik::test::OwnedRange;
using tarvik::test::RoundTrip;

namespace {

// The number serves twice: startOneDevice() sets it in the simulated device's profile, and the
// round trip at the end passes it to tabTrip().
constexpr int kFilterAbility = 42;
// Positions in comboBoxRestrictType. The tests pass them straight to setCurrentIndex(), so the
// order of the combo box items is part of what they check.
constexpr int kBlack = 0;
constexpr int kWhite = 1;

// Gives the address as four raw bytes in reading order. The explicit length matters: ip(0, 0, 0,
// 0) is four zero bytes that can empty a slot, where a string stopping at the first zero would
// write nothing.
QByteArray ip(int a, int b, int c, int d)
{
    const char bytes[4] = {char(a), char(b), char(c), char(d)};
    return QByteArray(bytes, 4);
}

unsigned int stored(int a, int b, int c, int d)
{
    unsigned int value;
    std::memcpy(&value, ip(a, b, c, d).constData(), 4);
    return value;
}

// Reads one column from top to bottom, so a comparison covers row order and row count as well as
// the texts. Each row must have an item in that column, as the pointer is used unchecked.
QStringList column(const QStandardItemModel *model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->item(row, column)->text();
    return texts;
}

QStringList headers(const QStandardItemModel *model)
{
    return {model->horizontalHeaderItem(0)->text(), model->horizontalHeaderItem(1)->text()};
}

// Takes a deep copy of the whole record, so a snapshot made before a click stays as it was while
// the page edits its own buffer.
QByteArray bytesOf(const IPFILTER_CONFIG_INFO &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record));
}

} // namespace

// A test starts one simulated device with a prepared record of type 13, opens the tab, works the
// real controls, and then compares three places: the table model, the page's record, and the
// record read back from the device after an apply.
class NetIpFilterPageTest : public NetworkPageTest
{
protected:
    void TearDown() override
    {
        CNetIPFiliter::setHostAddressLookup(nullptr);
        NetworkPageTest::TearDown();
    }

    CNetIPFiliter *openFilter(long device) { return openTab<CNetIPFiliter>(device, "IPFiliter"); }

    // Profiles are numbered from 1 while m_devices counts from 0, so profile 1 describes
    // m_devices[0]. The ability is added here, so callers pass only the record bytes they care
    // about.
    long startOneDevice(Devsim::Profile profile)
    {
        Devsim::Options options = Devsim::withoutVideo();
        options.profiles.insert(1, profile.setAbility(kFilterAbility));
        startDevsim(options);
        return m_devices[0];
    }

    // The message is blanked before the click, so the returned text can come from this click
    // alone. An empty result means the address was taken without a notice.
    QString add(CNetIPFiliter *page)
    {
        FancyMessageBox::showMessage(QString());
        page->form()->toolButtonAddIPAddress->click();
        return notice();
    }
};

// The black list starts at offset 4 with four bytes a slot: slot 2 is at 4 + 2 * 4 = 12 and slot 5
// at 24. The record therefore opens with 66 in slot 0, 55 in slot 5 and holes between, which the
// table must show as two adjoining rows.
TEST_F(NetIpFilterPageTest, ListsStayCompactThroughAddAndDelete)
{
    // Slots 0 and 5 of the black list; slot 2, which the device fills, emptied.
    const long device = startOneDevice(Devsim::Profile().setBytes(13, -1, 4 + 2 * 4, ip(0, 0, 0, 0))
                                           .setBytes(13, -1, 4 + 5 * 4, ip(192, 168, 1, 55)));
    CNetIPFiliter *page = openFilter(device);
    ASSERT_NE(page, nullptr);
    Ui::CNetIPFiliter *ui = page->form();
    QStandardItemModel *model = page->addressModel();
    EXPECT_EQ(headers(model), QStringList({"No.", "Disable IP"}));
    EXPECT_EQ(column(model, 1), QStringList({"192.168.1.66", "192.168.1.55"}));
    EXPECT_TRUE(model->item(0, 0)->isCheckable());
    EXPECT_EQ(model->item(0, 0)->checkState(), Qt::Unchecked);

    ui->lineEditIPAddress->setText(QStringLiteral("192.168.1.99"));
    EXPECT_EQ(add(page), QString());
    // A reference to the page's live record, not a copy. The add has closed the holes: 55 moved
    // from slot 5 to slot 1, the new 99 follows in slot 2, and slot 5 must be zero or 55 would be
    // stored twice.
    const IPFILTER_CONFIG_INFO &r = *page->record();
    EXPECT_EQ(r.banned[0], stored(192, 168, 1, 66));
    EXPECT_EQ(r.banned[1], stored(192, 168, 1, 55));
    EXPECT_EQ(r.banned[2], stored(192, 168, 1, 99));
    EXPECT_EQ(r.banned[5], 0u);
    EXPECT_TRUE(applySucceeds());
    EXPECT_EQ(deviceRecordOf<IPFILTER_CONFIG_INFO>(device, 13).banned[5], 0u);
    EXPECT_EQ(deviceRecordOf<IPFILTER_CONFIG_INFO>(device, 13).banned[2], stored(192, 168, 1, 99));

    // The check box marks the rows to delete, not the selection.
    FancyMessageBox::showMessage(QString());
    // No box is checked yet, so the click must produce the notice instead of deleting.
    ui->toolButtonDeleteIPaddress->click();
    EXPECT_EQ(notice(), QStringLiteral("Please select one item!"));
    // Row 0 is selected and row 1 is checked, so the two ways of marking disagree. 55 in row 1 has
    // to go, and 99 moves up from slot 2 to slot 1, leaving slot 2 zero.
    ui->tableViewIPAddressList->selectRow(0);
    model->item(1, 0)->setCheckState(Qt::Checked);
    ui->toolButtonDeleteIPaddress->click();
    EXPECT_EQ(column(model, 1), QStringList({"192.168.1.66", "192.168.1.99"}));
    EXPECT_TRUE(applySucceeds());
    const auto saved = deviceRecordOf<IPFILTER_CONFIG_INFO>(device, 13);
    EXPECT_EQ(saved.banned[0], stored(192, 168, 1, 66));
    EXPECT_EQ(saved.banned[1], stored(192, 168, 1, 99));
    EXPECT_EQ(saved.banned[2], 0u);
    EXPECT_EQ(saved.trusted[0], stored(192, 168, 1, 10)) << "the other list as it was";
}

TEST_F(NetIpFilterPageTest, SwitchingListsChangesNoByteAndAReloadShowsTheBlackList)
{
    const long device = startOneDevice(Devsim::Profile());
    CNetIPFiliter *page = openFilter(device);
    ASSERT_NE(page, nullptr);
    Ui::CNetIPFiliter *ui = page->form();
    QStandardItemModel *model = page->addressModel();
    // The device's own list has a hole: 66 is in slot 0 and 77 in slot 2. Showing a list must not
    // compact it, so the snapshot is compared after switching to the white list and back, and
    // again with what the device holds after an apply.
    const QByteArray before = bytesOf(*page->record());
    ui->comboBoxRestrictType->setCurrentIndex(kWhite);
    EXPECT_EQ(headers(model), QStringList({"No.", "Licensed IP"}));
    EXPECT_EQ(column(model, 1), QStringList({"192.168.1.10", "192.168.1.11"}));
    ui->comboBoxRestrictType->setCurrentIndex(kBlack);
    EXPECT_EQ(column(model, 1), QStringList({"192.168.1.66", "192.168.1.77"}));
    EXPECT_EQ(bytesOf(*page->record()), before);
    EXPECT_TRUE(applySucceeds());
    EXPECT_EQ(deviceRecord(device, 13, -1), before) << "the slots as the device keeps them, hole and all";

    // The page is left on the white list so that reopening has something to reset. The ui and
    // model pointers from the first opening are read again afterwards, which relies on the same
    // page object being shown.
    ui->comboBoxRestrictType->setCurrentIndex(kWhite);
    page = openFilter(device);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ui->comboBoxRestrictType->currentIndex(), kBlack);
    EXPECT_EQ(headers(model), QStringList({"No.", "Disable IP"}));
    EXPECT_EQ(column(model, 1), QStringList({"192.168.1.66", "192.168.1.77"}));
}

TEST_F(NetIpFilterPageTest, AddRefusesWhatWouldBreakTheLists)
{
    // The IPv6 loopback comes first, so the page must look past an entry that cannot match before
    // it finds its own IPv4 address.
    CNetIPFiliter::setHostAddressLookup([] {
        return QList<QHostAddress>{QHostAddress(QStringLiteral("::1")), QHostAddress(QStringLiteral("192.168.1.200"))};
    });
    const long device = startOneDevice(Devsim::Profile());
    CNetIPFiliter *page = openFilter(device);
    ASSERT_NE(page, nullptr);
    Ui::CNetIPFiliter *ui = page->form();
    // The cases run in order on one page and one record, so an accepted address stays for the
    // later ones. Only the second case is accepted: the own address is refused on the black list
    // and then taken on the white one.
    const struct
    {
        int list;
        const char *address;   // null: only some parts typed
        const char *notice;    // null: taken
    } cases[] = {
        {kBlack, "192.168.1.200", "IP is HostIP!"},
        {kWhite, "192.168.1.200", nullptr},
        {kWhite, "192.168.1.66", "IP is existed in BannedList !"},
        {kBlack, "192.168.1.11", "IP is existed in TrustList !"},
        {kBlack, "192.168.1.77", "IP is existed in BannedList !"},
        {kBlack, "", "Please input IpAdress"},
        {kBlack, nullptr, "Please input IpAdress"},
        {kWhite, "0.0.0.0", "Please input IpAdress"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.list == kBlack ? "black list, " : "white list, ")
                                        << (c.address ? c.address : "192.168..5"));
        // The list is chosen before the snapshot and row count are taken, so the count belongs to
        // the list the add works on.
        ui->comboBoxRestrictType->setCurrentIndex(c.list);
        ui->lineEditIPAddress->setText(QLatin1String(c.address ? c.address : ""));
        if (!c.address) {
            // The address box is built from four line edits. Filling parts 0, 1 and 3 after the
            // clearing above leaves the third empty, giving 192.168..5, which has to be refused
            // like an empty box.
            const QList<QLineEdit *> parts = ui->lineEditIPAddress->findChildren<QLineEdit *>();
            ASSERT_EQ(parts.size(), 4);
            parts[0]->setText(QStringLiteral("192"));
            parts[1]->setText(QStringLiteral("168"));
            parts[3]->setText(QStringLiteral("5"));
        }
        const QByteArray before = bytesOf(*page->record());
        const int rows = page->addressModel()->rowCount();
        EXPECT_EQ(add(page), QLatin1String(c.notice ? c.notice : ""));
        if (c.notice) {
            EXPECT_EQ(bytesOf(*page->record()), before);
            EXPECT_EQ(page->addressModel()->rowCount(), rows);
        } else {
            EXPECT_EQ(page->addressModel()->rowCount(), rows + 1);
        }
    }
    EXPECT_TRUE(applySucceeds());
    const auto saved = deviceRecordOf<IPFILTER_CONFIG_INFO>(device, 13);
    // The white list held 10 and 11 in slots 0 and 1, so the accepted address lands in slot 2.
    EXPECT_EQ(saved.trusted[2], stored(192, 168, 1, 200)) << "the own address is taken on the white list";
    // Slot 1 of the black list is still the device's hole: neither the refused adds nor the add to
    // the white list compacted it.
    EXPECT_EQ(saved.banned[1], 0u);
}

TEST_F(NetIpFilterPageTest, AFullListRefusesAnotherAddress)
{
    // Sixty-four addresses of four bytes make 256 bytes, written from offset 4 to fill each black
    // list slot.
    QByteArray full;
    for (int i = 1; i <= 64; ++i)
        full += ip(10, 0, 0, i);
    const long device = startOneDevice(Devsim::Profile().setBytes(13, -1, 4, full));
    CNetIPFiliter *page = openFilter(device);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->addressModel()->rowCount(), 64);
    const QByteArray before = bytesOf(*page->record());
    page->form()->lineEditIPAddress->setText(QStringLiteral("10.0.1.1"));
    EXPECT_EQ(add(page), QStringLiteral("IP list is full!"));
    EXPECT_EQ(bytesOf(*page->record()), before);
    EXPECT_EQ(page->addressModel()->rowCount(), 64);
    // The other list has room.
    page->form()->comboBoxRestrictType->setCurrentIndex(kWhite);
    // The address is not typed again: the box must have kept it through the refusal and the switch
    // of lists. It goes to slot 2, behind the two white addresses already there.
    EXPECT_EQ(add(page), QString());
    EXPECT_EQ(page->record()->trusted[2], stored(10, 0, 1, 1));
}

TEST_F(NetIpFilterPageTest, EnableSwitchHoldsTheListControls)
{
    // Clears byte 0 of the record, the enable flag, so the page opens switched off.
    const long device = startOneDevice(Devsim::Profile().setByte(13, -1, 0, 0));
    CNetIPFiliter *page = openFilter(device);
    ASSERT_NE(page, nullptr);
    Ui::CNetIPFiliter *ui = page->form();
    EXPECT_FALSE(ui->checkBoxEnableIPFiliter->isChecked());
    const QList<QWidget *> controls{ui->comboBoxRestrictType, ui->toolButtonAddIPAddress,
                                    ui->toolButtonDeleteIPaddress, ui->tableViewIPAddressList};
    for (QWidget *w : controls)
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Ticking the box must release the controls at once, without an apply. The apply below then
    // shows that the flag reaches the device as 1.
    ui->checkBoxEnableIPFiliter->setChecked(true);
    for (QWidget *w : controls)
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(applySucceeds());
    EXPECT_EQ(deviceRecordOf<IPFILTER_CONFIG_INFO>(device, 13).enabled, 1);
}

TEST_F(NetIpFilterPageTest, UneditedRecordGoesBackWithOnlyItsOwnFieldsNormalised)
{
    RoundTrip trip = tabTrip("IPFiliter", kFilterAbility, 13);
    ASSERT_NE(trip.page, nullptr);
    // Byte 0, the enable flag, is the one place where the saved record may differ from the one
    // read. A change in any address slot fails the comparison.
    trip.owned = {OwnedRange::flag(0)};
    EXPECT_TRUE(uneditedRoundTrip(trip));
}
