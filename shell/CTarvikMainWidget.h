#pragma once
#include <QMap>
#include <QSystemTrayIcon>

#include "CTarvikMainBackWidget.h"
#include "widgets/FunctionTypes.h"

class CBottomWidget;
class CHomeWidget;
class CMainTabBar;
class QStackedLayout;

// The program's window after login: the tab bar of function pages above the page stack.
// It opens a page by function number after the user's right is checked, hosts the home page
// as the first, permanent tab, and on close asks, logs the logout and keeps the live pages'
// state for the next start.
class CTarvikMainWidget : public CTarvikMainBackWidget
{
    Q_OBJECT
public:
    CTarvikMainWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = {},
                      Tarvik_MainWidgetType kind = MainWidgetNormal);

    int addFunction(FunctionWidget id, const QString &title, const QIcon &icon, bool addTab, bool closable,
                    int unused = 0);
    void showWndStatus(int status);
    Tarvik_MainWidgetType getCurrentWidgetType() const { return m_type; }
    // 0: closes without asking; 1: the operator refused; 2: the operator confirmed.
    int isMainWidgetAndNeedClose();

    CMainTabBar *tabBar() const { return m_pTabBar; }
    CHomeWidget *homeWidget() const { return m_pHome; }
    CBottomWidget *bottomWidget() const { return m_pBottom; }
    QStackedLayout *pageStack() const { return m_pStack; }
    bool hasFunction(int id) const { return m_tabInfos.contains(id); }
    sTabInfo tabInfo(int id) const { return m_tabInfos.value(id); }
    QWidget *currentPage() const;

public slots:
    void onSelectedFuction(int id);
    void onConfig(long deviceId);
    void OnSystemTrayClicked(QSystemTrayIcon::ActivationReason reason);
    void onWidgetRemoved(int position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Opens the page; false when the function has no entry or the right is refused.
    bool openFunction(int id);
    void connectLivePage(QWidget *page);

    CMainTabBar *m_pTabBar = nullptr;
    QStackedLayout *m_pStack = nullptr;
    QMap<int, sTabInfo> m_tabInfos;
    CBottomWidget *m_pBottom = nullptr;
    CHomeWidget *m_pHome = nullptr;
    QMap<int, int> m_positions; // stack position -> function number
    Tarvik_MainWidgetType m_type;
};
