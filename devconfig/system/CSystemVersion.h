#pragma once
#include <memory>

#include "devconfig/CConfigPageBase.h"

class CQrCodePicture;
struct SYSTEM_VIRSION_INFO;

namespace Ui {
class CSystemVersion;
}

// The device's version information (type 1), read only. A device added by its UUID gets a
// layout of its own with firmware, model, second version and the UUID as text and QR code.
class CSystemVersion : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CSystemVersion(QWidget *parent = nullptr);
    ~CSystemVersion() override;

    // "V%1.%2.%3.%4" from a number that holds two decimal digits in each byte's nibbles.
    static QString versionText(unsigned int value);
    static QString natStateText(int state);

    void onEnableAllControl(bool enable);
    // Mode 4: the layout of a device added by its UUID; any other mode the standard one.
    void setAllControl(int mode);
    // Draws the QR code of a zero-terminated text; true when a code was drawn.
    bool GetSn(unsigned char *text);

    Ui::CSystemVersion *form() const { return m_pUi; }
    SYSTEM_VIRSION_INFO *record() const { return m_pRecord; }

signals:
    void returnToMainPanel();

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;

private:
    void showUuidCode(const QByteArray &uuid);

    Ui::CSystemVersion *m_pUi;
    SYSTEM_VIRSION_INFO *m_pRecord = nullptr;
    std::unique_ptr<CQrCodePicture> m_pCode;   // made with the first code drawn
};
