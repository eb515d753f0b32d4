#include "COtherToolFunctionConfig.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QSaveFile>
#include <cstring>

#include "devconfig/CDeviceConfigWidget.h"
#include "facade/CGlobalLogic.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/FancyMessageBox.h"
#include "ui_COtherToolFunctionConfig.h"
#include "platform/common/SaveFileWrite.h"

namespace {

constexpr int kMaintenanceType = 68;
constexpr int kTransferType = 69;
constexpr int kMaxDaysAgo = 255;
constexpr int kMaxFirmwarePath = 256;
const char kOldLocalUpgradeHardware[] = "QV7702C_84M26T_K15";

const char *const kRebootDays[] = {
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Never"),     QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Everyday"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Sunday"),    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Monday"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Tuesday"),   QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Wednesday"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Thursday"),  QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Friday"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Saturday"),
};

QByteArray cellText(const char *cell, size_t size)
{
    return QByteArray(cell, int(strnlen(cell, size)));
}

// A list value that fits no entry leaves the list without a selection, and such a list leaves
// the stored value alone when saving.
void takeIndex(const QComboBox *box, int *field)
{
    if (box->currentIndex() >= 0)
        *field = box->currentIndex();
}

// A result after which the answer comes later, as a message.
bool answerFollows(int result)
{
    return result > 0 || result == Tulmo_Err_Offline;
}

} // namespace

COtherToolFunctionConfig::COtherToolFunctionConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::COtherToolFunctionConfig)
    , m_pTransfer(std::make_unique<DEVICEIMPORTANDEXPORT_CONFIG>())
    , m_pOnlineUpgrade(new char[Tulmo_OnlineUpgradeSize]())
{
    setObjectName(QStringLiteral("DeviceConfigWidget_COtherToolFunctionConfig"));
    m_pUi->setupUi(this);
    for (QWidget *group : {m_pUi->groupBoxUpgrade, m_pUi->groupBoxAutoMaintenance, m_pUi->groupBoxImportAndExport})
        group->setObjectName(QStringLiteral("ButtonPanelGroup"));
    init(kMaintenanceType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(Tulmo_MaintenanceRecord)));

    for (const char *day : kRebootDays)
        m_pUi->comboBoxAutoReboot->addItem(tr(day));
    for (int hour = 0; hour < 24; ++hour)
        m_pUi->comboBoxAtTime->addItem(QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')));
    m_pUi->comboBoxAutoDelete->addItems({tr("DeleteNever"), tr("DeleteCustom")});
    // 0 days is no custom deletion: that is "DeleteNever".
    numberFields().add(m_pUi->lineEditDaysAgo, m_pUi->labelAutoDelete->text(), 1, kMaxDaysAgo);
    numberFields().reachedBy(m_pUi->comboBoxAutoDelete, {m_pUi->lineEditDaysAgo});
    m_pUi->toolButtonExportLog->hide();
    m_pUi->toolButtonImportLog->hide();
    m_pUi->toolButtonApply->hide();

    connect(m_pUi->comboBoxAutoReboot, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &COtherToolFunctionConfig::onAutoRebootDayChanged);
    connect(m_pUi->comboBoxAutoDelete, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &COtherToolFunctionConfig::onAutoDeleteChanged);
    connect(m_pUi->toolButtonImportConfig, &QToolButton::clicked, this, &COtherToolFunctionConfig::onBtnImportConfig);
    connect(m_pUi->toolButtonExportConfig, &QToolButton::clicked, this, &COtherToolFunctionConfig::onBtnExportConfig);
    connect(m_pUi->toolButtonBrowse, &QToolButton::clicked, this, &COtherToolFunctionConfig::onBtnLocalUpgradeBrowse);
    connect(m_pUi->toolButtonLocalUpgrade, &QToolButton::clicked, this,
            &COtherToolFunctionConfig::onBtnLocalUpgradeUpgrade);
    connect(m_pUi->toolButtonOnlineUpgrade, &QToolButton::clicked, this,
            &COtherToolFunctionConfig::onBtnOnlineUpgradeUpgrade);
    connect(m_pUi->toolButtonOK, &QToolButton::clicked, this, &COtherToolFunctionConfig::onOK);
    connect(m_pUi->toolButtonApply, &QToolButton::clicked, this, &COtherToolFunctionConfig::onApply);
    connect(m_pUi->toolButtonCancel, &QToolButton::clicked, this, &COtherToolFunctionConfig::returnToMainPanel);

    for (QWidget *button : {m_pUi->toolButtonBrowse, m_pUi->toolButtonLocalUpgrade, m_pUi->toolButtonOnlineUpgrade,
                            m_pUi->toolButtonImportConfig, m_pUi->toolButtonExportConfig, m_pUi->toolButtonImportLog,
                            m_pUi->toolButtonExportLog, m_pUi->toolButtonApply, m_pUi->toolButtonOK,
                            m_pUi->toolButtonCancel})
        button->setObjectName(QStringLiteral("NormalControlButton"));
}

COtherToolFunctionConfig::~COtherToolFunctionConfig()
{
    delete m_pUi;
}

char *COtherToolFunctionConfig::transferBuffer() const
{
    return reinterpret_cast<char *>(m_pTransfer.get());
}

COtherToolFunctionConfig::OnlineOffer COtherToolFunctionConfig::onlineOffer(const Tulmo_MaintenanceRecord &record)
{
    const UPGRADE_CONFIG &u = record.upgrade;
    OnlineOffer offer;
    offer.shown = (u.onlineUpgradeSupported & 1) != 0;
    if (u.queryResult <= 0) {
        offer.text = tr("Online Failed");
        return offer;
    }
    const QByteArray built = QString::asprintf("%04d-%02d-%02d", u.buildYear, u.buildMonth, u.buildDay).toLatin1();
    const QByteArray offered = cellText(u.firmwareDate, sizeof u.firmwareDate);
    if (u.firmwareOffered <= 0 || !(offered > built)) {
        offer.text = tr("Online Version New");
        return offer;
    }
    const QByteArray name = cellText(u.firmwareName, sizeof u.firmwareName);
    const int mark = name.indexOf("_V");
    offer.text = QString::fromLocal8Bit(mark >= 0 ? name.mid(mark + 1) : name);
    offer.upgradable = true;
    return offer;
}

Tulmo_AutoMaintain COtherToolFunctionConfig::autoMaintain(const Tulmo_MaintenanceRecord &record)
{
    Tulmo_AutoMaintain values;
    std::memcpy(&values, record.autoMaintain.maintain, sizeof values);
    return values;
}

void COtherToolFunctionConfig::setAutoMaintain(Tulmo_MaintenanceRecord *record, const Tulmo_AutoMaintain &values)
{
    std::memcpy(record->autoMaintain.maintain, &values, sizeof values);
}

QString COtherToolFunctionConfig::exportFileName(const QString &version, const QDateTime &when)
{
    // The version text comes from the device: nothing in it may lead out of the chosen folder.
    QString safe = version;
    for (QChar &c : safe) {
        const ushort u = c.unicode();
        const bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '.'
            || u == '_' || u == '-';
        if (!plain)
            c = QLatin1Char('_');
    }
    return QStringLiteral("Cfg_") + safe + QLatin1Char('_') + when.toString(QStringLiteral("yyyyMMddhhmm"))
        + QStringLiteral("_.cfg");
}

void COtherToolFunctionConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kMaintenanceType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    onEnableAllControl(nResult != 0);
    m_pUi->lineEditFilePath->clear();
    const Tulmo_MaintenanceRecord &r = *m_pRecord;

    const bool oldHardware = cellText(r.upgrade.hardware, sizeof r.upgrade.hardware).contains(kOldLocalUpgradeHardware)
        && r.upgrade.buildYear == 2014 && r.upgrade.buildMonth == 9 && r.upgrade.buildDay == 26;
    for (QWidget *w : {static_cast<QWidget *>(m_pUi->labelLocalUpgrade), static_cast<QWidget *>(m_pUi->labelFileName),
                       static_cast<QWidget *>(m_pUi->lineEditFilePath), static_cast<QWidget *>(m_pUi->toolButtonBrowse),
                       static_cast<QWidget *>(m_pUi->toolButtonLocalUpgrade)})
        w->setHidden(oldHardware);

    const OnlineOffer offer = onlineOffer(r);
    m_pUi->labelUpgradeOnlineUpgrade->setVisible(offer.shown);
    m_pUi->labelOnlineUpgradeVersion->setVisible(offer.shown);
    m_pUi->labelOnlineUpgradeVersion->setText(offer.shown ? offer.text : QString());
    m_pUi->toolButtonOnlineUpgrade->setVisible(offer.shown && offer.upgradable);
    m_pUi->groupBoxUpgrade->setVisible(!oldHardware || offer.shown);

    const Tulmo_AutoMaintain m = autoMaintain(r);
    m_pUi->comboBoxAutoReboot->setCurrentIndex(-1);
    m_pUi->comboBoxAutoReboot->setCurrentIndex(m.rebootDay);
    m_pUi->comboBoxAtTime->setCurrentIndex(-1);
    m_pUi->comboBoxAtTime->setCurrentIndex(m.rebootHour);
    m_pUi->comboBoxAutoDelete->setCurrentIndex(-1);
    m_pUi->comboBoxAutoDelete->setCurrentIndex(m.deleteDays > 0 ? 1 : 0);
    m_pUi->lineEditDaysAgo->setText(m.deleteDays > 0 ? QString::number(m.deleteDays) : QStringLiteral("1"));

    const AUTOMAINTAIN_CONFIG &a = r.autoMaintain;
    const bool autoUpgrade = (a.cloudUpgradeSupported & 1) != 0 && a.cloudUpgrade[Tulmo_CloudUpgradeOffered] != 0;
    m_pUi->labelOnlineUpgrade->setVisible(autoUpgrade);
    m_pUi->checkBoxAutoUpgrade->setVisible(autoUpgrade);
    if (autoUpgrade)
        m_pUi->checkBoxAutoUpgrade->setChecked(a.cloudUpgrade[Tulmo_CloudUpgradeAuto] != 0);
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void COtherToolFunctionConfig::onSaveConfig()
{
    Tulmo_AutoMaintain m = autoMaintain(*m_pRecord);
    takeIndex(m_pUi->comboBoxAutoReboot, &m.rebootDay);
    takeIndex(m_pUi->comboBoxAtTime, &m.rebootHour);
    if (m_pUi->comboBoxAutoDelete->currentIndex() == 0)
        m.deleteDays = 0;
    else if (m_pUi->comboBoxAutoDelete->currentIndex() > 0)
        m.deleteDays = m_pUi->lineEditDaysAgo->text().toInt(nullptr, 10);
    setAutoMaintain(m_pRecord, m);
    if (!m_pUi->checkBoxAutoUpgrade->isHidden())
        m_pRecord->autoMaintain.cloudUpgrade[Tulmo_CloudUpgradeAuto] = m_pUi->checkBoxAutoUpgrade->isChecked() ? 1 : 0;
    CConfigPageBase::onSaveConfig();
}

void COtherToolFunctionConfig::onOK()
{
    leaveOnceSaved([this] { onSaveConfig(); }, [this] { emit returnToMainPanel(); });
}

void COtherToolFunctionConfig::onApply()
{
    onSaveConfig();
}

void COtherToolFunctionConfig::onAutoRebootDayChanged(int index)
{
    if (index < 0)
        return;
    m_pUi->labelAt->setVisible(index != 0);
    m_pUi->comboBoxAtTime->setVisible(index != 0);
}

void COtherToolFunctionConfig::onAutoDeleteChanged(int index)
{
    if (index < 0)
        return;
    m_pUi->lineEditDaysAgo->setVisible(index != 0);
    m_pUi->labelDaysAgo->setVisible(index != 0);
}

// ---- firmware upgrade

void COtherToolFunctionConfig::onBtnLocalUpgradeBrowse()
{
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Upgrade File"), QStringLiteral("/"), QStringLiteral("*zip *.bin"));
    if (path.isEmpty())
        return;
    if (path.length() > kMaxFirmwarePath) {
        FancyMessageBox::showMessage(tr("The upgrade filepath is too long!"));
        return;
    }
    m_pUi->lineEditFilePath->setText(path);
}

void COtherToolFunctionConfig::onBtnLocalUpgradeUpgrade()
{
    const QString path = m_pUi->lineEditFilePath->text();
    if (path.isEmpty()) {
        FancyMessageBox::showMessage(tr("Please select a upgrade file!"));
        return;
    }
    QByteArray local = path.toLocal8Bit();
    emit startUpgrade(local.data(), local.size(), 0);
    emit returnToMainPanel();
}

void COtherToolFunctionConfig::onBtnOnlineUpgradeUpgrade()
{
    std::memset(m_pOnlineUpgrade.get(), 0, Tulmo_OnlineUpgradeSize);
    std::memcpy(m_pOnlineUpgrade.get(), m_pRecord->upgrade.firmwareName, Tulmo_OnlineUpgradeSize);
    emit startUpgrade(m_pOnlineUpgrade.get(), Tulmo_OnlineUpgradeSize, 1);
    emit returnToMainPanel();
}

// ---- configuration export and import

bool COtherToolFunctionConfig::FileRead(const QString &path, char *buffer, int &length)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 n = file.read(buffer, Tulmo_ExportDataSize);
    // A longer file is no configuration file: cut, it would go to the device as a whole one.
    char more = 0;
    if (n < 0 || file.read(&more, 1) != 0)
        return false;
    length = int(n);
    return true;
}

bool COtherToolFunctionConfig::FileWrite(const QString &path, const char *data, int length)
{
    QSaveFile file(path);
    // Unbuffered and checked, so that a full disk leaves the old file, not a cut one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (!tarvik::writeAll(file, QByteArray::fromRawData(data, length))) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void COtherToolFunctionConfig::onBtnExportConfig()
{
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Export Config File"), QStringLiteral("/"),
                                                             QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    m_exportFolder = folder;
    std::memset(transferBuffer(), 0, sizeof(DEVICEIMPORTANDEXPORT_CONFIG));
    const int result = CGlobalLogic::Instance()->getDeviceConfig(_commonInfo.lDeviceID, _commonInfo.nChannel,
                                                                 kTransferType, transferBuffer(),
                                                                 int(sizeof(DEVICEIMPORTANDEXPORT_CONFIG)), -1);
    m_bExportPending = answerFollows(result);
    if (!m_bExportPending)
        FancyMessageBox::showMessage(tr("Export Config Failed!"));
}

void COtherToolFunctionConfig::onNotifyUpdateResult(int nType, int nResult)
{
    if (nType != kTransferType) {
        CConfigPageBase::onNotifyUpdateResult(nType, nResult);
        return;
    }
    if (m_bExportPending) {
        m_bExportPending = false;
        FancyMessageBox::showMessage(tr("Export Config Failed!"));
    }
}

void COtherToolFunctionConfig::onUpdateExportDeviceConfig(long lDeviceID, int nChannel, int nType, char *pConfig,
                                                          int nResult)
{
    if (nResult <= 0 || nType != kTransferType || lDeviceID != _commonInfo.lDeviceID
        || nChannel != _commonInfo.nChannel || !pConfig || m_exportFolder.isEmpty())
        return;
    m_bExportPending = false;
    int length = 0;
    std::memcpy(&length, pConfig + offsetof(DEVICEIMPORTANDEXPORT_CONFIG, dataLength), sizeof length);
    if (length < 0 || length > Tulmo_ExportDataSize) {
        FancyMessageBox::showMessage(tr("Export Config Failed!"));
        return;
    }
    const char *version = pConfig + offsetof(DEVICEIMPORTANDEXPORT_CONFIG, version);
    const QString name = exportFileName(QString::fromLocal8Bit(cellText(version, sizeof m_pTransfer->version)),
                                        QDateTime::currentDateTime());
    const bool written = FileWrite(m_exportFolder + QLatin1Char('/') + name,
                                   pConfig + offsetof(DEVICEIMPORTANDEXPORT_CONFIG, data), length);
    FancyMessageBox::showMessage(written ? tr("Export Config Success!") : tr("Export Config Failed!"));
}

void COtherToolFunctionConfig::onBtnImportConfig()
{
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Import Config File"), QStringLiteral("/"), tr("Cfg (*.cfg)"));
    if (path.isEmpty())
        return;
    std::memset(transferBuffer(), 0, sizeof(DEVICEIMPORTANDEXPORT_CONFIG));
    int length = 0;
    if (!FileRead(path, m_pTransfer->data, length)) {
        FancyMessageBox::showMessage(tr("Import Config Failed!"));
        return;
    }
    CDeviceConfigWidget *frame = configFrame(this);
    if (!frame) {
        FancyMessageBox::showMessage(tr("Import Config Failed!"));
        return;
    }
    // The file goes only to the device whose maintenance record this page shows.
    if (!frame->recordIsCurrent(recordBuffer())) {
        frame->showNotReadNotice();
        return;
    }
    m_pTransfer->dataLength = static_cast<unsigned long>(length);
    const int result = frame->saveDeviceConfigDirect(_commonInfo.lDeviceID, _commonInfo.nChannel, kTransferType,
                                                     transferBuffer(), int(sizeof(DEVICEIMPORTANDEXPORT_CONFIG)));
    if (!answerFollows(result))
        FancyMessageBox::showMessage(tr("Import Config Failed!"));
}

void COtherToolFunctionConfig::onUpdateDeviceImportConfigResult(long lDeviceID, int, int, int nResult)
{
    if (nResult > 0 || nResult == Tulmo_SuccessAfterReboot) {
        FancyMessageBox::showMessage(tr("Import Config Success!"));
        if (nResult == Tulmo_SuccessAfterReboot) {
            CGlobalLogic::Instance()->rebootDevice(lDeviceID);
            emit returnToMainPanel();
        }
        return;
    }
    FancyMessageBox::showMessage(tr("Import Config Failed!"));
}

void COtherToolFunctionConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, m_pUi->toolButtonCancel);
}
