#include "CFuncWidgetManager.h"

#include <QAction>
#include <QWidget>

#include "CDesktopInfoTipWidget.h"
#include "CMyCloudWidget.h"
#include "app/CMainIni.h"

CFuncWidgetManager *CFuncWidgetManager::s_pInstance = nullptr;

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
    if (CMainIni::isShowAlarmTips()) {
        m_pAlarmTipAction = new QAction(tr("Hide alarm tip"), this);
        connect(m_pAlarmTipAction, &QAction::triggered, this, &CFuncWidgetManager::setAlarmTipWidget);
    }
}

// Pages are never destroyed here: a shown page belongs to its main window's page stack.
CFuncWidgetManager::~CFuncWidgetManager() = default;

QWidget *CFuncWidgetManager::getFuncWidget(FunctionWidget id)
{
    QWidget *page = m_pages.value(id);
    if (!page) {
        switch (id) {
        case FW_Cloud:
            page = new CMyCloudWidget;
            break;
        case FW_DesktopTip:
            page = new CDesktopInfoTipWidget;
            break;
        default:
            return nullptr;
        }
        m_pages.insert(id, page);
    }
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return page;
}

void CFuncWidgetManager::resetFuncWidget(FunctionWidget id)
{
    if (id >= FW_RealPlay1 && id <= FW_RealPlay4)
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

void CFuncWidgetManager::onSetActionText(const QString &text)
{
    if (m_pAlarmTipAction)
        m_pAlarmTipAction->setText(text);
}
