// The Alarm Config and Alarm Info pages with the built skin as the operator sees them: nothing
// clipped, hidden or lying over something else.
#include <cstring>

#include "SkinShots.h"
#include "SysConfigFixture.h"
#include "core/LogRecord.h"
#include "core/CGlobalData.h"
#include "client/CAlarmConfigWidget.h"
#include "client/CAlarmInfoWidget.h"
#include "facade/CModelManager.h"
#include "tests/e2e/LayoutAudit.h"

using namespace sysconfigtest;
using tarvik::test::LayoutAudit;
using tarvik::test::saveShot;

namespace {

class AlarmPagesLookTest : public SysConfigTest
{
protected:
    void TearDown() override
    {
        CModelManager::Instance()->onClearList();
        SysConfigTest::TearDown();
    }
};

TEST_F(AlarmPagesLookTest, BothPagesAreLaidOutCleanlyWithTheBuiltSkin)
{
    tarvik::test::RealSkin skin(m_folder);
    CGlobalData::Instance()->SetSoundPath(m_folder.filePath("sound/English/"));
    global("AlarmGlobal/MotionDetect", true);
    global("AlarmGlobal/SoundMD", true);
    for (const int width : {1100, CMainIni::minimizeSize().width() - 80}) {
        SCOPED_TRACE(width);
        CAlarmConfigWidget config;
        config.resize(width, 640);
        config.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&config));
        QTest::qWait(50);
        saveShot(config.grab(), QStringLiteral("AlarmConfigPage-%1.png").arg(width));
        EXPECT_EQ(LayoutAudit().check(&config), QStringList());
    }

    for (int i = 0; i < 5; ++i) {
        Tulmo_LogInfo record;
        std::memset(&record, 0, sizeof record);
        record.logType = 1;
        record.subType = i % 2 ? 2 : 0;
        record.channel = i;
        record.year = 2026;
        record.month = 12;
        record.day = 27;
        record.hour = 9;
        record.minute = i;
        // A row of merged repeats, and the record of alarms a flood made the client drop.
        if (i == 3)
            tarvik::setLogText(record, tarvik::mergedAlarmText(1250));
        if (i == 4) {
            record.logType = 0;
            record.subType = tarvik::LogAlarmsDropped;
            record.channel = -1;
            tarvik::setLogText(record, tarvik::droppedAlarmText(648488));
        }
        CModelManager::Instance()->onAlarmInfo(record);
    }
    CModelManager::Instance()->onProcessSatusChanged(1, true);
    CAlarmInfoWidget info;
    info.resize(1100, 600);
    info.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&info));
    QTest::qWait(50);
    saveShot(info.grab(), QStringLiteral("AlarmInfoPage.png"));
    EXPECT_EQ(LayoutAudit().check(&info), QStringList());

    // Longer than the page: its scroll bar beside the rows, every column in sight.
    Tulmo_LogInfo more;
    std::memset(&more, 0, sizeof more);
    more.logType = 1;
    more.subType = 1;
    more.channel = 2;
    more.year = 2026;
    more.month = 12;
    more.day = 27;
    CModelManager::Instance()->onAlarmBatch(QVector<Tulmo_LogInfo>(40, more));
    QTest::qWait(50);
    saveShot(info.grab(), QStringLiteral("AlarmInfoPage-long.png"));
    EXPECT_EQ(LayoutAudit().check(&info), QStringList());
}

} // namespace
