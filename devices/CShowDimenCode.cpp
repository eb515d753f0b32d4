#include "CShowDimenCode.h"

#include <QShowEvent>
#include <QToolButton>

#include "core/CMainIni.h"
#include "core/CStyleManager.h"
#include "facade/CGlobalLogic.h"
#include "facade/RecordDefaults.h"
#include "ui_CShowDimenCode.h"

namespace {

constexpr int CloseButtonSide = 20;
constexpr int CodeSide = 115;

} // namespace

CShowDimenCode::CShowDimenCode(QWidget *parent)
    : CBoxDialog(parent)
    , m_ui(new Ui::CShowDimenCode)
{
    setObjectName(boxObjectName("CShowDimenCode"));
    m_ui->setupUi(this);
    setObjectName(boxObjectName("CShowDimenCode"));
    m_ui->lineEditDeviceName->setReadOnly(true);
    m_ui->labelSnQRCodeText->setReadOnly(true);
    m_ui->label->setText(CMainIni::_CloudName);

    m_pClose = new QToolButton(this);
    m_pClose->setFixedSize(CloseButtonSide, CloseButtonSide);
    m_pClose->setIcon(QIcon(CStyleManager::styleDir() + QStringLiteral("/buttons/sys_cls.png")));
    m_pClose->setObjectName(QStringLiteral("SysClose"));
    m_pClose->setToolTip(tr("Close"));
    m_pClose->move(width() - 25, (titleHeight() - CloseButtonSide) / 2);
    connect(m_pClose, &QToolButton::clicked, this, &CShowDimenCode::onBtnClose);
}

CShowDimenCode::~CShowDimenCode()
{
    delete m_ui;
}

void CShowDimenCode::showEvent(QShowEvent *event)
{
    if (event->type() == QEvent::Show)
        iniDlg();
    CBoxDialog::showEvent(event);
}

void CShowDimenCode::iniDlg()
{
    Tulmo_DeviceInfo device = tarvik::zeroed<Tulmo_DeviceInfo>();
    CGlobalLogic::Instance()->getDeviceInfo(m_deviceId, &device);
    m_ui->lineEditDeviceName->setText(QString::fromLocal8Bit(device.name, int(strnlen(device.name, sizeof device.name))));
    const QByteArray serial(device.serial, int(strnlen(device.serial, sizeof device.serial)));
    m_ui->labelSnQRCodeText->setText(QString::fromUtf8(serial));
    m_ui->labelSnQRCodeText->show();
    setWindowTitle(tr("DimenCode"));

    if (!m_pCode)
        m_pCode = std::make_unique<CQrCodePicture>();
    QImage picture;
    if (GetSn(reinterpret_cast<unsigned char *>(const_cast<char *>(serial.constData()))))
        picture = m_pCode->image();
    if (picture.isNull()) {
        m_ui->labelSnQRCode->clear();
        return;
    }
    m_ui->labelSnQRCode->setFixedSize(CodeSide, CodeSide);
    m_ui->labelSnQRCode->setPixmap(QPixmap::fromImage(
        picture.scaled(CodeSide, CodeSide, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

bool CShowDimenCode::GetSn(unsigned char *text)
{
    return m_pCode && m_pCode->GetSn(text);
}

void CShowDimenCode::onBtnClose()
{
    close();
}
