#include "CRemoteNetSetDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QToolButton>
#include <cstring>

#include "RemoteDeviceSearch.h"
#include "core/TextField.h"
#include "widgets/FancyMessageBox.h"

using namespace tarvik::remote;

namespace {

// Each Base64 group of three bytes takes four characters of the 32-byte field.
constexpr int MaxBase64Password = 24;

QLabel *fixedLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // 90 pixels, or what the text needs in the skin's font: it must not be cut off.
    label->ensurePolished();
    label->setFixedSize(qMax(90, label->sizeHint().width()), 25);
    return label;
}

QLineEdit *edit(const char *name, QWidget *parent)
{
    auto *line = new QLineEdit(parent);
    line->setObjectName(QLatin1String(name));
    line->setFixedSize(150, 25);
    return line;
}

} // namespace

CRemoteNetSetDlg::CRemoteNetSetDlg(QWidget *parent)
    : CBoxDialog(parent)
{
    setObjectName(boxObjectName("CRemoteNetSetDlg"));
    setWindowTitle(tr("Net Set"));
    resize(389, 357);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(40, 60, 40, 40);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(20);
    m_pAddress = edit("lineEditIPAddress", this);
    m_pMask = edit("lineEditNetMask", this);
    m_pGateway = edit("lineEditDefaultGateWay", this);
    m_pUserName = new QLineEdit(this);
    m_pUserName->setObjectName(QStringLiteral("lineEditUserName"));
    m_pUserName->setFixedWidth(150);
    m_pUserName->setMinimumHeight(25);
    m_pPassword = edit("lineEditPassword", this);
    m_pPassword->setEchoMode(QLineEdit::Password);
    grid->addWidget(fixedLabel(tr("IPAddress"), "labelIPAddress", this), 0, 0);
    grid->addWidget(m_pAddress, 0, 1);
    grid->addWidget(fixedLabel(tr("NetMask"), "labelNetMask", this), 1, 0);
    grid->addWidget(m_pMask, 1, 1);
    grid->addWidget(fixedLabel(tr("DefaultGateWay"), "labelDefaultGateWay", this), 2, 0);
    grid->addWidget(m_pGateway, 2, 1);
    grid->addWidget(fixedLabel(tr("User Name"), "labelUserName", this), 3, 0);
    grid->addWidget(m_pUserName, 3, 1);
    grid->addWidget(fixedLabel(tr("Password"), "labelPassword", this), 5, 0);
    grid->addWidget(m_pPassword, 5, 1);

    auto *buttons = new QGridLayout;
    buttons->setHorizontalSpacing(10);
    buttons->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    const struct
    {
        QString text;
        void (CRemoteNetSetDlg::*slot)();
    } actions[] = {{tr("Auto"), &CRemoteNetSetDlg::onBtnAuto},
                   {tr("OK"), &CRemoteNetSetDlg::onbtnOK},
                   {tr("Cancel"), &CRemoteNetSetDlg::onbtnCancel}};
    int column = 1;
    for (const auto &a : actions) {
        auto *button = new QToolButton(this);
        button->setText(a.text);
        button->setMinimumSize(75, 30);
        button->setObjectName(QStringLiteral("NormalControlButton"));
        connect(button, &QToolButton::clicked, this, a.slot);
        buttons->addWidget(button, 0, column++);
    }
    buttons->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, column);
    grid->addLayout(buttons, 6, 0, 1, 2);
}

void CRemoteNetSetDlg::setRecorder(const Tulmo_IPAddress &address, const Tulmo_IPAddress &mask,
                                   const Tulmo_IPAddress &gateway)
{
    m_recorderAddress = address;
    m_recorderMask = mask;
    m_recorderGateway = gateway;
}

void CRemoteNetSetDlg::showData(const tagTulmo_NetworkCommon *record)
{
    if (!record)
        return;
    m_pAddress->setText(dottedAddress(record->Address));
    m_pMask->setText(dottedAddress(record->Mask));
    m_pGateway->setText(dottedAddress(record->Gateway));
}

void CRemoteNetSetDlg::showData2(const QString &address, const Tulmo_IPAddress *mask, const Tulmo_IPAddress *gateway)
{
    m_pAddress->setText(address);
    if (mask)
        m_pMask->setText(dottedAddress(*mask));
    if (gateway)
        m_pGateway->setText(dottedAddress(*gateway));
}

void CRemoteNetSetDlg::iniDlg()
{
    if (m_searched) {
        showData(&m_network);
    } else {
        // A previous run's searched device must not travel with this one.
        std::memset(&m_network, 0, sizeof m_network);
        showData2(m_addressText, &m_mask, &m_gateway);
    }
    m_pUserName->setText(m_userName);
    m_pPassword->setText(m_password);
}

void CRemoteNetSetDlg::showEvent(QShowEvent *event)
{
    CBoxDialog::showEvent(event);
    iniDlg();
}

void CRemoteNetSetDlg::onBtnAuto()
{
    m_pAddress->setText(dottedAddress(nextAddress(m_recorderAddress)));
    m_pMask->setText(dottedAddress(m_recorderMask));
    m_pGateway->setText(dottedAddress(m_recorderGateway));
}

void CRemoteNetSetDlg::onbtnOK()
{
    const QByteArray password = m_pPassword->text().toLocal8Bit();
    const bool base64 = takesBase64Password(tarvik::fieldBytes(m_network.Name));
    if (base64 && password.size() > MaxBase64Password) {
        FancyMessageBox::showMessage(tr("The password is too long for this device!"));
        return;
    }
    m_network.Address = parseAddress(m_pAddress->text());
    m_network.Mask = parseAddress(m_pMask->text());
    m_network.Gateway = parseAddress(m_pGateway->text());
    m_userName = m_pUserName->text();
    m_password = m_pPassword->text();

    const QByteArray user = m_userName.toLocal8Bit();
    std::memset(m_result.UserName, 0, sizeof m_result.UserName);
    std::memcpy(m_result.UserName, user.constData(), size_t(qMin(user.size(), int(sizeof m_result.UserName))));
    std::memset(m_result.Password, 0, sizeof m_result.Password);
    if (base64) {
        unsigned char text[4 * ((MaxBase64Password + 2) / 3) + 1];
        Base64Encode(reinterpret_cast<const unsigned char *>(password.constData()), password.size(), text);
        std::memcpy(m_result.Password, text, strnlen(reinterpret_cast<const char *>(text), sizeof m_result.Password));
        m_result.PasswordForm = 2;
    } else {
        std::memcpy(m_result.Password, password.constData(),
                    size_t(qMin(password.size(), int(sizeof m_result.Password))));
        m_result.PasswordForm = 1;
    }
    m_result.Channel = m_channel;
    m_result.DevType = m_deviceType;
    m_result.NetCommon = m_network;
    if (!m_searched) {
        tagTulmo_NetworkCommon &sent = m_result.NetCommon;
        sent.HttpPort = 80;
        sent.TcpPort = 34567;
        sent.HttpsPort = 8443;
        sent.ExtraPort = 34562;
        sent.ExtraValue = 10;
        sent.DeviceProtocol = 0;
        sent.reserved100 = 0;
        sent.TransferPolicy = 0;
    }
    accept();
}

void CRemoteNetSetDlg::onbtnCancel()
{
    reject();
}
