// The platform access pages without a device: the table of pages against the classes, each
// page's field table from a record to its controls and back, and the enable box's gate.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "ConfigFixture.h"
#include "devconfig/network/CNetworkConfig.h"
#include "devconfig/platform/CNetARSPConfig.h"
#include "devconfig/platform/CNetAlarmCenterConfig.h"
#include "devconfig/platform/CNetDASConfig.h"
#include "widgets/CMyIpAddrEdit.h"
#include "widgets/FancyMessageBox.h"
#include "devconfig/platform/CNetDomainServerSetConfig.h"
#include "devconfig/platform/CNetGodEyeConfig.h"
#include "devconfig/platform/CNetKeyBoardConfig.h"
#include "devconfig/platform/CNetLocalSDKPlatformConfig.h"
#include "devconfig/platform/CNetPMSConfig.h"
#include "devconfig/platform/CNetPhoneConfig.h"
#include "devconfig/platform/CNetPhoneMultiMediaMsgConfig.h"
#include "devconfig/platform/CNetSPVMNConfig.h"
#include "devconfig/platform/CNetSerialTransConfig.h"
#include "devconfig/platform/CNetVPNConfig.h"
#include "devconfig/platform/CNetZKCloudConfig.h"
#include "platform/tulmoclient/ConfigTypes.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

using tarvik::platform::PlatformPageInfo;
using tarvik::test::ConfigTest;

namespace {

// load() puts this device and channel both into the pages' shared common info and into the answer
// it delivers, so the two agree.
constexpr long kDevice = 7;
constexpr int kChannel = -1;

// Gives each page's constructor the same plain function type, so that kBuilt can hold them in one
// table. The caller owns the returned object.
template <typename Page>
CPlatformPage *create()
{
    return new Page;
}

// Ties a class name, as the page table and the test cases spell it, to the function that builds a
// fresh page of that class.
struct Built
{
    const char *cls;
    CPlatformPage *(*make)();
};

const Built kBuilt[] = {
    {"CNetDASConfig", create<CNetDASConfig>},
    {"CNetZKCloudConfig", create<CNetZKCloudConfig>},
    {"CNetPMSConfig", create<CNetPMSConfig>},
    {"CNetGodEyeConfig", create<CNetGodEyeConfig>},
    {"CNetLocalSDKPlatformConfig", create<CNetLocalSDKPlatformConfig>},
    {"CNetPhoneConfig", create<CNetPhoneConfig>},
    {"CNetPhoneMultiMediaMsgConfig", create<CNetPhoneMultiMediaMsgConfig>},
    {"CNetDomainServerSetConfig", create<CNetDomainServerSetConfig>},
    {"CNetSerialTransConfig", create<CNetSerialTransConfig>},
    {"CNetVPNConfig", create<CNetVPNConfig>},
    {"CNetKeyBoardConfig", create<CNetKeyBoardConfig>},
    {"CNetARSPConfig", create<CNetARSPConfig>},
    {"CNetAlarmCenterConfig", create<CNetAlarmCenterConfig>},
    {"CNetSPVMNConfig", create<CNetSPVMNConfig>},
};

// Builds a page by its class name and hands over ownership. An unknown name is recorded as a
// failure and gives null, because the fatal assertions of the test library cannot be used in a
// function that returns a value.
std::unique_ptr<CPlatformPage> make(const char *cls)
{
    for (const Built &b : kBuilt) {
        if (std::strcmp(b.cls, cls) == 0)
            return std::unique_ptr<CPlatformPage>(b.make());
    }
    ADD_FAILURE() << "no page " << cls;
    return nullptr;
}

// Distinct non-zero bytes, different for every offset.
QByteArray background(int size)
{
    QByteArray bytes(size, '\0');
    // Values run from 1 to 251: offset 0 gives 12, offset 1 gives 49, offset 7 gives 20. As 37 and
    // 251 share no factor, a value comes back only after 251 bytes, so a field written a few bytes
    // off its place shows up as a difference. No byte is zero, so a stray zero shows as well.
    for (int i = 0; i < size; ++i)
        bytes[i] = char(1 + (i * 37 + 11) % 251);
    return bytes;
}

// Overwrites in place. The same number of bytes goes out as comes in, so the record keeps its size
// as long as the new bytes end inside it.
void put(QByteArray &record, int offset, const QByteArray &bytes)
{
    record.replace(offset, bytes.size(), bytes);
}

// The text must not be longer than the width. At exactly the width it comes back as it is, without
// a zero, which is how a full padded field looks.
QByteArray zeroPadded(const QByteArray &text, int width)
{
    return text + QByteArray(width - text.size(), '\0');
}

// Takes the bytes in the host's own order, so the expectations match the little-endian numbers of
// the records on a little-endian host.
QByteArray number(qint32 value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), 4);
}

QByteArray address(int a, int b, int c, int d)
{
    const char bytes[] = {char(a), char(b), char(c), char(d)};
    return QByteArray(bytes, 4);
}

// Loads `record` as the bound device's good answer.
void load(CPlatformPage &page, const QByteArray &record, int result = 1)
{
    // These are static members shared by all pages, so they are set again at every load and do not
    // depend on what an earlier test left in them.
    CConfigPageBase::_commonInfo.lDeviceID = kDevice;
    CConfigPageBase::_commonInfo.nChannel = kChannel;
    // A fatal assertion leaves just this function, not the calling test. It stands before the
    // copy, so a record of the wrong size is not written into the page's buffer.
    ASSERT_EQ(record.size(), page.recordLength());
    // The bytes must be in the page's own buffer before the update is announced, because the call
    // below passes no data pointer. They are copied for a failed result as well, so such a page
    // still holds the new record.
    std::memcpy(page.record(), record.constData(), size_t(record.size()));
    // Calls the page's handler directly in place of a device answer. A result of 1 stands for a
    // good read and 0 for a failed one.
    page.onUpdateConfig(page.configType(), kDevice, kChannel, nullptr, result);
}

QByteArray save(CPlatformPage &page)
{
    // Collects what the page hands out through its save signal. The buffer is copied inside the
    // handler, so the result stays as it was when the page is edited later. If the page sends
    // nothing, the result is empty.
    QByteArray sent;
    const QMetaObject::Connection capture = QObject::connect(
        &page, &CConfigPageBase::saveConfig, &page, [&sent](int, char *buffer, int length) { sent = QByteArray(buffer, length); });
    page.onSaveConfig();
    // The handler refers to a local variable of this function, so the connection must not outlive
    // the call. A later save on the same page would otherwise write through a dangling reference.
    QObject::disconnect(capture);
    return sent;
}

template <typename Control>
Control *control(CPlatformPage &page, const char *name)
{
    // Looks up by object name and by type together, so a control of another class under the same
    // name counts as missing. The failure is not fatal and null is returned, which type() checks
    // before use.
    auto *found = page.findChild<Control *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Sets the text from code, not through key strokes. An edit still cuts such a text at its maximum
// length but signals no user edit, so a page that listened for typing alone would miss the change.
// The bytes are taken as UTF-8.
void type(CPlatformPage &page, const char *edit, const QByteArray &text)
{
    if (QLineEdit *e = control<QLineEdit>(page, edit))
        e->setText(QString::fromUtf8(text));
}

} // namespace

class PlatformPagesTest : public ConfigTest
{
};

TEST_F(PlatformPagesTest, TableOfPagesMatchesTheirClasses)
{
    // Holds the static table against its neighbours: the container's tabs, the size registered for
    // the config type, and the command names for reading and saving.
    for (const PlatformPageInfo &row : tarvik::platform::kPlatformPages) {
        SCOPED_TRACE(row.className);
        EXPECT_GE(CNetworkConfig::rowOf(row.tab), 0) << "the container has a tab " << row.tab;
        const Tulmo_ConfigType *entry = Tulmo_FindConfigType(row.type);
        // Fatal, because the entry is dereferenced on the next line.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->size, row.size);
        // A row without such a command has a null pointer in the table, which is compared as an
        // empty text.
        EXPECT_EQ(CConfigPageBase::getAreaName(row.type), QString::fromLatin1(row.getArea ? row.getArea : ""));
        EXPECT_EQ(CConfigPageBase::saveAreaName(row.type), QString::fromLatin1(row.saveArea ? row.saveArea : ""));
    }
    for (const Built &b : kBuilt) {
        SCOPED_TRACE(b.cls);
        std::unique_ptr<CPlatformPage> page(b.make());
        const PlatformPageInfo *row = tarvik::platform::platformPage(b.cls);
        ASSERT_NE(row, nullptr);
        // The name comes from the meta object, so a page class that lacks its own Q_OBJECT macro
        // would report its base class here and fail.
        EXPECT_STREQ(page->metaObject()->className(), b.cls);
        EXPECT_EQ(page->objectName(), QStringLiteral("DeviceConfigWidget_") + QLatin1String(b.cls));
        EXPECT_EQ(page->configType(), row->type);
        EXPECT_EQ(page->recordLength(), row->size);
        EXPECT_EQ(QByteArray(page->record(), row->size), QByteArray(row->size, '\0')) << "a zeroed record";
        // The table holds the bare name of the handler, while a slot lookup needs the signature.
        // The lookup gives -1 if the slot is missing or does not take a single int.
        const QByteArray handler = QByteArray(row->enableHandler) + "(int)";
        EXPECT_GE(page->metaObject()->indexOfSlot(handler.constData()), 0) << handler.constData();
    }
}

// Each page's record through its controls and back: edits land at their offsets as the field's
// codec and copy rule say, and every other byte goes back as it came.
TEST_F(PlatformPagesTest, RecordsRoundTripThroughTheirControls)
{
    using Edit = std::function<void(CPlatformPage &)>;
    // One stretch of the record that the edit is expected to alter. Whatever is not covered by
    // such a stretch must come back unchanged.
    struct Change
    {
        int offset;
        QByteArray bytes;
    };
    // The fixture writes valid fields over the background bytes, the edit acts on the loaded page,
    // and the changes list the whole expected difference.
    struct Case
    {
        const char *name;
        const char *cls;
        std::function<void(QByteArray &)> fixture;   // a record as the device would send it
        Edit edit;
        QVector<Change> changes;
    };
    // Exactly as long as the 64-byte text fields. Under the padded rule it fills the field without
    // a zero, and under the terminated rule it loses its last byte or needs a 65th.
    const QByteArray full64(64, 'e');
    const Case cases[] = {
        {"DAS: a non-ASCII password, a full user name", "CNetDASConfig",
         [](QByteArray &r) {
             // A flag is written as 0 or 1, so the fixtures set one of these. The background value
             // 12 at offset 0 would not survive an unedited save.
             r[0] = 1;
             put(r, 1, zeroPadded("127.0.0.21", 64));   // bytes 65 to 67 are the device's
             put(r, 68, number(7660));
             put(r, 72, zeroPadded("user", 64));
             put(r, 136, zeroPadded("secret", 64));
             put(r, 200, zeroPadded("SN-1", 64));
         },
         [&](CPlatformPage &p) {
             type(p, "lineEditPassword", "pässwört");
             type(p, "lineEditUserName", full64);
         },
         {{136, zeroPadded("pässwört", 64)}, {72, full64}}},
        {"DAS: a port of 0", "CNetDASConfig",
         [](QByteArray &r) {
             r[0] = 0;
             put(r, 1, zeroPadded("127.0.0.21", 64));
             put(r, 68, number(7660));
             // Padded fields need zeros up to their width in the fixture too. A padded copy
             // rewrites the whole field, so background bytes behind the text would turn into zeros
             // and the unedited save would differ.
             for (int f : {72, 136, 200})
                 put(r, f, zeroPadded("x", 64));
         },
         [](CPlatformPage &p) { type(p, "lineEditServerPort", "0"); },
         {{68, number(0)}}},
        {"cloud: an empty MTU saves 0", "CNetZKCloudConfig",
         [](QByteArray &r) {
             r[0] = 1;
             // The bytes between the flag and the number, offsets 1 to 3, keep their background
             // values and must come back untouched.
             put(r, 4, number(1400));
         },
         [](CPlatformPage &p) { type(p, "lineEditMTU", ""); },
         {{4, number(0)}}},
        {"PMS: the switch only", "CNetPMSConfig", [](QByteArray &r) { r[4] = 1; },
         [](CPlatformPage &p) { control<QCheckBox>(p, "checkBoxEnable")->setChecked(false); },
         {{4, QByteArray(1, '\0')}}},
        {"God Eye: a 64-byte extra address fills its field", "CNetGodEyeConfig",
         [](QByteArray &r) {
             r[0] = 1;
             put(r, 1, QByteArray("127.0.0.29", 11));   // a terminated text: its tail is the device's
             put(r, 68, number(9000));
             // This field follows the padded rule, unlike the main address at offset 1, so its
             // tail is filled with zeros here.
             put(r, 72, zeroPadded("127.0.0.30", 64));
             put(r, 136, number(9001));
         },
         [&](CPlatformPage &p) { type(p, "lineEditExtraAddress", full64); },
         {{72, full64}}},
        {"God Eye: a main address of 64 bytes keeps its zero", "CNetGodEyeConfig",
         [](QByteArray &r) {
             r[0] = 0;
             // The explicit length of 2 takes the zero of the literal along. The field runs from
             // offset 1 to 65, so a 64-byte address fits whole with its zero in the last byte,
             // where it was one byte too long for the 64-byte terminated fields.
             put(r, 1, QByteArray("m", 2));
             // Neither -1 nor the 70000 below is a usable port, yet both must survive an unedited
             // save. The stored number is shown and read back as a signed 32-bit value.
             put(r, 68, number(-1));
             put(r, 72, zeroPadded("x", 64));
             put(r, 136, number(70000));
         },
         [&](CPlatformPage &p) { type(p, "lineEditMainAddress", full64); },
         {{1, full64 + QByteArray(1, '\0')}}},
        {"SDK: ISP 7 stays, an address goes in network order", "CNetLocalSDKPlatformConfig",
         [](QByteArray &r) {
             put(r, 0, number(1));
             // The ISP list has six items, indexes 0 to 5, so 7 selects none of them. The stored
             // number must then be sent back as it came until an item is picked.
             put(r, 4, number(7));
             for (int f : {8, 40, 72, 104})
                 put(r, f, QByteArray("t", 2));
             put(r, 136, address(10, 0, 0, 1));
             put(r, 140, number(8000));
         },
         [](CPlatformPage &p) { type(p, "lineEditIP", "172.16.5.9"); },
         {{136, address(172, 16, 5, 9)}}},
        {"SDK: a picked ISP and a malformed address", "CNetLocalSDKPlatformConfig",
         [](QByteArray &r) {
             put(r, 0, number(0));
             put(r, 4, number(-3));
             // Sixteen characters and the zero, as long a text as the edits of this page accept. A
             // shorter limit would cut the text on loading and change the unedited save.
             for (int f : {8, 40, 72, 104})
                 put(r, f, QByteArray("sixteen-chars-16", 17));
             put(r, 136, address(192, 168, 1, 10));
             put(r, 140, number(8000));
         },
         [](CPlatformPage &p) {
             // The index of the item is what goes into the record, so picking the fourth item
             // replaces the stored -3 with 3.
             control<QComboBox>(p, "comboBoxISP")->setCurrentIndex(3);
             type(p, "lineEditIP", "1.2.3.999");
         },
         {{4, number(3)}, {136, address(0, 0, 0, 0)}}},
        {"phone: a 16-digit number fills its field", "CNetPhoneConfig",
         [](QByteArray &r) {
             r[0] = 1;
             // The three numbers lie directly behind one another, 16 bytes each. A 16-digit number
             // therefore has no zero behind it, and the next field begins at once.
             for (int f : {1, 17, 33})
                 put(r, f, zeroPadded("1380000", 16));
             put(r, 52, number(2));
         },
         [](CPlatformPage &p) {
             type(p, "lineEditPhoneNum2", "1234567890123456");
             // The leading 3 is not used: a text that is not a number throughout is saved as 0.
             type(p, "lineEditSendTimes", "3x");
         },
         {{17, "1234567890123456"}, {52, number(0)}}},
        {"multimedia message: a long gateway domain stops before its port", "CNetPhoneMultiMediaMsgConfig",
         [](QByteArray &r) {
             r[0] = 1;
             for (int f : {1, 17, 33})
                 put(r, f, zeroPadded("1390000", 16));
             put(r, 49, QByteArray("gw", 3));
             put(r, 92, number(8080));
             put(r, 96, QByteArray("mmsc", 5));
             put(r, 136, number(8180));
         },
         [](CPlatformPage &p) {
             // The field covers offsets 49 to 91 and the port starts at 92, so of the 50
             // characters 42 are kept and the zero takes the last byte.
             type(p, "lineEditGateWayDomain", QByteArray(50, 'g'));
             // The field is 32 bits wide, so a number above the 16-bit port range is stored whole
             // and not turned into 0.
             type(p, "lineEditMmscPort", "70000");
         },
         {{49, QByteArray(42, 'g') + QByteArray(1, '\0')}, {136, number(70000)}}},
        {"domain server: a 64-byte name keeps 63", "CNetDomainServerSetConfig",
         [](QByteArray &r) {
             r[0] = 1;
             // The name is 19 characters and the zero makes 20. The field is 64 bytes long and
             // ends where the port starts at 72, so a 64-byte name has to give up its last
             // character.
             put(r, 8, QByteArray("domain.server.local", 20));
             put(r, 72, number(6060));
             put(r, 76, QByteArray("user", 5));
             put(r, 140, QByteArray("pass", 5));
         },
         [&](CPlatformPage &p) { type(p, "lineEditServerName", full64); },
         {{8, full64.left(63) + QByteArray(1, '\0')}}},
        {"serial transfer: kind 5 stays, a 70-byte name keeps 64", "CNetSerialTransConfig",
         [](QByteArray &r) {
             r[0] = 1;
             // The list has the items 0 and 1, so 5 matches neither and must stay in the record
             // while the operator picks nothing.
             put(r, 4, number(5));
             put(r, 8, number(1));
             put(r, 12, zeroPadded("serial-server.local", 64));
             put(r, 76, number(40000));
         },
         [](CPlatformPage &p) { type(p, "lineEditServerName", QByteArray(70, 's')); },
         {{12, QByteArray(64, 's')}}},
        {"serial transfer: picked items are written", "CNetSerialTransConfig",
         [](QByteArray &r) {
             r[0] = 0;
             put(r, 4, number(1));
             // 9 matches no item of the list. Picking index 1 below must replace it, in contrast
             // to the untouched kind 5 of the case above.
             put(r, 8, number(9));
             put(r, 12, zeroPadded("s", 64));
             put(r, 76, number(1));
         },
         [](CPlatformPage &p) {
             control<QComboBox>(p, "comboBoxTransFunction")->setCurrentIndex(0);
             control<QComboBox>(p, "comboBoxPrototype")->setCurrentIndex(1);
         },
         {{4, number(0)}, {8, number(1)}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CPlatformPage> page = make(c.cls);
        ASSERT_NE(page, nullptr);
        // The background goes in first and the fixture over it, so that gaps and tails behind
        // texts hold recognisable bytes, not zeros that a careless write would match.
        QByteArray record = background(page->recordLength());
        c.fixture(record);
        load(*page, record);
        // Saving before the edit proves that loading alone changes nothing. The second save then
        // uses the same page, so it also shows that a save leaves the page fit for another.
        EXPECT_EQ(save(*page), record) << "unedited, every byte goes back";
        c.edit(*page);
        QByteArray expected = record;
        for (const Change &change : c.changes)
            put(expected, change.offset, change.bytes);
        const QByteArray sent = save(*page);
        // Fatal, as the loop below reads both arrays with the same index. Comparing byte by byte
        // names the offset of each difference instead of printing two binary records.
        ASSERT_EQ(sent.size(), expected.size());
        for (int i = 0; i < sent.size(); ++i)
            EXPECT_EQ(sent.at(i), expected.at(i)) << "offset " << i;
    }
}

// The enable box gates its page's controls: by any non-zero state or by the checked state, after
// every load from the record or only through the box's own signal.
TEST_F(PlatformPagesTest, EnableBoxGatesTheControlsItsPageNames)
{
    // Describes one page's gate: where its flag lies in the record, how wide it is, what moves the
    // gate, and which controls hang on it.
    struct Case
    {
        const char *cls;
        int enableOffset;
        int enableWidth;
        // True if a load sets the controls from the flag itself. False if a load merely follows
        // the result of the read, so that the flag reaches the controls just when the box changes
        // its state.
        bool fromRecord;
        // Compared as a list, so the order must match that of gatedControls() as well. Empty for a
        // page whose box gates nothing.
        QStringList gated;
    };
    const QStringList edits4 = {"lineEditMainAddress", "lineEditMainPort", "lineEditExtraAddress", "lineEditExtraPort"};
    const Case cases[] = {
        {"CNetDASConfig", 0, 1, true,
         {"lineEditSerialNo", "lineEditServerAddress", "lineEditServerPort", "lineEditUserName", "lineEditPassword"}},
        {"CNetZKCloudConfig", 0, 1, true, {"lineEditMTU"}},
        {"CNetPMSConfig", 4, 1, false, {}},
        {"CNetGodEyeConfig", 0, 1, false, edits4},
        {"CNetLocalSDKPlatformConfig", 0, 4, true,
         {"comboBoxISP", "lineEditPort", "lineEditID", "lineEditIP", "lineEditNetService", "lineEditPassword",
          "lineEditUserName", "lineEditDeviceName", "lineEditDomionID", "radioButtonMediaUDP", "radioButtonMediaTCP",
          "radioButtonPlaybackTCP", "radioButtonPlaybackUDP"}},
        {"CNetPhoneConfig", 0, 1, true, {"lineEditPhoneNum1", "lineEditPhoneNum2", "lineEditPhoneNum3", "lineEditSendTimes"}},
        {"CNetPhoneMultiMediaMsgConfig", 0, 1, true,
         {"lineEditPhoneNum1", "lineEditPhoneNum2", "lineEditPhoneNum3", "lineEditGateWayDomain", "lineEditGateWayPort",
          "lineEditMmscDomain", "lineEditMmscPort"}},
        {"CNetDomainServerSetConfig", 0, 1, false,
         {"lineEditServerName", "lineEditServerPort", "lineEditUserName", "lineEditPassword"}},
        {"CNetSerialTransConfig", 0, 1, true,
         {"labelTransFunction", "comboBoxTransFunction", "labelPrototype", "comboBoxPrototype", "labelServerName",
          "lineEditServerName", "labelHostPort", "lineEditHostPort"}},
        {"CNetVPNConfig", 4, 1, true, {"lineEditUserName", "lineEditPassword", "lineEditIP"}},
        {"CNetKeyBoardConfig", 0, 1, false, {"comboBoxTransferPro", "lineEditPort", "comboBoxProtocol", "lineEditAddress"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cls);
        {
            std::unique_ptr<CPlatformPage> page = make(c.cls);
            QStringList names;
            for (QWidget *w : page->gatedControls())
                names << w->objectName();
            EXPECT_EQ(names, c.gated);
        }
        // Eight runs for each page: the state before, the state in the new record, and a good or
        // failed read. The first load brings the box into its earlier state, since a page that
        // relies on the box's signal behaves differently when the state does not change.
        for (bool before : {false, true}) {
            for (bool enable : {false, true}) {
                for (int result : {1, 0}) {
                    SCOPED_TRACE(testing::Message() << "box " << before << " -> record " << enable << ", result "
                                                    << result);
                    std::unique_ptr<CPlatformPage> page = make(c.cls);
                    QByteArray record(page->recordLength(), '\0');
                    const auto withEnable = [&](bool on) {
                        QByteArray r = record;
                        // In a one-byte flag 3 means on and 2 means off. Both are non-zero and
                        // differ in bit 0 alone, so a page that tested for non-zero would show a
                        // ticked box for 2. A four-byte flag gets a plain 1 or 0 in its lowest
                        // byte.
                        r[c.enableOffset] = on ? (c.enableWidth == 4 ? 1 : 3) : (c.enableWidth == 4 ? 0 : 2);
                        return r;
                    };
                    load(*page, withEnable(before));
                    load(*page, withEnable(enable), result);
                    auto *box = control<QCheckBox>(*page, "checkBoxEnable");
                    // Holds for a failed read as well: the box shows the new record but is itself
                    // disabled.
                    EXPECT_EQ(box->isChecked(), enable) << "bit 0 of the flag";
                    EXPECT_EQ(box->isEnabled(), result == 1) << "the box follows the read only";
                    // Example for a page that follows the signal: off, then off again with a good
                    // read leaves the controls enabled beside an unticked box, as no signal came.
                    // On, then off disables them. A page that follows the record has them disabled
                    // in both cases, and on a failed read it still goes by the flag.
                    bool expected = result == 1;
                    if (c.fromRecord)
                        expected = enable;
                    else if (before != enable)
                        expected = enable;   // the box's signal moved them after the load enabled all
                    // Set on the control itself: the radio buttons also follow their group frames.
                    for (QWidget *w : page->gatedControls())
                        EXPECT_EQ(!w->testAttribute(Qt::WA_ForceDisabled), expected) << qPrintable(w->objectName());
                    if (result == 1) {
                        // The opposite of the present state, so the box is sure to send its
                        // signal. From here on both kinds of page must behave alike.
                        box->setChecked(!enable);
                        for (QWidget *w : page->gatedControls())
                            EXPECT_EQ(w->isEnabled(), !enable) << qPrintable(w->objectName()) << " after a toggle";
                        // What the box does not gate stays enabled.
                        for (QWidget *w : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                            // Some pages gate their labels too, as the serial transfer page does,
                            // so a label found in the gated list is left out of this check.
                            if (!page->gatedControls().contains(w) && w->objectName().startsWith(QLatin1String("label")))
                                EXPECT_TRUE(w->isEnabled()) << qPrintable(w->objectName());
                        }
                    }
                }
            }
        }
    }
}

TEST_F(PlatformPagesTest, HiddenControlsAndFixedItems)
{
    const struct
    {
        // The controls that exist in the page but must not be shown. Pages with an empty list
        // still take part, as the second check below demands that nothing else is hidden.
        const char *cls;
        QStringList hidden;
    } cases[] = {
        {"CNetLocalSDKPlatformConfig",
         {"lineEditDeviceName", "lineEditDomionID", "radioButtonMediaUDP", "radioButtonMediaTCP", "radioButtonPlaybackTCP",
          "radioButtonPlaybackUDP"}},
        {"CNetZKCloudConfig",
         {"labelStatus", "labelStatusValue", "labelIphoneApp", "labelIphoneAppCode", "labelAndroidApp",
          "labelAndroidAppCode", "labelNexloID", "labelNexloIDCode", "checkBoxIGMP", "checkBoxSNMP"}},
        {"CNetPMSConfig",
         {"labelBoxID", "labelServerAddress", "labelServerPort", "labelMaxSub", "lineEditServerPort",
          "lineEditServerAddress", "toolButtonClear"}},
        {"CNetDomainServerSetConfig", {"labelHeart", "lineEditHeart"}},
        {"CNetDASConfig", {}},
        {"CNetGodEyeConfig", {}},
        {"CNetPhoneConfig", {}},
        {"CNetPhoneMultiMediaMsgConfig", {}},
        {"CNetSerialTransConfig", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        std::unique_ptr<CPlatformPage> page = make(c.cls);
        for (const QString &name : c.hidden)
            EXPECT_TRUE(control<QWidget>(*page, name.toLatin1().constData())->isHidden()) << qPrintable(name);
        // The other direction: a direct child that looks like a form control and is not listed
        // must not be hidden. The test is for a widget hidden explicitly, so the page itself need
        // not be shown for it to work.
        for (QWidget *w : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            const QString name = w->objectName();
            // Chooses by the start of the object name. Radio buttons and tool buttons are not
            // among these prefixes, so they are checked only where they are listed as hidden.
            const bool formControl = name.startsWith(QLatin1String("label")) || name.startsWith(QLatin1String("lineEdit"))
                || name.startsWith(QLatin1String("comboBox")) || name.startsWith(QLatin1String("checkBox"));
            if (formControl && !c.hidden.contains(name))
                EXPECT_FALSE(w->isHidden()) << qPrintable(name);
        }
    }
    std::unique_ptr<CPlatformPage> sdk = make("CNetLocalSDKPlatformConfig");
    auto *isp = control<QComboBox>(*sdk, "comboBoxISP");
    QStringList items;
    for (int i = 0; i < isp->count(); ++i)
        items << isp->itemText(i);
    // The order is part of the record format, because the index is the stored value: a record with
    // 3 shows ISP_CNC.
    EXPECT_EQ(items, QStringList({"ISP_AUTO", "ISP_TELCOM", "ISP_UNIONCOM", "ISP_CNC", "ISP_MOBILE", "ISP_USER"}));
    for (const char *edit : {"lineEditID", "lineEditUserName", "lineEditPassword", "lineEditNetService"})
        EXPECT_EQ(control<QLineEdit>(*sdk, edit)->maxLength(), 16) << edit;
    std::unique_ptr<CPlatformPage> serial = make("CNetSerialTransConfig");
    const auto itemsOf = [&](const char *name) {
        QStringList list;
        QComboBox *box = control<QComboBox>(*serial, name);
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    };
    // Here too the index goes into the record, so RS485 is 0 and RS232 is 1. Swapping the items
    // would change the meaning of stored records.
    EXPECT_EQ(itemsOf("comboBoxTransFunction"), QStringList({"RS485", "RS232"}));
    EXPECT_EQ(itemsOf("comboBoxPrototype"), QStringList({"TCP", "UDP"}));
    std::unique_ptr<CPlatformPage> das = make("CNetDASConfig");
    EXPECT_EQ(control<QLineEdit>(*das, "lineEditPassword")->echoMode(), QLineEdit::Password);
    // One less than the 64 bytes of the field, so a typed serial number leaves room for a zero.
    EXPECT_EQ(control<QLineEdit>(*das, "lineEditSerialNo")->maxLength(), 63);
    std::unique_ptr<CPlatformPage> domain = make("CNetDomainServerSetConfig");
    EXPECT_EQ(control<QLineEdit>(*domain, "lineEditPassword")->echoMode(), QLineEdit::Password);
}

// The VPN page shows the rows of the mode its record names, at every load, and its two address
// edits keep one mapping: "IP" the first address (address mode), "Address" the second.
TEST_F(PlatformPagesTest, VpnRowsFollowTheRecordsMode)
{
    std::unique_ptr<CPlatformPage> page = make("CNetVPNConfig");
    // Visibility is true only for a widget whose parents are shown as well. Without this call the
    // checks for visible rows would fail whatever the page did.
    page->show();
    // Both modes get the same texts and addresses and differ in the first byte alone. Thus a value
    // that appears in the wrong mode can come from the record and not from a different fixture.
    const auto record = [](bool byName) {
        QByteArray r = background(212);
        // 1 selects the mode by name and 2 the mode by address.
        r[0] = byName ? 1 : 2;
        r[4] = 1;
        put(r, 8, address(127, 0, 0, 33));
        put(r, 12, zeroPadded("vpn-user", 64));
        put(r, 76, zeroPadded("vpn-pass", 64));
        put(r, 140, address(127, 0, 0, 34));
        put(r, 144, zeroPadded("vpn.server.local", 64));
        put(r, 208, number(1723));
        return r;
    };
    const auto visible = [&](const char *name) { return control<QWidget>(*page, name)->isVisible(); };
    const auto text = [&](const char *name) { return control<QLineEdit>(*page, name)->text(); };
    // One text to type and the stretch of the record it must change, given as an offset and the
    // new bytes.
    struct Edit
    {
        const char *edit;
        const char *typed;
        int offset;
        QByteArray bytes;
    };
    const struct
    {
        const char *name;
        bool byName;
        Edit edit;
    } cases[] = {
        {"name mode", true, {"lineEditServerName", "vpn2.local", 144, zeroPadded("vpn2.local", 64)}},
        {"address mode after name mode", false, {"lineEditIP", "127.0.0.35", 8, address(127, 0, 0, 35)}},
        {"name mode again", true, {"lineEditAddress", "127.0.0.36", 140, address(127, 0, 0, 36)}},
        {"address mode: the second address", false, {"lineEditAddress", "bad", 140, address(0, 0, 0, 0)}},
    };
    // All cases run on one page, alternating the two modes. Each load must therefore undo what the
    // load before it showed, hid or filled in.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray r = record(c.byName);
        load(*page, r);
        EXPECT_EQ(visible("lineEditServerName"), c.byName);
        EXPECT_EQ(visible("lineEditPort"), c.byName);
        EXPECT_EQ(visible("labelPort"), c.byName);
        EXPECT_EQ(visible("lineEditIP"), !c.byName);
        EXPECT_TRUE(visible("lineEditAddress"));
        EXPECT_EQ(text("lineEditAddress"), QStringLiteral("127.0.0.34"));
        EXPECT_EQ(text("lineEditUserName"), QStringLiteral("vpn-user"));
        if (c.byName) {
            EXPECT_EQ(text("lineEditServerName"), QStringLiteral("vpn.server.local"));
            EXPECT_EQ(text("lineEditPort"), QStringLiteral("1723"));
            // The port is shown in name mode but cannot be edited, although the enable flag in the
            // record is on.
            EXPECT_FALSE(control<QLineEdit>(*page, "lineEditPort")->isEnabled()) << "the device's port";
        } else {
            EXPECT_EQ(text("lineEditIP"), QStringLiteral("127.0.0.33"));
            // The record does hold a server name and a port in this mode, but their edits must be
            // empty, also right after a name-mode load had filled them.
            EXPECT_EQ(text("lineEditServerName"), QString());
            EXPECT_EQ(text("lineEditPort"), QString());
        }
        // Most telling in address mode: the edits for server name and port are empty there, yet
        // the name and the number 1723 must go back. A page that wrote all its edits would erase
        // them.
        EXPECT_EQ(save(*page), r) << "an untouched save changes no byte";
        type(*page, c.edit.edit, c.edit.typed);
        QByteArray expected = r;
        put(expected, c.edit.offset, c.edit.bytes);
        EXPECT_EQ(save(*page), expected);
    }
    // The last record had the flag on, so this changes the state and sends the signal. The box
    // gates the user name, the password and the first address; the other edits of the page stay as
    // they are.
    control<QCheckBox>(*page, "checkBoxEnable")->setChecked(false);
    EXPECT_FALSE(control<QLineEdit>(*page, "lineEditUserName")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(*page, "lineEditIP")->isEnabled());
    EXPECT_TRUE(control<QLineEdit>(*page, "lineEditServerName")->isEnabled()) << "not gated";
    EXPECT_TRUE(control<QLineEdit>(*page, "lineEditAddress")->isEnabled()) << "not gated";
    EXPECT_EQ(control<QLineEdit>(*page, "lineEditPassword")->echoMode(), QLineEdit::Password);
}

// The keyboard's two combos offer the record's own name lists; an untouched combo keeps the
// stored name, a picked item is written by terminated copy.
TEST_F(PlatformPagesTest, KeyboardOffersTheDevicesNames)
{
    using R = NET_KEYBOARD_CONFIG_INFO;
    // Builds the record by the offsets of the structure itself, so the test follows its layout.
    // The counts are passed separately from the names, which lets a case claim more or fewer
    // entries than there are.
    const auto record = [](int transfers, int keyboards, const QByteArray &transfer, const QByteArray &keyboard) {
        QByteArray r = background(int(sizeof(R)));
        r[0] = 1;
        // The stored transfer name holds six characters and a zero, while the names on offer have
        // 32 bytes each. A longer name is cut here the same way as by a save.
        put(r, offsetof(R, transferProtocol), transfer.left(6) + QByteArray(1, '\0'));
        put(r, offsetof(R, port), number(9800));
        put(r, offsetof(R, keyboardProtocol), keyboard + QByteArray(1, '\0'));
        put(r, offsetof(R, address), number(1));
        put(r, offsetof(R, transferCount), number(transfers));
        put(r, offsetof(R, keyboardCount), number(keyboards));
        // Fills all 32 entries whatever the counts say. A page that ignored a small count would
        // show names that should not be listed.
        for (int i = 0; i < 32; ++i) {
            // Entry 1 has 12 characters, twice what the stored name can take, so that picking it
            // must cut it.
            const QByteArray t = i == 1 ? QByteArray("TransferLong") : "T" + QByteArray::number(i);
            put(r, int(offsetof(R, transferNames)) + 32 * i, zeroPadded(t, 32));
            // Entry 2 fills its 32 bytes without a zero.
            const QByteArray k = i == 2 ? QByteArray(32, 'K') : "K" + QByteArray::number(i);
            put(r, int(offsetof(R, keyboardNames)) + 32 * i, k.size() == 32 ? k : zeroPadded(k, 32));
        }
        return r;
    };
    const auto items = [](QComboBox *box) {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    };
    struct Case
    {
        const char *name;
        int transfers, keyboards;
        QByteArray transfer, keyboard;
        int transferItems, keyboardItems;
        QString transferShown, keyboardShown;
    };
    // A count of 40 is held to the 32 entries there are and -1 gives an empty list. The stored
    // name must match an entry exactly to be shown: "k1" does not select "K1", nor do 31 letters K
    // select the entry of 32. With no match the box shows no text.
    const Case cases[] = {
        {"current names listed", 3, 4, "T0", "K3", 3, 4, "T0", "K3"},
        {"counts of 40 and 0", 40, 0, "T31", "K1", 32, 0, "T31", ""},
        {"a count of -1; a name only in another case", -1, 5, "T0", "k1", 0, 5, "", ""},
        {"a full 32-byte name", 2, 3, "T1", QByteArray(31, 'K'), 2, 3, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CPlatformPage> page = make("CNetKeyBoardConfig");
        const QByteArray r = record(c.transfers, c.keyboards, c.transfer, c.keyboard);
        load(*page, r);
        auto *transfer = control<QComboBox>(*page, "comboBoxTransferPro");
        auto *keyboard = control<QComboBox>(*page, "comboBoxProtocol");
        EXPECT_EQ(transfer->count(), c.transferItems);
        EXPECT_EQ(keyboard->count(), c.keyboardItems);
        EXPECT_EQ(transfer->currentText(), c.transferShown);
        EXPECT_EQ(keyboard->currentText(), c.keyboardShown);
        // Asked just where the list is long enough to hold entry 2. Without a limit of 32 bytes
        // the text would go on with the "K3" of the next entry.
        if (c.keyboardItems > 2)
            EXPECT_EQ(keyboard->itemText(2), QString(32, 'K')) << "a full entry, not run into the next";
        // Includes the cases where the box shows nothing: a name that is not on offer must not be
        // replaced by an empty one.
        EXPECT_EQ(save(*page), r) << "untouched, the stored names stay";
    }
    // A 10-byte transfer name picked is saved as 6 bytes; a picked keyboard name with its zero.
    std::unique_ptr<CPlatformPage> page = make("CNetKeyBoardConfig");
    // The keyboard name is on no list, so its box starts without a selection and picking an item
    // is a real change.
    const QByteArray r = record(3, 4, "T0", "none-of-them");
    load(*page, r);
    EXPECT_EQ(items(control<QComboBox>(*page, "comboBoxTransferPro")), QStringList({"T0", "TransferLong", "T2"}));
    control<QComboBox>(*page, "comboBoxTransferPro")->setCurrentIndex(1);
    control<QComboBox>(*page, "comboBoxProtocol")->setCurrentIndex(3);
    type(*page, "lineEditPort", "abc");
    QByteArray expected = r;
    // Seven bytes: the first six characters of "TransferLong" and the zero. The number behind the
    // field must not be reached.
    put(expected, offsetof(R, transferProtocol), QByteArray("Transf\0", 7));
    // Three bytes are expected to change. What was left of "none-of-them" behind the new zero
    // stays in the record, because the terminated copy does not clear the rest.
    put(expected, offsetof(R, keyboardProtocol), QByteArray("K3\0", 3));
    put(expected, offsetof(R, port), number(0));
    EXPECT_EQ(save(*page), expected);
}

namespace {

// Bytes in one entry; the five entries make up the record of 1720 bytes.
constexpr int kArspEntry = 344;

// Five ARSP entries over distinct background bytes, each with its type name and texts.
QByteArray arspRecord(const QList<QByteArray> &names)
{
    QByteArray r = background(1720);
    for (int e = 0; e < 5; ++e) {
        const int at = e * kArspEntry;
        // Entries 1 and 3 are on and the others off, so moving through the list also changes the
        // enable box. The port, the interval, the address and the texts carry the entry number,
        // which shows whose values are on display.
        r[at] = char(e % 2);
        put(r, at + 1, names.value(e) + QByteArray(1, '\0'));
        put(r, at + 68, number(60 + e));
        put(r, at + 136, "10.0.0." + QByteArray::number(e + 1) + QByteArray(1, '\0'));
        put(r, at + 204, number(7000 + e));
        put(r, at + 208, "user" + QByteArray::number(e) + QByteArray(1, '\0'));
        put(r, at + 272, "pw" + QByteArray::number(e) + QByteArray(1, '\0'));
    }
    return r;
}

// An expected row of the list. The row number and the entry number differ as soon as an unused
// entry lies before it, so the entry is checked on its own.
struct ItemShown
{
    QString text;
    int entry;
};

} // namespace

// Five alarm-centre entries over distinct background bytes.
QByteArray alarmCenterRecord(const QList<QByteArray> &names)
{
    // Five entries of 276 bytes. Like the ARSP record, it numbers its ports from 7000, so one test
    // can serve both pages.
    QByteArray r = background(1380);
    for (int e = 0; e < 5; ++e) {
        const int at = e * 276;
        r[at] = char(e % 2);
        put(r, at + 1, names.value(e) + QByteArray(1, '\0'));
        put(r, at + 68, "10.0.0." + QByteArray::number(e + 1) + QByteArray(1, '\0'));
        put(r, at + 136, number(7000 + e));
        r[at + 272] = char(e % 2);
        r[at + 273] = 1;
    }
    return r;
}

// Both selector pages over one table of name sets: the list holds the in-use entries by name;
// edits of two entries left through the list and the one shown at save time arrive in one
// record, every other byte as it came; a reload stores nothing of the old editors.
TEST_F(PlatformPagesTest, EntryListsStoreEachEntryLeft)
{
    // What differs between the two pages: the record builder, the size of an entry, the offset of
    // the port in it, and the spelling of the name that marks an entry as unused.
    struct Shape
    {
        const char *cls;
        QByteArray (*record)(const QList<QByteArray> &);
        int entrySize, port;
        QByteArray unused;
    };
    const Shape shapes[] = {{"CNetARSPConfig", arspRecord, kArspEntry, 204, "None"},
                            {"CNetAlarmCenterConfig", alarmCenterRecord, 276, 136, "NONE"}};
    struct Case
    {
        const char *name;
        QList<QByteArray> names; // "-" stands for the page's unused name
        // The two pages need their own expectations. The ARSP page shows "NanRui" under another
        // name, and of "none", "NONE" and "None" it leaves out the last, while the alarm-centre
        // page leaves out the second. The comparison is thus case-sensitive.
        QVector<ItemShown> arsp;
        QVector<ItemShown> alarmCenter;
    };
    const Case cases[] = {
        {"gaps and the mapped name", {"-", "NanRui", "-", "X", "-"}, {{"IPServer", 1}, {"X", 3}},
         {{"NanRui", 1}, {"X", 3}}},
        {"the other page's unused name and case differences", {"none", "NONE", "None", "B", "C"},
         {{"none", 0}, {"NONE", 1}, {"B", 3}, {"C", 4}}, {{"none", 0}, {"None", 2}, {"B", 3}, {"C", 4}}},
        {"all unused", {"-", "-", "-", "-", "-"}, {}, {}},
        {"all in use", {"A", "B", "C", "D", "E"}, {{"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}, {"E", 4}},
         {{"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}, {"E", 4}}},
    };
    for (const Shape &p : shapes) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(p.cls) + ": " + c.name);
            QList<QByteArray> names;
            for (const QByteArray &n : c.names)
                names << (n == "-" ? p.unused : n);
            const QVector<ItemShown> &items = std::strcmp(p.cls, "CNetARSPConfig") == 0 ? c.arsp : c.alarmCenter;
            std::unique_ptr<CPlatformPage> page = make(p.cls);
            const QByteArray r = p.record(names);
            load(*page, r);
            auto *list = control<QComboBox>(*page, "comboBoxType");
            ASSERT_EQ(list->count(), items.size());
            for (int i = 0; i < items.size(); ++i) {
                EXPECT_EQ(list->itemText(i), items[i].text);
                EXPECT_EQ(list->itemData(i).toInt(), items[i].entry);
            }
            // With an empty list entry 0 is still the one shown, so its port 7000 is expected, and
            // the edit below must land in it.
            const int first = items.isEmpty() ? 0 : items[0].entry;
            EXPECT_EQ(control<QLineEdit>(*page, "lineEditPort")->text(), QString::number(7000 + first));
            EXPECT_EQ(save(*page), r) << "untouched, nothing changes";

            QByteArray expected = r;
            type(*page, "lineEditPort", "8001");
            put(expected, first * p.entrySize + p.port, number(8001));
            // Needs three rows to leave two entries and look at a third. With all five in use, row
            // 0 gets 8001, row 1 gets "x", which is saved as 0, and row 2 must still show 7002.
            if (items.size() >= 3) {
                list->setCurrentIndex(1);
                type(*page, "lineEditPort", "x");
                put(expected, items[1].entry * p.entrySize + p.port, number(0));
                list->setCurrentIndex(2);
                EXPECT_EQ(control<QLineEdit>(*page, "lineEditPort")->text(), QString::number(7000 + items[2].entry))
                    << "the third as loaded";
                // Back to the first row, so the save finds one edited entry in the editors and
                // another that was stored when it was left.
                list->setCurrentIndex(0);
                EXPECT_EQ(control<QLineEdit>(*page, "lineEditPort")->text(), "8001") << "the first as edited";
            }
            EXPECT_EQ(save(*page), expected);

            // This text is neither saved nor left through the list before the reload, so it exists
            // in the editor alone.
            type(*page, "lineEditPort", "9999");
            load(*page, r);
            // Changing the row stores the editors into the entry being left. If the reload had not
            // refilled them, 9999 would get into the new record at this point.
            if (list->count() > 1)
                list->setCurrentIndex(1);
            EXPECT_EQ(save(*page), r) << "a reload keeps nothing of the old editors";
        }
    }
}

// An alarm-centre address with a group above 255, in the shown entry or in one left through
// the list, is refused with a notice naming its protocol, and nothing is sent.
TEST_F(PlatformPagesTest, AlarmCenterRefusesGroupsAbove255)
{
    // Both ways a bad address can reach a save: still in the editor, or already stored in an entry
    // that is no longer shown.
    for (const bool leftThroughList : {false, true}) {
        SCOPED_TRACE(leftThroughList ? "an entry left" : "the shown entry");
        std::unique_ptr<CPlatformPage> page = make("CNetAlarmCenterConfig");
        // Entries 1 and 3 are in use, so the first row is entry 1 with the address 10.0.0.2.
        const QByteArray r = alarmCenterRecord({"NONE", "P1", "NONE", "P2", "NONE"});
        load(*page, r);
        // The message box is a single shared object. Its old text is cleared, or a notice from the
        // first round would satisfy the check in the second.
        FancyMessageBox::Instance()->setText(QString());
        auto *address = control<QLineEdit>(*page, "lineEditAddress");
        EXPECT_EQ(address->text(), "10.0.0.2");
        address->setText("10.0.256.2");
        // Leaving the entry is possible with the bad address in it; the refusal comes at the save.
        // The notice must then name P1 although P2 is on display.
        if (leftThroughList)
            control<QComboBox>(*page, "comboBoxType")->setCurrentIndex(1);
        // Counts the signals, since the point here is that none is sent at all.
        int sent = 0;
        const QMetaObject::Connection count =
            QObject::connect(page.get(), &CConfigPageBase::saveConfig, page.get(), [&sent] { ++sent; });
        page->onSaveConfig();
        QObject::disconnect(count);
        EXPECT_EQ(sent, 0);
        EXPECT_TRUE(FancyMessageBox::Instance()->text().contains("P1")) << FancyMessageBox::Instance()->text().toStdString();
        // Mended, the same entry goes out with the edited address only.
        control<QComboBox>(*page, "comboBoxType")->setCurrentIndex(0);
        // In the second round the list had to return to the entry first, and in the first round it
        // is already there. The new address replaces the bad one in the editor.
        address->setText("10.0.255.2");
        QByteArray expected = r;
        // Entry 1 starts at 276 and its address 68 bytes further on. Ten characters and the zero
        // are written, and the bytes behind them stay as they were.
        put(expected, 276 + 68, QByteArray("10.0.255.2\0", 11));
        EXPECT_EQ(save(*page), expected);
    }
}

// Texts and addresses the operator left alone keep their bytes; edited ones are Latin-1.
TEST_F(PlatformPagesTest, ArspKeepsUneditedTexts)
{
    QByteArray r = arspRecord({"A", "None", "None", "None", "None"});
    // A host name in the address field of entry 0, which the four-part address edit cannot
    // display.
    put(r, 136, QByteArray("arsp.example\0", 13));
    // UTF-8 text with a euro sign, which has no place in Latin-1. Re-encoding the shown text at a
    // save would damage it, so the unedited save proves that the stored bytes are used. The Greek
    // letters below do the same for the password.
    put(r, 208, QByteArray("J\xc3\xa9r\xc3\xb4me\xe2\x82\xac\0", 13));
    put(r, 272, QByteArray("\xce\xb1\xce\xb2\0", 5));
    std::unique_ptr<CPlatformPage> page = make("CNetARSPConfig");
    load(*page, r);
    EXPECT_EQ(control<QLineEdit>(*page, "lineEditUserName")->text(), QString::fromUtf8("Jérôme€"));
    EXPECT_EQ(control<CMyIpAddrEdit>(*page, "ipAddress")->text(), "...") << "a host name shows empty parts";
    // The address edit shows empty parts at this moment, and still the host name must go back.
    EXPECT_EQ(save(*page), r);

    type(*page, "lineEditPassword", "pé€");
    control<CMyIpAddrEdit>(*page, "ipAddress")->setText("192.0.2.9");
    QByteArray expected = r;
    // The edited password is written as one byte per character: the accented letter becomes E9,
    // and the euro sign a question mark.
    put(expected, 272, QByteArray("p\xe9?\0", 4));
    // Nine characters and the zero. The last two letters of the old host name stay behind the
    // zero, because the field is not cleared.
    put(expected, 136, QByteArray("192.0.2.9\0", 10));
    EXPECT_EQ(save(*page), expected);
}

// The box gates the five editors of the shown entry, never the list.
TEST_F(PlatformPagesTest, ArspEnableGatesTheEntryEditors)
{
    std::unique_ptr<CPlatformPage> page = make("CNetARSPConfig");
    // Needed for the two visibility checks at the end, which would hold for any page that is not
    // shown.
    page->show();
    // Entry 0 is off and entry 1 is on, so changing the row must move the box and the editors
    // together.
    load(*page, arspRecord({"A", "B", "None", "None", "None"}));
    auto *box = control<QCheckBox>(*page, "checkBoxEnable");
    EXPECT_FALSE(box->isChecked()) << "entry 0 is off";
    EXPECT_FALSE(control<QLineEdit>(*page, "lineEditPort")->isEnabled());
    // If the list were gated as well, an entry that is switched off would block the way to all the
    // others.
    EXPECT_TRUE(control<QComboBox>(*page, "comboBoxType")->isEnabled());
    // The box is not clicked here. Its new state comes from the flag of entry 1, and the editors
    // must follow that too.
    control<QComboBox>(*page, "comboBoxType")->setCurrentIndex(1);
    EXPECT_TRUE(box->isChecked());
    for (const char *name : {"lineEditPort", "lineEditInterval", "lineEditUserName", "lineEditPassword"})
        EXPECT_TRUE(control<QLineEdit>(*page, name)->isEnabled()) << name;
    EXPECT_TRUE(control<CMyIpAddrEdit>(*page, "ipAddress")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(*page, "lineEditDomain")->isVisible());
    EXPECT_FALSE(control<QLabel>(*page, "labelTip")->isVisible());
}
