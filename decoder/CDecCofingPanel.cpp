/*
 * The panel lets a user arrange decoders into named schemes: two trees to drag from, a scene that
 * shows the chosen scheme, a box to choose it and buttons to edit and save. The store owns the
 * schemes and reads and writes the user's file; the combo box items, the scene and m_current hold
 * plain pointers into it, so they must let go of a scheme before the store deletes it. A change of
 * the box's index runs onComboScheme, which settles unsaved work, moves the used mark and refills
 * the scene. The flags for unsaved, new and editing steer the buttons, the prompt and the context
 * menu.
 */
#include "CDecCofingPanel.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QToolButton>

#include "CDecoderDisplayBox.h"
#include "CInputDialog.h"
#include "DecoderScheme.h"
#include "QTVWallScene.h"
#include "core/CMainIni.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "widgets/CDrawerBox.h"
#include "widgets/CMessageBox.h"
#include "widgets/CMyFilterTreeView.h"
#include "widgets/FancyMessageBox.h"

namespace {

// Menu entries by their action data.
enum MenuEntry { MenuPreview = 0, MenuDelete = 2 };

// The device type, as given by the tree's RoleDeviceType, for which a right click opens the
// decoder menu.
constexpr int kDecoderDevice = 3;
// The highest number tried for a proposed scheme name. If all are taken, the last one is still
// proposed.
constexpr int kProposals = 256;

QString userSchemeFile()
{
    // Zeroed first, so a call that fills nothing leaves an empty name.
    Tulmo_UserInfo user{};
    CGlobalLogic::Instance()->getCurrentUser(&user);
    // The length is bounded by the array, as a name that fills it has no terminating zero.
    const QString name = QString::fromLocal8Bit(user.name, int(qstrnlen(user.name, sizeof user.name)));
    // A name that would lead out of the users' folder gives no file: nothing is read or written.
    const QString folder = CMainIni::userFolder(name);
    return folder.isEmpty() ? QString() : CXmlDecoderPreProgramManager::filePath(folder);
}

QToolButton *functionButton(QWidget *parent, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setMaximumHeight(24);
    button->setObjectName(QStringLiteral("NormalFunctionToolButton"));
    return button;
}

} // namespace

CDecCofingPanel::CDecCofingPanel(QWidget *parent)
    : CDropWidget(parent)
    , m_store(std::make_unique<CXmlDecoderPreProgramManager>())
{
    setObjectName(QStringLiteral("MainWidget_CDecCofingPanel"));
    resize(819, 654);
    auto *page = new QHBoxLayout(this);
    page->setObjectName(QStringLiteral("horizontalLayout"));
    page->setSpacing(0);
    page->setContentsMargins(0, 0, 0, 0);
    m_drawer = new CDrawerBox(this);
    m_drawer->setObjectName(QStringLiteral("m_drawer"));
    m_drawer->setMinimumSize(175, 0);
    m_drawer->setFrameShape(QFrame::StyledPanel);
    m_drawer->setFrameShadow(QFrame::Raised);
    page->addWidget(m_drawer);

    // Made without a parent; addLayout below hands it over to the page layout.
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    const QMargins margins = grid->contentsMargins();
    // Only the bottom margin goes, so the button row sits on the lower edge; the others stay as
    // the style gives them.
    grid->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);
    page->addLayout(grid);

    m_top = new QWidget(this);
    m_top->setObjectName(QStringLiteral("TVWallTop"));
    auto *top = new QHBoxLayout(m_top);
    top->setObjectName(QStringLiteral("horizontalLayout_3"));
    top->setContentsMargins(15, 3, 15, 3);
    m_lbScheme = new QLabel(m_top);
    m_lbScheme->setObjectName(QStringLiteral("m_lbScheme"));
    top->addWidget(m_lbScheme);
    m_comboBox = new QComboBox(m_top);
    m_comboBox->setObjectName(QStringLiteral("m_comboBox"));
    m_comboBox->setMinimumWidth(200);
    top->addWidget(m_comboBox);
    top->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addWidget(m_top, 0, 0, 1, 2);

    m_view = new QGraphicsView(this);
    m_view->setObjectName(QStringLiteral("view"));
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With both scroll bars off, dragging the background is how the user moves across a scene
    // larger than the view.
    m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    grid->addWidget(m_view, 1, 0, 1, 2);

    m_bottom = new QWidget(this);
    m_bottom->setObjectName(QStringLiteral("Bottom"));
    m_bottom->setMinimumHeight(36);
    m_bottom->setStyleSheet(QString());
    auto *bottom = new QHBoxLayout(m_bottom);
    bottom->setObjectName(QStringLiteral("horizontalLayout_2"));
    bottom->setSpacing(6);
    bottom->setContentsMargins(9, 0, 9, 0);
    bottom->addItem(new QSpacerItem(422, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnNew = functionButton(m_bottom, tr("New"));
    m_btnModify = functionButton(m_bottom, tr("Modify"));
    m_btnDelete = functionButton(m_bottom, tr("Delete"));
    m_btnSave = functionButton(m_bottom, tr("save"));
    for (QToolButton *button : {m_btnNew, m_btnModify, m_btnDelete, m_btnSave})
        bottom->addWidget(button);
    grid->addWidget(m_bottom, 2, 0, 1, 2);

    // Must come before the addItem calls below, which take the two trees it makes.
    createTree();
    m_drawer->setFixedWidth(190);
    m_drawer->addItem(tr("Decoder"), m_decoderTree);
    m_drawer->addItem(tr("Cameras"), m_cameraTree);

    m_scene = new QTVWallScene(this);
    m_scene->setSceneRect(0, 0, 2000, 1000);
    m_view->setScene(m_scene);
    m_view->setDragMode(QGraphicsView::ScrollHandDrag);

    // The schemes have to be loaded, and the scene made, before updatePreProgram fills the box and
    // draws the used scheme. The encoded path lives only until the end of this statement.
    m_store->loadFile(QFile::encodeName(userSchemeFile()).constData());
    updatePreProgram();

    m_lbScheme->setText(tr("Scheme"));
    connect(m_btnSave, &QToolButton::clicked, this, QOverload<>::of(&CDecCofingPanel::onSavePreProgram));
    // The overload without arguments is chosen on purpose: clicked also carries the checked state,
    // which is false for these buttons and would reach onModify(bool) as a request to end editing.
    connect(m_btnModify, &QToolButton::clicked, this, QOverload<>::of(&CDecCofingPanel::onModify));
    connect(m_btnNew, &QToolButton::clicked, this, &CDecCofingPanel::onNewScheme);
    connect(m_btnDelete, &QToolButton::clicked, this, &CDecCofingPanel::onRemoveScheme);
    connect(m_scene, &QTVWallScene::doubleClicked, this, &CDecCofingPanel::onShowDecoderDisplay);
    connect(m_scene, &QTVWallScene::rightClicked, this, QOverload<long>::of(&CDecCofingPanel::onShowDecRightMenu));
    CGlobalLogic *facade = CGlobalLogic::Instance();
    connect(facade, &CGlobalLogic::deviceDisconected, m_scene, &QTVWallScene::onDeviceDisconnect);
    connect(facade, &CGlobalLogic::deviceConnected, m_scene, &QTVWallScene::onDeviceConnect);
    // Connected after the first filling, which must not run it.
    connect(m_comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CDecCofingPanel::onComboScheme);
}

// The scene is a child of the panel and is deleted by the base class destructor, after the members
// and thus after m_store. Its boxes therefore have to go here, while the schemes still exist.
CDecCofingPanel::~CDecCofingPanel()
{
    // The scene's boxes point into the store's schemes.
    if (m_scene)
        m_scene->clear();
}

void CDecCofingPanel::createTree()
{
    CModelManager *models = CModelManager::Instance();
    m_decoderTree = new CMyFilterTreeView(this);
    m_decoderTree->setObjectName(QStringLiteral("DecoderTree"));
    m_decoderTree->setModel(models->getModel(ModelDecoderTree));
    m_cameraTree = new CMyFilterTreeView(this);
    m_cameraTree->setObjectName(QStringLiteral("CameraTree"));
    m_cameraTree->setModel(models->getModel(ModelDecoderCheckTree));
    for (CMyFilterTreeView *tree : {m_decoderTree, m_cameraTree}) {
        // The trees are sources only: items can be dragged out, but nothing can be dropped on
        // them.
        tree->setDragEnabled(true);
        tree->setDragDropMode(QAbstractItemView::DragOnly);
    }
    // Mouse events of an item view arrive at its viewport, so a filter on the tree itself would
    // miss the right click.
    m_decoderTree->viewport()->installEventFilter(this);
}

bool CDecCofingPanel::getSechemeNameExisting(QString name)
{
    return m_store->IsNameExist(name);
}

// Gives the scheme behind a combo box item, or null for an index out of range, such as the -1 sent
// when the box becomes empty. The pointer belongs to m_store. Items store it as void pointer, so
// it has to be read back as exactly that type.
PREPROGRAM *CDecCofingPanel::schemeAt(int index) const
{
    if (index < 0 || index >= m_comboBox->count())
        return nullptr;
    return static_cast<PREPROGRAM *>(m_comboBox->itemData(index, Qt::UserRole).value<void *>());
}

// ---- Schemes ----

void CDecCofingPanel::updatePreProgram()
{
    const QMap<int, PREPROGRAM *> *schemes = m_store->GetPreProgramMap();
    // With no scheme there is nothing to modify, save or delete, so only New remains.
    if (schemes->isEmpty()) {
        m_btnNew->show();
        m_btnModify->hide();
        m_btnSave->hide();
        m_btnDelete->hide();
        return;
    }
    // The map is walked in ascending key order, which sets the order of the items.
    for (PREPROGRAM *scheme : *schemes) {
        m_comboBox->addItem(scheme->name, QVariant::fromValue(static_cast<void *>(scheme)));
        if (scheme->used) {
            const int index = m_comboBox->count() - 1;
            m_scene->initScene(scheme);
            m_comboBox->setCurrentIndex(index);
            // Called by hand because the box's signal is not connected yet during the first
            // filling. If several schemes are marked as used, each call takes the mark from the
            // one before, so the last one stays.
            onComboScheme(index);
            m_current = scheme;
        }
    }
    onModify(false);
}

void CDecCofingPanel::onComboScheme(int nIndex)
{
    // The box has already moved on when the question comes, and neither answer takes it back.
    // Saving writes the whole store, so it does not matter that another scheme is now selected.
    // The answer 0 is the first button, OK.
    if (m_unsaved) {
        const int answer = CMessageBox::warning(
            this, tr("Prompt"), tr("Current Scheme has not been saved, do you want to save it or not?"), tr("OK"),
            tr("Cancel"), QString(), 0);
        if (answer == 0)
            onSavePreProgram(true);
        m_unsaved = false;
        m_newScheme = false;
    }
    PREPROGRAM *scheme = schemeAt(nIndex);
    if (scheme) {
        scheme->used = true;
        m_scene->initScene(scheme);
        // The comparison matters when the same scheme is chosen again: without it, the mark just
        // set above would be cleared.
        if (m_current && m_current != scheme)
            m_current->used = false;
        m_current = scheme;
        // A scheme just added by onNewScheme opens ready for editing; any other opens for viewing.
        onModify(m_newScheme);
    } else {
        // Reached when the last item has been removed: the index is then -1 and schemeAt gives
        // null.
        m_scene->clear();
        m_current = nullptr;
        m_newScheme = false;
        onModify(false);
    }
}

// Switches between viewing and editing. While editing, only Save is shown and the scene accepts
// changes; otherwise the other three buttons are shown. m_editing also decides whether the context
// menu offers Delete.
void CDecCofingPanel::onModify(bool bModify)
{
    m_btnNew->setVisible(!bModify);
    m_btnDelete->setVisible(!bModify);
    m_btnModify->setVisible(!bModify);
    m_btnSave->setVisible(bModify);
    m_scene->setEditable(bModify);
    m_editing = bModify;
}

// Writes all schemes and tells the user on failure, so callers need no message of their own.
bool CDecCofingPanel::saveStore()
{
    if (m_store->saveFile() == CXmlDecoderPreProgramManager::Success)
        return true;
    showSaveFailure();
    return false;
}

void CDecCofingPanel::showSaveFailure()
{
    FancyMessageBox::showMessage(tr("The schemes could not be saved."));
}

// The argument is not used: true and false do the same. The panel returns to viewing and drops its
// flags before writing, so a failed save shows the notice but does not bring the editing state
// back.
void CDecCofingPanel::onSavePreProgram(bool)
{
    m_btnNew->show();
    m_btnModify->show();
    m_btnDelete->show();
    m_btnSave->hide();
    m_unsaved = false;
    m_editing = false;
    m_newScheme = false;
    m_scene->setEditable(false);
    saveStore();
}

void CDecCofingPanel::onNewScheme()
{
    QString proposal;
    // Takes the first free number: if "New Scheme 1" and "New Scheme 2" exist, the proposal is
    // "New Scheme 3". The user may still type another name.
    for (int n = 1; n <= kProposals; ++n) {
        proposal = tr("New Scheme") + QStringLiteral(" %1").arg(n);
        if (!m_store->IsNameExist(proposal))
            break;
    }
    bool ok = false;
    const QString name
        = CInputDialog::getText(this, tr("New Scheme"), tr("Scheme Name:"), QLineEdit::Normal, proposal, &ok);
    if (!ok || name.isEmpty())
        return;
    PREPROGRAM *scheme = m_store->AddPreProgram(name);
    // Without a new scheme the box and the flags stay as they were.
    if (!scheme)
        return;
    // Must be set before the item is added, as onComboScheme reads it to open the scheme for
    // editing. In an empty box addItem already selects the item and runs that slot; otherwise
    // setCurrentIndex does.
    m_newScheme = true;
    m_comboBox->addItem(scheme->name, QVariant::fromValue(static_cast<void *>(scheme)));
    m_comboBox->setCurrentIndex(m_comboBox->count() - 1);
    // Set only after the selection. Earlier, onComboScheme would ask about saving the scheme that
    // is just being opened, and would clear both flags.
    m_unsaved = true;
}

void CDecCofingPanel::onRemoveScheme()
{
    if (!m_current)
        return;
    // Copied out because the record is gone after DelPreProgram, and m_current is cleared before
    // it.
    const int id = m_current->id;
    // Removing the item below can run onComboScheme, which would otherwise write the used mark
    // into the deleted scheme.
    m_current = nullptr;
    // The scene lets go of the scheme's records before they go.
    m_scene->clear();
    m_store->DelPreProgram(id);
    // The item still holds the address of the deleted scheme, so it leaves the box before anything
    // reads it. Its neighbour, if there is one, becomes the current scheme.
    m_comboBox->removeItem(m_comboBox->currentIndex());
    // The save that follows is the last one: a failure of either leaves its notice.
    onSavePreProgram(false);
    // onSavePreProgram has just shown all three buttons again; with no scheme left only New may
    // stay, as in updatePreProgram.
    if (m_comboBox->count() == 0) {
        m_btnModify->hide();
        m_btnDelete->hide();
    }
}

// ---- Decoders ----

void CDecCofingPanel::onShowDecRightMenu(long decId, int nAuto)
{
    // The menu's slots receive only the action, so the decoder's id waits in this member. exec
    // returns after the chosen action has run, which is why the id can be reset right behind it.
    m_menuDecoder = decId;
    QMenu menu(this);
    menu.addAction(tr("Preview"))->setData(MenuPreview);
    // Delete takes a box out of the scene, so it needs editing to be on. The decoder tree passes 0
    // for nAuto and never gets this entry.
    if (nAuto != 0 && m_editing)
        menu.addAction(tr("Delete"))->setData(MenuDelete);
    connect(&menu, &QMenu::triggered, this, &CDecCofingPanel::onMenuTriggered);
    menu.exec(QCursor::pos());
    m_menuDecoder = -1;
}

void CDecCofingPanel::onMenuTriggered(QAction *action)
{
    if (!action)
        return;
    // An action without data reads as 0 and would count as MenuPreview, so a new entry needs its
    // own number.
    switch (action->data().toInt()) {
    case MenuPreview:
        onTreeDecoderShow();
        break;
    case MenuDelete:
        onRemoveWnd();
        break;
    default:
        break;
    }
}

void CDecCofingPanel::onTreeDecoderShow()
{
    onShowDecoderDisplay(m_menuDecoder);
}

void CDecCofingPanel::onRemoveWnd()
{
    m_scene->removeItem(m_menuDecoder);
}

void CDecCofingPanel::onShowDecoderDisplay(long decId)
{
    // The box is made on first use and kept, so its size and place are set once and later calls
    // only change the decoder.
    if (!m_box) {
        m_box = new CDecoderDisplayBox(this);
        m_box->resize(800, 600);
        // The view's position is relative to the panel and is turned into screen coordinates here.
        m_box->move(mapToGlobal(m_view->pos()));
    }
    // If the decoder cannot be set, a box still open from an earlier one is hidden.
    if (m_box->setDecoder(decId))
        m_box->show();
    else
        m_box->hide();
}

bool CDecCofingPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (m_decoderTree && watched == m_decoderTree->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            const QModelIndex index = m_decoderTree->indexAt(mouse->pos());
            // A click beside the items gives an invalid index, and other device types have no
            // menu.
            if (index.isValid() && index.data(RoleDeviceType).toInt() == kDecoderDevice)
                onShowDecRightMenu(long(index.data(RoleId).toLongLong()), 0);
        }
    }
    // The event is passed on even after the menu was shown, so the tree still gets its mouse
    // release.
    return CDropWidget::eventFilter(watched, event);
}

void CDecCofingPanel::setVisible(bool visible)
{
    // The display box goes away with the panel but does not return with it; the user opens it
    // again from a decoder.
    if (!visible && m_box)
        m_box->hide();
    CDropWidget::setVisible(visible);
}
