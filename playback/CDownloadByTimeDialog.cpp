/*
 * Lets the user pick a begin and an end time within one recording. The constructor fills both
 * editors from the record and limits each on its outer side; onOK takes over typed text, compares
 * the two times and accepts only if begin comes first. The getters read the editors directly, so
 * they give the chosen span once the dialog was accepted.
 */
#include "CDownloadByTimeDialog.h"

#include "RecordFields.h"
#include "widgets/FancyMessageBox.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {
QToolButton *commonButton(const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("CommonToolButton"));
    button->setText(text);
    // 85 pixels unless the text needs more: the sheet's padding cut "Download" to "Downloac".
    button->setFixedSize(qMax(85, button->sizeHint().width()), 25);
    return button;
}
} // namespace

CDownloadByTimeDialog::CDownloadByTimeDialog(Tulmo_RecordInfo *record, QWidget *parent)
    : QDialog(parent)
    , m_begin(new QDateTimeEdit(this))
    , m_end(new QDateTimeEdit(this))
    , m_record(record)
{
    setObjectName(QStringLiteral("CDownloadByTimeDialog"));
    setWindowFlags(windowFlags() | Qt::WindowCloseButtonHint);

    auto *grid = new QGridLayout(this);
    grid->setSpacing(4);
    grid->setContentsMargins(10, 25, 10, 10);
    grid->addWidget(new QLabel(tr("begin time:"), this), 0, 0);
    grid->addWidget(m_begin, 0, 1);
    grid->addWidget(new QLabel(tr("end time:"), this), 1, 0);
    grid->addWidget(m_end, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    QToolButton *download = commonButton(tr("Download"), this);
    QToolButton *cancel = commonButton(tr("Cancel"), this);
    buttons->addWidget(download);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 1);

    // Without a record the editors keep Qt's default values and limits.
    if (m_record) {
        const QDateTime begin = playback::recordBegin(*m_record);
        const QDateTime end = playback::recordEnd(*m_record);
        m_begin->setDateTime(begin);
        // Begin gets only a lower limit and end only an upper one, so the editors alone still
        // allow begin after end; the comparison in onOK rules that out.
        m_begin->setMinimumDateTime(begin);
        m_end->setDateTime(end);
        m_end->setMaximumDateTime(end);
    }

    connect(download, &QToolButton::clicked, this, &CDownloadByTimeDialog::onOK);
    connect(cancel, &QToolButton::clicked, this, &CDownloadByTimeDialog::onCancel);
}

QDateTime CDownloadByTimeDialog::GetBeginTime() const { return m_begin->dateTime(); }
QDateTime CDownloadByTimeDialog::GetEndTime() const { return m_end->dateTime(); }

void CDownloadByTimeDialog::onOK()
{
    if (m_begin->hasFocus())
        m_end->setFocus();
    else
        m_begin->setFocus();
    // Focus moves only in an active window; take over half-typed values in any case.
    m_begin->interpretText();
    m_end->interpretText();

    // Negative means begin is earlier: end 10:05:00 and begin 10:00:00 give -300 and are accepted.
    // Equal times give 0 and are refused, and the dialog stays open for another try.
    if (GetEndTime().secsTo(GetBeginTime()) < 0)
        accept();
    else
        FancyMessageBox::showMessage(tr("Begin time must be earlier end time."));
}

void CDownloadByTimeDialog::onCancel() { reject(); }
