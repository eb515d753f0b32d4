#include "CModifyIPWidget.h"

#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QValidator>
#include <atomic>
#include <memory>

#include "facade/CGlobalLogic.h"
#include "widgets/CWaitingWidget.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CModifyIPWidget.h"

namespace {

// The longest the link may take: its connect, login and answer time-outs together.
constexpr int WaitSeconds = 20;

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
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
    }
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
    if (m_worker)
        return;   // one change at a time
    const QString ip = getIP();
    const int port = getPort();
    const QString submask = getSubmask();
    const QString gateway = getGateway();
    const QByteArray key = m_key.toLocal8Bit();
    const QByteArray ipText = ip.toLocal8Bit();
    const QByteArray maskText = submask.toLocal8Bit();
    const QByteArray gatewayText = gateway.toLocal8Bit();
    const QByteArray user = m_ui->lineEditUserName->text().toLocal8Bit();
    const QByteArray password = m_ui->lineEditPassword->text().toLocal8Bit();
    auto result = std::make_shared<std::atomic<int>>(0);
    // A device that does not answer holds only this thread, for up to the link's time-outs.
    m_worker = QThread::create([=] {
        *result = CGlobalLogic::Instance()->modifyIPWithoutLogin(key.constData(), ipText.constData(), port,
                                                                 maskText.constData(), gatewayText.constData(),
                                                                 user.constData(), password.constData());
    });
    QEventLoop waitLoop;
    connect(m_worker, &QThread::finished, &waitLoop, &QEventLoop::quit);
    // Shown over the page rather than as a window of its own: a view closes its editor once
    // the focus leaves it for another window.
    QWidget *page = window();
    QPointer<CWaitingWidget> waiting = new CWaitingWidget(WaitSeconds, tr("Modifying the device's address, please wait"), page);
    waiting->setWindowFlags(Qt::Widget);
    waiting->setAutoFillBackground(true);
    waiting->adjustSize();
    waiting->move((page->width() - waiting->width()) / 2, (page->height() - waiting->height()) / 2);
    m_ui->toolButtonOK->setEnabled(false);
    m_worker->start();
    waiting->start();
    waiting->show();
    waiting->raise();
    QPointer<CModifyIPWidget> self(this);
    waitLoop.exec();
    if (waiting) {
        waiting->hide();
        waiting->deleteLater();
    }
    if (self) {
        m_worker->wait();
        delete m_worker;
        m_worker = nullptr;
        m_ui->toolButtonOK->setEnabled(true);
    }
    // Told even when the editor went meanwhile (its end joined the thread): the change may be made.
    if (*result <= 0) {
        FancyMessageBox::showMessage(CGlobalLogic::parseError(*result));
        return;
    }
    FancyMessageBox::showMessage(tr("Success!"));
    if (self)
        emit ipSaved(m_row, ip, port, submask, gateway);
}
