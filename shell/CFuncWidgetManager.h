#pragma once
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>

#include "widgets/CFuncPageRegistry.h"
#include "widgets/FunctionTypes.h"
#include "platform/tulmoclient/TulmoClient.h"

class CCaptureDialog;
class CSearchDeviceThread;
class CTarvikMainWidget;
class QAction;
class QMenu;

// Owner of the function pages: creates each page on first request through one factory and
// keeps it; tells whether the logged-in client user may open a page; tracks which live page
// slots are in use; owns the tray icon, the snapshot dialog and the network-search thread.
class CFuncWidgetManager : public QObject, public CFuncPageRegistry
{
    Q_OBJECT
public:
    static CFuncWidgetManager *Instance();
    static void Uninstance();
    static bool exists() { return s_pInstance != nullptr; }

    QWidget *getFuncWidget(FunctionWidget id) override;
    // The page of a function when it was made already; never makes one.
    QWidget *findFuncWidget(FunctionWidget id) const { return m_pages.value(id); }
    bool GetUserPower(FunctionWidget id) const;
    int getUserfulFuncWidget(FunctionWidget id);
    void resetFuncWidget(FunctionWidget id);
    void SetRealPlayWidgetShowed(int slot, bool shown);
    bool IsRealPlayWidgetShowed(int slot) const;

    // Hands the global data the live slots in use and the window count of each used live
    // page, which the next start reopens.
    void saveLivePagesState() override;

    int startSearchDevicesThread(int timeoutMs, tagTulmo_SearchDeviceType type) override;
    CSearchDeviceThread *getSearchThread() override;

    int addTarvikMainWidget(CTarvikMainWidget *window);
    int closeAllSubTarvikMainWidget();

    // The one factory of function pages: a new page without parent for a function number,
    // null for a number without a page.
    static QWidget *createFunctionPage(FunctionWidget id);
    // The page class a function number stands for, empty for a number without a page.
    static QString pageClassName(FunctionWidget id);
    // The client-user right a function needs, -1 for none.
    static int requiredRight(FunctionWidget id);

    // Members the window and the tab bar call on pages, reached by name so that every page
    // class offering them as slots serves. A page without the member gives -1 or false.
    static int realPreviewWndCount(QWidget *page);
    static bool setRealPreviewWndCount(QWidget *page, int count);
    static bool selectDevice(QWidget *page, long device);
    static bool triggerFunction(QWidget *page, int function);

    // The menu entry that shows or hides the desktop alarm tip; null when the tip is off.
    QAction *alarmTipAction() const { return m_pAlarmTipAction; }
    QSystemTrayIcon *trayIcon() const { return m_pTrayIcon; }
    QMenu *trayMenu() const { return m_pTrayMenu; }
    CCaptureDialog *captureDialog() const { return m_pCaptureDialog; }
    QList<CTarvikMainWidget *> mainWidgets() const { return m_mainWidgets; }

signals:
    void setAlarmTipWidget();
    void closeAllWidget();
    void activated(QSystemTrayIcon::ActivationReason reason);

public slots:
    void onSetActionText(const QString &text);
    void onPictureCaptured(long deviceId, int channel, int value, const QString &path);

private:
    CFuncWidgetManager();
    ~CFuncWidgetManager() override;

    struct PendingCapture
    {
        long device;
        int channel;
        int window;
        QString path;
    };

    static CFuncWidgetManager *s_pInstance;
    QList<CTarvikMainWidget *> m_mainWidgets;
    QMap<int, QPointer<QWidget>> m_pages;
    QList<PendingCapture> m_pendingCaptures;
    bool m_bShowingCapture = false;
    CCaptureDialog *m_pCaptureDialog = nullptr;
    bool m_bRealPlayShowed[4] = {};
    CSearchDeviceThread *m_pSearchThread = nullptr;
    QAction *m_pAlarmTipAction = nullptr;
    QSystemTrayIcon *m_pTrayIcon = nullptr;
    QMenu *m_pTrayMenu = nullptr;
};
