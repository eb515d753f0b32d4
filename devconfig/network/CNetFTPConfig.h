#pragma once
#include "devconfig/CPlaceholderPage.h"

// FTP settings (type 7); not built yet.
class CNetFTPConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CNetFTPConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 7)
    {
    }

public slots:
    void onUpdateNetFtpTestResult(long, int, int) { takeRelay(); }
};
