#include "NetRecordText.h"

#include <QLineEdit>
#include <QTextCodec>
#include <cstring>

#include "core/TextField.h"

QByteArray encodedText(const QString &text, RecordTextCoding coding)
{
    return coding == RecordTextCoding::Utf8 ? text.toUtf8() : text.toLocal8Bit();
}

QString recordText(const char *field, int size, RecordTextCoding coding)
{
    const int length = int(strnlen(field, size_t(size)));
    return coding == RecordTextCoding::Utf8 ? QString::fromUtf8(field, length) : QString::fromLocal8Bit(field, length);
}

void putRecordText(char *field, int writeSize, const QString &text, RecordTextCoding coding, int readSize)
{
    if (text == recordText(field, readSize > 0 ? readSize : writeSize, coding))
        return;
    tarvik::copyTextField(field, size_t(writeSize), encodedText(text, coding));
}

CRecordTextValidator::CRecordTextValidator(QLineEdit *edit, int bytes, RecordTextCoding coding)
    : QValidator(edit)
    , m_pEdit(edit)
    , m_nBytes(bytes)
    , m_coding(coding)
{
}

QValidator::State CRecordTextValidator::validate(QString &input, int &) const
{
    const int length = encodedText(input, m_coding).size();
    if (length <= m_nBytes)
        return Acceptable;
    // Over the limit already (a record's text): shortening it is still an edit to allow.
    return length < encodedText(m_pEdit->text(), m_coding).size() ? Intermediate : Invalid;
}

void setUpRecordTextBox(QLineEdit *edit, int size, RecordTextCoding coding)
{
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setValidator(new CRecordTextValidator(edit, size - 1, coding));
}
