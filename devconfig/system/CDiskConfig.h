#pragma once
#include "devconfig/CConfigPageBase.h"

class QModelIndex;
class QResizeEvent;
class QStandardItemModel;
struct STORAGEDEVICEINFO_CONFIG;
struct Tulmo_DiskControl;
struct Tulmo_DiskEntry;
struct Tulmo_TimeEntry;

namespace Ui {
class CDiskConfig;
}

// The device's disks, partition by partition (type 36), and the operations on them: set use,
// format, recover and partition. Each operation fills the record's disk-control block and saves
// the whole record; its result comes back through the frame's storage relay.
class CDiskConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CDiskConfig(QWidget *parent = nullptr);
    ~CDiskConfig() override;

    static QString sizeText(qint64 megabytes);
    static QString timeText(const Tulmo_TimeEntry &entry);
    // The partition dialog's presets for one disk entry: every partition but the snapshot ones
    // for the record partition, the (last) snapshot partition for the picture partition.
    static void partitionPresets(const Tulmo_DiskEntry &disk, int *recordMB, int *pictureMB);

    void onEnableAllControl(bool enable);
    Ui::CDiskConfig *form() const { return m_pUi; }
    STORAGEDEVICEINFO_CONFIG *record() const { return m_pRecord; }
    QStandardItemModel *model() const { return m_pModel; }
    int selectedDiskNumber() const { return m_nSelectedDisk; }
    int selectedPartition() const { return m_nSelectedPartition; }
    int selectedDiskPosition() const { return m_nSelectedPosition; }

signals:
    void returnToMainPanel();
    void getConfigByRefush(int nType, char *pBuffer, int nLength);

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onClickedTableViewDisk(const QModelIndex &index);
    void onClickedBtnReadWriteDisk();
    void onClickedBtnSnapshotDisk();
    void onClickedBtnReadOnlyDisk();
    void onClickedBtnRedundantDisk();
    void onClickedBtnFormatDisk();
    void onClickedBtnRecoverDisk();
    void onClickedBtnPartitionDisk();
    void onUpdateSaveOpertionStorageInfoResult(long lDeviceID, int nChannel, int nConfigType, int nResult);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Set use, format or recover of the selected partition, after the operator's yes.
    void runOperation(int operation, int newUse, const char *question);
    bool hasSelection() const;
    // The control block zeroed, with the operation and the disk's place in the record.
    Tulmo_DiskControl &freshControl(int operation, int diskPosition);
    bool askToExecute(const QString &question) const;
    void clearSelection();

    Ui::CDiskConfig *m_pUi;
    STORAGEDEVICEINFO_CONFIG *m_pRecord = nullptr;
    QStandardItemModel *m_pModel;
    int m_nSelectedDisk = -1;
    int m_nSelectedPartition = -1;
    int m_nSelectedPosition = -1;
};
