#pragma once
// The Alarm Config page: which device alarms the client takes in and sounds, one tab
// "Global Config".
#include "widgets/CDropWidget.h"

class CAlarmGlobalConfigWidget;
class QTabWidget;

class CAlarmConfigWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CAlarmConfigWidget(QWidget *parent = nullptr);

    CAlarmGlobalConfigWidget *globalConfig() const { return m_pGlobalConfig; }
    QTabWidget *tabWidget() const { return m_pTabWidget; }

private:
    QTabWidget *m_pTabWidget = nullptr;
    CAlarmGlobalConfigWidget *m_pGlobalConfig = nullptr;
};
