#pragma once
#include <QWidget>

// The miniature of a tour project's split: the split's lines over a plain background.
class CTourNodeWnd : public QWidget
{
    Q_OBJECT
public:
    explicit CTourNodeWnd(QWidget *parent);

    void setWindowMode(int count);
    int windowMode() const { return m_nWindowCount; }
    // Draws the miniature of count windows into a painter's device of that size.
    static void paintSplit(class QPainter &painter, int width, int height, int count);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_nWindowCount = 4;
};
