#pragma once
#include <QHash>
#include <QObject>

#include "ShellTypes.h"

class QAction;
class QWidget;

// Owner of the function pages: creates each page on first request and keeps it; tracks which
// live page slots are in use.
class CFuncWidgetManager : public QObject
{
    Q_OBJECT
public:
    static CFuncWidgetManager *Instance();
    static void Uninstance();

    QWidget *getFuncWidget(FunctionWidget id);
    void resetFuncWidget(FunctionWidget id);
    void SetRealPlayWidgetShowed(int slot, bool shown);
    bool IsRealPlayWidgetShowed(int slot) const;

    // The menu entry that shows or hides the desktop alarm tip; null when the tip is off.
    QAction *alarmTipAction() const { return m_pAlarmTipAction; }

signals:
    void setAlarmTipWidget();

public slots:
    void onSetActionText(const QString &text);

private:
    CFuncWidgetManager();
    ~CFuncWidgetManager() override;

    static CFuncWidgetManager *s_pInstance;
    QHash<int, QWidget *> m_pages;
    bool m_bRealPlayShowed[4] = {};
    QAction *m_pAlarmTipAction = nullptr;
};
