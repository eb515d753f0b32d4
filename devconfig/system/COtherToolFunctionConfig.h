#pragma once
#include "devconfig/CPlaceholderPage.h"

// Maintenance: automatic reboot, upgrade, export and import (type 68); not built yet.
class COtherToolFunctionConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit COtherToolFunctionConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 68)
    {
    }

signals:
    void startUpgrade(char *data, int length, int kind);

public slots:
    void onUpdateExportDeviceConfig(long, int, int, char *, int) {}
    void onUpdateDeviceImportConfigResult(long, int, int, int) {}
};
