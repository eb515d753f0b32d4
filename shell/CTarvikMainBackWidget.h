#pragma once
#include <QWidget>

// The kind of a main window: 0 made by start-up, 1 an extra window for a torn-off tab.
enum Tarvik_MainWidgetType { MainWidgetNormal = 0, MainWidgetSub = 1 };

// Base of every main window: resizing by its one-pixel edges and corners with the left
// button, the matching cursor on hover, and the window size saved when it is destroyed.
class CTarvikMainBackWidget : public QWidget
{
    Q_OBJECT
public:
    CTarvikMainBackWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = {},
                          Tarvik_MainWidgetType type = MainWidgetNormal);
    ~CTarvikMainBackWidget() override;

    void setCursorType(int region);
    QRect GetRectByType(int region) const;
    int IsInRegularRect(const QPoint &pos) const;
    bool selectedMouseMoveFunction(const QPoint &globalPos, int region);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint m_referencePoint;
    QPoint m_currentPoint;
    QSize m_minimumSize;
    QRect m_resizeRect;
    bool m_bPressed = false;
    int m_region = 0;
};
