#pragma once
#include "CPlatformPage.h"

namespace Ui {
class CNetPhoneConfig;
}

// Phone notification: three numbers and a send count (type 26).
class CNetPhoneConfig : public CPlatformPage
{
    Q_OBJECT
public:
    explicit CNetPhoneConfig(QWidget *parent = nullptr);
    ~CNetPhoneConfig() override;

    Ui::CNetPhoneConfig *form() const { return m_pUi; }

public slots:
    void onStateChanged(int state);

private:
    Ui::CNetPhoneConfig *m_pUi;
};
