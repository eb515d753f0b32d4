#pragma once
// Texts of the network service records: read up to their first zero byte and never past their
// field, in the local 8-bit encoding or as UTF-8; written back only when the operator changed
// them, so that a text nobody edited goes to the device byte for byte.
#include <QString>
#include <QValidator>

class QLineEdit;

enum class RecordTextCoding { Local8Bit, Utf8 };

QString recordText(const char *field, int size, RecordTextCoding coding);
QByteArray encodedText(const QString &text, RecordTextCoding coding);

// Writes `text` into the `writeSize` bytes at `field` (cut at a character boundary so that a
// zero byte follows, the rest zeroed) unless it is the text the field of `readSize` bytes shows
// already. readSize 0: the field is writeSize bytes.
void putRecordText(char *field, int writeSize, const QString &text, RecordTextCoding coding, int readSize = 0);

// Lets a box take no more than `bytes` bytes of encoded text as it is typed; a longer text a
// record brought may still be shortened.
class CRecordTextValidator : public QValidator
{
    Q_OBJECT
public:
    CRecordTextValidator(QLineEdit *edit, int bytes, RecordTextCoding coding);

    State validate(QString &input, int &pos) const override;

private:
    QLineEdit *m_pEdit;
    int m_nBytes;
    RecordTextCoding m_coding;
};

// A box for a text field of `size` bytes with its terminating zero, without context menu.
void setUpRecordTextBox(QLineEdit *edit, int size, RecordTextCoding coding);
