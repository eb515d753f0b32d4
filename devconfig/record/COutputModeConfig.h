#pragma once
#include "devconfig/CPlaceholderPage.h"

// Output mode, on-screen text and privacy masks (type 42); not built yet.
class COutputModeConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit COutputModeConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 42)
    {
    }

signals:
    void capture();
    void saveBuf(int nType, char *pBuffer, int nLength);
    void saveConfig(int nType, char *pBuffer, int nLength);

public slots:
    void onUpdateCapturePic(QString) {}
};
