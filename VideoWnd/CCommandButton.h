#pragma once
// A tool button that carries a command number and reports press and release, so that a
// camera moves for as long as the button is held.
#include <QToolButton>

class CCommandButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CCommandButton(QWidget *parent);

    void setCommand(int command) { m_command = command; }
    int command() const { return m_command; }

signals:
    // (command, 1) on press; (command, 0 or the checked state) on release.
    void clicked(int command, int state);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_command = 0;
};
