#include "COSDInfoLineEdit.h"

COSDInfoLineEdit::COSDInfoLineEdit(QWidget *parent, int limit)
    : QLineEdit(parent)
    , m_limit(limit)
{
    connect(this, &QLineEdit::textChanged, this, &COSDInfoLineEdit::slotFilter);
}

int COSDInfoLineEdit::fittingLength(const QString &text, int limit)
{
    int used = 0;
    int stop = 0;
    for (; stop < text.size(); ++stop) {
        const ushort unit = text.at(stop).unicode();
        const bool ideograph = unit >= 0x4E00 && unit <= 0x9FA5;
        if (used >= (ideograph ? limit - 1 : limit))
            break;
        used += ideograph ? 2 : 1;
    }
    // Never half a surrogate pair.
    if (stop > 0 && stop < text.size() && text.at(stop).isLowSurrogate() && text.at(stop - 1).isHighSurrogate())
        --stop;
    return stop;
}

void COSDInfoLineEdit::slotFilter(QString text)
{
    const int fit = fittingLength(text, m_limit);
    if (fit < text.size())
        setText(text.left(fit));
}
