#pragma once
// What the account pages share: the right names' display texts, the texts of the devices'
// answers to account changes, and the text fields of the account records.
#include <QString>
#include <QStringList>
#include <initializer_list>

class QComboBox;
struct _USER_MANAGE_INFO;

// Right keys and their display texts, index for index.
struct STR_RIGHT_LANGUAGE
{
    QStringList rightNames;
    QStringList rightTexts;
};

namespace account {

// The table of the known keys, translated in the user manager page's context.
STR_RIGHT_LANGUAGE rightLanguage();
// A right as the account dialogs show it: its text when the table knows it, else as received.
QString rightDisplayText(const STR_RIGHT_LANGUAGE &table, const QString &right);

// The text of an account change's answer in `context`: `success` above 0, the text of a code a
// dialog handles, else `failure`.
QString resultText(const char *context, int result, std::initializer_list<int> handled, const char *success,
                   const char *failure);

// A text field of an account record as text.
QString fieldText(const char *field, int width);
// Whether the local 8-bit form of `text` fits a field of `width` bytes with its terminator.
bool fitsField(const QString &text, int width);
// Writes `text` in its local 8-bit form with its terminator; false, and the field untouched,
// when it does not fit.
bool putField(char *field, int width, const QString &text);
// One item per group of the list, its name as text and item data, the first one selected.
void fillGroups(QComboBox *box, const _USER_MANAGE_INFO &list);

// The notice of a text too long for its field: names the field by its label.
void showTooLong(const QString &fieldLabel);

} // namespace account
