/*
 * Moves text between fixed-size byte fields and line edits, remembering for each edit the text it
 * showed and its encoding. store() compares the edit with that memory and leaves the field alone
 * when nothing changed, so show() has to come before it for the comparison to mean anything.
 */
#include "CKeptTextFields.h"

#include <QByteArray>
#include <QLineEdit>
#include <QValidator>
#include <cstring>

#include "core/TextField.h"

namespace {

// Counts encoded bytes, not characters: an accented letter can take one byte in Latin-1 and two in
// UTF-8.
class CEncodedLengthValidator : public QValidator
{
public:
    CEncodedLengthValidator(int limit, CKeptTextFields::Coding coding, QObject *parent)
        : QValidator(parent)
        , m_limit(limit)
        , m_coding(coding)
    {
    }

    State validate(QString &input, int &) const override
    {
        return CKeptTextFields::encode(input, m_coding).size() <= m_limit ? Acceptable : Invalid;
    }

private:
    int m_limit;
    CKeptTextFields::Coding m_coding;
};

} // namespace

QString CKeptTextFields::decode(const char *field, int size, Coding coding)
{
    // The field may be full to its last byte with no terminating zero, so the search stops at its
    // size.
    const int length = int(strnlen(field, size_t(size)));
    switch (coding) {
    case Latin1:
        return QString::fromLatin1(field, length);
    case Utf8:
        return QString::fromUtf8(field, length);
    case Local8Bit:
        break;
    }
    return QString::fromLocal8Bit(field, length);
}

QByteArray CKeptTextFields::encode(const QString &text, Coding coding)
{
    switch (coding) {
    case Latin1:
        return text.toLatin1();
    case Utf8:
        return text.toUtf8();
    case Local8Bit:
        break;
    }
    return text.toLocal8Bit();
}

void CKeptTextFields::limitTo(QLineEdit *edit, int limit, Coding coding)
{
    // The edit is made the parent because setValidator() does not take ownership.
    edit->setValidator(new CEncodedLengthValidator(limit, coding, edit));
}

void CKeptTextFields::show(QLineEdit *edit, const char *field, int size, Coding coding)
{
    const QString text = decode(field, size, coding);
    edit->setText(text);
    // What the edit holds now, as it may have changed the text.
    m_shown.insert(edit, Shown{edit->text(), coding});
}

bool CKeptTextFields::edited(const QLineEdit *edit) const
{
    const auto it = m_shown.constFind(edit);
    // An edit that was never shown counts as edited, so store() writes it, in the local encoding.
    return it == m_shown.constEnd() || it->text != edit->text();
}

void CKeptTextFields::store(const QLineEdit *edit, char *field, int size, int limit)
{
    if (!edited(edit))
        return;
    const auto it = m_shown.constFind(edit);
    const Coding coding = it == m_shown.constEnd() ? Local8Bit : it->coding;
    const QByteArray bytes = encode(edit->text(), coding);
    const int room = qMin(limit, size);
    // Latin-1 has no multi-byte characters to keep whole.
    const size_t n = coding == Latin1 ? size_t(qMin(room, bytes.size()))
                                      : tarvik::fittedTextLength(bytes, size_t(room) + 1);
    // Clearing the whole field first keeps the tail of a longer old text from surviving behind a
    // shorter new one.
    std::memset(field, 0, size_t(size));
    std::memcpy(field, bytes.constData(), n);
    m_shown.insert(edit, Shown{edit->text(), coding});
}
