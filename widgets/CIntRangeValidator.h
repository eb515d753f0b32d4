#pragma once
#include <QIntValidator>

// A whole-number validator for the number fields of the pages: digits only (a minus sign first
// only where the range goes below 0), no group separators, no signs or blanks. A number outside
// the range stays as it is typed, unfinished: the form's check refuses it when it saves, and the
// field is never corrected under the operator's keys. Only a number no int can hold is refused.
class CIntRangeValidator : public QIntValidator
{
    Q_OBJECT
public:
    CIntRangeValidator(int bottom, int top, QObject *parent);

    State validate(QString &input, int &pos) const override;
    // Nothing: what the operator typed is what the field shows.
    void fixup(QString &input) const override;

    // What `input` is to a field of `bottom` to `top`, by the rule above.
    static State stateOf(const QString &input, int bottom, int top);
};
