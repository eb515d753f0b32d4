#include "CTourConfigWidget.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMutexLocker>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "CTourNodeWidget.h"
#include "CTourProjectConfig.h"
#include "widgets/FancyMessageBox.h"

namespace {

constexpr int kMaxProjects = 30;
constexpr int kTileColumnWidth = 160;

} // namespace

CTourConfigWidget::CTourConfigWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MainWidget_CTourConfigWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 300);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto *scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, 398, 298);
    auto *horizontalLayout = new QHBoxLayout(contents);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    auto *mainLayout = new QVBoxLayout;
    mainLayout->setObjectName(QStringLiteral("mainLayout"));
    mainLayout->setSpacing(0);
    horizontalLayout->addLayout(mainLayout);
    scrollArea->setWidget(contents);
    verticalLayout->addWidget(scrollArea);

    auto *frame = new QFrame(contents);
    frame->setObjectName(QStringLiteral("CTourConfigWidget"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(18, 18, 18, 18);
    mainLayout->addWidget(frame);
    m_pGroupBox = new QGroupBox(tr("Config Tour List"), frame);
    m_pGroupBox->setObjectName(QStringLiteral("ButtonPanelGroup"));
    frameLayout->addWidget(m_pGroupBox);

    m_pAddButton = new QToolButton(m_pGroupBox);
    m_pAddButton->setObjectName(QStringLiteral("AddTourNodeButton"));
    m_pAddButton->setFixedSize(150, 115);
    m_pAddButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pAddButton->setToolTip(tr("Add"));
    m_pHSpacer = new QWidget(m_pGroupBox);
    m_pHSpacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_pVSpacer = new QWidget(m_pGroupBox);
    m_pVSpacer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    newGrid();
    place(m_pAddButton, 0, 1);

    CGlobalLogic *logic = CGlobalLogic::Instance();
    connect(logic, &CGlobalLogic::projectAdded, this, &CTourConfigWidget::onProjectAdded);
    connect(m_pAddButton, &QToolButton::clicked, this, &CTourConfigWidget::onAddProject);
    connect(logic, &CGlobalLogic::projectRemoved, this, &CTourConfigWidget::onProjectRemoved);
}

void CTourConfigWidget::newGrid()
{
    delete m_pGrid;
    m_pGrid = new QGridLayout(m_pGroupBox);
    m_pGrid->setContentsMargins(10, 35, 10, 20);
    m_pGrid->addWidget(m_pHSpacer, 1, 500);
    m_pGrid->addWidget(m_pVSpacer, 500, 0);
}

void CTourConfigWidget::place(QWidget *widget, int position, int rowSpan)
{
    m_pGrid->addWidget(widget, 2 * (position / m_nColumnCount), position % m_nColumnCount, rowSpan, 1);
}

void CTourConfigWidget::relayAll()
{
    QMutexLocker lock(&m_mutex);
    newGrid();
    int position = 0;
    for (CTourNodeWidget *tile : qAsConst(m_tiles))
        place(tile, position++, 2);
    place(m_pAddButton, position, 1);
}

void CTourConfigWidget::initProjectData(int nGroupID, QString strGroupName)
{
    {
        QMutexLocker lock(&m_mutex);
        for (CTourNodeWidget *tile : qAsConst(m_tiles)) {
            m_pGrid->removeWidget(tile);
            tile->close();
            tile->deleteLater();
        }
        newGrid();
        m_tiles.clear();
    }
    place(m_pAddButton, 0, 1);
    m_nCurrentGroupId = nGroupID;
    m_pGroupBox->setTitle(strGroupName);
    CGlobalLogic::Instance()->getTourProjectList(nGroupID);
}

void CTourConfigWidget::onProjectAdded(Tulmo_ProjectInfo project)
{
    auto *tile = new CTourNodeWidget(m_pGroupBox);
    tile->setFixedSize(150, 135);
    tile->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    tile->init(project.projectId, &project);
    int count;
    {
        QMutexLocker lock(&m_mutex);
        m_tiles[project.projectId] = tile;
        count = m_tiles.size();
    }
    connect(tile, &CTourNodeWidget::edit, this, &CTourConfigWidget::onEditProject);
    connect(tile, &CTourNodeWidget::remove, this, &CTourConfigWidget::onRemoveProject);
    place(tile, count - 1, 2);
    place(m_pAddButton, count, 1);
    tile->show();
}

void CTourConfigWidget::onAddProject()
{
    if (CGlobalLogic::Instance()->getTourProjectCountByGroupID(m_nCurrentGroupId) >= kMaxProjects) {
        FancyMessageBox::showMessage(tr("the tour project cann't more the 30"));
        return;
    }
    onEditProject(-1);
}

void CTourConfigWidget::onEditProject(int id)
{
    if (!m_pEditor) {
        m_pEditor = new CTourProjectConfig(this, 0);
        connect(m_pEditor, &CTourProjectConfig::projectEdited, this, &CTourConfigWidget::onProjectEdited);
    }
    if (m_pEditor->initProject(id, m_nCurrentGroupId))
        m_pEditor->showNormal();
    else
        m_pEditor->hide(); // it no longer holds what it showed

}

void CTourConfigWidget::onRemoveProject(int id)
{
    CGlobalLogic *logic = CGlobalLogic::Instance();
    if (logic->isTouring()) {
        FancyMessageBox::showMessage(tr("please stop tour first"));
        return;
    }
    logic->removeTourProject(id);
}

void CTourConfigWidget::onProjectRemoved(int id)
{
    QMutexLocker lock(&m_mutex);
    CTourNodeWidget *tile = m_tiles.value(id);
    if (!tile)
        return;
    m_tiles.remove(id);
    m_pGrid->removeWidget(tile);
    tile->close();
    // The tile's own delete button may have started this removal.
    tile->deleteLater();
    relayAll();
}

void CTourConfigWidget::onProjectEdited(Tulmo_ProjectInfo project)
{
    if (CTourNodeWidget *tile = m_tiles.value(project.projectId))
        tile->init(project.projectId, &project);
}

void CTourConfigWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_nColumnCount = qMax(1, (width() - 80) / kTileColumnWidth);
    relayAll();
}
