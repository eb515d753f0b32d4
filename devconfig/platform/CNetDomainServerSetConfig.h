#pragma once
#include "CPlatformPage.h"

namespace Ui {
class CNetDomainServerSetConfig;
}

// Registration with a domain server (type 28).
class CNetDomainServerSetConfig : public CPlatformPage
{
    Q_OBJECT
public:
    explicit CNetDomainServerSetConfig(QWidget *parent = nullptr);
    ~CNetDomainServerSetConfig() override;

    Ui::CNetDomainServerSetConfig *form() const { return m_pUi; }

public slots:
    void onStateChanged(int state);

private:
    Ui::CNetDomainServerSetConfig *m_pUi;
};
