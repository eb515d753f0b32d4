#include "CMyIpAddrEdit.h"

#include <QLabel>
#include <QRegularExpression>

#include "CMyIpPartLineEdit.h"

CMyIpAddrEdit::CMyIpAddrEdit(QWidget *parent)
    : QWidget(parent)
{
    for (int i = 0; i < 4; ++i)
        m_parts[i] = new CMyIpPartLineEdit(this, i);
    for (QLabel *&dot : m_dots) {
        dot = new QLabel(QStringLiteral(" ."), this);
        dot->setAlignment(Qt::AlignCenter);
    }
    for (int i = 0; i < 3; ++i) {
        setTabOrder(m_parts[i], m_parts[i + 1]);
        m_parts[i]->set_nexttab_edit(m_parts[i + 1]);
    }
    for (CMyIpPartLineEdit *part : m_parts) {
        connect(part, &QLineEdit::textChanged, this, &CMyIpAddrEdit::textchangedslot);
        connect(part, &QLineEdit::textEdited, this, &CMyIpAddrEdit::texteditedslot);
        connect(part, &CMyIpPartLineEdit::keyPressLeftOrRight, this, &CMyIpAddrEdit::onKeyPressLeftOrRight);
        connect(part, &CMyIpPartLineEdit::addressPasted, this, &CMyIpAddrEdit::onAddressPasted);
    }
}

bool CMyIpAddrEdit::isValidAddress(const QString &address)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)")));
    return pattern.match(address).hasMatch();
}

void CMyIpAddrEdit::setText(const QString &address)
{
    QStringList fields;
    if (isValidAddress(address))
        fields = address.split(QLatin1Char('.'));
    else
        fields = QStringList{QString(), QString(), QString(), QString()};
    for (int i = 0; i < 4; ++i)
        m_parts[i]->setText(fields.at(i));
}

QString CMyIpAddrEdit::text() const
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(m_parts[0]->text(), m_parts[1]->text(), m_parts[2]->text(), m_parts[3]->text());
}

void CMyIpAddrEdit::setEnabled(bool enabled)
{
    for (CMyIpPartLineEdit *part : m_parts)
        part->setEnabled(enabled);
    for (QLabel *dot : m_dots)
        dot->setEnabled(enabled);
}

void CMyIpAddrEdit::setStyleSheet(const QString &sheet)
{
    for (CMyIpPartLineEdit *part : m_parts)
        part->setStyleSheet(sheet);
}

void CMyIpAddrEdit::onKeyPressLeftOrRight(int key, int partIndex)
{
    if (partIndex >= 0 && partIndex < 4)
        m_parts[partIndex]->setEditCursorPosition(key);
}

void CMyIpAddrEdit::textchangedslot(const QString &)
{
    emit textchanged(text());
}

void CMyIpAddrEdit::texteditedslot(const QString &)
{
    emit textedited(text());
}

void CMyIpAddrEdit::onAddressPasted(const QString &address)
{
    setText(address);
    // A paste is the operator's own edit.
    emit textedited(text());
    m_parts[3]->setEditCursorPosition(Qt::Key_Left);
}

void CMyIpAddrEdit::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int q = width() / 4;
    const int h = height();
    for (int i = 0; i < 3; ++i)
        m_parts[i]->setGeometry(i * q, 0, q, h);
    m_parts[3]->setGeometry(3 * q, 0, width() - 3 * q, h);
    for (int k = 1; k <= 3; ++k)
        m_dots[k - 1]->setGeometry(k * q - 3, 1, 6, h - 2);
}
