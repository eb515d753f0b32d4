#include "app/ProgramRun.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <QSplashScreen>
#include <QTranslator>
#include <cstring>
#include <memory>

#include "AppFolder.h"
#include "VideoWnd/CAutoCapture.h"
#include "core/CGlobalData.h"
#include "core/CMainIni.h"
#include "core/CStyleManager.h"
#include "app/ResumePreview.h"
#include "app/StartUp.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "facade/CSearchDeviceThread.h"
#include "shell/CDesktopInfoTipWidget.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CLoginDlg.h"
#include "shell/CMainTabBar.h"
#include "shell/CTarvikMainWidget.h"
#include "shell/CWizardDlg.h"
#include "widgets/FancyMessageBox.h"
#include "core/LogCategories.h"
#include "widgets/WindowPlacement.h"

namespace {

// What the logged-in phase leaves for the shutdown.
struct Session
{
    bool loggedIn = false;
    QString userFolder; // empty when the user's name gives no folder
};

std::unique_ptr<QSplashScreen> showSplash(const QString &picture, const char *text)
{
    const QPixmap pixmap(CStyleManager::styleDir() + picture);
    if (pixmap.isNull())
        return nullptr;
    auto splash = std::make_unique<QSplashScreen>(pixmap);
    splash->show();
    splash->showMessage(QCoreApplication::translate("main", text), Qt::AlignLeft | Qt::AlignBottom, Qt::white);
    return splash;
}

QSize desktopSize()
{
    const QScreen *screen = QGuiApplication::screens().value(0);
    return screen ? screen->virtualSize() : QSize();
}

void placeMainWindow(CTarvikMainWidget *window)
{
    const QScreen *screen = QGuiApplication::screens().value(0);
    const QSize available = screen ? screen->availableGeometry().size() : CMainIni::minimizeSize();
    const tarvik::MainWindowPlacement placement =
        tarvik::mainWindowPlacement(CMainIni::minimizeSize(), CMainIni::lastSize(), available, desktopSize());
    window->setMinimumSize(placement.minimum);
    window->setMaximumSize(placement.maximum);
    window->setGeometry(placement.geometry);
    window->showWndStatus(CMainIni::windowStatus());
    // The rule centres the window without its frame: a saved size as large as the screen put
    // the title bar above its top.
    tarvik::keepFrameOnScreen(window);
}

// From the login to the end of the event loop; returns the loop's result.
int runLoggedIn(QApplication &app, Session &session)
{
    QApplication::setQuitOnLastWindowClosed(true);
    std::unique_ptr<QSplashScreen> splash = showSplash(QStringLiteral("/logos/logo.png"), QT_TRANSLATE_NOOP("main", "Loading"));

    CFuncWidgetManager *manager = CFuncWidgetManager::Instance();
    QObject::connect(manager, &CFuncWidgetManager::closeAllWidget, &app, &QApplication::closeAllWindows);
    auto window = std::make_unique<CTarvikMainWidget>(nullptr, Qt::WindowFlags(), MainWidgetNormal);

    CGlobalLogic *facade = CGlobalLogic::Instance();
    facade->updateDeviceList();
    facade->updateViewProjectList();

    window->setWindowTitle(QApplication::applicationName());
    placeMainWindow(window.get());
    // The windows opened from now on stand by it.
    tarvik::setMainWindow(window.get());
    if (splash)
        splash->finish(window.get());

    CModelManager::Instance()->StartJudgeDeviceStatusThread();
    QObject::connect(manager, &CFuncWidgetManager::activated, window.get(), &CTarvikMainWidget::OnSystemTrayClicked);

    QPointer<QWidget> tip;
    if (CMainIni::isShowAlarmTips()) {
        auto *alarmTip = qobject_cast<CDesktopInfoTipWidget *>(manager->getFuncWidget(FW_DesktopTip));
        if (alarmTip) {
            tip = alarmTip;
            CTarvikMainWidget *main = window.get();
            QObject::connect(alarmTip, &CDesktopInfoTipWidget::showFunction, main, [main](int id) {
                main->onSelectedFuction(id);
                main->raise();
                main->activateWindow();
            });
            QObject::connect(CModelManager::Instance(), &CModelManager::updateUnprocessedAlarmNum, alarmTip,
                             &CDesktopInfoTipWidget::onUpdateUnprocessedInfoNum);
            alarmTip->move(tarvik::alarmTipPosition(desktopSize().width(), alarmTip->width()));
            alarmTip->show();
            alarmTip->followWindow(main, main->tabBar()->freeArea());
        }
    }

    const Tulmo_UserInfo user = loggedInUser();
    session.loggedIn = true;
    session.userFolder = userFolderOf(user);
    if (userSetting(session.userFolder, "Monitor/ResumePreview")) {
        CGlobalData::Instance()->SetResumePreviewState(true);
        parse_resume_preview(session.userFolder, window.get());
    }
    if (CMainIni::readSetting(CMainIni::globalSettingsFile(), QStringLiteral("Gui/AutoStartTour"), false).toBool())
        parse_preview_start_tour(window.get());
    facade->enableAutoModDeviceIP(userSetting(session.userFolder, "System/automodifyip"));

    if (CMainIni::isShowWizard() && user.accountType == 0) {
        auto *wizard = new CWizardDlg(window.get());
        QObject::connect(wizard, &CWizardDlg::sig_action, window.get(), &CTarvikMainWidget::onSelectedFuction);
        wizard->show();
    }

    CAutoCapture::Instance()->onAutoCapture(CMainIni::isAutoCapture(), CMainIni::GetAutoCaptureTime());

    const int result = app.exec();
    delete tip;
    window.reset();
    splash.reset();
    return result;
}

// Ends the network search the main window started; it calls the facade until it returns.
void joinNetworkSearch()
{
    if (CFuncWidgetManager::exists()) {
        CSearchDeviceThread *search = CFuncWidgetManager::Instance()->getSearchThread();
        search->cancel();
        search->wait();
    }
}

void shutDown(const Session &session)
{
    std::unique_ptr<QSplashScreen> splash =
        showSplash(QStringLiteral("/logos/logoout.png"), QT_TRANSLATE_NOOP("main", "Logouting"));
    // The poll calls the facade from its own thread: it ends before the facade does.
    CModelManager::Instance()->StopJudgeDeviceStatusThread();
    if (session.loggedIn && userSetting(session.userFolder, "Monitor/ResumePreview"))
        save_resume_preview(session.userFolder);
    CAutoCapture::UnInstance();
    joinNetworkSearch();
    CGlobalLogic::Uninstance();
    qCDebug(lcStartup) << "CMainIni::saveData" << "before";
    CMainIni::saveData();
    qCDebug(lcStartup) << "CFuncWidgetManager::UnInstance" << "before";
    CFuncWidgetManager::Uninstance();
    qCDebug(lcStartup) << "CModelManager::UnInstance" << "before";
    CModelManager::Uninstance();
    qCDebug(lcStartup) << "CModelManager::UnInstance" << "after";
    if (splash)
        splash->close();
}

} // namespace

int tarvik::runProgram(QApplication &app)
{
    QApplication::setApplicationName(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    // Until the login succeeded, closing a dialog or the splash screen does not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    tarvik::quitOnTerminationSignals([] {
        // What closing the main window would have kept for the next start.
        if (CFuncWidgetManager::exists())
            CFuncWidgetManager::Instance()->saveLivePagesState();
    });

    tarvik::applyLogRules();
    tarvik::sayRepeatedWarningsOnce();
    const QString folder = tarvik::appFolder();
    const QString language = CMainIni::currentLanguage();
    CMainIni::writeCipherKeyDefault();
    QTranslator programTexts;
    programTexts.load(folder + QStringLiteral("/translations/") + language + QStringLiteral(".qm"));
    QApplication::installTranslator(&programTexts);
    QTranslator toolkitTexts;
    toolkitTexts.load(folder + QStringLiteral("/translations/") + language + QStringLiteral("_Qt.qm"));
    QApplication::installTranslator(&toolkitTexts);

    CGlobalData::Instance()->SetSoundPath(folder + QStringLiteral("/sound/") + language + QStringLiteral("/"));
    QCoreApplication::addLibraryPath(folder + QStringLiteral("/plugins"));
    QApplication::setCursorFlashTime(0);

    CStyleManager::applyStyleSheet();
    QApplication::setWindowIcon(QIcon(CStyleManager::styleDir() + QStringLiteral("/icons/tarvik.png")));

    QFont font = QApplication::font();
    font.setPointSize(CMainIni::currentGUIFontSize());
    font.setFamily(CMainIni::currentGUIFont());
    QApplication::setFont(font);
    // Notices from other threads reach the box through its queued signal: it lives here.
    FancyMessageBox::Instance();

    // Creates the facade, which starts TulmoClient: the login needs it.
    CModelManager::Instance();

    CLoginDlg login;
    Session session;
    int result = 0;
    if (CLoginDlg::loginAtStartUp(login))
        result = runLoggedIn(app, session);

    shutDown(session);
    return result;
}
