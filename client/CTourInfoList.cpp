#include "CTourInfoList.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstring>

#include "CTourConfigWidget.h"
#include "core/CStyleManager.h"
#include "widgets/CItemDeviceNameDelegate.h"
#include "facade/RecordDefaults.h"
#include "core/TextField.h"
#include "widgets/FancyMessageBox.h"

namespace {

constexpr int kMaxGroups = 255;
constexpr int kNameLimit = 64;

} // namespace

CTourInfoList::CTourInfoList(QWidget *parent)
    : CDropWidget(parent)
{
    auto *pageLayout = new QHBoxLayout(this);
    pageLayout->setContentsMargins(10, 10, 10, 10);
    auto *frame = new QFrame(this);
    pageLayout->addWidget(frame);
    auto *frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(5);

    auto *left = new QFrame(frame);
    left->setObjectName(QStringLiteral("CMainFrame"));
    left->setFixedWidth(200);
    left->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(tr("Tour Task List"), left);
    title->setObjectName(QStringLiteral("UserLabel"));
    title->setFixedHeight(35);
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    leftLayout->addWidget(title);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    m_pAdd = new QToolButton(left);
    m_pAdd->setObjectName(QStringLiteral("CommonToolButton"));
    m_pAdd->setText(tr("Add"));
    m_pAdd->setFixedWidth(80);
    m_pDelete = new QToolButton(left);
    m_pDelete->setObjectName(QStringLiteral("CommonToolButton"));
    m_pDelete->setText(tr("Delete"));
    m_pDelete->setFixedWidth(80);
    m_pDelete->setEnabled(false);
    buttonRow->addWidget(m_pAdd);
    buttonRow->addWidget(new QFrame(left));
    buttonRow->addWidget(m_pDelete);
    leftLayout->addLayout(buttonRow);

    m_pTree = new QTreeView(left);
    m_pTree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pTree->setHeaderHidden(true);
    m_pTree->setIndentation(15);
    m_pTree->setAnimated(true);
    m_pTree->setAutoExpandDelay(800);
    m_pTree->setAllColumnsShowFocus(true);
    m_pTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTree->setEditTriggers(QAbstractItemView::DoubleClicked);
    m_pTree->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *delegate = new CItemDeviceNameDelegate(m_pTree);
    m_pTree->setItemDelegate(delegate);
    leftLayout->addWidget(m_pTree);
    frameLayout->addWidget(left);

    auto *right = new QFrame(frame);
    auto *stack = new QStackedLayout(right);
    stack->setContentsMargins(0, 0, 0, 0);
    m_pProjects = new CTourConfigWidget(right);
    stack->addWidget(m_pProjects);
    frameLayout->addWidget(right);

    CGlobalLogic *logic = CGlobalLogic::Instance();
    connect(logic, &CGlobalLogic::tourGroupAdd, this, &CTourInfoList::onTourGroupAdded);
    connect(logic, &CGlobalLogic::tourGroupRemoved, this, &CTourInfoList::onTourGroupRemove);
    connect(m_pAdd, &QToolButton::clicked, this, &CTourInfoList::onAddGroup);
    connect(m_pDelete, &QToolButton::clicked, this, &CTourInfoList::onGroupRemoved);
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, &CTourInfoList::onCloseEditGroupName);
    connect(m_pTree, &QTreeView::doubleClicked, this, &CTourInfoList::onEditClicked);
    connect(m_pTree, &QTreeView::pressed, this, &CTourInfoList::onCurrentChanged);
    connect(m_pTree, &QTreeView::customContextMenuRequested, this, &CTourInfoList::ShowContextMenu);

    m_pModel = new QStandardItemModel(this);
    m_pRoot = new QStandardItem(QIcon(CStyleManager::styleDir() + QStringLiteral("/buttons/tourList.png")),
                                tr("Tour List"));
    m_pRoot->setEditable(false);
    m_pRoot->setData(-1, IdRole);
    m_pModel->appendRow(m_pRoot);
    m_pTree->setModel(m_pModel);
    m_pTree->expandAll();

    m_pGroup = new Tulmo_TourGroupInfo;
    std::memset(m_pGroup, 0, sizeof *m_pGroup);

    logic->getTourGroupList();
    m_pTree->setCurrentIndex(m_pRoot->index());
    if (!loadGroup(0))
        m_pProjects->hide();
}

CTourInfoList::~CTourInfoList()
{
    delete m_pGroup;
}

bool CTourInfoList::loadGroup(int id)
{
    Tulmo_TourGroupInfo group = tarvik::zeroed<Tulmo_TourGroupInfo>();
    if (CGlobalLogic::Instance()->getTourGroupInfo(id, &group) <= 0)
        return false;
    m_pProjects->initProjectData(id, tarvik::fieldText(group.name));
    return true;
}

int CTourInfoList::currentId() const
{
    const QModelIndex index = m_pTree->currentIndex();
    return index.isValid() ? index.data(IdRole).toInt() : -1;
}

void CTourInfoList::onTourGroupAdded(Tulmo_TourGroupInfo group)
{
    const QString name = tarvik::fieldText(group.name);
    m_pProjects->initProjectData(int(group.groupId), name);
    auto *row = new QStandardItem(QIcon(CStyleManager::styleDir() + QStringLiteral("/buttons/tourTask.png")), name);
    row->setEditable(true);
    row->setData(int(group.groupId), IdRole);
    m_pRoot->appendRow(row);
    m_pTree->setCurrentIndex(row->index());
}

void CTourInfoList::onTourGroupRemove(int nIndex)
{
    for (int r = 0; r < m_pRoot->rowCount(); ++r) {
        if (m_pRoot->child(r)->data(IdRole).toInt() != nIndex)
            continue;
        m_pRoot->removeRow(r);
        m_pTree->setCurrentIndex(m_pRoot->index());
        if (!loadGroup(m_pRoot->data(IdRole).toInt()))
            m_pProjects->hide();
        return;
    }
}

void CTourInfoList::onAddGroup()
{
    CGlobalLogic *logic = CGlobalLogic::Instance();
    for (int i = logic->getTourGroupCount(); i < kMaxGroups; ++i) {
        const QString name = QStringLiteral("%1 %2").arg(tr("Tour Task")).arg(i + 1);
        if (logic->isExistTourGroupName(name))
            continue;
        std::memset(m_pGroup, 0, sizeof *m_pGroup);
        tarvik::copyTextField(m_pGroup->name, name.toLocal8Bit());
        // The new group's row is current and loaded: it is open, as a press on the row opens it.
        if (logic->appendTourGroup(m_pGroup) > 0) {
            m_pProjects->show();
            m_pDelete->setEnabled(true);
        }
        return;
    }
}

void CTourInfoList::onGroupRemoved()
{
    CGlobalLogic *logic = CGlobalLogic::Instance();
    if (logic->isTouring()) {
        FancyMessageBox::showMessage(tr("please stop tour first"));
        return;
    }
    const int id = currentId();
    if (id < 0)
        return;
    logic->removeTourGroup(id);
}

void CTourInfoList::onEditClicked(QModelIndex index)
{
    if (!index.isValid() || index.data(IdRole).toInt() < 0)
        return;
    m_strEditName = index.data(Qt::DisplayRole).toString();
    m_pTree->edit(index);
}

void CTourInfoList::onEdit()
{
    onEditClicked(m_pTree->currentIndex());
}

void CTourInfoList::onCloseEditGroupName(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line || hint == QAbstractItemDelegate::RevertModelCache)
        return;
    bool isRow = false;
    const int r = line->placeholderText().toInt(&isRow);
    QStandardItem *row = isRow ? m_pRoot->child(r) : nullptr;
    if (!row)
        return;
    const QString name = line->text();
    const auto refuse = [&](const QString &notice) {
        row->setText(m_strEditName);
        FancyMessageBox::showMessage(notice);
    };
    CGlobalLogic *logic = CGlobalLogic::Instance();
    if (name.size() >= kNameLimit) {
        refuse(tr("Group Name length mast less than 64"));
        return;
    }
    if (name.isEmpty()) {
        refuse(tr("Group Name length can not be empty"));
        return;
    }
    if (logic->isExistTourGroupName(name)) {
        refuse(tr("Group name is already exist"));
        return;
    }
    const int id = row->data(IdRole).toInt();
    std::memset(m_pGroup, 0, sizeof *m_pGroup);
    m_pGroup->groupId = id;
    tarvik::copyTextField(m_pGroup->name, name.toLocal8Bit());
    // Only a positive result is a stored name; error codes are negative.
    if (logic->editTourGroupInfo(id, m_pGroup) > 0) {
        FancyMessageBox::showMessage(tr("Group name edit success"));
        m_pProjects->initProjectData(id, name);
    } else {
        refuse(tr("Group name edit failed"));
    }
}

void CTourInfoList::onCurrentChanged(QModelIndex index)
{
    const int id = index.data(IdRole).toInt();
    if (id < 0) {
        m_pDelete->setEnabled(false);
        m_pProjects->hide();
        return;
    }
    m_pProjects->show();
    m_pDelete->setEnabled(true);
    if (id == m_pProjects->currentGroupId())
        return;
    loadGroup(id);
}

QMenu *CTourInfoList::buildContextMenu()
{
    auto *menu = new QMenu(this);
    auto *add = new QAction(tr("Add Group"), menu);
    auto *remove = new QAction(tr("Delete"), menu);
    auto *edit = new QAction(tr("Edit Group"), menu);
    connect(add, &QAction::triggered, this, &CTourInfoList::onAddGroup);
    connect(remove, &QAction::triggered, this, &CTourInfoList::onGroupRemoved);
    connect(edit, &QAction::triggered, this, &CTourInfoList::onEdit);
    if (currentId() == -1) {
        menu->addAction(add);
    } else {
        menu->addAction(edit);
        menu->addAction(remove);
    }
    return menu;
}

void CTourInfoList::ShowContextMenu(QPoint pos)
{
    QMenu *menu = buildContextMenu();
    menu->exec(m_pTree->mapToGlobal(pos));
    menu->deleteLater();
}

void CTourInfoList::showEvent(QShowEvent *event)
{
    if (CGlobalLogic::Instance()->isTouring()) {
        setEnabled(false);
        FancyMessageBox::showMessage(tr("please stop tour first"));
    } else {
        setEnabled(true);
    }
    CDropWidget::showEvent(event);
}
