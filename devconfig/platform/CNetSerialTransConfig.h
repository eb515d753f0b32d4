#pragma once
#include "CPlatformPage.h"

namespace Ui {
class CNetSerialTransConfig;
}

// A serial port of the device carried to a server on the network (type 188).
class CNetSerialTransConfig : public CPlatformPage
{
    Q_OBJECT
public:
    explicit CNetSerialTransConfig(QWidget *parent = nullptr);
    ~CNetSerialTransConfig() override;

    Ui::CNetSerialTransConfig *form() const { return m_pUi; }

public slots:
    void onCheckEnabledChanged(int state);

private:
    Ui::CNetSerialTransConfig *m_pUi;
};
