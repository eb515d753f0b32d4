#pragma once
#include <QFrame>
#include <QList>

class QTreeView;

// Purpose of a device tree panel.
enum DeviceTreeType {
    DeviceTreeLive = 0,
    DeviceTreePlaybackSearch = 1,
    DeviceTreeLocalRecordSearch = 2,
    DeviceTreeTourProject = 7,
    DeviceTreeDeviceConfig = 8,
    DeviceTreeRecordPlan = 9,
};

// One checked channel.
struct SELECT_CHANNEL
{
    long device;
    int channel; // from 0; 0 for an IP camera
};

// The device tree panel beside a page's windows. This form carries what the playback
// searches use: the checkable device tree, its checked channels and clearing them.
class CDeviceTreeWidget : public QFrame
{
    Q_OBJECT
public:
    CDeviceTreeWidget(QWidget *parent, DeviceTreeType type);

    QList<SELECT_CHANNEL> getSelectedChannels() const;
    void clearSelectedChannels();
    QTreeView *treeView() const { return m_tree; }

signals:
    void channelSelected(long device, int channel);
    void noticeHasSelectedChannels(bool);

public slots:
    void onGetSelectedChannels();
    void onChangeDeviceTreeStatue(int);

private:
    QTreeView *m_tree = nullptr;
    DeviceTreeType m_type;
};
