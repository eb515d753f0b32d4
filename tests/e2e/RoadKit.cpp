/*
 * Drives the running program through its own widgets and checks with GoogleTest what comes of it.
 * The constructor of ProgramRoad starts two timers: one polls until the main window is up and then
 * calls run(), the other ends the road when its time is spent. Modal windows open during the road
 * are handed to answer(), which asks m_onDialog first and then handles the login. The free helpers
 * find rows and buttons, click them and wait. They share the flag behind abandoned(): the deadline
 * sets it, and every waitFor() then returns false, so the steps unwind quickly.
 */
#include "RoadKit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

#include "MediaChecks.h"
#include "ModalAnswerer.h"
#include "TempAppFolder.h"
#include "VideoWnd/CDeviceTree.h"
#include "VideoWnd/CDeviceTreeView.h"
#include "VideoWnd/CDeviceTreeWidget.h"
#include "VideoWnd/CDisplayWidget.h"
#include "devices/CChoiceGroupdlg.h"
#include "devices/CDeviceLoginDlg.h"
#include "devices/CDeviceManagerWidget.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "playback/CPlaybackRecordList.h"
#include "playback/CPlaybackSearchDevice.h"
#include "playback/CPlaybackWidget.h"
#include "widgets/CButtonPanel.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CHomeWidget.h"
#include "shell/CTarvikMainWidget.h"
#include "widgets/FancyMessageBox.h"

namespace tarvik::test::road {

// One flag for the process, handed out by reference so that the deadline can set it. It stays set
// until a caller writes false through the reference, so a later road in the same process would
// give up at its first wait.
bool &abandoned()
{
    static bool flag = false;
    return flag;
}

// Events are processed while waiting, so timers, dialogs and the deadline itself can run inside
// this call. Running out of time yields false even if done() has just come true, and the short
// circuit keeps done() from being asked again once the road is abandoned.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    return QTest::qWaitFor([&] { return abandoned() || done(); }, timeoutMs) && !abandoned();
}

// The first match among the children at any depth wins, and the text must match exactly, including
// case. A missing button is recorded as a failure here, so callers can pass the null on to
// click().
QAbstractButton *buttonWithText(const QWidget *parent, const QString &text)
{
    for (QAbstractButton *button : parent->findChildren<QAbstractButton *>()) {
        if (button->text() == text)
            return button;
    }
    ADD_FAILURE() << "no button " << qPrintable(text);
    return nullptr;
}

namespace {

// state() and NoState are protected in QAbstractItemView. A derived class may name them, and the
// member pointer formed here has the base class's type, so it can be applied to any view without
// casting the view to ViewState.
struct ViewState : QAbstractItemView
{
    static bool idle(const QAbstractItemView *view) { return (view->*(&ViewState::state))() == NoState; }
};

} // namespace

bool viewIdle(const QAbstractItemView *view)
{
    return ViewState::idle(view);
}

void doubleClick(QAbstractItemView *view, const QPoint &at)
{
    // A view that does not settle is recorded as a failure, but the clicks are still sent.
    EXPECT_TRUE(waitFor([&] { return viewIdle(view); })) << "the view settles";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
}

// Null is accepted because buttonWithText() has already reported the missing button. A hidden
// button is triggered directly, as there is nothing on the screen for a mouse to hit; click() has
// no effect on a disabled button.
void click(QAbstractButton *button)
{
    if (!button)
        return;
    if (button->isVisible())
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    else
        button->click();
}

QString notice()
{
    return FancyMessageBox::Instance()->text();
}

void prepareFolder(const TempAppFolder &folder, quint16 devicePort, int count)
{
    const QString bin = binDir();
    for (const char *name : {"skin", "translations", "sound", "version.txt"})
        QFile::link(bin + QLatin1Char('/') + QLatin1String(name), folder.filePath(QLatin1String(name)));
    // QSettings writes its values out at the latest when it is destroyed, so config.ini is on disk
    // when this function returns. The program must be started after that to see them.
    QSettings global(folder.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
    global.setValue(QStringLiteral("Local/language"), QStringLiteral("English"));
    global.setValue(QStringLiteral("Local/SearchDeviceTime"), 3);
    QStringList targets;
    // Counting starts at 1 because k becomes the last part of the address: a count of 2 gives two
    // entries, ending in .1 and .2, joined by a comma.
    for (int k = 1; k <= count; ++k)
        targets << QStringLiteral("127.0.0.%1").arg(k);
    global.setValue(QStringLiteral("Search/Targets"), targets.join(QLatin1Char(',')));
    global.setValue(QStringLiteral("Search/Port"), devicePort);
    // A lost recorder is asked for again soon, so the road does not sit out the default pause.
    global.setValue(QStringLiteral("DeviceLink/ReconnectMs"), 1000);
}

// The tree has groups at the top and devices below them, so both levels are walked and the id in
// RoleId is compared. An unknown device gives an invalid index. The result is a plain QModelIndex
// and should not be kept across changes to the model.
QModelIndex deviceIndex(CDeviceTreeView *view, long device)
{
    const QAbstractItemModel *model = view->model();
    for (int g = 0; g < model->rowCount(); ++g) {
        const QModelIndex group = model->index(g, 0);
        for (int d = 0; d < model->rowCount(group); ++d) {
            if (model->index(d, 0, group).data(RoleId).toLongLong() == device)
                return model->index(d, 0, group);
        }
    }
    return QModelIndex();
}

// The channel number is used as the row below the device, counted from 0. The check matters: with
// an invalid parent, index() would look among the top-level groups and could return one of those.
QModelIndex channelIndex(CDeviceTreeView *view, long device, int channel)
{
    const QModelIndex row = deviceIndex(view, device);
    return row.isValid() ? view->model()->index(channel, 0, row) : QModelIndex();
}

QString keepScreenshot(QWidget *widget, const QString &name)
{
    return keepScreenshot(widget->grab().toImage(), name);
}

// A file of the same name is replaced. More than 8 distinct colours are asked for, so a plainly
// filled picture fails while any drawn page passes easily. Both checks are non-fatal, and the path
// is returned even when saving failed.
QString keepScreenshot(const QImage &shot, const QString &name)
{
    QDir().mkpath(QStringLiteral(TARVIK_TEST_ARTIFACT_DIR));
    const QString path = QStringLiteral(TARVIK_TEST_ARTIFACT_DIR "/%1.png").arg(name);
    EXPECT_TRUE(shot.save(path)) << qPrintable(path);
    EXPECT_GT(distinctColours(shot), 8) << qPrintable(name) << ": the screenshot is blank";
    std::printf("screenshot %s: %s\n", qPrintable(name), qPrintable(path));
    std::fflush(stdout); // seen in the log even if a later step brings the program down
    return path;
}

// The deadline counts from construction, so the program's start-up is part of roadMs. Neither
// timer fires before events are processed, which allows the road to be built before the program
// runs.
ProgramRoad::ProgramRoad(int roadMs)
    : m_ready(new QTimer)
    , m_deadline(new QTimer)
{
    ModalAnswerer::instance().setDialogHandler([this](QWidget *modal) { return answer(modal); });
    m_ready->setInterval(50);
    QObject::connect(m_ready, &QTimer::timeout, [this] { startIfReady(); });
    m_ready->start();
    m_deadline->setSingleShot(true);
    m_deadline->setInterval(roadMs);
    QObject::connect(m_deadline, &QTimer::timeout, [this, roadMs] {
        ADD_FAILURE() << "the road took longer than " << roadMs << " ms";
        // The flag goes first so that pending waits end. The road's dialog answer is dropped next,
        // then the open dialog is refused so that its nested loop can return, and the main window
        // is closed last.
        abandoned() = true;
        m_onDialog = nullptr;
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
        if (m_window)
            m_window->close();
    });
    m_deadline->start();
}

ProgramRoad::~ProgramRoad()
{
    // The handler and both timer callbacks hold this, so they must be gone before the object is.
    ModalAnswerer::instance().setDialogHandler(nullptr);
    delete m_ready;
    delete m_deadline;
}

// Returns true when the window has been dealt with. A subclass that overrides this should call it
// for windows it does not know, or the login stays unanswered.
bool ProgramRoad::answer(QWidget *modal)
{
    if (m_onDialog && m_onDialog(modal))
        return true;
    if (modal->objectName() != QLatin1String("LoginDlg"))
        return false;
    // A second login window means that the first attempt was refused. Rejecting it instead of
    // typing again avoids an endless round of the same dialog.
    if (m_loginTried) {
        ADD_FAILURE() << "the login failed: " << qPrintable(notice());
        static_cast<QDialog *>(modal)->reject();
        return true;
    }
    // Set before any key is sent, so that a login window appearing while Return is still being
    // handled already counts as the second one.
    m_loginTried = true;
    // Typed as an operator types, then Return in the password field.
    auto *user = modal->findChild<QLineEdit *>(QStringLiteral("UserName"));
    auto *password = modal->findChild<QLineEdit *>(QStringLiteral("Password"));
    if (!user || !password)
        return false;
    user->clear();
    QTest::keyClicks(user, QStringLiteral("admin"));
    password->clear();
    QTest::keyClick(password, Qt::Key_Return);
    return true;
}

void ProgramRoad::startIfReady()
{
    // In the program's own event loop, not in a wait of the start-up (the splash screen's).
    if (QThread::currentThread()->loopLevel() != 1 || QApplication::activeModalWidget()
        || !CFuncWidgetManager::exists())
        return;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<CTarvikMainWidget *>(top); window && window->isVisible()) {
            // Stopped before run(), whose waits process events: another tick would otherwise enter
            // the road a second time.
            m_ready->stop();
            m_window = window;
            run();
            return;
        }
    }
}

// An ASSERT failure ends the sequence, while an EXPECT failure lets the next step run.
// reachedTheEnd() can therefore be true for a test that has failed; it tells that the road was
// walked to its end, not that all checks passed.
void ProgramRoad::runSteps(const std::vector<Step> &steps)
{
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        QElapsedTimer clock;
        clock.start();
        step.run();
        std::printf("step %-36s %6lld ms\n", step.name, static_cast<long long>(clock.elapsed()));
        std::fflush(stdout);
        if (::testing::Test::HasFatalFailure() || abandoned())
            break;
    }
    m_reachedTheEnd = !::testing::Test::HasFatalFailure() && !abandoned();
}

// Needs m_window, so it may be called from run() onwards. The ASSERT leaves just this helper, so
// callers have to check for themselves that the page they want is shown.
void ProgramRoad::openFromHome(int function, int panel)
{
    QAbstractButton *button = m_window->homeWidget()->panel(panel)->button(function);
    ASSERT_NE(button, nullptr) << function;
    m_window->onSelectedFuction(FW_Home);
    click(button);
}

// ASSERT macros need a void function, so failures here are recorded with EXPECT or ADD_FAILURE and
// followed by an early return. An empty list tells the caller that nothing was added.
QList<long> ProgramRoad::addRecorders(int count, int channels, QStringList *asked)
{
    QList<long> devices;
    openFromHome(FW_DeviceManager);
    auto *page = qobject_cast<CDeviceManagerWidget *>(m_window->currentPage());
    EXPECT_NE(page, nullptr) << "the device list page is shown";
    if (!page)
        return devices;
    QStandardItemModel *searched = CModelManager::Instance()->getModel(ModelLanSearchList);
    QStandardItemModel *added = CModelManager::Instance()->getModel(ModelAddedDeviceList);
    QAbstractButton *search = buttonWithText(page, QStringLiteral("IPV4 Search"));
    if (!search || !waitFor([&] { return search->isEnabled(); }))
        return devices;
    click(search);
    // Both conditions count: the rows may be complete while the search is still running, and the
    // button becomes enabled again when it is over.
    if (!waitFor([&] { return searched->rowCount() == count && search->isEnabled(); })) {
        ADD_FAILURE() << searched->rowCount() << " recorders found";
        return devices;
    }
    for (int row = 0; row < count; ++row)
        searched->item(row, 0)->setCheckState(Qt::Checked);
    // The lambda refers to asked, a parameter of this call, so it must be cleared before the
    // function returns. The dialogs are expected to open and close within the click on Add, as the
    // answer is removed right after it.
    m_onDialog = [&](QWidget *modal) {
        if (auto *groups = qobject_cast<CChoiceGroupdlg *>(modal)) {
            if (asked)
                *asked << QStringLiteral("group");
            click(groups->saveButton());
            return true;
        }
        if (auto *login = qobject_cast<CDeviceLoginDlg *>(modal)) {
            if (asked)
                *asked << QStringLiteral("login");
            login->passwordField()->clear(); // the recorders' account has no password
            click(buttonWithText(login, QStringLiteral("OK")));
            return true;
        }
        return false;
    };
    click(buttonWithText(page, QStringLiteral("Add")));
    m_onDialog = nullptr;
    EXPECT_EQ(added->rowCount(), count);
    for (int row = 0; row < added->rowCount(); ++row)
        devices << long(added->item(row, 0)->data(RoleId).toLongLong());
    std::sort(devices.begin(), devices.end());
    CGlobalLogic *facade = CGlobalLogic::Instance();
    // Being listed is not enough: with 2 recorders of 4 channels, both ids must report 4 channels
    // online before the wait ends.
    EXPECT_TRUE(waitFor([&] {
        return std::all_of(devices.begin(), devices.end(),
                           [&](long id) { return facade->getDevChannelOnLineNum(id) == channels; });
    })) << "the recorders log in with their channels";
    return devices;
}

void ProgramRoad::playFirstRecording(long device)
{
    openFromHome(FW_Playback);
    auto *page = qobject_cast<CPlaybackWidget *>(CFuncWidgetManager::Instance()->findFuncWidget(FW_Playback));
    ASSERT_NE(page, nullptr);
    // The registered playback page must also be the one on show, or the clicks below would go to a
    // hidden widget.
    ASSERT_EQ(m_window->currentPage(), page);
    auto *search = page->findChild<CPlaybackSearchDevice *>();
    ASSERT_NE(search, nullptr);
    CDeviceTreeView *view = search->deviceTree()->deviceTree()->view();
    view->expandAll();
    const QModelIndex channel = channelIndex(view, device, 0);
    ASSERT_TRUE(channel.isValid());
    // The row's rectangle is taken after the expansion has settled and the row has been scrolled
    // into view; measured earlier, it could point at another row.
    ASSERT_TRUE(waitFor([&] { return viewIdle(view); }));
    view->scrollTo(channel);
    const QRect row = view->visualRect(channel);
    // A camera chosen on an earlier visit stays chosen; a click would take it out again.
    if (channel.data(Qt::CheckStateRole).toInt() != Qt::Checked)
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 10, row.center().y()));
    ASSERT_EQ(channel.data(Qt::CheckStateRole).toInt(), Qt::Checked) << "the camera is chosen in its check box";
    click(buttonWithText(search, QStringLiteral("Search")));
    CPlaybackRecordList *list = page->recordList();
    ASSERT_TRUE(waitFor([&] { return list->model()->rowCount() > 0; }))
        << "the search finds recordings: " << qPrintable(notice());
    QTableView *table = list->table();
    // Row 0 is the first recording in the list, whichever time it has. Channel 0 in the check
    // below is the same camera that was ticked in the tree.
    doubleClick(table, table->visualRect(list->model()->index(0, CPlaybackRecordList::NameColumn)).center());
    ASSERT_TRUE(waitFor([&] { return page->displayWidget()->IsChannelPlaying(device, 0); })) << qPrintable(notice());
}

} // namespace tarvik::test::road
