#pragma once
#include "widgets/CQrCodePicture.h"
#include "widgets/CBoxDialog.h"

#include <memory>

class QToolButton;
namespace Ui {
class CShowDimenCode;
}

// Shows an added device's name and serial number or cloud identifier, as text and as a QR code.
class CShowDimenCode : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CShowDimenCode(QWidget *parent);
    ~CShowDimenCode() override;

    // Only remembers the device; the next showing draws it.
    void onShowDimenCode(int deviceId) { m_deviceId = deviceId; }
    void iniDlg();
    bool GetSn(unsigned char *text);


public slots:
    void onBtnClose();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::CShowDimenCode *m_ui;
    QToolButton *m_pClose;
    int m_deviceId = 0;
    std::unique_ptr<CQrCodePicture> m_pCode; // made at the first showing
};
