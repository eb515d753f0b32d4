#include "CMyCloudWidget.h"

#include "ui_CMyCloudWidget.h"

CMyCloudWidget::CMyCloudWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CMyCloudWidget)
{
    ui->setupUi(this);
}

CMyCloudWidget::~CMyCloudWidget() = default;
