#include "CTarvikMainWidget.h"

#include <QApplication>
#include <cstring>
#include <QCloseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "CBottomWidget.h"
#include "CFuncWidgetManager.h"
#include "CHomeWidget.h"
#include "CMainTabBar.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/WindowShape.h"
#include "core/CAppVersionInfo.h"
#include "core/CMainIni.h"
#include "core/CStyleManager.h"
#include "facade/CGlobalLogic.h"
#include "core/LogRecord.h"

namespace {

// The function pages the window offers, in the order they are registered. panel -1: no
// home-page button. Live pages 3 to 5 are offered like the first one, so a live slot the
// home page hands out always gets its tab.
struct FunctionRow
{
    FunctionWidget id;
    const char *title;
    const char *icon;
    int panel;
    const char *buttonName;
    int reports;
};

const FunctionRow kFunctions[] = {
    {FW_RealPlay1, QT_TRANSLATE_NOOP("CTarvikMainWidget", "Monitor"), "/buttons/Monitor.png", PanelGeneral, "Monitor",
     FW_NextRealPlay},
    {FW_DeviceManager, QT_TRANSLATE_NOOP("CTarvikMainWidget", "Device Manager"), "/buttons/DeviceManager.png",
     PanelGeneral, "DeviceManager", FW_DeviceManager},
    {FW_Playback, QT_TRANSLATE_NOOP("CTarvikMainWidget", "Playback"), "/buttons/PlayBack.png", PanelGeneral,
     "PlayBack", FW_Playback},
    {FW_RecordSettings, QT_TRANSLATE_NOOP("CTarvikMainWidget", "Record Settings"), "/buttons/RecordSettings.png",
     PanelGeneral, "RecordSettings", FW_RecordSettings},
    {FW_Log, QT_TRANSLATE_NOOP("CTarvikMainWidget", "Log"), "/buttons/Log.png", PanelGeneral, "Log", FW_Log},
    {FW_AlarmInfo, QT_TRANSLATE_NOOP("CTarvikMainWidget", "Alarm Info"), "/buttons/AlarmInfo.png", PanelGeneral,
     "AlarmInfo", FW_AlarmInfo},
    {FW_DeviceConfig, QT_TRANSLATE_NOOP("CTarvikMainWidget", "Device Config"), "/buttons/DeviceConfig.png",
     PanelConfig, "DeviceConfig", FW_DeviceConfig},
    {FW_AlarmConfig, QT_TRANSLATE_NOOP("CTarvikMainWidget", "Alarm Config"), "/buttons/AlarmConfig.png", PanelConfig,
     "AlarmConfig", FW_AlarmConfig},
    {FW_Tour, QT_TRANSLATE_NOOP("CTarvikMainWidget", "Tour Config"), "/buttons/TourConfig.png", PanelConfig,
     "TourConfig", FW_Tour},
    {FW_UserManage, QT_TRANSLATE_NOOP("CTarvikMainWidget", "User Manager"), "/buttons/UserManager.png", PanelConfig,
     "UserManager", FW_UserManage},
    {FW_SystemConfig, QT_TRANSLATE_NOOP("CTarvikMainWidget", "System Config"), "/buttons/SystemConfig.png",
     PanelConfig, "SystemConfig", FW_SystemConfig},
    {FW_EMap, QT_TRANSLATE_NOOP("CTarvikMainWidget", "Map"), "/buttons/Map.png", PanelExtensions, "Map", FW_EMap},
    {FW_Decoder, QT_TRANSLATE_NOOP("CTarvikMainWidget", "Decoder"), "/buttons/decoder.png", PanelExtensions,
     "Decoder", FW_Decoder},
    {FW_BatchUpgrade, QT_TRANSLATE_NOOP("CTarvikMainWidget", "Batch Upgrade"), "/buttons/BatchUpgrade.png",
     PanelExtensions, "BatchUpgrade", FW_BatchUpgrade},
    {FW_RealPlay2, QT_TRANSLATE_NOOP("CTarvikMainWidget", "Monitor"), "/buttons/Monitor.png", -1, nullptr, 0},
    {FW_RealPlay3, QT_TRANSLATE_NOOP("CTarvikMainWidget", "Monitor"), "/buttons/Monitor.png", -1, nullptr, 0},
    {FW_RealPlay4, QT_TRANSLATE_NOOP("CTarvikMainWidget", "Monitor"), "/buttons/Monitor.png", -1, nullptr, 0},
};

bool isLive(int id)
{
    return id >= FW_RealPlay1 && id <= FW_RealPlay4;
}

} // namespace

CTarvikMainWidget::CTarvikMainWidget(QWidget *parent, Qt::WindowFlags flags, Tarvik_MainWidgetType kind)
    : CTarvikMainBackWidget(parent, flags, kind)
    , m_type(kind)
{
    setObjectName(QStringLiteral("MainWindow"));
    setMouseTracking(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto *top = new QFrame(this);
    top->setObjectName(QStringLiteral("MainTop"));
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    m_pTabBar = new CMainTabBar(this);
    m_pTabBar->setFixedHeight(80);
    m_pTabBar->setTitle(QString());
    topLayout->addWidget(m_pTabBar);
    layout->addWidget(top);

    auto *pageArea = new QVBoxLayout;
    pageArea->setContentsMargins(0, 0, 0, 10);
    m_pStack = new QStackedLayout;
    m_pStack->setContentsMargins(0, 0, 0, 0);
    pageArea->addLayout(m_pStack);
    layout->addLayout(pageArea);
    m_pTabBar->setCurrentIndex(0);

    m_pBottom = new CBottomWidget(this);
    pageArea->addWidget(m_pBottom);
    m_pBottom->hide();
    m_pHome = new CHomeWidget(this);
    m_pHome->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    addFunction(FW_Home, tr("Home"), QIcon(CStyleManager::styleDir() + QStringLiteral("/buttons/Home.png")), true,
                false);
    m_pStack->setCurrentIndex(0);

    for (const FunctionRow &row : kFunctions) {
        if (row.id == FW_UserManage) {
            // Only administrators (level 0) manage the client's users.
            Tulmo_UserInfo user;
            std::memset(&user, 0, sizeof user);
            CGlobalLogic::Instance()->getCurrentUser(&user);
            if (user.level != 0)
                continue;
        }
        const QString title = tr(row.title);
        const QIcon icon(CStyleManager::styleDir() + QLatin1String(row.icon));
        if (row.panel >= 0)
            m_pHome->appendButton(PanelType(row.panel), title, title, icon, row.reports,
                                  QLatin1String(row.buttonName));
        addFunction(row.id, title, icon, false, true);
    }

    connect(m_pTabBar, &CMainTabBar::selectedFunction, this, &CTarvikMainWidget::onSelectedFuction);
    connect(m_pTabBar, &CMainTabBar::tabIsEmpty, this, &QWidget::close);
    connect(m_pStack, &QStackedLayout::widgetRemoved, this, &CTarvikMainWidget::onWidgetRemoved);
    connect(m_pHome, &CHomeWidget::selectedFuction, this, &CTarvikMainWidget::onSelectedFuction);
    connect(CGlobalLogic::Instance(), &CGlobalLogic::config, this, &CTarvikMainWidget::onConfig);

    if (m_type == MainWidgetNormal)
        CFuncWidgetManager::Instance()->startSearchDevicesThread(4000, Tulmo_Search_IPv4);
}

int CTarvikMainWidget::addFunction(FunctionWidget id, const QString &title, const QIcon &icon, bool addTab,
                                   bool closable, int)
{
    sTabInfo info;
    info.id = id;
    info.title = title;
    info.icon = icon;
    info.closable = closable;
    info.page = id == FW_Home ? m_pHome : nullptr;
    int number = id;
    if (addTab) {
        number = m_pTabBar->addTab(title, icon, closable, info.page, id);
        info.id = number;
        if (info.page) {
            const int position = m_pStack->addWidget(info.page);
            m_positions.insert(position, number);
        }
    }
    m_tabInfos.insert(number, info);
    return number;
}

QWidget *CTarvikMainWidget::currentPage() const
{
    return m_pStack->currentWidget();
}

void CTarvikMainWidget::onSelectedFuction(int id)
{
    openFunction(id);
}

bool CTarvikMainWidget::openFunction(int id)
{
    if (isMinimized())
        showNormal();
    if (!m_tabInfos.contains(id))
        return false;
    CFuncWidgetManager *manager = CFuncWidgetManager::Instance();
    if (!manager->GetUserPower(FunctionWidget(id))) {
        FancyMessageBox::showMessage(tr("No Power!"));
        // The home page marked the live slot for this page; a refused page does not keep it.
        if (isLive(id) && !m_pTabBar->hasTab(id))
            manager->resetFuncWidget(FunctionWidget(id));
        return false;
    }
    m_pTabBar->setCurrentIndex(id);
    sTabInfo &info = m_tabInfos[id];
    if (!info.page)
        info.page = manager->getFuncWidget(FunctionWidget(id));
    if (!m_pTabBar->hasTab(id))
        m_pTabBar->addTab(info.title, info.icon, true, info.page, id);
    if (info.page) {
        int position = m_pStack->indexOf(info.page);
        if (position < 0)
            position = m_pStack->addWidget(info.page);
        m_pStack->setCurrentWidget(info.page);
        m_positions.insert(position, id);
    }
    if (isLive(id))
        connectLivePage(info.page);
    return true;
}

void CTarvikMainWidget::connectLivePage(QWidget *page)
{
    // Once per page, however often it is opened.
    if (!page || page->metaObject()->indexOfSignal("emitGotoFunctionWidget(int)") < 0)
        return;
    disconnect(page, SIGNAL(emitGotoFunctionWidget(int)), this, SLOT(onSelectedFuction(int)));
    connect(page, SIGNAL(emitGotoFunctionWidget(int)), this, SLOT(onSelectedFuction(int)));
}

void CTarvikMainWidget::onConfig(long deviceId)
{
    if (QApplication::activeWindow() != this)
        return;
    // A refused page is neither shown nor bound to the device.
    if (!openFunction(FW_DeviceConfig))
        return;
    CFuncWidgetManager::selectDevice(CFuncWidgetManager::Instance()->getFuncWidget(FW_DeviceConfig), deviceId);
}

void CTarvikMainWidget::onWidgetRemoved(int position)
{
    const int id = m_positions.value(position, -1);
    if (id != -1) {
        m_pTabBar->closeTab(id, false);
        // The page may be on its way out; the next opening asks the manager again.
        if (m_tabInfos.contains(id))
            m_tabInfos[id].page = nullptr;
    }
    // The pages behind the removed one moved up by one place.
    QMap<int, int> moved;
    for (auto it = m_positions.cbegin(); it != m_positions.cend(); ++it) {
        if (it.key() < position)
            moved.insert(it.key(), it.value());
        else if (it.key() > position)
            moved.insert(it.key() - 1, it.value());
    }
    m_positions = moved;
}

void CTarvikMainWidget::showWndStatus(int status)
{
    if (m_pTabBar && (status == 1 || status == 2 || status == 4)) {
        m_pTabBar->setMaxWindow(true);
        show();
        return;
    }
    show();
}

void CTarvikMainWidget::OnSystemTrayClicked(QSystemTrayIcon::ActivationReason reason)
{
    if (reason != QSystemTrayIcon::DoubleClick && reason != QSystemTrayIcon::Trigger)
        return;
    activateWindow();
    showNormal();
}

int CTarvikMainWidget::isMainWidgetAndNeedClose()
{
    if (m_type != MainWidgetNormal)
        return 0;
    const QString text = QStringLiteral("%1 %2?").arg(tr("Do you want to close"),
                                                      CAppVersionInfo::Instance()->versionInfo().strVersion);
    const int answer = CMessageBox::question(this, tr("Prompt"), text, tr("Yes"), tr("No"), QString(), 0, -1);
    return answer == 0 ? 2 : 1;
}

void CTarvikMainWidget::closeEvent(QCloseEvent *event)
{
    const int decision = isMainWidgetAndNeedClose();
    if (decision == 1) {
        event->ignore();
        return;
    }
    if (decision == 2)
        tarvik::queueLog(tarvik::makeOperationLog(tarvik::LogLogout));
    CFuncWidgetManager *manager = CFuncWidgetManager::Instance();
    manager->saveLivePagesState();
    if (QWidget *tip = manager->findFuncWidget(FW_DesktopTip))
        tip->close();
    CTarvikMainBackWidget::closeEvent(event);
}

void CTarvikMainWidget::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setBrush(Qt::transparent);
        painter.setPen(CStyleManager::color(3));
        painter.drawRoundedRect(rect().adjusted(-1, -1, 1, 1), 5.0, 5.0, Qt::AbsoluteSize);
    }
    CTarvikMainBackWidget::paintEvent(event);
}

void CTarvikMainWidget::resizeEvent(QResizeEvent *event)
{
    if (!CMainIni::isHasFrame())
        setMask(tarvik::roundedWindowMask(size(), CMainIni::currentTarvikMainWidgetArcR()));
    CTarvikMainBackWidget::resizeEvent(event);
}
