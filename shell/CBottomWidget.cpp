/*
 * Builds the strip from its form and gives its four labels one common look, set on each label
 * rather than on the strip.
 */
#include "CBottomWidget.h"

#include "ui_CBottomWidget.h"

CBottomWidget::CBottomWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CBottomWidget)
{
    ui->setupUi(this);
    const QString look = QStringLiteral("color:rgb(92,101,118);font-family:Arial Black;font-size:16px;");
    for (QWidget *label : {ui->labelUserTag, ui->labelUser, ui->labelTimeTag, ui->labelTime})
        label->setStyleSheet(look);
}

CBottomWidget::~CBottomWidget() = default;
