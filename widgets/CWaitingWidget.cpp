#include "CWaitingWidget.h"

#include <QTimerEvent>

#include "ui_CWaitingWidget.h"

CWaitingWidget::CWaitingWidget(int seconds, const QString &content, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , ui(new Ui::CWaitingWidget)
    , m_nSeconds(seconds)
    , m_nRemaining(seconds)
{
    ui->setupUi(this);
    ui->labelContent->setText(content);
    showRemaining();
    // The wrapped text takes the lines it needs: the form's height holds one.
    adjustSize();
    ui->toolButtonCancel->setObjectName(QStringLiteral("NormalFunctionToolButton"));
    connect(ui->toolButtonCancel, &QToolButton::clicked, this, &CWaitingWidget::onCancel);
}

CWaitingWidget::~CWaitingWidget() = default;

QString CWaitingWidget::timerText() const
{
    return ui->labelTimer->text();
}

void CWaitingWidget::showRemaining()
{
    ui->labelTimer->setText(QStringLiteral("%1(%2)").arg(m_nRemaining).arg(tr("Seconds")));
    // A wrapped content label would otherwise take the room the count needs.
    ui->labelTimer->setMinimumWidth(qMin(ui->labelTimer->sizeHint().width(), ui->labelTimer->maximumWidth()));
}

bool CWaitingWidget::start()
{
    // One count-down at a time: a second start begins it again instead of adding a timer.
    if (m_nTimerId)
        killTimer(m_nTimerId);
    m_nRemaining = m_nSeconds;
    m_nTimerId = startTimer(1000);
    return true;
}

bool CWaitingWidget::stop()
{
    if (m_nTimerId)
        killTimer(m_nTimerId);
    m_nTimerId = 0;
    m_nRemaining = 0;
    return true;
}

void CWaitingWidget::onCancel()
{
    stop();
    hide();
}

void CWaitingWidget::reject()
{
    stop();
    QDialog::reject();
}

void CWaitingWidget::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_nTimerId) {
        QDialog::timerEvent(event);
        return;
    }
    --m_nRemaining;
    showRemaining();
    if (m_nRemaining <= 0) {
        killTimer(m_nTimerId);
        m_nTimerId = 0;
        hide();
        emit sig_timeout();
    }
}
