#include "CMyIpPartLineEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QValidator>

#include "CMyIpAddrEdit.h"

namespace {

// QIntValidator lets a line edit keep out-of-range values such as 999 as "intermediate";
// this one refuses every text that is not a whole byte value.
class OctetValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        if (input.isEmpty())
            return Intermediate;
        return CMyIpPartLineEdit::isOctetText(input) ? Acceptable : Invalid;
    }
};

const char *const kPartStyles[] = {
    "QLineEdit{border-right:0px;}",
    "QLineEdit{border-left:0px;border-right:0px;}",
    "QLineEdit{border-left:0px;border-right:0px;}",
    "QLineEdit{border-left:0px;}",
};

} // namespace

CMyIpPartLineEdit::CMyIpPartLineEdit(QWidget *parent, int partIndex)
    : QLineEdit(parent)
    , m_nPartIndex(partIndex)
{
    setMaxLength(3);
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    setValidator(new OctetValidator(this));
    if (partIndex >= 0 && partIndex < 4)
        setStyleSheet(QString::fromLatin1(kPartStyles[partIndex]));
    connect(this, &QLineEdit::textEdited, this, &CMyIpPartLineEdit::text_edited);
}

bool CMyIpPartLineEdit::isOctetText(const QString &text)
{
    if (text.isEmpty())
        return true;
    static const QRegularExpression octet(QStringLiteral("^(25[0-5]|2[0-4]\\d|[01]?\\d\\d?)$"));
    return octet.match(text).hasMatch();
}

void CMyIpPartLineEdit::setEditCursorPosition(int key)
{
    setFocus();
    setCursorPosition(key == Qt::Key_Left ? text().length() : 0);
}

void CMyIpPartLineEdit::focusNext()
{
    if (!m_pNextEdit)
        return;
    m_pNextEdit->setFocus(Qt::OtherFocusReason);
    m_pNextEdit->selectAll();
}

void CMyIpPartLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteChecked();
        return;
    }
    if (event->key() == Qt::Key_Period) {
        focusNext();
    } else if (event->key() == Qt::Key_Left && cursorPosition() == 0 && m_nPartIndex > 0) {
        emit keyPressLeftOrRight(Qt::Key_Left, m_nPartIndex - 1);
    } else if (event->key() == Qt::Key_Right && cursorPosition() == text().length() && m_nPartIndex != 3) {
        emit keyPressLeftOrRight(Qt::Key_Right, m_nPartIndex + 1);
    }
    QLineEdit::keyPressEvent(event);
}

void CMyIpPartLineEdit::focusInEvent(QFocusEvent *event)
{
    selectAll();
    QLineEdit::focusInEvent(event);
}

void CMyIpPartLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // The standard entry would insert the clipboard unchecked; route it through the same check as Ctrl+V.
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction *action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) != pasteText)
            continue;
        action->disconnect(this);
        connect(action, &QAction::triggered, this, &CMyIpPartLineEdit::pasteChecked);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CMyIpPartLineEdit::pasteChecked()
{
    if (isReadOnly())
        return;
    const QString clip = QApplication::clipboard()->text().trimmed();
    if (CMyIpAddrEdit::isValidAddress(clip)) {
        emit addressPasted(clip);
        return;
    }
    // Anything else is kept only when the part still holds one byte value afterwards.
    QString result = text();
    const int from = hasSelectedText() ? selectionStart() : cursorPosition();
    const int count = hasSelectedText() ? selectedText().length() : 0;
    result.replace(from, count, clip);
    if (clip.isEmpty() || result.length() > maxLength() || !isOctetText(result))
        return;
    insert(clip);
}

void CMyIpPartLineEdit::text_edited(const QString &text)
{
    if (text.isEmpty() || !isOctetText(text))
        return;
    if (text.length() == 3 || (text.length() == 2 && text.toInt() > 25))
        focusNext();
}
