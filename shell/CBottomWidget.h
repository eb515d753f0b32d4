#pragma once
#include <QScopedPointer>
#include <QWidget>

namespace Ui {
class CBottomWidget;
}

// The main window's status strip: user and time labels; the window keeps it hidden.
class CBottomWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CBottomWidget(QWidget *parent = nullptr);
    ~CBottomWidget() override;

private:
    QScopedPointer<Ui::CBottomWidget> ui;
};
