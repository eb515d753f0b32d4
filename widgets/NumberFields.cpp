#include "NumberFields.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QtMath>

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

bool holds(QLayoutItem *item, const QWidget *edit)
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
QString rowLabel(const QLayout *layout, const QWidget *edit)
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

// The label of a widget: the label whose buddy it is, else the label named as the widget with
// `prefix` made "label" ("lineEditPort", "labelPort"), else the label before it in its row.
QString labelOfWidget(const QWidget *widget, const QWidget *form, QLatin1String prefix)
{
    if (!form)
        form = widget->window();
    for (const QLabel *label : form->findChildren<QLabel *>()) {
        if (label->buddy() == widget && !textOf(label).isEmpty())
            return fieldName(label->text());
    }
    const QString name = widget->objectName();
    if (name.startsWith(prefix)) {
        for (const QWidget *up = widget->parentWidget(); up; up = up == form ? nullptr : up->parentWidget()) {
            const auto *label = up->findChild<QLabel *>(QStringLiteral("label") + name.mid(prefix.size()));
            if (label && !textOf(label).isEmpty())
                return fieldName(label->text());
        }
    }
    const QString text = widget->parentWidget() ? rowLabel(widget->parentWidget()->layout(), widget) : QString();
    return fieldName(text);
}

bool reachable(const QWidget *shown, const QWidget *form)
{
    return shown && (!form || (shown->isVisibleTo(form) && shown->isEnabledTo(form)));
}

bool within(const QWidget *widget, const QWidget *outer)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget == outer)
            return true;
    }
    return false;
}

// Whether a switch keeps what it gates out of reach now: a button that is not on; a combo box
// whose other choices may reach it.
bool blocks(const QWidget *toggle)
{
    if (auto *button = qobject_cast<const QAbstractButton *>(toggle))
        return button->isCheckable() && !button->isChecked();
    return qobject_cast<const QComboBox *>(toggle) != nullptr;
}

// Keeps a number field wide enough for the largest number it takes whenever it is shown or its
// font or style changes: a page that gave it less room would show the end of that number only.
class RoomKeeper : public QObject
{
public:
    RoomKeeper(QLineEdit *edit, QSpinBox *box)
        : QObject(edit)
        , m_edit(edit)
        , m_box(box)
    {
        setObjectName(QStringLiteral("numberFieldRoom"));
        outer()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == outer()
            && (event->type() == QEvent::Show || event->type() == QEvent::FontChange
                || event->type() == QEvent::StyleChange))
            keep();
        return false;
    }

private:
    QWidget *outer() const { return m_box ? static_cast<QWidget *>(m_box) : m_edit; }

    void keep()
    {
        int bottom = 0, top = INT_MAX;
        if (m_box) {
            bottom = m_box->minimum();
            top = m_box->maximum();
        } else if (auto *validator = qobject_cast<const QIntValidator *>(m_edit->validator())) {
            bottom = validator->bottom();
            top = validator->top();
        }
        const QString widest = NumberFields::widestNumber(m_edit, bottom, top);
        // The edit's room grows with the field's width, frame and buttons aside.
        const int needed = outer()->width() + NumberFields::textWidth(m_edit, widest) - NumberFields::textRoom(m_edit);
        if (outer()->minimumWidth() < needed)
            outer()->setMinimumWidth(needed);
        if (outer()->maximumWidth() < needed)
            outer()->setMaximumWidth(needed);
    }

    QLineEdit *m_edit;
    QSpinBox *m_box;
};

void keepRoom(QLineEdit *edit, QSpinBox *box)
{
    if (!edit->findChild<RoomKeeper *>(QStringLiteral("numberFieldRoom"), Qt::FindDirectChildrenOnly))
        new RoomKeeper(edit, box);
}

} // namespace

NumberFields::NumberFields(QWidget *form)
    : m_form(form)
{
}

NumberFields::~NumberFields()
{
    if (m_pending) {
        for (const QMetaObject::Connection &connection : qAsConst(*m_pending))
            QObject::disconnect(connection);
    }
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
    keepRoom(edit, qobject_cast<QSpinBox *>(edit->parentWidget()));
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
    return edit ? labelOfWidget(edit, form, QLatin1String("lineEdit")) : QString();
}

void NumberFields::order(QLineEdit *least, QLineEdit *most)
{
    m_orders.append(qMakePair(QPointer<QLineEdit>(least), QPointer<QLineEdit>(most)));
}

void NumberFields::reachedBy(QWidget *toggle, const QList<QWidget *> &controls)
{
    if (!toggle)
        return;
    QList<QPointer<QWidget>> gated;
    for (QWidget *control : controls)
        gated << control;
    m_switches.append(qMakePair(QPointer<QWidget>(toggle), gated));
}

QList<QWidget *> NumberFields::switchesOf(const QLineEdit *edit) const
{
    QList<QWidget *> switches;
    const Field *field = fieldOf(edit);
    if (!field || !field->edit)
        return switches;
    const QWidget *shown = field->box ? static_cast<const QWidget *>(field->box.data()) : field->edit.data();
    for (const auto &entry : m_switches) {
        if (!entry.first || switches.contains(entry.first))
            continue;
        for (const QPointer<QWidget> &control : entry.second) {
            if (control && within(shown, control)) {
                switches << entry.first;
                break;
            }
        }
    }
    return switches;
}

QString NumberFields::widestNumber(const QLineEdit *edit, int bottom, int top)
{
    // A field whose length ends before its top's digits takes that many nines at most.
    const auto shown = [edit](qint64 number) {
        QString text = QString::number(number);
        if (edit && text.size() > edit->maxLength())
            text = (number < 0 ? QStringLiteral("-") : QString()) + QString(edit->maxLength() - (number < 0), QLatin1Char('9'));
        return text;
    };
    const QString high = shown(top);
    const QString low = shown(bottom);
    return low.size() > high.size() ? low : high;
}

int NumberFields::textRoom(const QLineEdit *edit)
{
    // As the line edit lays out its text: the style's contents rectangle, less the text
    // margins and the edit's own two pixels on either side.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

int NumberFields::textWidth(const QLineEdit *edit, const QString &text)
{
    // The text, one pixel the edit keeps after it and the cursor.
    return qCeil(QFontMetricsF(edit->font()).horizontalAdvance(text)) + 1 + edit->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, edit);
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

NumberFields::Fault NumberFields::firstFault() const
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
            Fault fault;
            fault.edit = edit;
            // A field with no top of its own: the largest number it holds says nothing to the operator.
            if (topOf(field) == INT_MAX)
                fault.text = translated("%1: enter a number from %2 up.").arg(nameOf(edit)).arg(bottomOf(field));
            else
                fault.text = translated("%1: enter a number from %2 to %3.")
                                 .arg(nameOf(edit))
                                 .arg(bottomOf(field))
                                 .arg(topOf(field));
            return fault;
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
            Fault fault;
            // Of the two, one out of reach is the one its switch brings back.
            fault.edit = !reachable && editable(most) ? least : most;
            fault.text = translated("%1 may not be less than %2.").arg(nameOf(most), nameOf(least));
            return fault;
        }
    }
    return Fault();
}

QList<QWidget *> NumberFields::blockingSwitches(const Field &field) const
{
    QList<QWidget *> blocking;
    for (QWidget *toggle : switchesOf(field.edit)) {
        if (blocks(toggle))
            blocking << toggle;
    }
    return blocking;
}

QString NumberFields::switchNotice(const QList<QWidget *> &switches) const
{
    QStringList steps;
    for (QWidget *toggle : switches) {
        QString name;
        if (auto *button = qobject_cast<QAbstractButton *>(toggle))
            name = fieldName(button->text().remove(QLatin1Char('&')));
        if (name.isEmpty())
            name = labelOfWidget(toggle, m_form, QLatin1String(qobject_cast<QComboBox *>(toggle) ? "comboBox" : "checkBox"));
        if (qobject_cast<QComboBox *>(toggle))
            steps << translated("change %1").arg(name);
        else if (qobject_cast<QRadioButton *>(toggle))
            steps << translated("choose %1").arg(name);
        else
            steps << translated("tick %1").arg(name);
    }
    if (steps.isEmpty())
        return QString();
    QString what = steps.join(translated(" and "));
    what[0] = what.at(0).toUpper();
    return QLatin1Char(' ') + translated("%1 to correct it.").arg(what);
}

// The field comes back with the operator's turn of the switch (the page's own handler runs
// first): then the keys go to it, its number selected.
void NumberFields::focusOnceReachable(const Field &field, const QList<QWidget *> &switches) const
{
    auto connections = std::make_shared<QList<QMetaObject::Connection>>();
    m_pending = connections;
    const QPointer<QLineEdit> edit = field.edit;
    const QPointer<QSpinBox> box = field.box;
    const QPointer<QWidget> form = m_form;
    const auto follow = [connections, edit, box, form] {
        QTimer::singleShot(0, edit, [connections, edit, box, form] {
            QWidget *shown = box ? static_cast<QWidget *>(box.data()) : edit.data();
            if (!edit || !reachable(shown, form))
                return;
            for (const QMetaObject::Connection &connection : qAsConst(*connections))
                QObject::disconnect(connection);
            connections->clear();
            shown->setFocus(Qt::OtherFocusReason);
            if (box)
                box->selectAll();
            else
                edit->selectAll();
        });
    };
    // The operator's own turn only: a record loaded anew sets the switches too.
    for (QWidget *toggle : switches) {
        if (auto *button = qobject_cast<QAbstractButton *>(toggle))
            *connections << QObject::connect(button, &QAbstractButton::clicked, edit, follow);
        else if (auto *combo = qobject_cast<QComboBox *>(toggle))
            *connections << QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), edit, follow);
    }
}

QString NumberFields::fault(QLineEdit **at) const
{
    const Fault found = firstFault();
    if (at)
        *at = found.edit;
    return found.text;
}

void NumberFields::dropPending() const
{
    if (!m_pending)
        return;
    for (const QMetaObject::Connection &connection : qAsConst(*m_pending))
        QObject::disconnect(connection);
    m_pending.reset();
}

bool NumberFields::check() const
{
    const Fault found = firstFault();
    if (found.text.isEmpty()) {
        dropPending();
        return true;
    }
    return refuse(found.edit, found.text);
}

bool NumberFields::refuse(QLineEdit *edit, const QString &text) const
{
    dropPending();
    const Field *field = edit ? fieldOf(edit) : nullptr;
    if (!field || editable(*field)) {
        FancyMessageBox::showMessage(text);
        if (!field)
            return false;
        // A spin box takes the focus itself, and hands the keys to its line edit.
        if (field->box) {
            field->box->setFocus(Qt::OtherFocusReason);
            field->box->selectAll();
        } else {
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
        }
        return false;
    }
    // Out of reach: the switch that brings it back is named and takes the keys.
    const QList<QWidget *> switches = blockingSwitches(*field);
    FancyMessageBox::showMessage(text + switchNotice(switches));
    for (QWidget *toggle : switches) {
        if (reachable(toggle, m_form)) {
            toggle->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    if (!switches.isEmpty())
        focusOnceReachable(*field, switches);
    return false;
}
