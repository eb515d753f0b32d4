// The type and remark texts a device log row shows, with the translator giving back the source texts.
#include <gtest/gtest.h>

#include "TempAppFolder.h"
#include "facade/CGlobalLogic.h"
#include "logs/CLogInfoDevice.h"
#include "core/CSqlLogManager.h"

namespace {

// Each test builds its own tab, so texts left in the tab by one test cannot reach the next.
class DeviceLogTextsTest : public ::testing::Test
{
protected:
    // The tab goes first, while the singletons still exist. Left to the fixture's destructor, it
    // would be destroyed only after both Uninstance() calls.
    void TearDown() override
    {
        m_tab.reset();
        CSqlLogManager::Uninstance();
        CGlobalLogic::Uninstance();
    }

    // Declared before m_tab, so the temporary folder exists before the tab is built and outlives
    // it.
    tarvik::test::TempAppFolder m_folder;
    std::unique_ptr<CLogInfoDevice> m_tab = std::make_unique<CLogInfoDevice>();
};

// One call of getStrType() and the texts it must leave in the tab. The pointers are borrowed:
// strings built at run time have to outlive the call of expectAll().
struct Case
{
    int type;
    int subType;
    const char *text;
    const char *typeText;
    const char *remark;
};

// Runs all cases through the same tab, one after the other, so each also starts from the state the
// previous one left. EXPECT lets the rest run after a mismatch, and the message names type,
// sub-type and detail text of the failing case.
void expectAll(CLogInfoDevice &tab, const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        // The result comes back through the tab: the call sets the texts that typeText() and
        // remarkText() return, so it has to precede both.
        tab.getStrType(c.type, c.subType, QString::fromUtf8(c.text));
        EXPECT_EQ(tab.typeText(), QString::fromUtf8(c.typeText)) << c.type << "/" << c.subType << " " << c.text;
        EXPECT_EQ(tab.remarkText(), QString::fromUtf8(c.remark)) << c.type << "/" << c.subType << " " << c.text;
    }
}

TEST_F(DeviceLogTextsTest, SystemStorageUserAndFileEntriesByTheirForms)
{
    // Most sub-types put a bracketed label before the detail text. Some show a fixed text and drop
    // the detail, such as 1/3, 1/6, 3/2 and 6/1. For 1/1 and 1/4 one exact detail word is
    // reworded: "TimeChanged" becomes "Check Time" under 1/1 but stays as it is under 1/4, and
    // "timechanged" is not matched at all.
    expectAll(*m_tab, {
        {1, 0, "x", "SystemManager", "[Shut Down]x"},
        {1, 1, "TimeChanged", "SystemManager", "[Time Changed]Check Time"},
        {1, 1, "timechanged", "SystemManager", "[Time Changed]timechanged"},
        {1, 2, "x", "SystemManager", "[Modify Time]x"},
        {1, 3, "whatever", "SystemManager", "Recover Time"},
        {1, 4, "ServerError", "SystemManager", "[NTP]Server Error"},
        {1, 4, "TimeChanged", "SystemManager", "[NTP]TimeChanged"},
        {1, 5, "abc", "SystemManager", "[Clear Log]abc"},
        {1, 6, "x", "SystemManager", "Reboot"},
        {1, 7, "x", "SystemManager", "[Upgrade]x"},
        {1, 8, "x", "SystemManager", "[Update]x"},
        {1, 9, "x", "SystemManager", "[Set Time]x"},
        {1, 10, "x", "SystemManager", "[Nat Server]x"},
        {1, 11, "x", "SystemManager", "[Save System State]x"},
        {3, 0, "d", "StorageManager", "[Set Driver]d"},
        {3, 1, "d", "StorageManager", "[ClearDriver]d"},
        {3, 2, "d", "StorageManager", "Disk Over"},
        {3, 3, "d", "StorageManager", "[Disk Changed]d"},
        {3, 4, "d", "StorageManager", "[Disk Error]d"},
        {6, 0, "u", "UserManager", "[Login]u"},
        {6, 1, "u", "UserManager", "Logout"},
        {6, 2, "u", "UserManager", "[Restore]u"},
        {6, 3, "u", "UserManager", "[Add User]u"},
        {6, 4, "u", "UserManager", "[Modify User]u"},
        {6, 5, "u", "UserManager", "[Delete User]u"},
        {6, 6, "u", "UserManager", "[Modify Password]u"},
        {6, 7, "u", "UserManager", "[Add Group]u"},
        {6, 8, "u", "UserManager", "[Delete Group]u"},
        {6, 9, "u", "UserManager", "[Modify Group]u"},
        {7, 0, "f", "FileAccess", "[File Access Error]f"},
        {7, 1, "f", "FileAccess", "[File Search]f"},
        {7, 2, "f", "FileAccess", "[File Access]f"},
    });
}

// Sub-types 0 to 3 each have a fixed remark, so neither "x" nor "anything" may show up in it.
// Sub-type 4 has no text and is covered by the last test.
TEST_F(DeviceLogTextsTest, RecordEntriesIgnoreTheirDetailText)
{
    expectAll(*m_tab, {
        {5, 0, "x", "RecordOperation", "[Record]Manual Record"},
        {5, 1, "x", "RecordOperation", "[Record]Timing Record"},
        {5, 2, "x", "RecordOperation", "[Record]Close Record"},
        {5, 3, "anything", "RecordOperation", "[Record]Unknow"},
    });
}

TEST_F(DeviceLogTextsTest, ConfigurationEntriesShowTheConfigurationsName)
{
    // Names whose remark repeats them unchanged after the "[Save Config]" label.
    const char *const sameName[] = {
        "NetCommon", "NetDNS", "MotionDetect", "Record", "NetDHCP", "General", "Location", "EncodeStaticParam",
        "EncodeStaticParamV2", "Encode", "NetDDNS", "NetEmail", "NetNTP", "NetPPPoE", "Wifi", "Nat", "RS485",
        "Param", "StorageNotExist", "Snapshot", "RemoteDeviceV3", "Analyze", "Net3G", "AlarmServer", "DecodeParam",
        "Correspondent", "NetAlarm", "PTZAlarmProtocol", "AccountManual", "ExUserMap", "Guide", "TimeZone",
        "VideoOut", "CarPlate", "ParameterEx", "NetAbort", "ParamEx", "FtpAutoUpload", "TranCommData"};
    std::vector<Case> cases;
    std::vector<std::string> remarks;
    // The cases keep c_str() pointers into these strings, so the vector must not reallocate while
    // it grows. 64 places are more than the 39 names need.
    remarks.reserve(64);
    for (const char *name : sameName) {
        remarks.push_back(std::string("[Save Config]") + name);
        cases.push_back({2, 0, name, "ConfigOperation", remarks.back().c_str()});
    }
    // Pins the length of the list: adding or removing a name means adjusting this number too.
    EXPECT_EQ(cases.size(), 39u);
    // Names shown in a wording of their own. It is not always the name with spaces put in:
    // "BlindDetect" reads "Camera Masking" and "GUISet" reads "GUI".
    const std::vector<Case> named = {
        {2, 0, "GUISet", "ConfigOperation", "[Save Config]GUI"},
        {2, 0, "Play", "ConfigOperation", "[Save Config]Play Back"},
        {2, 0, "VideoWidget", "ConfigOperation", "[Save Config]Video Widget"},
        {2, 0, "VideoColor", "ConfigOperation", "[Save Config]Video Color"},
        {2, 0, "OSDInfo", "ConfigOperation", "[Save Config]OSD Info"},
        {2, 0, "BlindDetect", "ConfigOperation", "[Save Config]Camera Masking"},
        {2, 0, "LossDetect", "ConfigOperation", "[Save Config]Loss Detect"},
        {2, 0, "AlarmOut", "ConfigOperation", "[Save Config]Alarm Out"},
        {2, 0, "LocalAlarm", "ConfigOperation", "[Save Config]Local Alarm"},
        {2, 0, "ClearDriver", "ConfigOperation", "[Save Config]Clear Driver"},
        {2, 0, "NetIPConflict", "ConfigOperation", "[Save Config]NetIP Conflict"},
        {2, 0, "StorageLowSpace", "ConfigOperation", "[Save Config]Storage Low Space"},
        {2, 0, "StorageFailure", "ConfigOperation", "[Save Config]Storage Failure"},
        // Compared exactly: other spellings and unknown names pass unchanged.
        {2, 0, "encode", "ConfigOperation", "[Save Config]encode"},
        {2, 0, "Encode ", "ConfigOperation", "[Save Config]Encode "},
        {2, 0, "Nothing", "ConfigOperation", "[Save Config]Nothing"},
        // Only sub-type 0 has texts; the row keeps its own detail text.
        {2, 1, "Encode", "ConfigOperation", "Encode"},
    };
    cases.insert(cases.end(), named.begin(), named.end());
    expectAll(*m_tab, cases);
}

// An alarm's sub-type packs two numbers as event * 15 + kind. The event picks the bracketed label,
// the kind the text after it, and the detail follows directly.
TEST_F(DeviceLogTextsTest, AlarmEntriesUnpackEventAndKind)
{
    // The position in the array is the kind number, so the order matters.
    const char *const kinds[] = {"Local Alarm",     "Alarm Net",         "Alarm Manual", "Motion Detect",
                                 "Loss Detect",     "Camera Masking",    "Video Split",  "Storage Failure",
                                 "Storage Low Space", "Net Abort",       "Storage Not Exist", "IP Conflict",
                                 "Video Analyze",   "Human Detect",      "Face Detection"};
    std::vector<std::string> remarks;
    remarks.reserve(64);
    std::vector<Case> cases;
    // Event 2 gives the sub-types 30 to 44. Kind 5 is 35 and reads "[Event Latch]Camera Masking7
    // Channel"; kind 6 is 36 and reads "[Event Latch]Video Split7".
    for (int kind = 0; kind < 15; ++kind) {
        // Kinds 0 to 5 belong to a channel.
        remarks.push_back(std::string("[Event Latch]") + kinds[kind] + "7" + (kind < 6 ? " Channel" : ""));
        cases.push_back({4, 2 * 15 + kind, "7", "AlarmEvent", remarks.back().c_str()});
    }
    // 18 is 1 * 15 + 3, event 1 with kind 3. 52 is 3 * 15 + 7, and event 3 has no label, which
    // leaves the brackets empty. An empty detail still keeps " Channel". For -1, division in C++
    // rounds toward zero, so -1 / 15 is 0 and -1 % 15 is -1.
    const std::vector<Case> edges = {
        {4, 18, "2", "AlarmEvent", "[Event Stop]Motion Detect2 Channel"},
        {4, 52, "1", "AlarmEvent", "[]Storage Failure1"},
        {4, 0, "", "AlarmEvent", "[Event Start]Local Alarm Channel"},
        // Event 0, kind -1: no sub-type; the row keeps its own detail text.
        {4, -1, "z", "AlarmEvent", "z"},
    };
    cases.insert(cases.end(), edges.begin(), edges.end());
    expectAll(*m_tab, cases);
    // expectAll() does not look at the sub-type text, so it is checked here with a call of its
    // own.
    m_tab->getStrType(4, -1, QString());
    EXPECT_TRUE(m_tab->subTypeText().isEmpty());
}

// The tab keeps its texts between calls, so a type or sub-type without a text must clear what the
// row before set. Otherwise such a row would show "[Clear Log]earlier" instead of its own detail.
TEST_F(DeviceLogTextsTest, RowsWithoutARemarkNeverKeepThePreviousRows)
{
    // Each after a row with a remark of its own.
    const struct
    {
        int type;
        int subType;
        const char *typeText;
        // Where this is empty, the remark falls back to the detail text. Row 1/6 is the
        // counterpart: it has a sub-type text, and the remark shows that instead of the detail.
        const char *subTypeText;
        const char *remark;
    } cases[] = {
        {0, 0, "", "", "detail"},
        {8, 1, "", "", "detail"},
        {1, 12, "SystemManager", "", "detail"},
        {1, 6, "SystemManager", "Reboot", "Reboot"},
        {3, 5, "StorageManager", "", "detail"},
        {5, 4, "RecordOperation", "", "detail"},
        {6, -1, "UserManager", "", "detail"},
        {7, 3, "FileAccess", "", "detail"},
    };
    for (const auto &c : cases) {
        m_tab->getStrType(1, 5, QStringLiteral("earlier"));
        // Makes sure there is an earlier remark to lose; without it the checks below would prove
        // nothing.
        ASSERT_EQ(m_tab->remarkText(), QStringLiteral("[Clear Log]earlier"));
        m_tab->getStrType(c.type, c.subType, QStringLiteral("detail"));
        EXPECT_EQ(m_tab->typeText(), QString::fromUtf8(c.typeText)) << c.type << "/" << c.subType;
        EXPECT_EQ(m_tab->subTypeText(), QString::fromUtf8(c.subTypeText)) << c.type << "/" << c.subType;
        EXPECT_EQ(m_tab->remarkText(), QString::fromUtf8(c.remark)) << c.type << "/" << c.subType;
    }
}

} // namespace
