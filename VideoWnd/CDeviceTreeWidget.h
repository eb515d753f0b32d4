/*
 * Declares a panel whose child widgets and action are Qt children and live as long as it does; the
 * accessors lend them out without giving up ownership. The panel itself holds only the last used
 * view row as state, since ticked channels stay in the shared check model and are gathered anew on
 * each request.
 */
#pragma once
#include <QFrame>
#include <QList>
#include <QPersistentModelIndex>

#include "DeviceTreeTypes.h"

class CDeviceTree;
class CMyListView;
class QAction;
class QSignalMapper;
class QToolButton;

// The device tree panel beside a page's windows or settings: the device tree of the page's
// purpose and, for live view and the tour editor, a second sheet with the saved views. It
// relays the tree's signals under the same names.
class CDeviceTreeWidget : public QFrame
{
    Q_OBJECT
public:
    CDeviceTreeWidget(QWidget *parent, DeviceTreeType type);

    // Channels come in tree order; an empty list means nothing is ticked.
    QList<SELECT_CHANNEL> getSelectedChannels() const;
    void clearSelectedChannels();
    void seleteDevice(long deviceId);

    CDeviceTree *deviceTree() const { return m_pTree; }
    CMyListView *viewList() const { return m_pViewList; }
    QToolButton *devicesButton() const { return m_pDevicesButton; }
    QToolButton *viewButton() const { return m_pViewButton; }
    QAction *removeAction() const { return m_pRemoveAction; }
    DeviceTreeType treeType() const { return m_type; }

signals:
    void realPlay(long, int, int, int);
    void stopRealPlay(long, int);
    void playDevice(long, int);
    void stopDevice(long);
    void rebootDevice(long);
    void synDeviceTime(long);
    void devAlarmOut(long, int);
    void syncDeviceTimeByGroup(long);
    void talk(long);
    void removeGroup(long);
    // Sent once per ticked channel by onGetSelectedChannels, ahead of noticeHasSelectedChannels.
    void channelSelected(long device, int channel);
    // Sent with true only; an empty selection shows a message instead.
    void noticeHasSelectedChannels(bool);
    void channelClicked(long, int);
    void doubleClickedView(int);
    void addDeviceToRecordPlan(long, int, QString);
    void dragStart(long, int, int);
    void autoRealPlayByGroup(long, int);
    void loginDevice(long);
    void logoutDevice(long);

public slots:
    void onGetSelectedChannels();
    void onChangeDeviceTreeStatue(int);
    void onSelectDeviceChannel(long deviceId, int channel);
    void onViewRowClicked(QModelIndex index);
    void onViewRowDoubleClicked(QModelIndex index);
    void onViewRightClicked(QModelIndex index);
    void onViewCommand(int command);

private:
    CDeviceTree *m_pTree = nullptr;
    DeviceTreeType m_type;
    CMyListView *m_pViewList = nullptr;
    QAction *m_pRemoveAction = nullptr;
    QSignalMapper *m_pCommandMapper = nullptr;
    // The view row last clicked, double-clicked or right-clicked. It follows the model's row moves
    // and becomes invalid when the row is removed.
    QPersistentModelIndex m_currentViewIndex;
    QToolButton *m_pDevicesButton = nullptr;
    QToolButton *m_pViewButton = nullptr;
};
