#include "CIntRangeValidator.h"

#include <climits>

CIntRangeValidator::CIntRangeValidator(int bottom, int top, QObject *parent)
    : QIntValidator(bottom, top, parent)
{
    // The pages read the fields with QString::toInt, which knows no locale.
    setLocale(QLocale::c());
}

QValidator::State CIntRangeValidator::validate(QString &input, int &) const
{
    return stateOf(input, bottom(), top());
}

void CIntRangeValidator::fixup(QString &) const
{
}

QValidator::State CIntRangeValidator::stateOf(const QString &input, int bottom, int top)
{
    const bool signAllowed = bottom < 0;
    for (int i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digit && !(signAllowed && i == 0 && c == QLatin1Char('-')))
            return Invalid;
    }
    if (input.isEmpty() || input == QLatin1String("-"))
        return Intermediate;
    bool ok = false;
    const qlonglong value = input.toLongLong(&ok);
    if (!ok || value > INT_MAX || value < INT_MIN)
        return Invalid;
    return value >= bottom && value <= top ? Acceptable : Intermediate;
}
