#pragma once
#include <QSpinBox>

// A spin box that is a number field of its form: it takes digits only, and a number outside its
// range, or none at all, stays as typed instead of going back to the last value or to a bound
// when the operator leaves the box, presses Enter or the page is hidden and shown. value() keeps
// the last number of the range meanwhile: the form's check (NumberFields) refuses the save.
// A value set by the program is still held to the range, as a spin box does.
class CNumberSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit CNumberSpinBox(QWidget *parent = nullptr);

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

    // Whether the text is a number of the range, the one value() holds.
    bool holdsNumber() const;

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};
