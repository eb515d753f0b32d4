#include "CSnapConfig.h"

#include <cstddef>

#include "CIntRangeValidator.h"
#include "CWeekSheetEditor.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "shell/FancyMessageBox.h"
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
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CSnapConfig)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CSnapConfig"));
    m_pUi->setupUi(this);
    init(kSnapType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(SDK_SnapshotConfig)));
    m_pUi->lineEditPreRecord->setValidator(new CIntRangeValidator(kLeastPictures, kMostPictures, m_pUi->lineEditPreRecord));
    m_pUi->lineEditPreRecord->setContextMenuPolicy(Qt::NoContextMenu);
    m_pUi->labelSnap->hide();
    m_pUi->toolButtonSnapSetting->hide();
    m_pWeek = new CWeekSheetEditor(this, recordBuffer(), kWeekLayout, "CSnapConfig");
    for (QToolButton *button : {m_pUi->toolButtonApply, m_pUi->toolButtonOK, m_pUi->toolButtonCancel})
        button->setObjectName(QStringLiteral("NormalControlButton"));

    for (QRadioButton *mode : {m_pUi->radioButtonAuto, m_pUi->radioButtonManual, m_pUi->radioButtonClosed})
        connect(mode, &QRadioButton::clicked, this, &CSnapConfig::onModeChanged);
    connect(m_pUi->toolButtonOK, &QToolButton::clicked, this, &CSnapConfig::onOK);
    connect(m_pUi->toolButtonCancel, &QToolButton::clicked, this, &CSnapConfig::returnToMainPanel);
    connect(m_pUi->toolButtonApply, &QToolButton::clicked, this, &CSnapConfig::onApply);
    connect(m_pUi->lineEditPreRecord, &QLineEdit::textChanged, this, &CSnapConfig::onPrePictureChanged);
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
    // The clamp runs on the text change, so a count outside 1..3 shows, and saves, clamped.
    m_pUi->lineEditPreRecord->setText(QString::number(m_pRecord->preSnapCount));
    m_pWeek->load();
    if (nResult == 0)
        onEnableAllControl(false);

    if (!m_weekAttached) {
        connect(m_pUi->comboBoxWeek, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &CSnapConfig::onWeekChanged);
        m_weekAttached = true;
    }
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CSnapConfig::onSaveConfig()
{
    m_pRecord->preSnapCount = m_pUi->lineEditPreRecord->text().toInt();
    m_pWeek->storeShownDay();
    CConfigPageBase::onSaveConfig();
}

void CSnapConfig::onPrePictureChanged(const QString &text)
{
    const int count = text.toInt();
    if (count > kMostPictures)
        m_pUi->lineEditPreRecord->setText(QString::number(kMostPictures));
    else if (count < kLeastPictures)
        m_pUi->lineEditPreRecord->setText(QString::number(kLeastPictures));
}

void CSnapConfig::onWeekChanged(int index)
{
    m_pWeek->weekChanged(index);
}

void CSnapConfig::onModeChanged()
{
    m_pWeek->modeClicked(sender());
}

bool CSnapConfig::validate()
{
    if (checkTime())
        return true;
    FancyMessageBox::showMessage(tr("begin time bigger than or equal to the end time"));
    return false;
}

void CSnapConfig::onOK()
{
    if (!validate())
        return;
    onSaveConfig();
    emit returnToMainPanel();
}

void CSnapConfig::onApply()
{
    if (validate())
        onSaveConfig();
}

void CSnapConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, m_pUi->toolButtonCancel);
}

void CSnapConfig::enableTimeWindow(bool enable)
{
    m_pWeek->enableTimeWindow(enable);
}

void CSnapConfig::saveWeekInfo(int day)
{
    m_pWeek->saveWeekInfo(day);
}

bool CSnapConfig::checkTime() const
{
    return m_pWeek->checkTime();
}
