#include "CModifyIPWidget.h"

#include <QValidator>

#include "facade/CGlobalLogic.h"
#include "shell/FancyMessageBox.h"
#include "ui_CModifyIPWidget.h"

namespace {

// Four groups of up to three digits behind the "000.000.000.000" mask, each 0 to 255.
class AddressGroupsValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        const QStringList groups = input.split(QLatin1Char('.'));
        for (const QString &group : groups) {
            const QString digits = group.trimmed();
            if (!digits.isEmpty() && digits.toInt() > 255)
                return Invalid;
        }
        return Acceptable;
    }
};

} // namespace

CModifyIPWidget::CModifyIPWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui::CModifyIPWidget)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("ItemDelegateWidget"));
    // The form already sets the masks; the rule on each group's value comes on top.
    for (QLineEdit *field : {m_ui->lineEditIP, m_ui->lineEditSubMask, m_ui->lineEditGateway})
        field->setValidator(new AddressGroupsValidator(field));
    connect(m_ui->toolButtonOK, &QToolButton::clicked, this, &CModifyIPWidget::onSave);
}

CModifyIPWidget::~CModifyIPWidget()
{
    delete m_ui;
}

void CModifyIPWidget::setIP(const QString &ip)
{
    m_ui->lineEditIP->setText(ip);
}

void CModifyIPWidget::setPort(int port)
{
    m_ui->lineEditPort->setText(QString::number(port));
}

void CModifyIPWidget::setSubmask(const QString &submask)
{
    m_ui->lineEditSubMask->setText(submask);
}

void CModifyIPWidget::setGateway(const QString &gateway)
{
    m_ui->lineEditGateway->setText(gateway);
}

QString CModifyIPWidget::getIP() const
{
    return m_ui->lineEditIP->text();
}

int CModifyIPWidget::getPort() const
{
    return m_ui->lineEditPort->text().toInt();
}

QString CModifyIPWidget::getSubmask() const
{
    return m_ui->lineEditSubMask->text();
}

QString CModifyIPWidget::getGateway() const
{
    return m_ui->lineEditGateway->text();
}

void CModifyIPWidget::onSave()
{
    const QString ip = getIP();
    const int port = getPort();
    const QString submask = getSubmask();
    const QString gateway = getGateway();
    const int result = CGlobalLogic::Instance()->modifyIPWithoutLogin(
        m_key.toLocal8Bit().constData(), ip.toLocal8Bit().constData(), port, submask.toLocal8Bit().constData(),
        gateway.toLocal8Bit().constData(), m_ui->lineEditUserName->text().toLocal8Bit().constData(),
        m_ui->lineEditPassword->text().toLocal8Bit().constData());
    if (result <= 0) {
        FancyMessageBox::showMessage(CGlobalLogic::parseError(result));
        return;
    }
    FancyMessageBox::showMessage(tr("Success!"));
    emit ipSaved(m_row, ip, port, submask, gateway);
}
