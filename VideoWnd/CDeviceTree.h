#pragma once
#include <QFrame>
#include <QPersistentModelIndex>

#include "DeviceTreeTypes.h"

class CDeviceTreeView;
class FilterWidget;
class QAction;
class QMenu;
class QStandardItem;
class QStandardItemModel;

// The operator's device tree: a filter above a view of one of the shared tree models. Clicks,
// double-clicks and the context menu become signals that the page holding the tree carries
// out. The tree keeps no device data: it reads the model rows and the facade's records.
class CDeviceTree : public QFrame
{
    Q_OBJECT
public:
    // The command codes of onDeviceOperation and of the menu entries.
    enum Command {
        CmdMainStream = 0,
        CmdExtraStream = 1,
        CmdClose = 2,
        CmdOpenAllMain = 3,
        CmdOpenAllSub = 4,
        CmdCloseAll = 5,
        CmdReboot = 8,
        CmdSyncTime = 9,
        CmdRemoveGroup = 10,
        CmdTalk = 11,
        CmdConfig = 12,
        CmdSyncGroupTime = 13,
        CmdAddToRecordPlan = 14,
        CmdAutoPlayMain = 15,
        CmdAutoPlaySub = 16,
        CmdLogin = 17,
        CmdLogout = 18,
        CmdAlarmOut = 19, // data 19 + n: alarm output n
    };

    CDeviceTree(QWidget *parent, DeviceTreeType type);

    void selectItem(QStandardItem *item);
    void selectDevice(long deviceId);

    // The context menu of a row as onRightClicked shows it.
    void fillMenu(QMenu *menu, const QModelIndex &index);

    DeviceTreeType treeType() const { return m_type; }
    CDeviceTreeView *view() const { return m_pTreeView; }
    FilterWidget *filter() const { return m_pFilter; }
    QModelIndex currentIndex() const { return m_currentIndex; }
    QStandardItemModel *model() const;

    // Vendors whose settings the client edits itself; others offer their own web page.
    static bool isConfigurableVendor(int vendor);

signals:
    void realPlay(long lDeviceID, int nChannel, int nStream, int nSource);
    void stopRealPlay(long lDeviceID, int nChannel);
    void playDevice(long lDeviceID, int nStream);
    void stopDevice(long lDeviceID);
    void rebootDevice(long);
    void synDeviceTime(long);
    void devAlarmOut(long, int);
    void syncDeviceTimeByGroup(long);
    void removeGroup(long);
    void talk(long);
    void config(long);
    void loginDevice(long);
    void logoutDevice(long);
    void channelClicked(long, int);
    void addDeviceToRecordPlan(long lDeviceID, int nChannel, QString strName);
    void dragStart(long, int, int);
    void autoRealPlayByGroup(long, int);

public slots:
    void onLeftClicked(QModelIndex index);
    void onDoubleClicked(QModelIndex index);
    void onRightClicked(QModelIndex index);
    void onCommand(QAction *action);
    void onDeviceOperation(int nType, long id, int channel, Triggered_Source emSource);
    void onCheckChanged(QModelIndex index);
    void onRowsInsert(QModelIndex parent, int first, int last);
    void onFliterChanged(QString text);

private:
    void openConfig(long device);
    void addToRecordPlan(long device, int channel);

    // Follows the model's changes, so a row that goes while a menu is open is not mistaken.
    QPersistentModelIndex m_currentIndex;
    FilterWidget *m_pFilter = nullptr;
    CDeviceTreeView *m_pTreeView = nullptr;
    DeviceTreeType m_type;
};
