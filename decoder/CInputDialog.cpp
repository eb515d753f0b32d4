#include "CInputDialog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "CDecCofingPanel.h"
#include "widgets/CMessageBox.h"

CInputDialog::CInputDialog(QWidget *parent)
    : CBoxDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(boxObjectName("CInputDialog"));
    resize(243, 175);
    auto *layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setSpacing(10);
    layout->setContentsMargins(40, 60, 40, 20);
    m_prompt = new QLabel(this);
    m_prompt->setObjectName(QStringLiteral("lbPrompt"));
    m_prompt->setMinimumHeight(25);
    layout->addWidget(m_prompt, 0, 0, 1, 2);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("leText"));
    m_text->setMinimumHeight(25);
    layout->addWidget(m_text, 1, 0, 1, 2);
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setMinimumHeight(25);
    layout->addWidget(m_ok, 2, 0);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setMinimumHeight(25);
    layout->addWidget(m_cancel, 2, 1);
    for (QPushButton *button : {m_ok, m_cancel})
        button->setObjectName(QStringLiteral("NormalControlButton"));
    setWindowTitle(tr("New Scheme"));
    connect(m_ok, &QPushButton::clicked, this, &CInputDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CInputDialog::reject);
    m_text->installEventFilter(this);
}

QString CInputDialog::getText(QWidget *parent, const QString &title, const QString &label, QLineEdit::EchoMode mode,
                              const QString &text, bool *ok)
{
    CInputDialog dialog(parent);
    dialog.m_page = qobject_cast<CDecCofingPanel *>(parent);
    dialog.setWindowTitle(title);
    dialog.m_prompt->setText(label);
    dialog.m_text->setEchoMode(mode);
    dialog.m_text->setText(text);
    const int result = dialog.exec();
    if (ok)
        *ok = result != 0;
    return dialog.m_text->text();
}

bool CInputDialog::isRefusedKey(int key)
{
    switch (key) {
    case Qt::Key_QuoteDbl:
    case Qt::Key_Asterisk:
    case Qt::Key_Slash:
    case Qt::Key_Colon:
    case Qt::Key_Less:
    case Qt::Key_Greater:
    case Qt::Key_Question:
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return true;
    default:
        return false;
    }
}

void CInputDialog::accept()
{
    const QString name = m_text->text();
    if (name.isEmpty()) {
        CMessageBox::warning(this, tr("Prompt"), tr("Scheme name can't be empty"), tr("OK"));
        return;
    }
    if (m_page && m_page->getSechemeNameExisting(name)) {
        CMessageBox::warning(this, tr("Prompt"), tr("Scheme name has existing"), tr("OK"));
        return;
    }
    QDialog::accept();
}

bool CInputDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text && event->type() == QEvent::KeyPress
        && isRefusedKey(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return CBoxDialog::eventFilter(watched, event);
}
