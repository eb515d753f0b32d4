#include "CNetDDNSConfig.h"

#include <QCoreApplication>
#include <algorithm>

#include "NetRecordText.h"
#include "devconfig/CDeviceConfigWidget.h"
#include "facade/CGlobalLogic.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CNetDDNSConfig.h"

namespace {

constexpr int kDdnsType = 8;
constexpr int kStatusType = 9;
constexpr int kApplyType = 10;
constexpr int kDomainTaken = -907;
// Apply is in use only while no type is listed; it registers the first entry.
constexpr int kApplyEntry = 0;
constexpr auto kLocal = RecordTextCoding::Local8Bit;
constexpr auto kUtf8 = RecordTextCoding::Utf8;

struct ResultNotice
{
    int result;
    const char *text;
};

const ResultNotice kResultNotices[] = {
    {-912, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Server is temporarily down, please try again later or contact support (912)")},
    {-911, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Domain name creation failed, please try again later or contact support (911)")},
    {-910, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Domain name successfully created (910)")},
    {-909, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Domain name replaced successfully (909)")},
    {-908, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Domain name successfully updated (908)")},
    {-907, QT_TRANSLATE_NOOP("CNetDDNSConfig",
                             "The Domain name is already in use, please choose a different Domain name (907)")},
    {-906, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Domain name creation failed, please try again later or contact support (906)")},
    {-905, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Domain name creation failed, please try again later or contact support (905)")},
    {-904, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Domain name creation failed, please try again later or contact support (904)")},
    {-903, QT_TRANSLATE_NOOP("CNetDDNSConfig", "This device is not allowed to work with Brelt DDNS – Free (903)")},
    {-902, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Domain name creation failed, please try again later or contact support (902)")},
    {-901, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Please enter a valid domain name (901)")},
    {-803, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Flood Detected 30 second block(803)")},
    {-701, QT_TRANSLATE_NOOP("CNetDDNSConfig", "No record found(701)")},
    {-601, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Domain name successfully removed(601)")},
    {-3, QT_TRANSLATE_NOOP("CNetDDNSConfig", "Connecting...")},
};
const char *const kOtherResult = QT_TRANSLATE_NOOP("CNetDDNSConfig", "Failed!");

QString translated(const char *text)
{
    return QCoreApplication::translate("CNetDDNSConfig", text);
}

} // namespace

CNetDDNSConfig::CNetDDNSConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CNETDDNSConfig)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetDDNSConfig"));
    m_pUi->setupUi(this);
    init(kDdnsType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(DDNS_CONFIG_INFO)));
    const Tulmo_DDNSServer &entry = m_pRecord->ddnsServer[0];
    setUpRecordTextBox(m_pUi->lineEditDomain, sizeof(entry.domain), kLocal);
    setUpRecordTextBox(m_pUi->lineEditUserName, sizeof(entry.userName), kLocal);
    setUpRecordTextBox(m_pUi->lineEditPassword, sizeof(entry.password), kUtf8);
    // Our own registration service's zone.
    m_pUi->labelDomainText->setText(QStringLiteral(".ddns.lan"));
    connect(m_pUi->comboBoxDDNSType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CNetDDNSConfig::onSelectDDNS);
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CNetDDNSConfig::onCheckEnabledChanged);
    connect(m_pUi->toolButtonApply, &QToolButton::clicked, this, &CNetDDNSConfig::onBtnApply);
    m_pUi->toolButtonApply->setObjectName(QStringLiteral("NormalControlButton"));
}

CNetDDNSConfig::~CNetDDNSConfig()
{
    delete m_pUi;
}

void CNetDDNSConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, nullptr);
}

QList<QWidget *> CNetDDNSConfig::registrationBlock() const
{
    return {m_pUi->labelDomainText,     m_pUi->labelMac,       m_pUi->labelMacText,   m_pUi->labelDDNSStatus,
            m_pUi->labelDDNSStatusText, m_pUi->labelDDNSNotes, m_pUi->toolButtonApply};
}

int CNetDDNSConfig::shownEntry() const
{
    const QVariant data = m_pUi->comboBoxDDNSType->currentData();
    return data.isValid() ? data.toInt() : -1;
}

void CNetDDNSConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kDdnsType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    m_lDevice = lDeviceID;
    m_nChannel = nChannel;
    onEnableAllControl(nResult != 0);
    QComboBox *types = m_pUi->comboBoxDDNSType;
    types->clear();
    const int count = std::min(m_pRecord->ddnsCount, Tulmo_DDNSTypes);
    for (int i = 0; i < count; ++i) {
        const QString name = recordText(m_pRecord->ddnsName[i], sizeof(m_pRecord->ddnsName[i]), kLocal);
        if (!name.isEmpty())
            types->addItem(QCoreApplication::translate("CNetDDNSConfig", name.toUtf8().constData()), i);
    }
    types->setCurrentIndex(0);
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CNetDDNSConfig::onSelectDDNS(int index)
{
    if (index < 0)
        return;
    const Tulmo_DDNSServer &entry = m_pRecord->ddnsServer[shownEntry()];
    const bool enabled = (entry.enable & 1) != 0;
    m_pUi->checkBoxEnable->setChecked(enabled);
    m_pUi->lineEditDomain->setText(recordText(entry.domain, sizeof(entry.domain), kLocal));
    m_pUi->lineEditUserName->setText(recordText(entry.userName, sizeof(entry.userName), kLocal));
    m_pUi->lineEditPassword->setText(recordText(entry.password, sizeof(entry.password), kUtf8));
    for (QWidget *edit : {m_pUi->lineEditDomain, m_pUi->lineEditUserName, m_pUi->lineEditPassword})
        edit->setEnabled(enabled);
    // Once a type is listed the direct registration is out of use for the page's life.
    for (QWidget *widget : registrationBlock())
        widget->hide();
}

void CNetDDNSConfig::onCheckEnabledChanged(int state)
{
    const QList<QWidget *> switched = {m_pUi->lineEditDomain, m_pUi->lineEditPassword, m_pUi->lineEditUserName,
                                       m_pUi->toolButtonApply};
    for (QWidget *widget : switched)
        widget->setEnabled(state != Qt::Unchecked);
}

void CNetDDNSConfig::onSaveConfig()
{
    const int shown = shownEntry();
    if (shown >= 0) {
        Tulmo_DDNSServer &entry = m_pRecord->ddnsServer[shown];
        entry.enable = m_pUi->checkBoxEnable->isChecked() ? 1 : 0;
        putRecordText(entry.domain, sizeof(entry.domain), m_pUi->lineEditDomain->text(), kLocal);
        putRecordText(entry.userName, sizeof(entry.userName), m_pUi->lineEditUserName->text(), kLocal);
        putRecordText(entry.password, sizeof(entry.password), m_pUi->lineEditPassword->text(), kUtf8);
    }
    CConfigPageBase::onSaveConfig();
}

bool CNetDDNSConfig::domainValid(const QByteArray &domain)
{
    return domain.size() >= 3 && domain.size() <= 16
        && std::all_of(domain.cbegin(), domain.cend(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

QString CNetDDNSConfig::resultText(int nResult)
{
    for (const ResultNotice &row : kResultNotices) {
        if (row.result == nResult)
            return translated(row.text);
    }
    return translated(kOtherResult);
}

void CNetDDNSConfig::onBtnApply()
{
    CDeviceConfigWidget *frame = configFrame(this);
    if (!frame)
        return;
    // After a failed read the record is another device's or nothing.
    if (!frame->recordIsCurrent(recordBuffer())) {
        frame->showNotReadNotice();
        return;
    }
    const QString domain = m_pUi->lineEditDomain->text();
    if (!domainValid(encodedText(domain, kLocal))) {
        FancyMessageBox::showMessage(QStringLiteral(
            "Domain Name is Invalid (Domain Name should be between 3 to 16 characters. No special characters are allowed)"));
        return;
    }
    Tulmo_DDNSServer &entry = m_pRecord->ddnsServer[kApplyEntry];
    entry.enable = m_pUi->checkBoxEnable->isChecked() ? 1 : 0;
    putRecordText(entry.domain, sizeof(entry.domain), domain, kLocal);
    m_bApplyPending = true;
    m_lApplyDevice = m_lDevice;
    m_nApplyChannel = m_nChannel;
    const int result = frame->saveDeviceConfigDirect(m_lDevice, m_nChannel, kApplyType, recordBuffer(), recordLength());
    FancyMessageBox::showMessage(translated("Connecting..."));
    emit showLoading();
    // Refused on the spot: no answer will come, so this is the answer.
    if (!CDeviceConfigWidget::answerFollows(result))
        takeApplyResult(result);
}

void CNetDDNSConfig::takeApplyResult(int nResult)
{
    m_bApplyPending = false;
    emit hideLoading();
    FancyMessageBox::showMessage(resultText(nResult));
    if (nResult == kDomainTaken)
        m_pUi->lineEditDomain->setText(m_lastAnsweredDomain);
    m_lastAnsweredDomain = m_pUi->lineEditDomain->text();
    CGlobalLogic::Instance()->getDeviceConfig(m_lApplyDevice, m_nApplyChannel, kStatusType,
                                              reinterpret_cast<char *>(&m_pRecord->ddnsStatus),
                                              int(sizeof(m_pRecord->ddnsStatus)), -1);
}

void CNetDDNSConfig::showStatus()
{
    const Tulmo_DDNSStatus &status = m_pRecord->ddnsStatus;
    if (status.connected != 0)
        m_pUi->labelDDNSStatusText->setText(
            QStringLiteral("%1(%2)").arg(tr("Connected"), recordText(status.statusText, sizeof(status.statusText), kUtf8)));
    else
        m_pUi->labelDDNSStatusText->setText(tr("DisConnected"));
}

void CNetDDNSConfig::onUpdateConfigByType(long lDeviceID, int nChannel, int nConfigType, char *, int nResult)
{
    if (nConfigType == kStatusType) {
        showStatus();
    } else if (nConfigType == kApplyType) {
        if (m_bApplyPending && lDeviceID == m_lApplyDevice && nChannel == m_nApplyChannel)
            takeApplyResult(nResult);
    }
}
