#pragma once
#include "CMotionGridBase.h"

// The rectangle-selection motion region grid: a press toggles the cell under the pointer at
// once, a drag makes the rectangle between the press cell and the pointer the whole selection.
// The selection is shown as one red frame over the picture.
class CJQMotionDetectArea : public CMotionGridBase
{
    Q_OBJECT
public:
    CJQMotionDetectArea(QWidget *parent, int width, int height);

    // The red frame of the last drawing.
    QRect selectionFrame() const { return m_frame; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void DrawGrid(QPainter &painter) override;

private:
    QRect m_frame;
};
