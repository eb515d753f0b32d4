/*
 * Takes the operator from filled-in fields to a logged-in client. The constructor loads the
 * remembered user into the form and picks the account type; onAccept() then checks the user name,
 * calls userLogin() and, when the dialog is visible, stores the account and closes the dialog.
 * loginAtStartUp() can run the same onAccept() on the hidden dialog first and falls back to
 * exec(). The window has no system frame, so the class paints its own title band, cuts its outline
 * with a mask and moves itself by mouse.
 */
#include "CLoginDlg.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <cstring>

#include "widgets/FancyMessageBox.h"
#include "RichTextLink.h"
#include "widgets/WindowShape.h"
#include "core/CMainIni.h"
#include "core/CStyleManager.h"
#include "platform/common/cipher/StringCipher.h"
#include "facade/CGlobalLogic.h"
#include "ui_CLoginDlg.h"

namespace {

constexpr int kAccountTypes = 4;
constexpr int kCloudAccount = 1;
constexpr int kCipherBuffer = 256;

// Filled by the first dialog, in the language installed then, and kept for the process.
QStringList &accountTypeNames()
{
    static QStringList names;
    return names;
}

} // namespace

// A type outside the list gives an empty string, as does any type before the first dialog has
// filled the names.
QString CLoginDlg::accountTypeName(int type)
{
    return accountTypeNames().value(type);
}

CLoginDlg::CLoginDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , ui(new Ui::CLoginDlg)
{
    setMinimumSize(500, 300);
    resize(500, 300);
    ui->setupUi(this);

    ui->labelNoAccount->hide();
    ui->labelRegister->hide();
    ui->labelRegister->setTextFormat(Qt::RichText);
    ui->labelRegister->setOpenExternalLinks(true);
    ui->labelRegister->setText(tarvik::richTextLink(CMainIni::CloudRegisterUrl(), tr("Register")));

    // Must be filled before offerAccountTypes() runs below, which puts these names into the combo
    // box. The position in the list is the type number.
    if (accountTypeNames().isEmpty())
        accountTypeNames() = QStringList{tr("Local"), tr("Cloud"), tr("Platform"), tr("ARSP")};

    const QPixmap logo(CStyleManager::styleDir() + QStringLiteral("/logos/logo_top_login.png"));
    auto *logoFrame = new QFrame(this);
    logoFrame->move(0, 0);
    logoFrame->setFixedSize(logo.size());
    if (!logo.isNull()) {
        QPalette palette = logoFrame->palette();
        palette.setBrush(logoFrame->backgroundRole(), QBrush(logo));
        logoFrame->setPalette(palette);
        logoFrame->setMask(logo.mask());
    }
    logoFrame->setAutoFillBackground(true);

    // The renaming must follow setupUi(), which gives the widgets names of its own.
    ui->labelLoginLicence->setObjectName(QStringLiteral("Licence"));
    ui->labelLoginLicence->setText(CMainIni::LoginLicence());
    setObjectName(QStringLiteral("LoginDlg"));
    ui->AcceptBtn->setObjectName(QStringLiteral("CommonToolButton"));
    ui->CancelBtn->setObjectName(QStringLiteral("CommonToolButton"));
    ui->isSaveBtn->setObjectName(QStringLiteral("CommonCheckButton"));

    connect(ui->AcceptBtn, &QToolButton::clicked, this, &CLoginDlg::onAccept);
    connect(ui->Password, &QLineEdit::returnPressed, this, &CLoginDlg::onAccept);
    connect(ui->CancelBtn, &QToolButton::clicked, this, &CLoginDlg::onCancel);
    // Connected before the types are offered, so that the first selection already shows or hides
    // the register link.
    connect(ui->comboBoxAccountType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CLoginDlg::onAccountTypeChanged);
    ui->AcceptBtn->setShortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Enter));

    sUserinfo remembered;
    CMainIni::currentUser(remembered);
    ui->UserName->setText(remembered.strUserName);
    if (CMainIni::isSavePassword()) {
        ui->isSaveBtn->setChecked(true);
        QString password;
        if (!CGlobalLogic::Instance()->unsealSecret(remembered.strPassword, &password)) {
            // The earlier form, under the key every installation shares: read once, kept sealed.
            char plain[kCipherBuffer] = {};
            DecryptStringEX(remembered.strPassword.toLocal8Bit().constData(), plain);
            password = QString::fromLocal8Bit(plain, int(strnlen(plain, sizeof plain)));
            std::memset(plain, 0, sizeof plain);
            // The stored password is rewritten only when both texts are non-empty; otherwise the
            // earlier form stays and is read again by the next dialog.
            const QString sealed = CGlobalLogic::Instance()->sealSecret(password);
            if (!password.isEmpty() && !sealed.isEmpty())
                CMainIni::setUser(remembered.strUserName, sealed, remembered.nUserType);
        }
        ui->Password->setText(password);
    }

    offerAccountTypes(CGlobalLogic::Instance()->getPlatformCap(), remembered.nUserType);

    m_pFadeIn = new QPropertyAnimation(this, "windowOpacity", this);
    m_pFadeIn->setDuration(500);
    m_pFadeIn->setStartValue(0.7);
    m_pFadeIn->setEndValue(1.0);
    m_pFadeIn->start();
}

// Defaulted here because QScopedPointer needs the complete Ui::CLoginDlg to delete it, and the
// header only declares that class.
CLoginDlg::~CLoginDlg() = default;

// The type travels as item data because its index can differ: bits 5 offer types 0 and 2, so type
// 2 sits at index 1. When several are offered without the remembered one, findData() gives -1 and
// no entry is current; a single offered type is taken whatever was remembered.
void CLoginDlg::offerAccountTypes(int capabilityBits, int rememberedType)
{
    QComboBox *combo = ui->comboBoxAccountType;
    ui->labelAccountType->hide();
    combo->clear();
    combo->hide();
    for (int type = 0; type < kAccountTypes; ++type) {
        if (capabilityBits & (1 << type))
            combo->addItem(accountTypeName(type), type);
    }
    if (combo->count() > 1)
        combo->setCurrentIndex(combo->findData(rememberedType));
    else
        combo->setCurrentIndex(combo->count() ? 0 : -1);
    // The operator never chooses: the remembered type, or the only one offered.
    ui->labelAccountType->hide();
    combo->hide();
}

int CLoginDlg::accountType() const
{
    const QComboBox *combo = ui->comboBoxAccountType;
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

// Index -1, sent when the box is emptied, hides both labels.
void CLoginDlg::onAccountTypeChanged(int index)
{
    const bool cloud = ui->comboBoxAccountType->itemData(index).toInt() == kCloudAccount && index >= 0;
    ui->labelNoAccount->setVisible(cloud);
    ui->labelRegister->setVisible(cloud);
}

bool CLoginDlg::onAccept()
{
    const QString user = ui->UserName->text();
    const QString password = ui->Password->text();
    if (user.isEmpty()) {
        FancyMessageBox::showMessage(tr("Identification failed: user is empty!"));
        return false;
    }
    const int type = accountType();
    const QString server = type == kCloudAccount ? CMainIni::CloudUrl() : QString();
    const int result = CGlobalLogic::Instance()->userLogin(user, password, type, server);
    // Every success result of TulmoClient counts, not only 1.
    if (result <= 0) {
        FancyMessageBox::showMessage(CGlobalLogic::parseError(result));
        return false;
    }
    // A hidden dialog means the automatic attempt: nothing is stored and accept() is not called,
    // as no exec() is running.
    if (isVisible()) {
        QString stored;
        const bool remember = ui->isSaveBtn->isChecked();
        if (remember)
            stored = CGlobalLogic::Instance()->sealSecret(password);
        CMainIni::setUser(user, stored, type);
        CMainIni::setSavePassword(remember);
        hide();
        accept();
    }
    return true;
}

void CLoginDlg::onCancel()
{
    hide();
    reject();
}

bool CLoginDlg::loginAtStartUp(CLoginDlg &dialog)
{
    if (CMainIni::isAutoLogin() && dialog.onAccept())
        return true;
    return dialog.exec() == QDialog::Accepted;
}

void CLoginDlg::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before the base class handles the event. The gradient
        // runs over 65 pixels but the band is 55 high, so its lower edge gets about 85 percent of
        // the way to the second colour.
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, 65);
        gradient.setColorAt(0, CStyleManager::color(21));
        gradient.setColorAt(1, CStyleManager::color(22));
        painter.fillRect(QRect(0, 0, width(), 55), gradient);
        painter.setOpacity(1.0);
        painter.fillRect(QRect(0, 55, width(), 3), CStyleManager::color(23));
        QFont font = painter.font();
        font.setBold(true);
        font.setPointSize(CMainIni::currentGUIFontSize());
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, width(), 55), Qt::AlignCenter, windowTitle());
    }
    QDialog::paintEvent(event);
}

void CLoginDlg::resizeEvent(QResizeEvent *event)
{
    // A mask is a fixed region, so it has to be made anew for each size.
    setMask(tarvik::roundedWindowMask(size(), CMainIni::currentTarvikMainWidgetArcR()));
    QDialog::resizeEvent(event);
}

void CLoginDlg::mousePressEvent(QMouseEvent *event)
{
    // Keeps where inside the window the pointer went down. Pressed at (510, 320) with the dialog
    // at (500, 300), the offset is (10, 20); a pointer at (560, 350) then moves the dialog to
    // (550, 330).
    m_dragOffset = event->globalPos() - pos();
    QDialog::mousePressEvent(event);
}

void CLoginDlg::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::NoButton)
        move(event->globalPos() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}

void CLoginDlg::showEvent(QShowEvent *)
{
}
