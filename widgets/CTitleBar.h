#pragma once
#include <QFrame>

class QToolButton;

// The drawn title band of a window the program decorates itself: title, minimise,
// maximise-restore and close buttons, dragging of the owner and maximise by double click.
// What the buttons do is left to the subclasses.
class CTitleBar : public QFrame
{
    Q_OBJECT
public:
    explicit CTitleBar(QWidget *owner);

    void initUI(const QString &styleDir);
    void setTextColor(const QColor &colour) { m_textColor = colour; }
    void setTextAlignment(Qt::Alignment alignment) { m_textAlignment = alignment; }
    void setSimpleEnable(bool on);
    void hideMaxNormal();
    void setButtonSize(const QSize &size) { m_buttonSize = size; }

    QString title() const { return m_title; }
    bool isMaximized() const { return m_bMaximized; }
    bool isSimple() const { return m_bSimple; }
    QWidget *owner() const { return m_pOwner; }
    QToolButton *minButton() const { return m_pBtnMin; }
    QToolButton *maxButton() const { return m_pBtnMax; }
    QToolButton *closeButton() const { return m_pBtnClose; }

public slots:
    void setTitle(const QString &title);
    virtual void onMinimal() = 0;
    virtual void onMaxNormal(bool maximize) = 0;
    void onMaxNormal() { onMaxNormal(false); }
    virtual void onClose() = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // Saves the owner's geometry and gives it the available area of its screen, or gives the
    // saved geometry back; the maximise button's icon, tooltip and check follow.
    void toggleMaximized(const QString &styleDir);

    bool m_bMaximized = false;
    QRect m_normalGeometry;

private:
    QColor m_textColor = Qt::black;
    QString m_title = QStringLiteral("test title");
    Qt::Alignment m_textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_bDragging = false;
    QPoint m_ownerPosAtPress;
    QPoint m_mousePosAtPress;
    QSize m_buttonSize = QSize(20, 20);
    QWidget *m_pOwner;
    QToolButton *m_pBtnMin;
    QToolButton *m_pBtnMax;
    QToolButton *m_pBtnClose;
    bool m_bSimple = false;
};
