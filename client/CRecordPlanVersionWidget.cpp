#include "CRecordPlanVersionWidget.h"

#include "core/CAppVersionInfo.h"
#include "ui_CRecordPlanVersionWidget.h"

namespace {

// The Device Set tab's limit of planned channels.
constexpr int MaxPlanChannels = 36;

} // namespace

CRecordPlanVersionWidget::CRecordPlanVersionWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CRecordPlanVersionWidget)
{
    ui->setupUi(this);
    // Read once, when the tab is built; a missing file or key leaves its label empty.
    const sVersionInfo runner = CAppVersionInfo().recordPlanVersionInfo();
    ui->labelName2->setText(runner.strAppName);
    ui->labelMaxSupportChannels2->setText(QString::number(MaxPlanChannels));
    ui->labelVersion2->setText(runner.strVersion);
}

CRecordPlanVersionWidget::~CRecordPlanVersionWidget() = default;
