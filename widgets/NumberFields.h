#pragma once
// The number fields of a form. Each takes digits only and shows what the operator typed, never
// corrected as he types; before a save the form asks check(), which refuses a number the
// operator entered out of its range (or none at all), or a maximum below its minimum, with a
// notice that names the field, so that nothing is sent. A value as the device sent it,
// untouched, goes back as it came.
#include <QList>
#include <QMetaObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <initializer_list>
#include <climits>
#include <memory>

class CNumberSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;

class NumberFields
{
public:
    // The fields are checked where `form` would show and enable them.
    explicit NumberFields(QWidget *form);
    ~NumberFields();
    NumberFields(const NumberFields &) = delete;
    NumberFields &operator=(const NumberFields &) = delete;

    // `edit` takes whole numbers from `bottom` to `top`; `name` is what a refusal calls it (a
    // label's text; a colon at its end is left out).
    QLineEdit *add(QLineEdit *edit, const QString &name, int bottom = 0, int top = INT_MAX);
    // The same, named by the field's label (labelOf).
    QLineEdit *add(QLineEdit *edit, int bottom = 0, int top = INT_MAX);
    // A spin box whose range is that of its number.
    CNumberSpinBox *add(CNumberSpinBox *box, const QString &name);
    // The text of the label that names a field: the label whose buddy it is, else the label of
    // the form named as the field ("lineEditPort", "labelPort"), else the label before it in
    // its row of the layout; empty when there is none. The form (by default the field's window)
    // bounds the search.
    static QString labelOf(const QLineEdit *edit, const QWidget *form = nullptr);
    // A name made of several labels (the row's, then the field's): each without its colon,
    // empty ones left out, joined by a space.
    static QString nameOfLabels(std::initializer_list<const QLabel *> labels);
    // `most` may not hold a number below the one of `least` (both added before).
    void order(QLineEdit *least, QLineEdit *most);
    // The number fields among `controls` (or inside them) can be edited only while `toggle` is
    // on: a check box ticked, a radio button chosen, another choice of a combo box. A number
    // refused there out of reach names the switch; the focus goes to the switch, and on to the
    // field once the switch has made it reachable.
    void reachedBy(QWidget *toggle, const QList<QWidget *> &controls);
    // The switches a field was tied to, in the order they were given.
    QList<QWidget *> switchesOf(const QLineEdit *edit) const;

    // True when every field the operator edited holds a number of its range and no maximum he
    // edited lies below its minimum; else the notice of the first fault, the field focused (or
    // the switch that makes it reachable), and false. A field as it was read is not looked at, nor
    // one the operator cannot reach unless he typed into it before it went out of reach.
    bool check() const;
    // That first fault's text and field; an empty text when there is none.
    QString fault(QLineEdit **at = nullptr) const;
    // A page's own refusal of a field, shown as check() shows its own: the notice, with the
    // switch that brings the field back when it is out of reach, and the focus on the field or
    // that switch. False, for the caller to return.
    bool refuse(QLineEdit *edit, const QString &text) const;

    // The fields' line edits (a spin box's own one for a spin box).
    QList<QLineEdit *> fields() const;
    QString nameOf(const QLineEdit *edit) const;

    // The largest number a field takes, as it shows, and whether the field shows it whole in its
    // font, without scrolling. Each field is kept at least that wide whenever it is shown.
    static QString widestNumber(const QLineEdit *edit, int bottom, int top);
    static int textRoom(const QLineEdit *edit);
    static int textWidth(const QLineEdit *edit, const QString &text);

private:
    struct Field
    {
        QPointer<QLineEdit> edit;
        QPointer<QSpinBox> box; // the spin box the edit belongs to, or null
        QString name;   // empty: the label's, when asked
        int bottom;
        int top;
    };
    struct Fault
    {
        QString text;
        QLineEdit *edit = nullptr;
    };
    Fault firstFault() const;
    void dropPending() const;
    QList<QWidget *> blockingSwitches(const Field &field) const;
    QString switchNotice(const QList<QWidget *> &switches) const;
    void focusOnceReachable(const Field &field, const QList<QWidget *> &switches) const;
    Field &addField(QLineEdit *edit, const QString &name, int bottom, int top);
    static int bottomOf(const Field &field);
    static int topOf(const Field &field);
    static bool inRange(const Field &field);
    bool editable(const Field &field) const;
    bool editable(const QLineEdit *edit) const;
    const Field *fieldOf(const QLineEdit *edit) const;

    QWidget *m_form;
    QList<Field> m_fields;
    QList<QPair<QPointer<QLineEdit>, QPointer<QLineEdit>>> m_orders;
    QList<QPair<QPointer<QWidget>, QList<QPointer<QWidget>>>> m_switches;
    // The connections that move the focus to a refused field once its switch is turned.
    mutable std::shared_ptr<QList<QMetaObject::Connection>> m_pending;
};
