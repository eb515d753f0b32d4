#pragma once
#include "CMotionGridBase.h"

// The free-selection motion region grid: a click toggles the cell under the pointer, a drag
// toggles each cell of the rectangle it sweeps once. Unselected cells are covered with skin
// colour 36; selected ones show the picture.
class CMotionDetectArea : public CMotionGridBase
{
    Q_OBJECT
public:
    CMotionDetectArea(QWidget *parent, int width, int height);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void DrawGrid(QPainter &painter) override;

private:
    // A cell the present drag may still toggle.
    bool m_armed[MaxCells][MaxCells] = {};
    bool m_moved = false;
};
