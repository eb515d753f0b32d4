#pragma once
#include <QVector>

#include "platform/common/StreamCodeValues.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CBoxDialog.h"

namespace Ui {
class CMultiChannelConfig;
}

// Edits the device's remote-preview stream: on or off, compression, resolution, frame rate and
// quality, with the bit rate that follows worked out here rather than asked of the device. Works
// on copies of the two records the stream tab hands in; the tab takes the settings back when the
// dialog is accepted and saves them with its record.
class CMultiChannelConfig : public CBoxDialog
{
    Q_OBJECT
public:
    using StreamCodeTable = const int (*)[StreamCodeQualities];

    explicit CMultiChannelConfig(QWidget *parent = nullptr);
    ~CMultiChannelConfig() override;

    void setRecords(const SDK_MultiChannelEncode &settings, const SDK_MultiChannelEncodeAbility &ability);
    const SDK_MultiChannelEncode &settings() const { return m_settings; }
    const SDK_MultiChannelEncodeAbility &ability() const { return m_ability; }

    void InitResolutoinData(int videoStandard, bool lowBitrate, bool fisheyeBitrate, bool h265x);
    void iniDlg();
    void GetMaxResolAndRate(int &resolution, int &rate, long power, int videoStandard);

    // Low bit rate wins over fisheye, fisheye over H.265, H.265 over the standard table.
    static StreamCodeTable bitRateTable(bool lowBitrate, bool fisheyeBitrate, bool h265);
    // The table's rate at the full frame rate scaled to `fps`, in the device's 32-bit arithmetic;
    // false where the division has no 32-bit result.
    static bool scaledBitRate(int tableValue, int gop, int fps, int fullRate, int &bitRate);

    Ui::CMultiChannelConfig *form() const { return m_pUi; }

public slots:
    void onUpdateBitRate();
    void onChangeCurrentIndexCompression(int index);
    void onChangeCurrentIndexFrameRate(int index);
    void onChangeCurrentIndexQuality(int index);
    void onChangeCurrentIndexResolution(int index);
    void onCheckEnabledChanged(int nState);
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The list's largest resolution and frame rate for the stored resolution and the budget.
    int listBound(int &rate);

    Ui::CMultiChannelConfig *m_pUi;
    SDK_MultiChannelEncode m_settings{};
    SDK_MultiChannelEncodeAbility m_ability{};
    int m_videoStandard = -1;
    bool m_lowBitrate = false;
    bool m_fisheyeBitrate = false;
    bool m_h265 = false;
    bool m_h265x = false;
    bool m_ready = false;
    QVector<int> m_listed;     // the resolution of each entry of the resolution list
};
