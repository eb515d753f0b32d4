/*
 * Hosts the device tree and a stack of configuration pages, and stands between those pages and the
 * facade for their reads and saves. A bind sets the device and channel that later requests use.
 * Each read goes into a buffer of its own; the answer is matched by that buffer's address and
 * copied into the page's record only while the binding still holds. m_origins remembers which
 * device and channel a record came from, and a page's save is refused unless they match the
 * binding. Saves sent are listed in m_saves, and answers that match none of them are ignored.
 */
#include "CDeviceConfigWidget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QStackedLayout>
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "CConfigPageBase.h"
#include "CDeviceConfigPanel.h"
#include "VideoWnd/CDeviceTreeWidget.h"
#include "devconfig/account/CUserManagerConfig.h"
#include "devconfig/alarms/CAlarmInputConfig.h"
#include "devconfig/alarms/CAlarmOutputConfig.h"
#include "devconfig/alarms/CExceptionHandling.h"
#include "devconfig/alarms/CVideoDetectConfig.h"
#include "devconfig/analysis/CVideoAnalyseConfig.h"
#include "core/CStyleManager.h"
#include "devconfig/channels/CChannelModeConfig.h"
#include "devconfig/channels/CDigitalChannelConfig.h"
#include "devconfig/channels/CDigitalChannelStatusConfig.h"
#include "devconfig/detection/CCarParkingConfig.h"
#include "devconfig/detection/CDVRHumanDetect.h"
#include "devconfig/detection/CFaceMotionDetectConfig.h"
#include "devconfig/detection/CIntelligentAlarmConfig.h"
#include "devconfig/encode/CCameraParamConfig.h"
#include "devconfig/encode/CEncodeConfig.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "facade/RecordDefaults.h"
#include "devconfig/network/CNetworkConfig.h"
#include "platform/tulmoclient/ConfigTypes.h"
#include "devconfig/record/COutputModeConfig.h"
#include "devconfig/record/CRecordConfig.h"
#include "devconfig/record/CSnapConfig.h"
#include "devconfig/record/CSnapScheduleConfig.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"
#include "devconfig/system/CDiskConfig.h"
#include "devconfig/system/COtherToolFunctionConfig.h"
#include "devconfig/system/CPTZConfig.h"
#include "devconfig/system/CResumeDefaultConfig.h"
#include "devconfig/system/CSystemConfig.h"
#include "devconfig/system/CSystemVersion.h"
#include "devconfig/system/cuartconfig.h"

namespace {

constexpr int kAlarmInType = 50;
constexpr int kRestartResult = -100;
// A save nobody answers is forgotten after this; the link times every request out long before.
constexpr qint64 kPendingSaveLifetimeMs = 10 * 60 * 1000;


// Texts are untranslated literals that addButtons passes through tr(); a null tip means the text
// serves as the tip.
struct FunctionButton
{
    int group;
    int id;
    const char *text;
    const char *tip;
    const char *image;
};

// Each id must also stand in the map of buildPages, or a click finds no page. 32 and 52 look the
// same to the operator; the panel's final rules choose between them by ability byte 175.
const FunctionButton kFunctionButtons[] = {
    {3, 33, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "System Config"), nullptr, "SystemConfig"},
    {3, 17, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Network"), nullptr, "Network"},
    {3, 18, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Encode Config"), nullptr, "EncodeConfig"},
    {3, 20, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Camera Param"), nullptr, "CameraParam"},
    {3, 43, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Overlay"), nullptr, "OutputMode"},
    {3, 19, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "PTZ Config"), nullptr, "PTZConfig"},
    {3, 21, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "UART Config"), nullptr, "Network"},
    {3, 34, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Version Info"), nullptr, "VersionInfo"},
    {4, 23, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Video Detect"), nullptr, "VideoDetect"},
    {4, 51, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Smart alert"), nullptr, "VideoDetect"},
    {4, 22, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Abnormality"),
     QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Exception Handling"), "ExceptionHandling"},
    {4, 24, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Video Analysis"), nullptr, "AlarmInfoVideoAnalyse"},
    {4, 54, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Human Detect"), nullptr, "HumanMotionDetect"},
    {4, 25, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Face Detect"), nullptr, "FaceMotionDetect"},
    {4, 26, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "License Plate Detect"), nullptr, "LicensePlateDetect"},
    {4, 27, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Alarm Input"), nullptr, "AlarmIn"},
    {4, 28, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Alarm Output"), nullptr, "AlarmOut"},
    {5, 30, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Disk Manager"), nullptr, "DiskManager"},
    {5, 31, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Record Config"), nullptr, "RecordSettings"},
    {5, 32, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Snap Config"), nullptr, "Pictures"},
    {5, 52, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Snap Config"), nullptr, "Pictures"},
    {6, 40, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Digital Channel"), nullptr, "DigitalChannel"},
    {6, 41, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Channel Mode"), nullptr, "ChannelMode"},
    {6, 42, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Channel Status"), nullptr, "ChannelStatus"},
    {6, 36, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "User Manager"), nullptr, "DeviceUserManager"},
    {6, 37, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Default"), nullptr, "Default"},
    {6, 38, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "More"), nullptr, "MoreFunction"},
};

// Sent with a failed answer so that receivers get a valid pointer; it is one byte long, and the
// result 0 beside it says there is no record to read.
char g_emptyText[1] = {0};

} // namespace

CDeviceConfigWidget::CDeviceConfigWidget(QWidget *parent)
    : CDropWidget(parent)
{
    setObjectName(QStringLiteral("MainWidget_CDeviceConfigWidget"));
    auto *box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(10);

    m_pDeviceTree = new CDeviceTreeWidget(this, DeviceTreeDeviceConfig);
    m_pDeviceTree->setMinimumSize(200, 200);
    m_pDeviceTree->setMaximumSize(200, 65535);
    m_pDeviceTree->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    box->addWidget(m_pDeviceTree, 0);

    m_pStack = new QStackedLayout;
    box->addLayout(m_pStack);
    m_pPanel = new CDeviceConfigPanel(this);
    m_pPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The panel goes in first and so takes index 0, which pages() relies on to leave it out.
    m_pStack->addWidget(m_pPanel);
    buildPages();
    addButtons();

    connectDeviceTree();
    // Connected before the panel's slot, and Qt runs slots in the order of connection: the panel
    // requests its ability record while it binds, and onGetDeviceConfig must already find the new
    // device and channel.
    connect(this, &CDeviceConfigWidget::bindDeviceChannel, this, &CDeviceConfigWidget::onBindDeviceChannel);
    connect(this, &CDeviceConfigWidget::bindDeviceChannel, m_pPanel, &CDeviceConfigPanel::onBindDeviceChannel);
    connect(m_pPanel, &CDeviceConfigPanel::functionSelected, this, &CDeviceConfigWidget::onFunctionSelected);
    CGlobalLogic *facade = CGlobalLogic::Instance();
    connect(facade, &CGlobalLogic::updateDeviceUpgradeProgress, m_pPanel,
            &CDeviceConfigPanel::onUpdateDeviceUpgradeProgress);
    connect(facade, &CGlobalLogic::deviceConfigUpdated, this, &CDeviceConfigWidget::onDeviceConfigUpdate);
    connect(facade, &CGlobalLogic::deviceConfigSaved, this, &CDeviceConfigWidget::onDeviceConfigSaved);
    connect(facade, &CGlobalLogic::updateDeviceDisconnectStatus, this,
            &CDeviceConfigWidget::onUpdateDeviceDisconnectStatus);
    connect(facade, &CGlobalLogic::capturePictureByDeviceConfig, this,
            &CDeviceConfigWidget::onCapturePictureByDeviceConfig);
    connect(facade, &CGlobalLogic::capturePictureByDeviceConfigFailed, this,
            &CDeviceConfigWidget::onCapturePictureByDeviceConfigFailed);
    // The bit-rate values live only while the facade emits: direct all the way to the tab.
    connect(facade, &CGlobalLogic::deviceConfigGetEncodeBitRateValue, this,
            &CDeviceConfigWidget::onDeviceConfigGetEncodeBitRateValue, Qt::DirectConnection);
    connect(facade, &CGlobalLogic::getQualifiedRate, this, &CDeviceConfigWidget::onUpdateQualifiedRate,
            Qt::DirectConnection);
    connectRelays();
}

// Requests still on their way may be filled after we are gone; their buffers must outlive us.
CDeviceConfigWidget::~CDeviceConfigWidget()
{
    // Our pages die after us, with the widget base: they must not call back into a frame that is gone.
    for (const RecordOrigin &origin : qAsConst(m_origins))
        disconnect(origin.owner, nullptr, this, nullptr);
    // Static, so the buffers move to storage that lasts until the program ends and a late answer
    // writes into memory that still exists.
    static std::vector<std::unique_ptr<char[]>> s_orphans;
    for (std::unique_ptr<PendingRead> &read : m_reads)
        s_orphans.push_back(std::move(read->buffer));
}

void CDeviceConfigWidget::buildPages()
{
    // Puts the page on the stack and connects its way back. Generic because each page is handed in
    // by its own type, from which the address of returnToMainPanel is taken.
    auto add = [this](auto *page) {
        m_pStack->addWidget(page);
        connect(page, &std::remove_pointer_t<decltype(page)>::returnToMainPanel, this,
                &CDeviceConfigWidget::onReturnMainPanel);
        return page;
    };
    m_pNetworkConfig = add(new CNetworkConfig(this));
    m_pEncodeConfig = add(new CEncodeConfig(this));
    m_pOutputModeConfig = add(new COutputModeConfig(this));
    connect(m_pOutputModeConfig, &COutputModeConfig::capture, this, &CDeviceConfigWidget::onCatchPicture);
    connect(m_pOutputModeConfig, &COutputModeConfig::saveBuf, this, &CDeviceConfigWidget::onSaveDeviceConfig);
    connect(m_pOutputModeConfig, &COutputModeConfig::saveConfig, this, &CDeviceConfigWidget::onSaveDeviceConfig);
    connect(this, &CDeviceConfigWidget::updateCapturePic, m_pOutputModeConfig, &COutputModeConfig::onUpdateCapturePic);
    connect(this, &CDeviceConfigWidget::deviceChanged, m_pOutputModeConfig, &COutputModeConfig::onDeviceChanged);
    m_pCameraParamConfig = add(new CCameraParamConfig(this));
    m_pPTZConfig = add(new CPTZConfig(this));
    m_pSystemVersion = add(new CSystemVersion(this));
    m_pUartConfig = add(new cuartconfig(this));
    m_pSystemConfig = add(new CSystemConfig(this));
    m_pExceptionHandling = add(new CExceptionHandling(this));
    m_pVideoDetectConfig = add(new CVideoDetectConfig(this));
    m_pAlarmInputConfig = add(new CAlarmInputConfig(this));
    m_pAlarmOutputConfig = add(new CAlarmOutputConfig(this));
    m_pVideoAnalyseConfig = add(new CVideoAnalyseConfig(this));
    m_pHumanDetect = add(new CDVRHumanDetect(this));
    m_pFaceMotionDetectConfig = add(new CFaceMotionDetectConfig(this));
    m_pCarParkingConfig = add(new CCarParkingConfig(this));
    m_pIntelligentAlarmConfig = add(new CIntelligentAlarmConfig(this));
    m_pDiskConfig = add(new CDiskConfig(this));
    m_pRecordConfig = add(new CRecordConfig(this));
    m_pSnapConfig = add(new CSnapConfig(this));
    m_pSnapScheduleConfig = add(new CSnapScheduleConfig(this));
    m_pUserManagerConfig = add(new CUserManagerConfig(this));
    m_pResumeDefaultConfig = add(new CResumeDefaultConfig(this));
    m_pOtherToolFunctionConfig = add(new COtherToolFunctionConfig(this));
    m_pDigitalChannelConfig = add(new CDigitalChannelConfig(this));
    m_pDigitalChannelStatusConfig = add(new CDigitalChannelStatusConfig(this));
    m_pChannelModeConfig = add(new CChannelModeConfig(this));

    // 23 and 51 open the same page. 29 has a page but no entry in kFunctionButtons, so no tile
    // added here opens it.
    const struct
    {
        int id;
        QWidget *page;
    } map[] = {
        {17, m_pNetworkConfig},       {18, m_pEncodeConfig},           {19, m_pPTZConfig},
        {20, m_pCameraParamConfig},   {21, m_pUartConfig},             {22, m_pExceptionHandling},
        {23, m_pVideoDetectConfig},   {51, m_pVideoDetectConfig},      {24, m_pVideoAnalyseConfig},
        {25, m_pFaceMotionDetectConfig}, {26, m_pCarParkingConfig},    {27, m_pAlarmInputConfig},
        {28, m_pAlarmOutputConfig},   {29, m_pIntelligentAlarmConfig}, {30, m_pDiskConfig},
        {31, m_pRecordConfig},        {32, m_pSnapConfig},             {33, m_pSystemConfig},
        {34, m_pSystemVersion},       {36, m_pUserManagerConfig},      {37, m_pResumeDefaultConfig},
        {38, m_pOtherToolFunctionConfig}, {40, m_pDigitalChannelConfig}, {41, m_pChannelModeConfig},
        {42, m_pDigitalChannelStatusConfig}, {43, m_pOutputModeConfig}, {52, m_pSnapScheduleConfig},
        {54, m_pHumanDetect},
    };
    for (const auto &entry : map)
        m_functionPages.insert(entry.id, entry.page);
}

void CDeviceConfigWidget::addButtons()
{
    for (const FunctionButton &button : kFunctionButtons) {
        const QString text = tr(button.text);
        const QString tip = button.tip ? tr(button.tip) : text;
        const QIcon icon(CStyleManager::styleDir() + QStringLiteral("/buttons/") + QLatin1String(button.image)
                         + QStringLiteral(".png"));
        m_pPanel->appendButton(ConfigPanelType(button.group), text, tip, icon, button.id, QLatin1String(button.image));
    }
}

void CDeviceConfigWidget::connectRelays()
{
    connect(m_pEncodeConfig, &CEncodeConfig::saveConfig, this, &CDeviceConfigWidget::onSaveDeviceConfig);
    connect(m_pEncodeConfig, &CEncodeConfig::getCodeStearmValue, this, &CDeviceConfigWidget::ongetCodeStearmValue);
    connect(m_pEncodeConfig, &CEncodeConfig::getCodeStreamValueByFrameChanged, this,
            &CDeviceConfigWidget::ongetCodeStearmValueByFrameChanged);
    connect(this, &CDeviceConfigWidget::updateEncodeBitRateValue, m_pEncodeConfig,
            &CEncodeConfig::updateEncodeBitRateValue, Qt::DirectConnection);
    connect(this, &CDeviceConfigWidget::updateQualifiedRate, m_pEncodeConfig, &CEncodeConfig::updateQualifiedRate,
            Qt::DirectConnection);

    connect(m_pCarParkingConfig, &CCarParkingConfig::catchPicture, this, &CDeviceConfigWidget::onCatchPicture);
    connect(m_pIntelligentAlarmConfig, &CIntelligentAlarmConfig::catchPicture, this,
            &CDeviceConfigWidget::onCatchPicture);
    connect(m_pVideoDetectConfig, &CVideoDetectConfig::catchPicture, this, &CDeviceConfigWidget::onCatchPicture);
    // One signal serves the pages that show plain snapshots, the output mode page of buildPages()
    // included: a picture reaches all of them, whichever asked.
    connect(this, &CDeviceConfigWidget::updateCapturePic, m_pCarParkingConfig, &CCarParkingConfig::onUpdateCapturePic);
    connect(this, &CDeviceConfigWidget::updateCapturePic, m_pIntelligentAlarmConfig,
            &CIntelligentAlarmConfig::updateCapturePic);
    connect(this, &CDeviceConfigWidget::updateCapturePic, m_pVideoDetectConfig, &CVideoDetectConfig::updateCapturePic);

    connect(m_pVideoAnalyseConfig, &CVideoAnalyseConfig::catchRulePicture, this,
            &CDeviceConfigWidget::onCatchRulePicture);
    connect(m_pVideoAnalyseConfig, &CVideoAnalyseConfig::ptzControllOrder, this,
            &CDeviceConfigWidget::onPtzControllOrder);
    connect(this, &CDeviceConfigWidget::updateRuleCapturePic, m_pVideoAnalyseConfig,
            &CVideoAnalyseConfig::updateRuleCapturePic);

    connect(m_pNetworkConfig, &CNetworkConfig::emitSearchWifiDevices, this, &CDeviceConfigWidget::onSearchWifiDevices);
    connect(m_pNetworkConfig, &CNetworkConfig::emitclearPhoneInfoNum, this, &CDeviceConfigWidget::onClearPboneInfoNum);
    connect(this, &CDeviceConfigWidget::getSeviceWifiDevices, m_pNetworkConfig, &CNetworkConfig::getSeviceWifiDevices);
    connect(this, &CDeviceConfigWidget::updateNetPMSClearPhoneInfoNum, m_pNetworkConfig,
            &CNetworkConfig::updateNetPMSClearPhoneInfoNum);
    connect(this, &CDeviceConfigWidget::updateNetEmailTestResult, m_pNetworkConfig,
            &CNetworkConfig::updateNetEmailTestResult);
    connect(this, &CDeviceConfigWidget::updateNetFtpTestResult, m_pNetworkConfig,
            &CNetworkConfig::updateNetFtpTestResult);
    connect(this, &CDeviceConfigWidget::updateDDNSStatus, m_pNetworkConfig, &CNetworkConfig::updateDDNSStatus);

    connect(this, &CDeviceConfigWidget::updateUserManagerResult, m_pUserManagerConfig,
            &CUserManagerConfig::onUpdateUserManagerResult);
    connect(this, &CDeviceConfigWidget::updateUserManagerInfo, m_pUserManagerConfig,
            &CUserManagerConfig::onUpdateUserManagerInfo);

    connect(this, &CDeviceConfigWidget::updateDeviceExportConfig, m_pOtherToolFunctionConfig,
            &COtherToolFunctionConfig::onUpdateExportDeviceConfig);
    connect(this, &CDeviceConfigWidget::updateDeviceImportConfigResult, m_pOtherToolFunctionConfig,
            &COtherToolFunctionConfig::onUpdateDeviceImportConfigResult);
    connect(m_pOtherToolFunctionConfig, &COtherToolFunctionConfig::startUpgrade, this,
            &CDeviceConfigWidget::onStartUpgrade);

    connect(this, &CDeviceConfigWidget::updateSaveOpertionStorageInfoResult, m_pDiskConfig,
            &CDiskConfig::onUpdateSaveOpertionStorageInfoResult);
    connect(m_pDiskConfig, &CDiskConfig::getConfigByRefush, this, &CDeviceConfigWidget::onGetDeviceConfig);

    connect(this, &CDeviceConfigWidget::updateDigRemoteChannelConfig, m_pDigitalChannelConfig,
            &CDigitalChannelConfig::updateDigRemoteChannelConfig);
    connect(this, &CDeviceConfigWidget::updateDigRemoteChannelSearchDevice, m_pDigitalChannelConfig,
            &CDigitalChannelConfig::updateDigRemoteChannelSearchDevice);
    connect(this, &CDeviceConfigWidget::updateDigitalChannelModifyDeviceIP, m_pDigitalChannelConfig,
            &CDigitalChannelConfig::updateDigitalChannelModifyDeviceIP);
}

// A click on the tree binds the frame and the home panel to that device and channel.
void CDeviceConfigWidget::connectDeviceTree()
{
    // Same order as in the constructor: the frame must hold the new binding before the panel sends
    // its request.
    connect(m_pDeviceTree, &CDeviceTreeWidget::channelClicked, this, &CDeviceConfigWidget::onBindDeviceChannel);
    connect(m_pDeviceTree, &CDeviceTreeWidget::channelClicked, m_pPanel, &CDeviceConfigPanel::onBindDeviceChannel);
}

void CDeviceConfigWidget::selectDevice(long lDeviceID)
{
    m_pDeviceTree->seleteDevice(lDeviceID);
}

QWidget *CDeviceConfigWidget::deviceTree() const
{
    return m_pDeviceTree;
}

QWidget *CDeviceConfigWidget::currentPage() const
{
    return m_pStack->currentWidget();
}

QWidget *CDeviceConfigWidget::pageOfFunction(int nFunction) const
{
    return m_functionPages.value(nFunction);
}

QList<QWidget *> CDeviceConfigWidget::pages() const
{
    QList<QWidget *> all;
    // Starts at 1 to skip the home panel.
    for (int i = 1; i < m_pStack->count(); ++i)
        all << m_pStack->widget(i);
    return all;
}

void CDeviceConfigWidget::showPanel()
{
    m_pStack->setCurrentWidget(m_pPanel);
}

// ---- binding

void CDeviceConfigWidget::onBindDeviceChannel(long lDeviceID, int nChannel)
{
    // Any bind ends the wait for a lost device, so its return no longer takes the frame back.
    m_lLostDevice = 0;
    // Binding the same device and channel again moves no page and only repeats deviceChanged.
    if (lDeviceID != m_lDeviceID || nChannel != m_nChannel) {
        CGlobalLogic *facade = CGlobalLogic::Instance();
        Tulmo_DeviceInfo old = tarvik::defaultDeviceInfo();
        // Has to be read before m_lDeviceID is overwritten. A previous device that cannot be read
        // counts as type 0.
        const int oldType = facade->getDeviceInfo(m_lDeviceID, &old) > 0 ? old.deviceType : 0;
        m_lDeviceID = lDeviceID;
        m_nChannel = nChannel;
        Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
        // The open page can stay only for a single channel of a readable device with a supported
        // vendor code; the whole device goes back to the panel.
        if (nChannel == -1 || facade->getDeviceInfo(lDeviceID, &record) <= 0
            || !CDeviceConfigPanel::vendorWorks(record.vendor)) {
            showPanel();
        } else {
            // A device with more than two channels starts from the panel: 4 analog and 0 digital
            // channels make 4, so the page closes, while a camera with 1 channel can keep it.
            // After this the current widget below is the panel itself.
            if (record.analogChannels + record.digitalChannels > 2 && nChannel >= 0)
                showPanel();
            QWidget *current = m_pStack->currentWidget();
            // These pages depend on the kind of device, so they survive only a change to a device
            // of the same type.
            const bool channelPage = current == m_pDigitalChannelConfig || current == m_pDigitalChannelStatusConfig
                || current == m_pChannelModeConfig;
            // The two snapshot pages always give way to the panel, since which of them applies
            // depends on the newly bound device's ability record.
            const bool snapPage = current == m_pSnapConfig || current == m_pSnapScheduleConfig;
            if ((record.deviceType != oldType && channelPage) || snapPage) {
                showPanel();
            } else {
                // The panel is bound first because it writes the _commonInfo that the page reads
                // when it is shown again.
                m_pPanel->onBindDeviceChannel(lDeviceID, nChannel);
                onUpdateCurrentConfigPage();
            }
        }
    }
    m_lDeviceID = lDeviceID;
    m_nChannel = nChannel;
    emit deviceChanged(lDeviceID, nChannel);
}

void CDeviceConfigWidget::onFunctionSelected(int nFunction)
{
    // An unknown id changes nothing. Bringing the page to the front shows it, and being shown is
    // what makes it fetch its record.
    if (QWidget *page = m_functionPages.value(nFunction))
        m_pStack->setCurrentWidget(page);
}

void CDeviceConfigWidget::onReturnMainPanel()
{
    showPanel();
}

void CDeviceConfigWidget::onUpdateCurrentConfigPage()
{
    QWidget *current = m_pStack->currentWidget();
    if (!current)
        return;
    // Hiding and showing gives the page a new show event, the same trigger as opening it, so it
    // fetches its record for the new binding.
    current->hide();
    current->show();
}

void CDeviceConfigWidget::onUpdateDeviceDisconnectStatus(long lDeviceID, int nStatus)
{
    // The loss unbound the frame; while the operator has bound nothing else, the device's return
    // binds it again where it was, so that the panel reads the device and its tiles come back.
    if (m_lDeviceID <= 0 && lDeviceID > 0 && lDeviceID == m_lLostDevice) {
        if (nStatus == 1)
            emit bindDeviceChannel(lDeviceID, m_nLostChannel);
        return;
    }
    if (lDeviceID != m_lDeviceID)
        return;
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    // The bound device can be read and reports status 1: the same binding is emitted again, which
    // moves no page but has the panel read the abilities afresh.
    if (CGlobalLogic::Instance()->getDeviceInfo(lDeviceID, &record) != 0 && nStatus == 1) {
        emit bindDeviceChannel(lDeviceID, m_nChannel);
    } else {
        // Saved now, because the unbind just below sets m_nChannel to 0.
        const int channel = m_nChannel;
        emit bindDeviceChannel(0, 0);
        // Must follow the emit: onBindDeviceChannel clears m_lLostDevice on every bind, the unbind
        // included, and the device's return would then go unnoticed.
        m_lLostDevice = lDeviceID;
        m_nLostChannel = channel;
    }
}

void CDeviceConfigWidget::showEvent(QShowEvent *event)
{
    // Each time the frame appears it starts at the home panel, whatever page was open when it was
    // hidden.
    showPanel();
    CDropWidget::showEvent(event);
}

// ---- fetch and answer

void CDeviceConfigWidget::onGetDeviceConfig(int nType, char *pBuffer, int nLength)
{
    // Every fetch forgets where the record came from until its own answer is accepted.
    const QObject *page = sender();
    auto origin = m_origins.find(pBuffer);
    // The first fetch into a buffer enters it in m_origins under the emitting page. Without a
    // sender, as in a direct call, no entry is made. The page's destruction later clears its
    // entries through forgetPage().
    if (origin == m_origins.end() && page && pBuffer) {
        origin = m_origins.insert(pBuffer, RecordOrigin{0, 0, page, 0});
        connect(page, &QObject::destroyed, this, [this, page] { forgetPage(page); });
    }
    // Numbers every fetch so that an answer marks the record only if no newer fetch into it was
    // made. With fetches 7 and 8 out for one buffer, the answer to 7 leaves the origin unset and
    // the answer to 8 sets it.
    const quint64 fetch = ++m_nextFetch;
    if (origin != m_origins.end()) {
        // Device 0 matches no binding, so recordIsCurrent() fails from here until the answer
        // arrives. This comes before the check below, so a fetch without a bound device withdraws
        // the record too.
        origin->device = 0;
        origin->channel = 0;
        origin->fetch = fetch;
    }
    if (m_lDeviceID <= 0 || !pBuffer || nLength <= 0)
        return;
    CGlobalLogic *facade = CGlobalLogic::Instance();
    // Changes for type 50 only. A device with alarm inputs gets 0; without any, a digital channel
    // gets 1: with 4 analog and 4 digital channels, channel 5 gets 1 and channel 2 keeps -1.
    int extra = -1;
    if (nType == kAlarmInType) {
        Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
        facade->getDeviceInfo(m_lDeviceID, &record);
        if (record.alarmInputs != 0)
            extra = 0;
        else if (record.digitalChannels > 0 && m_nChannel >= record.analogChannels)
            extra = 1;
    }

    // The facade fills a buffer owned by this read, not the page's record, so a page may close or
    // fetch again while the request is out.
    auto read = std::make_unique<PendingRead>();
    read->device = m_lDeviceID;
    read->channel = m_nChannel;
    read->type = nType;
    read->target = pBuffer;
    read->length = nLength;
    read->owner = page;
    read->fetch = fetch;
    read->buffer.reset(new char[size_t(nLength)]());
    char *answerBuffer = read->buffer.get();
    // Listed before the request is sent, so an answer finds its entry however early it comes.
    m_reads.push_back(std::move(read));
    const int result = facade->getDeviceConfig(m_lDeviceID, m_nChannel, nType, answerBuffer, nLength, extra);
    // A refusal on the spot brings no answer: the entry just added goes again, and the page is
    // told through the failure path so that it does not wait.
    if (!answerFollows(result)) {
        m_reads.pop_back();
        failAnswer(nType, m_lDeviceID, m_nChannel, result);
    }
}

// Called while the page is being destroyed, so the pointer serves only as a key. The page's record
// entries go, but its reads stay listed with no target: the facade may still write into their
// buffers, which are freed once the answer comes.
void CDeviceConfigWidget::forgetPage(const QObject *page)
{
    for (auto it = m_origins.begin(); it != m_origins.end();) {
        if (it->owner == page)
            it = m_origins.erase(it);
        else
            ++it;
    }
    for (std::unique_ptr<PendingRead> &read : m_reads) {
        if (read->owner == page) {
            read->target = nullptr;
            read->owner = nullptr;
        }
    }
}

// Sends the result for the notice first, then an update with result 0 and an empty text. Pages see
// 0 for every failure; the real code travels only in the first signal.
void CDeviceConfigWidget::failAnswer(int nType, long lDeviceID, int nChannel, int nResult)
{
    emit notifyUpdateConfigResult(nType, nResult);
    emit updateConfig(nType, lDeviceID, nChannel, g_emptyText, 0);
}

void CDeviceConfigWidget::onDeviceConfigUpdate(long lDeviceID, int nChannel, int nType, const char *pRecord,
                                               int nLength, int nResult)
{
    // Takes over the buffer until this method returns; pRecord may point into it, so receivers
    // must copy what they want to keep.
    std::unique_ptr<PendingRead> request;
    if (pRecord) {
        // The buffer's address identifies the request, which tells apart two reads of the same
        // type. The entry is removed even when the answer is dropped below as belonging to an
        // earlier binding.
        auto it = std::find_if(m_reads.begin(), m_reads.end(),
                               [pRecord](const std::unique_ptr<PendingRead> &r) { return r->buffer.get() == pRecord; });
        if (it != m_reads.end()) {
            request = std::move(*it);
            m_reads.erase(it);
        }
    }

    // Type 64 is accepted for any channel and type 65 also for the whole device (-1), though a
    // channel may be bound.
    const bool channelMatches = nChannel == m_nChannel || nType == 64 || (nChannel == -1 && nType == 65);
    if (lDeviceID != m_lDeviceID || !channelMatches)
        return;
    char *record = const_cast<char *>(pRecord);
    if (nType == 9) {
        emit updateDDNSStatus(lDeviceID, nChannel, 9, record, nResult);
        return;
    }
    // Success is a positive result; for type 50 a result of -1 is taken as an answer too.
    if (!(nResult > 0 || (nType == kAlarmInType && nResult == -1))) {
        failAnswer(nType, lDeviceID, nChannel, nResult);
        return;
    }
    if (!pRecord)
        return;
    const Tulmo_ConfigType *entry = Tulmo_FindConfigType(nType);
    // A sizeCheck of zero or more demands exactly that length; a negative one leaves the length to
    // the checks below.
    if (entry && entry->sizeCheck >= 0 && nLength != entry->sizeCheck)
        return;
    if (nType == 65) {
        emit updateDigRemoteChannelSearchDevice(lDeviceID, nChannel, 65, record, nResult, nLength);
        return;
    }
    // Never more than the request asked for, never a length that is no length.
    if (nLength < 0 || (request && nLength > request->length))
        return;
    // Without its request a record saved back is measured against its type's own size.
    const bool savedBack = entry && entry->sizeCheck < 0 && (entry->directions & Tulmo_Config_Save);
    if (!request && savedBack && nLength > entry->size)
        return;
    // A record that is saved back must be read whole: the missing tail would go to the device as
    // the operator's settings.
    if (savedBack && nLength < (request ? request->length : entry->size)) {
        // If 100 bytes were asked for and 80 came, the read counts as failed. The origin stays
        // unset, so a save of this record is refused.
        failAnswer(nType, lDeviceID, nChannel, Tulmo_Err_Unknown);
        return;
    }
    // Types with a receiver of their own leave here and send no updateConfig; 69 goes on and fills
    // its page's record as well.
    switch (nType) {
    case 22:
        emit getSeviceWifiDevices(record);
        return;
    case 62:
        // The page copies the list out of our buffer; its record now holds this binding's answer.
        if (request && request->target) {
            auto origin = m_origins.find(request->target);
            if (origin != m_origins.end() && origin->fetch == request->fetch) {
                origin->device = lDeviceID;
                origin->channel = nChannel;
            }
        }
        emit updateUserManagerInfo(lDeviceID, nChannel, 62, record, nResult);
        return;
    case 64:
        emit updateDigRemoteChannelConfig(lDeviceID, nChannel, 64, record, nResult);
        return;
    case 69:
        emit updateDeviceExportConfig(lDeviceID, nChannel, 69, record, nResult);
        break;
    default:
        break;
    }

    if (request && request->target) {
        std::memcpy(request->target, pRecord, size_t(nLength));
        // Clears what an earlier, longer answer left: of 100 bytes with an answer of 80, bytes 80
        // to 99 become zero. The length checks above keep the count from going negative.
        std::memset(request->target + nLength, 0, size_t(request->length - nLength));
        auto origin = m_origins.find(request->target);
        if (origin != m_origins.end() && origin->fetch == request->fetch) {
            origin->device = lDeviceID;
            origin->channel = nChannel;
        }
    }
    // Receivers get a non-const pointer, so they work on a copy that lives only for the emit. At
    // least one byte is allocated, also for an empty record.
    std::unique_ptr<char[]> copy(new char[size_t(std::max(nLength, 1))]);
    std::memcpy(copy.get(), pRecord, size_t(nLength));
    // Always 1, so that type 50's accepted -1 also reaches the pages as success.
    emit updateConfig(nType, lDeviceID, nChannel, copy.get(), 1);
}

// ---- saves

bool CDeviceConfigWidget::recordIsCurrent(const char *record) const
{
    const auto origin = m_origins.constFind(record);
    // All must agree: a record read for channel 2 is not current once channel 3 of the same device
    // is bound, and one whose fetch is unanswered has device 0.
    return m_lDeviceID > 0 && origin != m_origins.constEnd() && origin->device == m_lDeviceID
        && origin->channel == m_nChannel;
}

void CDeviceConfigWidget::showNotReadNotice() const
{
    FancyMessageBox::showMessage(tr("Save Config") + QStringLiteral(" ")
                                 + tr("The settings shown were not read from this device: nothing was saved"));
}

// A page's own record, or any record the frame fetched into, goes out only while it holds an
// answer of the present show for the binding; other records a caller built itself pass.
bool CDeviceConfigWidget::refuseSave(const char *pBuffer, const QObject *from) const
{
    // Each refusal shows its own notice, so callers only have to stop.
    if (m_lDeviceID <= 0) {
        FancyMessageBox::showMessage(tr("Save Config") + QStringLiteral(" ") + tr("No device is selected: nothing was saved"));
        return true;
    }
    const auto *page = qobject_cast<const CConfigPageBase *>(from);
    // A buffer counts as a page record once it was fetched into, or when it is the sending page's
    // own buffer, even if that was never fetched. The sender may be null; then only the first test
    // applies.
    const bool pageRecord = m_origins.contains(pBuffer) || (page && page->recordBuffer() == pBuffer);
    if (pageRecord && !recordIsCurrent(pBuffer)) {
        showNotReadNotice();
        return true;
    }
    return false;
}

// Sends the record and notes the save by device and type, but only when an answer will come; an
// entry for a refused save would wait in vain and could claim the answer to another one.
int CDeviceConfigWidget::forwardSave(long lDeviceID, int nChannel, int nType, char *pBuffer, int nLength)
{
    const int result = CGlobalLogic::Instance()->saveDeviceConfig(lDeviceID, nChannel, nType, pBuffer, nLength);
    if (answerFollows(result)) {
        // Entries are aged out here, at the next accepted save, not by a timer.
        m_saves.erase(std::remove_if(m_saves.begin(), m_saves.end(),
                                     [](const PendingSave &s) { return s.age.elapsed() > kPendingSaveLifetimeMs; }),
                      m_saves.end());
        PendingSave save{lDeviceID, nType, QElapsedTimer()};
        save.age.start();
        m_saves.append(save);
    }
    return result;
}

// Ends each save with saveEnded: with 0 when refused here, with the code when the facade refuses
// at once, and through onDeviceConfigSaved when the device answers. A page waiting for its save
// needs this to become usable again.
void CDeviceConfigWidget::onSaveDeviceConfig(int nType, char *pBuffer, int nLength)
{
    if (refuseSave(pBuffer, sender())) {
        emit saveEnded(m_lDeviceID, nType, 0);
        return;
    }
    const long device = m_lDeviceID;
    const int result = forwardSave(device, m_nChannel, nType, pBuffer, nLength);
    if (!answerFollows(result)) {
        emit notifySaveConfigResult(nType, result);
        emit saveEnded(device, nType, result);
    }
}

// TulmoClient answers every request it took, an offline device's too; 0, -1 and -2 are
// refusals on the spot, with no answer to come.
bool CDeviceConfigWidget::answerFollows(int result)
{
    return result > 0 || result == Tulmo_Err_Offline;
}

// For callers that name the device and channel themselves: no check of the record's origin and no
// notice on refusal, just the result. The save is still listed, so its answer is routed like any
// other.
int CDeviceConfigWidget::saveDeviceConfigDirect(long lDeviceID, int nChannel, int nType, char *pBuffer, int nLength)
{
    return forwardSave(lDeviceID, nChannel, nType, pBuffer, nLength);
}

void CDeviceConfigWidget::onClearPboneInfoNum(int nType, char *pBuffer, int nLength)
{
    if (m_lDeviceID <= 0) {
        refuseSave(pBuffer, nullptr);
        return;
    }
    const int result = forwardSave(m_lDeviceID, m_nChannel, nType, pBuffer, nLength);
    if (!answerFollows(result))
        emit updateNetPMSClearPhoneInfoNum(result);
}

// Removes the oldest matching entry, one per answer, so two saves of the same type take two
// answers. False means that no such save of this frame is waiting.
bool CDeviceConfigWidget::takePendingSave(long lDeviceID, int nType)
{
    for (int i = 0; i < m_saves.size(); ++i) {
        if (m_saves[i].device == lDeviceID && m_saves[i].type == nType) {
            m_saves.removeAt(i);
            return true;
        }
    }
    return false;
}

void CDeviceConfigWidget::askRestart(long lDeviceID)
{
    const QString text = tr("Save Config") + CGlobalLogic::parseError(kRestartResult) + QStringLiteral(",")
        + tr("Whether to restart immediately?");
    // Only the first button, index 0, restarts the device. The id comes with the answer, so the
    // right device is restarted even if another is bound by now.
    if (CMessageBox::question(QApplication::activeWindow(), tr("Prompt"), text, tr("Yes"), tr("No"), QString(), 0, -1)
        == 0)
        CGlobalLogic::Instance()->rebootDevice(lDeviceID);
}

void CDeviceConfigWidget::onDeviceConfigSaved(long lDeviceID, int nChannel, int nType, int nResult)
{
    // An answer that matches no save sent through forwardSave() is dropped here.
    if (!takePendingSave(lDeviceID, nType))
        return;
    routeSaveResult(lDeviceID, nChannel, nType, nResult);
    // Comes after the routing, so the notice or the restart question is raised before a page
    // reacts to the end of its save.
    emit saveEnded(lDeviceID, nType, nResult);
}

void CDeviceConfigWidget::routeSaveResult(long lDeviceID, int nChannel, int nType, int nResult)
{
    switch (nType) {
    case 25:
        emit updateNetPMSClearPhoneInfoNum(nResult);
        return;
    case 6:
        emit updateNetEmailTestResult(lDeviceID, nChannel, nResult);
        return;
    case 347:
        emit updateNetFtpTestResult(lDeviceID, nChannel, nResult);
        return;
    case 10:
        emit updateDDNSStatus(lDeviceID, nChannel, 10, nullptr, nResult);
        return;
    case 66:
        emit updateDigitalChannelModifyDeviceIP(lDeviceID, nChannel, 66, nResult);
        return;
    case 36:
        emit updateSaveOpertionStorageInfoResult(lDeviceID, nChannel, 36, nResult);
        return;
    default:
        break;
    }
    // No return here: the user page gets its result and the general handling below follows as
    // well.
    if (nType >= 55 && nType <= 61)
        emit updateUserManagerResult(lDeviceID, nChannel, nType, nResult);
    if (nType == 42 && nResult == -40) {
        FancyMessageBox::showMessage(tr("channel name is too long"));
        return;
    }
    if (nResult == kRestartResult) {
        if (nType == 69)
            emit updateDeviceImportConfigResult(lDeviceID, nChannel, 69, kRestartResult);
        else
            askRestart(lDeviceID);
        return;
    }
    emit notifySaveConfigResult(nType, nResult);
    if (nType == 69)
        emit updateDeviceImportConfigResult(lDeviceID, nChannel, 69, nResult);
    // After a successful save of type 63 the channel states are asked for again, because the
    // panel's rules depend on them through getDecoderStatusByIDAndChannelNo().
    if (nType == 63 && nResult > 0)
        CModelManager::Instance()->getDecoderStatusByDevice(lDeviceID);
}

// ---- pictures, PTZ, Wi-Fi, encode values and upgrade

int CDeviceConfigWidget::captureBoundChannel()
{
    // With the whole device bound, channel 0 stands in for -1. A result of zero or less means that
    // no picture will come.
    return CGlobalLogic::Instance()->captureByChannel(m_lDeviceID, m_nChannel == -1 ? 0 : m_nChannel, 0, 0);
}

void CDeviceConfigWidget::onCatchPicture()
{
    captureBoundChannel();
}

void CDeviceConfigWidget::onCatchRulePicture(int rule)
{
    // Remembered here because the picture's answer carries no rule number; 0 stands for no rule.
    // Set before the request so that the answer finds it.
    m_nPendingRule = rule;
    // A snapshot refused at once brings no picture for the rule.
    if (captureBoundChannel() <= 0)
        m_nPendingRule = 0;
}

void CDeviceConfigWidget::onCapturePictureByDeviceConfig(long, int, int, const QString &path)
{
    // A waiting rule takes the next picture that arrives, and the number is cleared afterwards, so
    // each request is served once.
    if (m_nPendingRule)
        emit updateRuleCapturePic(path, m_nPendingRule);
    else
        emit updateCapturePic(path);
    m_nPendingRule = 0;
}

void CDeviceConfigWidget::onCapturePictureByDeviceConfigFailed(long, int)
{
    // Without this the next plain snapshot would be delivered as the picture of the failed rule.
    m_nPendingRule = 0;
}

void CDeviceConfigWidget::onPtzControllOrder(int a1, int a2, int a3, int a4, int a5)
{
    // The order names a channel of the bound device, not a live window: whatever a window of
    // that number shows is not the dome being set up.
    CGlobalLogic::Instance()->ptzControlByChannel(m_lDeviceID, a3, a1, a4, a2);
    onCatchRulePicture(a5);
}

void CDeviceConfigWidget::onSearchWifiDevices(char *pBuffer)
{
    CGlobalLogic::Instance()->searchWifiDevices(m_lDeviceID, m_nChannel, pBuffer);
}

void CDeviceConfigWidget::ongetCodeStearmValue(char *pRecord, int nChannel, int nStream, int *pValue)
{
    CGlobalLogic::Instance()->getCodeStreamValue(m_lDeviceID, m_nChannel, pRecord, nChannel, nStream, pValue);
}

void CDeviceConfigWidget::ongetCodeStearmValueByFrameChanged(char *pRecord, int nChannel, char *pFormat, int nStream,
                                                            int *pValue)
{
    CGlobalLogic::Instance()->getCodeStreamValueByFrameChanged(m_lDeviceID, m_nChannel, pRecord, nChannel, pFormat,
                                                               nStream, pValue);
}

// A late answer of an earlier binding must not fill the lists a save then writes.
void CDeviceConfigWidget::onDeviceConfigGetEncodeBitRateValue(long lDeviceID, int nChannel, int a3, char *a4, int a5)
{
    if (lDeviceID != m_lDeviceID || nChannel != m_nChannel)
        return;
    emit updateEncodeBitRateValue(a3, a4, a5);
}

void CDeviceConfigWidget::onUpdateQualifiedRate(long lDeviceID, int nChannelID, int nStreamType, char *pQualifiedRate)
{
    if (lDeviceID != m_lDeviceID || nChannelID != m_nChannel)
        return;
    emit updateQualifiedRate(nStreamType, pQualifiedRate);
}

void CDeviceConfigWidget::onStartUpgrade(char *pPath, int nLength, int nKind)
{
    // Progress does not come back here but goes from the facade straight to the panel, which greys
    // its tiles.
    CGlobalLogic::Instance()->startDeviceUpgrade(m_lDeviceID, pPath, nLength, nKind);
}
