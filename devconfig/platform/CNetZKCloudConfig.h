#pragma once
#include "CPlatformPage.h"

namespace Ui {
class CNetZKCloudConfig;
}

// The cloud service and its MTU (type 4).
class CNetZKCloudConfig : public CPlatformPage
{
    Q_OBJECT
public:
    explicit CNetZKCloudConfig(QWidget *parent = nullptr);
    ~CNetZKCloudConfig() override;

    Ui::CNetZKCloudConfig *form() const { return m_pUi; }

public slots:
    void onCheckEnabledChanged(int state);

private:
    Ui::CNetZKCloudConfig *m_pUi;
};
