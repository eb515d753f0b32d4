#pragma once
#include <QHash>
#include <QString>

class QByteArray;
class QLineEdit;

// Texts of a device record shown in line edits. A text the operator did not edit goes back as
// the device sent it, byte for byte, even when its bytes do not decode; an edited one is written
// in the encoding it was read with.
class CKeptTextFields
{
public:
    enum Coding { Local8Bit, Latin1, Utf8 };

    static QString decode(const char *field, int size, Coding coding);
    static QByteArray encode(const QString &text, Coding coding);
    // The edit refuses a text of more than `limit` bytes once encoded.
    static void limitTo(QLineEdit *edit, int limit, Coding coding);

    // Shows the field's text (up to its first zero, at most `size` bytes) and notes it.
    void show(QLineEdit *edit, const char *field, int size, Coding coding);
    bool edited(const QLineEdit *edit) const;
    // An edited text goes into the field, at most `limit` bytes and zeros up to `size`, and
    // counts as shown from then on; the field of an unedited one keeps its bytes.
    void store(const QLineEdit *edit, char *field, int size, int limit);

private:
    struct Shown
    {
        QString text;
        Coding coding;
    };
    QHash<const QLineEdit *, Shown> m_shown;
};
