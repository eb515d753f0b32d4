// The record plan page (function 48) over the runner's status key: what each status shows, what a
// click starts or writes (with a small stand-in runner that notes what it was given), the notices
// for a runner that does not start, the end of the poll, and the Version tab.
#include <QAbstractAnimation>
#include <QPropertyAnimation>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMutex>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

#include "RecordPlanStatus.h"
#include "core/CStyleManager.h"
#include "client/CRecordPlanDeviceSetWidget.h"
#include "client/CRecordPlanDiskSetWidget.h"
#include "client/CRecordPlanTimeSetWidget.h"
#include "client/CRecordPlanVersionWidget.h"
#include "client/CRecordPlanWidget.h"
#include "facade/tests/FacadeFixture.h"
#include "shell/CFuncWidgetManager.h"
#include "widgets/FancyMessageBox.h"

using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

const char kNotStartedNotice[] = "The record plan runner could not be started";
const char kUser[] = "planner";
const char kPassword[] = "Pl an#Secret 7";

// The stand-in runner: notes its arguments and its input line, then exits with `code`.
QByteArray fakeRunner(int code)
{
    return "#!/bin/sh\n"
           "printf '%s\\n' \"$@\" > args.txt\n"
           "IFS= read -r line\n"
           "printf '%s' \"$line\" > line.txt\n"
           "exit "
        + QByteArray::number(code) + "\n";
}

// Warnings come from the library's threads as well.
QtMessageHandler s_previousHandler = nullptr;
QMutex s_warningLock;
QStringList s_warnings;

void noteWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg) {
        QMutexLocker lock(&s_warningLock);
        s_warnings << text;
    }
    s_previousHandler(type, context, text);
}

// Takes one poll pass on the interface thread the moment the switch takes its new look: in the
// middle of a click, after the look and before what the click does next.
class PassOnNewLook : public QObject
{
public:
    explicit PassOnNewLook(CRecordPlanWidget *page) : m_page(page) { page->runSwitch()->installEventFilter(this); }
    int passes() const { return m_passes; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange && m_passes == 0) {
            ++m_passes;
            m_page->pollOnce();
        }
        return false;
    }

private:
    CRecordPlanWidget *m_page;
    int m_passes = 0;
};

class RecordPlanPageTest : public tarvik::test::FacadeTest
{
protected:
    void SetUp() override
    {
        FacadeTest::SetUp();
        const int id = Tulmo_Client_AddUser(kUser, kPassword, 0x3ff);
        ASSERT_GT(id, 0);
        QDir().mkpath(m_folder.filePath(QStringLiteral("data/users/") + kUser));
        ASSERT_GT(m_facade->userLogin(kUser, kPassword, 0, ""), 0);
        QObject::connect(FancyMessageBox::Instance()->fadeAnimation(), &QAbstractAnimation::stateChanged, &m_context,
                         [this](QAbstractAnimation::State state) {
                             if (state == QAbstractAnimation::Running)
                                 m_notices << FancyMessageBox::Instance()->text();
                         });
    }
    void TearDown() override
    {
        CFuncWidgetManager::Uninstance();
        FacadeTest::TearDown();
    }
    CRecordPlanWidget *page()
    {
        auto *page = qobject_cast<CRecordPlanWidget *>(CFuncWidgetManager::Instance()->getFuncWidget(FW_RecordPlan));
        EXPECT_NE(page, nullptr) << "function 48 is the record plan page";
        return page;
    }
    QString settingsFile() const { return m_folder.filePath(QStringLiteral("config.ini")); }
    // What a runner writes: a number, or any text.
    void setStatus(const QVariant &value)
    {
        QSettings s(settingsFile(), QSettings::IniFormat);
        s.setValue(QLatin1String(tarvik::RunStatusKey), value);
        s.sync();
    }
    QVariant status() const
    {
        return QSettings(settingsFile(), QSettings::IniFormat).value(QLatin1String(tarvik::RunStatusKey));
    }
    static bool tabsUsable(CRecordPlanWidget *p)
    {
        return p->tabWidget()->isEnabled() && p->deviceSetPage()->isEnabled() && p->diskSetPage()->isEnabled()
            && p->timeSetPage()->isEnabled();
    }
    static bool tabsLocked(CRecordPlanWidget *p)
    {
        return !p->tabWidget()->isEnabled() && !p->deviceSetPage()->isEnabled() && !p->diskSetPage()->isEnabled()
            && !p->timeSetPage()->isEnabled() && !p->versionPage()->isEnabled();
    }
    // The switch's look: its normal state shows Status_On when it is on.
    static bool looksOn(CRecordPlanWidget *p)
    {
        return p->runSwitch()->styleSheet().contains(QStringLiteral("QToolButton{border-image:url(")
                                                     + CStyleManager::styleDir() + QStringLiteral("/icons/Status_On.png)"));
    }
    bool writeRunner(const QByteArray &script)
    {
        const QString path = CRecordPlanWidget::runnerProgram();
        QFile::remove(path);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(script);
        file.close();
        return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QByteArray noted(const char *name) const
    {
        QFile file(m_folder.filePath(QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QObject m_context;
    QStringList m_notices;
};

TEST_F(RecordPlanPageTest, TheFirstOpeningShowsTheRunnerNotStartedWithTheTabsInOrder)
{
    CRecordPlanWidget *p = page();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->objectName(), QStringLiteral("MainWidget_CRecordPlanWidget"));
    // Before the first poll result.
    EXPECT_EQ(p->runStateLabel()->text(), QStringLiteral("Running"));
    EXPECT_FALSE(looksOn(p));
    EXPECT_TRUE(tabsUsable(p));
    const QStringList tabs = {QStringLiteral("Device Set"), QStringLiteral("Disk Set"), QStringLiteral("Time Set"),
                              QStringLiteral("Version")};
    ASSERT_EQ(p->tabWidget()->count(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i)
        EXPECT_EQ(p->tabWidget()->tabText(i), tabs[i]);
    EXPECT_EQ(p->tabWidget()->widget(0), p->deviceSetPage());
    EXPECT_EQ(p->tabWidget()->widget(3), p->versionPage());
    EXPECT_NE(p->findChild<QWidget *>(QStringLiteral("RecordPlanWidgetGroup")), nullptr);
    EXPECT_FALSE(p->runSwitch()->isCheckable());

    ASSERT_TRUE(waitFor([&] { return p->runStateLabel()->text() == QStringLiteral("Run status is not started"); }));
    EXPECT_FALSE(p->isRunning());
    EXPECT_FALSE(looksOn(p));
    EXPECT_TRUE(tabsUsable(p));
    EXPECT_TRUE(p->recordStateLabel()->isHidden());
    EXPECT_EQ(CFuncWidgetManager::Instance()->getFuncWidget(FW_RecordPlan), p) << "the page is kept";
}

TEST_F(RecordPlanPageTest, EachRunStatusShowsItsWordsAndLocksTheTabsWhileTheRunnerCountsAsRunning)
{
    struct Case
    {
        QVariant value;
        const char *text;
        bool running;
    };
    const Case cases[] = {
        {0, "Run status is not started", false},
        {1, "Run status start", true},
        {2, "Run status logging in", true},
        {3, "Run status login failed", true},
        {4, "Run status is running(no power)", true},
        {5, "Run status is running", true},
        {6, "Run status is stopping", true},
        {7, "Run status has stopped", false},
        {9, "", true},
        {-1, "", true},
        {QStringLiteral("busy"), "Run status is not started", false},
    };
    CRecordPlanWidget *p = page();
    ASSERT_NE(p, nullptr);
    p->show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        setStatus(c.value);
        // The look changes together with the text; an unchanged text (9, then -1) waits on a pass.
        processEvents(120);
        ASSERT_TRUE(waitFor([&] {
            return p->runStateLabel()->text() == QLatin1String(c.text) && p->isRunning() == c.running;
        }));
        EXPECT_EQ(looksOn(p), c.running);
        EXPECT_EQ(tabsUsable(p), !c.running);
        EXPECT_EQ(tabsLocked(p), c.running);
        EXPECT_TRUE(p->recordStateLabel()->isHidden());
    }
    // A missing key reads as 0.
    QSettings(settingsFile(), QSettings::IniFormat).remove(QLatin1String(tarvik::RunStatusKey));
    ASSERT_TRUE(waitFor([&] { return p->runStateLabel()->text() == QStringLiteral("Run status is not started"); }));
    EXPECT_TRUE(tabsUsable(p));
}

TEST_F(RecordPlanPageTest, AClickStartsTheRunnerWithTheNameAloneAndThePasswordOnItsInput)
{
    ASSERT_TRUE(writeRunner(fakeRunner(0)));
    CRecordPlanWidget *p = page();
    ASSERT_NE(p, nullptr);
    p->show();
    ASSERT_TRUE(waitFor([&] { return p->runStateLabel()->text() == QStringLiteral("Run status is not started"); }));

    p->runSwitch()->click();
    // At once, before the runner answered.
    EXPECT_TRUE(p->isRunning());
    EXPECT_TRUE(looksOn(p));
    EXPECT_TRUE(tabsLocked(p));

    ASSERT_TRUE(waitFor([&] { return !noted("line.txt").isEmpty(); }));
    EXPECT_EQ(noted("args.txt"), QByteArray(kUser) + "\n") << "the user name is the only argument";
    EXPECT_EQ(noted("line.txt"), QByteArray(kPassword));
    // The runner wrote nothing, so the next poll shows the truth again, without a notice.
    ASSERT_TRUE(waitFor([&] { return !p->isRunning(); }));
    EXPECT_TRUE(tabsUsable(p));
    processEvents(200);
    EXPECT_FALSE(m_notices.contains(QLatin1String(kNotStartedNotice)));
}

TEST_F(RecordPlanPageTest, AClickWhileTheRunnerRecordsWritesTheStopRequest)
{
    setStatus(5);
    CRecordPlanWidget *p = page();
    ASSERT_NE(p, nullptr);
    p->show();
    ASSERT_TRUE(waitFor([&] { return p->isRunning(); }));

    // Polls read while the interface was busy wait in its queue when the click comes.
    QThread::msleep(300);
    p->runSwitch()->click();
    EXPECT_FALSE(p->isRunning());
    EXPECT_FALSE(looksOn(p));
    EXPECT_TRUE(tabsUsable(p));
    EXPECT_EQ(status().toInt(), 7);
    QCoreApplication::processEvents();
    EXPECT_FALSE(p->isRunning()) << "a poll read before the click turned the switch back on";
    // A runner that still reports stopping turns the switch back on.
    setStatus(6);
    ASSERT_TRUE(waitFor([&] { return p->isRunning(); }));
    EXPECT_EQ(p->runStateLabel()->text(), QStringLiteral("Run status is stopping"));
    EXPECT_TRUE(tabsLocked(p));
}

// The poll may read the file at any moment of a click. One that reads it while the switch already
// shows the click, before the stop request is in the file, shows what the click replaced: it must
// not turn the switch back on.
TEST_F(RecordPlanPageTest, APollInTheMiddleOfAClickDoesNotTurnTheSwitchBack)
{
    setStatus(5);
    CRecordPlanWidget *p = page();
    ASSERT_NE(p, nullptr);
    p->show();
    ASSERT_TRUE(waitFor([&] { return p->isRunning(); }));

    PassOnNewLook pass(p);
    QSignalSpy shown(p, &CRecordPlanWidget::setRunStatusStyle);
    p->runSwitch()->click();
    ASSERT_EQ(pass.passes(), 1);
    EXPECT_EQ(status().toInt(), 7);
    // The pass taken in the click is delivered with the first events after it.
    QCoreApplication::processEvents();
    for (const QList<QVariant> &running : qAsConst(shown))
        EXPECT_FALSE(running.at(0).toBool()) << "a poll read in the click turned the switch back on";
    EXPECT_FALSE(p->isRunning());
    EXPECT_TRUE(tabsUsable(p));
}

TEST_F(RecordPlanPageTest, ARunnerThatCannotStartIsReported)
{
    struct Case
    {
        const char *name;
        QByteArray script;   // empty: no runner at all
    };
    const Case cases[] = {
        {"missing", QByteArray()},
        {"refusing", fakeRunner(1)},
        {"not a program", QByteArray("not a program\n")},
    };
    CRecordPlanWidget *p = page();
    ASSERT_NE(p, nullptr);
    p->show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(CRecordPlanWidget::runnerProgram());
        if (!c.script.isEmpty()) {
            ASSERT_TRUE(writeRunner(c.script));
            if (c.script.startsWith("not"))
                QFile::setPermissions(CRecordPlanWidget::runnerProgram(), QFile::ReadOwner | QFile::WriteOwner);
        }
        m_notices.clear();
        ASSERT_TRUE(waitFor([&] { return !p->isRunning(); }));
        p->runSwitch()->click();
        EXPECT_TRUE(p->isRunning());
        ASSERT_TRUE(waitFor([&] { return m_notices.contains(QLatin1String(kNotStartedNotice)); }));
        ASSERT_TRUE(waitFor([&] { return !p->isRunning() && tabsUsable(p); }));
    }
}

TEST_F(RecordPlanPageTest, DestroyingThePageEndsThePollWithinAPass)
{
    setStatus(5);
    s_warnings.clear();
    s_previousHandler = qInstallMessageHandler(noteWarnings);
    for (int round = 0; round < 5; ++round) {
        auto p = std::make_unique<CRecordPlanWidget>();
        ASSERT_TRUE(waitFor([&] { return p->isRunning(); }));
        p.reset();
    }
    // Destroyed before its first pass was delivered.
    { CRecordPlanWidget early; }
    qInstallMessageHandler(s_previousHandler);
    QMutexLocker lock(&s_warningLock);
    EXPECT_FALSE(s_warnings.join('\n').contains(QStringLiteral("did not end"))) << s_warnings.join('\n').toStdString();
}

TEST_F(RecordPlanPageTest, TheVersionTabShowsTheRunnerOfTheVersionFile)
{
    struct Case
    {
        const char *name;
        QByteArray versionFile;   // empty: no file
        const char *appName;
        const char *version;
    };
    const Case cases[] = {
        {"both keys", "[info]\nappname=Tarvik\n[RecordPlanInfo]\nappname=RecordPlan Runner\nversion=V2.0.3\n",
         "RecordPlan Runner", "V2.0.3"},
        {"no version key", "[RecordPlanInfo]\nappname=Runner\n", "Runner", ""},
        {"no file", QByteArray(), "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(m_folder.filePath(QStringLiteral("version.txt")));
        if (!c.versionFile.isEmpty())
            ASSERT_TRUE(m_folder.writeFile(QStringLiteral("version.txt"), c.versionFile));
        CRecordPlanVersionWidget tab;
        auto label = [&](const char *name) {
            auto *l = tab.findChild<QLabel *>(QLatin1String(name));
            return l ? l->text() : QStringLiteral("(no label)");
        };
        EXPECT_EQ(tab.objectName(), QStringLiteral("CRecordPlanVersionWidget"));
        EXPECT_EQ(label("labelName"), QStringLiteral("Name"));
        EXPECT_EQ(label("labelName2"), QLatin1String(c.appName));
        EXPECT_EQ(label("labelMaxSupportChannels"), QStringLiteral("Max Support Channels"));
        EXPECT_EQ(label("labelMaxSupportChannels2"), QStringLiteral("36"));
        EXPECT_EQ(label("labelVersion"), QStringLiteral("Version"));
        EXPECT_EQ(label("labelVersion2"), QLatin1String(c.version));
    }
}

} // namespace
