#pragma once
#include <QToolButton>

class QLabel;

// The picture button of a home-page button panel; its caption is a sibling label that follows it.
class CFunToolButton : public QToolButton
{
    Q_OBJECT
public:
    CFunToolButton(QWidget *parent, QSize size);

    void setConfigName(const QString &normal, const QString &hover, const QString &pressed, const QString &disabled,
                       int kind);
    void setIndex(int index, const QString &caption);
    int index() const { return m_nIndex; }
    QLabel *caption() const { return m_pCaption; }

signals:
    void btnClicked(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QLabel *m_pCaption;
    QString m_normal, m_hover, m_pressed, m_disabled;
    int m_nKind = 0;
    int m_nIndex = -1;
};
