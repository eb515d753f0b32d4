#pragma once
#include <QDialog>

// The frame of every box dialog: frameless, a gradient title band with the window title,
// a thin line under it, rounded corners, and dragging by a press anywhere on the dialog.
// Subclasses set their object name with boxObjectName() ("BoxDialog_" + class name).
class CBoxDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CBoxDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::Dialog | Qt::FramelessWindowHint);

    static QString boxObjectName(const char *className) { return QStringLiteral("BoxDialog_") + QLatin1String(className); }
    static int titleHeight();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint m_dragOffset;
};
