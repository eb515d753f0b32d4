#include "CSystemConfig.h"

#include <QDebug>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <cstring>

#include "CDSTSettingDlg.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CSystemConfig.h"
#include "core/LogCategories.h"

namespace {

constexpr int kGeneralType = 39;
constexpr int kMaxLanguages = 128;
constexpr int kMaxVideoStandards = 3;
constexpr int kNameCell = 64;

const char *const kLanguages[] = {
    QT_TRANSLATE_NOOP("CSystemConfig", "English"),    QT_TRANSLATE_NOOP("CSystemConfig", "SimpChinese"),
    QT_TRANSLATE_NOOP("CSystemConfig", "TradChinese"), QT_TRANSLATE_NOOP("CSystemConfig", "Italian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Spanish"),    QT_TRANSLATE_NOOP("CSystemConfig", "Japanese"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Russian"),    QT_TRANSLATE_NOOP("CSystemConfig", "French"),
    QT_TRANSLATE_NOOP("CSystemConfig", "German"),     QT_TRANSLATE_NOOP("CSystemConfig", "Portugal"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Turkey"),     QT_TRANSLATE_NOOP("CSystemConfig", "Poland"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Romanian"),   QT_TRANSLATE_NOOP("CSystemConfig", "Hungarian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Finnish"),    QT_TRANSLATE_NOOP("CSystemConfig", "Estonian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Korean"),     QT_TRANSLATE_NOOP("CSystemConfig", "Farsi"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Dansk"),      QT_TRANSLATE_NOOP("CSystemConfig", "Thai"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Greek"),      QT_TRANSLATE_NOOP("CSystemConfig", "Vietnamese"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Ukrainian"),  QT_TRANSLATE_NOOP("CSystemConfig", "Brazilian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Hebrew"),     QT_TRANSLATE_NOOP("CSystemConfig", "Indonesian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Arabic"),     QT_TRANSLATE_NOOP("CSystemConfig", "Swedish"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Czech"),      QT_TRANSLATE_NOOP("CSystemConfig", "Bulgarian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Slovakia"),   QT_TRANSLATE_NOOP("CSystemConfig", "Dutch"),
};

const int kTimeZones[] = {-1200, -1100, -1000, -900, -800, -700, -600, -500, -400, -330, -300,
                          -200,  -100,  0,     100,  200,  300,  330,  400,  430,  500,  530,
                          545,   600,   630,   700,  800,  900,  930,  1000, 1100, 1200, 1300};

QString zoneText(int value)
{
    const int magnitude = value < 0 ? -value : value;
    return QStringLiteral("[UTC%1%2:%3]")
        .arg(value < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(magnitude / 100, 2, 10, QLatin1Char('0'))
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

// A list value that fits no entry leaves its box without a selection, and such a box leaves
// the stored value alone when saving.
void selectIndex(QComboBox *box, int value)
{
    box->setCurrentIndex(value >= 0 && value < box->count() ? value : -1);
}

void takeIndex(const QComboBox *box, int *field)
{
    if (box->currentIndex() >= 0)
        *field = box->currentIndex();
}

QByteArray cellName(const char *cell)
{
    return QByteArray(cell, int(strnlen(cell, kNameCell)));
}

} // namespace

CSystemConfig::CSystemConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CSystemConfig)
    , m_pTimer(new QTimer(this))
{
    init(kGeneralType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(GENERAL_CONFIG_INFO)));
    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("DeviceConfigWidget_CSystemConfig"));

    m_pUi->comboBoxDateFormat->addItems({tr("YYMMDD"), tr("MMDDYY"), tr("DDMMYY")});
    m_pUi->comboBoxDateSeparator->addItems({QStringLiteral("."), QStringLiteral("-"), QStringLiteral("/")});
    m_pUi->comboBoxTimeFormat->addItems({tr("24H"), tr("12H")});
    m_pUi->comboBoxOprWhenDiskFull->addItems({tr("StopRecord"), tr("OverWrite")});
    for (int value : kTimeZones)
        m_pUi->comboBoxTimeZone->addItem(zoneText(value), value);

    numberFields().add(m_pUi->lineEditStandbyTime, 0, 60);
    for (QWidget *button : {static_cast<QWidget *>(m_pUi->toolButtonOK), static_cast<QWidget *>(m_pUi->toolButtonCancel),
                            static_cast<QWidget *>(m_pUi->toolButtonApply),
                            static_cast<QWidget *>(m_pUi->toolButtonDSTSetting)})
        button->setObjectName(QStringLiteral("NormalControlButton"));

    connect(m_pUi->toolButtonOK, &QToolButton::clicked, this, &CSystemConfig::onOK);
    connect(m_pUi->toolButtonCancel, &QToolButton::clicked, this, &CSystemConfig::returnToMainPanel);
    connect(m_pUi->toolButtonApply, &QToolButton::clicked, this, &CSystemConfig::onApply);
    connect(m_pUi->toolButtonDSTSetting, &QToolButton::clicked, this, &CSystemConfig::onBtnDstSetting);
    connect(m_pUi->checkBoxDST, &QCheckBox::stateChanged, this, &CSystemConfig::onEnableDst);

    connect(m_pTimer, &QTimer::timeout, this, &CSystemConfig::onUpdateDateTime);
    m_pTimer->start(1000);
}

CSystemConfig::~CSystemConfig()
{
    delete m_pUi;
}

int CSystemConfig::languageNumber(const QByteArray &name)
{
    for (int i = 0; i < int(std::size(kLanguages)); ++i) {
        if (name == kLanguages[i])
            return i;
    }
    return -1;
}

QList<int> CSystemConfig::timeZoneValues()
{
    return QList<int>(std::begin(kTimeZones), std::end(kTimeZones));
}

void CSystemConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kGeneralType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    qCDebug(lcDevices) << "updateSystemConfig";
    onEnableAllControl(nResult != 0);

    const GENERAL_CONFIG_INFO &r = *m_pRecord;
    m_pUi->comboBoxTimeZone->setVisible((r.timeZoneSupported & 1) != 0);
    m_pUi->labelTimeZone->setVisible(!m_pUi->comboBoxTimeZone->isHidden());

    const int h = r.timeZone / 60;
    const int m = r.timeZone - 60 * h;
    m_pUi->comboBoxTimeZone->setCurrentIndex(m_pUi->comboBoxTimeZone->findData(-(100 * h + m)));

    m_pUi->checkBoxDST->setChecked(r.daylightSaving != 0);
    m_pUi->toolButtonDSTSetting->setEnabled(r.daylightSaving != 0);

    const QDate date(r.year, r.month, r.day);
    if (date.isValid())
        m_pUi->dateEditDate->setDate(date);
    const QTime time(r.hour, r.minute, r.second);
    if (time.isValid()) {
        QMutexLocker lock(&m_mutex);
        m_pUi->timeEditTime->setTime(time);
    }

    selectIndex(m_pUi->comboBoxDateFormat, r.dateFormat);
    selectIndex(m_pUi->comboBoxDateSeparator, r.dateSeparator);
    selectIndex(m_pUi->comboBoxTimeFormat, r.timeFormat);

    m_pUi->comboBoxLanguage->clear();
    const int languages = qBound(0, r.languageCount, kMaxLanguages);
    for (int i = 0; i < languages; ++i) {
        const QByteArray name = cellName(r.languages[i]);
        const int number = languageNumber(name);
        if (number >= 0)
            m_pUi->comboBoxLanguage->addItem(tr(kLanguages[number]), number);
    }
    m_pUi->comboBoxLanguage->setCurrentIndex(m_pUi->comboBoxLanguage->findData(r.language));

    selectIndex(m_pUi->comboBoxOprWhenDiskFull, r.diskFull);

    m_pUi->comboBoxVideoStandard->clear();
    const int standards = qBound(0, r.videoStandardCount, kMaxVideoStandards);
    for (int j = 0; j < standards; ++j)
        m_pUi->comboBoxVideoStandard->addItem(tr(cellName(r.videoStandards[j]).constData()));
    selectIndex(m_pUi->comboBoxVideoStandard, r.videoStandard);

    m_pUi->lineEditStandbyTime->setText(QString::number(r.standbyMinutes));
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CSystemConfig::onSaveConfig()
{
    GENERAL_CONFIG_INFO &r = *m_pRecord;
    // A device without the setting, or a zone that fits no entry, keeps its stored zone.
    const int zone = m_pUi->comboBoxTimeZone->currentIndex();
    if (!m_pUi->comboBoxTimeZone->isHidden() && zone >= 0) {
        const int w = -m_pUi->comboBoxTimeZone->itemData(zone).toInt();
        const int h = w / 100;
        const int rest = w - 100 * h;
        r.timeZone = 60 * h + rest;
    }
    r.daylightSaving = m_pUi->checkBoxDST->isChecked() ? 1 : 0;
    const QDate date = m_pUi->dateEditDate->date();
    r.year = date.year();
    r.month = date.month();
    r.day = date.day();
    const QTime time = m_pUi->timeEditTime->time();
    r.hour = time.hour();
    r.minute = time.minute();
    r.second = time.second();
    takeIndex(m_pUi->comboBoxDateFormat, &r.dateFormat);
    takeIndex(m_pUi->comboBoxDateSeparator, &r.dateSeparator);
    takeIndex(m_pUi->comboBoxTimeFormat, &r.timeFormat);
    if (m_pUi->comboBoxLanguage->currentIndex() >= 0)
        r.language = m_pUi->comboBoxLanguage->currentData().toInt();
    takeIndex(m_pUi->comboBoxOprWhenDiskFull, &r.diskFull);
    takeIndex(m_pUi->comboBoxVideoStandard, &r.videoStandard);
    r.standbyMinutes = m_pUi->lineEditStandbyTime->text().toInt();
    CConfigPageBase::onSaveConfig();
}

void CSystemConfig::onApply()
{
    onSaveConfig();
}

void CSystemConfig::onOK()
{
    leaveOnceSaved([this] { onApply(); }, [this] { emit returnToMainPanel(); });
}

void CSystemConfig::onBtnDstSetting()
{
    CDSTSettingDlg dialog(nullptr);
    m_pRecord->dstStart.year = m_pRecord->year;
    m_pRecord->dstEnd.year = m_pRecord->year;
    dialog.initWithDst(&m_pRecord->dstStart, &m_pRecord->dstEnd);
    if (dialog.exec() == QDialog::Accepted) {
        dialog.onSaveConfig();
        dialog.getDst(&m_pRecord->dstStart, &m_pRecord->dstEnd);
    }
}

void CSystemConfig::onEnableDst(int state)
{
    m_pUi->toolButtonDSTSetting->setEnabled(state == Qt::Checked);
}

void CSystemConfig::onUpdateDateTime()
{
    if (m_pUi->timeEditTime->hasFocus())
        return;
    QMutexLocker lock(&m_mutex);
    m_pUi->timeEditTime->setTime(m_pUi->timeEditTime->time().addSecs(1));
}

void CSystemConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, m_pUi->toolButtonCancel);
}
