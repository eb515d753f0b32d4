#pragma once
#include "devconfig/CPlaceholderPage.h"

// PMS push service (type 24); not built yet.
class CNetPMSConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetPMSConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 24)
    {
    }

signals:
    void emitclearPhoneInfoNum(int type, char *buffer, int length);

public slots:
    void onUpdateNetPMSClearPhoneInfoNum(int) { takeRelay(); }
};
