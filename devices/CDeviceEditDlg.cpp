#include "CDeviceEditDlg.h"

#include <QAbstractItemView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>

#include "DeviceEdits.h"
#include "DeviceFormRules.h"
#include "DeviceGroups.h"
#include "core/CMainIni.h"
#include "facade/CGlobalLogic.h"
#include "facade/RecordDefaults.h"
#include "core/TextField.h"
#include "widgets/CMessageBox.h"
#include "widgets/CMyIpAddrEdit.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CEditDeviceDlg.h"

using namespace tarvik::devices;
using tarvik::copyTextField;
using tarvik::fieldText;

namespace {

enum LoginType { LoginKept = -1, LoginIP = 0, LoginCloud = 2, LoginUuid = 4, LoginIpv6 = 5, LoginDomain = 6 };
constexpr int OnvifVendor = 1;
constexpr int CameraType = 2;
constexpr int MaxChannels = 64;

// The rows of the login-dependent part that each login type shows.
struct LoginRows
{
    int type;
    const char *addressLabel; // null: the address row is hidden
    bool port, cloudId, uuid, ipv6;
};
const LoginRows kLoginRows[] = {
    {LoginIP, QT_TRANSLATE_NOOP("CDeviceEditDlg", "IP:"), true, false, false, false},
    {LoginDomain, QT_TRANSLATE_NOOP("CDeviceEditDlg", "Domain:"), true, false, false, false},
    {LoginCloud, nullptr, false, true, false, false},
    {LoginUuid, nullptr, false, false, true, false},
    {LoginIpv6, nullptr, false, false, false, true},
};

// Vendor entries in list order: the capability bit that offers one, and its default port.
struct VendorEntry
{
    int bit;
    const char *text; // null: the configured name of the maker's own devices
    int code;
    const char *port;
};
const VendorEntry kVendors[] = {
    {0, nullptr, 0, "34567"},
    {2, QT_TRANSLATE_NOOP("CDeviceEditDlg", "HK"), 2, "8000"},
    {3, QT_TRANSLATE_NOOP("CDeviceEditDlg", "DH"), 3, "37777"},
    {1, QT_TRANSLATE_NOOP("CDeviceEditDlg", "Onvif"), 1, "80"},
    {5, QT_TRANSLATE_NOOP("CDeviceEditDlg", "Quon"), 5, "34567"},
    {6, QT_TRANSLATE_NOOP("CDeviceEditDlg", "iCatch"), 6, "34567"},
};

QString vendorPort(int code)
{
    for (const VendorEntry &v : kVendors) {
        if (v.code == code)
            return QLatin1String(v.port);
    }
    return QStringLiteral("34567");
}

const LoginRows *loginRows(int type)
{
    for (const LoginRows &rows : kLoginRows) {
        if (rows.type == type)
            return &rows;
    }
    return nullptr;
}

// Drop-down width for the longest group name, in bytes of its local 8-bit form.
int groupPopupWidth(int longestBytes)
{
    const int steps[][2] = {{25, 250}, {35, 350}, {45, 450}, {55, 550}};
    for (const auto &step : steps) {
        if (longestBytes <= step[0])
            return step[1];
    }
    return 650;
}

template <size_t N>
QString utf8Field(const char (&field)[N])
{
    return QString::fromUtf8(field, int(strnlen(field, N)));
}

} // namespace

QString CDeviceEditDlg::ipv4Pattern()
{
    return QStringLiteral("((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)");
}

QString CDeviceEditDlg::domainPattern()
{
    // Labels separated by literal dots: any other character between labels is refused.
    return QStringLiteral("([a-zA-Z0-9][-a-zA-Z0-9]{0,62}(\\.[a-zA-Z0-9][-a-zA-Z0-9]{0,62})+\\.?)");
}

QString CDeviceEditDlg::ipv6Pattern()
{
    // The text forms of RFC 4291, the last 32 bits optionally as a dotted address, then a zone.
    const QString h = QStringLiteral("[0-9A-Fa-f]{1,4}");
    const QString octet = QStringLiteral("(25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)");
    const QString v4 = octet + QStringLiteral("(\\.") + octet + QStringLiteral("){3}");
    QStringList forms;
    forms << QStringLiteral("(%1:){7}(%1|:)").arg(h);
    forms << QStringLiteral("(%1:){6}(:%1|%2|:)").arg(h, v4);
    for (int groups = 5; groups >= 1; --groups) {
        const int tail = 7 - groups; // groups that may follow the double colon
        forms << QStringLiteral("(%1:){%2}((:%1){1,%3}|(:%1){0,%4}:%5|:)")
                     .arg(h)
                     .arg(groups)
                     .arg(tail)
                     .arg(tail - 2)
                     .arg(v4);
    }
    forms << QStringLiteral(":((:%1){1,7}|(:%1){0,5}:%2|:)").arg(h, v4);
    return QStringLiteral("\\s*(") + forms.join(QLatin1Char('|')) + QStringLiteral(")(%.+)?\\s*");
}

CDeviceEditDlg::CDeviceEditDlg(QWidget *parent)
    : CBoxDialog(parent)
    , m_ui(new Ui::CEditDeviceDlg)
{
    m_ui->setupUi(this);
    setObjectName(boxObjectName("CDeviceEditDlg"));
    setContentsMargins(6, 38, 6, 6);

    m_ui->CloudID->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9a-fA-F]+$")), this));
    m_ui->LoginType->addItem(tr("IP"), int(LoginIP));
    m_ui->LoginType->addItem(tr("Domain"), int(LoginDomain));
    m_ui->LoginType->addItem(CMainIni::_CloudName, int(LoginCloud));
    m_ui->labelCloudID->setText(CMainIni::_CloudName);
    for (QWidget *w : {static_cast<QWidget *>(m_ui->labelCloudID), static_cast<QWidget *>(m_ui->CloudID),
                       static_cast<QWidget *>(m_ui->labelUUID), static_cast<QWidget *>(m_ui->lineEditUUID),
                       static_cast<QWidget *>(m_ui->labelIPV6Address),
                       static_cast<QWidget *>(m_ui->lineEditIPV6Address)})
        w->hide();
    m_ui->lineEditIPV6Address->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QRegularExpression::anchoredPattern(ipv6Pattern())), this));
    m_pIpv4Validator = new QRegularExpressionValidator(QRegularExpression(ipv4Pattern()), this);
    m_pDomainValidator = new QRegularExpressionValidator(QRegularExpression(domainPattern()), this);

    for (QAbstractButton *button : {static_cast<QAbstractButton *>(m_ui->SaveAndContinueBtn),
                                    static_cast<QAbstractButton *>(m_ui->AcceptBtn),
                                    static_cast<QAbstractButton *>(m_ui->CancelBtn)})
        button->setObjectName(QStringLiteral("CommonToolButton"));
    m_ui->SaveAndContinueBtn->setMinimumSize(130, 33);
    m_ui->SaveAndContinueBtn->adjustSize();

    setVendorCap(CGlobalLogic::Instance()->getVendorCap());
    m_ui->lineEditChannelNum->setText(QStringLiteral("1"));
    m_ui->comboBoxDeviceType->clear();
    m_ui->comboBoxDeviceType->addItem(tr("IPC"), CameraType);
    m_ui->comboBoxDeviceType->addItem(tr("DVR"), 0);
    m_ui->comboBoxDeviceType->addItem(tr("NVR"), 1);
    m_ui->comboBoxDeviceType->setCurrentIndex(-1);
    m_pChannelValidator = new QIntValidator(1, 1, this);

    // Not among the form's buttons: it appears only while the device's identity is not trusted.
    m_pTrustKeyBtn = new QPushButton(tr("Trust the new key"), this);
    m_pTrustKeyBtn->setObjectName(QStringLiteral("CommonToolButton"));
    m_pTrustKeyBtn->setAutoDefault(false);
    m_pTrustKeyBtn->setMinimumSize(130, 33);
    m_pTrustKeyBtn->hide();
    m_ui->horizontalLayout->insertWidget(0, m_pTrustKeyBtn);
    connect(m_pTrustKeyBtn, &QPushButton::clicked, this, &CDeviceEditDlg::onTrustKey);

    connect(m_ui->AcceptBtn, &QToolButton::clicked, this, &CDeviceEditDlg::onAccept);
    connect(m_ui->SaveAndContinueBtn, &QPushButton::clicked, this, &CDeviceEditDlg::onSaveDeviceInfo);
    connect(m_ui->CancelBtn, &QToolButton::clicked, this, &CDeviceEditDlg::onCancel);
    connect(m_ui->LoginType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CDeviceEditDlg::onSelectedLoginType);
    for (QLineEdit *field : {m_ui->IPorDomain, m_ui->CloudID, m_ui->lineEditUUID, m_ui->lineEditIPV6Address})
        connect(field, &QLineEdit::textEdited, this, &CDeviceEditDlg::onAddrChanged);
    connect(m_ui->DeviceName, &QLineEdit::textChanged, this, &CDeviceEditDlg::onDeviceNameChanged);
    connect(m_ui->comboBoxVendor, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CDeviceEditDlg::onVendorChanged);
    connect(m_ui->comboBoxDeviceType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CDeviceEditDlg::onDeviceTypeChanged);

    if (m_ui->comboBoxVendor->count() > 0)
        m_ui->comboBoxVendor->setCurrentIndex(0);
    m_ui->comboBoxDeviceType->setCurrentIndex(0);
    m_pChannelValidator->setRange(1, 1);
    m_ui->lineEditChannelNum->setValidator(m_pChannelValidator);
    for (QWidget *w : {static_cast<QWidget *>(m_ui->labelDeviceType), static_cast<QWidget *>(m_ui->comboBoxDeviceType),
                       static_cast<QWidget *>(m_ui->labelChannelNum), static_cast<QWidget *>(m_ui->lineEditChannelNum)})
        w->hide();
    m_ui->Port->setValidator(new QIntValidator(0, 65535, this));
    iniDlg();
}

void CDeviceEditDlg::onTrustKey()
{
    CGlobalLogic *facade = CGlobalLogic::Instance();
    int result = Tulmo_Err_DeviceKeyChanged;
    // The device may show yet another key while the question is open: that one is asked about anew.
    while (result == Tulmo_Err_DeviceKeyChanged) {
        QString pinned, shown;
        if (!facade->changedDeviceKey(m_lDeviceID, &pinned, &shown)) {
            m_pTrustKeyBtn->hide();
            return;
        }
        const QString text = tr("The device no longer shows what was trusted at its first login (its key, or the "
                                "salt or rounds of its account's password):\n\n"
                                "Trusted key:\n%1\n\nKey shown now:\n%2\n\n"
                                "Trust the new key only if the device was replaced or reset. Trust it?")
                                 .arg(pinned, shown);
        if (CMessageBox::question(this, tr("Prompt"), text, tr("Yes"), tr("No"), QString(), 0, -1) != 0)
            return;
        result = facade->trustDeviceKey(m_lDeviceID, shown);
    }
    if (result > 0) {
        m_pTrustKeyBtn->hide();
        FancyMessageBox::showMessage(tr("The new key is trusted"));
    } else {
        FancyMessageBox::showMessage(tr("Trust the new key") + "," + CGlobalLogic::parseError(result));
    }
}

CDeviceEditDlg::~CDeviceEditDlg()
{
    delete m_ui;
}

void CDeviceEditDlg::setVendorCap(int mask)
{
    QComboBox *box = m_ui->comboBoxVendor;
    const QSignalBlocker quiet(box);
    box->clear();
    for (const VendorEntry &v : kVendors) {
        if (uint(mask) & (1u << v.bit))
            box->addItem(v.text ? tr(v.text) : CMainIni::DeviceDefaultVendor(), v.code);
    }
    const bool choice = box->count() > 1;
    m_ui->labelVendor->setVisible(choice);
    box->setVisible(choice);
    box->setCurrentIndex(-1);
}

void CDeviceEditDlg::setWidgetEnabled(bool enabled)
{
    for (QWidget *w : findChildren<QWidget *>()) {
        if (w != m_ui->SaveAndContinueBtn && w != m_ui->AcceptBtn && w != m_ui->CancelBtn)
            w->setEnabled(enabled);
    }
}

void CDeviceEditDlg::setCurLoginType(int loginType)
{
    const int index = m_ui->LoginType->findData(loginType);
    if (index >= 0)
        m_ui->LoginType->setCurrentIndex(index);
}

void CDeviceEditDlg::fillGroups()
{
    QComboBox *box = m_ui->Group;
    box->clear();
    const std::vector<Tulmo_DeviceGroupInfo> groups = readGroupList();
    appendGroupItems(box, groups, tr("Default Group"));
    int longest = 0;
    for (const Tulmo_DeviceGroupInfo &group : groups)
        longest = qMax(longest, int(strnlen(group.name, sizeof group.name)));
    box->view()->setMinimumWidth(groupPopupWidth(longest));
}

void CDeviceEditDlg::iniDlg()
{
    fillGroups();
    Tulmo_UserInfo user = tarvik::zeroed<Tulmo_UserInfo>();
    CGlobalLogic::Instance()->getCurrentUser(&user);
    setWidgetEnabled(true);
    m_ui->AcceptBtn->setEnabled(true);
    m_ui->SaveAndContinueBtn->setEnabled(true);
    m_bReadFailed = m_bKeepLoginType = m_bKeepVendor = m_bKeepGroup = false;

    if (isAdding()) {
        setWindowTitle(tr("Add Device"));
        m_ui->SaveAndContinueBtn->show();
        setCurLoginType(LoginIP);
        showLoginRows(LoginIP);
        m_ui->Port->setText(CMainIni::DeviceDefaultPort());
        m_ui->UserName->setText(CMainIni::DeviceDefaultUser());
        m_ui->Password->setText(CMainIni::DeviceDefaultPwd());
        for (QLineEdit *field :
             {m_ui->DeviceName, m_ui->IPorDomain, m_ui->CloudID, m_ui->lineEditUUID, m_ui->lineEditIPV6Address})
            field->clear();
        m_ui->Group->setCurrentIndex(0);
        m_ui->comboBoxVendor->setCurrentIndex(0);
        m_ui->comboBoxVendor->setEnabled(true);
        m_strLastName.clear();
        if (m_ui->comboBoxVendor->currentData().toInt() == OnvifVendor) {
            m_ui->lineEditChannelNum->setText(QStringLiteral("1"));
            m_ui->comboBoxDeviceType->setCurrentIndex(0);
        }
        onVendorChanged(m_ui->comboBoxVendor->currentIndex());
    } else {
        m_ui->comboBoxVendor->setEnabled(false);
        setWindowTitle(tr("Edit Device"));
        m_ui->SaveAndContinueBtn->hide();
        readStoredDevice();
    }
    QString pinned, shown;
    m_pTrustKeyBtn->setVisible(!isAdding() && CGlobalLogic::Instance()->changedDeviceKey(m_lDeviceID, &pinned, &shown));

    if (user.accountType == 1) {
        m_ui->Group->setEnabled(false);
        m_ui->LoginType->setCurrentIndex(1);
        m_ui->LoginType->setEnabled(false);
        if (!isAdding())
            m_ui->CloudID->setEnabled(false);
    }
}

void CDeviceEditDlg::readStoredDevice()
{
    Tulmo_DeviceInfo record = tarvik::zeroed<Tulmo_DeviceInfo>();
    if (CGlobalLogic::Instance()->getDeviceInfo(m_lDeviceID, &record) <= 0) {
        // Nothing of another device, and no default, may be saved over the stored one.
        FancyMessageBox::showMessage(tr("Read Device Info Error!"));
        for (QLineEdit *field : findChildren<QLineEdit *>())
            field->clear();
        m_strLastName.clear();
        setWidgetEnabled(false);
        m_ui->AcceptBtn->setEnabled(false);
        m_bReadFailed = true;
        return;
    }

    const int vendorIndex = m_ui->comboBoxVendor->findData(record.vendor);
    if (vendorIndex >= 0)
        m_ui->comboBoxVendor->setCurrentIndex(vendorIndex);
    m_bKeepVendor = vendorIndex < 0;
    m_nStoredVendor = record.vendor;

    const int type = record.loginType;
    const QString address = utf8Field(record.address);
    const QString serial = utf8Field(record.serial);
    m_ui->Port->setText(QString::number(record.port));
    m_ui->UserName->setText(fieldText(record.user));
    m_ui->Password->setText(utf8Field(record.password));
    m_strLastName = fieldText(record.name);
    m_ui->DeviceName->setText(m_strLastName);
    m_ui->CloudID->setText(serial);
    m_ui->IPorDomain->setText(address);
    switch (type) {
    case LoginKept:
    case LoginIP:
    case LoginDomain: {
        const int shown = CMyIpAddrEdit::isValidAddress(address) ? LoginIP : LoginDomain;
        setCurLoginType(shown);
        showLoginRows(shown);
        break;
    }
    case LoginCloud:
    case LoginUuid:
    case LoginIpv6:
        if (type == LoginUuid)
            m_ui->lineEditUUID->setText(serial);
        if (type == LoginIpv6)
            m_ui->lineEditIPV6Address->setText(address);
        setCurLoginType(type);
        showLoginRows(type);
        break;
    default:
        m_ui->LoginType->setCurrentIndex(0);
        break;
    }
    // Types without an entry of their own keep the stored value when saved.
    m_bKeepLoginType = type != LoginKept && m_ui->LoginType->findData(type) < 0;
    m_nStoredLoginType = type;

    if ((m_bKeepVendor ? record.vendor : m_ui->comboBoxVendor->currentData().toInt()) == OnvifVendor) {
        m_ui->lineEditChannelNum->setText(QString::number(record.analogChannels + record.digitalChannels));
        m_ui->comboBoxDeviceType->setCurrentIndex(
            m_ui->comboBoxDeviceType->findData(record.deviceType > 2 ? 0 : record.deviceType));
        onVendorChanged(m_ui->comboBoxVendor->currentIndex());
    }
    m_ui->LoginType->setEnabled(isOwnVendor(record.vendor));

    const int groupIndex = m_ui->Group->findData(qlonglong(record.groupId));
    if (groupIndex >= 0)
        m_ui->Group->setCurrentIndex(groupIndex);
    m_bKeepGroup = groupIndex < 0;
    m_nStoredGroup = record.groupId;
}

void CDeviceEditDlg::showLoginRows(int loginType)
{
    const LoginRows *rows = loginRows(loginType);
    if (!rows)
        return;
    const bool address = rows->addressLabel != nullptr;
    m_ui->labelAddr->setVisible(address);
    m_ui->IPorDomain->setVisible(address);
    if (address) {
        m_ui->labelAddr->setText(tr(rows->addressLabel));
        m_ui->IPorDomain->setValidator(loginType == LoginIP ? m_pIpv4Validator : m_pDomainValidator);
    }
    m_ui->labelPort->setVisible(rows->port);
    m_ui->Port->setVisible(rows->port);
    m_ui->labelCloudID->setVisible(rows->cloudId);
    m_ui->CloudID->setVisible(rows->cloudId);
    if (rows->cloudId)
        m_ui->labelCloudID->setText(CMainIni::_CloudName);
    m_ui->labelUUID->setVisible(rows->uuid);
    m_ui->lineEditUUID->setVisible(rows->uuid);
    m_ui->labelIPV6Address->setVisible(rows->ipv6);
    m_ui->lineEditIPV6Address->setVisible(rows->ipv6);
}

void CDeviceEditDlg::onSelectedLoginType(int index)
{
    if (index < 0 || index >= m_ui->LoginType->count())
        return;
    showLoginRows(m_ui->LoginType->itemData(index).toInt());
}

void CDeviceEditDlg::onAddrChanged(const QString &addr)
{
    if (!isAdding())
        return;
    const QString name = m_ui->DeviceName->text();
    const QByteArray nameBytes = name.toLocal8Bit();
    const QByteArray addrBytes = addr.toLocal8Bit();
    if (name.trimmed().toLocal8Bit().size() < addrBytes.size() && addrBytes.startsWith(nameBytes))
        m_ui->DeviceName->setText(addr);
}

void CDeviceEditDlg::onCloudIDChanged(const QString &cloudID)
{
    onAddrChanged(cloudID);
}

void CDeviceEditDlg::onDeviceNameChanged(const QString &addr)
{
    if (hasForbiddenNameCharacter(addr)) {
        FancyMessageBox::showMessage(forbiddenNameNotice());
        m_ui->DeviceName->setText(m_strLastName);
        return;
    }
    m_strLastName = addr;
}

void CDeviceEditDlg::onVendorChanged(int index)
{
    if (index < 0)
        return;
    const int code = m_ui->comboBoxVendor->itemData(index).toInt();
    const bool onvif = code == OnvifVendor;
    for (QWidget *w : {static_cast<QWidget *>(m_ui->labelDeviceType), static_cast<QWidget *>(m_ui->comboBoxDeviceType),
                       static_cast<QWidget *>(m_ui->labelChannelNum), static_cast<QWidget *>(m_ui->lineEditChannelNum)})
        w->setVisible(onvif);
    if (isAdding())
        m_ui->Port->setText(vendorPort(code));
    const bool editable = m_ui->comboBoxVendor->isEnabled();
    m_ui->lineEditChannelNum->setEnabled(editable);
    m_ui->comboBoxDeviceType->setEnabled(editable);
}

void CDeviceEditDlg::onDeviceTypeChanged(int index)
{
    if (index < 0)
        return;
    const bool camera = m_ui->comboBoxDeviceType->itemData(index).toInt() == CameraType;
    m_pChannelValidator->setRange(1, camera ? 1 : MaxChannels);
}

bool CDeviceEditDlg::onSaveDeviceInfo()
{
    if (m_bReadFailed) {
        FancyMessageBox::showMessage(tr("Read Device Info Error!"));
        return false;
    }
    int loginType = m_bKeepLoginType ? m_nStoredLoginType : m_ui->LoginType->currentData().toInt();
    const long group = m_bKeepGroup ? m_nStoredGroup : long(m_ui->Group->currentData().toLongLong());
    QString address = m_ui->IPorDomain->text();
    const int port = m_ui->Port->text().toInt();
    const QString name = m_ui->DeviceName->text();
    const QString cloudId = m_ui->CloudID->text();
    const QString password = m_ui->Password->text();
    const QString uuid = m_ui->lineEditUUID->text();
    const QString ipv6 = m_ui->lineEditIPV6Address->text();
    QString serial;

    // The notice names the first failed check; the field at fault takes the focus, so the
    // operator sees which one it is.
    const auto refuse = [](const QString &notice, QWidget *field = nullptr) {
        FancyMessageBox::showMessage(notice);
        if (field) {
            field->setFocus(Qt::OtherFocusReason);
            if (auto *edit = qobject_cast<QLineEdit *>(field))
                edit->selectAll();
        }
        return false;
    };
    if (name.isEmpty())
        return refuse(tr("Device name is Empty!"), m_ui->DeviceName);
    if (!fitsTextField(name))
        return refuse(textLimitNotice(tr("Device name"), tr("Maximum character limit is")), m_ui->DeviceName);
    // A port the device can be reached on: the library refuses the others with this text.
    const bool portUsed = loginType == LoginIP || loginType == LoginDomain || loginType == LoginIpv6;
    const bool portValid = port > 0 && port <= 65535;
    switch (loginType) {
    case LoginCloud:
        if (cloudId.size() != 10 && cloudId.size() != 12 && cloudId.size() != 16)
            return refuse(tr("Wrong serial format!"), m_ui->CloudID);
        serial = QStringLiteral("%1_000000000000").arg(cloudId);
        break;
    case LoginIP:
        if (address.isEmpty())
            return refuse(tr("Input IP!"), m_ui->IPorDomain);
        if (!CMyIpAddrEdit::isValidAddress(address))
            return refuse(tr("IP format is incorrect !"), m_ui->IPorDomain);
        break;
    case LoginDomain:
        if (address.size() < 3)
            return refuse(tr("The length of the domain name can not be less than 3!"), m_ui->IPorDomain);
        loginType = LoginIP;
        break;
    case LoginUuid:
        if (uuid.isEmpty())
            return refuse(tr("Input UUID!"), m_ui->lineEditUUID);
        serial = uuid;
        break;
    case LoginIpv6:
        if (ipv6.isEmpty())
            return refuse(tr("Input ipv6 address!"), m_ui->lineEditIPV6Address);
        address = ipv6;
        break;
    default:
        break;
    }
    if (portUsed && !portValid)
        return refuse(CGlobalLogic::parseError(Tulmo_Err_InvalidParam), m_ui->Port);
    const QString user = m_ui->UserName->text();
    if (user.isEmpty())
        return refuse(tr("User name is Empty!"), m_ui->UserName);

    const int vendor = m_bKeepVendor ? m_nStoredVendor : m_ui->comboBoxVendor->currentData().toInt();
    int channels = 1;
    int deviceType = CameraType;
    if (vendor == OnvifVendor) {
        channels = m_ui->lineEditChannelNum->text().toInt();
        deviceType = m_ui->comboBoxDeviceType->currentData().toInt();
    }

    CGlobalLogic *facade = CGlobalLogic::Instance();
    if (!isAdding()) {
        Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
        facade->getDeviceInfo(m_lDeviceID, &record);
        copyTextField(record.user, user.toLocal8Bit());
        copyTextField(record.password, password.toLocal8Bit());
        copyTextField(record.name, name.toLocal8Bit());
        copyTextField(record.address, address.toLocal8Bit());
        record.vendor = vendor;
        if (record.loginType != LoginKept)
            record.loginType = loginType;
        switch (record.loginType) {
        case LoginIP:
        case LoginIpv6:
        case LoginDomain:
            copyTextField(record.address, address.toLocal8Bit());
            copyTextField(record.serial, cloudId.toLocal8Bit());
            break;
        case LoginCloud:
            copyTextField(record.serial, cloudId.toLocal8Bit());
            break;
        case LoginUuid:
            copyTextField(record.serial, uuid.toLocal8Bit());
            break;
        default:
            break;
        }
        record.port = port;
        record.groupId = group;
        const int result = editDevice(m_lDeviceID, &record);
        if (result == Tulmo_SuccessAfterReboot)
            return false;
        if (result == Tulmo_Err_DeviceNameExist)
            return refuse(tr("Device is exist!"));
        if (result < 0)
            return refuse(CGlobalLogic::parseError(result));
        iniDlg();
        return true;
    }

    const long result = facade->addDevice(group, loginType, address, port, serial, user, password, name, vendor,
                                          channels, deviceType, 1);
    if (result == Tulmo_SuccessAfterReboot)
        return false;
    if (result <= 0)
        return refuse(CGlobalLogic::parseError(int(result)));
    iniDlg();
    return true;
}

void CDeviceEditDlg::onAccept()
{
    if (onSaveDeviceInfo())
        accept();
}

void CDeviceEditDlg::onCancel()
{
    close();
}

void CDeviceEditDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        onAccept();
    // Every other key ends here: Escape does not close the dialog.
    event->accept();
}

void CDeviceEditDlg::showEvent(QShowEvent *event)
{
    if (event->type() == QEvent::Show)
        iniDlg();
    CBoxDialog::showEvent(event);
}
