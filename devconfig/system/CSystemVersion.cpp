#include "CSystemVersion.h"

#include <QDateTime>
#include <QIcon>
#include <QPixmap>
#include <cstring>
#include <iterator>

#include "core/CStyleManager.h"
#include "core/LogCategories.h"
#include "widgets/CQrCodePicture.h"
#include "facade/CGlobalLogic.h"
#include "facade/RecordDefaults.h"
#include "core/TextField.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CSystemVersion.h"

using tarvik::fieldBytes;

namespace {

constexpr int kVersionType = 1;
constexpr int kUuidLogin = 4;
constexpr int kCodeSide = 115;

const char *const kNatStates[] = {
    QT_TRANSLATE_NOOP("CSystemVersion", "Disabled"),
    QT_TRANSLATE_NOOP("CSystemVersion", "Detecting DNS"),
    QT_TRANSLATE_NOOP("CSystemVersion", "Connecting"),
    QT_TRANSLATE_NOOP("CSystemVersion", "Connected"),
};

QDateTime buildTime(const SYSTEM_VIRSION_INFO &r)
{
    return QDateTime(QDate(r.buildYear, r.buildMonth, r.buildDay), QTime(r.buildHour, r.buildMinute, r.buildSecond));
}

} // namespace

CSystemVersion::CSystemVersion(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CSystemVersion)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CSystemVersion"));
    init(kVersionType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(SYSTEM_VIRSION_INFO)));
    m_pUi->setupUi(this);
    m_pUi->toolButtonOK->setObjectName(QStringLiteral("CommonToolButton"));
    connect(m_pUi->toolButtonOK, &QToolButton::clicked, this, &CSystemVersion::returnToMainPanel);

    m_pUi->toolButtonUpdate->setFixedSize(25, 25);
    m_pUi->toolButtonUpdate->setIcon(QIcon(CStyleManager::styleDir() + QStringLiteral("/buttons/update.png")));
    m_pUi->toolButtonUpdate->setIconSize(QSize(25, 25));
    m_pUi->toolButtonUpdate->setObjectName(QStringLiteral("BtnUpdate"));
    for (QWidget *unused : {static_cast<QWidget *>(m_pUi->label_7), static_cast<QWidget *>(m_pUi->labelExChansInfo),
                            static_cast<QWidget *>(m_pUi->toolButtonUpdate),
                            static_cast<QWidget *>(m_pUi->labelMVProgress), static_cast<QWidget *>(m_pUi->codeFrame)})
        unused->hide();
}

CSystemVersion::~CSystemVersion()
{
    delete m_pUi;
}

QString CSystemVersion::versionText(unsigned int value)
{
    const QString digits = QString::number(value, 16);
    // Two digits a part from the right; digits that are missing or not decimal read as 0.
    int parts[4];
    for (int i = 0; i < 4; ++i) {
        const int end = digits.size() - 2 * i;
        const int start = qMax(0, end - 2);
        bool decimal = false;
        const int part = end > 0 ? digits.mid(start, end - start).toInt(&decimal, 10) : 0;
        parts[3 - i] = decimal ? part : 0;
    }
    return QStringLiteral("V%1.%2.%3.%4").arg(parts[0]).arg(parts[1]).arg(parts[2]).arg(parts[3]);
}

QString CSystemVersion::natStateText(int state)
{
    return state >= 0 && state < int(std::size(kNatStates)) ? tr(kNatStates[state]) : QString();
}

void CSystemVersion::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kVersionType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    onEnableAllControl(nResult != 0);

    Tulmo_DeviceInfo device = tarvik::defaultDeviceInfo();
    CGlobalLogic::Instance()->getDeviceInfo(lDeviceID, &device);
    const int mode = device.loginType == kUuidLogin ? kUuidLogin : -1;
    setAllControl(mode);
    qCDebug(lcDevices) << "Update System Version";

    const SYSTEM_VIRSION_INFO &r = *m_pRecord;
    m_pUi->labelVersionInfo->setText(QString::fromUtf8(fieldBytes(r.version)));
    if (mode == kUuidLogin) {
        if (r.uuidBuild > 0) {
            const QDateTime built = buildTime(r);
            const QString model = QString::fromUtf8(fieldBytes(r.model));
            const QString name = QStringLiteral("%1B-%2").arg(model).arg(device.analogChannels + device.digitalChannels);
            m_pUi->labelBuilTimeInfo->setText(built.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
            m_pUi->labelFirmwareVersion_2->setText(
                QStringLiteral("%1_%2").arg(model, built.toString(QStringLiteral("yyyyMMdd"))));
            m_pUi->labelDeviceName_2->setText(name);
            m_pUi->labelModel_2->setText(name);
            m_pUi->labelTUTKVersion_2->setText(versionText(r.version2));
        } else {
            for (QLabel *value : {m_pUi->labelBuilTimeInfo, m_pUi->labelFirmwareVersion_2, m_pUi->labelDeviceName_2,
                                  m_pUi->labelModel_2, m_pUi->labelTUTKVersion_2})
                value->clear();
        }
        if (r.uuidPresent > 0) {
            const QByteArray uuid = fieldBytes(r.uuid);
            m_pUi->labelUUID_2->setText(QString::fromUtf8(uuid));
            showUuidCode(uuid);
        } else {
            m_pUi->labelUUID_2->clear();
            m_pUi->labelSnQRCode->clear();
            m_pUi->labelSnQRCode->hide();
        }
    } else {
        m_pUi->labelBuilTimeInfo->setText(buildTime(r).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        m_pUi->labelRunStatusInfo->setText(QStringLiteral("%1").arg(r.runTime / 60));
        m_pUi->labelRecordChansInfo->setText(QStringLiteral("%1").arg(qint64(r.recordChannels) + r.recordChannels2));
        m_pUi->labelExChansInfo->setText(QStringLiteral("0"));
        m_pUi->labelAlarmInChannels->setText(QStringLiteral("%1").arg(r.alarmInputs));
        m_pUi->labelAlarmOutChannels->setText(QStringLiteral("%1").arg(r.alarmOutputs));
        const bool cloudId = !fieldBytes(r.cloudCheck).isEmpty() && (r.flags & 1);
        m_pUi->labelCloudID->setText(QString::fromLocal8Bit(cloudId ? fieldBytes(r.cloudId) : _commonInfo.serialNo()));
    }
    m_pUi->labelExtraChannel->setText(QStringLiteral("%1").arg(r.extraChannels));
    m_pUi->labelNatStatus->setText(natStateText(r.natState));
    m_pUi->labelNatStatusCode->setText(QString::fromUtf8(fieldBytes(r.natCode)));
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CSystemVersion::showUuidCode(const QByteArray &uuid)
{
    if (!m_pCode)
        m_pCode = std::make_unique<CQrCodePicture>();
    QByteArray text = uuid;   // GetSn wants its terminator
    QImage code;
    if (GetSn(reinterpret_cast<unsigned char *>(text.data())))
        code = m_pCode->image();
    if (code.isNull()) {
        m_pUi->labelSnQRCode->clear();
        m_pUi->labelSnQRCode->hide();
        return;
    }
    m_pUi->labelSnQRCode->setFixedSize(kCodeSide, kCodeSide);
    m_pUi->labelSnQRCode->setPixmap(
        QPixmap::fromImage(code.scaled(kCodeSide, kCodeSide, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    m_pUi->labelSnQRCode->show();
}

bool CSystemVersion::GetSn(unsigned char *text)
{
    return m_pCode && m_pCode->GetSn(text);
}

void CSystemVersion::setAllControl(int mode)
{
    const bool uuid = mode == kUuidLogin;
    const QList<QWidget *> uuidRows{m_pUi->labelFirmwareVersion, m_pUi->labelFirmwareVersion_2, m_pUi->labelDeviceName,
                                    m_pUi->labelDeviceName_2,     m_pUi->labelModel,             m_pUi->labelModel_2,
                                    m_pUi->labelUUID,             m_pUi->labelUUID_2,            m_pUi->labelTUTKVersion,
                                    m_pUi->labelTUTKVersion_2,    m_pUi->labelSnQRCode};
    const QList<QWidget *> standardRows{m_pUi->label_4,  m_pUi->labelCloudID,         m_pUi->label_2,
                                        m_pUi->labelBuilTimeInfo, m_pUi->label_3,      m_pUi->labelRunStatusInfo,
                                        m_pUi->label_6,  m_pUi->labelRecordChansInfo, m_pUi->label_8,
                                        m_pUi->labelAlarmInChannels, m_pUi->label_9,   m_pUi->labelAlarmOutChannels};
    for (QWidget *w : uuidRows)
        w->setVisible(uuid);
    for (QWidget *w : standardRows)
        w->setVisible(!uuid);
    m_pUi->label->setText(uuid ? tr("Hardware Version") : tr("Version"));
}

void CSystemVersion::onEnableAllControl(bool enable)
{
    enableFormControls(enable, m_pUi->toolButtonOK);
}
