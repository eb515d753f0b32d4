#pragma once
#include "widgets/CDropWidget.h"
#include "widgets/FunctionTypes.h"

class QLabel;

// Stands in for a function page that this build does not have yet. It says which page it
// stands for and offers, as slots and signals, the members the main window and the tab bar
// call on pages, so the window works the same once the real page arrives.
class CFunctionPlaceholder : public CDropWidget
{
    Q_OBJECT
public:
    // firstPlayWindow: the first play window a live or playback page owns, -1 for other pages.
    CFunctionPlaceholder(FunctionWidget id, const QString &className, int firstPlayWindow = -1,
                         QWidget *parent = nullptr);

    FunctionWidget function() const { return m_id; }
    QString standsFor() const { return m_className; }
    int firstPlayWindow() const { return m_nFirstPlayWindow; }
    QString text() const;
    long selectedDevice() const { return m_lSelectedDevice; }
    int lastTriggeredFunction() const { return m_nTriggered; }

signals:
    void emitGotoFunctionWidget(int id);

public slots:
    int GetRealPreviewWndCount() const { return m_nWindowCount; }
    void SetRealPreviewWndCount(int count);
    void onTriggerFunction(int function) { m_nTriggered = function; }
    void selectDevice(long deviceId) { m_lSelectedDevice = deviceId; }

private:
    FunctionWidget m_id;
    QString m_className;
    int m_nFirstPlayWindow;
    int m_nWindowCount = 4;
    long m_lSelectedDevice = -1;
    int m_nTriggered = -1;
    QLabel *m_pLabel;
};
