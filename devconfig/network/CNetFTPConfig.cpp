#include "CNetFTPConfig.h"

#include "NetRecordText.h"
#include "NetServerTest.h"
#include "core/LogCategories.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CNetFTPConfig.h"

namespace {

constexpr int kFtpType = 7;
constexpr int kFtpTestType = 347;
constexpr int kFtpTestAbility = 158;
constexpr auto kLocal = RecordTextCoding::Local8Bit;
constexpr auto kUtf8 = RecordTextCoding::Utf8;

} // namespace

CNetFTPConfig::CNetFTPConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CNetFTPConfig)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetFTPConfig"));
    m_pUi->setupUi(this);
    numberFields().add(m_pUi->lineEditServerPort, 1, 65535);
    numberFields().add(m_pUi->lineEditMaxFileLen, 1, 65535);
    numberFields().reachedBy(m_pUi->checkBoxEnable, serverControls());
    init(kFtpType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(FTP_CONFIG_INFO)));
    m_pTest.reset(new NetServerTest(this, kFtpTestType, m_pUi->btnTest, m_pUi->labelStatus));
    setUpRecordTextBox(m_pUi->lineEditServerAddr, sizeof(m_pRecord->server), kLocal);
    setUpRecordTextBox(m_pUi->lineEditUserName, sizeof(m_pRecord->userName), kLocal);
    setUpRecordTextBox(m_pUi->lineEditPassword, sizeof(m_pRecord->password), kUtf8);
    setUpRecordTextBox(m_pUi->lineEditRemotePath, sizeof(m_pRecord->remotePath), kLocal);
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CNetFTPConfig::onCheckEnabledChanged);
    connect(m_pUi->checkBoxAnonymous, &QCheckBox::stateChanged, this, &CNetFTPConfig::oncheckBoxAnonymousChanged);
    m_pUi->labelStatus->clear();
    m_pUi->btnTest->setObjectName(QStringLiteral("NormalControlButton"));
}

CNetFTPConfig::~CNetFTPConfig()
{
    delete m_pUi;
}

void CNetFTPConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, nullptr);
}

QList<QWidget *> CNetFTPConfig::serverControls() const
{
    return {m_pUi->checkBoxAnonymous, m_pUi->lineEditMaxFileLen, m_pUi->lineEditRemotePath, m_pUi->lineEditServerAddr,
            m_pUi->lineEditServerPort};
}

void CNetFTPConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kFtpType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    m_pUi->checkBoxAnonymous->setChecked(false);
    m_pTest->setTarget(lDeviceID, nChannel);
    const bool testOffered = _commonInfo.ability(kFtpTestAbility);
    m_pUi->btnTest->setVisible(testOffered);
    m_pUi->labelStatus->setVisible(testOffered);
    qCDebug(lcDevices) << "Update FTP Config";
    onEnableAllControl(nResult != 0);
    const FTP_CONFIG_INFO &r = *m_pRecord;
    const bool enabled = (r.enable & 1) != 0;
    m_pUi->checkBoxEnable->setChecked(enabled);
    onCheckEnabledChanged(enabled ? Qt::Checked : Qt::Unchecked);
    if (r.anonymous & 1)
        m_pUi->checkBoxAnonymous->setChecked(true);
    m_pUi->lineEditServerAddr->setText(recordText(r.server, sizeof(r.server), kLocal));
    m_pUi->lineEditServerPort->setText(QString::number(r.port));
    m_pUi->lineEditUserName->setText(recordText(r.userName, sizeof(r.userName), kLocal));
    m_pUi->lineEditPassword->setText(recordText(r.password, sizeof(r.password), kUtf8));
    m_pUi->lineEditMaxFileLen->setText(QString::number(r.maxFileLength));
    m_pUi->lineEditRemotePath->setText(recordText(r.remotePath, sizeof(r.remotePath), kLocal));
    for (QWidget *control : serverControls())
        control->setEnabled(enabled);
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CNetFTPConfig::writeForm()
{
    FTP_CONFIG_INFO &r = *m_pRecord;
    r.enable = m_pUi->checkBoxEnable->isChecked() ? 1 : 0;
    r.anonymous = m_pUi->checkBoxAnonymous->isChecked() ? 1 : 0;
    r.port = int(m_pUi->lineEditServerPort->text().toUInt());
    r.maxFileLength = int(m_pUi->lineEditMaxFileLen->text().toUInt());
    putRecordText(r.server, sizeof(r.server), m_pUi->lineEditServerAddr->text(), kLocal);
    // Kept whatever the anonymous box says, for when it is unchecked again.
    putRecordText(r.userName, sizeof(r.userName), m_pUi->lineEditUserName->text(), kLocal);
    putRecordText(r.password, sizeof(r.password), m_pUi->lineEditPassword->text(), kUtf8);
    putRecordText(r.remotePath, sizeof(r.remotePath), m_pUi->lineEditRemotePath->text(), kLocal);
}

void CNetFTPConfig::onSaveConfig()
{
    writeForm();
    CConfigPageBase::onSaveConfig();
}

void CNetFTPConfig::onCheckEnabledChanged(int state)
{
    const bool on = state != 0;
    for (QWidget *control : serverControls())
        control->setEnabled(on);
    m_pUi->btnTest->setEnabled(on);
    const bool login = on && !m_pUi->checkBoxAnonymous->isChecked();
    m_pUi->lineEditUserName->setEnabled(login);
    m_pUi->lineEditPassword->setEnabled(login);
}

void CNetFTPConfig::oncheckBoxAnonymousChanged(int state)
{
    const bool login = m_pUi->checkBoxEnable->isChecked() && state == 0;
    m_pUi->lineEditUserName->setEnabled(login);
    m_pUi->lineEditPassword->setEnabled(login);
}

void CNetFTPConfig::on_btnTest_clicked()
{
    m_pTest->start([this] { writeForm(); });
}

void CNetFTPConfig::onUpdateNetFtpTestResult(long lDeviceID, int, int nResult)
{
    m_pTest->showResult(lDeviceID, nResult);
}
