#include "CRecordPlanWidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtDebug>
#include <cstring>

#include "AppFolder.h"
#include "CRecordPlanDeviceSetWidget.h"
#include "CRecordPlanDiskSetWidget.h"
#include "CRecordPlanTimeSetWidget.h"
#include "CRecordPlanVersionWidget.h"
#include "RecordPlanStatus.h"
#include "core/CMainIni.h"
#include "core/CStyleManager.h"
#include "facade/CGlobalLogic.h"
#include "core/TextField.h"
#include "platform/tulmoclient/TulmoClient.h"
#include "widgets/FancyMessageBox.h"

namespace RecordPlanStatus = tarvik::RecordPlanStatus;

namespace {

constexpr int PollMs = 50;
constexpr unsigned long PollEndWaitMs = 1000;

// The runner's status codes and their words after "Run status".
struct RunWord
{
    int status;
    const char *word;
    bool running;
};
const RunWord kRunWords[] = {
    {RecordPlanStatus::NotStarted, QT_TRANSLATE_NOOP("CRecordPlanWidget", "is not started"), false},
    {RecordPlanStatus::Started, QT_TRANSLATE_NOOP("CRecordPlanWidget", "start"), true},
    {RecordPlanStatus::LoggingIn, QT_TRANSLATE_NOOP("CRecordPlanWidget", "logging in"), true},
    {RecordPlanStatus::LoginFailed, QT_TRANSLATE_NOOP("CRecordPlanWidget", "login failed"), true},
    {RecordPlanStatus::NoPower, QT_TRANSLATE_NOOP("CRecordPlanWidget", "is running"), true},
    {RecordPlanStatus::Running, QT_TRANSLATE_NOOP("CRecordPlanWidget", "is running"), true},
    {RecordPlanStatus::Stopping, QT_TRANSLATE_NOOP("CRecordPlanWidget", "is stopping"), true},
    {RecordPlanStatus::Stopped, QT_TRANSLATE_NOOP("CRecordPlanWidget", "has stopped"), false},
};

// The record states of the hidden record-state label.
const char *const kRecordWords[] = {
    QT_TRANSLATE_NOOP("CRecordPlanWidget", "is not started"), QT_TRANSLATE_NOOP("CRecordPlanWidget", "is not started"),
    QT_TRANSLATE_NOOP("CRecordPlanWidget", "is starting"),    QT_TRANSLATE_NOOP("CRecordPlanWidget", "is recording"),
    QT_TRANSLATE_NOOP("CRecordPlanWidget", "is stopping"),    QT_TRANSLATE_NOOP("CRecordPlanWidget", "has stopped"),
};

const RunWord *runWord(int status)
{
    for (const RunWord &w : kRunWords) {
        if (w.status == status)
            return &w;
    }
    return nullptr;
}

// Hovering shows the icon of the state a click would ask for.
QString switchSheet(bool on)
{
    const QString normal = on ? QStringLiteral("Status_On") : QStringLiteral("Status_Off");
    const QString hover = on ? QStringLiteral("Status_Off") : QStringLiteral("Status_On");
    return QStringLiteral("QToolButton:!checked{border-image:url(%1/icons/%2.png);border:none;}"
                          "QToolButton:checked{border-image:url(%1/icons/%3.png);border:none;color:rgb(250,250,250);}"
                          "QToolButton{border-image:url(%1/icons/%2.png);border:none;}"
                          "QToolButton:hover{border-image:url(%1/icons/%3.png);border:none;}")
        .arg(CStyleManager::styleDir(), normal, hover);
}

// Pages still alive when the application object goes (the page manager keeps them to the end):
// their polls end before the rest of the program is torn down.
QList<CRecordPlanWidget *> s_livePages;
bool s_exitRoutineAdded = false;

QLabel *fixedLabel(const QString &text, int width, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedSize(width, 20);
    return label;
}

} // namespace

CRecordPlanWidget::CRecordPlanWidget(QWidget *parent)
    : CDropWidget(parent)
    , m_pThread(new CMyThread)
{
    setObjectName(QStringLiteral("MainWidget_CRecordPlanWidget"));
    m_pDeviceSet = new CRecordPlanDeviceSetWidget(this);
    m_pDiskSet = new CRecordPlanDiskSetWidget(this);
    m_pTimeSet = new CRecordPlanTimeSetWidget(this);
    m_pVersion = new CRecordPlanVersionWidget(this);
    m_bRunning = false;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    auto *leftBlank = new QWidget(this);
    leftBlank->setFixedHeight(20);
    leftBlank->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *rightBlank = new QWidget(this);
    rightBlank->setFixedHeight(20);
    rightBlank->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("RecordPlanWidgetGroup"));
    // The box worked out its frame (and the style sheet its rules) when it had no name yet; the
    // skin's rules for its name count from here on.
    box->style()->unpolish(box);
    box->style()->polish(box);
    QEvent restyled(QEvent::StyleChange);
    QCoreApplication::sendEvent(box, &restyled);
    box->setFixedHeight(30);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(20, 0, 20, 0);
    boxLayout->setSpacing(10);
    boxLayout->addWidget(fixedLabel(tr("Record Plan"), 120, box));
    m_pRecordLabel = fixedLabel(tr("Recording"), 240, box);
    m_pRecordLabel->hide();
    boxLayout->addWidget(m_pRecordLabel);
    m_pRunLabel = fixedLabel(tr("Running"), 480, box);
    boxLayout->addWidget(m_pRunLabel);
    m_pRunButton = new QToolButton(box);
    m_pRunButton->setFixedSize(20, 20);
    m_pRunButton->setCheckable(false);
    setSwitchLook(false);
    boxLayout->addWidget(m_pRunButton);
    connect(this, &CRecordPlanWidget::setRecordText, m_pRecordLabel, &QLabel::setText);
    connect(this, &CRecordPlanWidget::setRunText, m_pRunLabel, &QLabel::setText);
    header->addWidget(leftBlank);
    header->addWidget(box);
    header->addWidget(rightBlank);
    layout->addLayout(header);

    m_pTabWidget = new QTabWidget(this);
    m_pTabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_pTabWidget);
    m_pTabWidget->addTab(m_pDeviceSet, tr("Device Set"));
    m_pTabWidget->addTab(m_pDiskSet, tr("Disk Set"));
    m_pTabWidget->addTab(m_pTimeSet, tr("Time Set"));
    m_pTabWidget->addTab(m_pVersion, tr("Version"));

    connect(m_pRunButton, &QToolButton::clicked, this, &CRecordPlanWidget::onSetRunStatus);
    connect(this, &CRecordPlanWidget::setRunStatusStyle, this, &CRecordPlanWidget::onSetRunStatusStyle);
    connect(this, &CRecordPlanWidget::setRecordStatus, this, &CRecordPlanWidget::onSetRecordStatus);

    m_pThread->SetThreadProcess(&CRecordPlanWidget::checkRunStatus, this);
    m_bStop = false;
    m_pThread->start();
    s_livePages.append(this);
    if (!s_exitRoutineAdded) {
        qAddPostRoutine(&CRecordPlanWidget::stopEveryPoll);
        s_exitRoutineAdded = true;
    }
}

CRecordPlanWidget::~CRecordPlanWidget()
{
    s_livePages.removeAll(this);
    stopPoll();
    delete m_pThread;
    // A runner already told its first process's fate; the page no longer cares.
    if (m_pRunner)
        m_pRunner->disconnect(this);
}

void CRecordPlanWidget::stopPoll()
{
    {
        QMutexLocker lock(&m_waitLock);
        m_bStop = true;
        m_wake.wakeAll();
    }
    // A pass is one small read and a wait that the flag cuts short, so this returns at once.
    if (!m_pThread->wait(PollEndWaitMs)) {
        qWarning("record plan: the status poll did not end in %lu ms", PollEndWaitMs);
        m_pThread->wait();
    }
}

void CRecordPlanWidget::stopEveryPoll()
{
    for (CRecordPlanWidget *page : qAsConst(s_livePages))
        page->stopPoll();
    s_exitRoutineAdded = false;
}

unsigned long CRecordPlanWidget::checkRunStatus(void *page)
{
    if (page)
        static_cast<CRecordPlanWidget *>(page)->runStatus();
    return 0;
}

void CRecordPlanWidget::runStatus()
{
    while (!m_bStop) {
        pollOnce();
        QMutexLocker lock(&m_waitLock);
        if (!m_bStop)
            m_wake.wait(&m_waitLock, PollMs);
    }
}

void CRecordPlanWidget::pollOnce()
{
    const quint64 clicks = m_switchClicks.load();
    const int status = tarvik::readRunStatus(CMainIni::globalSettingsFile());
    QMetaObject::invokeMethod(
        this,
        [this, clicks, status] {
            // A read begun before the operator's last click shows what the click replaced.
            if (clicks != m_switchClicks.load())
                return;
            emit setRecordStatus(0, status);
            emit setRunStatusStyle(countsAsRunning(status));
        },
        Qt::QueuedConnection);
}

QString CRecordPlanWidget::runStatusWords(int status)
{
    const RunWord *w = runWord(status);
    if (!w)
        return QString();
    QString words = tr(w->word);
    if (status == RecordPlanStatus::NoPower)
        words += QLatin1Char('(') + tr("no power") + QLatin1Char(')');
    return words;
}

bool CRecordPlanWidget::countsAsRunning(int status)
{
    const RunWord *w = runWord(status);
    return !w || w->running;
}

QString CRecordPlanWidget::runnerProgram()
{
    return tarvik::appFolder() + QStringLiteral("/RecordPlan");
}

void CRecordPlanWidget::onSetRecordStatus(int recordState, int runStatus)
{
    QString recordText;
    if (recordState >= 0 && recordState < int(sizeof kRecordWords / sizeof kRecordWords[0]))
        recordText = tr("Record function") + QLatin1Char(' ') + tr(kRecordWords[recordState]);
    emit setRecordText(recordText);
    const QString words = runStatusWords(runStatus);
    emit setRunText(words.isEmpty() ? QString() : tr("Run status") + QLatin1Char(' ') + words);
}

void CRecordPlanWidget::onSetRunStatusStyle(bool bCheck)
{
    if (bCheck != m_bRunning)
        onSetWidgetEnableAndVisible(bCheck);
    m_bRunning = bCheck;
    setSwitchLook(bCheck);
}

void CRecordPlanWidget::setSwitchLook(bool on)
{
    m_pRunButton->setStyleSheet(switchSheet(on));
}

void CRecordPlanWidget::onSetWidgetEnableAndVisible(bool bEnable)
{
    // The argument tells whether the runner runs; the Version page goes with the tab widget.
    m_pTabWidget->setEnabled(!bEnable);
    m_pDeviceSet->setEnabled(!bEnable);
    m_pDiskSet->setEnabled(!bEnable);
    m_pTimeSet->setEnabled(!bEnable);
}

void CRecordPlanWidget::onSetRunStatus()
{
    onSetRunStatusStyle(!m_bRunning);
    if (m_bRunning) {
        startRunner();
    } else {
        // Written through at once, so that the runner sees it on its next read.
        CMainIni::writeSetting(CMainIni::globalSettingsFile(), QLatin1String(tarvik::RunStatusKey),
                               int(RecordPlanStatus::Stopped));
    }
    // Counted only now that the file holds the click: a poll that read it before is dropped,
    // and one that reads it later sees the click.
    ++m_switchClicks;
}

void CRecordPlanWidget::startRunner()
{
    Tulmo_UserInfo user;
    std::memset(&user, 0, sizeof user);
    if (CGlobalLogic::Instance()->getCurrentUser(&user) <= 0) {
        FancyMessageBox::showMessage(tr("The logged-in user cannot be read: the record plan runner was not started"));
        return;
    }
    const QString name = tarvik::fieldText(user.name);
    // The password goes to the runner as one line on its standard input, never as an argument.
    QByteArray line(user.password, int(strnlen(user.password, sizeof user.password)));
    std::memset(&user, 0, sizeof user);
    if (name.isEmpty() || line.contains('\n') || line.contains('\r')) {
        line.fill('\0');
        runnerNotStarted();
        return;
    }
    line += '\n';
    if (m_pRunner) {
        m_pRunner->disconnect(this);
        m_pRunner->deleteLater();
    }
    m_pRunner = new QProcess(this);
    m_pRunner->setProgram(runnerProgram());
    m_pRunner->setArguments({name});
    m_pRunner->setWorkingDirectory(tarvik::appFolder());
    m_pRunner->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_pRunner->setStandardOutputFile(QProcess::nullDevice());
    QProcess *runner = m_pRunner;
    connect(runner, &QProcess::errorOccurred, this, [this, runner](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && runner == m_pRunner)
            runnerNotStarted();
    });
    connect(runner, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this, runner](int code, QProcess::ExitStatus status) {
                if (runner == m_pRunner)
                    runnerEnded(code, status);
            });
    connect(runner, &QProcess::started, this, [runner, line]() mutable {
        runner->write(line);
        runner->closeWriteChannel();
        line.fill('\0');
    });
    line.fill('\0');
    runner->start();
}

void CRecordPlanWidget::runnerEnded(int exitCode, QProcess::ExitStatus status)
{
    if (status != QProcess::NormalExit || exitCode != 0) {
        qWarning("record plan: the runner's first process ended with %d", exitCode);
        runnerNotStarted();
    }
}

// The next poll shows the runner's true state.
void CRecordPlanWidget::runnerNotStarted()
{
    FancyMessageBox::showMessage(tr("The record plan runner could not be started"));
}
