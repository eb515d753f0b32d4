#pragma once
#include "widgets/CDropWidget.h"

#include <QList>

class QCheckBox;

namespace Ui {
class CBatchUpgradeWidget;
}

// Function page 47: every added device with a check box; one firmware file goes to all checked
// devices in one batch, and each row shows its device's stage, progress and failure reason.
class CBatchUpgradeWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CBatchUpgradeWidget(QWidget *parent = nullptr);
    ~CBatchUpgradeWidget() override;

    void initGroupList();

    const QList<long> &upgradeDevices() const { return m_upgradeIds; }

    static constexpr int PathLimit = 256;
    enum Column { CheckColumn = 0, ProgressColumn = 5, ResultColumn = 6 };

public slots:
    void onBtnUpgradeFileBroswe();
    void onBtnUpgrade();
    void onComboBoxGroupCurrentIndexChanged(int index);
    void onSelectAllChanged(int state);
    void onSelectAllIPCChanged(int state);
    void onSelectAllDVRChanged(int state);
    void onSelectAllNVRChanged(int state);
    void onUpdateDeviceBatchUpgradeProgress(long device, long, int kind, int percent, int stage, int result);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The kind boxes only exclude each other and Select All.
    void uncheckOthers(int state, const QList<QCheckBox *> &others);

    Ui::CBatchUpgradeWidget *m_ui;
    QList<long> m_upgradeIds;
    bool m_bSelectReady = false; // clear while the page itself changes check states
};
