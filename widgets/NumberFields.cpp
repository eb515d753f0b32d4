#include "NumberFields.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "CIntRangeValidator.h"
#include "CNumberSpinBox.h"
#include "FancyMessageBox.h"

namespace {

const char kTypedProperty[] = "numberTypedByOperator";

QString translated(const char *text)
{
    return QCoreApplication::translate("NumberFields", text);
}

bool typed(const QLineEdit *edit)
{
    const QVariant text = edit->property(kTypedProperty);
    return text.isValid() && text.toString() == edit->text();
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
    if (!edit)
        return edit;
    // Added again with another range (a dialog's per show): the same validator takes it.
    auto *validator = edit->findChild<CIntRangeValidator *>(QString(), Qt::FindDirectChildrenOnly);
    if (validator && edit->validator() == validator)
        validator->setRange(bottom, top);
    else
        edit->setValidator(new CIntRangeValidator(bottom, top, edit));
    addField(edit, name, bottom, top);
    return edit;
}

CNumberSpinBox *NumberFields::add(CNumberSpinBox *box, const QString &name)
{
    auto *edit = box ? box->findChild<QLineEdit *>() : nullptr;
    if (!edit)
        return box;
    addField(edit, name, box->minimum(), box->maximum()).box = box;
    return box;
}

NumberFields::Field &NumberFields::addField(QLineEdit *edit, const QString &name, int bottom, int top)
{
    for (Field &field : m_fields) {
        if (field.edit == edit) {
            field = {edit, nullptr, fieldName(name), bottom, top};
            return field;
        }
    }
    // The last text the operator typed: one the page put there since, by a clear() too (which
    // QLineEdit counts as an edit), is not his.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [edit](const QString &text) { edit->setProperty(kTypedProperty, text); });
    m_fields.append(Field{edit, nullptr, fieldName(name), bottom, top});
    return m_fields.last();
}

// A spin box's range is read when it is checked: pages set it from settings and records.
int NumberFields::bottomOf(const Field &field)
{
    return field.box ? field.box->minimum() : field.bottom;
}

int NumberFields::topOf(const Field &field)
{
    return field.box ? field.box->maximum() : field.top;
}

bool NumberFields::inRange(const Field &field)
{
    return CIntRangeValidator::stateOf(field.edit->text(), bottomOf(field), topOf(field)) == QValidator::Acceptable;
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

const NumberFields::Field *NumberFields::fieldOf(const QLineEdit *edit) const
{
    for (const Field &field : m_fields) {
        if (field.edit == edit)
            return &field;
    }
    return nullptr;
}

bool NumberFields::editable(const Field &field) const
{
    // A field the operator cannot reach goes back as it was read.
    QWidget *shown = field.box ? static_cast<QWidget *>(field.box.data()) : field.edit.data();
    if (!shown || (m_form && !(shown->isVisibleTo(m_form) && shown->isEnabledTo(m_form))))
        return false;
    return field.box ? !field.box->isReadOnly() : !field.edit->isReadOnly();
}

bool NumberFields::editable(const QLineEdit *edit) const
{
    const Field *field = fieldOf(edit);
    return field && field->edit && editable(*field);
}

QString NumberFields::fault(QLineEdit **at) const
{
    // Only what the operator typed is looked at: those he can reach first, where the focus can go,
    // then any he typed and then put out of reach (its switch turned off), which its page still
    // saves as it stands.
    for (const bool reachable : {true, false}) {
        for (const Field &field : m_fields) {
            QLineEdit *edit = field.edit;
            if (!edit || !edit->isModified() || editable(field) != reachable || inRange(field))
                continue;
            if (!reachable && !typed(edit))
                continue;
            if (at)
                *at = edit;
            // A field with no top of its own: the largest number it holds says nothing to the operator.
            if (topOf(field) == INT_MAX)
                return translated("%1: enter a number from %2 up.").arg(nameOf(edit)).arg(bottomOf(field));
            return translated("%1: enter a number from %2 to %3.")
                .arg(nameOf(edit))
                .arg(bottomOf(field))
                .arg(topOf(field));
        }
        for (const auto &pair : m_orders) {
            QLineEdit *least = pair.first;
            QLineEdit *most = pair.second;
            if (!least || !most || !(least->isModified() || most->isModified())
                || (editable(least) && editable(most)) != reachable)
                continue;
            if (!reachable && !typed(least) && !typed(most))
                continue;
            if (most->text().toLongLong() >= least->text().toLongLong())
                continue;
            if (at)
                *at = most;
            return translated("%1 may not be less than %2.").arg(nameOf(most), nameOf(least));
        }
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
        // A spin box takes the focus itself, and hands the keys to its line edit.
        const Field *field = fieldOf(at);
        if (field && field->box) {
            field->box->setFocus(Qt::OtherFocusReason);
            field->box->selectAll();
        } else {
            at->setFocus(Qt::OtherFocusReason);
            at->selectAll();
        }
    }
    return false;
}
