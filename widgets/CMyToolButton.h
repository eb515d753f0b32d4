#pragma once
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <QVariant>

// A tool button that shows a companion widget while checked, keeps values by role,
// and may paint itself from four state pictures.
class CMyToolButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CMyToolButton(const QString &text = QString(), QWidget *parent = nullptr);

    void setWidget(QWidget *widget);
    QWidget *widget() const { return m_pWidget; }
    QVariant data(int role) const { return m_values.value(role); }
    void setData(int role, const QVariant &value) { m_values.insert(role, value); }
    void setImage(const QString &normal, const QString &pressed, const QString &hover, const QString &disabled,
                  const QRect &part);
    bool hasImages() const { return m_bImageSet; }
    // The picture painting uses now (tests and subclasses look at it).
    QBrush currentBrush() const { return m_currentBrush; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void checkStateSet() override;

private:
    void setBrushFrom(const QPixmap &pixmap);

    QPointer<QWidget> m_pWidget;
    QMetaObject::Connection m_widgetLink;
    QMap<int, QVariant> m_values;
    bool m_bImageSet = false;
    QPixmap m_normal, m_hover, m_pressed, m_disabled;
    QBrush m_currentBrush;
};
