#pragma once
#include <QFontMetrics>
#include <QList>
#include <QMap>

#include "widgets/CTitleBar.h"
#include "widgets/FunctionTypes.h"

class CMainTab;
class QButtonGroup;
class QSignalMapper;
class QToolButton;

// Title bar of a main window: the skin's logo, one tab per open function page, and at the
// right end the hidden-tabs menu, the update, skin and About buttons.
class CMainTabBar : public CTitleBar
{
    Q_OBJECT
public:
    explicit CMainTabBar(QWidget *window);

    void closeTab(int id, bool reset);
    int tabCount() const { return m_tabs.size(); }
    // The stretch between the tabs and the buttons on the right: no control lies there. Its
    // minimum width is room the tabs never take (the alarm tip keeps its own there).
    QWidget *freeArea() const { return m_pStretch; }
    bool hasTab(int id) const { return m_tabs.contains(id); }
    bool dropedTab(int id);
    void setDropOnMine(bool on) { m_bDropOnMine = on; }
    bool isDropOnMine() const { return m_bDropOnMine; }
    QWidget *dropedWidget() const { return m_pDropedTab; }
    void setMaxWindow(bool maximize);

    // What the bar holds now, for its window and for tests.
    CMainTab *tab(int id) const { return m_tabs.value(id); }
    QList<int> visibleTabIds() const;
    QList<int> hiddenTabIds() const;
    int tabsWidth() const { return m_nTabsWidth; }
    // The room the bar keeps for all but its tabs: its margins, the free area's minimum and
    // every other shown widget of its row (the overflow button counted always).
    int fixedWidth() const;
    int nextId() const { return m_nNextId; }
    QToolButton *hiddenTabsButton() const { return m_pBtnHidenTabs; }
    QToolButton *skinButton() const { return m_pBtnSkin; }
    static QString wrappedTitle(const QString &title, bool *wrapped = nullptr);
    // The same, and a title wider than room on one line is broken too.
    static QString wrappedTitle(const QString &title, const QFontMetrics &metrics, int room, bool *wrapped = nullptr);

signals:
    void selectedFunction(int id);
    void tabIsEmpty();
    void dropWidget(const sTabInfo &info, int kind);

public slots:
    int addTab(const QString &tabName, const QIcon &icon = QIcon(), bool bClose = false, QWidget *grabWidget = nullptr,
               int id = -1);
    void setCurrentIndex(int id);
    void onMinimal() override;
    void onMaxNormal(bool maximize) override;
    void onClose() override;
    void onShowHidenTab();
    void onSkin();
    void onSelectSkin(const QString &name);
    void onUpdate();
    void onAbout();

private slots:
    void onClosed(QToolButton *button);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    int tabWidth() const;
    // Takes the last shown tab off the visible list, passing over `keep` and the checked tab.
    CMainTab *takeLastVisible(const CMainTab *keep);
    // Whether one more tab lies inside the bar beside those counted.
    bool roomForOneMore() const;
    // Hides tabs from the end of the visible list while they do not fit, then shows hidden ones
    // while they do.
    void fitTabs();
    void insertInLayout(CMainTab *tab);
    void insertVisible(CMainTab *tab);
    void updateHiddenButton();
    void keepLivePagesForRestart();
    void closePageVideo(int id);

    int m_nNextId = 0;
    QButtonGroup *m_pButtonGroup;
    class QHBoxLayout *m_pLayout;
    QWidget *m_pStretch;
    QMap<int, CMainTab *> m_tabs;
    int m_nTabsWidth = 0;
    int m_nKeptFree = 0;
    QList<CMainTab *> m_visibleTabs;
    QList<CMainTab *> m_hiddenTabs;
    bool m_bDropOnMine = false;
    QWidget *m_pDropedTab = nullptr;
    QToolButton *m_pBtnHidenTabs;
    QToolButton *m_pBtnSkin = nullptr;
    QSignalMapper *m_pSignalMapper = nullptr;
};
