#pragma once
#include <QAbstractItemDelegate>

#include "widgets/CDropWidget.h"

class CChoiceGroupdlg;
class CDeviceEditDlg;
class CDeviceLoginDlg;
class CModifyDeviceIP;
class CShowDimenCode;
class QButtonGroup;
class QCheckBox;
class QModelIndex;
class QStandardItemModel;
struct Tulmo_DeviceInfo;
namespace Ui {
class DeviceManagerWidget;
}

// Function page 6, "Device Manager": the devices a network search found (model 5) above the
// devices added to the client (model 6), with their buttons, row operations, counters, and the
// export and import of the device list. Every change goes through the facade.
class CDeviceManagerWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CDeviceManagerWidget(QWidget *parent = nullptr);
    ~CDeviceManagerWidget() override;

    void setClickedTableRow(long deviceId);

protected slots:
    void onSearchDevice();
    void onIPV6Search();
    void onAddSearchedDevice();
    void onAddManual();
    void onAddGroup();
    void onRemoveDevice();
    void onBackupDevice();
    void onImportDevice();
    void onDeviceRowAdded(const QModelIndex &parent, int first, int last);
    void onDeviceInfo(int deviceId);
    void onModifyIP(int deviceId);
    void onRefreshDeviceStatusInfo(int deviceId);
    void onShowDimenCode(int deviceId);
    void onSelectAllSearchDevices(int state);
    void onSelectAllExistDevices(int state);
    void onIPSaved(int row, const QString &ip, int port, const QString &submask, const QString &gateway);
    void onCloseEditDeviceName(QWidget *editor, QAbstractItemDelegate::EndEditHint hint);
    void onEnableAutoModDeviceIP(int state);
    void onEnableSearchShowAddedDevices(int state);
    void onClickedExistingDevicesTable(const QModelIndex &index);
    void onClickedsearchedDevicesTable(const QModelIndex &index);
    void onRemoveDeviceGroupBtn(long deviceId);
    void onUpdateOemDeviceStatusInfo(long deviceId);
    void onUpdateAllDevicesNum();
    void onUpdataGroupInfo(long group);
    void onSearchDeviceEnded() {}

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setUpSearchTable();
    // The added devices' columns: their shares of the table, then what titles and shown rows
    // need, taken from the columns that can spare it.
    void fitAddedColumns();
    void scheduleAddedColumns();
    void setUpAddedTable();
    // The cells of disk status, record status and actions of one added-device row; rows that
    // exist when the page is built get the sizes and fillers of that case.
    void addRowWidgets(int row, bool atConstruction);
    QCheckBox *addSelectAllBox(QWidget *table, const QMargins &margins);
    // The account found devices are added with; false when the operator declined to give one.
    bool searchedDeviceLogin(QString *user, QString *password);
    // Puts the stored name back into every row of the device.
    void restoreDeviceName(long deviceId, const QString &name);
    int importDevices(const QString &path);
    QString userSettingsFile() const;

    Ui::DeviceManagerWidget *m_ui;
    QButtonGroup *m_pEditGroup;
    QButtonGroup *m_pModifyIPGroup;
    QButtonGroup *m_pDimenCodeGroup;
    QButtonGroup *m_pRefreshGroup;
    QButtonGroup *m_pDiskStatusGroup;
    QButtonGroup *m_pRecordStatusGroup;
    CDeviceEditDlg *m_pDeviceEditDlg;
    CModifyDeviceIP *m_pModifyDeviceIP = nullptr;
    QCheckBox *m_pSelectAllSearched = nullptr;
    QCheckBox *m_pSelectAllExisting = nullptr;
    CShowDimenCode *m_pShowDimenCode;
    CChoiceGroupdlg *m_pChoiceGroupdlg;
    CDeviceLoginDlg *m_pLoginDlg = nullptr;
    long m_nGroupId = 0;
    bool m_bColumnsDue = false;
};
