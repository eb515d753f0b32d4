#pragma once
#include "devconfig/CPlaceholderPage.h"

// Device accounts (type 54); not built yet.
class CUserManagerConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CUserManagerConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 54)
    {
    }

public slots:
    void onUpdateUserManagerResult(long, int, int, int) {}
    void onUpdateUserManagerInfo(long, int, int, char *, int) {}
};
