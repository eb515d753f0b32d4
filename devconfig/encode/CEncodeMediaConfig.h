#pragma once
#include <QVector>

#include "CStreamLimitCheck.h"
#include "devconfig/CConfigPageBase.h"

class CMultiChannelConfig;
class QComboBox;
struct ENCODE_CONFIG_INFO;
struct SDK_CONFIG_ENCODE;
struct SDK_MEDIA_FORMAT;
struct SDK_VIDEO_FORMAT;

namespace Ui {
class CEncodeMediaConfig;
}

// The "Media" tab of the encode container: the main and extra streams of the bound channel
// (type 41), its H.264 profile, smart-encode modes and the remote-preview stream. Every change is
// kept in the tab's record and answered by the device with the bit rates it allows; Apply saves
// the whole record.
class CEncodeMediaConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CEncodeMediaConfig(QWidget *parent = nullptr);
    ~CEncodeMediaConfig() override;

    // An entry of a list whose items carry the device's code.
    struct Item
    {
        const char *text;
        int data;
    };
    // The smart-encode modes for a form (1 one switch, 2 a mode per stream) and the main codec.
    static QVector<Item> smartItems(int form, int codec, bool h265x);
    // The H.264 profiles a device offers: an IP camera's three with their values, or the ones of
    // another device's mask (no values). Empty where nothing is offered.
    static QVector<Item> profileItems(bool camera, int mask);
    // The entry a mask's list starts on: the first for one profile, the stored one for several.
    static int profileSelection(int mask, int storedPosition);

    Ui::CEncodeMediaConfig *form() const { return m_pUi; }
    ENCODE_CONFIG_INFO *record() const { return m_pRecord; }
    // The element the tab edits; null while the channel has none in the record.
    SDK_CONFIG_ENCODE *streamElement() const { return m_pElement; }
    int channel() const { return m_nChannel; }
    int subIndex() const { return m_nSubIndex; }
    bool isLoaded() const { return m_bLoaded; }
    bool limitCheckPending() const { return m_bPendingLimitCheck; }
    CMultiChannelConfig *multiChannelDialog() const { return m_pMultiChannel; }

    void InitResolutoinData(int videoStandard);
    void GetMaxResolAndRate(int &resolution, int &rate, long power);
    void setCurrentFPSIndex(QComboBox *box, int index);
    void EnableExpandVideo(bool on);
    void GetSelectResolutionInfo();

    bool getBitRateControl(QComboBox **list, SDK_VIDEO_FORMAT &format, int stream);
    void addBitRateComb(QComboBox *list, int *values, int current);
    // Selects `stored` in the list, as an item of its own where none of the device's values is it.
    static void showStoredRate(QComboBox *list, int stored);
    void onEnableAllControl(bool enable);

signals:
    void getCodeStearmValue(char *pRecord, int nChannel, int nStream, int *pValue);
    void getCodeStreamValueByFrameChanged(char *pRecord, int nChannel, char *pFormat, int nStream, int *pValue);

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onUpdateQualifiedRate(int nStream, char *pValues);
    void onUpdateEncodeBitRateValue(int nStream, char *pValues, int nCurrent);
    void onExtraVideoCheckStateChanged(int state);
    void on_btnSet_clicked();

    void onChangeCurrentIndexCompressionMain(int index);
    void onChangeCurrentIndexCompressionExtra(int index);
    void onChangeCurrentIndexResolutionMain(int index);
    void onChangeCurrentIndexResolutionExtra(int index);
    void onChangeCurrentIndexQualityMain(int index);
    void onChangeCurrentIndexQualityExtra(int index);
    void onChangeCurrentIndexFPSMain(int index);
    void onChangeCurrentIndexFPSExtra(int index);
    void onChangeCurrentIndexStreamCtrlMain(int index);
    void onChangeCurrentIndexStreamCtrlExtra(int index);
    void onChangeCurrentIndexSmartH264Main(int index);
    void onChangeCurrentIndexSmartH264Extra(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct StreamLists;
    StreamLists lists(int stream) const;
    CStreamLimitCheck::Lists setUpForm();
    SDK_MEDIA_FORMAT &media(int stream) const;
    bool editable(int index) const { return m_bLoaded && m_pElement && index >= 0; }

    void fillCompression();
    void fillResolutions();
    void fillFrameRates();
    void fillProfiles();
    void fillSmartLists();
    void refillSmartLists();
    void setSmartItems(QComboBox *box, int form);
    void selectSmartModes();
    void saveStream(int stream);
    void saveSmartModes();

    void query(int stream, int *values = nullptr);
    void queryByFrameChange(int stream);
    void copyToQuerySlot(int stream);
    void storeCompression(int stream, QComboBox *list, int index);
    void storeQuality(int stream, int index);
    void storeFrameRate(int stream, int index);
    void storeStreamControl(int stream, int index);
    void storeResolution(int stream, int index);
    void lockForSmartMode(int stream, int index);

    Ui::CEncodeMediaConfig *m_pUi;
    ENCODE_CONFIG_INFO *m_pRecord = nullptr;
    SDK_CONFIG_ENCODE *m_pElement = nullptr;
    char *m_pFormatCopy;                         // the stream element as loaded or last saved
    int m_nChannel = 0;
    int m_nDigitalIndex = 0;
    int m_nSubIndex = 0;
    int m_nVideoStandard = -1;
    bool m_bLoaded = false;
    bool m_bPendingLimitCheck = false;
    bool m_bProgrammaticSelection = false;
    bool m_bProfileOffered = false;
    bool m_bH265X = false;
    int m_queryValues[32] = {};
    int m_extraQueryValues[32] = {};
    CStreamLimitCheck m_limitCheck;
    CMultiChannelConfig *m_pMultiChannel = nullptr;
};
