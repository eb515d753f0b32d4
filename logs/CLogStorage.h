#pragma once
#include "widgets/CBoxDialog.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

class QCheckBox;
class QToolButton;

// Where a device keeps its own log (configuration type 340): in memory, and in flash as well.
// The device log tab loads it from the device's answer and shows the save result.
class CLogStorage : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CLogStorage(QWidget *parent = nullptr);

    void initLogStorageSet(long device, Tulmo_LogStorage *record);
    long device() const { return m_device; }

    QCheckBox *memoryBox() const { return m_pMemory; }
    QCheckBox *flashBox() const { return m_pFlash; }
    QToolButton *saveButton() const { return m_pSave; }
    QToolButton *cancelButton() const { return m_pCancel; }

public slots:
    void onCheckBoxMemoryClicked();
    void onSave();

private:
    QCheckBox *m_pMemory;
    QCheckBox *m_pFlash;
    QToolButton *m_pSave;
    QToolButton *m_pCancel;
    Tulmo_LogStorage m_record{0, 0};
    long m_device = -1;
};
