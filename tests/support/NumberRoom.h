#pragma once
// Whether a number field shows the largest number it takes whole, in its own font and style:
// with that number in it, the text must not scroll when the cursor goes from its start to its
// end. A field too narrow shows only the end of the number ("0000" for 5000000).
#include <QAbstractSpinBox>
#include <QImage>
#include <QIntValidator>
#include <QLineEdit>
#include <QSpinBox>
#include <QString>
#include <QStringList>
#include <climits>

namespace tarvik::test {

// The largest number a field takes as it is typed: its range's widest end, no longer than the
// field lets the operator type.
inline QString largestNumberOf(const QLineEdit *edit)
{
    qint64 bottom = 0, top = INT_MAX;
    if (auto *box = qobject_cast<const QSpinBox *>(edit->parentWidget())) {
        bottom = box->minimum();
        top = box->maximum();
    } else if (auto *validator = qobject_cast<const QIntValidator *>(edit->validator())) {
        bottom = validator->bottom();
        top = validator->top();
    }
    QString widest = QString::number(top);
    if (QString::number(bottom).size() > widest.size())
        widest = QString::number(bottom);
    if (widest.size() > edit->maxLength())
        widest = QString(edit->maxLength(), QLatin1Char('9'));
    return widest;
}

// The fields among `edits`, shown, that scroll their largest number; each as "name: number".
inline QStringList fieldsTooNarrow(const QList<QLineEdit *> &edits)
{
    QStringList narrow;
    for (QLineEdit *edit : edits) {
        QWidget *shown = qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) ? edit->parentWidget() : edit;
        if (!shown->isVisible())
            continue;
        const QString text = edit->text();
        const bool modified = edit->isModified();
        const QString widest = largestNumberOf(edit);
        edit->clearFocus();
        edit->setText(widest);
        edit->setCursorPosition(0);
        const QImage start = edit->grab().toImage();
        edit->setCursorPosition(widest.size());
        const QImage end = edit->grab().toImage();
        edit->setText(text);
        edit->setModified(modified);
        if (start != end)
            narrow << QStringLiteral("%1: %2 (%3 px wide)").arg(shown->objectName(), widest).arg(shown->width());
    }
    return narrow;
}

} // namespace tarvik::test
