#include "CNetEmailConfig.h"

#include "NetRecordText.h"
#include "NetServerTest.h"
#include "core/LogCategories.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CNetEmailConfig.h"

namespace {

constexpr int kEmailType = 5;
constexpr int kEmailTestType = 6;
constexpr int kTlsAbility = 97;
constexpr int kRecipientWritten = 32;
constexpr auto kLocal = RecordTextCoding::Local8Bit;
constexpr auto kUtf8 = RecordTextCoding::Utf8;

// The usual port of each encryption mode, by item index; any other index takes the first.
constexpr int kModePorts[] = {25, 465, 587};

} // namespace

CNetEmailConfig::CNetEmailConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CNetEmailConfig)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetEmailConfig"));
    m_pUi->setupUi(this);
    numberFields().add(m_pUi->lineEditSMTPPort, 0, 65535);
    numberFields().reachedBy(m_pUi->checkBoxEnable, enableRuleControls());
    init(kEmailType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(EMAIL_CONFIG_INFO)));
    m_pTest.reset(new NetServerTest(this, kEmailTestType, m_pUi->pushButtonTest, m_pUi->labelStatus));
    setUpRecordTextBox(m_pUi->lineEditSMTPServerAddr, sizeof(m_pRecord->server), kLocal);
    setUpRecordTextBox(m_pUi->lineEditUserName, sizeof(m_pRecord->userName), kLocal);
    setUpRecordTextBox(m_pUi->lineEditPassword, sizeof(m_pRecord->password), kUtf8);
    setUpRecordTextBox(m_pUi->lineEditSender, sizeof(m_pRecord->sender), kLocal);
    setUpRecordTextBox(m_pUi->lineEditRecipient, kRecipientWritten, kLocal);
    setUpRecordTextBox(m_pUi->lineEditSubject, sizeof(m_pRecord->subject), kLocal);
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CNetEmailConfig::onCheckEnabledChanged);
    connect(m_pUi->pushButtonTest, &QPushButton::clicked, this, &CNetEmailConfig::onbtnTest);
    connect(m_pUi->comboBoxSSL, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CNetEmailConfig::onSSLCurrentChanged);
    m_pUi->label_5->setText(tr("Sender"));
    m_pUi->labelStatus->clear();
    m_pUi->pushButtonTest->setObjectName(QStringLiteral("NormalControlButton"));
    m_pUi->checkBoxSafeConnection->hide();
}

CNetEmailConfig::~CNetEmailConfig()
{
    delete m_pUi;
}

void CNetEmailConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, nullptr);
}

QList<QWidget *> CNetEmailConfig::enableRuleControls() const
{
    return {m_pUi->lineEditSMTPServerAddr, m_pUi->lineEditSMTPPort, m_pUi->comboBoxSSL,
            m_pUi->lineEditUserName,       m_pUi->lineEditPassword, m_pUi->lineEditSender,
            m_pUi->lineEditRecipient,      m_pUi->lineEditSubject,  m_pUi->pushButtonTest};
}

void CNetEmailConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kEmailType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    m_pTest->setTarget(lDeviceID, nChannel);
    qCDebug(lcDevices) << "Update Email Config";
    onEnableAllControl(nResult != 0);
    const EMAIL_CONFIG_INFO &r = *m_pRecord;
    const bool enabled = (r.enable & 1) != 0;
    m_pUi->checkBoxEnable->setChecked(enabled);
    m_pUi->lineEditSMTPServerAddr->setText(recordText(r.server, sizeof(r.server), kLocal));
    m_pUi->lineEditSMTPPort->setText(QString::number(r.port));
    m_pUi->lineEditSender->setText(recordText(r.sender, sizeof(r.sender), kLocal));
    const QString recipients = recordText(r.recipients, sizeof(r.recipients), kLocal);
    m_pUi->lineEditRecipient->setText(recipients == QLatin1String("none") ? QString() : recipients);
    m_pUi->lineEditSubject->setText(recordText(r.subject, sizeof(r.subject), kLocal));
    m_pUi->lineEditUserName->setText(recordText(r.userName, sizeof(r.userName), kLocal));
    m_pUi->lineEditPassword->setText(recordText(r.password, sizeof(r.password), kUtf8));

    QComboBox *modes = m_pUi->comboBoxSSL;
    modes->clear();
    modes->addItem(QStringLiteral("NONE"));
    modes->addItem(QStringLiteral("SSL"));
    if (_commonInfo.ability(kTlsAbility))
        modes->addItem(QStringLiteral("TSL"));
    if (r.encryption >= 0 && r.encryption < modes->count()) {
        modes->setCurrentIndex(r.encryption);
    } else {
        // A mode this device's list lacks: none is shown, the record's port and mode stay.
        modes->setCurrentIndex(-1);
        m_pUi->lineEditSMTPPort->setText(QString::number(r.port));
    }
    for (QWidget *control : enableRuleControls())
        control->setEnabled(enabled);
    m_pUi->labelStatus->clear();
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CNetEmailConfig::writeForm()
{
    EMAIL_CONFIG_INFO &r = *m_pRecord;
    r.enable = m_pUi->checkBoxEnable->isChecked() ? 1 : 0;
    r.port = int(m_pUi->lineEditSMTPPort->text().toUInt());
    putRecordText(r.server, sizeof(r.server), m_pUi->lineEditSMTPServerAddr->text(), kLocal);
    putRecordText(r.sender, sizeof(r.sender), m_pUi->lineEditSender->text(), kLocal);
    putRecordText(r.subject, sizeof(r.subject), m_pUi->lineEditSubject->text(), kLocal);
    putRecordText(r.userName, sizeof(r.userName), m_pUi->lineEditUserName->text(), kLocal);
    putRecordText(r.password, sizeof(r.password), m_pUi->lineEditPassword->text(), kUtf8);
    putRecordText(r.recipients, kRecipientWritten, m_pUi->lineEditRecipient->text(), kLocal, sizeof(r.recipients));
    if (m_pUi->comboBoxSSL->currentIndex() >= 0)
        r.encryption = static_cast<signed char>(m_pUi->comboBoxSSL->currentIndex());
}

void CNetEmailConfig::onSaveConfig()
{
    writeForm();
    CConfigPageBase::onSaveConfig();
}

void CNetEmailConfig::onCheckEnabledChanged(int state)
{
    for (QWidget *control : enableRuleControls())
        control->setEnabled(state != 0);
}

void CNetEmailConfig::onSSLCurrentChanged(int index)
{
    int port = index >= 0 && index < int(std::size(kModePorts)) ? kModePorts[index] : kModePorts[0];
    if (index == m_pRecord->encryption)
        port = m_pRecord->port;
    m_pUi->lineEditSMTPPort->setText(QString::number(port));
}

void CNetEmailConfig::onbtnTest()
{
    m_pTest->start([this] { writeForm(); });
}

void CNetEmailConfig::onUpdateNetEmailTestResult(long lDeviceID, int, int nResult)
{
    m_pTest->showResult(lDeviceID, nResult);
}
