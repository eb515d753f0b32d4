#include "CDeviceTreeWidget.h"

#include "facade/CModelManager.h"
#include "shell/FancyMessageBox.h"

#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QStandardItemModel *checkModel() { return CModelManager::Instance()->getModel(ModelDeviceCheckTree); }

// Walks the checkable tree in order: group, device, channel.
template <typename Visit> void forEachDevice(QStandardItemModel *model, Visit visit)
{
    if (!model)
        return;
    for (int g = 0; g < model->rowCount(); ++g) {
        QStandardItem *group = model->item(g);
        if (!group || group->data(RoleItemKind).toInt() != TreeItemGroup)
            continue;
        for (int d = 0; d < group->rowCount(); ++d) {
            if (QStandardItem *device = group->child(d))
                visit(device);
        }
    }
}

} // namespace

CDeviceTreeWidget::CDeviceTreeWidget(QWidget *parent, DeviceTreeType type)
    : QFrame(parent)
    , m_tree(new QTreeView(this))
    , m_type(type)
{
    setObjectName(QStringLiteral("DeviceTreeWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tree->setObjectName(QStringLiteral("DeviceProjectTable"));
    m_tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tree->setHeaderHidden(true);
    m_tree->setModel(checkModel());
    layout->addWidget(m_tree);
}

QList<SELECT_CHANNEL> CDeviceTreeWidget::getSelectedChannels() const
{
    QList<SELECT_CHANNEL> channels;
    forEachDevice(checkModel(), [&](QStandardItem *device) {
        const long id = long(device->data(RoleId).toLongLong());
        if (device->checkState() == Qt::Checked && device->data(RoleIsIPC).toInt() == 1) {
            channels.append({id, 0});
            return;
        }
        for (int c = 0; c < device->rowCount(); ++c) {
            QStandardItem *channel = device->child(c);
            if (channel && channel->checkState() == Qt::Checked)
                channels.append({id, c});
        }
    });
    return channels;
}

void CDeviceTreeWidget::clearSelectedChannels()
{
    forEachDevice(checkModel(), [](QStandardItem *device) {
        if (device->data(RoleIsIPC).toInt() == 1) {
            device->setCheckState(Qt::Unchecked);
            return;
        }
        for (int c = 0; c < device->rowCount(); ++c) {
            if (QStandardItem *channel = device->child(c))
                channel->setCheckState(Qt::Unchecked);
        }
    });
}

void CDeviceTreeWidget::onGetSelectedChannels()
{
    const QList<SELECT_CHANNEL> channels = getSelectedChannels();
    if (channels.isEmpty()) {
        FancyMessageBox::showMessage(tr("Select Some Channels Please!"));
        return;
    }
    for (const SELECT_CHANNEL &c : channels)
        emit channelSelected(c.device, c.channel);
    emit noticeHasSelectedChannels(true);
}

void CDeviceTreeWidget::onChangeDeviceTreeStatue(int) { clearSelectedChannels(); }
