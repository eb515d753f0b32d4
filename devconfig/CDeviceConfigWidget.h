#pragma once
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <memory>
#include <vector>

#include "widgets/CDropWidget.h"

class CAlarmInputConfig;
class CAlarmOutputConfig;
class CCameraParamConfig;
class CCarParkingConfig;
class CChannelModeConfig;
class CDVRHumanDetect;
class CDeviceConfigPanel;
class CDeviceTreeWidget;
class CDigitalChannelConfig;
class CDigitalChannelStatusConfig;
class CDiskConfig;
class CEncodeConfig;
class CExceptionHandling;
class CFaceMotionDetectConfig;
class CIntelligentAlarmConfig;
class CNetworkConfig;
class COtherToolFunctionConfig;
class COutputModeConfig;
class CPTZConfig;
class CRecordConfig;
class CResumeDefaultConfig;
class CSnapConfig;
class CSnapScheduleConfig;
class CSystemConfig;
class CSystemVersion;
class CUserManagerConfig;
class CVideoAnalyseConfig;
class CVideoDetectConfig;
class QStackedLayout;
class cuartconfig;

// The remote device-configuration page (function 13): a device tree, and a stack of the home
// panel and every configuration page. Bound to one device and channel at a time, it is the only
// road between the pages and the facade: it forwards fetches and saves for the binding, filters
// and size-checks the answers, copies them into the pages' records and routes special types.
class CDeviceConfigWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CDeviceConfigWidget(QWidget *parent = nullptr);
    ~CDeviceConfigWidget() override;

    Q_INVOKABLE void selectDevice(long lDeviceID);

    // A save a page makes itself (not through saveConfig): goes to the facade and is counted,
    // so that its result is recognised when it arrives.
    int saveDeviceConfigDirect(long lDeviceID, int nChannel, int nType, char *pBuffer, int nLength);
    // Whether a result returned by such a call is followed by its answer (else it is the answer).
    static bool answerFollows(int result);

    // True only while `record` holds an accepted answer of its page's present show for the device
    // and channel bound now. Pages and containers ask it before a save or test that does not pass
    // through saveConfig, and refuse with showNotReadNotice() when it is false.
    bool recordIsCurrent(const char *record) const;
    // The one notice of every save refused because the settings shown were not read from the
    // bound device.
    void showNotReadNotice() const;

    long currentDevice() const { return m_lDeviceID; }
    int currentChannel() const { return m_nChannel; }
    CDeviceConfigPanel *panel() const { return m_pPanel; }
    QWidget *deviceTree() const;
    QWidget *currentPage() const;
    // The page a function id shows, or null for an id without a page.
    QWidget *pageOfFunction(int nFunction) const;
    QList<QWidget *> pages() const;
    int pendingReadCount() const { return int(m_reads.size()); }
    int pendingSaveCount() const { return m_saves.size(); }

signals:
    void updateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult);
    void notifyUpdateConfigResult(int nType, int nResult);
    void notifySaveConfigResult(int nType, int nResult);
    // Every save of a page's record ends here once, after its notice or question: the device's
    // answer, the link's own (no answer in time, offline) or a refusal on the spot.
    void saveEnded(long lDeviceID, int nType, int nResult);
    void bindDeviceChannel(long lDeviceID, int nChannel);
    void deviceChanged(long lDeviceID, int nChannel);
    void updateCapturePic(QString path);
    void updateRuleCapturePic(QString path, int rule);
    void getSeviceWifiDevices(char *pRecord);
    void updateNetPMSClearPhoneInfoNum(int nResult);
    void updateNetEmailTestResult(long lDeviceID, int nChannel, int nResult);
    void updateNetFtpTestResult(long lDeviceID, int nChannel, int nResult);
    void updateDDNSStatus(long lDeviceID, int nChannel, int nType, char *pRecord, int nResult);
    void updateEncodeBitRateValue(int, char *, int);
    void updateQualifiedRate(int nStreamType, char *pQualifiedRate);
    void updateUserManagerResult(long lDeviceID, int nChannel, int nType, int nResult);
    void updateUserManagerInfo(long lDeviceID, int nChannel, int nType, char *pRecord, int nResult);
    void updateDeviceExportConfig(long lDeviceID, int nChannel, int nType, char *pRecord, int nResult);
    void updateDeviceImportConfigResult(long lDeviceID, int nChannel, int nType, int nResult);
    void updateSaveOpertionStorageInfoResult(long lDeviceID, int nChannel, int nType, int nResult);
    void updateDigRemoteChannelConfig(long lDeviceID, int nChannel, int nType, char *pRecord, int nResult);
    void updateDigRemoteChannelSearchDevice(long lDeviceID, int nChannel, int nType, char *pRecord, int nResult,
                                            int nLength);
    void updateDigitalChannelModifyDeviceIP(long lDeviceID, int nChannel, int nType, int nResult);

public slots:
    void onBindDeviceChannel(long lDeviceID, int nChannel);
    void onFunctionSelected(int nFunction);
    void onReturnMainPanel();
    void onUpdateCurrentConfigPage();
    void onUpdateDeviceDisconnectStatus(long lDeviceID, int nStatus);
    void onGetDeviceConfig(int nType, char *pBuffer, int nLength);
    void onSaveDeviceConfig(int nType, char *pBuffer, int nLength);
    void onDeviceConfigUpdate(long lDeviceID, int nChannel, int nType, const char *pRecord, int nLength, int nResult);
    void onDeviceConfigSaved(long lDeviceID, int nChannel, int nType, int nResult);
    void onCatchPicture();
    void onCatchRulePicture(int rule);
    void onCapturePictureByDeviceConfig(long lDeviceID, int nChannel, int nWnd, const QString &path);
    // A failed snapshot answers no rule: the next picture is everyone's again.
    void onCapturePictureByDeviceConfigFailed(long lDeviceID, int nChannel);
    void onPtzControllOrder(int a1, int a2, int a3, int a4, int a5);
    void onSearchWifiDevices(char *pBuffer);
    void onClearPboneInfoNum(int nType, char *pBuffer, int nLength);
    void ongetCodeStearmValue(char *pRecord, int nChannel, int nStream, int *pValue);
    void ongetCodeStearmValueByFrameChanged(char *pRecord, int nChannel, char *pFormat, int nStream, int *pValue);
    void onDeviceConfigGetEncodeBitRateValue(long, int, int, char *, int);
    void onUpdateQualifiedRate(long lDeviceID, int nChannelID, int nStreamType, char *pQualifiedRate);
    void onStartUpgrade(char *pPath, int nLength, int nKind);

protected:
    void showEvent(QShowEvent *event) override;

private:
    int captureBoundChannel();
    // One fetch on its way: the device writes into our own buffer, which is copied into the
    // page's record only when the answer is accepted for the binding.
    struct PendingRead
    {
        long device;
        int channel;
        int type;
        char *target;          // null once the page that asked is gone
        int length;
        const QObject *owner;  // the page that asked, when known
        quint64 fetch;         // which of the target's fetches this is
        std::unique_ptr<char[]> buffer;
    };
    // Where a page's record came from: device 0 from its latest fetch until that fetch's answer
    // is accepted, so the record names a binding only with an answer of the page's present show.
    struct RecordOrigin
    {
        long device = 0;
        int channel = 0;
        const QObject *owner = nullptr;
        quint64 fetch = 0;     // the latest fetch into the record
    };
    struct PendingSave
    {
        long device;
        int type;
        QElapsedTimer age;
    };

    void buildPages();
    void addButtons();
    void connectRelays();
    void connectDeviceTree();
    void showPanel();
    void failAnswer(int nType, long lDeviceID, int nChannel, int nResult);
    bool refuseSave(const char *pBuffer, const QObject *from) const;
    int forwardSave(long lDeviceID, int nChannel, int nType, char *pBuffer, int nLength);
    bool takePendingSave(long lDeviceID, int nType);
    void routeSaveResult(long lDeviceID, int nChannel, int nType, int nResult);
    void forgetPage(const QObject *page);
    void askRestart(long lDeviceID);

    CDeviceTreeWidget *m_pDeviceTree = nullptr;
    QStackedLayout *m_pStack = nullptr;
    CDeviceConfigPanel *m_pPanel = nullptr;

    CNetworkConfig *m_pNetworkConfig = nullptr;
    CEncodeConfig *m_pEncodeConfig = nullptr;
    COutputModeConfig *m_pOutputModeConfig = nullptr;
    CCameraParamConfig *m_pCameraParamConfig = nullptr;
    CPTZConfig *m_pPTZConfig = nullptr;
    CSystemVersion *m_pSystemVersion = nullptr;
    cuartconfig *m_pUartConfig = nullptr;
    CSystemConfig *m_pSystemConfig = nullptr;
    CExceptionHandling *m_pExceptionHandling = nullptr;
    CVideoDetectConfig *m_pVideoDetectConfig = nullptr;
    CAlarmInputConfig *m_pAlarmInputConfig = nullptr;
    CAlarmOutputConfig *m_pAlarmOutputConfig = nullptr;
    CVideoAnalyseConfig *m_pVideoAnalyseConfig = nullptr;
    CDVRHumanDetect *m_pHumanDetect = nullptr;
    CFaceMotionDetectConfig *m_pFaceMotionDetectConfig = nullptr;
    CCarParkingConfig *m_pCarParkingConfig = nullptr;
    CIntelligentAlarmConfig *m_pIntelligentAlarmConfig = nullptr;
    CDiskConfig *m_pDiskConfig = nullptr;
    CRecordConfig *m_pRecordConfig = nullptr;
    CSnapConfig *m_pSnapConfig = nullptr;
    CSnapScheduleConfig *m_pSnapScheduleConfig = nullptr;
    CUserManagerConfig *m_pUserManagerConfig = nullptr;
    CResumeDefaultConfig *m_pResumeDefaultConfig = nullptr;
    COtherToolFunctionConfig *m_pOtherToolFunctionConfig = nullptr;
    CDigitalChannelConfig *m_pDigitalChannelConfig = nullptr;
    CDigitalChannelStatusConfig *m_pDigitalChannelStatusConfig = nullptr;
    CChannelModeConfig *m_pChannelModeConfig = nullptr;

    QHash<int, QWidget *> m_functionPages;
    long m_lDeviceID = 0;
    int m_nChannel = 0;
    // The binding a device's loss undid, until it comes back or another is bound.
    long m_lLostDevice = 0;
    int m_nLostChannel = 0;
    int m_nPendingRule = 0;
    std::vector<std::unique_ptr<PendingRead>> m_reads;
    QHash<const char *, RecordOrigin> m_origins;
    quint64 m_nextFetch = 0;
    QList<PendingSave> m_saves;
};
