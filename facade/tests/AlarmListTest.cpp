// The alarm list: rows from alarms, processed marks, clearing and the automatic clear when full.
#include <QBrush>
#include <QSignalSpy>
#include <cstring>

#include "ModelFixture.h"
#include "core/CMainIni.h"

using namespace tarvik::test;

namespace {

Tulmo_LogInfo alarmRecord(int kind, int status, long device = 0, int channel = -1)
{
    Tulmo_LogInfo record;
    std::memset(&record, 0, sizeof record);
    record.logType = 1;
    record.subType = kind;
    record.status = status;
    record.deviceId = device;
    record.channel = channel;
    record.year = 2020;
    record.month = 5;
    record.day = 1;
    record.hour = 10;
    record.minute = 30;
    record.second = 5;
    return record;
}

class AlarmListTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_limit = CMainIni::_nAlarmInfoNum;
    }
    void TearDown() override
    {
        CMainIni::_nAlarmInfoNum = m_limit;
        ModelTest::TearDown();
    }

    QList<QPair<int, int>> announcements(const QSignalSpy &spy) const
    {
        QList<QPair<int, int>> all;
        for (const QList<QVariant> &args : spy)
            all << qMakePair(args[0].toInt(), args[1].toInt());
        return all;
    }

    int m_limit = 0;
};

TEST_F(AlarmListTest, EachAlarmBecomesARowNamedByKindAndState)
{
    struct NameCase
    {
        int kind;
        int status;
        const char *type;
    };
    const NameCase cases[] = {
        {1, 1, "Exteranl Happen"},       {1, 0, "Exteranl Stop"},      {2, 0, "Motion Detect Happen "},
        {2, 1, "Motion Detect Stop"},    {5, 0, "Disk  Full Happen "}, {0, 0, "Video Loss Happen "},
        {3, 1, "VideoAnalyse Stop"},     {4, 0, "Video Blind Happen "}, {6, 0, "Disk Error Happen "},
        {8, 0, "Human Detect Happen "},  {9, 1, "Face Detect Stop"},
        {12, 0, "Unknown Happen "},      {2, 5, "Motion Detect Unknown"},
    };
    for (const NameCase &c : cases)
        m_models->onAlarmInfo(alarmRecord(c.kind, c.status));
    ASSERT_EQ(model(ModelAlarmList)->rowCount(), int(std::size(cases)));
    for (int row = 0; row < int(std::size(cases)); ++row) {
        const QStringList cells = rowTexts(ModelAlarmList, row);
        EXPECT_EQ(cells[0], QString::number(row + 1));
        EXPECT_EQ(cells[1], "Unprocess");
        EXPECT_EQ(cells[2].toStdString(), cases[row].type);
        EXPECT_EQ(cells[3], "2020-05-01 10:30:05");
        EXPECT_EQ(cells[4], "") << "no device";
        EXPECT_EQ(cells[5], "") << "no channel";
    }
    QStandardItem *status = model(ModelAlarmList)->item(0, 1);
    EXPECT_FALSE(status->data(RoleProcessed).toBool());
    EXPECT_FALSE(status->isEditable());
    EXPECT_TRUE(model(ModelAlarmList)->item(0, 2)->isEditable());
    EXPECT_EQ(status->foreground().color(), QColor(255, 255, 255));
    EXPECT_EQ(status->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(status->textAlignment(), Qt::AlignHCenter | Qt::AlignVCenter);

    m_models->onAlarmInfo(alarmRecord(2, 0, 0, 0));
    EXPECT_EQ(rowTexts(ModelAlarmList, int(std::size(cases)))[5], "1");
    EXPECT_EQ(m_models->unprocessedAlarmCount(), int(std::size(cases)) + 1);
}

TEST_F(AlarmListTest, ProcessedMarksMoveTheCounterOnlyOnAChange)
{
    QSignalSpy spy(m_models, &CModelManager::updateUnprocessedAlarmNum);
    for (int i = 0; i < 3; ++i)
        m_models->onAlarmInfo(alarmRecord(2, 0));
    EXPECT_EQ(announcements(spy), (QList<QPair<int, int>>{{1, 1}, {2, 2}, {3, 3}}));
    spy.clear();

    m_models->onProcessSatusChanged(1, true);
    QStandardItem *status = model(ModelAlarmList)->item(1, 1);
    EXPECT_EQ(status->text(), "Processed");
    EXPECT_TRUE(status->data(RoleProcessed).toBool());
    EXPECT_EQ(status->foreground().color(), QColor(0, 0, 0));
    EXPECT_EQ(status->background().color(), QColor(219, 221, 225));
    m_models->onProcessSatusChanged(1, false);
    EXPECT_EQ(status->text(), "Unprocess");
    m_models->onProcessSatusChanged(-1, true);
    m_models->onProcessSatusChanged(-1, true);
    m_models->onProcessSatusChanged(7, false); // outside the table: nothing changes
    EXPECT_EQ(announcements(spy), (QList<QPair<int, int>>{{3, 2}, {3, 3}, {3, 0}, {3, 0}, {3, 0}}));

    spy.clear();
    m_models->onClearList();
    EXPECT_EQ(model(ModelAlarmList)->rowCount(), 0);
    EXPECT_EQ(announcements(spy), (QList<QPair<int, int>>{{0, 0}}));
}

TEST_F(AlarmListTest, AFullListIsEmptiedBeforeTheNextAlarm)
{
    CMainIni::_nAlarmInfoNum = 4;
    for (int i = 0; i < 4; ++i)
        m_models->onAlarmInfo(alarmRecord(0, 0));
    m_models->onProcessSatusChanged(0, true);
    QSignalSpy spy(m_models, &CModelManager::updateUnprocessedAlarmNum);
    m_models->onAlarmInfo(alarmRecord(9, 0));
    EXPECT_EQ(announcements(spy), (QList<QPair<int, int>>{{0, 0}, {1, 1}}));
    ASSERT_EQ(model(ModelAlarmList)->rowCount(), 1);
    EXPECT_EQ(rowTexts(ModelAlarmList, 0)[0], "1");
    EXPECT_EQ(rowTexts(ModelAlarmList, 0)[2], "Face Detect Happen ");
}

} // namespace
