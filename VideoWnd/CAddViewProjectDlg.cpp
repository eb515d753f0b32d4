/*
 * Builds a small fixed-size dialog around one name field and lets a name out only after three
 * checks. Save runs the checks in order; the first one that fails shows a message and leaves the
 * dialog open with the text intact, so the user can correct it. A name that passes goes out
 * through viewSaved before the dialog closes, while Cancel closes without a signal.
 */
#include "CAddViewProjectDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "widgets/FancyMessageBox.h"

CAddViewProjectDlg::CAddViewProjectDlg(QWidget *parent)
    : CBoxDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(350, 200);
    setWindowTitle(tr("Add View"));
    setObjectName(boxObjectName("CAddViewProjectDlg"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 30); // room for the hint in the name field
    layout->setSpacing(20);
    auto *nameRow = new QHBoxLayout;
    m_pNameLabel = new QLabel(tr("Name:"), this);
    m_pNameLabel->setFixedHeight(30);
    m_pNameEdit = new QLineEdit(this);
    m_pNameEdit->setFixedHeight(30);
    m_pNameEdit->setPlaceholderText(tr("Input view name please"));
    nameRow->addWidget(m_pNameLabel);
    nameRow->addWidget(m_pNameEdit);
    layout->addLayout(nameRow);

    auto *buttonRow = new QHBoxLayout;
    m_pSave = new QToolButton(this);
    m_pCancel = new QToolButton(this);
    m_pSave->setText(tr("Save"));
    m_pCancel->setText(tr("Cancel"));
    for (QToolButton *button : {m_pSave, m_pCancel}) {
        button->setFixedSize(80, 35);
        button->setObjectName(QStringLiteral("CommonToolButton"));
        buttonRow->addWidget(button);
    }
    layout->addLayout(buttonRow);

    connect(m_pSave, &QToolButton::clicked, this, &CAddViewProjectDlg::onSave);
    connect(m_pCancel, &QToolButton::clicked, this, &CAddViewProjectDlg::onCancel);
}

void CAddViewProjectDlg::onSave()
{
    const QString name = m_pNameEdit->text();
    // The limit counts bytes in the local 8-bit encoding, not characters: where that encoding is
    // UTF-8, 64 Latin letters pass, but 22 characters of three bytes each make 66 and are refused.
    const int bytes = name.toLocal8Bit().size();
    if (bytes == 0) {
        FancyMessageBox::showMessage(tr("Input view name!"));
        return;
    }
    if (bytes > kMaxNameBytes) {
        // The first arg call fills %1 and %2 together, and the second puts 64 into the remaining
        // %3.
        FancyMessageBox::showMessage(
            QStringLiteral("%1 %2 %3").arg(tr("View name"), tr("Maximum character limit is")).arg(kMaxNameBytes));
        return;
    }
    if (name.contains(QLatin1Char('\''))) {
        FancyMessageBox::showMessage(tr("View name can't contains American single quotes!"));
        return;
    }
    emit viewSaved(name);
    close();
}

void CAddViewProjectDlg::onCancel()
{
    close();
}
