/*
 * Keeps the tabs in a row between the logo and the tool buttons, and lists those that do not fit
 * in an overflow menu. m_tabs finds a tab by id, m_visibleTabs and m_hiddenTabs say where it is,
 * and m_nTabsWidth is the room counted for the visible ones; code that moves a tab must keep these
 * in step. Clicks and overflow menu choices are announced through selectedFunction, while
 * setCurrentIndex() only marks a tab. The class also runs the skin, update and about buttons and
 * takes widgets dropped on it.
 */
#include "CMainTabBar.h"

#include <QAction>
#include <QBitmap>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSignalMapper>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>

#include "CAboutDialog.h"
#include "CFuncWidgetManager.h"
#include "CMainTab.h"
#include "widgets/CMessageBox.h"
#include "widgets/TextWrap.h"
#include "core/CAppVersionInfo.h"
#include "core/CMainIni.h"
#include "facade/SavedPreview.h"
#include "core/CStyleManager.h"
#include "facade/CGlobalLogic.h"
#include "platform/common/AppFolder.h"

namespace {

// Drags the system starts for channels, recordings, windows and item lists never carry a tab.
const char *const kForeignDragFormats[] = {
    "application/x-qabstractitemmodeldatalist",
    "recordChannel_id",
    "realplayChannel_id",
    "exchangeChannel_id",
};

QToolButton *makeButton(QWidget *parent, const char *name, QSize size, const QString &icon, QSize iconSize)
{
    auto *button = new QToolButton(parent);
    if (name)
        button->setObjectName(QLatin1String(name));
    button->setFixedSize(size);
    button->setIcon(QIcon(CStyleManager::styleDir() + icon));
    button->setIconSize(iconSize);
    return button;
}

} // namespace

CMainTabBar::CMainTabBar(QWidget *window)
    : CTitleBar(window)
    , m_pButtonGroup(new QButtonGroup(this))
    , m_pLayout(new QHBoxLayout(this))
    , m_pStretch(new QWidget(this))
{
    m_pButtonGroup->setExclusive(true);
    m_pStretch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_pLayout->setContentsMargins(0, 5, 90, 0);
    m_pLayout->setSpacing(0);

    auto *logo = new QFrame(this);
    const QPixmap logoPicture(CStyleManager::styleDir() + QStringLiteral("/logos/logo_top_main.png"));
    logo->setFixedSize(logoPicture.size());
    if (!logoPicture.isNull()) {
        QPalette palette = logo->palette();
        palette.setBrush(QPalette::Window, QBrush(logoPicture));
        logo->setPalette(palette);
        logo->setMask(logoPicture.mask());
    }
    logo->setAutoFillBackground(true);

    m_pBtnHidenTabs = makeButton(this, "BtnHidenTabs", QSize(20, 40), QStringLiteral("/buttons/arrowdown.png"),
                                 QSize(20, 20));
    QToolButton *update = makeButton(this, "BtnUpdate", QSize(22, 22), QStringLiteral("/buttons/update.png"),
                                     QSize(20, 20));
    update->setToolTip(tr("Application of a new version is released, click to download"));
    update->hide();
    auto *spacer = new QFrame(this);
    spacer->setFixedSize(15, 20);
    m_pBtnSkin = makeButton(this, "BtnSkin", QSize(20, 20), QStringLiteral("/buttons/skin.png"), QSize(18, 18));
    m_pBtnSkin->setToolTip(tr("Change skin"));
    m_pBtnSkin->setAutoRaise(true);
    m_pBtnSkin->setVisible(CMainIni::isShowTheme());
    auto *about = new QToolButton(this);
    about->setObjectName(QStringLiteral("BtnAbout"));
    about->setText(tr("About"));
    CAppVersionInfo *version = CAppVersionInfo::Instance();
    const bool hasAbout = version->hasVersionInfo();
    about->setVisible(hasAbout);

    // insertInLayout() counts on this order: the logo at index 0 and the tabs right after it, with
    // the stretch taking the space to their right.
    m_pLayout->addWidget(logo);
    m_pLayout->addWidget(m_pStretch);
    m_pLayout->addWidget(m_pBtnHidenTabs);
    m_pLayout->addWidget(update);
    m_pLayout->addWidget(spacer);
    m_pLayout->addWidget(m_pBtnSkin);
    if (hasAbout)
        m_pLayout->addWidget(about);

    setButtonSize(QSize(18, 18));
    for (QToolButton *b : {minButton(), maxButton(), closeButton()}) {
        b->setAutoRaise(true);
        b->setIconSize(QSize(18, 18));
    }
    initUI(CStyleManager::styleDir());
    setObjectName(QStringLiteral("MainTabBar"));
    minButton()->hide();
    maxButton()->hide();
    closeButton()->hide();
    setAcceptDrops(true);

    // One mapper serves two menus: an action mapped to an int raises mappedInt, one mapped to a
    // string raises mappedString, so tab and skin choices do not mix.
    m_pSignalMapper = new QSignalMapper(this);
    connect(m_pButtonGroup, &QButtonGroup::idClicked, this, &CMainTabBar::selectedFunction);
    connect(m_pBtnHidenTabs, &QToolButton::clicked, this, &CMainTabBar::onShowHidenTab);
    // Connected before selectedFunction, so that the tab is already marked when that signal goes
    // out; slots run in the order of connection.
    connect(m_pSignalMapper, &QSignalMapper::mappedInt, this, &CMainTabBar::setCurrentIndex);
    connect(m_pSignalMapper, &QSignalMapper::mappedInt, this, &CMainTabBar::selectedFunction);
    connect(m_pSignalMapper, &QSignalMapper::mappedString, this, &CMainTabBar::onSelectSkin);
    connect(m_pBtnSkin, &QToolButton::clicked, this, &CMainTabBar::onSkin);
    connect(update, &QToolButton::clicked, this, &CMainTabBar::onUpdate);
    connect(version, &CAppVersionInfo::appUpdated, update, &QWidget::setVisible);
    if (hasAbout)
        connect(about, &QToolButton::clicked, this, &CMainTabBar::onAbout);

    m_pBtnHidenTabs->hide();

    // Lets a skin carry a translated name for the default skin.
    (void)QT_TR_NOOP("default");
}

int CMainTabBar::tabWidth() const
{
    return CMainIni::currentMainTabBarFunctionButtonSize();
}

// Adds up what the bar needs apart from its tabs. isHidden() asks whether a widget was hidden
// explicitly, so the sum also works before the bar is shown. With margins of 90, the spacer's 15
// and the overflow button's 20, 125 pixels are gone before the logo and the other buttons are
// counted.
int CMainTabBar::fixedWidth() const
{
    const QMargins margins = m_pLayout->contentsMargins();
    int kept = margins.left() + margins.right() + m_pStretch->minimumWidth();
    for (int i = 0; i < m_pLayout->count(); ++i) {
        const QWidget *w = m_pLayout->itemAt(i)->widget();
        if (!w || w == m_pStretch || qobject_cast<const CMainTab *>(w))
            continue;
        // The overflow button shows as soon as a tab is hidden: its room is kept from the start.
        if (w->isHidden() && w != m_pBtnHidenTabs)
            continue;
        kept += qMax(w->minimumWidth(), w->sizeHint().width());
    }
    return kept;
}

// With a bar 1000 wide, 300 of it fixed, and tabs of 100, seven tabs fit: the seventh passes as
// 600 + 100 <= 700, the eighth fails as 700 + 100.
bool CMainTabBar::roomForOneMore() const
{
    return m_nTabsWidth + tabWidth() <= width() - fixedWidth();
}

QString CMainTabBar::wrappedTitle(const QString &title, bool *wrapped)
{
    return tarvik::breakBeforeBlank(title, 14, wrapped);
}

QString CMainTabBar::wrappedTitle(const QString &title, const QFontMetrics &metrics, int room, bool *wrapped)
{
    bool broken = false;
    QString shown = wrappedTitle(title, &broken);
    // The character count stands for a width; a shorter title that is still wider than its tab
    // is broken by the same rule rather than cut in the middle.
    if (!broken && metrics.horizontalAdvance(title) > room) {
        shown = tarvik::breakBeforeBlank(title, 0, &broken);
        // A first word of fewer than five characters ("User Manager"): its own blank.
        if (!broken)
            shown = tarvik::breakBeforeBlank(title, 0, &broken, 1);
    }
    if (wrapped)
        *wrapped = broken;
    return shown;
}

QList<int> CMainTabBar::visibleTabIds() const
{
    QList<int> ids;
    for (CMainTab *t : m_visibleTabs)
        ids << t->tabInfo().id;
    return ids;
}

QList<int> CMainTabBar::hiddenTabIds() const
{
    QList<int> ids;
    for (CMainTab *t : m_hiddenTabs)
        ids << t->tabInfo().id;
    return ids;
}

// The tab is taken out first because a hidden one keeps its place in the layout. Index 2 puts a
// closable tab straight after the permanent one at index 1, which must therefore be there before
// it; the tab inserted last stands leftmost among the closable ones.
void CMainTabBar::insertInLayout(CMainTab *tab)
{
    m_pLayout->removeWidget(tab);
    m_pLayout->insertWidget(tab->tabInfo().closable ? 2 : 1, tab);
}

// Mirrors insertInLayout() in the list: behind a permanent tab at 0 a closable one goes to 1, and
// qMin keeps the index valid while the list is empty.
void CMainTabBar::insertVisible(CMainTab *tab)
{
    m_visibleTabs.insert(tab->tabInfo().closable ? qMin(1, m_visibleTabs.size()) : 0, tab);
}

void CMainTabBar::updateHiddenButton()
{
    m_pBtnHidenTabs->setVisible(!m_hiddenTabs.isEmpty());
}

int CMainTabBar::addTab(const QString &tabName, const QIcon &icon, bool bClose, QWidget *grabWidget, int id)
{
    // An id of -1 asks for a number from the counter, which the caller learns from the return
    // value. An id already in m_tabs adds nothing and is only selected.
    if (id == -1)
        id = m_nNextId++;
    if (!m_tabs.contains(id)) {
        auto *tab = new CMainTab(this);
        tab->setFixedWidth(tabWidth());
        // Measured in the font the style sheet gives the tab's button, within what its padding and
        // frame leave of the tab (a few pixels on either side at least).
        QToolButton *button = tab->button();
        button->ensurePolished();
        QStyleOptionToolButton option;
        option.initFrom(button);
        option.toolButtonStyle = button->toolButtonStyle();
        // The size for empty contents is what padding and frame take. In a tab 100 wide, a box of
        // 12 leaves 88 for the title; a box of 3 counts as 8 and leaves 92.
        const int box = button->style()->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(0, 0), button).width();
        bool wrapped = false;
        const QString title = wrappedTitle(tabName, button->fontMetrics(), tabWidth() - qMax(8, box), &wrapped);
        sTabInfo info;
        info.id = id;
        info.title = title;
        info.icon = icon;
        info.closable = bClose;
        info.page = grabWidget;
        tab->setTabInfo(info, wrapped);
        tab->show();
        m_pButtonGroup->addButton(tab->button(), id);
        m_tabs.insert(id, tab);
        insertInLayout(tab);

        // Before the bar is shown its width says nothing, so the tab is counted visible and
        // fitTabs() sorts it out on a later resize. On a full bar the new tab takes the place of
        // the one takeLastVisible() gives up, so m_nTabsWidth stays as it is.
        if (roomForOneMore() || !isVisible()) {
            m_nTabsWidth += tabWidth();
        } else if (CMainTab *last = takeLastVisible(nullptr)) {
            last->hide();
            m_hiddenTabs.append(last);
        }
        // Inserted only now, so that takeLastVisible() could not pick the new tab itself.
        insertVisible(tab);
        connect(tab, &CMainTab::closed, this, &CMainTabBar::onClosed);
    }
    setCurrentIndex(id);
    updateHiddenButton();
    return id;
}

void CMainTabBar::setCurrentIndex(int id)
{
    CMainTab *tab = m_tabs.value(id);
    if (!tab)
        return;
    // A hidden tab changes places with the one takeLastVisible() gives up, so the width total is
    // not touched. The tab is passed as the one to keep because it is not checked until the end.
    if (m_hiddenTabs.contains(tab)) {
        insertInLayout(tab);
        tab->show();
        m_hiddenTabs.removeOne(tab);
        insertVisible(tab);
        if (CMainTab *last = takeLastVisible(tab)) {
            last->hide();
            m_hiddenTabs.append(last);
        }
    }
    // The exclusive group unchecks the former tab. This does not raise idClicked, so callers that
    // change the page emit selectedFunction themselves.
    tab->setChecked(true);
}

void CMainTabBar::closeTab(int id, bool reset)
{
    if (reset)
        CFuncWidgetManager::Instance()->resetFuncWidget(static_cast<FunctionWidget>(id));
    CMainTab *tab = m_tabs.value(id);
    if (tab) {
        closePageVideo(id);
        tab->hide();
        m_pButtonGroup->removeButton(tab->button());
        m_tabs.remove(id);
        // Only a tab on show held room; a hidden one brings none back.
        if (m_visibleTabs.removeOne(tab))
            m_nTabsWidth -= tabWidth();
        m_hiddenTabs.removeOne(tab);
        // Deleted later, since the call may come from the closed signal of this very tab.
        tab->deleteLater();
        // The freed room may bring a hidden tab back, so this comes before the first visible tab
        // is chosen.
        fitTabs();
        if (m_tabs.isEmpty()) {
            emit tabIsEmpty();
        } else if (!m_visibleTabs.isEmpty()) {
            const int first = m_visibleTabs.first()->tabInfo().id;
            setCurrentIndex(first);
            emit selectedFunction(first);
        }
        // The next-id counter only hands out ids for id -1; closing never takes one back.
    }
    updateHiddenButton();
}

void CMainTabBar::onClosed(QToolButton *button)
{
    if (!button)
        return;
    closeTab(m_pButtonGroup->id(button), true);
}

bool CMainTabBar::dropedTab(int id)
{
    setCurrentIndex(id);
    emit selectedFunction(id);
    return true;
}

void CMainTabBar::setMaxWindow(bool maximize)
{
    maxButton()->setChecked(maximize);
    onMaxNormal(maximize);
}

// Searches from the end of the list and removes the tab from m_visibleTabs only; the caller hides
// it, lists it in m_hiddenTabs and lowers the width if no other tab takes its place. A checked tab
// is given up only when it is the last one left.
CMainTab *CMainTabBar::takeLastVisible(const CMainTab *keep)
{
    // The tab of the page on show keeps its place on the bar; the one before it goes instead.
    for (int at = m_visibleTabs.size() - 1; at >= 0; --at) {
        CMainTab *tab = m_visibleTabs.at(at);
        if (tab != keep && (!tab->button()->isChecked() || m_visibleTabs.size() == 1))
            return m_visibleTabs.takeAt(at);
    }
    return nullptr;
}

void CMainTabBar::fitTabs()
{
    // A tab counted visible lies wholly inside the bar, never under the buttons on the right:
    // one that does not is listed in the overflow menu instead.
    while (m_nTabsWidth > width() - fixedWidth()) {
        CMainTab *last = takeLastVisible(nullptr);
        if (!last)
            break;
        last->hide();
        m_nTabsWidth -= tabWidth();
        m_hiddenTabs.append(last);
    }
    // Asks for a whole tab's room, so a tab hidden above does not come straight back: at 800 over
    // 700 one tab goes, and 700 + 100 still exceeds 700. The tab hidden last returns first.
    while (roomForOneMore() && !m_hiddenTabs.isEmpty()) {
        CMainTab *back = m_hiddenTabs.takeLast();
        back->show();
        m_visibleTabs.append(back);
        m_nTabsWidth += tabWidth();
    }
    updateHiddenButton();
}

bool CMainTabBar::event(QEvent *event)
{
    // The free area's minimum changed (the alarm tip keeps its room there): the tabs make way.
    if (event->type() == QEvent::LayoutRequest && m_pStretch->minimumWidth() != m_nKeptFree) {
        // Remembered before fitTabs(), whose showing and hiding of tabs brings further layout
        // requests; these then find the value unchanged.
        m_nKeptFree = m_pStretch->minimumWidth();
        fitTabs();
    }
    return CTitleBar::event(event);
}

void CMainTabBar::resizeEvent(QResizeEvent *event)
{
    fitTabs();
    CTitleBar::resizeEvent(event);
}

// The numbers passed for live pages are 64 apart: FW_RealPlay1 gives 0 and an id two higher gives
// 128. For ids of other kinds no video is closed.
void CMainTabBar::closePageVideo(int id)
{
    if (id >= FW_RealPlay1 && id <= FW_RealPlay4)
        CGlobalLogic::Instance()->closeAllVideo((id - FW_RealPlay1) * 64);
    else if (id == FW_Playback)
        CGlobalLogic::Instance()->closeAllPlayBackVideo();
}

void CMainTabBar::onShowHidenTab()
{
    QMenu menu;
    for (CMainTab *tab : qAsConst(m_hiddenTabs)) {
        const sTabInfo info = tab->tabInfo();
        QAction *action = menu.addAction(info.icon, info.title);
        // A choice reaches the mapper while exec() is open, after this loop has ended, so
        // m_hiddenTabs may change then.
        m_pSignalMapper->setMapping(action, info.id);
        connect(action, &QAction::triggered, m_pSignalMapper, QOverload<>::of(&QSignalMapper::map));
    }
    const QPoint at = m_pBtnHidenTabs->mapToGlobal(m_pBtnHidenTabs->rect().bottomLeft()) - QPoint(40, 0);
    menu.exec(at);
}

void CMainTabBar::onMinimal()
{
    if (owner())
        owner()->showMinimized();
}

void CMainTabBar::onMaxNormal(bool)
{
    toggleMaximized(CStyleManager::styleDir());
}

void CMainTabBar::onClose()
{
    if (owner())
        owner()->close();
}

void CMainTabBar::enterEvent(QEvent *event)
{
    setCursor(Qt::ArrowCursor);
    CTitleBar::enterEvent(event);
}

void CMainTabBar::onSkin()
{
    QMenu menu;
    QStringList skins = QDir(tarvik::appFolder() + QStringLiteral("/skin/")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(skins.begin(), skins.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    const QString current = CMainIni::currentThemeName();
    for (const QString &name : qAsConst(skins)) {
        // The text is looked up at run time under the folder's name, and a name without a
        // translation stands as it is. The mapping keeps the folder name itself, which is what
        // setThemeName() stores.
        QAction *action = menu.addAction(tr(name.toUtf8().constData()));
        if (name == current) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        m_pSignalMapper->setMapping(action, name);
        connect(action, &QAction::triggered, m_pSignalMapper, QOverload<>::of(&QSignalMapper::map));
    }
    menu.exec(QCursor::pos());
}

void CMainTabBar::keepLivePagesForRestart()
{
    CFuncWidgetManager::Instance()->saveLivePagesState();
    saveResumePreviewOfLoggedInUser();
}

void CMainTabBar::onSelectSkin(const QString &name)
{
    if (name == CMainIni::currentThemeName())
        return;
    // Stored at once: a declined restart still takes the skin at the next start.
    CMainIni::setThemeName(name);
    const int answer = CMessageBox::question(QApplication::activeWindow(), tr("Prompt"),
                                             tr("Do you want to restart this application immediately?"), tr("Yes"),
                                             tr("No"), QString(), 0, -1);
    if (answer != 0)
        return;
    // Everything the next start needs is written before the event loop ends.
    keepLivePagesForRestart();
    // Only ends the event loop: exec() returns 799 to its caller.
    QCoreApplication::exit(799);
}

void CMainTabBar::onUpdate()
{
    CAppVersionInfo::Instance()->startUpdateApp();
}

void CMainTabBar::onAbout()
{
    CAboutDialog dialog;
    dialog.exec();
}

void CMainTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, CStyleManager::color(11));
    gradient.setColorAt(1, CStyleManager::color(12));
    painter.fillRect(rect(), gradient);
}

// Lets in every drag but the bar's own; dropEvent() does the finer sorting.
void CMainTabBar::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() != this)
        event->accept();
}

void CMainTabBar::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source() != this)
        event->accept();
}

void CMainTabBar::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    const QString id = QString::fromUtf8(data->data(QStringLiteral("id")));
    bool foreign = false;
    for (const char *format : kForeignDragFormats)
        foreign = foreign || data->hasFormat(QLatin1String(format));
    QObject *source = event->source();
    if (source == this || !id.isEmpty() || foreign) {
        event->ignore();
        return;
    }
    if (auto *widget = qobject_cast<QWidget *>(source)) {
        if (widget->parent() == this) {
            event->setDropAction(Qt::LinkAction);
        } else {
            // TargetMoveAction tells the source that the target takes care of the move itself. The
            // two members are set before dropWidget goes out, so that a directly connected slot
            // finds them; a widget that is no tab is announced with a default sTabInfo.
            event->setDropAction(Qt::TargetMoveAction);
            m_pDropedTab = widget;
            m_bDropOnMine = true;
            sTabInfo info;
            if (auto *tab = qobject_cast<CMainTab *>(widget))
                info = tab->tabInfo();
            emit dropWidget(info, 1);
        }
    }
    event->accept();
}
