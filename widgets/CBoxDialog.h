#pragma once
#include <QDialog>
#include <QPointer>

// The frame of every box dialog: frameless, a gradient title band with the window title,
// a thin line under it, rounded corners, and dragging by a press anywhere on the dialog.
// Subclasses set their object name with boxObjectName() ("BoxDialog_" + class name), and may
// choose another drag rule and a title text of their own.
class CBoxDialog : public QDialog
{
    Q_OBJECT
public:
    enum DragRule {
        DragAnywhere,          // a press anywhere on the dialog
        DragFromTopBand,       // a press in the top band, following while the pointer stays in it
        DragOutsideWidget,     // a press beside a child, once past the start-drag distance
        DragNever,
    };
    // The standard look takes its colours and sizes from the skin; the fixed-colour look is a
    // grey band 35 pixels high with a black title, whatever the skin.
    enum FrameLook {
        StandardLook,
        FixedColourLook,
    };

    explicit CBoxDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::Dialog | Qt::FramelessWindowHint);

    static QString boxObjectName(const char *className) { return QStringLiteral("BoxDialog_") + QLatin1String(className); }
    static int titleHeight();

    DragRule dragRule() const { return m_dragRule; }
    void setDragRule(DragRule rule) { m_dragRule = rule; }
    // The band of DragFromTopBand, in pixels from the top (40 unless set).
    void setDragBandHeight(int height) { m_dragBand = height; }
    // The child a press on which does not drag under DragOutsideWidget.
    void setDragExcludedWidget(QWidget *child) { m_dragExcluded = child; }
    // Drawn in the band instead of the window title; empty: the window title.
    void setTitleText(const QString &text);
    QString titleText() const { return m_titleText; }
    FrameLook frameLook() const { return m_look; }
    void setFrameLook(FrameLook look);
    // The title band's height in the dialog's look.
    int bandHeight() const;
    // The standard look on another widget that is drawn as a box dialog: its band with `title`,
    // and its rounded mask.
    static void paintStandardFrame(QWidget *widget, const QString &title);
    static void setStandardMask(QWidget *widget);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    static void paintFrame(QWidget *widget, FrameLook look, int band, const QString &title);
    bool onExcludedWidget(const QPoint &pos) const;

    QPoint m_dragOffset;
    QPoint m_pressGlobal;
    bool m_dragging = false;
    DragRule m_dragRule = DragAnywhere;
    int m_dragBand = 40;
    QPointer<QWidget> m_dragExcluded;
    QString m_titleText;
    FrameLook m_look = StandardLook;
};
