#pragma once
// The record plan's "Disk Set" tab: the space kept free, file length, overwrite, alarm record
// delay and the disks plan recording uses, saved to the user's settings.
#include <QList>
#include <QString>
#include <QWidget>
#include <cstddef>

#include "RecordVolumes.h"
#include "widgets/NumberFields.h"

class QStandardItemModel;

namespace Ui {
class CRecordPlanDiskSetWidget;
}

// One disk of the list; capacities in GB.
struct tagTulmo_DiskInfo
{
    unsigned char unused[2];
    unsigned char flags; // bit 0: the disk cannot be chosen
    char name[69];
    unsigned long long total;
    unsigned long long used;
    unsigned long long remaining;
};
static_assert(offsetof(tagTulmo_DiskInfo, flags) == 2, "tagTulmo_DiskInfo");
static_assert(offsetof(tagTulmo_DiskInfo, total) == 72, "tagTulmo_DiskInfo");
static_assert(sizeof(tagTulmo_DiskInfo) == 96, "tagTulmo_DiskInfo");

class CRecordPlanDiskSetWidget : public QWidget
{
    Q_OBJECT
public:
    using SpaceQuery = bool (*)(const QString &path, tarvik::VolumeSpace *space);
    // How the disk list learns a volume's size; tests put in their own.
    static SpaceQuery &spaceQuery();

    explicit CRecordPlanDiskSetWidget(QWidget *parent = nullptr);
    ~CRecordPlanDiskSetWidget() override;

    void getDiskInfo();
    void showDiskInfo();
    void removeAllDiskInfo();
    bool IsDiskUsed(const QString &name) const;
    QString getSelectDiskInfo() const;

    const QList<tagTulmo_DiskInfo> &disks() const { return m_disks; }
    QStandardItemModel *model() const { return m_pModel; }
    Ui::CRecordPlanDiskSetWidget *form() const { return ui; }

public slots:
    void onBtnSave();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::CRecordPlanDiskSetWidget *ui;
    QStandardItemModel *m_pModel;
    QList<tagTulmo_DiskInfo> m_disks;
    NumberFields m_numbers{this};
};
