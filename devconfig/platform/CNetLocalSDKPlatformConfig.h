#pragma once
#include "CPlatformPage.h"

namespace Ui {
class CNetLocalSDKPlatformConfig;
}

// Registration with a platform through its SDK access (type 31).
class CNetLocalSDKPlatformConfig : public CPlatformPage
{
    Q_OBJECT
public:
    explicit CNetLocalSDKPlatformConfig(QWidget *parent = nullptr);
    ~CNetLocalSDKPlatformConfig() override;

    Ui::CNetLocalSDKPlatformConfig *form() const { return m_pUi; }

public slots:
    void onStateChanged(int state);

private:
    Ui::CNetLocalSDKPlatformConfig *m_pUi;
};
