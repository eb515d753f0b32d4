#include "CDiskPartitionWidget.h"

#include <QShowEvent>

#include "widgets/CIntRangeValidator.h"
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
    // Digits only; the coupling below keeps the sizes within the disk as they are typed.
    for (QLineEdit *size : {m_pUi->lineEditRecordPartition, m_pUi->lineEditPicturePartition})
        size->setValidator(new CIntRangeValidator(0, INT_MAX, size));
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
    if (m_bRecordGuard)
        couple(text, m_pUi->lineEditRecordPartition, nRecordPartitionSize, m_pUi->lineEditPicturePartition,
               nPicturePartitionSize, m_bPictureGuard);
}

void CDiskPartitionWidget::onPicPartitionChanged(const QString &text)
{
    if (m_bPictureGuard)
        couple(text, m_pUi->lineEditPicturePartition, nPicturePartitionSize, m_pUi->lineEditRecordPartition,
               nRecordPartitionSize, m_bRecordGuard);
}

// The typed size, kept within the disk, and the rest of the disk for the other partition. The
// other edit's guard is down while it is written, so that write does not come back here; the
// typed edit is rewritten only when its value was out of range.
void CDiskPartitionWidget::couple(const QString &text, QLineEdit *typedEdit, int &typed, QLineEdit *otherEdit,
                                  int &other, bool &otherGuard)
{
    otherGuard = false;
    const int v = megabytes(text);
    const bool outside = v < 0 || v > nDiskSize;
    typed = qBound(0, v, nDiskSize);
    other = nDiskSize - typed;
    if (outside)
        typedEdit->setText(QString::number(typed));
    otherEdit->setText(QString::number(other));
    otherGuard = true;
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
