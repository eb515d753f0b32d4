#pragma once
#include "CPlatformPage.h"

namespace Ui {
class CNetDASConfig;
}

// Registration with a DAS server (type 3).
class CNetDASConfig : public CPlatformPage
{
    Q_OBJECT
public:
    explicit CNetDASConfig(QWidget *parent = nullptr);
    ~CNetDASConfig() override;

    Ui::CNetDASConfig *form() const { return m_pUi; }

public slots:
    void onCheckEnabledChanged(int state);

protected:
    void fieldsSaved() override;

private:
    Ui::CNetDASConfig *m_pUi;
};
