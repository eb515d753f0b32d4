#pragma once
#include <QLineEdit>

// The text field of FilterWidget; it can refuse keyboard focus but still takes it when clicked.
class HintLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit HintLineEdit(QWidget *parent = nullptr);

    bool refuseFocus() const { return m_refuseFocus; }
    void setRefuseFocus(bool on);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    const Qt::FocusPolicy m_defaultFocusPolicy;
    bool m_refuseFocus = false;
};
