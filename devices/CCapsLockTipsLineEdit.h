#pragma once
#include <QLineEdit>

// The password field of the device dialog: it would warn on focus while Caps Lock is on, but the
// toolkit offers no portable way to read the key's state, so it reports Caps Lock as off.
class CCapsLockTipsLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CCapsLockTipsLineEdit(QWidget *parent = nullptr);

    bool getCapsLockOn() const { return false; }

protected:
    void focusInEvent(QFocusEvent *event) override;
};
