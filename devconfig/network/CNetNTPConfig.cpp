#include "CNetNTPConfig.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "core/LogCategories.h"
#include "core/TextField.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CMyIpAddrEdit.h"
#include "ui_CNetNTPConfig.h"

namespace {

constexpr int kNtpType = 16;
constexpr int kServerLimit = 67;

const char *const kZones[CNetNTPConfig::kZoneCount] = {
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+00:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+01:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+02:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+03:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+03:30"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+04:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+04:30"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+05:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+05:30"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+05:45"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+06:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+06:30"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+07:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+08:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+09:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+09:30"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+10:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+11:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+12:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+13:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-01:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-02:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-03:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-03:30"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-04:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-05:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-06:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-07:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-08:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-09:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-10:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-11:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-12:00"),
};

} // namespace

CNetNTPConfig::CNetNTPConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CNetNTPConfig)
{
    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetNTPConfig"));
    init(kNtpType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(NTP_CONFIG_INFO)));
    Ui::CNetNTPConfig &ui = *m_pUi;
    ui.comboBoxTimeZone->clear();
    for (const char *zone : kZones)
        ui.comboBoxTimeZone->addItem(tr(zone));
    ui.comboBoxTimeZone->hide();
    ui.labelTimeZone->hide();
    numberFields().add(ui.lineEditHostPort, 1, 65535);
    numberFields().add(ui.lineEditUpdateInterval, 1, 99999);
    numberFields().reachedBy(ui.checkBoxEnableNtp, {ui.lineEditHostPort, ui.lineEditUpdateInterval});
    numberFields().reachedBy(ui.radioButtonCustom, {ui.lineEditHostPort});
    connect(ui.checkBoxEnableNtp, &QCheckBox::stateChanged, this, &CNetNTPConfig::onstateChanged);
    m_pModes = new QButtonGroup(this);
    m_pModes->addButton(ui.radioButtonCustom, 0);
    m_pModes->addButton(ui.radioButtonAuto, 1);
    connect(m_pModes, &QButtonGroup::idClicked, this, &CNetNTPConfig::on_radioButton_clicked);
}

CNetNTPConfig::~CNetNTPConfig()
{
    delete m_pUi;
}

void CNetNTPConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, nullptr);
}

void CNetNTPConfig::setDependentsEnabled(bool enabled)
{
    Ui::CNetNTPConfig &ui = *m_pUi;
    ui.lineEditHostIP->setEnabled(enabled);
    ui.lineEditHostPort->setEnabled(enabled);
    ui.comboBoxTimeZone->setEnabled(enabled);
    ui.lineEditUpdateInterval->setEnabled(enabled);
    ui.radioButtonCustom->setEnabled(enabled);
    ui.radioButtonAuto->setEnabled(enabled);
}

void CNetNTPConfig::showServer(bool shown)
{
    Ui::CNetNTPConfig &ui = *m_pUi;
    ui.labelHostIP->setVisible(shown);
    ui.lineEditHostIP->setVisible(shown);
    ui.labelHostPort->setVisible(shown);
    ui.lineEditHostPort->setVisible(shown);
}

void CNetNTPConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kNtpType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    qCDebug(lcDevices) << "updateNTPConfig";
    Ui::CNetNTPConfig &ui = *m_pUi;
    const NTP_CONFIG_INFO &r = *m_pRecord;
    onEnableAllControl(nResult != 0);
    const bool enabled = (r.enabled & 1) != 0;
    setDependentsEnabled(enabled);
    if (r.timeZone == kCustomServer) {
        ui.radioButtonCustom->setChecked(true);
        showServer(true);
    } else if (r.timeZone == kAutoServer) {
        ui.radioButtonAuto->setChecked(true);
        showServer(false);
    }
    ui.checkBoxEnableNtp->setChecked(enabled);
    ui.lineEditHostIP->setText(tarvik::fieldText(r.server));
    m_shownServer = ui.lineEditHostIP->text();
    ui.lineEditHostPort->setText(QString::number(r.port));
    // A zone no entry stands for selects none, and goes back as it came.
    ui.comboBoxTimeZone->setCurrentIndex(r.timeZone >= 0 && r.timeZone < kZoneCount ? r.timeZone : -1);
    ui.lineEditUpdateInterval->setText(QString::number(r.interval));
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CNetNTPConfig::onSaveConfig()
{
    Ui::CNetNTPConfig &ui = *m_pUi;
    NTP_CONFIG_INFO &r = *m_pRecord;
    // A server the editor could not show (a host name) stays until the address is edited.
    const QString server = ui.lineEditHostIP->text();
    if (server != m_shownServer) {
        tarvik::copyTextField(r.server, server.toLocal8Bit(), kServerLimit);
        m_shownServer = server;
    }
    r.enabled = ui.checkBoxEnableNtp->isChecked() ? 1 : 0;
    if (ui.comboBoxTimeZone->currentIndex() >= 0)
        r.timeZone = ui.comboBoxTimeZone->currentIndex();
    r.port = ui.lineEditHostPort->text().toInt();
    r.interval = ui.lineEditUpdateInterval->text().toInt();
    CConfigPageBase::onSaveConfig();
}

void CNetNTPConfig::onstateChanged(int state)
{
    if (state == Qt::Unchecked)
        setDependentsEnabled(false);
    else if (state == Qt::Checked)
        setDependentsEnabled(true);
}

void CNetNTPConfig::on_radioButton_clicked(int id)
{
    showServer(id == 0);
    m_pUi->comboBoxTimeZone->setCurrentIndex(id == 0 ? kCustomServer : kAutoServer);
}
