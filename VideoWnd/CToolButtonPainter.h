#pragma once
// A process-wide event filter that paints the tool buttons it is installed on from a style
// option of its own, in place of the buttons' own painting.
#include <QObject>

class QStyleOptionToolButton;
class QToolButton;

class CToolButtonPainter : public QObject
{
    Q_OBJECT
public:
    static CToolButtonPainter *Instance();
    static void UnInstance();

    void initStyleOption(QToolButton *button, QStyleOptionToolButton *option) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CToolButtonPainter() = default;
    static CToolButtonPainter *s_this;
};
