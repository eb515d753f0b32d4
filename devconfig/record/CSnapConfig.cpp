#include "CSnapConfig.h"

#include <cstddef>

#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CSnapConfig.h"

namespace {

constexpr int kSnapType = 38;
constexpr int kLeastPictures = 1;
constexpr int kMostPictures = 3;
constexpr CWeekSheetEditor::Layout kWeekLayout{int(offsetof(SDK_SnapshotConfig, workSheet)),
                                               int(offsetof(SDK_SnapshotConfig, kinds)),
                                               int(offsetof(SDK_SnapshotConfig, snapMode))};
static_assert(kWeekLayout.sheet == 12 && kWeekLayout.kinds == 1188 && kWeekLayout.mode == 8, "SDK_SnapshotConfig");

} // namespace

CSnapConfig::CSnapConfig(QWidget *parent)
    : CWeekSchedulePage(parent)
    , m_pUi(new Ui::CSnapConfig)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CSnapConfig"));
    m_pUi->setupUi(this);
    init(kSnapType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(SDK_SnapshotConfig)));
    numberFields().add(m_pUi->lineEditPreRecord, kLeastPictures, kMostPictures);
    m_pUi->lineEditPreRecord->setContextMenuPolicy(Qt::NoContextMenu);
    m_pUi->labelSnap->hide();
    m_pUi->toolButtonSnapSetting->hide();
    setUpWeekSheet(kWeekLayout, "CSnapConfig", m_pUi->toolButtonApply, m_pUi->toolButtonOK, m_pUi->toolButtonCancel);
}

CSnapConfig::~CSnapConfig()
{
    delete m_pUi;
}

void CSnapConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kSnapType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    onEnableAllControl(nResult != 0);
    for (QWidget *count : {static_cast<QWidget *>(m_pUi->labelPreRecord), static_cast<QWidget *>(m_pUi->lineEditPreRecord),
                           static_cast<QWidget *>(m_pUi->labelSeconds)})
        count->show();
    // A count outside 1..3 shows, and goes back, as the device sent it.
    m_pUi->lineEditPreRecord->setText(QString::number(m_pRecord->preSnapCount));
    loadWeekSheet(nResult);
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CSnapConfig::onSaveConfig()
{
    m_pRecord->preSnapCount = m_pUi->lineEditPreRecord->text().toInt();
    weekSheet()->storeShownDay();
    CConfigPageBase::onSaveConfig();
}
