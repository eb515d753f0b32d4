#pragma once
// The overview in the map view's bottom-right corner: the whole picture at thumbnail size, a
// green frame round the part the view shows and a red circle per placed item. A press or drag
// asks the view to centre there. User-interface thread only.
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

class QGraphicsWidget;
class QToolButton;

class CThumbnail : public QWidget
{
    Q_OBJECT
public:
    explicit CThumbnail(QWidget *parent = nullptr);

    void initWidget();
    void setPixmap(QPixmap &pixmap);
    void setItems(QMap<QString, QGraphicsWidget *> &items);
    QPoint mapToThumbnail(QPoint pos) const;
    void sethwscale(double ratio);

    int thumbnailWidth() const { return m_nWidth; }
    int thumbnailHeight() const { return m_nHeight; }
    const QPixmap &pixmap() const { return m_pixmap; }
    double zoom() const { return m_dZoom; }
    double xScale() const { return m_dXScale; }
    double yScale() const { return m_dYScale; }
    QPoint offset() const { return m_offset; }
    QSize frameSize() const { return QSize(m_corners[2].x(), m_corners[2].y()); }
    QList<QPoint> marks() const { return m_marks; }
    QToolButton *toggleButton() const { return m_pButton; }

public slots:
    void scaled(double zoom);
    void translate(int x, int y);
    void translate(QPoint pos) { translate(pos.x(), pos.y()); }
    void showHide(bool expand);
    void updateItems(QMap<QString, QGraphicsWidget *> &items);

signals:
    void translateto(QPoint pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setFullFrame();
    void emitTranslate(const QPoint &pos);

    int m_nWidth = 200;
    int m_nHeight = 150;
    QPixmap m_pixmap;
    double m_dZoom = 1.0;
    double m_dXScale = 1.0;
    double m_dYScale = 1.0;
    QPoint m_offset;
    QPoint m_corners[4];
    QList<QPoint> m_marks;
    QToolButton *m_pButton = nullptr;
};
