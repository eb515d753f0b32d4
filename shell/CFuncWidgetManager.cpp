/*
 * Makes function pages from one table, kPages, and keeps them in m_pages until their window
 * destroys them. Lookups by number go through pageKind(), so page class, needed right and factory
 * stay together in one row. Live pages also occupy one of four slots in m_bRealPlayShowed, which
 * is what saveLivePagesState() records. Snapshots reported by CGlobalLogic are queued and shown
 * one at a time in a single dialog. The tray menu and the desktop tip talk through this object's
 * signals and onSetActionText().
 */
#include "CFuncWidgetManager.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "CCaptureDialog.h"
#include "CDesktopInfoTipWidget.h"
#include "CMyCloudWidget.h"
#include "widgets/FancyMessageBox.h"
#include "CTarvikMainWidget.h"
#include "E-Map/CEMapWidget.h"
#include "core/CAppVersionInfo.h"
#include "client/CAlarmConfigWidget.h"
#include "client/CAlarmInfoWidget.h"
#include "client/CBackupWidget.h"
#include "client/CRecordPlanWidget.h"
#include "client/CRecordSettings.h"
#include "client/CSystemConfigWidget.h"
#include "client/CUserManageWidget.h"
#include "core/CGlobalData.h"
#include "core/CMainIni.h"
#include "core/CStyleManager.h"
#include "facade/CGlobalLogic.h"
#include "facade/CSearchDeviceThread.h"
#include "logs/CLogInfoWidget.h"
#include "playback/CPlaybackWidget.h"
#include "VideoWnd/CRealPlayWidget.h"
#include "client/CTourInfoList.h"
#include "decoder/CDecCofingPanel.h"
#include "devconfig/CDeviceConfigWidget.h"
#include "devices/CBatchUpgradeWidget.h"
#include "devices/CDeviceManagerWidget.h"

namespace {

using Create = QWidget *(*)(FunctionWidget id);

// The number directly after FW_RealPlay1 gives 1 x 64 = 64, so that page owns windows 64 to 127.
QWidget *livePage(FunctionWidget id)
{
    // Live page k owns the 64 play windows from (k - 2) x 64.
    return new CRealPlayWidget(nullptr, (int(id) - FW_RealPlay1) * 64);
}

// One row per function page: the class it is, the client-user right it needs (-1: none) and
// how it is made.
struct PageKind
{
    FunctionWidget id;
    // Kept by hand beside the factory, so that pageClassName() can answer without making a page;
    // it has to change together with the class made in the same row.
    const char *className;
    int right;
    Create create;
};

// Rows are found by id, so their order is free, but with two rows of the same id only the first
// would be used. A new page needs a row here before getFuncWidget() can make it.
const PageKind kPages[] = {
    {FW_RealPlay1, "CRealPlayWidget", Tulmo_Right_Monitor, livePage},
    {FW_RealPlay2, "CRealPlayWidget", Tulmo_Right_Monitor, livePage},
    {FW_RealPlay3, "CRealPlayWidget", Tulmo_Right_Monitor, livePage},
    {FW_RealPlay4, "CRealPlayWidget", Tulmo_Right_Monitor, livePage},
    {FW_DeviceManager, "CDeviceManagerWidget", Tulmo_Right_DeviceManger,
     [](FunctionWidget) -> QWidget * { return new CDeviceManagerWidget; }},
    {FW_Playback, "CPlaybackWidget", Tulmo_Right_Playback,
     [](FunctionWidget) -> QWidget * { return new CPlaybackWidget(nullptr, 256); }},
    {FW_RecordSettings, "CRecordSettings", Tulmo_Right_Record,
     [](FunctionWidget) -> QWidget * { return new CRecordSettings; }},
    {FW_Log, "CLogInfoWidget", Tulmo_Right_ClientLog, [](FunctionWidget) -> QWidget * { return new CLogInfoWidget; }},
    {FW_Tour, "CTourInfoList", -1, [](FunctionWidget) -> QWidget * { return new CTourInfoList; }},
    {FW_SystemConfig, "CSystemConfigWidget", Tulmo_Right_ClientConfig,
     [](FunctionWidget) -> QWidget * { return new CSystemConfigWidget; }},
    {FW_AlarmInfo, "CAlarmInfoWidget", -1, [](FunctionWidget) -> QWidget * { return new CAlarmInfoWidget; }},
    {FW_DeviceConfig, "CDeviceConfigWidget", Tulmo_Right_DeviceConfig,
     [](FunctionWidget) -> QWidget * { return new CDeviceConfigWidget; }},
    {FW_AlarmConfig, "CAlarmConfigWidget", Tulmo_Right_AlarmConfig,
     [](FunctionWidget) -> QWidget * { return new CAlarmConfigWidget; }},
    {FW_UserManage, "CUserManageWidget", -1, [](FunctionWidget) -> QWidget * { return new CUserManageWidget; }},
    {FW_Cloud, "CMyCloudWidget", -1, [](FunctionWidget) -> QWidget * { return new CMyCloudWidget; }},
    {FW_DesktopTip, "CDesktopInfoTipWidget", -1,
     [](FunctionWidget) -> QWidget * { return new CDesktopInfoTipWidget; }},
    // Backup, decoder, batch upgrade and record plans change devices or client data, so they
    // need the right of the settings they change.
    {FW_Backup, "CBackupWidget", Tulmo_Right_ClientConfig, [](FunctionWidget) -> QWidget * { return new CBackupWidget; }},
    {FW_Decoder, "CDecCofingPanel", Tulmo_Right_DeviceManger,
     [](FunctionWidget) -> QWidget * { return new CDecCofingPanel; }},
    {FW_BatchUpgrade, "CBatchUpgradeWidget", Tulmo_Right_DeviceManger,
     [](FunctionWidget) -> QWidget * { return new CBatchUpgradeWidget; }},
    {FW_RecordPlan, "CRecordPlanWidget", Tulmo_Right_Record,
     [](FunctionWidget) -> QWidget * { return new CRecordPlanWidget; }},
    {FW_EMap, "CEMapWidget", Tulmo_Right_Emap, [](FunctionWidget) -> QWidget * { return new CEMapWidget; }},
};

const PageKind *pageKind(int id)
{
    for (const PageKind &kind : kPages) {
        if (kind.id == id)
            return &kind;
    }
    return nullptr;
}

// Guards the subtraction id - FW_RealPlay1 wherever it indexes the slot array.
bool isLive(int id)
{
    return id >= FW_RealPlay1 && id <= FW_RealPlay4;
}

} // namespace

CFuncWidgetManager *CFuncWidgetManager::s_pInstance = nullptr;

namespace {
// Pages that ask for another function's page reach the manager through the registry, which
// makes it on first use.
const bool s_pageRegistryInstalled =
    (CFuncPageRegistry::setMaker([]() -> CFuncPageRegistry * { return CFuncWidgetManager::Instance(); }), true);
} // namespace

// After Uninstance() the next call makes a fresh manager, so a pointer to the manager should not
// be kept across it.
CFuncWidgetManager *CFuncWidgetManager::Instance()
{
    if (!s_pInstance)
        s_pInstance = new CFuncWidgetManager;
    return s_pInstance;
}

void CFuncWidgetManager::Uninstance()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

CFuncWidgetManager::CFuncWidgetManager()
{
    // Set before anything made here can ask for the manager, so none makes a second one.
    s_pInstance = this;
    // The dialog and the tray menu have no parent and are deleted in the destructor; the tray icon
    // and the search thread are children of this object and go with it.
    m_pCaptureDialog = new CCaptureDialog;
    connect(CGlobalLogic::Instance(), &CGlobalLogic::capturePicture, this, &CFuncWidgetManager::onPictureCaptured);

    const sVersionInfo &version = CAppVersionInfo::Instance()->versionInfo();
    m_pTrayIcon = new QSystemTrayIcon(QIcon(CStyleManager::styleDir() + QStringLiteral("/icons/tarvik.png")), this);
    m_pTrayIcon->setToolTip(version.strAppName + QLatin1Char(' ') + version.strVersion);
    m_pTrayMenu = new QMenu;
    // With tips switched off the action stays null, and onSetActionText() then ignores its text.
    // The first text says "Hide" to match the tip, whose m_bShown starts as true.
    if (CMainIni::isShowAlarmTips()) {
        m_pAlarmTipAction = m_pTrayMenu->addAction(tr("Hide alarm tip"));
        connect(m_pAlarmTipAction, &QAction::triggered, this, &CFuncWidgetManager::setAlarmTipWidget);
    }
    QAction *quit = m_pTrayMenu->addAction(tr("Quit"));
    connect(quit, &QAction::triggered, this, &CFuncWidgetManager::closeAllWidget);
    m_pTrayIcon->setContextMenu(m_pTrayMenu);
    // Checked once, here: a tray that appears later does not make the icon show.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_pTrayIcon->show();
    connect(m_pTrayIcon, &QSystemTrayIcon::activated, this, &CFuncWidgetManager::activated);
}

// Pages are not destroyed here: a shown page belongs to its main window's page stack.
CFuncWidgetManager::~CFuncWidgetManager()
{
    // The windows go first and take the pages in them along, which turns those QPointers null; the
    // loop below then meets only pages that are still alive.
    qDeleteAll(m_mainWidgets);
    m_mainWidgets.clear();
    // A page never placed in a window (the alarm list the desktop tip counts from) has no other owner.
    for (const QPointer<QWidget> &page : qAsConst(m_pages)) {
        if (page && !page->parentWidget())
            delete page.data();
    }
    delete m_pCaptureDialog;
    // s_pInstance is cleared after these deletions, so anything that asks for the manager while
    // being destroyed gets this one instead of creating another.
    delete m_pTrayMenu;
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

QWidget *CFuncWidgetManager::createFunctionPage(FunctionWidget id)
{
    const PageKind *kind = pageKind(id);
    return kind ? kind->create(id) : nullptr;
}

QString CFuncWidgetManager::pageClassName(FunctionWidget id)
{
    const PageKind *kind = pageKind(id);
    return kind ? QLatin1String(kind->className) : QString();
}

// FW_NextRealPlay asks for any free live page and has no row of its own, so its right is given
// here. A number without a row gives -1, the same as a page open to everyone.
int CFuncWidgetManager::requiredRight(FunctionWidget id)
{
    if (id == FW_NextRealPlay)
        return Tulmo_Right_Monitor;
    const PageKind *kind = pageKind(id);
    return kind ? kind->right : -1;
}

QWidget *CFuncWidgetManager::getFuncWidget(FunctionWidget id)
{
    if (!pageKind(id))
        return nullptr;
    // A page destroyed with its window is made again on the next request.
    if (!m_pages.value(id)) {
        // The alarm tip counts the alarm list's rows, so that page exists (hidden) first.
        if (id == FW_DesktopTip && !m_pages.value(FW_AlarmInfo))
            getFuncWidget(FW_AlarmInfo)->hide();
        m_pages[id] = createFunctionPage(id);
    }
    QWidget *made = m_pages.value(id);
    // Each request marks the slot as used, also when the page existed already, for instance after
    // resetFuncWidget() had freed it.
    if (isLive(id))
        m_bRealPlayShowed[id - FW_RealPlay1] = true;
    made->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return made;
}

// A negative right passes without asking CGlobalLogic. A true result does not mean that the number
// has a page.
bool CFuncWidgetManager::GetUserPower(FunctionWidget id) const
{
    const int right = requiredRight(id);
    return right < 0 || CGlobalLogic::Instance()->getUserPower(tagTulmo_UserRight(right));
}

// Returns a slot from 0 to 3, not a function number, and reserves it at once: with slots 0 and 2
// in use it gives 1, and the next call gives 3. The result is -1 when all four are taken or for
// another id.
int CFuncWidgetManager::getUserfulFuncWidget(FunctionWidget id)
{
    if (id != FW_NextRealPlay)
        return -1;
    for (int slot = 0; slot < 4; ++slot) {
        if (!m_bRealPlayShowed[slot]) {
            m_bRealPlayShowed[slot] = true;
            return slot;
        }
    }
    return -1;
}

// Frees only the slot; the page itself stays in m_pages and is handed out again on the next
// request.
void CFuncWidgetManager::resetFuncWidget(FunctionWidget id)
{
    if (isLive(id))
        m_bRealPlayShowed[id - FW_RealPlay1] = false;
}

void CFuncWidgetManager::SetRealPlayWidgetShowed(int slot, bool shown)
{
    if (slot >= 0 && slot < 4)
        m_bRealPlayShowed[slot] = shown;
}

bool CFuncWidgetManager::IsRealPlayWidgetShowed(int slot) const
{
    return slot >= 0 && slot < 4 && m_bRealPlayShowed[slot];
}

void CFuncWidgetManager::saveLivePagesState()
{
    CGlobalData *data = CGlobalData::Instance();
    for (int slot = 0; slot < CGlobalData::kLivePages; ++slot) {
        const bool shown = IsRealPlayWidgetShowed(slot);
        data->SetRealWidgetShowed(slot, shown);
        if (!shown)
            continue;
        // findFuncWidget() is used so that saving never makes a page. A used slot whose page is
        // missing or gives no count yields -1, and then no count is handed over.
        const int count = realPreviewWndCount(findFuncWidget(FunctionWidget(FW_RealPlay1 + slot)));
        if (count > 0)
            data->SetRealWidgetPlayWndCount(slot, count);
    }
}

// Made on first use with this object as parent, and the same thread object serves every later
// search.
CSearchDeviceThread *CFuncWidgetManager::getSearchThread()
{
    if (!m_pSearchThread)
        m_pSearchThread = new CSearchDeviceThread(this);
    return m_pSearchThread;
}

// The returned 1 says nothing about whether a new search began.
int CFuncWidgetManager::startSearchDevicesThread(int timeoutMs, tagTulmo_SearchDeviceType type)
{
    CSearchDeviceThread *thread = getSearchThread();
    thread->exit(0);
    thread->setTimeOut(timeoutMs);
    thread->setSearchType(type);
    // A running search goes on; the new values apply to the next start.
    thread->start();
    return 1;
}

// The destructor deletes the windows still listed, and the list holds plain pointers, so a listed
// window must not be deleted elsewhere.
int CFuncWidgetManager::addTarvikMainWidget(CTarvikMainWidget *window)
{
    m_mainWidgets.append(window);
    return 1;
}

int CFuncWidgetManager::closeAllSubTarvikMainWidget()
{
    for (CTarvikMainWidget *window : qAsConst(m_mainWidgets)) {
        if (window->getCurrentWidgetType() == MainWidgetSub)
            delete window;
    }
    // Windows of other types are not deleted but leave the list as well, so the destructor no
    // longer deletes them.
    m_mainWidgets.clear();
    return 1;
}

void CFuncWidgetManager::onSetActionText(const QString &text)
{
    if (m_pAlarmTipAction)
        m_pAlarmTipAction->setText(text);
}

void CFuncWidgetManager::onPictureCaptured(long deviceId, int channel, int value, const QString &path)
{
    // Snapshots that arrive while one is on show wait for their turn instead of nesting a
    // second modal run of the same dialog, which would drop them unasked.
    m_pendingCaptures.append({deviceId, channel, value, path});
    // exec() below runs an event loop, so this slot can be entered again. If B arrives while A is
    // on show, the inner call only appends B and returns; the outer loop takes B once A is
    // answered.
    if (m_bShowingCapture)
        return;
    m_bShowingCapture = true;
    while (!m_pendingCaptures.isEmpty()) {
        // Taken out before the dialog runs, because the list may grow meanwhile. Oldest first.
        const PendingCapture capture = m_pendingCaptures.takeFirst();
        const auto discard = [&capture] {
            if (!capture.path.isEmpty())
                QFile::remove(capture.path);
        };
        if (m_pCaptureDialog->setImage(capture.device, capture.channel, capture.window, capture.path) < 0) {
            FancyMessageBox::showMessage(tr("load picture failed"));
            discard();
            continue;
        }
        // Any answer but acceptance, closing the dialog included, deletes the file.
        if (m_pCaptureDialog->exec() != QDialog::Accepted)
            discard();
    }
    m_bShowingCapture = false;
}

namespace {

// A null page or one without the member gives false. The direct connection runs the slot before
// this returns, which the return value needs, as it is written into the caller's local variable.
// The types named in Q_ARG must match the slot's parameters, so a slot taking int is not found for
// a long.
template <typename... Args>
bool invokeOnPage(QWidget *page, const char *member, Args... args)
{
    return page && QMetaObject::invokeMethod(page, member, Qt::DirectConnection, args...);
}

} // namespace

int CFuncWidgetManager::realPreviewWndCount(QWidget *page)
{
    int count = -1;
    return invokeOnPage(page, "GetRealPreviewWndCount", Q_RETURN_ARG(int, count)) ? count : -1;
}

// Here and in the two methods below, true means that the slot was called, not that it achieved
// anything.
bool CFuncWidgetManager::setRealPreviewWndCount(QWidget *page, int count)
{
    return invokeOnPage(page, "SetRealPreviewWndCount", Q_ARG(int, count));
}

bool CFuncWidgetManager::selectDevice(QWidget *page, long device)
{
    return invokeOnPage(page, "selectDevice", Q_ARG(long, device));
}

bool CFuncWidgetManager::triggerFunction(QWidget *page, int function)
{
    return invokeOnPage(page, "onTriggerFunction", Q_ARG(int, function));
}
