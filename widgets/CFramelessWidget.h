#pragma once
#include <QWidget>

class QToolButton;

// A child rectangle that the operator moves by its inside and resizes by its edges and three
// corners, always within a bounding rectangle of the parent; optionally with a close button.
class CFramelessWidget : public QWidget
{
    Q_OBJECT
public:
    CFramelessWidget(const QRect &bounds, QWidget *parent, bool hasCloseButton = false);
    ~CFramelessWidget() override;

    // Edge region and cursor of a position in widget coordinates, by the hover table.
    static int regionAt(const QSize &size, const QPoint &pos, Qt::CursorShape *shape = nullptr);
    QRect bounds() const { return m_bounds; }
    QToolButton *closeButton() const { return m_pCloseButton; }

public slots:
    void onClose();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void moveStep(const QPoint &globalPos);
    void resizeStep(const QPoint &globalPos);

    QToolButton *m_pCloseButton = nullptr;
    bool m_bPressed = false;
    int m_cursorShape = 0;
    int m_region = 0;
    QPoint m_pressPoint;
    QPoint m_pressPos;
    QRect m_pressGeometry;
    QRect m_bounds;
};
