#pragma once
#include "CWeekSchedulePage.h"

struct SDK_SnapshotConfig;

namespace Ui {
class CSnapConfig;
}

// The bound channel's snapshots (type 38): the pre-snapshot count, the mode and the weekly
// schedule with the kinds each section covers.
class CSnapConfig : public CWeekSchedulePage
{
    Q_OBJECT
public:
    explicit CSnapConfig(QWidget *parent = nullptr);
    ~CSnapConfig() override;

    Ui::CSnapConfig *form() const { return m_pUi; }
    SDK_SnapshotConfig *record() const { return m_pRecord; }

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;

private:
    Ui::CSnapConfig *m_pUi;
    SDK_SnapshotConfig *m_pRecord = nullptr;
};
