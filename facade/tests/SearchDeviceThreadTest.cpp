// The network search thread against simulated recorders on loopback.
#include <QElapsedTimer>
#include <QSignalSpy>

#include "ModelFixture.h"
#include "facade/CSearchDeviceThread.h"

using namespace tarvik::test;

namespace {

// Two recorders behind the fixture's four search targets, so a complete search has exactly two
// devices to find.
class SearchDeviceThreadTest : public DevsimModelTest
{
protected:
    SearchDeviceThreadTest()
        : DevsimModelTest(2, 4)
    {
    }

    QStandardItemModel *list() const { return model(ModelLanSearchList); }
};

TEST_F(SearchDeviceThreadTest, ASearchListsTheDevicesThatAnswer)
{
    CSearchDeviceThread thread(nullptr);
    QSignalSpy states(&thread, &CSearchDeviceThread::searchStateChanged);
    QSignalSpy ended(&thread, &CSearchDeviceThread::searchEnded);
    thread.setTimeOut(1500);
    QElapsedTimer clock;
    clock.start();
    thread.start();
    ASSERT_TRUE(waitFor([&] { return ended.count() == 1; }));
    // The bound lies 500 ms under the time-out of 1500, which leaves room for timer inaccuracy but
    // still catches a search that ends at the first answers.
    EXPECT_GE(clock.elapsed(), 1000) << "the search lasts its time-out";
    // Lets deliveries still queued from the search thread reach the models before rows and
    // counters are read.
    processEvents();

    EXPECT_EQ(states.count(), 2);
    EXPECT_TRUE(states[0][0].toBool());
    EXPECT_FALSE(states[1][0].toBool());
    QStringList order;
    // The recorder holds every signal of the facade, so only names beginning with "search" are
    // compared.
    for (const RecordedSignal &s : m_recorder->signalList()) {
        if (s.name.startsWith("search"))
            order << s.name;
    }
    EXPECT_EQ(order, (QStringList{"searchDeviceStarted", "searchedOneDevice", "searchedOneDevice",
                                  "searchDeviceEnded"}));
    ASSERT_EQ(list()->rowCount(), 2);
    QStringList addresses{list()->item(0, 0)->data(RoleIP).toString(), list()->item(1, 0)->data(RoleIP).toString()};
    // Which recorder answers first is not fixed, so the addresses are sorted before the
    // comparison.
    addresses.sort();
    EXPECT_EQ(addresses, (QStringList{m_devsim.address(1), m_devsim.address(2)}));
    EXPECT_EQ(list()->item(0, 0)->data(RolePort).toInt(), m_devsim.port());
    EXPECT_EQ(CModelManager::m_nOnlineDevicesNum, 2);
}

TEST_F(SearchDeviceThreadTest, AddedDevicesAreLeftOutOfTheList)
{
    // The first recorder is online in the store and the second is unknown to it, so only the
    // second may be listed.
    const long id = addSimulated(1, addGroup("Site"));
    ASSERT_GT(id, 0);
    CSearchDeviceThread thread(nullptr);
    QSignalSpy ended(&thread, &CSearchDeviceThread::searchEnded);
    thread.setTimeOut(1000);
    thread.start();
    ASSERT_TRUE(waitFor([&] { return ended.count() == 1; }));
    processEvents();
    ASSERT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(list()->item(0, 0)->data(RoleIP).toString(), m_devsim.address(2));
}

TEST_F(SearchDeviceThreadTest, OneSearchAtATime)
{
    CSearchDeviceThread thread(nullptr);
    QSignalSpy started(&thread, &CSearchDeviceThread::searchStarted);
    QSignalSpy ended(&thread, &CSearchDeviceThread::searchEnded);
    thread.setTimeOut(1500);
    thread.start();
    thread.setTimeOut(700);
    thread.setSearchType(Tulmo_Search_IPv6);
    thread.start(); // dropped: a search runs
    ASSERT_TRUE(waitFor([&] { return ended.count() == 1; }));
    // Waits a little longer, so that a second search that had merely been put off would show up in
    // the started count.
    processEvents(300);
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(thread.timeOut(), 700) << "kept for the next search";
}

TEST_F(SearchDeviceThreadTest, DestroyingTheThreadWaitsForTheSearchAndAnnouncesNoMore)
{
    QElapsedTimer clock;
    {
        CSearchDeviceThread thread(nullptr);
        thread.setTimeOut(3000);
        thread.start();
        // Gives the search time to get under way, so that the destructor at the end of the block
        // meets a running one.
        QThread::msleep(300);
        clock.start();
    } // waits, never terminates
    const qint64 waited = clock.elapsed();
    // The time-out plus two seconds of slack: the destructor may wait for the search, but not much
    // beyond its end.
    EXPECT_LT(waited, 3000 + 2000);
    processEvents();
    EXPECT_TRUE(m_recorder->named("searchedOneDevice").isEmpty()) << "a cancelled search announces nothing";
    // Even a cancelled search reports its end, exactly once, so whoever reacted to the start is
    // released again.
    EXPECT_EQ(m_recorder->named("searchDeviceEnded").size(), 1);
}

} // namespace
