#pragma once
#include "SerialLineBoxes.h"
#include "devconfig/CConfigPageBase.h"

struct PTZ_CONFIG_INFO;
struct Tulmo_SerialLine;

namespace Ui {
class CPTZConfig;
}

// The bound channel's PTZ and RS-485 lines and, where the device has it, the state its PTZ
// camera takes at power-up (type 44).
class CPTZConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CPTZConfig(QWidget *parent = nullptr);
    ~CPTZConfig() override;

    // The power-up state kinds in the order of their box: first number and how many there are.
    struct StateKind
    {
        const char *name;
        int first;
        int count;
    };
    static const StateKind kStateKinds[3];
    static constexpr int kMaxProtocols = 100;
    static constexpr int kLineChannels = 64;

    void onEnableAllControl(bool enable);
    Ui::CPTZConfig *form() const { return m_pUi; }
    PTZ_CONFIG_INFO *record() const { return m_pRecord; }

signals:
    void returnToMainPanel();

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onOK();
    void onApply();
    void OnCbnSelchangeComboState(int nIndex);
    void OnCbnSelchangeComboStateId(int nIndex);
    void onPowerbootEnabled(int nState);
    void ChangeStateID();

private:
    struct Column;
    Column ptzColumn() const;
    Column rs485Column() const;
    void showLine(const Column &column, const Tulmo_SerialLine &line, const char (*names)[32], int count);
    void takeLine(const Column &column, Tulmo_SerialLine *line) const;
    void clearLine(const Column &column);
    // The number a state kind holds in the record, when its flag is set there.
    bool storedState(int kind, int *number) const;
    void selectStateNumber(int kind, int number);

    Ui::CPTZConfig *m_pUi;
    PTZ_CONFIG_INFO *m_pRecord = nullptr;
};
