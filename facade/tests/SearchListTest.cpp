// The network search list: one row per report, devices already added left out.
#include <QSignalSpy>
#include <cstring>

#include "ModelFixture.h"
#include "core/CMainIni.h"

using namespace tarvik::test;

namespace {

// Builds a report in which only address, serial, vendor and port vary. The texts are copied with
// strcpy, so each must fit its field together with the terminator. All reports share one MAC and
// one IPv6 address, which the tests below expect literally.
Tulmo_LanDeviceInfo report(const char *ip, const char *serial, int vendor, int port = 34567)
{
    Tulmo_LanDeviceInfo info;
    Tulmo_DefaultLanDeviceInfo(&info);
    std::strcpy(info.ip, ip);
    std::strcpy(info.netmask, "255.255.255.0");
    std::strcpy(info.gateway, "192.0.2.1");
    std::strcpy(info.serial, serial);
    std::strcpy(info.mac, "00:11:22:33:44:55");
    std::strcpy(info.ipv6Address, "fe80::1");
    std::strcpy(info.ipv6Netmask, "64");
    std::strcpy(info.ipv6Gateway, "fe80::fffe");
    info.tcpPort = port;
    info.vendor = vendor;
    info.deviceType = 1;
    return info;
}

class SearchListTest : public ModelTest
{
protected:
    QStandardItemModel *list() const { return model(ModelLanSearchList); }
    // The list has six columns with a vendor column and five without. The group column comes last,
    // so it moves from 5 to 4, and tests must go through groupColumn() to hold for both layouts.
    bool vendorColumn() const { return list()->columnCount() == 6; }
    int groupColumn() const { return vendorColumn() ? 5 : 4; }
    QStandardItem *cell(int row, int column) const { return list()->item(row, column); }

    // Puts a row straight into the added-device list, without a device in the store. It carries an
    // address and a serial, the two values a search report is matched against. The model takes
    // ownership of the item.
    void addAddedRow(const QString &ip, const QString &serial)
    {
        auto *first = new QStandardItem;
        first->setData(ip, RoleIP);
        first->setData(serial, RoleSerial);
        first->setData(99, RoleId);
        model(ModelAddedDeviceList)->appendRow(first);
    }
};

TEST_F(SearchListTest, ARowCarriesTheReportForAddingItLater)
{
    // The last argument tells the kind of search: 0 shows the IPv4 address, 1 the IPv6 one. Port
    // 35000 differs from the helper's default, so a fixed port in the list would be noticed.
    m_models->onDeviceSearched(report("192.0.2.10", "SN10", 0, 35000), 0);
    ASSERT_EQ(list()->rowCount(), 1);
    EXPECT_TRUE(cell(0, 0)->isCheckable());
    EXPECT_FALSE(cell(0, 0)->isEditable());
    EXPECT_EQ(cell(0, 1)->text(), "192.0.2.10");
    EXPECT_TRUE(cell(0, 1)->isEditable());
    EXPECT_EQ(cell(0, 2)->text(), "SN10");
    EXPECT_EQ(cell(0, 3)->text(), "192.0.2.10:35000");
    EXPECT_TRUE(cell(0, 3)->isEditable());
    if (vendorColumn())
        EXPECT_EQ(cell(0, 4)->text(), CMainIni::DeviceDefaultVendor());
    EXPECT_EQ(cell(0, groupColumn())->text(), "Default Group");
    EXPECT_TRUE(cell(0, groupColumn())->isEditable());
    for (int c = 0; c < list()->columnCount(); ++c)
        EXPECT_EQ(cell(0, c)->textAlignment(), Qt::AlignHCenter | Qt::AlignVCenter) << c;

    // The first cell holds what adding the device needs, including the user name and password to
    // start with. The address cell holds the mask, the gateway and the serial once more.
    const QStandardItem *first = cell(0, 0);
    EXPECT_EQ(first->data(RoleIP).toString(), "192.0.2.10");
    EXPECT_EQ(first->data(RolePort).toInt(), 35000);
    EXPECT_EQ(first->data(RoleIdSuffix).toString(), "00:11:22:33:44:55");
    EXPECT_EQ(first->data(RoleSerial).toString(), "SN10");
    EXPECT_EQ(first->data(RoleLanDeviceType).toInt(), 1);
    EXPECT_EQ(first->data(RoleVendor).toInt(), 0);
    EXPECT_EQ(first->data(RoleAddIdText).toString(), "");
    EXPECT_EQ(first->data(RoleUser).toString(), "admin");
    EXPECT_EQ(first->data(RolePassword).toString(), "");
    const QStandardItem *address = cell(0, 3);
    EXPECT_EQ(address->data(RoleSubmask).toString(), "255.255.255.0");
    EXPECT_EQ(address->data(RoleGateway).toString(), "192.0.2.1");
    EXPECT_EQ(address->data(RoleSerial).toString(), "SN10");
}

TEST_F(SearchListTest, VendorsDecideTheCloudColumnLabelAndIdentifier)
{
    struct VendorCase
    {
        int vendor;
        const char *cloud;
        const char *label;
        const char *identifier;
        bool addressEditable;
    };
    // The serial is "SN" in every case, so "SN_SN" is the serial twice and the longer identifier
    // is the serial followed by the MAC. Vendors 3 and 4 get no identifier, and 4 has no label
    // either, yet both are still listed.
    const VendorCase cases[] = {
        {1, "Not Available", "Onvif", "SN_SN", false},
        {3, "Not Available", "DH", "", false},
        {5, "SN", "Quon", "SN_SN", false},
        {8, "SN", "Bratho", "SN_00:11:22:33:44:55", true},
        {9, "SN", "Brelt", "SN_00:11:22:33:44:55", true},
        {10, "SN", "Kelo", "SN_00:11:22:33:44:55", true},
        {4, "Not Available", "", "", false},
    };
    // Each report adds one row at the end, so the case number is also the row number. This holds
    // although all reports share a serial, because only added devices are filtered out, not
    // repeats.
    for (int row = 0; row < int(std::size(cases)); ++row) {
        const VendorCase &c = cases[row];
        m_models->onDeviceSearched(report(QString("192.0.2.%1").arg(20 + row).toLatin1(), "SN", c.vendor), 0);
        EXPECT_EQ(cell(row, 2)->text().toStdString(), c.cloud) << c.vendor;
        if (vendorColumn())
            EXPECT_EQ(cell(row, 4)->text().toStdString(), c.label) << c.vendor;
        EXPECT_EQ(cell(row, 0)->data(RoleAddIdText).toString().toStdString(), c.identifier) << c.vendor;
        EXPECT_EQ(cell(row, 3)->isEditable(), c.addressEditable) << c.vendor;
    }
}

TEST_F(SearchListTest, AddedDevicesAreLeftOutAndRepeatsAreListed)
{
    // One added device is enough for both filters: the first report below matches it by address
    // alone, the second by serial alone.
    addAddedRow("192.0.2.50", "ADDED-SN");
    QSignalSpy counted(m_models, &CModelManager::updateAllDevicesNum);
    m_models->onStartSearchDevice();
    EXPECT_EQ(CModelManager::m_nOnlineDevicesNum, 0);
    m_models->onDeviceSearched(report("192.0.2.50", "OTHER", 0), 0);  // same address
    m_models->onDeviceSearched(report("192.0.2.51", "ADDED-SN", 0), 0); // same serial
    m_models->onDeviceSearched(report("192.0.2.52", "NEW", 0), 0);
    m_models->onDeviceSearched(report("192.0.2.52", "NEW", 0), 0);
    EXPECT_EQ(list()->rowCount(), 2);
    EXPECT_EQ(CModelManager::m_nOnlineDevicesNum, 2);
    // Three updates match the start of the search and the two listed rows. The two reports left
    // out change no count.
    EXPECT_EQ(counted.count(), 3);

    m_models->onStartSearchDevice();
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_EQ(CModelManager::m_nOnlineDevicesNum, 0);
}

// Found devices leave the list as they are added, by the device page or by the wizard's
// automatic adding straight from the list: "Online Devices" still counts the rows.
TEST_F(SearchListTest, TheCounterFollowsRowsRemovedFromTheList)
{
    m_models->onStartSearchDevice();
    for (const char *ip : {"192.0.2.70", "192.0.2.71", "192.0.2.72", "192.0.2.73"})
        m_models->onDeviceSearched(report(ip, ip, 0), 0);
    ASSERT_EQ(CModelManager::m_nOnlineDevicesNum, 4);
    // Created after the list is filled, so it counts only the updates that removals cause.
    QSignalSpy counted(m_models, &CModelManager::updateAllDevicesNum);
    list()->removeRow(1);
    EXPECT_EQ(CModelManager::m_nOnlineDevicesNum, 3);
    EXPECT_EQ(counted.count(), 1) << "the page learns of it";
    // Two rows leave in one call, taking the counter from 3 to 1 with a single update. Updates
    // follow the removals, not the rows: four rows go in three calls, hence the final count of 3.
    list()->removeRows(0, 2);
    EXPECT_EQ(CModelManager::m_nOnlineDevicesNum, 1);
    // Row -1 takes away the one row still listed, and the counter must follow here as well.
    m_models->removeModelRow(list(), -1);
    EXPECT_EQ(CModelManager::m_nOnlineDevicesNum, 0);
    EXPECT_EQ(counted.count(), 3);
}

TEST_F(SearchListTest, TheIpv6SearchShowsTheIpv6Address)
{
    // Serial "X" differs from the reported "Y", and the reported IPv6 address is not in the added
    // row, so only the IPv4 address can make the match.
    addAddedRow("192.0.2.60", "X");
    m_models->onDeviceSearched(report("192.0.2.60", "Y", 0), 1); // compared by its IPv4 address
    EXPECT_EQ(list()->rowCount(), 0);
    m_models->onDeviceSearched(report("192.0.2.61", "Y", 0, 34567), 1);
    ASSERT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(cell(0, 1)->text(), "fe80::1");
    // Address and port are joined by a plain colon, without brackets around the IPv6 address.
    EXPECT_EQ(cell(0, 3)->text(), "fe80::1:34567");
    EXPECT_EQ(cell(0, 0)->data(RoleIP).toString(), "fe80::1");
    EXPECT_EQ(cell(0, 3)->data(RoleSubmask).toString(), "64");
    EXPECT_EQ(cell(0, 3)->data(RoleGateway).toString(), "fe80::fffe");
}

} // namespace
