#pragma once
#include "CPlatformPage.h"

namespace Ui {
class CNetPhoneMultiMediaMsgConfig;
}

// Multimedia messages to phones, with their gateway and MMSC (type 27).
class CNetPhoneMultiMediaMsgConfig : public CPlatformPage
{
    Q_OBJECT
public:
    explicit CNetPhoneMultiMediaMsgConfig(QWidget *parent = nullptr);
    ~CNetPhoneMultiMediaMsgConfig() override;

    Ui::CNetPhoneMultiMediaMsgConfig *form() const { return m_pUi; }

public slots:
    void onStateChanged(int state);

private:
    Ui::CNetPhoneMultiMediaMsgConfig *m_pUi;
};
