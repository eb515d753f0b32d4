#pragma once
#include <QScopedPointer>
#include <QWidget>

namespace Ui {
class CMyCloudWidget;
}

// Function page 16: a cloud-server form that as yet keeps and sends nothing.
class CMyCloudWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CMyCloudWidget(QWidget *parent = nullptr);
    ~CMyCloudWidget() override;

private:
    QScopedPointer<Ui::CMyCloudWidget> ui;
};
