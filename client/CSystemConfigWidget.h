#pragma once
// The System Config page: the client's own settings (not a device's), one tab "Basic Config".
#include "widgets/CDropWidget.h"

class CSysBaseConfig;
class QTabWidget;

class CSystemConfigWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CSystemConfigWidget(QWidget *parent = nullptr);

    CSysBaseConfig *baseConfig() const { return m_pBaseConfig; }
    QTabWidget *tabWidget() const { return m_pTabWidget; }

private:
    QTabWidget *m_pTabWidget = nullptr;
    CSysBaseConfig *m_pBaseConfig = nullptr;
};
