/*
 * Turns mouse input on the tree into signals. A press lets QTreeView move the current index first
 * and then caches that row's device and channel; a later move beyond the drag distance sends the
 * cached pair out as dragStart. A release in the left zone of a checkable row flips its check
 * state instead of reaching the base class.
 */
#include "CDeviceTreeView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>

#include "facade/CModelManager.h"

CDeviceTreeView::CDeviceTreeView(QWidget *parent, DeviceTreeType type)
    : QTreeView(parent)
    , m_type(type)
{
    verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

// Selecting from code takes the same leftClicked path as a press. An invalid index clears the
// current row and is still announced, so receivers must test it.
void CDeviceTreeView::currentIndexChanged(QModelIndex index)
{
    setCurrentIndex(index);
    emit leftClicked(index);
}

void CDeviceTreeView::selectDevice(long deviceId)
{
    QStandardItemModel *model = CModelManager::Instance()->getModel(ModelDeviceTree);
    QStandardItem *item = model ? CModelManager::Instance()->findDeviceItem(ModelDeviceTree, deviceId) : nullptr;
    currentIndexChanged(item ? model->indexFromItem(item) : QModelIndex());
}

// Device 0 means there is nothing to drag. A device row leaves the channel at -1 for the whole
// device, except an IPC, which counts as its own channel 0.
void CDeviceTreeView::getCurrentIndexData(QModelIndex index)
{
    m_device = 0;
    m_channel = -1;
    if (!index.isValid())
        return;
    const int kind = index.data(RoleItemKind).toInt();
    if (kind == TreeItemChannel) {
        m_device = long(index.data(RoleOwnerDevice).toLongLong());
        m_channel = index.data(RoleId).toInt();
    } else if (kind == TreeItemDevice) {
        if (index.data(RoleIsIPC).toInt() == 1)
            m_channel = 0;
        m_device = long(index.data(RoleId).toLongLong());
        // An offline device keeps its channel but loses its id, which is enough for startDrag to
        // refuse it.
        if (index.data(RoleOnline).toInt() < 1)
            m_device = 0;
    }
}

void CDeviceTreeView::startDrag()
{
    if (m_device > 0 && (m_type == DeviceTreeLive || m_type == DeviceTreeRecordPlan))
        emit dragStart(m_device, m_channel, int(m_type));
}

void CDeviceTreeView::mousePressEvent(QMouseEvent *event)
{
    QTreeView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_pressPos = event->pos();
    const QModelIndex index = currentIndex();
    getCurrentIndexData(index);
    if (!index.isValid())
        return;
    // The whole button set is compared, so a press with both buttons held sends neither signal.
    if (event->buttons() == Qt::RightButton)
        emit rightClicked(index);
    else if (event->buttons() == Qt::LeftButton)
        emit leftClicked(index);
}

void CDeviceTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid() && index.data(Qt::CheckStateRole).isValid()) {
        const QRect row = visualRect(index);
        const QRect zone(row.left(), row.top(), kCheckZoneWidth + 1, row.height());
        if (zone.contains(event->pos())) {
            // Only an unchecked row becomes checked; a partially checked one is cleared.
            const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Unchecked;
            model()->setData(index, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
            emit checkChanged(index);
            // The base class must not see this release: it would pass it to the delegate, which
            // can toggle the box a second time.
            return;
        }
    } else if (!index.isValid() && event->button() == Qt::RightButton) {
        emit triggerBackContext();
    }
    QTreeView::mouseReleaseEvent(event);
}

void CDeviceTreeView::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton)
        && (event->pos() - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
        startDrag();
    QTreeView::mouseMoveEvent(event);
}
