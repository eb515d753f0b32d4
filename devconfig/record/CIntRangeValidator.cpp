#include "CIntRangeValidator.h"

CIntRangeValidator::CIntRangeValidator(int bottom, int top, QObject *parent)
    : QIntValidator(bottom, top, parent)
{
}

QValidator::State CIntRangeValidator::validate(QString &input, int &pos) const
{
    const State state = QIntValidator::validate(input, pos);
    if (state != Intermediate)
        return state;
    bool ok = false;
    const qlonglong value = locale().toLongLong(input, &ok);
    // More digits only make a positive number larger.
    return ok && value >= 0 && value > top() ? Invalid : state;
}
