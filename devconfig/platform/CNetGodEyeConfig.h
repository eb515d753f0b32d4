#pragma once
#include "CPlatformPage.h"

namespace Ui {
class CNetGodEyeConfig;
}

// The God Eye main and extra servers (type 29).
class CNetGodEyeConfig : public CPlatformPage
{
    Q_OBJECT
public:
    explicit CNetGodEyeConfig(QWidget *parent = nullptr);
    ~CNetGodEyeConfig() override;

    Ui::CNetGodEyeConfig *form() const { return m_pUi; }

public slots:
    void onStateChanged(int state);

private:
    Ui::CNetGodEyeConfig *m_pUi;
};
