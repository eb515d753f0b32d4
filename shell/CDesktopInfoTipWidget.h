#pragma once
#include <QScopedPointer>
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

private:
    QScopedPointer<Ui::CDesktopInfoTipWidget> ui;
    QMenu *m_pMenu = nullptr;
    bool m_bShown = true;
};
