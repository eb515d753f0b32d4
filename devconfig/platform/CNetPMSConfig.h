#pragma once
#include "CPlatformPage.h"

namespace Ui {
class CNetPMSConfig;
}

// The PMS service switch (type 24), and the clear of its subscriber count (type 25).
class CNetPMSConfig : public CPlatformPage
{
    Q_OBJECT
public:
    explicit CNetPMSConfig(QWidget *parent = nullptr);
    ~CNetPMSConfig() override;

    Ui::CNetPMSConfig *form() const { return m_pUi; }

signals:
    void emitclearPhoneInfoNum(int nType, char *pBuffer, int nLength);

public slots:
    void onstateChanged(int state);
    void onbtnClear();
    void onUpdateNetPMSClearPhoneInfoNum(int nResult);

private:
    Ui::CNetPMSConfig *m_pUi;
    // The binding a clear was sent for: its result counts only while that binding holds.
    long m_clearDevice = 0;
    int m_clearChannel = 0;
};
