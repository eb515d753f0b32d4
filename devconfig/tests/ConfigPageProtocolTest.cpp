// The page protocol: fetch on every show through one set of connections, result notices by
// type, the channel mask helper and the byte-order helper.
#include <QComboBox>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "facade/tests/FacadeFixture.h"
#include "devconfig/CConfigPageBase.h"
#include "devconfig/CDeviceConfigWidget.h"

using tarvik::test::ConfigTest;

namespace {

// The smallest page: a record of the given type, counting the fetch-result notices it takes.
class ProbePage : public CConfigPageBase
{
public:
    // The tests reach the record through m_record: init gets its address and puts the buffer's
    // address there. It runs in the constructor's body, after the null initialiser, so the pointer
    // it stores stays.
    ProbePage(QWidget *parent, int type, int length)
        : CConfigPageBase(parent)
    {
        init(type, reinterpret_cast<void **>(&m_record), length);
    }
    void onNotifyUpdateResult(int nType, int nResult) override
    {
        // Counted before the base class looks at the type, so a notice the base ignores would
        // count too.
        ++updateNotices;
        CConfigPageBase::onNotifyUpdateResult(nType, nResult);
    }
    char *m_record = nullptr;
    int updateNotices = 0;
};

} // namespace

class ConfigPageProtocolTest : public ConfigTest
{
};

TEST_F(ConfigPageProtocolTest, InitHandsOutOneZeroedBufferOfTheTypesSize)
{
    ProbePage page(nullptr, 39, 8812);
    ASSERT_NE(page.m_record, nullptr);
    EXPECT_EQ(page.recordBuffer(), page.m_record);
    EXPECT_EQ(page.recordLength(), 8812);
    EXPECT_EQ(page.configType(), 39);
    EXPECT_EQ(std::count(page.m_record, page.m_record + 8812, '\0'), 8812);
    // A null address has to be turned down before the type or the length is taken over, else this
    // page would call itself type 40.
    page.init(40, nullptr, 14);
    EXPECT_EQ(page.configType(), 39) << "a null address changes nothing";
}

// The device is offline, so each fetch ends in a failure notice. Were a connection added on every
// show, three shows would ask 1 + 2 + 3 = 6 times instead of 3.
TEST_F(ConfigPageProtocolTest, EveryShowFetchesOnceThroughOneConnection)
{
    const long device = addOfflineDevice(2, 0, 0, 0);
    CDeviceConfigWidget *configFrame = frame();
    configFrame->show();
    configFrame->onBindDeviceChannel(device, -1);
    auto *page = new ProbePage(configFrame, 39, 8812);
    // Binding may have left reads of the frame's own pending, so only the growth of the count is
    // judged.
    const int before = configFrame->pendingReadCount();
    for (int i = 0; i < 3; ++i) {
        // Qt sends no show event to a widget that is already visible, so the page is hidden before
        // each show.
        page->hide();
        page->show();
        EXPECT_FALSE(page->isEnabled()) << "a shown page waits for its record";
    }
    EXPECT_EQ(configFrame->pendingReadCount() - before, 3) << "one request per show, not one per connection";
    ASSERT_TRUE(tarvik::test::waitFor([&] { return page->updateNotices >= 3; }));
    // Surplus notices would come after the third; the extra time lets them arrive before the exact
    // count is checked.
    tarvik::test::processEvents(200);
    EXPECT_EQ(page->updateNotices, 3);
    EXPECT_TRUE(page->isEnabled()) << "a failed fetch enables the page with its notice";
    EXPECT_EQ(notice(), QStringLiteral("System Get Config Offline"));
}

TEST_F(ConfigPageProtocolTest, HomePanelAndSafeQuestionTypesShowNoOverlay)
{
    CDeviceConfigWidget *configFrame = frame();
    configFrame->show();
    for (int type : {0, 75, 39}) {
        SCOPED_TRACE(type);
        auto *page = new ProbePage(configFrame, type, 16);
        page->show();
        EXPECT_FALSE(page->isEnabled());
        EXPECT_EQ(page->overlay()->isVisible(), type == 39);
        delete page;
    }
}

TEST_F(ConfigPageProtocolTest, ResultNoticesByType)
{
    struct Case
    {
        int type;
        bool save;
        int result;
        const char *text;
    };
    // The area name depends on the kind of result as well as the type: 54 is "User Manager" on a
    // read and empty on a save, which leaves the leading space. Some results replace the common
    // wording, such as -4 for type 2, and -40 for type 37, where the area name goes too.
    const Case cases[] = {
        {39, false, 1, "System Get Config Success"},
        {54, false, -7, "User Manager Get Config Invalid Password"},
        {32, false, 0, " Get Config Unknow Error"},
        {39, true, 1, "System Save Config Success"},
        {68, true, -3, "Auto Maintain Save Config Offline"},
        {54, true, 1, " Save Config Success"},
        {2, true, -4, "TCP/IP Save Config No answer came from the device; it may have moved to its new address"},
        {2, true, -3, "TCP/IP Save Config Offline"},
        {37, true, -40, "this time  must be greater than 0 seconds"},
        {37, true, -3, "Record Config Save Config Offline"},
        {39, true, -100, "System Save Config Success,Take effect affter reboot device"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        ProbePage page(nullptr, c.type, 16);
        page.setDisabled(true);
        if (c.save) {
            page.onNotifySavedResult(c.type, c.result);
            EXPECT_FALSE(page.isEnabled()) << "a save notice leaves the page as it is";
        } else {
            page.onNotifyUpdateResult(c.type, c.result);
            EXPECT_TRUE(page.isEnabled());
        }
        EXPECT_EQ(notice(), QString::fromLatin1(c.text));
    }

    // Neither call may post a notice, so the text expected below is still the one from the last
    // row of the table. A row added at its end changes that expectation.
    ProbePage page(nullptr, 39, 16);
    page.setDisabled(true);
    page.onNotifyUpdateResult(44, -3);
    page.onNotifySavedResult(44, -3);
    EXPECT_FALSE(page.isEnabled()) << "results of another type are not this page's";
    EXPECT_EQ(notice(), QStringLiteral("System Save Config Success,Take effect affter reboot device"));
}

TEST_F(ConfigPageProtocolTest, UpdateOfOwnTypeEnablesThePage)
{
    ProbePage page(nullptr, 39, 16);
    page.setDisabled(true);
    page.onUpdateConfig(40, 1, 0, nullptr, 1);
    EXPECT_FALSE(page.isEnabled());
    page.onUpdateConfig(39, 1, 0, nullptr, 1);
    EXPECT_TRUE(page.isEnabled());
}

// getPower copies one byte per combo item into a 128-byte mask, clears the rest, and returns
// whether a positive byte was copied.
TEST_F(ConfigPageProtocolTest, PowerMaskFromComboItems)
{
    struct Case
    {
        QList<int> data;
        bool counted;
    };
    // As a signed byte 200 is 200 - 256 = -56 and 128 is -128, so both are stored but neither
    // makes the result true.
    const Case cases[] = {
        {{0, 1, 0}, true},
        {{0, 0}, false},
        {{200, 128}, false},   // read as negative bytes: they do not count
        {{}, false},
    };
    ProbePage page(nullptr, 302, 16);
    for (const Case &c : cases) {
        QComboBox box;
        for (int value : c.data)
            box.addItem(QString::number(value), value);
        char mask[129];
        // The filler shows that getPower itself writes the zeros after the last item, and byte 128
        // serves as a guard behind the mask.
        std::memset(mask, 0x7f, sizeof mask);
        EXPECT_EQ(page.getPower(mask, &box), c.counted);
        for (int i = 0; i < 128; ++i)
            EXPECT_EQ(mask[i], char(i < c.data.size() ? c.data[i] : 0)) << i;
        EXPECT_EQ(mask[128], 0x7f) << "nothing past the 128-byte mask";
    }

    QComboBox many;
    // The only item that would count is number 150, beyond the mask, so a true result would mean
    // the loop ran too far.
    for (int i = 0; i < 200; ++i)
        many.addItem(QString::number(i), i == 150 ? 1 : 0);
    char mask[129];
    mask[128] = 0x55;
    EXPECT_FALSE(page.getPower(mask, &many)) << "items past 128 are not read";
    EXPECT_EQ(mask[128], 0x55);
    EXPECT_FALSE(page.getPower(mask, nullptr));
}

TEST(LocalToNetTest, SwapsToNetworkOrderAndBack)
{
    // 0x01020304 must lie in memory as 01 02 03 04. The values with the top bit set, such as
    // 0xc0a80001, catch a swap that drags the sign along when it shifts right.
    for (int value : {0, 1, 0x01020304, int(0xc0a80001), -1, 0x7f000001}) {
        SCOPED_TRACE(value);
        const int net = Local2Net(value);
        EXPECT_EQ(Local2Net(net), value);
        const unsigned char *bytes = reinterpret_cast<const unsigned char *>(&net);
        EXPECT_EQ(bytes[0], (unsigned(value) >> 24) & 0xff) << "the most significant byte comes first";
        EXPECT_EQ(bytes[3], unsigned(value) & 0xff);
    }
}
