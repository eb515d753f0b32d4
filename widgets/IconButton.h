#pragma once
#include <QToolButton>

// The clear button inside FilterWidget: only its icon is drawn, at the opacity "fader".
class IconButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(float fader READ fader WRITE setFader)
public:
    explicit IconButton(QWidget *parent = nullptr);

    float fader() const { return m_fader; }
    void setFader(float value);
    void animateShow(bool visible);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    float m_fader = 0.0f; // hidden until the field first holds text
};
