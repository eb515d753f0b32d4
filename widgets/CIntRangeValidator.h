#pragma once
#include <QIntValidator>

// A whole-number validator for the number fields of the pages: digits only (a minus sign first
// only where the range goes below 0), no group separators, no signs or blanks; and, as it is
// typed, a number above its top is refused: the toolkit's own takes such a number as
// unfinished, and the field would hand it on as it stands.
class CIntRangeValidator : public QIntValidator
{
    Q_OBJECT
public:
    CIntRangeValidator(int bottom, int top, QObject *parent);

    State validate(QString &input, int &pos) const override;
};
