#include "CIntRangeValidator.h"

CIntRangeValidator::CIntRangeValidator(int bottom, int top, QObject *parent)
    : QIntValidator(bottom, top, parent)
{
    // The pages read the fields with QString::toInt, which knows no locale.
    setLocale(QLocale::c());
}

QValidator::State CIntRangeValidator::validate(QString &input, int &pos) const
{
    const bool signAllowed = bottom() < 0;
    for (int i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digit && !(signAllowed && i == 0 && c == QLatin1Char('-')))
            return Invalid;
    }
    const State state = QIntValidator::validate(input, pos);
    if (state != Intermediate)
        return state;
    bool ok = false;
    const qlonglong value = input.toLongLong(&ok);
    // More digits only make a positive number larger.
    return ok && value >= 0 && value > top() ? Invalid : state;
}
