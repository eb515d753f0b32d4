#pragma once
#include <QIntValidator>

// An integer validator that refuses, as it is typed, a number above its top: the toolkit's own
// takes such a number as unfinished, and the field would hand it on as it stands.
class CIntRangeValidator : public QIntValidator
{
    Q_OBJECT
public:
    CIntRangeValidator(int bottom, int top, QObject *parent);

    State validate(QString &input, int &pos) const override;
};
