#pragma once
#include <QPoint>
#include <QTreeView>

#include "DeviceTreeTypes.h"

// The tree view inside every device tree: reports presses on rows, toggles check boxes from a
// zone at the left of the row and turns a drag gesture on a device or channel into dragStart;
// whoever receives dragStart builds the drag.
class CDeviceTreeView : public QTreeView
{
    Q_OBJECT
public:
    static constexpr int kCheckZoneWidth = 25;

    CDeviceTreeView(QWidget *parent, DeviceTreeType type);

    void currentIndexChanged(QModelIndex index);
    void selectDevice(long deviceId);
    void getCurrentIndexData(QModelIndex index);
    void startDrag();

    DeviceTreeType treeType() const { return m_type; }
    long currentDevice() const { return m_device; }
    int currentChannel() const { return m_channel; }

signals:
    void leftClicked(QModelIndex);
    void rightClicked(QModelIndex);
    void checkChanged(QModelIndex);
    void triggerBackContext();
    void dragStart(long, int, int);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    using QTreeView::startDrag;

    QPoint m_pressPos;
    long m_device = 0;
    int m_channel = -1;
    DeviceTreeType m_type;
};
