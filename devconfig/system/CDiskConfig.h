#pragma once
#include "devconfig/CPlaceholderPage.h"

// Disks and partitions (type 36); not built yet.
class CDiskConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CDiskConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 36)
    {
    }

signals:
    void getConfigByRefush(int nType, char *pBuffer, int nLength);

public slots:
    void onUpdateSaveOpertionStorageInfoResult(long, int, int, int) {}
};
