#pragma once
#include "SerialLineBoxes.h"
#include "devconfig/CConfigPageBase.h"

struct UART_CONFIG_INFO;

namespace Ui {
class cuartconfig;
}

// The device's serial port (type 67): its function, from the device's own list, and its line.
class cuartconfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit cuartconfig(QWidget *parent = nullptr);
    ~cuartconfig() override;

    static constexpr int kMaxFunctions = 100;

    void onEnableAllControl(bool enable);
    Ui::cuartconfig *form() const { return m_pUi; }
    UART_CONFIG_INFO *record() const { return m_pRecord; }

signals:
    void returnToMainPanel();

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onOK();
    void onApply();

protected:
    void showEvent(QShowEvent *event) override;

private:
    SerialLineBoxes lineBoxes() const;

    Ui::cuartconfig *m_pUi;
    UART_CONFIG_INFO *m_pRecord = nullptr;
    int m_shownFunction = -1; // the item the record's function matched when it came
};
