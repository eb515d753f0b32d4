#pragma once
#include <QRect>
#include <QWidget>

class QLabel;

// What the two overlay labels share: a hidden text label the page measures them by, and
// dragging by any button within the picture area, the new place taken at the release.
class COverlayDragLabel : public QWidget
{
    Q_OBJECT
public:
    QLabel *textLabel() const { return m_pTextLabel; }
    // The top-left in the parent as of the last setPicRect or release; the page saves it.
    QPoint labelPos() const { return m_labelPos; }
    QRect pictureArea() const { return m_picture; }
    bool isDragging() const { return m_dragging; }

protected:
    COverlayDragLabel(QWidget *parent, int textPointSize);

    // Stores the picture area and takes the present geometry as the label's place.
    void takePicture(int left, int top, int width, int height);

    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void takeGeometry();

    QLabel *m_pTextLabel;
    bool m_dragging = false;
    QPoint m_anchor;
    QRect m_pressGeometry;
    QPoint m_labelPos;
    QRect m_picture;
};
