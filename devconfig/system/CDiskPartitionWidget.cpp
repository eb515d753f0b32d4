#include "CDiskPartitionWidget.h"

#include <QShowEvent>

#include "widgets/FancyMessageBox.h"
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
    // Digits only; the coupling below gives the other partition the rest of the disk.
    for (QLineEdit *size : {m_pUi->lineEditRecordPartition, m_pUi->lineEditPicturePartition})
        m_numbers.add(size, NumberFields::labelOf(size, this));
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
    // Neither partition is larger than the disk.
    for (QLineEdit *size : {m_pUi->lineEditRecordPartition, m_pUi->lineEditPicturePartition})
        m_numbers.add(size, NumberFields::labelOf(size, this), 0, nDiskSize);
    // Each write runs its edit's handler; consistent presets come back unchanged.
    m_pUi->lineEditRecordPartition->setText(QString::number(nRecordPartitionSize));
    m_pUi->lineEditPicturePartition->setText(QString::number(nPicturePartitionSize));
}

void CDiskPartitionWidget::onRecPartitionChanged(const QString &text)
{
    if (m_bRecordGuard)
        couple(text, nRecordPartitionSize, m_pUi->lineEditPicturePartition, nPicturePartitionSize, m_bPictureGuard);
}

void CDiskPartitionWidget::onPicPartitionChanged(const QString &text)
{
    if (m_bPictureGuard)
        couple(text, nPicturePartitionSize, m_pUi->lineEditRecordPartition, nRecordPartitionSize, m_bRecordGuard);
}

// The typed size and the rest of the disk for the other partition; a size beyond the disk leaves
// the other none. The typed edit keeps what was typed: OK names a size beyond the disk. The other
// edit's guard is down while it is written, so that write does not come back here.
void CDiskPartitionWidget::couple(const QString &text, int &typed, QLineEdit *otherEdit, int &other, bool &otherGuard)
{
    otherGuard = false;
    typed = megabytes(text);
    other = qBound(0, nDiskSize - typed, nDiskSize);
    otherEdit->setText(QString::number(other));
    otherGuard = true;
}

void CDiskPartitionWidget::onBtnOK()
{
    if (!m_numbers.check())
        return;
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
