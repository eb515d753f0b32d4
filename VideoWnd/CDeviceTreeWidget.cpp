/*
 * Builds the panel and moves data between its two sheets, the shared models and the page. Tree
 * signals pass straight through, while ticked channels are read from the shared check model only
 * when somebody asks for them. For the saved views, each click stores the row in
 * m_currentViewIndex, and the context menu's command later acts on that stored row. A view is
 * removed at the facade first and from the list only after that succeeded.
 */
#include "CDeviceTreeWidget.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QSignalMapper>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include "CDeviceTree.h"
#include "DeviceTreeRows.h"
#include "CMyListView.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "widgets/FancyMessageBox.h"

namespace {

// Mapping id of the remove action; the signal mapper hands it to onViewCommand, which ignores
// other values.
constexpr int kRemoveView = 0;

QStandardItemModel *checkModel() { return CModelManager::Instance()->getModel(ModelDeviceCheckTree); }

// The checked channels of the checkable tree in tree order: group, device, channel. Only
// fully checked rows count.
template <typename Take> void forEachCheckedChannel(Take take)
{
    forEachDeviceRow(checkModel(), [&](QStandardItem *, int, QStandardItem *device) {
        const long id = long(device->data(RoleId).toLongLong());
        // A ticked IPC is reported as channel 0 and its child rows are skipped. The return ends
        // only this device's visit, and the walk goes on with the next one.
        if (device->checkState() == Qt::Checked && device->data(RoleIsIPC).toInt() == 1) {
            take(SELECT_CHANNEL{id, 0});
            return;
        }
        // The channel number is the row position under the device: with rows 0 and 2 of device 7
        // ticked, take receives {7, 0} and {7, 2}. The recorder's own check state is not
        // consulted, so a partly ticked one still yields its channels.
        for (int c = 0; c < device->rowCount(); ++c) {
            QStandardItem *channel = device->child(c);
            if (channel && channel->checkState() == Qt::Checked)
                take(SELECT_CHANNEL{id, c});
        }
    });
}

QToolButton *titleButton(const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("DeviceTreeTitleButton"));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFixedHeight(25);
    button->setText(text);
    return button;
}

} // namespace

CDeviceTreeWidget::CDeviceTreeWidget(QWidget *parent, DeviceTreeType type)
    : QFrame(parent)
    , m_type(type)
{
    setObjectName(QStringLiteral("DeviceTreeWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_pDevicesButton = titleButton(tr("Devices"), this);
    m_pTree = new CDeviceTree(this, type);
    m_pTree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pTree->setObjectName(QStringLiteral("DeviceProjectTable"));
    m_pViewButton = titleButton(tr("View"), this);
    m_pViewList = new CMyListView(this);
    m_pViewList->setObjectName(QStringLiteral("ViewProjectTable"));
    m_pViewList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pViewList->setModel(CModelManager::Instance()->getModel(ModelTreeWidgetTree));
    // Double-click is left out because it opens the view through onViewRowDoubleClicked; a click
    // on a row already selected or the edit key can still start editing.
    m_pViewList->setEditTriggers(QAbstractItemView::EditTriggers(QAbstractItemView::AllEditTriggers)
                                 & ~QAbstractItemView::EditTriggers(QAbstractItemView::CurrentChanged
                                                                    | QAbstractItemView::DoubleClicked));
    // The panel starts on the device sheet. The two title buttons below swap the sheets, each
    // showing one and hiding the other.
    m_pViewList->hide();
    layout->addWidget(m_pDevicesButton);
    layout->addWidget(m_pTree);
    layout->addWidget(m_pViewButton);
    layout->addWidget(m_pViewList);

    m_pRemoveAction = new QAction(tr("Remove"), this);
    m_pCommandMapper = new QSignalMapper(this);
    // The action is made once and outlives the menus that show it. Its trigger takes the route
    // action, mapper, onViewCommand(0).
    m_pCommandMapper->setMapping(m_pRemoveAction, kRemoveView);
    connect(m_pRemoveAction, &QAction::triggered, m_pCommandMapper, qOverload<>(&QSignalMapper::map));
    connect(m_pCommandMapper, &QSignalMapper::mappedInt, this, &CDeviceTreeWidget::onViewCommand);

    connect(m_pDevicesButton, &QToolButton::clicked, this, [this] {
        m_pTree->show();
        m_pViewList->hide();
    });
    connect(m_pViewButton, &QToolButton::clicked, this, [this] {
        m_pTree->hide();
        m_pViewList->show();
    });

    // Signal to signal: nothing is checked or changed on the way, so argument order and meaning
    // are those of CDeviceTree.
    connect(m_pTree, &CDeviceTree::realPlay, this, &CDeviceTreeWidget::realPlay);
    connect(m_pTree, &CDeviceTree::stopRealPlay, this, &CDeviceTreeWidget::stopRealPlay);
    connect(m_pTree, &CDeviceTree::playDevice, this, &CDeviceTreeWidget::playDevice);
    connect(m_pTree, &CDeviceTree::stopDevice, this, &CDeviceTreeWidget::stopDevice);
    connect(m_pTree, &CDeviceTree::rebootDevice, this, &CDeviceTreeWidget::rebootDevice);
    connect(m_pTree, &CDeviceTree::synDeviceTime, this, &CDeviceTreeWidget::synDeviceTime);
    connect(m_pTree, &CDeviceTree::devAlarmOut, this, &CDeviceTreeWidget::devAlarmOut);
    connect(m_pTree, &CDeviceTree::syncDeviceTimeByGroup, this, &CDeviceTreeWidget::syncDeviceTimeByGroup);
    connect(m_pTree, &CDeviceTree::talk, this, &CDeviceTreeWidget::talk);
    connect(m_pTree, &CDeviceTree::removeGroup, this, &CDeviceTreeWidget::removeGroup);
    connect(m_pTree, &CDeviceTree::channelClicked, this, &CDeviceTreeWidget::channelClicked);
    connect(m_pTree, &CDeviceTree::addDeviceToRecordPlan, this, &CDeviceTreeWidget::addDeviceToRecordPlan);
    connect(m_pTree, &CDeviceTree::dragStart, this, &CDeviceTreeWidget::dragStart);
    connect(m_pTree, &CDeviceTree::autoRealPlayByGroup, this, &CDeviceTreeWidget::autoRealPlayByGroup);
    connect(m_pTree, &CDeviceTree::loginDevice, this, &CDeviceTreeWidget::loginDevice);
    connect(m_pTree, &CDeviceTree::logoutDevice, this, &CDeviceTreeWidget::logoutDevice);
    connect(m_pViewList, &QListView::doubleClicked, this, &CDeviceTreeWidget::onViewRowDoubleClicked);
    connect(m_pViewList, &QListView::clicked, this, &CDeviceTreeWidget::onViewRowClicked);
    connect(m_pViewList, &CMyListView::rightClicked, this, &CDeviceTreeWidget::onViewRightClicked);

    // Without the title buttons nothing could bring the view list up, so these trees keep it
    // hidden for good.
    if (type != DeviceTreeLive && type != DeviceTreeTourProject) {
        m_pDevicesButton->hide();
        m_pViewButton->hide();
        m_pViewList->hide();
    }
}

// The answer comes from the check model shared through CModelManager, not from this panel's own
// tree, so every panel returns the same channels.
QList<SELECT_CHANNEL> CDeviceTreeWidget::getSelectedChannels() const
{
    QList<SELECT_CHANNEL> channels;
    forEachCheckedChannel([&](const SELECT_CHANNEL &c) { channels.append(c); });
    return channels;
}

void CDeviceTreeWidget::clearSelectedChannels()
{
    // Groups and recorders follow their channels through the model's own propagation.
    forEachDeviceRow(checkModel(), [](QStandardItem *, int, QStandardItem *device) {
        // An IPC carries the tick on its device row, the same row forEachCheckedChannel reads, so
        // its children need no visit.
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

void CDeviceTreeWidget::seleteDevice(long deviceId)
{
    m_pTree->selectDevice(deviceId);
}

// The channels go out one by one before the notice, so a directly connected receiver has collected
// all of them when noticeHasSelectedChannels arrives. With nothing ticked the operator gets a
// message and no signal is sent.
void CDeviceTreeWidget::onGetSelectedChannels()
{
    bool any = false;
    forEachCheckedChannel([&](const SELECT_CHANNEL &c) {
        any = true;
        emit channelSelected(c.device, c.channel);
    });
    if (any)
        emit noticeHasSelectedChannels(true);
    else
        FancyMessageBox::showMessage(tr("Select Some Channels Please!"));
}

// The value is not looked at: whatever the new state is, the ticks are dropped.
void CDeviceTreeWidget::onChangeDeviceTreeStatue(int)
{
    clearSelectedChannels();
}

// A channel missing from the device tree leaves the selection as it is.
void CDeviceTreeWidget::onSelectDeviceChannel(long deviceId, int channel)
{
    if (QStandardItem *item = CModelManager::Instance()->findChannelItem(ModelDeviceTree, deviceId, channel, TreeItemChannel))
        m_pTree->selectItem(item);
}

// A click outside the rows keeps the row remembered before.
void CDeviceTreeWidget::onViewRowClicked(QModelIndex index)
{
    if (index.isValid())
        m_currentViewIndex = index;
}

void CDeviceTreeWidget::onViewRowDoubleClicked(QModelIndex index)
{
    if (!index.isValid())
        return;
    emit doubleClickedView(index.data(RoleViewId).toInt());
    m_currentViewIndex = index;
}

void CDeviceTreeWidget::onViewRightClicked(QModelIndex index)
{
    if (!index.isValid())
        return;
    // Stored before the menu opens, because onViewCommand runs from the menu's action and finds
    // its row only here.
    m_currentViewIndex = index;
    QMenu menu(this);
    // addAction does not take ownership, so the action survives the end of this local menu.
    menu.addAction(m_pRemoveAction);
    menu.exec(QCursor::pos());
}

void CDeviceTreeWidget::onViewCommand(int command)
{
    // The persistent index turns invalid when its row leaves the model, even while the menu is
    // open, and the command then does nothing.
    if (!m_currentViewIndex.isValid() || command != kRemoveView)
        return;
    const int viewId = m_currentViewIndex.data(RoleViewId).toInt();
    // A result of 0 or less keeps the row, so the list does not lose a view that still exists at
    // the facade.
    if (CGlobalLogic::Instance()->removeViewProject(viewId) <= 0)
        return;
    // The index hands out a const model, hence the cast. Removing the row also invalidates
    // m_currentViewIndex, so a repeated command has no effect until another row is clicked.
    if (QAbstractItemModel *model = const_cast<QAbstractItemModel *>(m_currentViewIndex.model()))
        model->removeRow(m_currentViewIndex.row(), m_currentViewIndex.parent());
}
