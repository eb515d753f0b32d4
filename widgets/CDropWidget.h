#pragma once
#include <QWidget>

class QDropEvent;
class QMimeData;

// Base of the main window's function pages: drags from elsewhere land harmlessly on a page
// (no refused cursor), while channel, window, item-view and map drags stay with the widgets
// that handle them. The cursor is reset when the mouse enters a page.
class CDropWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CDropWidget(QWidget *parent = nullptr);

    // Whether this page takes a drag of these data from that source (null: none or outside).
    bool acceptsDrag(const QObject *source, const QMimeData *data) const;

protected:
    void enterEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
