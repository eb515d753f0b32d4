// The device status poll: a pass at once, then one every period, and a stop that never waits
// for the period to run out.
#include <QElapsedTimer>

#include "ModelFixture.h"

using namespace tarvik::test;

namespace {

class StatusPollTest : public ModelTest
{
protected:
    void TearDown() override
    {
        m_models->StopJudgeDeviceStatusThread();
        CModelManager::setPollPeriodMs(30000);
        ModelTest::TearDown();
    }
};

TEST_F(StatusPollTest, AStopDuringTheSleepEndsThePollAtOnce)
{
    addDevice(addGroup("Polled"), "dvr", 2, 2);
    m_models->StartJudgeDeviceStatusThread();
    ASSERT_TRUE(waitFor([&] { return m_models->pollPasses() == 1; }));
    processEvents(200); // the first pass is over; the poll sleeps its 30 seconds

    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(m_models->StopJudgeDeviceStatusThread());
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_FALSE(m_models->isPolling());
    EXPECT_EQ(m_models->pollPasses(), 1) << "a stop never starts another pass";

    // Started again, it runs a fresh first pass at once.
    m_models->StartJudgeDeviceStatusThread();
    ASSERT_TRUE(waitFor([&] { return m_models->pollPasses() == 2; }, 5000));
}

TEST_F(StatusPollTest, PassesFollowThePeriod)
{
    CModelManager::setPollPeriodMs(50);
    m_models->StartJudgeDeviceStatusThread();
    EXPECT_TRUE(waitFor([&] { return m_models->pollPasses() >= 4; }, 10000));
    // Offline devices are not asked anything.
    EXPECT_EQ(m_models->pendingRequestCount(), 0);
}

TEST_F(StatusPollTest, ShutdownWithARunningPollIsSafe)
{
    m_models->StartJudgeDeviceStatusThread();
    ASSERT_TRUE(waitFor([&] { return m_models->pollPasses() == 1; }));
    QElapsedTimer timer;
    timer.start();
    m_testers.clear();
    CModelManager::Uninstance(); // stops and joins the poll before the models go
    m_models = CModelManager::Instance();
    EXPECT_LT(timer.elapsed(), 1000);
    for (int type = 0; type < ModelCount; ++type)
        m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
            m_models->getModel(type), QAbstractItemModelTester::FailureReportingMode::Warning));
}

} // namespace
