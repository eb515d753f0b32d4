#pragma once
#include "devconfig/CPlaceholderPage.h"

// Stream and snapshot encoding container; not built yet.
class CEncodeConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CEncodeConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, -1)
    {
    }

signals:
    void saveConfig(int nType, char *pBuffer, int nLength);
    void getCodeStearmValue(char *pRecord, int nChannel, int nStream, int *pValue);
    void getCodeStreamValueByFrameChanged(char *pRecord, int nChannel, char *pFormat, int nStream, int *pValue);
    void updateEncodeBitRateValue(int, char *, int);
    void updateQualifiedRate(int, char *);
};
