#include "CDiskPartitionWidget.h"

#include <QShowEvent>

#include "shell/FancyMessageBox.h"
#include "ui_CDiskPartitionWidget.h"

namespace {

constexpr int kLeastPartitionMB = 1024;

// Text that is no number counts as 0.
int megabytes(const QString &text)
{
    return text.toInt(nullptr, 10);
}

} // namespace

CDiskPartitionWidget::CDiskPartitionWidget(QWidget *parent)
    : CBoxDialog(parent)
    , m_pUi(new Ui::CDiskPartitionWidget)
{
    m_pUi->setupUi(this);
    setObjectName(boxObjectName("CDiskPartitionWidget"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(tr("Partiton"));
    m_pUi->toolButtonOK->setObjectName(QStringLiteral("NormalControlButton"));
    m_pUi->toolButtonCancel->setObjectName(QStringLiteral("NormalControlButton"));
    connect(m_pUi->lineEditRecordPartition, &QLineEdit::textChanged, this, &CDiskPartitionWidget::onRecPartitionChanged);
    connect(m_pUi->lineEditPicturePartition, &QLineEdit::textChanged, this,
            &CDiskPartitionWidget::onPicPartitionChanged);
    connect(m_pUi->toolButtonOK, &QToolButton::clicked, this, &CDiskPartitionWidget::onBtnOK);
    connect(m_pUi->toolButtonCancel, &QToolButton::clicked, this, &CDiskPartitionWidget::onBtnCancel);
}

CDiskPartitionWidget::~CDiskPartitionWidget()
{
    delete m_pUi;
}

void CDiskPartitionWidget::iniDlg()
{
    m_bRecordGuard = true;
    m_bPictureGuard = true;
    // Each write runs its edit's handler; consistent presets come back unchanged.
    m_pUi->lineEditRecordPartition->setText(QString::number(nRecordPartitionSize));
    m_pUi->lineEditPicturePartition->setText(QString::number(nPicturePartitionSize));
}

void CDiskPartitionWidget::onRecPartitionChanged(const QString &text)
{
    if (!m_bRecordGuard)
        return;
    m_bPictureGuard = false;
    const int v = megabytes(text);
    if (v < 0) {
        nRecordPartitionSize = 0;
        nPicturePartitionSize = nDiskSize;
        m_pUi->lineEditRecordPartition->setText(QString::number(nRecordPartitionSize));
        m_pUi->lineEditPicturePartition->setText(QString::number(nPicturePartitionSize));
    } else if (v > nDiskSize) {
        nRecordPartitionSize = nDiskSize;
        nPicturePartitionSize = 0;
        m_pUi->lineEditRecordPartition->setText(QString::number(nRecordPartitionSize));
        m_pUi->lineEditPicturePartition->setText(QString::number(nPicturePartitionSize));
    } else {
        nRecordPartitionSize = v;
        nPicturePartitionSize = nDiskSize - v;
        m_pUi->lineEditPicturePartition->setText(QString::number(nPicturePartitionSize));
    }
    m_bPictureGuard = true;
}

void CDiskPartitionWidget::onPicPartitionChanged(const QString &text)
{
    if (!m_bPictureGuard)
        return;
    m_bRecordGuard = false;
    const int v = megabytes(text);
    if (v < 0) {
        nPicturePartitionSize = 0;
        nRecordPartitionSize = nDiskSize;
        m_pUi->lineEditPicturePartition->setText(QString::number(nPicturePartitionSize));
        m_pUi->lineEditRecordPartition->setText(QString::number(nRecordPartitionSize));
    } else if (v > nDiskSize) {
        nPicturePartitionSize = nDiskSize;
        nRecordPartitionSize = 0;
        m_pUi->lineEditPicturePartition->setText(QString::number(nPicturePartitionSize));
        m_pUi->lineEditRecordPartition->setText(QString::number(nRecordPartitionSize));
    } else {
        nPicturePartitionSize = v;
        nRecordPartitionSize = nDiskSize - v;
        m_pUi->lineEditRecordPartition->setText(QString::number(nRecordPartitionSize));
    }
    m_bRecordGuard = true;
}

void CDiskPartitionWidget::onBtnOK()
{
    if (nRecordPartitionSize < kLeastPartitionMB)
        FancyMessageBox::showMessage(tr("Record partition size can not be less than 1G"));
    else if (nPicturePartitionSize < kLeastPartitionMB)
        FancyMessageBox::showMessage(tr("Snap partition size can not be less than 1G"));
    else
        accept();
}

void CDiskPartitionWidget::onBtnCancel()
{
    close();
}

void CDiskPartitionWidget::showEvent(QShowEvent *event)
{
    if (event->type() == QEvent::Show)
        iniDlg();
    CBoxDialog::showEvent(event);
}
