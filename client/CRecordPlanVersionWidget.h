#pragma once
// The record plan's "Version" tab: the runner's name and version from version.txt, and the
// number of channels a plan holds.
#include <QWidget>
#include <memory>

namespace Ui {
class CRecordPlanVersionWidget;
}

class CRecordPlanVersionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CRecordPlanVersionWidget(QWidget *parent = nullptr);
    ~CRecordPlanVersionWidget() override;

private:
    std::unique_ptr<Ui::CRecordPlanVersionWidget> ui;
};
