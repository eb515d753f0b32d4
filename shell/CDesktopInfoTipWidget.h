#pragma once
#include <QPointer>
#include <QScopedPointer>
#include <QTimer>
#include <QVector>
#include <QWidget>

class QMenu;
class QMovie;

namespace Ui {
class CDesktopInfoTipWidget;
}

// Floating window on top of the desktop with the number of unprocessed alarms.
class CDesktopInfoTipWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CDesktopInfoTipWidget(QWidget *parent = nullptr);
    ~CDesktopInfoTipWidget() override;

    bool isShown() const { return m_bShown; }
    QString countText() const;
    QColor countColour() const;
    QMovie *movie() const;
    QMenu *contextMenu() const { return m_pMenu; }

    // Keeps the tip off the program's controls: at its place by the desktop's top right while
    // that is clear of the window, else over the window's free area (a part of the window with
    // no controls, which is kept at least as wide as the tip); hidden while the window is
    // minimised. A tip the operator has dragged stays where it was put. While a box of the
    // program lies where the tip would stand, the tip stands aside (clearOfBoxes), and goes
    // back when the box is gone.
    void followWindow(QWidget *window, QWidget *freeArea);
    // The place for a tip of this size: desktop and window (its frame) in screen coordinates,
    // free area likewise.
    static QPoint placement(const QRect &desktop, const QSize &tip, const QRect &window, const QRect &freeArea);
    // The place nearest `home` for a tip of this size on the desktop while `boxes` (their
    // frames) are shown: off every box where the desktop has room; else over as little of the
    // boxes as it can, never over `keepClear` (their title bars and buttons).
    static QPoint clearOfBoxes(const QPoint &home, const QSize &tip, const QRect &desktop, const QVector<QRect> &boxes,
                               const QVector<QRect> &keepClear);
    bool placedByHand() const { return m_bPlacedByHand; }

signals:
    void showFunction(int id);
    void setActionText(const QString &text);

public slots:
    void onUpdateUnprocessedInfoNum(int rows, int unprocessed);
    void onSetAlarmTipWidget();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QScopedPointer<Ui::CDesktopInfoTipWidget> ui;
    QMenu *m_pMenu = nullptr;
    bool m_bShown = true;
    void place();
    void keepRoom();

    QPointer<QWidget> m_pWindow;
    QPointer<QWidget> m_pFreeArea;
    bool m_bPlacedByHand = false;
    QPoint m_handPlace;
    bool m_bHiddenWithWindow = false;
    // Boxes come, go and move in bursts: the tip is placed once after them.
    QTimer m_placeSoon;
};
