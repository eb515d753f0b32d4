#pragma once
#include "CPlatformPage.h"

namespace Ui {
class CNetKeyBoardConfig;
}

// The network keyboard (type 30): its protocols chosen among the names the device lists.
class CNetKeyBoardConfig : public CPlatformPage
{
    Q_OBJECT
public:
    explicit CNetKeyBoardConfig(QWidget *parent = nullptr);
    ~CNetKeyBoardConfig() override;

    Ui::CNetKeyBoardConfig *form() const { return m_pUi; }

public slots:
    void onStateChanged(int state);

private:
    Ui::CNetKeyBoardConfig *m_pUi;
};
