// The unedited round-trip check itself: it passes pages that write only what they own, and names
// the offset a page writes outside.
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "devconfig/CConfigPageBase.h"
#include "platform/tulmoclient/ConfigTypes.h"

using tarvik::test::ConfigTest;
using tarvik::test::OwnedRange;
using tarvik::test::RoundTrip;

namespace {

constexpr int kType = 48;   // a record of each channel

// A page whose Apply writes into its record what the test says.
class WritingPage : public CConfigPageBase
{
public:
    WritingPage(QWidget *parent, std::function<void(char *)> write)
        : CConfigPageBase(parent)
        , m_write(std::move(write))
    {
        // The pointer got its null before this body runs, so nothing resets it once init() has its
        // address.
        init(kType, reinterpret_cast<void **>(&m_record), Tulmo_ConfigRecordSize(kType, -1));
    }
    void onSaveConfig() override
    {
        // The write has to come before the base class saves, so that the captured record already
        // contains it.
        m_write(m_record);
        CConfigPageBase::onSaveConfig();
    }
    char *m_record = nullptr;
    std::function<void(char *)> m_write;
};

} // namespace

class RoundTripCheckTest : public ConfigTest
{
protected:
    ::testing::AssertionResult trip(std::function<void(char *)> write, QVector<OwnedRange> owned)
    {
        RoundTrip t;
        // No apply function is set on the trip, so the check calls this page's onSaveConfig(), and
        // the write runs there, after the kept record has arrived.
        t.page = new WritingPage(frame(), std::move(write));
        t.type = kType;
        t.channel = 1;
        t.owned = std::move(owned);
        return uneditedRoundTrip(t);
    }
};

TEST_F(RoundTripCheckTest, APageThatWritesOnlyItsOwnFieldsPasses)
{
    // The write covers bytes 8 to 11 and matches its range; bytes 20 to 35 are declared but left
    // alone, which must pass as well.
    EXPECT_TRUE(trip(
        [](char *record) {
            const qint32 value = 42;
            std::memcpy(record + 8, &value, 4);
        },
        {OwnedRange::int32(8, 42), OwnedRange::same(20, 16)}));
}

TEST_F(RoundTripCheckTest, APageThatNormalisesAnOwnedFlagPasses)
{
    EXPECT_TRUE(trip([](char *record) { record[0] = char(record[0] & 1); }, {OwnedRange::flag(0)}));
}

TEST_F(RoundTripCheckTest, APageThatWritesOutsideItsFieldsFailsNamingTheOffset)
{
    // A complemented byte differs from the original whatever the seed gave, so this fails on each
    // run. Bytes 99 and 101 stay equal, which makes the run exactly one byte long.
    const ::testing::AssertionResult result =
        trip([](char *record) { record[100] = char(~record[100]); }, {OwnedRange::flag(0)});
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("offset 100 (1 bytes)"), std::string::npos) << message;
    EXPECT_NE(message.find("seed "), std::string::npos) << "the seed, to replay it";
}

TEST_F(RoundTripCheckTest, KeptBytesReachThePageInPlaceOfTheBackground)
{
    EXPECT_TRUE(trip(
        [](char *record) {
            qint32 count;
            std::memcpy(&count, record + 8, 4);
            // The writer cannot report a failure itself. When the kept count has not reached the
            // page, it spoils byte 100, which no range owns, and the check fails on that.
            if (count != 1234)
                record[100] = char(~record[100]);
            // The device keeps 5 here and the page sends 1, so the stored and the sent bytes of
            // one range may differ.
            record[20] = record[20] != 0 ? 1 : 0;
        },
        {OwnedRange::keptInt32(8, 1234), OwnedRange::kept(20, QByteArray(1, 5), QByteArray(1, 1))}));
}
