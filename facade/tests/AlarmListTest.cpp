// The alarm list: rows from alarms, processed marks, clearing and the automatic clear when full.
#include <QBrush>
#include <QSignalSpy>
#include <cstring>

#include "ModelFixture.h"
#include "core/CMainIni.h"
#include "core/LogRecord.h"

using namespace tarvik::test;

namespace {

// Builds an alarm with a fixed time, listed as "2020-05-01 10:30:05". By default it names no
// device (0) and no channel (-1), which leaves both cells empty. The channel has to be set after
// the memset, because a zero there means the first channel.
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

// The list's limit is a static of CMainIni shared by all tests, so it is saved before each test
// and put back afterwards; otherwise a limit of 4 set by one test would clear the list in another.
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

    // Turns each recorded signal into a pair: the rows listed, then how many of them are
    // unprocessed.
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
    // The meaning of the status depends on the kind: for kind 1 a status of 1 is "Happen" and 0 is
    // "Stop", for the other kinds it is the reverse. Kind 12 and status 5 cover the "Unknown"
    // texts. Spelling and trailing spaces are part of the expected text, so they must match the
    // model exactly.
    const NameCase cases[] = {
        {1, 1, "Exteranl Happen"},       {1, 0, "Exteranl Stop"},      {2, 0, "Motion Detect Happen "},
        {2, 1, "Motion Detect Stop"},    {5, 0, "Disk  Full Happen "}, {0, 0, "Video Loss Happen "},
        {3, 1, "VideoAnalyse Stop"},     {4, 0, "Video Blind Happen "}, {6, 0, "Disk Error Happen "},
        {8, 0, "Human Detect Happen "},  {9, 1, "Face Detect Stop"},
        {12, 0, "Unknown Happen "},      {2, 5, "Motion Detect Unknown"},
    };
    // The limit is not set in this test, so it must be at least 14, for these 13 alarms and the
    // one added at the end; a lower one would empty the list on the way.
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

    // Channels count from 0 in the record and from 1 in the list, so channel 0 shows as "1" where
    // -1 showed nothing.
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
    // Each call announces, even one that changes nothing. Marking row 1 takes the unprocessed
    // count from 3 to 2, unmarking it gives 3 again, and row -1 stands for all rows and gives 0.
    // The repeated -1 and the missing row 7 leave it at 0.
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
    // With one of the four rows processed the counter stands at 3, so the {1, 1} expected below
    // shows that clearing resets it instead of carrying it on.
    m_models->onProcessSatusChanged(0, true);
    QSignalSpy spy(m_models, &CModelManager::updateUnprocessedAlarmNum);
    m_models->onAlarmInfo(alarmRecord(9, 0));
    EXPECT_EQ(announcements(spy), (QList<QPair<int, int>>{{0, 0}, {1, 1}}));
    ASSERT_EQ(model(ModelAlarmList)->rowCount(), 1);
    EXPECT_EQ(rowTexts(ModelAlarmList, 0)[0], "1");
    EXPECT_EQ(rowTexts(ModelAlarmList, 0)[2], "Face Detect Happen ");
}

// The alarms of a display tick reach the views as one insertion and one change, numbered on from
// the rows before; a record of dropped alarms is a row of its own; a batch that fills the list
// lists only what came after the clearing it brings about.
TEST_F(AlarmListTest, ABatchIsOneInsertionAndClearsTheListWhereOneAlarmWould)
{
    Tulmo_LogInfo dropped = alarmRecord(0, 0, 0, -1);
    // This record is not an ordinary alarm: its log type is 0 and its own text, not a kind and a
    // status, fills the type cell.
    dropped.logType = 0;
    dropped.subType = tarvik::LogAlarmsDropped;
    tarvik::setLogText(dropped, tarvik::droppedAlarmText(5000));
    struct BatchCase
    {
        const char *what;
        int limit;
        int before; // rows already listed
        QVector<Tulmo_LogInfo> batch;
        QList<QPair<int, int>> announced;
        QStringList types; // of the rows after the batch, from the first new one
        int firstNumber;
    };
    // With limit 4 and 3 rows, the first alarm fills the list and the second clears it, so two
    // rows remain, numbered from 1. With limit 2 and 1 row, taking five alarms singly would clear
    // at the second and again at the fourth, leaving the last two; the batch must end with the
    // same rows but announce one clearing.
    const BatchCase cases[] = {
        {"three alarms after two rows", 100, 2, {alarmRecord(1, 1), alarmRecord(2, 0), alarmRecord(9, 1)},
         {{5, 5}}, {"Exteranl Happen", "Motion Detect Happen ", "Face Detect Stop"}, 3},
        {"dropped alarms", 100, 0, {dropped, alarmRecord(2, 1, 0, 1)}, {{2, 2}},
         {"5000 alarms dropped", "Motion Detect Stop"}, 1},
        {"full after the first", 4, 3, {alarmRecord(0, 0), alarmRecord(1, 0), alarmRecord(9, 0)},
         {{0, 0}, {2, 2}}, {"Exteranl Stop", "Face Detect Happen "}, 1},
        {"full twice over: cleared once",
         2,
         1,
         {alarmRecord(0, 0), alarmRecord(1, 0), alarmRecord(4, 0), alarmRecord(9, 0), alarmRecord(2, 0)},
         {{0, 0}, {2, 2}},
         {"Face Detect Happen ", "Motion Detect Happen "},
         1},
    };
    for (const BatchCase &c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one model, so each starts from an empty list. The earlier rows are added
        // before the spies exist and so are not counted.
        m_models->onClearList();
        CMainIni::_nAlarmInfoNum = c.limit;
        for (int i = 0; i < c.before; ++i)
            m_models->onAlarmInfo(alarmRecord(4, 0));
        QStandardItemModel *list = model(ModelAlarmList);
        QSignalSpy announced(m_models, &CModelManager::updateUnprocessedAlarmNum);
        QSignalSpy inserted(list, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(list, &QAbstractItemModel::dataChanged);
        m_models->onAlarmBatch(c.batch);
        EXPECT_EQ(announcements(announced), c.announced);
        // This holds for the clearing cases too: alarms that the clearing would remove again must
        // not be inserted first, as that would give a second insertion.
        EXPECT_EQ(inserted.size(), 1);
        EXPECT_EQ(changed.size(), 1);
        // The new rows are the last ones, so the first is found by counting back from the end: 5
        // rows and 3 types give row 2. A list that came out too short would give a negative row,
        // hence the assertion before any cell is read.
        const int first = list->rowCount() - c.types.size();
        ASSERT_GE(first, 0);
        for (int i = 0; i < c.types.size(); ++i) {
            const QStringList cells = rowTexts(ModelAlarmList, first + i);
            EXPECT_EQ(cells[0], QString::number(c.firstNumber + i));
            EXPECT_EQ(cells[1], "Unprocess");
            EXPECT_EQ(cells[2], c.types[i]);
            if (c.types[i].endsWith("alarms dropped"))
                EXPECT_EQ(cells[5], "") << "no channel";
        }
    }
}

} // namespace
