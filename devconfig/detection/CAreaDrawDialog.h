#pragma once
#include <QDialog>
#include <QPoint>
#include <QString>

#include "platform/tulmoclient/DeviceConfigRecords.h"

class QLabel;
class QWidget;

// A frameless box dialog on which the operator drags one detection area over a captured picture.
// A subclass builds its form, then binds the drawing to its picture label and to the rectangle
// it keeps (four 32-bit fields on the 0..8192 scale, in whatever record it holds):
//
//     bindDrawing(ui.labelArea, &m_record.area);
//
// From then on the dialog loads the picture at its label's width when it is shown, draws the
// area over it and writes each finished drag into the rectangle. Points of the drag are in the
// dialog's coordinates, the corners drawn in the label's. Cancel (reject) puts the rectangle back
// as it was when the dialog was shown.
class CAreaDrawDialog : public QDialog
{
    Q_OBJECT
public:
    // Drags shorter than this both ways are clicks.
    static constexpr int LeastDrag = 5;
    static constexpr int RepaintMs = 10;

    explicit CAreaDrawDialog(QWidget *parent = nullptr);
    ~CAreaDrawDialog() override;

    // `label` lies on the dialog; `area` lives as long as the dialog. Once, after the form.
    void bindDrawing(QLabel *label, tagTulmo_FaceRect *area);

    // The picture the dialog shows when it opens; a path that is not empty is loaded at once
    // while the dialog is shown.
    void setPicturePath(const QString &path);
    QString picturePath() const { return m_strPicture; }
    // The area's corners recomputed for the label and drawn, after the area changed.
    void placeStoredRect();
    // The repaint timer, started once.
    void startRepaintTimer();

    // The area in the label's coordinates, as drawn: the top-left corner and the corner across.
    static void toLabel(const tagTulmo_FaceRect &area, const QSize &label, QPoint *start, QPoint *end);

    bool isDrawing() const { return m_bDrawing; }
    QPoint pressPoint() const { return m_pressPoint; }
    QPoint endPoint() const { return m_endPoint; }
    QPoint storedStart() const { return m_storedStart; }
    QPoint storedEnd() const { return m_storedEnd; }
    int repaintTimerId() const { return m_nTimerId; }
    // What the hook drew last, in the label's coordinates (null: nothing).
    QRect drawnRect() const;

public slots:
    void reject() override;
    // The drawing hook: outlines the area between the two label points over the picture; a pair
    // that spans nothing outlines the area the dialog holds. Changes no state of the drawing.
    void onDarwRect(QPoint start, QPoint end, bool bCheck = true);
    // Shows the picture at the label's width and places the area on it; only while shown, and a
    // file that holds no picture leaves the label and the area as they were.
    void onUpdateCapturePic(QString pic);

public:
    // A finished drag from `start` to `end` (label coordinates) into the area, as dragged: not
    // normalised, not clamped to the picture.
    bool SaveCheckRect(QPoint start, QPoint end);
    // Whether a dialog point lies on the picture label, its right and bottom edges included.
    bool IsInLabelPicture(QPoint pos) const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPoint inLabel(const QPoint &dialogPoint) const;

    QLabel *m_pLabel = nullptr;
    tagTulmo_FaceRect *m_pArea = nullptr;
    QWidget *m_pOutline = nullptr;
    QPoint m_endPoint;
    QPoint m_pressPoint;
    bool m_bDrawing = false;
    int m_nTimerId = 0;
    int m_nHalfWidth = 0;
    int m_nHalfHeight = 0;
    QPoint m_storedStart;
    QPoint m_storedEnd;
    QString m_strPicture;
    tagTulmo_FaceRect m_shownArea{};   // the rectangle as the dialog was shown
};
