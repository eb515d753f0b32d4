#include "NumberFields.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "CIntRangeValidator.h"
#include "FancyMessageBox.h"

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("NumberFields", text);
}

QString fieldName(QString name)
{
    name = name.trimmed();
    while (name.endsWith(QLatin1Char(':')) || name.endsWith(QChar(0xFF1A)))
        name.chop(1);
    return name.trimmed();
}

QString textOf(const QWidget *widget)
{
    auto *label = qobject_cast<const QLabel *>(widget);
    return label && !label->text().trimmed().isEmpty() ? label->text() : QString();
}

bool holds(QLayoutItem *item, const QLineEdit *edit)
{
    if (item->widget())
        return item->widget() == edit;
    const QLayout *layout = item->layout();
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        if (holds(layout->itemAt(i), edit))
            return true;
    }
    return false;
}

// The label before `edit` in its row: within the innermost layout that holds it first, then
// before that layout in the one around it, and so on out to `layout`.
QString rowLabel(const QLayout *layout, const QLineEdit *edit)
{
    int at = -1;
    for (int i = 0; layout && i < layout->count(); ++i) {
        if (holds(layout->itemAt(i), edit)) {
            at = i;
            break;
        }
    }
    if (at < 0)
        return QString();
    if (const QLayout *inner = layout->itemAt(at)->layout()) {
        const QString text = rowLabel(inner, edit);
        if (!text.isEmpty())
            return text;
    }
    if (auto *grid = qobject_cast<const QGridLayout *>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(at, &row, &column, &rows, &columns);
        for (int c = column - 1; c >= 0; --c) {
            QLayoutItem *item = grid->itemAtPosition(row, c);
            const QString text = item ? textOf(item->widget()) : QString();
            if (!text.isEmpty())
                return text;
        }
        return QString();
    }
    for (int i = at - 1; i >= 0; --i) {
        const QString text = textOf(layout->itemAt(i)->widget());
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

} // namespace

NumberFields::NumberFields(QWidget *form)
    : m_form(form)
{
}

QLineEdit *NumberFields::add(QLineEdit *edit, const QString &name, int bottom, int top)
{
    return addField(edit, name, bottom, top, top);
}

QLineEdit *NumberFields::addClamped(QLineEdit *edit, const QString &name, int bottom, int top)
{
    return addField(edit, name, bottom, top, INT_MAX);
}

QLineEdit *NumberFields::addField(QLineEdit *edit, const QString &name, int bottom, int top, int typedTop)
{
    if (!edit)
        return edit;
    edit->setValidator(new CIntRangeValidator(bottom, typedTop, edit));
    for (Field &field : m_fields) {
        if (field.edit == edit) {
            field = {edit, fieldName(name), bottom, top};
            return edit;
        }
    }
    m_fields.append(Field{edit, fieldName(name), bottom, top});
    return edit;
}

bool NumberFields::inRange(const Field &field) const
{
    bool ok = false;
    const qlonglong value = field.edit->text().toLongLong(&ok);
    return ok && field.edit->hasAcceptableInput() && value >= field.bottom && value <= field.top;
}

QLineEdit *NumberFields::add(QLineEdit *edit, int bottom, int top)
{
    return add(edit, QString(), bottom, top);
}

QString NumberFields::nameOfLabels(std::initializer_list<const QLabel *> labels)
{
    QStringList parts;
    for (const QLabel *label : labels) {
        const QString part = label ? fieldName(label->text()) : QString();
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

QString NumberFields::labelOf(const QLineEdit *edit, const QWidget *form)
{
    if (!edit)
        return QString();
    if (!form)
        form = edit->window();
    for (const QLabel *label : form->findChildren<QLabel *>()) {
        if (label->buddy() == edit && !textOf(label).isEmpty())
            return fieldName(label->text());
    }
    const QString name = edit->objectName();
    const QLatin1String prefix("lineEdit");
    if (name.startsWith(prefix)) {
        for (const QWidget *up = edit->parentWidget(); up; up = up == form ? nullptr : up->parentWidget()) {
            const auto *label = up->findChild<QLabel *>(QStringLiteral("label") + name.mid(prefix.size()));
            if (label && !textOf(label).isEmpty())
                return fieldName(label->text());
        }
    }
    const QString text = edit->parentWidget() ? rowLabel(edit->parentWidget()->layout(), edit) : QString();
    return fieldName(text);
}

void NumberFields::order(QLineEdit *least, QLineEdit *most)
{
    m_orders.append(qMakePair(QPointer<QLineEdit>(least), QPointer<QLineEdit>(most)));
}

QList<QLineEdit *> NumberFields::fields() const
{
    QList<QLineEdit *> edits;
    for (const Field &field : m_fields) {
        if (field.edit)
            edits << field.edit;
    }
    return edits;
}

QString NumberFields::nameOf(const QLineEdit *edit) const
{
    for (const Field &field : m_fields) {
        if (field.edit == edit)
            return field.name.isEmpty() ? labelOf(edit, m_form) : field.name;
    }
    return QString();
}

bool NumberFields::editable(const QLineEdit *edit) const
{
    // A field the operator cannot reach goes back as it was read.
    return edit && (!m_form || (edit->isVisibleTo(m_form) && edit->isEnabledTo(m_form))) && !edit->isReadOnly();
}

QString NumberFields::fault(QLineEdit **at) const
{
    for (const Field &field : m_fields) {
        QLineEdit *edit = field.edit;
        if (!editable(edit) || !edit->isModified() || inRange(field))
            continue;
        if (at)
            *at = edit;
        // A field with no top of its own: the largest number it holds says nothing to the operator.
        if (field.top == INT_MAX)
            return translated("%1: enter a number from %2 up.").arg(nameOf(edit)).arg(field.bottom);
        return translated("%1: enter a number from %2 to %3.").arg(nameOf(edit)).arg(field.bottom).arg(field.top);
    }
    for (const auto &pair : m_orders) {
        QLineEdit *least = pair.first;
        QLineEdit *most = pair.second;
        if (!editable(least) || !editable(most) || !(least->isModified() || most->isModified()))
            continue;
        if (most->text().toLongLong() >= least->text().toLongLong())
            continue;
        if (at)
            *at = most;
        return translated("%1 may not be less than %2.").arg(nameOf(most), nameOf(least));
    }
    return QString();
}

bool NumberFields::check() const
{
    QLineEdit *at = nullptr;
    const QString text = fault(&at);
    if (text.isEmpty())
        return true;
    FancyMessageBox::showMessage(text);
    if (at) {
        at->setFocus(Qt::OtherFocusReason);
        at->selectAll();
    }
    return false;
}
