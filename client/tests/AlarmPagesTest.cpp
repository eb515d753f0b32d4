// The Alarm Config page (which device alarms the client takes in and sounds, stored in
// config.ini) and the Alarm Info page (the alarm list with its counter), as the operator uses
// them, with the facade's alarm gate behind them.
#include <QHeaderView>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSet>
#include <QStyledItemDelegate>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <cstring>

#include "NoSoundServer.h"
#include "SysConfigFixture.h"
#include "core/LogCategories.h"
#include "core/OperatorNotice.h"
#include "core/LogRecord.h"
#include "core/CGlobalData.h"
#include "client/CAlarmConfigWidget.h"
#include "client/CAlarmGlobalConfigWidget.h"
#include "client/CAlarmInfoWidget.h"
#include "client/CSoundPlayer.h"
#include "facade/CModelManager.h"
#include "widgets/CButtonPanel.h"
#include "shell/CHomeWidget.h"
#include "shell/CMainTabBar.h"
#include "shell/CTarvikMainWidget.h"
#include "ui_CAlarmGlobalConfigWidget.h"

using namespace sysconfigtest;
using tarvik::test::TestMessage;

namespace {

using Form = Ui::CAlarmGlobalConfigWidget;

// The rows of the page in their order, with what each stores and the alarm kind it lets in.
struct KindRow
{
    const char *label;
    int kind;
    const char *showKey;
    const char *soundKey;
    const char *file;
    QCheckBox *Form::*show;
    QCheckBox *Form::*sound;
    QLineEdit *Form::*field;
};

const KindRow kRows[] = {
    {"Motion Detect", 2, "AlarmGlobal/MotionDetect", "AlarmGlobal/SoundMD", "motion.wav",
     &Form::checkBoxEnableMotionDetect, &Form::checkBoxEnableMDSound, &Form::lineEditSoundFileMD},
    {"Camera Masking", 4, "AlarmGlobal/BlindDetect", "AlarmGlobal/SoundBD", "cover.wav", &Form::checkBoxBlindDetect,
     &Form::checkBoxBDSound, &Form::lineEditSoundFileBD},
    {"Video Loss", 0, "AlarmGlobal/VideoLoss", "AlarmGlobal/SoundVL", "lost.wav", &Form::checkBoxEnableVideoLoss,
     &Form::checkBoxEnableVLSound, &Form::lineEditSoundFileVL},
    {"IO Alarm", 1, "AlarmGlobal/IOAlarm", "AlarmGlobal/SoundIOAlarm", "outAlarm.wav", &Form::checkBoxEnableIOAlarm,
     &Form::checkBoxEnableIOASound, &Form::lineEditSoundFileIOA},
    {"Video Analyse", 3, "AlarmGlobal/VAalarm", "AlarmGlobal/SoundVA", "analyze.wav",
     &Form::checkBoxEnableVideoAnalyse, &Form::checkBoxEnableVASound, &Form::lineEditSoundFileVA},
    {"Human Detect", 8, "AlarmGlobal/HumanDetect", "AlarmGlobal/SoundHumanDetect", "humanDetect.wav",
     &Form::checkBoxEnableHumanDetect, &Form::checkBoxEnableHumanDetectSound, &Form::lineEditSoundFileHumanDetect},
    {"Face Detect", 9, "AlarmGlobal/FaceDetect", "AlarmGlobal/SoundFD", "facedetect.wav",
     &Form::checkBoxEnableFaceDetect, &Form::checkBoxEnableFDSound, &Form::lineEditSoundFileFD},
    {"Disk Full", 5, "AlarmGlobal/DiskFull", "AlarmGlobal/SoundDF", "diskfull.wav", &Form::checkBoxEnableDiskFull,
     &Form::checkBoxEnableDFSound, &Form::lineEditSoundFileDF},
    {"Disk Error", 6, "AlarmGlobal/DiskError", "AlarmGlobal/SoundDE", "diskerror.wav",
     &Form::checkBoxEnableDiskError, &Form::checkBoxEnableDESound, &Form::lineEditSoundFileDE},
};

// Remembers what would have sounded.
class RecordingPlayer : public CSoundPlayer
{
public:
    void play(const QString &file) override { played << file; }
    QStringList played;
};

TestMessage alarmMessage(int kind, int status = 0)
{
    TestMessage m;
    m.kind = 8;
    m.sub = kind;
    m.device = 3;
    m.p4 = 1;
    m.p5 = 1588327200;
    m.raw6 = quintptr(status);
    return m;
}

Tulmo_LogInfo alarmRecord(int kind)
{
    Tulmo_LogInfo record;
    std::memset(&record, 0, sizeof record);
    record.logType = 1;
    record.subType = kind;
    record.channel = -1;
    record.year = 2020;
    record.month = 5;
    record.day = 1;
    return record;
}

class AlarmPagesTest : public SysConfigTest
{
protected:
    void SetUp() override
    {
        SysConfigTest::SetUp();
        m_sounds = m_folder.filePath("sound/English/");
        CGlobalData::Instance()->SetSoundPath(m_sounds);
        CSoundPlayer::setInstance(&m_player);
        CModelManager::Instance()->onClearList();
        m_limit = CMainIni::_nAlarmInfoNum;
    }
    void TearDown() override
    {
        m_config.reset();
        m_info.reset();
        CSoundPlayer::setInstance(nullptr);
        CModelManager::Instance()->onClearList();
        CMainIni::_nAlarmInfoNum = m_limit;
        for (const KindRow &row : kRows) {
            global(row.showKey, false);
            global(row.soundKey, false);
        }
        SysConfigTest::TearDown();
    }

    Form *configPage()
    {
        m_config = std::make_unique<CAlarmConfigWidget>();
        m_config->resize(1000, 700);
        m_config->show();
        return m_config->globalConfig()->form();
    }
    CAlarmInfoWidget *infoPage(int width = 1000)
    {
        m_info = std::make_unique<CAlarmInfoWidget>();
        m_info->resize(width, 600);
        m_info->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_info.get()));
        return m_info.get();
    }
    QStandardItemModel *alarms() const { return CModelManager::Instance()->getModel(ModelAlarmList); }
    void addAlarms(int count)
    {
        for (int i = 0; i < count; ++i)
            CModelManager::Instance()->onAlarmInfo(alarmRecord(2));
    }
    // Whether an alarm of the kind gets through the facade's gate.
    bool accepted(int kind)
    {
        m_recorder->clear();
        tarvik::test::postMessage(alarmMessage(kind));
        tarvik::test::processEvents();
        return !m_recorder->named("alarmInfo").isEmpty();
    }
    void doubleClick(int row, int column)
    {
        QTableView *table = m_info->table();
        emit table->doubleClicked(table->model()->index(row, column));
    }

    RecordingPlayer m_player;
    QString m_sounds;
    std::unique_ptr<CAlarmConfigWidget> m_config;
    std::unique_ptr<CAlarmInfoWidget> m_info;
    int m_limit = 0;
};

TEST_F(AlarmPagesTest, WithoutAlarmSettingsEveryBoxIsClearAndNoAlarmGetsIn)
{
    Form *form = configPage();
    EXPECT_EQ(m_config->objectName(), "MainWidget_AlarmConfigWidget");
    ASSERT_EQ(m_config->tabWidget()->count(), 1);
    EXPECT_EQ(m_config->tabWidget()->tabText(0), "Global Config");
    EXPECT_EQ(m_config->globalConfig()->objectName(), "AlarmGlobal");
    for (const KindRow &row : kRows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ((form->*row.show)->text(), row.label);
        EXPECT_FALSE((form->*row.show)->isChecked());
        EXPECT_FALSE((form->*row.sound)->isChecked());
        EXPECT_EQ((form->*row.field)->text(), m_sounds + row.file);
        EXPECT_FALSE((form->*row.field)->isEnabled());
        EXPECT_FALSE(accepted(row.kind));
    }
    EXPECT_EQ(form->lineEditPreRecord->text(), "0");
    EXPECT_FALSE(form->checkBoxAlarmRecord->isVisible());
    EXPECT_FALSE(form->lineEditPreRecord->isVisible());
    EXPECT_EQ(form->toolButtonApply->objectName(), "CommonToolButton");
    EXPECT_EQ(form->toolButtonPlayDESound->objectName(), "CommonToolButton");
}

TEST_F(AlarmPagesTest, ApplyStoresEveryBoxAndTheGateFollowsAtTheNextAlarm)
{
    Form *form = configPage();
    // Odd rows let their kind in; every third row sounds, whether or not it lets its kind in.
    for (int i = 0; i < int(std::size(kRows)); ++i) {
        (form->*kRows[i].show)->setChecked(i % 2 == 1);
        (form->*kRows[i].sound)->setChecked(i % 3 == 0);
    }
    form->toolButtonApply->click();
    EXPECT_EQ(notice(), "Success!");
    for (int i = 0; i < int(std::size(kRows)); ++i) {
        const KindRow &row = kRows[i];
        SCOPED_TRACE(row.label);
        EXPECT_EQ(globalValue(row.showKey).toBool(), i % 2 == 1);
        EXPECT_EQ(globalValue(row.soundKey).toBool(), i % 3 == 0);
        // A row with only its sound checked is dropped before it could sound.
        EXPECT_EQ(accepted(row.kind), i % 2 == 1);
    }
    // The hidden alarm-record values go back as they were loaded.
    EXPECT_EQ(globalValue("AlarmGlobal/AlarmRecord").toBool(), false);
    EXPECT_EQ(globalValue("AlarmGlobal/PreRecordTime").toInt(), 0);
}

TEST_F(AlarmPagesTest, EditsNotAppliedAreGoneWhenThePageComesBack)
{
    global("AlarmGlobal/MotionDetect", true);
    global("AlarmGlobal/PreRecordTime", 7);
    Form *form = configPage();
    ASSERT_TRUE(form->checkBoxEnableMotionDetect->isChecked());
    EXPECT_EQ(form->lineEditPreRecord->text(), "7");
    form->checkBoxEnableMotionDetect->setChecked(false);
    form->checkBoxEnableDiskError->setChecked(true);
    m_config->hide();
    m_config->show();
    EXPECT_TRUE(form->checkBoxEnableMotionDetect->isChecked());
    EXPECT_FALSE(form->checkBoxEnableDiskError->isChecked());
    // The pre-record field follows its hidden box.
    EXPECT_FALSE(form->lineEditPreRecord->isEnabled());
    form->checkBoxAlarmRecord->setChecked(true);
    EXPECT_TRUE(form->lineEditPreRecord->isEnabled());
}

TEST_F(AlarmPagesTest, PlayPlaysTheShownFileWhateverTheBoxes)
{
    Form *form = configPage();
    form->checkBoxEnableFDSound->setChecked(true);
    const QList<QAbstractButton *> buttons = {
        form->toolButtonPlayMDSound,  form->toolButtonPlayBDSound,          form->toolButtonPlayVLSound,
        form->toolButtonPlayIOASound, form->toolButtonPlayVASound,          form->toolButtonPlayHumanDetectSound,
        form->toolButtonPlayFDSound,  form->toolButtonPlayDFSound,          form->toolButtonPlayDESound};
    QStringList expected;
    for (int i = 0; i < buttons.size(); ++i) {
        buttons[i]->click();
        expected << m_sounds + kRows[i].file;
    }
    // A second press while the first plays starts another playback.
    form->toolButtonPlayMDSound->click();
    expected << m_sounds + "motion.wav";
    EXPECT_EQ(m_player.played, expected);
}

// Without a sound server no Play is heard: the first press that finds none says so, and later
// presses say nothing more.
TEST_F(AlarmPagesTest, PlayWithoutASoundServerSaysOnceThatNoSoundCanBePlayed)
{
    tarvik::test::NoSoundServer noServer;
    ASSERT_TRUE(noServer.prepare());
    if (noServer.serverAnswers())
        GTEST_SKIP() << "a sound server answers: this machine cannot be without one";
    static QStringList notices;
    notices.clear();
    const auto keep = [](const QString &text) { notices << text; };
    tarvik::setNoticeDisplay(keep, keep);
    // As the program's start-up does.
    tarvik::sayRepeatedWarningsOnce();
    CSoundPlayer::setInstance(nullptr);
    Form *form = configPage();
    form->toolButtonPlayMDSound->click();
    EXPECT_TRUE(QTest::qWaitFor([] { return !notices.isEmpty(); }, 5000));
    form->toolButtonPlayDESound->click();
    form->toolButtonPlayMDSound->click();
    // A notice would have been posted by the press itself.
    QCoreApplication::processEvents();
    tarvik::setNoticeDisplay(&FancyMessageBox::showMessage, &FancyMessageBox::showMessageQueued);
    EXPECT_EQ(notices, QStringList{"No sound can be played: no sound server was found."});
}

TEST_F(AlarmPagesTest, ASettingsFileThatCannotBeWrittenIsReported)
{
    Form *form = configPage();
    // A folder where config.ini should be: no write can succeed, even as root.
    QFile::remove(CMainIni::globalSettingsFile());
    ASSERT_TRUE(QDir().mkpath(CMainIni::globalSettingsFile() + "/held"));
    form->checkBoxEnableVideoLoss->setChecked(true);
    form->toolButtonApply->click();
    EXPECT_EQ(notice(), "The alarm settings could not be saved to config.ini; they apply until the program ends.");
    // The cache still governs alarms until the program ends.
    EXPECT_TRUE(CMainIni::isEnableVideoLoss());
    EXPECT_TRUE(accepted(0));
    QDir(CMainIni::globalSettingsFile()).removeRecursively();
}

TEST_F(AlarmPagesTest, TheCounterFollowsTheAlarmList)
{
    addAlarms(4);
    CAlarmInfoWidget *page = infoPage();
    EXPECT_EQ(page->objectName(), "MainWidget_CAlarmInfoWidget");
    EXPECT_EQ(page->counter()->text(), "4/4") << "before any count arrives";
    // A page made after an alarm was marked counts it from the model.
    CModelManager::Instance()->onProcessSatusChanged(0, true);
    m_info.reset();
    page = infoPage();
    EXPECT_EQ(page->counter()->text(), "3/4");
    CModelManager::Instance()->onProcessSatusChanged(0, false);
    EXPECT_EQ(page->table()->model(), alarms());
    EXPECT_FALSE(page->table()->verticalHeader()->isVisible());

    // Two of five processed, then a new alarm: three of six unprocessed.
    addAlarms(1);
    CModelManager::Instance()->onProcessSatusChanged(0, true);
    CModelManager::Instance()->onProcessSatusChanged(1, true);
    addAlarms(1);
    EXPECT_EQ(page->counter()->text(), "4/6");
    CModelManager::Instance()->onProcessSatusChanged(2, true);
    EXPECT_EQ(page->counter()->text(), "3/6");

    // A double-click on the status toggles that alarm; on another column it does nothing.
    doubleClick(3, 1);
    EXPECT_EQ(alarms()->item(3, 1)->text(), "Processed");
    EXPECT_EQ(page->counter()->text(), "2/6");
    doubleClick(3, 1);
    EXPECT_EQ(alarms()->item(3, 1)->text(), "Unprocess");
    EXPECT_EQ(page->counter()->text(), "3/6");
    doubleClick(4, 3);
    EXPECT_EQ(alarms()->item(4, 1)->text(), "Unprocess");
    EXPECT_EQ(page->counter()->text(), "3/6");

    // The counter marks all processed; again changes nothing.
    page->counter()->click();
    EXPECT_EQ(page->counter()->text(), "0/6");
    page->counter()->click();
    EXPECT_EQ(page->counter()->text(), "0/6");

    // Clear List empties the list; numbering starts again at 1.
    QToolButton *clear = nullptr;
    for (QToolButton *b : page->findChildren<QToolButton *>())
        clear = b->text() == "Clear List" ? b : clear;
    ASSERT_NE(clear, nullptr);
    clear->click();
    EXPECT_EQ(alarms()->rowCount(), 0);
    EXPECT_EQ(page->counter()->text(), "0/0");
    addAlarms(1);
    EXPECT_EQ(alarms()->item(0, 0)->text(), "1");
    EXPECT_EQ(page->counter()->text(), "1/1");
}

TEST_F(AlarmPagesTest, AFullListEmptiesBeforeTheNextAlarm)
{
    user("System/MaxAlarmInfoNum", 3);
    CAlarmInfoWidget *page = infoPage();
    addAlarms(3);
    EXPECT_EQ(page->counter()->text(), "3/3");
    addAlarms(1);
    EXPECT_EQ(alarms()->rowCount(), 1);
    EXPECT_EQ(page->counter()->text(), "1/1");
}

TEST_F(AlarmPagesTest, ColumnsShareThePageWidth)
{
    const struct
    {
        int width;
        QList<int> columns;
    } cases[] = {
        {1000, {40, 296, 148, 148, 148, 148}},
        {710, {40, 200, 100, 100, 100, 100}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        CAlarmInfoWidget *page = infoPage(c.width);
        QTest::qWait(10);
        QList<int> widths;
        for (int column = 0; column < 6; ++column)
            widths << page->table()->columnWidth(column);
        EXPECT_EQ(widths, c.columns);
    }
}

// A list longer than the page gets its scroll bar beside the rows; the last column makes room for
// it, so that nothing is cut off at the right and no row has to be scrolled sideways.
TEST_F(AlarmPagesTest, ALongListNeedsNoSidewaysScrolling)
{
    CAlarmInfoWidget *page = infoPage(1000);
    QTableView *table = page->table();
    addAlarms(3);
    QTest::qWait(10);
    EXPECT_EQ(table->columnWidth(5), 148) << "a short list keeps the widths of the rule";
    CModelManager::Instance()->onAlarmBatch(QVector<Tulmo_LogInfo>(60, alarmRecord(2)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->verticalScrollBar()->isVisible(); }, 5000));
    QTest::qWait(10);
    EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0) << "the columns are wider than the rows' room";
    int columns = 0;
    for (int column = 0; column < 6; ++column)
        columns += table->columnWidth(column);
    EXPECT_LE(columns, table->viewport()->width());
    EXPECT_GT(table->columnWidth(5), 100);
}

// Counts the paintings of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int paints = 0;
};

// In a flood rows come every display tick, mostly below the rows in sight: those do not repaint
// what the operator sees, only the scroll bar follows them. Rows that come into sight, and a
// change of a row in sight, are painted.
TEST_F(AlarmPagesTest, RowsAddedBelowSightDoNotRepaintTheRowsInSight)
{
    CAlarmInfoWidget *page = infoPage(1000);
    QTableView *table = page->table();
    QScrollBar *bar = table->verticalScrollBar();
    CModelManager::Instance()->onAlarmBatch(QVector<Tulmo_LogInfo>(60, alarmRecord(2)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 0; }, 5000));
    QCoreApplication::processEvents();
    PaintCounter counter(table->viewport());
    const auto addAndSettle = [&](int rows) {
        const int before = bar->maximum();
        CModelManager::Instance()->onAlarmBatch(QVector<Tulmo_LogInfo>(rows, alarmRecord(2)));
        EXPECT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > before; }, 5000)) << "the scroll bar follows";
        // What the layout asked to be painted is painted on the next turn.
        QCoreApplication::processEvents();
    };
    addAndSettle(5);
    addAndSettle(5);
    EXPECT_EQ(counter.paints, 0) << "rows below sight repainted the rows in sight";

    CModelManager::Instance()->onProcessSatusChanged(0, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 5000)) << "a row in sight changed";

    table->scrollToBottom();
    QCoreApplication::processEvents();
    counter.paints = 0;
    addAndSettle(1);
    EXPECT_GT(counter.paints, 0) << "the last rows are in sight, and so is the new one";
}

// The painted area of a widget.
class PaintedArea : public QObject
{
public:
    explicit PaintedArea(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            area += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
    QRegion area;
};

// While a flood begins, its rows come into sight a batch at a time: each batch paints its own
// rows, not again the rows in sight above them.
TEST_F(AlarmPagesTest, RowsAppendedInSightPaintOnlyThemselves)
{
    CAlarmInfoWidget *page = infoPage(1000);
    QTableView *table = page->table();
    CModelManager::Instance()->onAlarmBatch(QVector<Tulmo_LogInfo>(3, alarmRecord(2)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->rowViewportPosition(2) >= 0; }, 5000));
    QTest::qWait(50);
    PaintedArea painted(table->viewport());
    CModelManager::Instance()->onAlarmBatch(QVector<Tulmo_LogInfo>(3, alarmRecord(2)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !painted.area.isEmpty(); }, 5000)) << "the new rows are in sight";
    QTest::qWait(50);
    const QRect first = table->visualRect(table->model()->index(0, 1));
    const QRect fourth = table->visualRect(table->model()->index(3, 1));
    EXPECT_FALSE(painted.area.intersects(first)) << "the first row was painted again";
    EXPECT_TRUE(painted.area.contains(fourth)) << "a new row was not painted";
}

// A type longer than its share (merged repeats, dropped alarms) takes what it needs from the wide
// status column, whether the row came before the page was laid out or after; on a narrow page
// the status column keeps the room its header needs.
TEST_F(AlarmPagesTest, TheAlarmTypeColumnTakesWhatItsTextNeedsFromTheStatusColumn)
{
    const struct
    {
        int width;
        bool rowFirst;
        bool fits;
    } cases[] = {{1400, true, true}, {1400, false, true}, {1000, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        CModelManager::Instance()->onClearList();
        Tulmo_LogInfo merged = alarmRecord(2);
        tarvik::setLogText(merged, tarvik::mergedAlarmText(123456));
        if (c.rowFirst)
            CModelManager::Instance()->onAlarmInfo(merged);
        CAlarmInfoWidget *page = infoPage(c.width);
        QTest::qWait(10);
        if (!c.rowFirst)
            CModelManager::Instance()->onAlarmInfo(merged);
        QTableView *table = page->table();
        const QString text = alarms()->index(0, 2).data().toString();
        ASSERT_EQ(text, "Motion Detect Happen  (123456 merged)");
        const int w = c.width - 110;
        const int header = table->horizontalHeader()->sectionSizeHint(1);
        if (c.fits)
            EXPECT_GE(table->columnWidth(2), table->fontMetrics().horizontalAdvance(text)) << "not cut";
        else
            EXPECT_EQ(table->columnWidth(1), header) << "as much as the status column can give";
        EXPECT_GT(table->columnWidth(2), w / 6);
        EXPECT_GE(table->columnWidth(1), header);
        EXPECT_EQ(table->columnWidth(1) + table->columnWidth(2), 2 * w / 6 + w / 6) << "the others keep theirs";
    }
}

// The cells the view has its delegate measure, by row.
class MeasuringDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        rows.insert(index.row());
        return QStyledItemDelegate::sizeHint(option, index);
    }
    mutable QSet<int> rows;
};

// A flood changes the list every display tick. A hidden page measures none of it; its showing
// measures the rows that came meanwhile, once, and a shown page measures only the rows a change
// brought, not the whole list again.
TEST_F(AlarmPagesTest, ColumnsAreFittedWhenShownAndOverTheAddedRowsOnly)
{
    CAlarmInfoWidget *page = infoPage(1400);
    MeasuringDelegate delegate;
    page->table()->setItemDelegate(&delegate);
    page->hide();
    Tulmo_LogInfo merged = alarmRecord(2);
    tarvik::setLogText(merged, tarvik::mergedAlarmText(123456));
    const QVector<Tulmo_LogInfo> batches[] = {{alarmRecord(2), alarmRecord(4)}, {merged}, {alarmRecord(0), alarmRecord(2)}};
    for (const QVector<Tulmo_LogInfo> &batch : batches)
        CModelManager::Instance()->onAlarmBatch(batch);
    ASSERT_EQ(alarms()->rowCount(), 5);
    EXPECT_TRUE(delegate.rows.isEmpty()) << "a hidden list measured its rows";

    page->show();
    EXPECT_EQ(delegate.rows, QSet<int>({0, 1, 2, 3, 4})) << "its showing measures what came meanwhile";
    QTableView *table = page->table();
    const QString text = alarms()->index(2, 2).data().toString();
    EXPECT_GE(table->columnWidth(2), table->fontMetrics().horizontalAdvance(text)) << "the merged alarm is not cut";

    delegate.rows.clear();
    CModelManager::Instance()->onAlarmBatch({alarmRecord(1), alarmRecord(2)});
    EXPECT_EQ(delegate.rows, QSet<int>({5, 6})) << "only the added rows";
    delegate.rows.clear();
    doubleClick(3, 1);
    EXPECT_EQ(delegate.rows, QSet<int>({3})) << "only the row marked processed";

    // Emptied, the list gives the room back; what comes next is measured afresh.
    CModelManager::Instance()->onClearList();
    CModelManager::Instance()->onAlarmInfo(alarmRecord(2));
    EXPECT_EQ(table->columnWidth(2), (1400 - 110) / 6);
    page->table()->setItemDelegate(nullptr);
}

// Thousands of rows that came while the page was hidden are measured a part each turn of the
// event loop, so its showing does not hold the interface; in the end every one is measured.
TEST_F(AlarmPagesTest, ALongListIsMeasuredOverSeveralTurns)
{
    CAlarmInfoWidget *page = infoPage(1400);
    MeasuringDelegate delegate;
    page->table()->setItemDelegate(&delegate);
    page->hide();
    QVector<Tulmo_LogInfo> batch(1800, alarmRecord(2));
    tarvik::setLogText(batch[1500], tarvik::mergedAlarmText(123456));
    CModelManager::Instance()->onAlarmBatch(batch);
    page->show();
    EXPECT_GT(delegate.rows.size(), 0);
    EXPECT_LT(delegate.rows.size(), 1800) << "all in the showing's turn";
    EXPECT_TRUE(QTest::qWaitFor([&] { return delegate.rows.size() == 1800; }, 10000)) << delegate.rows.size();
    const QString text = alarms()->index(1500, 2).data().toString();
    EXPECT_GE(page->table()->columnWidth(2), page->table()->fontMetrics().horizontalAdvance(text));
    page->table()->setItemDelegate(nullptr);
}

TEST_F(AlarmPagesTest, HomesEntriesOpenThePagesByTheirRights)
{
    const struct
    {
        const char *name;
        int rights;
        FunctionWidget page;
        bool opens;
    } cases[] = {
        {"alarm config with its right", 1 << Tulmo_Right_AlarmConfig, FW_AlarmConfig, true},
        {"alarm config without it", ~(1 << Tulmo_Right_AlarmConfig) & 0x3ff, FW_AlarmConfig, false},
        {"alarm info needs no right", 0, FW_AlarmInfo, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray name = QByteArray("op") + QByteArray::number(c.rights) + QByteArray::number(int(c.page));
        ASSERT_GT(m_facade->addUser(name.constData(), "pw", c.rights), 0);
        QDir().mkpath(m_folder.filePath("data/users/" + QString::fromLatin1(name)));
        ASSERT_GT(m_facade->userLogin(name.constData(), "pw", 0, ""), 0);
        clearNotice();
        {
            CTarvikMainWidget window(nullptr, {}, MainWidgetSub);
            window.show();
            const int panel = c.page == FW_AlarmConfig ? PanelConfig : PanelGeneral;
            QAbstractButton *entry = window.homeWidget()->panel(panel)->button(c.page);
            ASSERT_NE(entry, nullptr);
            QTest::mouseClick(entry, Qt::LeftButton);
            QWidget *opened = window.currentPage();
            const bool right = c.page == FW_AlarmConfig ? qobject_cast<CAlarmConfigWidget *>(opened) != nullptr
                                                        : qobject_cast<CAlarmInfoWidget *>(opened) != nullptr;
            EXPECT_EQ(right, c.opens);
            EXPECT_EQ(window.tabBar()->hasTab(c.page), c.opens);
            if (!c.opens)
                EXPECT_EQ(notice(), "No Power!");
        }
        CFuncWidgetManager::Uninstance();
    }
}

} // namespace
