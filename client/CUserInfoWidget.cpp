#include "CUserInfoWidget.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <cstring>

#include "CUserAuthorityWidget.h"
#include "core/CStyleManager.h"
#include "facade/CGlobalLogic.h"
#include "facade/RecordDefaults.h"
#include "core/TextField.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CUserInfoWidget.h"

namespace {

// Bytes a user name may not hold, in the order the notice lists them.
const char kForbiddenNameBytes[] = "<>.[]%\\/|:*'?\" ";

bool isPasswordField(const QObject *watched, const Ui::CUserInfoWidget &form)
{
    return watched == form.lineEditPassword || watched == form.lineEditConfirmPsw;
}

// What a password field must refuse so that its text can only be typed: selecting, copying
// out and pasting in, by keys, by the mouse or by dropping text.
bool leaksPassword(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::DragEnter:
    case QEvent::Drop:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // The middle button pastes the window system's selection.
        return static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        return key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Copy)
               || key->matches(QKeySequence::Paste);
    }
    default:
        return false;
    }
}

QString editErrorNotice(int result)
{
    return CUserInfoWidget::tr("User edit error!") + QString::number(result);
}

} // namespace

CUserInfoWidget::CUserInfoWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CUserInfoWidget)
    , m_user(tarvik::zeroed<Tulmo_UserInfo>())
{
    ui->setupUi(this);
    ui->lineEditPassword->installEventFilter(this);
    ui->lineEditConfirmPsw->installEventFilter(this);
    setFixedSize(210, 220);

    m_pRemoveButton = new QToolButton(this);
    m_pRemoveButton->setObjectName(QStringLiteral("TabCloseButton"));
    m_pRemoveButton->setFixedSize(20, 20);
    m_pRemoveButton->setAutoRaise(true);

    m_pUserTag = new QToolButton(this);
    m_pUserTag->setObjectName(QStringLiteral("ButtonUserTag"));
    m_pUserTag->setFixedSize(30, 25);
    m_pUserTag->setIcon(QIcon(CStyleManager::styleDir() + QStringLiteral("/buttons/checked.png")));
    m_pUserTag->setIconSize(QSize(30, 25));

    ui->toolButtonUser->setObjectName(QStringLiteral("UserButton"));
    ui->toolButtonEdit->setObjectName(QStringLiteral("EditDeviceButton"));
    ui->toolButtonEdit->setIcon(QIcon(CStyleManager::styleDir() + QStringLiteral("/icons/edit.png")));
    ui->toolButtonOK->setObjectName(QStringLiteral("NormalFunctionToolButton"));
    ui->toolButtonCancel->setObjectName(QStringLiteral("NormalFunctionToolButton"));

    m_pAuthority = new CUserAuthorityWidget(this);
    m_pAuthority->hide();
    setEditStyle(false);

    connect(ui->toolButtonUser, &QToolButton::clicked, this, &CUserInfoWidget::onEditUserAuthority);
    connect(ui->lineEditName, &QLineEdit::textChanged, this, &CUserInfoWidget::onEditUserName);
    connect(ui->lineEditPassword, &QLineEdit::textChanged, this, &CUserInfoWidget::onPasswordChanged);
    connect(ui->lineEditConfirmPsw, &QLineEdit::textChanged, this, &CUserInfoWidget::onConfirmPasswordChanged);
    connect(ui->toolButtonEdit, &QToolButton::clicked, this, &CUserInfoWidget::onEditPassword);
    connect(ui->toolButtonOK, &QToolButton::clicked, this, &CUserInfoWidget::onOK);
    connect(ui->toolButtonCancel, &QToolButton::clicked, this, &CUserInfoWidget::onCancel);
    connect(m_pRemoveButton, &QToolButton::clicked, this, &CUserInfoWidget::onRemove);
    connect(this, &CUserInfoWidget::showUserAuthority, m_pAuthority, &CUserAuthorityWidget::onShowUserAuthority);
    connect(m_pAuthority, &CUserAuthorityWidget::setUserInfo, this, &CUserInfoWidget::onSetUserInfo);
}

CUserInfoWidget::~CUserInfoWidget() = default;

void CUserInfoWidget::initWithInfo(Tulmo_UserInfo user)
{
    setNameField(tarvik::fieldText(user.name));
    ui->lineEditPassword->setText(tarvik::fieldText(user.password));

    const bool administrator = user.level == 0;
    ui->toolButtonUser->setIcon(QIcon(CStyleManager::styleDir()
                                      + (administrator ? QStringLiteral("/buttons/user_admin.png")
                                                       : QStringLiteral("/buttons/user_operator.png"))));
    m_pRemoveButton->setVisible(!administrator);

    Tulmo_UserInfo current = tarvik::zeroed<Tulmo_UserInfo>();
    const bool loggedIn = CGlobalLogic::Instance()->getCurrentUser(&current) > 0;
    m_pUserTag->setVisible(loggedIn && current.userId == user.userId);
    m_user = user;

    const bool manager = loggedIn && current.level == 0;
    ui->toolButtonUser->setEnabled(manager);
    ui->toolButtonEdit->setEnabled(manager);
}

void CUserInfoWidget::setEditStyle(bool edit)
{
    m_bEditing = edit;
    ui->toolButtonEdit->setVisible(!edit);
    for (QLineEdit *field : {ui->lineEditName, ui->lineEditPassword}) {
        field->setReadOnly(!edit);
        field->setEnabled(edit);
    }
    if (edit)
        ui->lineEditConfirmPsw->clear();
    ui->lineEditConfirmPsw->setVisible(edit);
    ui->toolButtonOK->setVisible(edit);
    ui->toolButtonCancel->setVisible(edit);
    ui->labelConfirm->setVisible(edit);
    showPasswordMatch(ui->lineEditPassword->text() == ui->lineEditConfirmPsw->text());
}

void CUserInfoWidget::showPasswordMatch(bool match)
{
    ui->labelConfirmRight->setVisible(m_bEditing && match);
    ui->toolButtonOK->setEnabled(match);
}

bool CUserInfoWidget::isTrueName(QString name)
{
    const QByteArray bytes = name.trimmed().toLocal8Bit();
    if (bytes.size() >= int(sizeof(m_user.name))) {
        FancyMessageBox::showMessage(tr("User name cannot be longer than 64 bits"));
        return false;
    }
    if (bytes.isEmpty())
        return true;
    if (bytes.at(0) == '&') {
        FancyMessageBox::showMessage(tr("user name an not begin with &"));
        return false;
    }
    for (char c : bytes) {
        if (c != '\0' && std::strchr(kForbiddenNameBytes, c)) {
            FancyMessageBox::showMessage(tr("User name can not contain <>.[ ] %\"\\ /|:*'?"));
            return false;
        }
    }
    return true;
}

void CUserInfoWidget::onEditUserName(QString text)
{
    if (isTrueName(text))
        m_strLastName = text.trimmed();
    setNameField(m_strLastName);
}

void CUserInfoWidget::setNameField(const QString &name)
{
    m_strLastName = name;
    // The filter is what changes the text here; it has nothing more to check.
    const QSignalBlocker blocker(ui->lineEditName);
    ui->lineEditName->setText(name);
}

void CUserInfoWidget::onPasswordChanged(QString psw)
{
    showPasswordMatch(m_bEditing && ui->lineEditConfirmPsw->text() == psw);
}

void CUserInfoWidget::onConfirmPasswordChanged(QString text)
{
    showPasswordMatch(m_bEditing && ui->lineEditPassword->text() == text);
}

void CUserInfoWidget::onEditPassword()
{
    setEditStyle(true);
}

void CUserInfoWidget::onOK()
{
    const QString name = ui->lineEditName->text();
    const QString password = ui->lineEditPassword->text();
    if (name.isEmpty()) {
        FancyMessageBox::showMessage(tr("Input username please!"));
        return;
    }
    if (password != ui->lineEditConfirmPsw->text()) {
        FancyMessageBox::showMessage(tr("Two input password inconsistency!"));
        return;
    }
    // The user's own rights go with a rename or a new password, so neither changes them.
    const int result = CGlobalLogic::Instance()->modifyUser(tarvik::fieldText(m_user.name), name, password,
                                                            m_user.rights);
    if (result > 0) {
        tarvik::copyTextField(m_user.name, name.toLocal8Bit());
        tarvik::copyTextField(m_user.password, password.toLocal8Bit());
        setEditStyle(false);
        return;
    }
    restoreFields();
    if (result == Tulmo_Err_DeviceNotExist || result == Tulmo_Err_UserExist) {
        FancyMessageBox::showMessage(tr("the user was exist"));
        return;
    }
    FancyMessageBox::showMessage(editErrorNotice(result));
    setEditStyle(false);
}

void CUserInfoWidget::onCancel()
{
    restoreFields();
    setEditStyle(false);
}

void CUserInfoWidget::restoreFields()
{
    setNameField(tarvik::fieldText(m_user.name));
    ui->lineEditPassword->setText(tarvik::fieldText(m_user.password));
    ui->lineEditConfirmPsw->clear();
}

void CUserInfoWidget::onEditUserAuthority()
{
    setEditStyle(false);
    emit showUserAuthority(m_user);
    m_pAuthority->exec();
}

void CUserInfoWidget::onSetUserInfo(Tulmo_UserInfo user)
{
    // The row keeps the record the store holds: a refused change leaves the former rights.
    const int result = CGlobalLogic::Instance()->modifyUser(tarvik::fieldText(user.name), tarvik::fieldText(user.name),
                                                            tarvik::fieldText(user.password), user.rights);
    if (result > 0)
        m_user = user;
    else
        FancyMessageBox::showMessage(editErrorNotice(result));
}

void CUserInfoWidget::onRemove()
{
    emit removeUser(m_user.userId);
}

bool CUserInfoWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (isPasswordField(watched, *ui) && leaksPassword(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void CUserInfoWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_pRemoveButton->move(width() - 30, 0);
    m_pUserTag->move((width() - m_pUserTag->width()) / 2, 0);
}
