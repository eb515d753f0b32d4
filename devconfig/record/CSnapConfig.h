#pragma once
#include "devconfig/CConfigPageBase.h"

class CWeekSheetEditor;
struct SDK_SnapshotConfig;

namespace Ui {
class CSnapConfig;
}

// The bound channel's snapshots (type 38): the pre-snapshot count, the mode and the weekly
// schedule with the kinds each section covers.
class CSnapConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CSnapConfig(QWidget *parent = nullptr);
    ~CSnapConfig() override;

    void onEnableAllControl(bool enable);
    void enableTimeWindow(bool enable);
    void saveWeekInfo(int day);
    bool checkTime() const;

    Ui::CSnapConfig *form() const { return m_pUi; }
    SDK_SnapshotConfig *record() const { return m_pRecord; }
    CWeekSheetEditor *weekSheet() const { return m_pWeek; }

signals:
    void returnToMainPanel();

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onWeekChanged(int index);
    void onModeChanged();
    void onOK();
    void onApply();
    void onPrePictureChanged(const QString &text);

private:
    bool validate();

    Ui::CSnapConfig *m_pUi;
    SDK_SnapshotConfig *m_pRecord = nullptr;
    CWeekSheetEditor *m_pWeek = nullptr;
    bool m_weekAttached = false;
};
