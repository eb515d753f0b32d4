// The record plan's Device Set tab over the real client store and a simulated recorder of two
// devices (16 and 4 channels): adds by double-click and drop, the stream question, the limit,
// removal, Save's renumbering and refused writes.
#include <QAbstractAnimation>
#include <QFile>
#include <QLabel>
#include <QPropertyAnimation>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <utility>
#include <vector>

#include "devconfig/tests/ConfigFixture.h"
#include "ModalAnswerer.h"
#include "client/CRecordPlanDeviceSetItem.h"
#include "client/CRecordPlanDeviceSetWidget.h"
#include "platform/tulmoclient/TulmoTest.h"
#include "VideoWnd/CDeviceTreeWidget.h"
#include "facade/CModelManager.h"
#include "facade/RecordDefaults.h"
#include "core/TextField.h"
#include "widgets/FancyMessageBox.h"

namespace {

using tarvik::test::ModalAnswerer;

// Compared letter for letter with what the notice box shows, so the odd spacing and punctuation
// are part of the expected value.
const char kNotLogin[] = "Device is  not login,.And can not add.";
const char kLimit[] = "Max record plan channel number.";
const char kStream[] = "Please select the video stream";
const char kWhole[] = "Do you want to add all channel of this device?";
// Set on the simulated devices, expected back in the stored record, and searched for in the raw
// database files. It has to stay a string that could not turn up in those files by chance.
const char kDevicePassword[] = "Pl4nSecret";

// The four fields that place a channel in the plan, so that a whole plan can be compared in one
// expectation. The other fields of a record are checked through storedRecords().
struct Slot
{
    long slot;
    long device;
    int channel;
    int stream;
    bool operator==(const Slot &o) const
    {
        return slot == o.slot && device == o.device && channel == o.channel && stream == o.stream;
    }
};
// gtest finds this operator through the type's own namespace and prints readable slots when a
// comparison fails, instead of raw bytes.
std::ostream &operator<<(std::ostream &out, const Slot &s)
{
    return out << "{" << s.slot << "," << s.device << "," << s.channel << "," << s.stream << "}";
}

// Fixture for the tab over the real store. A test prepares the store, opens the tab with tab(),
// acts through the tree's signal, a drop or a button, and then compares three views of the result:
// the tiles, the stored slots, and the notices and questions collected on the way.
class RecordPlanDeviceSetTest : public tarvik::test::ConfigTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        tarvik::test::Devsim::Options options = tarvik::test::Devsim::withoutVideo();
        options.devices = 2;
        options.channels = 16;
        options.password = QString::fromLatin1(kDevicePassword);
        // Profiles are keyed from 1 while m_devices counts from 0: profile 1, with 16 channels, is
        // m_devices[0], and profile 2, with 4, is m_devices[1].
        options.profiles[1] = tarvik::test::Devsim::Profile::recorder(16, 0, 1, 2);
        options.profiles[2] = tarvik::test::Devsim::Profile::recorder(4, 0, 2, 2);
        startDevsim(options);
        m_big = m_devices[0];
        m_small = m_devices[1];
        // Every notice restarts the box's fade, so each one is counted even when the text repeats.
        QObject::connect(FancyMessageBox::Instance()->fadeAnimation(), &QAbstractAnimation::stateChanged, &m_context,
                         [this](QAbstractAnimation::State state) {
                             // Only the start of a fade counts; its end changes the state too and
                             // would add the text a second time. The text is read at that moment,
                             // which keeps the notices in order, repeats included.
                             if (state == QAbstractAnimation::Running)
                                 m_notices << FancyMessageBox::Instance()->text();
                         });
        // Texts seen before the test body starts would otherwise be counted as its questions.
        ModalAnswerer::instance().takeSeenTexts();
    }
    void TearDown() override
    {
        ModalAnswerer::instance().resetAnswer();
        ModalAnswerer::instance().takeSeenTexts();
        TulmoTest_FailNext(nullptr, 0);
        // The widget is destroyed before the base class tears down the store and the facade it
        // works on.
        m_tab.reset();
        ConfigTest::TearDown();
    }

    // Showing the tab is what loads the plan: slots stored before this call appear as tiles, slots
    // stored later do not until the tab is hidden and shown again. A second call replaces the
    // first tab.
    CRecordPlanDeviceSetWidget *tab()
    {
        m_tab = std::make_unique<CRecordPlanDeviceSetWidget>();
        m_tab->resize(1000, 640);
        m_tab->show();
        return m_tab.get();
    }
    static std::vector<tagTulmo_RecordPlanDevice> storedRecords()
    {
        // 36 records is the plan's limit, so a full plan fits exactly.
        std::vector<tagTulmo_RecordPlanDevice> records(36);
        std::memset(records.data(), 0, sizeof(tagTulmo_RecordPlanDevice) * records.size());
        const int n = Tulmo_Client_GetAllRecordPlanDevices(records.data(), 0);
        // A negative result is turned into an empty list, since a negative number cast to size_t
        // would ask for a huge vector. A failed read therefore looks like an empty plan here.
        records.resize(size_t(qMax(n, 0)));
        return records;
    }
    static std::vector<Slot> stored()
    {
        std::vector<Slot> planned;
        for (const auto &r : storedRecords())
            planned.push_back({r.slot, r.deviceId, r.channel, r.stream});
        return planned;
    }
    // A slot written behind the tab's back (another device the store knows of, say).
    static void storeSlot(long slot, long device, int channel, const char *channelName = "stored")
    {
        tagTulmo_RecordPlanDevice record;
        std::memset(&record, 0, sizeof record);
        record.slot = slot;
        record.deviceId = device;
        std::strcpy(record.deviceName, "kept");
        record.channel = channel;
        std::strcpy(record.channelName, channelName);
        // An ASSERT leaves only the function it stands in. When this write fails, the test is
        // marked as failed but the caller carries on.
        ASSERT_GT(Tulmo_Client_AddRecordPlanDevice(record), 0);
    }
    // Fills slots 1 to count with consecutive device ids, all on channel 0. A count of 36 ends
    // with slot 36 on device 5035, the record the limit test looks for.
    static void storeSlots(int count, long firstDevice = 5000)
    {
        for (int i = 0; i < count; ++i)
            storeSlot(i + 1, firstDevice + i, 0);
    }
    static void storeWeek(long device, int channel)
    {
        tagTulmo_RecordPlanTime week;
        std::memset(&week, 0, sizeof week);
        week.deviceId = device;
        week.channel = channel;
        // One period over the first hour of the day, in seconds, gives hasWeek() something to
        // find.
        week.days[1].periods[0] = {4, 0, 3600};
        ASSERT_GT(Tulmo_Client_AddRecordPlanTime(&week), 0);
    }
    static bool hasWeek(long device, int channel)
    {
        tagTulmo_RecordPlanTime week;
        std::memset(&week, 0, sizeof week);
        return Tulmo_Client_GetRecordPlanTimeByIDandChannel(&week, device, channel) > 0;
    }
    // Emits the tree's own signal, so the connection from tree to tab is tested without needing a
    // visible row to click. The text passed here differs from the channel name expected in the
    // store, which shows where that name comes from.
    void doubleClick(long device, int channel)
    {
        emit m_tab->deviceTree()->addDeviceToRecordPlan(device, channel, QStringLiteral("from the tree"));
    }
    QStringList captions() const
    {
        QStringList texts;
        for (CRecordPlanDeviceSetItem *tile : m_tab->tiles())
            texts << tile->caption()->toolTip(); // the whole caption, however narrow the font leaves the label
        return texts;
    }
    // Counts whole texts that are equal, while questionsWith() counts texts that merely contain
    // the words.
    static int count(const QStringList &texts, const char *text) { return int(texts.count(QString::fromUtf8(text))); }
    // Hands over the list and leaves it empty, so each call returns only the notices since the one
    // before.
    QStringList takeNotices() { return std::exchange(m_notices, {}); }
    static QStringList takeQuestions() { return ModalAnswerer::instance().takeSeenTexts(); }
    static int questionsWith(const QStringList &seen, const char *text)
    {
        int n = 0;
        for (const QString &s : seen)
            n += s.contains(QString::fromUtf8(text)) ? 1 : 0;
        return n;
    }

    long m_big = 0;
    long m_small = 0;
    // Receiver of the fade connection. The message box outlives the test, and Qt drops the
    // connection when this object is destroyed, so the lambda cannot run later with a dead
    // fixture.
    QObject m_context;
    QStringList m_notices;
    std::unique_ptr<CRecordPlanDeviceSetWidget> m_tab;
};

TEST_F(RecordPlanDeviceSetTest, AnAddedChannelIsWrittenAtOnceWithItsDeviceAndTheStreamChosen)
{
    tab();
    ASSERT_TRUE(m_tab->tiles().isEmpty());
    // The answer picks the stream: Sub is stored as 1 and Main as 0.
    ModalAnswerer::instance().setAnswerText("Sub");
    doubleClick(m_big, 3);
    EXPECT_EQ(questionsWith(takeQuestions(), kStream), 1);
    ModalAnswerer::instance().setAnswerText("Main");
    doubleClick(m_small, 0);
    EXPECT_EQ(stored(), (std::vector<Slot>{{1, m_big, 3, 1}, {2, m_small, 0, 0}})) << "written before any Save";
    // Channels count from 0 in the store and from 1 in the caption, so channel 3 reads Ch4.
    EXPECT_EQ(captions(), (QStringList{"recorder 1:Ch4-Sub", "recorder 2:Ch1-Main"}));

    const tagTulmo_RecordPlanDevice record = storedRecords().at(0);
    Tulmo_DeviceInfo device = tarvik::defaultDeviceInfo();
    // The type, login type and vendor expected below are taken from the facade's own entry for the
    // device.
    ASSERT_GT(m_facade->getDeviceInfo(m_big, &device), 0);
    EXPECT_EQ(tarvik::fieldText(record.deviceName), "recorder 1");
    EXPECT_EQ(tarvik::fieldText(record.address), m_devsim->address(1));
    EXPECT_EQ(record.port, m_devsim->port());
    EXPECT_EQ(tarvik::fieldText(record.user), "admin");
    EXPECT_EQ(tarvik::fieldText(record.password), kDevicePassword) << "the runner logs in with it";
    EXPECT_EQ(tarvik::fieldText(record.channelName),
              CModelManager::Instance()->GetChannelNameByIDAndChannelNo(m_big, 3));
    EXPECT_EQ(record.deviceType, device.deviceType);
    EXPECT_EQ(record.loginType, device.loginType);
    EXPECT_EQ(record.vendor, device.vendor);
    EXPECT_EQ(record.value10, 10);
    EXPECT_EQ(record.value60, 60);

    // The same channel again: refused before any question.
    takeQuestions();
    doubleClick(m_big, 3);
    // With no question seen, the check for a duplicate must come before the one for the stream.
    EXPECT_TRUE(takeQuestions().isEmpty());
    EXPECT_EQ(takeNotices(), QStringList{"This device's id has added."});
    EXPECT_EQ(m_tab->tiles().size(), 2);
    EXPECT_EQ(stored().size(), 2u);

    // The password lives sealed in the store, never in clear.
    for (const char *file : {"data/client.db", "data/client.db-wal"}) {
        QFile db(m_folder.filePath(QString::fromLatin1(file)));
        // The second file exists only while SQLite uses a write-ahead log, so a file that does not
        // open is passed over. It is searched as well because fresh writes can sit there before
        // they reach the main file.
        if (db.open(QIODevice::ReadOnly))
            EXPECT_FALSE(db.readAll().contains(kDevicePassword)) << file;
    }
}

TEST_F(RecordPlanDeviceSetTest, ThirtySixTilesAreTheLimit)
{
    storeSlots(36);
    tab();
    ASSERT_EQ(m_tab->tiles().size(), 36);
    doubleClick(m_big, 0);
    EXPECT_EQ(takeNotices(), QStringList{kLimit});
    // The limit is checked before the stream is asked for.
    EXPECT_TRUE(takeQuestions().isEmpty());
    EXPECT_EQ(stored().size(), 36u);
    EXPECT_EQ(stored().back(), (Slot{36, 5035, 0, 0})) << "nothing written";
}

TEST_F(RecordPlanDeviceSetTest, AWholeDeviceDroppedFillsTheFreeSlotsAndNamesTheLimitForTheRest)
{
    storeSlots(30);
    tab();
    ModalAnswerer::instance().setAnswerText("No");
    // Channel -1 stands for the whole device and brings up the question about adding all channels.
    m_tab->onAddDevicePlanByDrag(m_big, -1);
    EXPECT_EQ(questionsWith(takeQuestions(), kWhole), 1);
    EXPECT_EQ(m_tab->tiles().size(), 30) << "No adds nothing";

    ModalAnswerer::instance().setAnswerText("Yes");
    m_tab->onAddDevicePlanByDrag(m_big, -1);
    const QStringList seen = takeQuestions();
    EXPECT_EQ(questionsWith(seen, kWhole), 1);
    // 30 slots are taken, so 6 of the 16 channels fit and ask for a stream. The other 10 are
    // refused without that question, each with its own limit notice: 6 + 10 = 16.
    EXPECT_EQ(questionsWith(seen, kStream), 6) << "each added channel asks its own";
    const QStringList notices = takeNotices();
    EXPECT_EQ(count(notices, kLimit), 10);
    EXPECT_EQ(notices.size(), 10);
    const std::vector<Slot> planned = stored();
    ASSERT_EQ(planned.size(), 36u);
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(planned.at(size_t(30 + c)), (Slot{31 + c, m_big, c, 0})) << "no \"Yes\" button: the default, Main";
}

TEST_F(RecordPlanDeviceSetTest, AnOfflineDeviceRefusesEveryChannel)
{
    const long offline = addOfflineDevice(4, 0, 1, 0);
    tab();
    ModalAnswerer::instance().setAnswerText("Yes");
    m_tab->onAddDevicePlanByDrag(offline, -1);
    // The whole-device question is answered Yes, and the login check then runs for each of the 4
    // channels, giving four equal notices rather than one.
    EXPECT_EQ(takeNotices(), (QStringList{kNotLogin, kNotLogin, kNotLogin, kNotLogin}));
    EXPECT_TRUE(m_tab->tiles().isEmpty());
    EXPECT_TRUE(stored().empty());
}

TEST_F(RecordPlanDeviceSetTest, DropsThatAddNothing)
{
    tab();
    struct Case
    {
        const char *what;
        long device;
        int channel;
        QStringList notices;
    };
    // Invalid ids and channels are ignored silently; only a well-formed id that no device has gets
    // a notice. Since -1 means the whole device, -2 is the first channel number that is invalid
    // from below.
    const QList<Case> cases{
        {"device id 0", 0, 1, {}},
        {"negative device id", -4, 1, {}},
        {"channel below -1", m_big, -2, {}},
        {"a channel the device lacks", m_big, 99, {}},
        {"one past the last channel", m_small, 4, {}},
        {"an unknown device", 9999, 0, {"Device is not existing."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_tab->onAddDevicePlanByDrag(c.device, c.channel);
        EXPECT_TRUE(takeQuestions().isEmpty());
        EXPECT_EQ(takeNotices(), c.notices);
        EXPECT_TRUE(m_tab->tiles().isEmpty());
        EXPECT_TRUE(stored().empty());
    }
    // The last channel of the small device is still taken.
    m_tab->onAddDevicePlanByDrag(m_small, 3);
    // Channels of the small device run from 0 to 3, so 3 is accepted where 4 was refused above.
    EXPECT_EQ(stored(), (std::vector<Slot>{{1, m_small, 3, 0}}));
}

TEST_F(RecordPlanDeviceSetTest, RemovingDropsTheWeekAtOnceAndSaveRenumbers)
{
    tab();
    for (int c = 0; c < 3; ++c)
        doubleClick(m_big, c);
    ASSERT_EQ(m_tab->tiles().size(), 3);
    storeWeek(m_big, 1);
    // Slot 1 changed behind the tab: Save must leave it alone, as its number already fits.
    storeSlot(1, m_big, 0, "behind");

    // This pointer is used again after the click, so the tile must be hidden by its own delete
    // button and not destroyed on the spot.
    CRecordPlanDeviceSetItem *middle = m_tab->tiles().at(1);
    middle->deleteButton()->click();
    EXPECT_FALSE(hasWeek(m_big, 1)) << "the week goes at once";
    EXPECT_FALSE(middle->isVisible());
    EXPECT_EQ(m_tab->tiles().size(), 2);
    EXPECT_EQ(stored().size(), 3u) << "the slot stays until Save";

    // Shown again without Save: the tile is back, its week stays removed.
    m_tab->hide();
    m_tab->show();
    EXPECT_EQ(m_tab->tiles().size(), 3);
    EXPECT_FALSE(hasWeek(m_big, 1));

    m_tab->tiles().at(1)->deleteButton()->click();
    // Channels 0 and 2 are left in slots 1 and 3. Save moves the second one to slot 2 and empties
    // slot 3, while slot 1 already has the right number and is skipped.
    m_tab->saveButton()->click();
    const QStringList notices = takeNotices();
    // Only the last notice matters, as the removals may have left others. On an empty list value()
    // returns an empty string, where at() would assert.
    EXPECT_EQ(notices.value(notices.size() - 1), "Save Success");
    EXPECT_EQ(stored(), (std::vector<Slot>{{1, m_big, 0, 0}, {2, m_big, 2, 0}}));
    EXPECT_EQ(tarvik::fieldText(storedRecords().at(0).channelName), "behind") << "slot 1 was not written again";
    // The tile's own copy of the record has to follow the renumbering, not just the store.
    EXPECT_EQ(m_tab->tiles().at(1)->getItemDeviceInfo()->slot, 2);
}

TEST_F(RecordPlanDeviceSetTest, SaveOfAnEmptyPlanEmptiesAllThirtySixSlots)
{
    tab();
    EXPECT_TRUE(m_tab->tiles().isEmpty());
    // Stored after the tab was loaded, so the tab knows none of these slots. Save must still empty
    // them all, which it could not do by looking only at its own tiles.
    storeSlots(36);
    m_tab->saveButton()->click();
    EXPECT_EQ(takeNotices(), QStringList{"Save Success"});
    EXPECT_TRUE(stored().empty());
}

TEST_F(RecordPlanDeviceSetTest, ARefusedWriteIsNamedInsteadOfSuccess)
{
    tab();
    // Arms a single failure: the next add is refused, and the two after it go through.
    ASSERT_EQ(TulmoTest_FailNext("Tulmo_Client_AddRecordPlanDevice", -1), 1);
    doubleClick(m_big, 0);
    EXPECT_TRUE(m_tab->tiles().isEmpty()) << "a refused slot makes no tile";
    EXPECT_TRUE(stored().empty());

    doubleClick(m_big, 0);
    doubleClick(m_big, 1);
    // Leaves channel 1 as the only tile, still numbered 2, so Save has to write it to slot 1 and
    // empty slot 2.
    m_tab->tiles().at(0)->deleteButton()->click();
    takeNotices();
    // Slot 1 now takes the second tile; its write is refused, the empty slot 2 is not.
    ASSERT_EQ(TulmoTest_FailNext("Tulmo_Client_AddRecordPlanDevice", -1), 1);
    m_tab->saveButton()->click();
    const QStringList notices = takeNotices();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_NE(notices.at(0), "Save Success");
    // The notice ends with the number of the slot that was refused.
    EXPECT_TRUE(notices.at(0).endsWith(": 1")) << qPrintable(notices.at(0));
    EXPECT_EQ(stored(), (std::vector<Slot>{{1, m_big, 0, 0}})) << "slot 1 kept its old record, slot 2 was emptied";
}

} // namespace
