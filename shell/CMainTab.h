#pragma once
#include <QWidget>

#include "widgets/FunctionTypes.h"

class QToolButton;

// One tab of the main tab bar: a large checkable button with the page's icon and title,
// and a small close button that shows while the mouse is over a closable tab.
class CMainTab : public QWidget
{
    Q_OBJECT
public:
    explicit CMainTab(QWidget *parent = nullptr);

    void setTabInfo(const sTabInfo &info, int wrapped);
    sTabInfo tabInfo() const { return m_info; }
    QToolButton *button() const { return m_pButton; }
    QToolButton *closeButton() const { return m_pCloseButton; }
    void setChecked(bool checked);

signals:
    void closed(QToolButton *button);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *m_pButton;
    QToolButton *m_pCloseButton;
    sTabInfo m_info;
};
