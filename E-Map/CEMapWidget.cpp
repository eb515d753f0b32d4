/*
 * Keeps three pictures of the same maps in step: the XML document, the map tree and the view's
 * scenes. initMap loads the document and parsermapsources rebuilds scenes and tree from it, so a
 * reload from the file is the common way back to a consistent state. Edits made in the view arrive
 * as signals, change the tree and save the document. Alarms and device changes come from
 * CGlobalLogic and are turned into camera ids, by which the view finds its items. Scenes point
 * into the document, so the document is released after them.
 */
#include "CEMapWidget.h"

#include <QAction>
#include <QCursor>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QStandardItemModel>
#include <tinyxml.h>

#include "CEMapView.h"
#include "CEditMapSources.h"
#include "CMapScene.h"
#include "MapFile.h"
#include "MyMimeData.h"
#include "VideoWnd/CDeviceTreeView.h"
#include "core/CMainIni.h"
#include "core/CStyleManager.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "facade/RecordDefaults.h"
#include "core/TextField.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CEMapWidget.h"

namespace {

// Data of the map tree's nodes.
constexpr int RoleMapId = Qt::UserRole + 2;
// "Map", "Camera", "Device", or the element's own tag for other kinds. A click is handled by
// comparing it with "Map".
constexpr int RoleMapKind = Qt::UserRole + 4;
// Set on items placed on a map; map nodes carry no position.
constexpr int RolePosX = Qt::UserRole + 42;
constexpr int RolePosY = Qt::UserRole + 43;

constexpr int kTreeWidth = 240;
constexpr int kOfflineChannels = 64;
const char kPreviewKey[] = "Monitor/ShowPriviewWhenAlarm";

// An alarm input reports its start as 1, every other kind as 0.
constexpr int kAlarmInputKind = 1;
bool alarmStarted(int kind, int status)
{
    return kind == kAlarmInputKind ? status == 1 : status == 0;
}

QStandardItemModel *mapModel()
{
    return CModelManager::Instance()->getModel(ModelMapTree);
}

QIcon skinIcon(const char *file)
{
    return QIcon(CStyleManager::styleDir() + QLatin1String(file));
}

// Empty when the lookup gives 0 or less, so a camera of an unknown device still gets a label.
QString deviceName(long device)
{
    Tulmo_DeviceInfo info = tarvik::defaultDeviceInfo();
    if (CGlobalLogic::Instance()->getDeviceInfo(device, &info) <= 0)
        return QString();
    return tarvik::fieldText(info.name);
}

// Channels count from 0 inside and from 1 on screen: "Gate" with channel 0 reads "Gate:1".
QString cameraText(const QString &name, int channel)
{
    return QStringLiteral("%1:%2").arg(name).arg(channel + 1);
}

// Splits the id into device and channel and looks the name up. Channel 0 of a device that is not
// found reads ":1".
QString cameraText(const QString &id)
{
    long device = 0;
    int channel = 0;
    MapFile::parseCameraId(id, &device, &channel);
    return cameraText(deviceName(device), channel);
}

// The node belongs to the caller until it is appended to the model or to another node.
QStandardItem *mapNode(const QString &name, const QString &id)
{
    auto *node = new QStandardItem(skinIcon("/icons/map.png"), name);
    node->setEditable(false);
    node->setData(id, RoleMapId);
    node->setData(QStringLiteral("Map"), RoleMapKind);
    return node;
}

void setPosition(QStandardItem *node, const QPoint &pos)
{
    node->setData(pos.x(), RolePosX);
    node->setData(pos.y(), RolePosY);
}

} // namespace

// Searches depth first. removeRow deletes the child and shifts the rows after it, so the level
// where a match was found stops there, while the levels above go on: an id under two different
// maps is removed from both. A null node ends the loop at once.
void removeChildItem(QStandardItem *node, QString id)
{
    for (int row = 0; node && row < node->rowCount(); ++row) {
        QStandardItem *child = node->child(row);
        if (child && child->data(RoleMapId).toString() == id) {
            node->removeRow(row);
            return;
        }
        removeChildItem(child, id);
    }
}

CEMapWidget::CEMapWidget(QWidget *parent)
    : CDropWidget(parent)
    , m_pUi(new Ui::CEMapWidget)
{
    setObjectName(QStringLiteral("MainWidget_CEMapWidget"));
    m_pUi->setupUi(this);
    m_bDragging = false;

    CModelManager *models = CModelManager::Instance();
    m_pChannelTree = new CDeviceTreeView(m_pUi->tabWidget, DeviceTreeLive);
    m_pChannelTree->header()->hide();
    m_pChannelTree->setModel(models->getModel(ModelDeviceTree));
    m_pChannelTree->expandAll();
    m_pMapTree = new CDeviceTreeView(m_pUi->tabWidget, DeviceTreeLive);
    m_pMapTree->header()->hide();
    m_pMapTree->setModel(models->getModel(ModelMapTree));

    m_pUi->tabWidget->addTab(m_pMapTree, tr("Maps"));
    m_pUi->tabWidget->addTab(m_pChannelTree, tr("All Channels"));
    m_pUi->tabWidget->setCurrentIndex(0);
    m_pUi->tabWidget->setFixedWidth(kTreeWidth);
    m_pRemoveAction = new QAction(tr("Remove"), this);
    m_pAddAction = new QAction(tr("Add Map"), this);

    // Created with edit mode off; it has to exist before the connections below and before
    // onUpdateMap fills it.
    m_pView = new CEMapView(false, this);
    m_pUi->gridLayout->addWidget(m_pView, 0, 1, 2, 1);

    connect(m_pMapTree, &CDeviceTreeView::leftClicked, this, &CEMapWidget::onViewItemLClicked);
    connect(m_pMapTree, &CDeviceTreeView::rightClicked, this, &CEMapWidget::onViewItemRClicked);
    connect(m_pMapTree, &CDeviceTreeView::triggerBackContext, this, &CEMapWidget::onTriggerTreeBackContex);
    connect(m_pRemoveAction, &QAction::triggered, this, &CEMapWidget::onRemove);
    connect(m_pAddAction, &QAction::triggered, this, qOverload<>(&CEMapWidget::onAddMap));
    connect(m_pView, &CEMapView::addMap, this, qOverload<QString, QString, QString, QPoint>(&CEMapWidget::onMapAdded));
    connect(m_pView, &CEMapView::addItem, this, &CEMapWidget::onItemAdded);
    connect(m_pView, &CEMapView::itemRemove, this, &CEMapWidget::onItemRemove);
    connect(m_pView, &CEMapView::mapChanged, this, &CEMapWidget::onMapChanged);
    connect(m_pView, qOverload<QString>(&CEMapView::itemDoubleClicked), this, &CEMapWidget::onViewItemDoubleClicked);
    connect(m_pChannelTree, &CDeviceTreeView::leftClicked, this, &CEMapWidget::onChannelItemLClicked);
    // Right clicks are recorded like left ones, since a drag takes its channel from the last
    // recorded index.
    connect(m_pChannelTree, &CDeviceTreeView::rightClicked, this, &CEMapWidget::onChannelItemLClicked);
    connect(m_pChannelTree, &CDeviceTreeView::dragStart, this, &CEMapWidget::onChannelDraged);

    // Loads after the view's signals are connected and before those of CGlobalLogic, so alarms
    // arriving through them find the scenes already built.
    onUpdateMap(mapFilePath());
    m_pMapTree->expandAll();

    CGlobalLogic *facade = CGlobalLogic::Instance();
    connect(facade, &CGlobalLogic::alarmInfo, this, &CEMapWidget::onEmapAlarm);
    connect(facade, &CGlobalLogic::updateDeviceInfo, this, &CEMapWidget::onUpdateDeviceInfo);
    connect(facade, &CGlobalLogic::deviceRemoved, this, &CEMapWidget::onDeviceRemoved);

    const QString folder = MapFile::userFolder();
    if (!folder.isEmpty())
        MapFile::makePictureFolder(folder);

    const QString settings = settingsFile();
    // The preview option counts as on when there is no user folder or the key has not been
    // written.
    const bool preview = settings.isEmpty() || CMainIni::readSetting(settings, kPreviewKey, true).toBool();
    // Set before the connection below, so building the page does not write the setting back.
    m_pUi->checkBoxShowPriviewWhenAlarm->setChecked(preview);
    connect(m_pUi->checkBoxShowPriviewWhenAlarm, &QCheckBox::stateChanged, this,
            &CEMapWidget::onShowPriviewCheckStateChanged);
    // The option is kept in the user's settings file only.
    m_pUi->checkBoxShowPriviewWhenAlarm->hide();
}

CEMapWidget::~CEMapWidget()
{
    // The view's scenes point into the document: they go first.
    delete m_pView;
    m_pView = nullptr;
    // The model comes from CModelManager and is shared, so its nodes do not go away with this page
    // and are cleared by hand.
    mapModel()->clear();
}

QTabWidget *CEMapWidget::tabs() const
{
    return m_pUi->tabWidget;
}

QCheckBox *CEMapWidget::previewBox() const
{
    return m_pUi->checkBoxShowPriviewWhenAlarm;
}

// Empty when there is no user folder; initMap takes that as "no document" and shows an empty page.
QString CEMapWidget::mapFilePath() const
{
    const QString folder = MapFile::userFolder();
    return folder.isEmpty() ? QString() : MapFile::mapFilePath(folder);
}

QString CEMapWidget::settingsFile() const
{
    const QString folder = MapFile::userFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/config.ini");
}

void CEMapWidget::saveDocument()
{
    if (m_pDocument)
        MapFile::saveOrNotify(m_pDocument.get());
}

// ---------------------------------------------------------------- loading

void CEMapWidget::onUpdateMap(QString path)
{
    initMap(path);
}

// The maps element lies inside the document, so its pointer is cleared along with it.
void CEMapWidget::clean()
{
    mapModel()->clear();
    m_pDocument.reset();
    m_pMapsElement = nullptr;
}

void CEMapWidget::initMap(const QString &path)
{
    // The old document lives until the view has dropped the scenes that point into it.
    std::unique_ptr<TiXmlDocument> old = std::move(m_pDocument);
    // The document was moved out just above, so the reset inside clean() frees nothing here. The
    // old one is freed when this method returns, on the early return too, and by then initView has
    // run.
    clean();
    m_pDocument = path.isEmpty() ? nullptr : MapFile::load(path);
    if (!m_pDocument) {
        m_pView->initView(nullptr);
        return;
    }
    parsermapsources();
}

void CEMapWidget::parsermapsources()
{
    m_pMapsElement = MapFile::maps(m_pDocument.get());
    // What is shown is noted before initView drops the scenes, and put back afterwards so that a
    // reload does not move the user. If that map is gone, the switch fails and no map is shown.
    const QString shown = m_pView->currentMapId();
    // Noted separately because an empty id can mean either no map or a map with an empty id.
    const bool wasShown = m_pView->currentScene() != nullptr;
    const QPoint center = m_pView->keptCenter();
    m_pView->initView(m_pMapsElement);
    mapModel()->clear();
    if (wasShown)
        m_pView->switchMapScene(shown, QPointF(center));
    if (!m_pMapsElement)
        return;
    for (TiXmlElement *map = m_pMapsElement->FirstChildElement(MapFile::kMap); map;
         map = map->NextSiblingElement(MapFile::kMap)) {
        // The view also refuses maps without an id, so tree and scenes hold the same maps.
        if (!MapFile::hasId(map))
            continue;
        QStandardItem *node = mapNode(MapFile::attribute(map, MapFile::kName), MapFile::attribute(map, MapFile::kId));
        mapModel()->appendRow(node);
        parserMap(map, node);
    }
}

// Used both while loading and after a drop, so a camera gets the same node either way. The text is
// worked out once; onUpdateDeviceInfo changes it when the device is renamed.
QStandardItem *CEMapWidget::cameraNode(const QString &id, const QPoint &pos) const
{
    auto *node = new QStandardItem(skinIcon("/icons/IPC_Connected.png"), cameraText(id));
    node->setEditable(false);
    node->setData(id, RoleMapId);
    node->setData(QStringLiteral("Camera"), RoleMapKind);
    setPosition(node, pos);
    return node;
}

// Adds a node for each child element that has an id, and calls itself for nested maps. A null
// element adds nothing.
void CEMapWidget::parserMap(TiXmlElement *element, QStandardItem *node)
{
    for (TiXmlElement *child = element ? element->FirstChildElement() : nullptr; child;
         child = child->NextSiblingElement()) {
        if (!MapFile::hasId(child))
            continue;
        const QString id = MapFile::attribute(child, MapFile::kId);
        QStandardItem *item = nullptr;
        switch (MapFile::kindOf(child).kind) {
        case MapFile::ItemKind::Camera:
            item = cameraNode(id, MapFile::readPos(child));
            break;
        case MapFile::ItemKind::Map:
            item = mapNode(MapFile::attribute(child, MapFile::kName), id);
            parserMap(child, item);
            break;
        case MapFile::ItemKind::Device:
            item = new QStandardItem(skinIcon("/icons/DVR_Connected.png"), id);
            item->setData(QStringLiteral("Device"), RoleMapKind);
            break;
        // These kinds have no node type of their own; the tag is kept as the kind, which is enough
        // for a click to treat them as placed items.
        case MapFile::ItemKind::AlarmDev:
        case MapFile::ItemKind::Other:
            item = new QStandardItem(id);
            item->setData(QString::fromStdString(child->ValueStr()), RoleMapKind);
            break;
        }
        item->setEditable(false);
        item->setData(id, RoleMapId);
        // Only maps are left without a position: clicking one shows the map instead of centring on
        // a point.
        if (MapFile::kindOf(child).kind != MapFile::ItemKind::Map)
            setPosition(item, MapFile::readPos(child));
        node->appendRow(item);
    }
}

// Looks at the top level and not inside the maps, so the id of a nested map gives null. onMapAdded
// and getCurrentSenceModelIndex rely on that.
QStandardItem *CEMapWidget::topLevelNode(const QString &id) const
{
    QStandardItemModel *model = mapModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem *node = model->item(row);
        if (node && node->data(RoleMapId).toString() == id)
            return node;
    }
    return nullptr;
}

// Points m_currentMapIndex at the shown map and selects it in the tree. Returns false, leaving the
// index as it was, when nothing is shown or the shown map is a nested one.
bool CEMapWidget::getCurrentSenceModelIndex()
{
    if (!m_pView->currentScene())
        return false;
    QStandardItem *node = topLevelNode(m_pView->currentMapId());
    if (!node)
        return false;
    m_currentMapIndex = node->index();
    m_pMapTree->currentIndexChanged(node->index());
    return true;
}

// ---------------------------------------------------------------- the map tree

void CEMapWidget::onViewItemLClicked(QModelIndex index)
{
    // Stored even when invalid, so that Remove does not act on an item clicked earlier.
    m_lastMapIndex = index;
    if (!index.isValid())
        return;
    if (index.data(RoleMapKind).toString() == QLatin1String("Map")) {
        m_pView->setMapScene(index.data(RoleMapId).toString());
        m_currentMapIndex = index;
        return;
    }
    // Anything that is not a map lies under one, so the parent gives the map to show. Centring
    // comes second, because showing another map moves the centre to the middle of its picture.
    m_pView->setMapScene(index.parent().data(RoleMapId).toString());
    m_pView->centerOn(index.data(RolePosX).toDouble(), index.data(RolePosY).toDouble());
}

void CEMapWidget::runMenu(QMenu &menu)
{
    menu.exec(QCursor::pos());
}

void CEMapWidget::onViewItemRClicked(QModelIndex item)
{
    // Treated as a left click first, so that Remove applies to the item under the cursor. The two
    // actions belong to the page, and the menu does not delete them.
    onViewItemLClicked(item);
    QMenu menu(this);
    menu.addAction(m_pRemoveAction);
    menu.addAction(m_pAddAction);
    runMenu(menu);
}

void CEMapWidget::onTriggerTreeBackContex()
{
    QMenu menu(this);
    menu.addAction(m_pAddAction);
    runMenu(menu);
}

void CEMapWidget::onRemove()
{
    if (m_lastMapIndex.isValid()) {
        // Copied out before the removal: the view's itemRemove signal deletes this very node while
        // the removal is still running.
        const QString id = m_lastMapIndex.data(RoleMapId).toString();
        // Items and nested maps come out of every map; a top-level map takes its nested maps along.
        if (m_lastMapIndex.parent().isValid())
            m_pView->removeItem(id);
        else
            m_pView->removeScene(id);
    }
    // Rebuilds everything from the file, which works because onItemRemove has already saved the
    // document without the removed items. It runs even when nothing was selected.
    initMap(mapFilePath());
}

void CEMapWidget::onItemRemove(QString id)
{
    // The view has taken the elements out before it sends this signal, so what remains is to drop
    // the node and write the file.
    removeChildItem(mapModel()->invisibleRootItem(), id);
    saveDocument();
}

void CEMapWidget::onMapChanged()
{
    saveDocument();
}

void CEMapWidget::onViewItemDoubleClicked(QString id)
{
    // For a camera's id the view finds no scene and stays as it is; the search below then just
    // selects the camera's node.
    m_pView->setMapScene(id);
    QStandardItemModel *model = mapModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem *node = model->item(row);
        if (node->data(RoleMapId).toString() == id) {
            m_pMapTree->currentIndexChanged(node->index());
            return;
        }
        // Two levels are searched: top-level maps and what lies directly on them, nested maps
        // included.
        for (int c = 0; c < node->rowCount(); ++c) {
            QStandardItem *child = node->child(c);
            if (child && child->data(RoleMapId).toString() == id) {
                m_pMapTree->currentIndexChanged(child->index());
                return;
            }
        }
    }
}

// ---------------------------------------------------------------- adding maps

void CEMapWidget::onAddMap()
{
    const QString file = CEditMapSources::choosePicture(this);
    if (file.isEmpty())
        return;
    CEditMapSources dialog;
    connect(&dialog, &CEditMapSources::addMap, this, qOverload<QString, QString>(&CEMapWidget::onMapAdded));
    // Lets onMapAdded answer the dialog while exec is still running: it sends 0 when the name is
    // taken, the name gives no usable file name, or the copy fails.
    connect(this, &CEMapWidget::setAddMapResult, &dialog, &CEditMapSources::onSetAddMapResult);
    dialog.setFile(file);
    dialog.exec();
}

void CEMapWidget::onMapAdded(QString picturePath, QString mapName)
{
    // An empty parent id stands for a top-level map, for which the position has no use on another
    // map.
    onMapAdded(QString(), picturePath, mapName, QPoint(0, 0));
}

// Adds a map in an order that leaves nothing behind on failure: checks first, then the copy of the
// picture, then the element, then the scenes, the file and the tree. The name is compared with
// those of the top-level maps.
void CEMapWidget::onMapAdded(QString parentId, QString picturePath, QString mapName, QPoint pos)
{
    if (!m_pDocument || !m_pMapsElement || MapFile::editRefused(m_pMapsElement))
        return;
    for (const TiXmlElement *map = m_pMapsElement->FirstChildElement(MapFile::kMap); map;
         map = map->NextSiblingElement(MapFile::kMap)) {
        if (MapFile::attribute(map, MapFile::kName) == mapName) {
            FancyMessageBox::showMessage(tr("Map name is exist!"));
            emit setAddMapResult(0);
            return;
        }
    }
    TiXmlElement *parent = nullptr;
    if (!parentId.isEmpty()) {
        for (TiXmlElement *map = m_pMapsElement->FirstChildElement(MapFile::kMap); map && !parent;
             map = map->NextSiblingElement(MapFile::kMap)) {
            if (MapFile::attribute(map, MapFile::kId) == parentId)
                parent = map;
        }
        // A nested map goes only on a top-level map of this document.
        if (!parent)
            return;
    }
    const QString fileNameError = tr("FileName error, can not contain .[ ]%/\\*?<>|");
    // Empty when no file name can be formed from the map's name and the picture's path.
    const QString target = MapFile::pictureTarget(MapFile::pictureFolderOf(m_pDocument.get()), mapName, picturePath);
    if (target.isEmpty()) {
        FancyMessageBox::showMessage(fileNameError);
        emit setAddMapResult(0);
        return;
    }
    // An existing file is never overwritten. Testing for it separately gives the user a message
    // other than the one for a bad name.
    if (QFileInfo::exists(target)) {
        FancyMessageBox::showMessage(tr("File is Exist!"));
        return;
    }
    if (!QFile::copy(picturePath, target)) {
        FancyMessageBox::showMessage(fileNameError);
        emit setAddMapResult(0);
        return;
    }
    TiXmlElement *map = MapFile::addMap(m_pDocument.get(), parent,
                                        MapFile::newMap(m_pDocument.get(), mapName, target, pos));
    if (!map) {
        // The element could not be added, so the copied picture would belong to no map. It is
        // deleted, which also frees the name for another try.
        QFile::remove(target);
        return;
    }
    // The parent's scene is refilled first, without being shown, so that it picks up the new map's
    // item; the new map is shown after that. bNew is false in both calls because the elements are
    // already in the document.
    if (parent)
        m_pView->setMapScene(parent, false, false);
    m_pView->setMapScene(map, false, true);
    saveDocument();

    const QString id = MapFile::attribute(map, MapFile::kId);
    QStandardItem *node = mapNode(mapName, id);
    if (!parent) {
        mapModel()->appendRow(node);
    } else if (QStandardItem *parentNode = topLevelNode(parentId)) {
        parentNode->appendRow(node);
    } else {
        // No parent took the node, so nothing else would free it. The map itself is already saved
        // and shown.
        delete node;
        return;
    }
    m_pMapTree->currentIndexChanged(node->index());
}

// ---------------------------------------------------------------- channels

void CEMapWidget::onChannelItemLClicked(QModelIndex index)
{
    m_lastChannelIndex = index;
}

// Null when the last recorded index is not from the device tree or is neither a channel nor a
// device marked as IPC; the latter stands for its channel 0. The caller owns the result.
MyMimeData *CEMapWidget::channelMimeData() const
{
    if (!m_lastChannelIndex.isValid() || m_lastChannelIndex.model() != CModelManager::Instance()->getModel(ModelDeviceTree))
        return nullptr;
    long device = 0;
    int channel = 0;
    const int kind = m_lastChannelIndex.data(RoleItemKind).toInt();
    if (kind == TreeItemChannel) {
        device = long(m_lastChannelIndex.data(RoleOwnerDevice).toLongLong());
        channel = m_lastChannelIndex.data(RoleId).toInt();
    } else if (kind == TreeItemDevice && m_lastChannelIndex.data(RoleIsIPC).toInt() == 1) {
        device = long(m_lastChannelIndex.data(RoleId).toLongLong());
    } else {
        return nullptr;
    }
    auto *data = new MyMimeData;
    // The view's dropEvent looks for exactly this format name and decodes the bytes as local 8-bit
    // text, so the two places must change together.
    data->setData(QStringLiteral("id"), MapFile::cameraId(device, channel).toLocal8Bit());
    return data;
}

void CEMapWidget::onChannelDraged(long, int, int treeType)
{
    if (treeType != DeviceTreeLive && treeType != DeviceTreeRecordPlan)
        return;
    m_bDragging = true;
    if (MyMimeData *data = channelMimeData()) {
        auto *drag = new QDrag(this);
        // Hands the data over to the drag, which frees it.
        drag->setMimeData(data);
        // Runs to the drop; alarms meanwhile are dropped by the dragging flag.
        drag->exec(Qt::MoveAction);
    }
    m_bDragging = false;
}

void CEMapWidget::onItemAdded(QString, QString itemId, QPoint pos)
{
    // Prefers the shown top-level map. For a nested map that lookup fails, and the map last
    // clicked in the tree is used instead. Just the tree changes here: the view's mapChanged has
    // already saved the file.
    if (!getCurrentSenceModelIndex() && !m_currentMapIndex.isValid())
        return;
    QStandardItem *node = mapModel()->itemFromIndex(m_currentMapIndex);
    if (node)
        node->appendRow(cameraNode(itemId, pos));
}

// ---------------------------------------------------------------- devices and alarms

void CEMapWidget::onEmapAlarm(Tulmo_LogInfo record)
{
    if (m_bDragging)
        return;
    Tulmo_DeviceInfo device = tarvik::defaultDeviceInfo();
    // Unlike deviceName, which wants a result above 0, this gives up on a negative one alone.
    if (CGlobalLogic::Instance()->getDeviceInfo(record.deviceId, &device) < 0)
        return;
    // Turns both conventions into the 1 for start and 0 for end that the view tests. Kind 1 with
    // status 1 and kind 3 with status 0 both become 1.
    const int status = alarmStarted(record.subType, record.status) ? 1 : 0;
    m_pView->on_emapAlarm(MapFile::cameraId(record.deviceId, record.channel), record.subType, status, device.vendor,
                          m_pUi->checkBoxShowPriviewWhenAlarm->isChecked());
}

void CEMapWidget::onUpdateDeviceInfo(Tulmo_DeviceInfo device)
{
    // Channel ids run on from the analog to the digital ones: 4 analog and 2 digital channels give
    // ids 0 to 5.
    const int channels = device.analogChannels + device.digitalChannels;
    const QString name = tarvik::fieldText(device.name);
    QStandardItemModel *model = mapModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem *map = model->item(row);
        for (int c = 0; map && c < map->rowCount(); ++c) {
            QStandardItem *child = map->child(c);
            for (int k = 0; child && k < channels; ++k) {
                const QString id = MapFile::cameraId(device.deviceId, k);
                if (child->data(RoleMapId).toString() != id)
                    continue;
                const QString text = cameraText(name, k);
                // The node and the label on the map get the same text, so the two do not drift
                // apart after a rename.
                child->setText(text);
                m_pView->updateItem(id, text);
            }
        }
    }
}

void CEMapWidget::onDeviceRemoved(Tulmo_DeviceInfo device)
{
    // The reload below replaces the tree's nodes, so the remembered index is dropped first and a
    // later Remove cannot act on it.
    m_lastMapIndex = QModelIndex();
    const int channels = device.analogChannels + device.digitalChannels;
    // A device that is not online may report too few channels, so at least 64 ids are tried for
    // it: 0 reported gives ids 0 to 63, and 100 reported gives 0 to 99. An online device with 8
    // channels gets ids 0 to 7. Ids that are on no map do no harm.
    for (int i = 0; i < channels || (device.online <= 0 && i < kOfflineChannels); ++i)
        m_pView->removeItem(MapFile::cameraId(device.deviceId, i));
    initMap(mapFilePath());
}

void CEMapWidget::onShowPriviewCheckStateChanged(int nState)
{
    // Without a user folder there is nowhere to write, and the choice lasts as long as the page.
    const QString settings = settingsFile();
    if (!settings.isEmpty())
        CMainIni::writeSetting(settings, kPreviewKey, nState != 0);
}
