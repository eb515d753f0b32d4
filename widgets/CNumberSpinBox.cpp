#include "CNumberSpinBox.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "CIntRangeValidator.h"

CNumberSpinBox::CNumberSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    // The pages read the number as QString::toInt would, whatever the locale.
    setLocale(QLocale::c());
}

QValidator::State CNumberSpinBox::validate(QString &input, int &) const
{
    return CIntRangeValidator::stateOf(input, minimum(), maximum());
}

void CNumberSpinBox::fixup(QString &) const
{
}

bool CNumberSpinBox::holdsNumber() const
{
    QString text = lineEdit()->text();
    int pos = 0;
    return validate(text, pos) == QValidator::Acceptable;
}

// The spin box's own handlers put the last value back in the text; an unfinished number skips
// them and keeps what the operator typed.
void CNumberSpinBox::focusOutEvent(QFocusEvent *event)
{
    if (holdsNumber()) {
        QSpinBox::focusOutEvent(event);
        return;
    }
    lineEdit()->event(event);
    QWidget::focusOutEvent(event);
}

void CNumberSpinBox::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return;
    if (enter && !holdsNumber()) {
        event->ignore();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

void CNumberSpinBox::showEvent(QShowEvent *event)
{
    if (holdsNumber())
        QSpinBox::showEvent(event);
    else
        QWidget::showEvent(event);
}

void CNumberSpinBox::hideEvent(QHideEvent *event)
{
    if (holdsNumber())
        QSpinBox::hideEvent(event);
    else
        QWidget::hideEvent(event);
}

void CNumberSpinBox::closeEvent(QCloseEvent *event)
{
    if (holdsNumber())
        QSpinBox::closeEvent(event);
    else
        QWidget::closeEvent(event);
}
