// The device export file: every device of the device map, read through the facade.
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "TempAppFolder.h"
#include "core/CGlobalData.h"
#include "platform/common/cipher/StringCipher.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"

namespace {

// One Device element as read back. The map finds a value by name but sorts its keys, so the vector
// keeps the order in which the attributes stood in the file.
struct ExportedDevice
{
    std::map<std::string, std::string> attributes;
    std::vector<std::string> order;
};

// An empty result means either that the file did not load or that it holds no devices. Only the
// second case fills root, so a caller that expects an empty list has to check root too.
std::vector<ExportedDevice> readExport(const QString &path, std::string *root = nullptr)
{
    std::vector<ExportedDevice> devices;
    TiXmlDocument document;
    if (!document.LoadFile(path.toLocal8Bit().constData()))
        return devices;
    TiXmlElement *top = document.RootElement();
    if (root)
        *root = top ? top->Value() : "";
    for (TiXmlElement *e = top ? top->FirstChildElement("Device") : nullptr; e; e = e->NextSiblingElement()) {
        ExportedDevice device;
        for (TiXmlAttribute *a = e->FirstAttribute(); a; a = a->Next()) {
            device.attributes[a->Name()] = a->Value();
            device.order.push_back(a->Name());
        }
        devices.push_back(device);
    }
    return devices;
}

class DeviceExportTest : public ::testing::Test
{
protected:
    void SetUp() override { m_facade = CGlobalLogic::Instance(); }
    void TearDown() override
    {
        // The device map outlives the facade; leave it as it was found.
        for (long id : m_added)
            CGlobalData::Instance()->RemoveDevice(id);
        CModelManager::Uninstance();
        CGlobalLogic::Uninstance();
    }

    // Registers the device on both sides: the facade hands out the id, and the device map gets an
    // entry under the same id for the export to find. When the facade gives no id above 0, nothing
    // enters the map and the caller sees the value returned.
    long addDevice(long group, const QString &name, const QString &address, const QString &password)
    {
        const long id = m_facade->addDevice(group, 0, address, m_port, "SN-" + name, "admin", password, name, 0, 4, 0, 1);
        if (id > 0) {
            // The test keeps only the id, not this pointer: TearDown takes the entry out of the
            // map by that id.
            auto *entry = new DEVICE_INFO;
            entry->lDeviceID = id;
            CGlobalData::Instance()->AddDevice(entry);
            m_added << id;
        }
        return id;
    }

    // Members are built before SetUp and destroyed after TearDown, so the folder is there for as
    // long as the facade lives.
    tarvik::test::TempAppFolder m_folder;
    CGlobalLogic *m_facade = nullptr;
    // Devices that must not be reached, whatever listens on the usual port here.
    const quint16 m_port = tarvik::test::unusedPort();
    QList<long> m_added;
};

// A map without devices still gives a complete file, not a failure and not a missing file.
TEST_F(DeviceExportTest, AnEmptyDeviceMapWritesAnEmptyRoot)
{
    const QString path = m_folder.filePath("20200501_100000_Device.xml");
    ASSERT_TRUE(CGlobalData::Instance()->BackupDeviceInfo(path));
    std::string root;
    EXPECT_TRUE(readExport(path, &root).empty());
    EXPECT_EQ(root, "DeviceManager");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The declaration is compared as raw bytes because readExport looks only at the root and its
    // children.
    EXPECT_TRUE(file.readAll().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"));
}

TEST_F(DeviceExportTest, DevicesAreWrittenInIdOrderWithTheirGroupAndEncipheredPassword)
{
    // The ampersand and angle brackets here, and the quotes in the first device name, come back
    // unchanged only if the writer escapes them inside the attributes.
    const long group = m_facade->addGroup("Hall & <Gate>");
    ASSERT_GT(group, 0);
    const long first = addDevice(group, "cam \"one\"", "127.0.0.2", "12345678");
    const long second = addDevice(group, "cam two", "127.0.0.3", "");
    const long third = addDevice(0, "lobby", "127.0.0.4", "pw");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    ASSERT_GT(third, 0);
    // A device of the map that TulmoClient does not know is left out.
    auto *unknown = new DEVICE_INFO;
    unknown->lDeviceID = 999999;
    CGlobalData::Instance()->AddDevice(unknown);
    m_added << 999999;

    const QString path = m_folder.filePath("export_Device.xml");
    ASSERT_TRUE(CGlobalData::Instance()->BackupDeviceInfo(path));
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup),
              QFile::Permissions());

    const std::vector<ExportedDevice> devices = readExport(path);
    ASSERT_EQ(devices.size(), 3u);
    // The vectors are compared whole, so an extra, missing or moved attribute fails as well.
    const std::vector<std::string> order = {"GroupName", "Name",     "IP",     "SN",       "Port",    "UserName",
                                            "GroupID",   "Password", "LoginType", "Vendor", "DevcType", "ChanNum"};
    for (const ExportedDevice &device : devices)
        EXPECT_EQ(device.order, order);

    const auto &one = devices[0].attributes;
    EXPECT_EQ(one.at("GroupName"), "Hall & <Gate>");
    EXPECT_EQ(one.at("Name"), "cam \"one\"");
    EXPECT_EQ(one.at("IP"), "127.0.0.2");
    EXPECT_EQ(one.at("Port"), std::to_string(m_port));
    EXPECT_EQ(one.at("GroupID"), std::to_string(group));
    EXPECT_EQ(one.at("ChanNum"), "4");
    EXPECT_EQ(one.at("Password").size(), 32u); // eight characters fill one block and add one
    char plain[kStringCipherMaxText + 1] = {};
    ASSERT_TRUE(DecryptStringEX(one.at("Password").c_str(), plain));
    EXPECT_STREQ(plain, "12345678");

    EXPECT_EQ(devices[1].attributes.at("GroupID"), std::to_string(group));
    EXPECT_EQ(devices[1].attributes.at("GroupName"), "Hall & <Gate>");
    // An empty password still takes one block, written as 16 characters, where the eight
    // characters above took two blocks and 32.
    EXPECT_EQ(devices[1].attributes.at("Password").size(), 16u);

    // Group 0 is named as TulmoClient names it; a group that cannot be read gives no name.
    Tulmo_DeviceGroupInfo defaultGroup;
    // Zeroed first, so that a group that cannot be read leaves an empty name, which is then what
    // the export must show.
    std::memset(&defaultGroup, 0, sizeof defaultGroup);
    m_facade->getGroupInfo(0L, &defaultGroup);
    EXPECT_EQ(devices[2].attributes.at("GroupID"), "0");
    EXPECT_EQ(devices[2].attributes.at("GroupName"), defaultGroup.name);

    // The group's two devices go with it on the facade's side. The test does not take their
    // entries out of the map, so the second export has to leave them out as it did the unknown id,
    // and it must replace the first file at the same path.
    ASSERT_GT(m_facade->removeGroup(group), 0);
    ASSERT_TRUE(CGlobalData::Instance()->BackupDeviceInfo(path));
    const std::vector<ExportedDevice> again = readExport(path);
    ASSERT_EQ(again.size(), 1u) << "the group's devices went with it";
    EXPECT_EQ(again[0].attributes.at("Name"), "lobby");
}

TEST_F(DeviceExportTest, APathThatCannotBeWrittenFails)
{
    // Neither folder in this path exists, and the export has to report that and not succeed.
    EXPECT_FALSE(CGlobalData::Instance()->BackupDeviceInfo(m_folder.filePath("missing/folder/x_Device.xml")));
}

} // namespace
