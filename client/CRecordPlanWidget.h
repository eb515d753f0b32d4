#pragma once
// Function page 48: the record plan's four tabs and the control of the record-plan runner. A poll
// thread reads the runner's state from the application folder's config.ini every 50 ms; while
// the runner runs, the tabs cannot be used.
#include <QMutex>
#include <QProcess>
#include <QWaitCondition>
#include <atomic>

#include "widgets/CDropWidget.h"

class CMyThread;
class CRecordPlanDeviceSetWidget;
class CRecordPlanDiskSetWidget;
class CRecordPlanTimeSetWidget;
class CRecordPlanVersionWidget;
class QLabel;
class QTabWidget;
class QToolButton;

class CRecordPlanWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CRecordPlanWidget(QWidget *parent = nullptr);
    ~CRecordPlanWidget() override;

    // The poll thread's process function: runs the page's poll; always 0.
    static unsigned long checkRunStatus(void *page);
    void runStatus();
    // One pass of the poll, on any thread: the click count, then the runner's status, handed to
    // the page's thread, which drops it when a click came in between. The poll runs one a pass.
    void pollOnce();

    // The words after "Run status" for a runner status; empty for a code outside the table.
    static QString runStatusWords(int status);
    // Whether the page counts a status as a running runner.
    static bool countsAsRunning(int status);
    // The runner's program in the application folder.
    static QString runnerProgram();

    QTabWidget *tabWidget() const { return m_pTabWidget; }
    QToolButton *runSwitch() const { return m_pRunButton; }
    QLabel *runStateLabel() const { return m_pRunLabel; }
    QLabel *recordStateLabel() const { return m_pRecordLabel; }
    CRecordPlanDeviceSetWidget *deviceSetPage() const { return m_pDeviceSet; }
    CRecordPlanDiskSetWidget *diskSetPage() const { return m_pDiskSet; }
    CRecordPlanTimeSetWidget *timeSetPage() const { return m_pTimeSet; }
    CRecordPlanVersionWidget *versionPage() const { return m_pVersion; }
    bool isRunning() const { return m_bRunning; }

signals:
    void setRecordText(QString text);
    void setRunText(QString text);
    void setRunStatusStyle(bool bCheck);
    void setRecordStatus(int recordState, int runStatus);

public slots:
    void onSetRunStatus();
    void onSetRunStatusStyle(bool bCheck);
    void onSetWidgetEnableAndVisible(bool bEnable);
    void onSetRecordStatus(int recordState, int runStatus);

private:
    // Ends the poll (once); also when the application object goes while the page still exists.
    void stopPoll();
    static void stopEveryPoll();
    void startRunner();
    void runnerNotStarted();
    void runnerEnded(int exitCode, QProcess::ExitStatus status);
    void setSwitchLook(bool on);

    CMyThread *m_pThread = nullptr;
    std::atomic<bool> m_bStop{false};
    std::atomic<quint64> m_switchClicks{0}; // the run switch's clicks so far, to tell stale polls
    QMutex m_waitLock;
    QWaitCondition m_wake;
    QTabWidget *m_pTabWidget = nullptr;
    CRecordPlanDeviceSetWidget *m_pDeviceSet = nullptr;
    CRecordPlanDiskSetWidget *m_pDiskSet = nullptr;
    CRecordPlanTimeSetWidget *m_pTimeSet = nullptr;
    CRecordPlanVersionWidget *m_pVersion = nullptr;
    QToolButton *m_pRunButton = nullptr;
    QLabel *m_pRecordLabel = nullptr;
    QLabel *m_pRunLabel = nullptr;
    bool m_bRunning = false;
    // The runner's first process: it reads the password line and tells by its exit whether the
    // runner started.
    QProcess *m_pRunner = nullptr;
};
