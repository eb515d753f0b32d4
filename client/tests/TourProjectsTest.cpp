// The projects of one tour group as tiles: loading, the 30-project limit, the placement by
// columns, removal while a tour runs, the refresh after an edit and the split miniatures.
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include "TourFixture.h"
#include "VideoWnd/CVToolBtnPanel.h"
#include "client/CTourConfigWidget.h"
#include "client/CTourNodeWidget.h"
#include "client/CTourNodeWnd.h"
#include "client/CTourProjectConfig.h"
#include <QButtonGroup>

using namespace tourtest;

namespace {

// Checks the panel that shows the projects of one group as tiles, using a group made afresh in
// SetUp. A test stores its projects first, then builds the panel with makePanel() and loads the
// group with initProjectData(). From there it clicks tile buttons or resizes the panel. The
// outcome is read from the tile map, the grid cells and the store. The last part is separate from
// the panel: it paints the split miniature into an image and compares it pixel by pixel with a
// list of segments.
class TourProjectsTest : public TourTest
{
protected:
    void SetUp() override
    {
        TourTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the store is used.
        if (HasFatalFailure())
            return;
        group = addTourGroup("Hall");
        ASSERT_GE(group, 0);
    }
    void TearDown() override
    {
        // The panel goes before the base TearDown, because the member itself would be destroyed
        // only after that step.
        panel.reset();
        TourTest::TearDown();
    }
    CTourConfigWidget *makePanel(int width = 1100)
    {
        panel = std::make_unique<CTourConfigWidget>(nullptr);
        panel->resize(width, 600);
        // The panel is shown and its events are handled before it is returned, so that it has its
        // real width when the tiles are placed by columns.
        panel->show();
        processEvents();
        return panel.get();
    }
    // Grid row and column of a widget in the tile grid.
    QPoint cell(QWidget *w) const
    {
        const int at = panel->tileGrid()->indexOf(w);
        // A widget outside the grid gives (-1, -1), which no placed tile can have.
        if (at < 0)
            return QPoint(-1, -1);
        int row, column, rows, columns;
        panel->tileGrid()->getItemPosition(at, &row, &column, &rows, &columns);
        // The column is x and the row is y, so QPoint(0, 2) means the first column of grid row 2.
        return QPoint(column, row);
    }
    // Stores P1, P2 and so on, and returns the ids in order of creation. Each project has a split
    // of 4 windows and one bound channel.
    QList<int> projects(int count)
    {
        QList<int> ids;
        for (int i = 0; i < count; ++i)
            ids << addProject(group, QString("P%1").arg(i + 1), 4, {{0, r1, 0, 0}});
        return ids;
    }

    // Stays -1 until SetUp has stored the group.
    int group = -1;
    std::unique_ptr<CTourConfigWidget> panel;
};

TEST_F(TourProjectsTest, AGroupWithoutProjectsShowsTheAddTileAlone)
{
    CTourConfigWidget *p = makePanel();
    EXPECT_EQ(p->groupBox()->title(), "Config Tour List");
    p->initProjectData(group, "Hall");
    EXPECT_TRUE(p->tiles().isEmpty());
    EXPECT_EQ(cell(p->addTile()), QPoint(0, 0));
    EXPECT_EQ(p->groupBox()->title(), "Hall");
    EXPECT_EQ(p->currentGroupId(), group);
}

TEST_F(TourProjectsTest, AddOpensTheEditorBelowThirtyProjects)
{
    // One below the limit, so the first Add is still allowed. The proposed name "Project 30"
    // follows from 29 stored projects plus one.
    projects(29);
    CTourConfigWidget *p = makePanel();
    p->initProjectData(group, "Hall");
    p->addTile()->click();
    ASSERT_TRUE(p->projectEditor());
    EXPECT_TRUE(p->projectEditor()->isVisible());
    // A target of -1 marks a new project; editing a tile sets the id of its project instead.
    EXPECT_EQ(p->projectEditor()->targetProjectId(), -1);
    EXPECT_EQ(p->projectEditor()->nameEdit()->text(), "Project 30");
    EXPECT_EQ(p->projectEditor()->parentWidget(), p);

    // The one editor saves the thirtieth project; a further Add is refused.
    p->projectEditor()->onBindChannel(r1, 1, 0, 0);
    p->projectEditor()->onSave();
    EXPECT_FALSE(p->projectEditor()->isVisible());
    EXPECT_EQ(p->tiles().size(), 30);
    // The pointer is kept to show that the refused Add neither opens the editor nor replaces it
    // with another one.
    CTourProjectConfig *editor = p->projectEditor();
    clearNotice();
    p->addTile()->click();
    EXPECT_EQ(notice(), "the tour project cann't more the 30");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(p->projectEditor(), editor);
}

TEST_F(TourProjectsTest, TilesFillColumnsByThePanelsWidth)
{
    projects(6);
    struct Case
    {
        int width;
        int columns;
        QPoint sixth;
        QPoint add;
    };
    // A tile with index i sits in column i % columns and grid row 2 * (i / columns), since each
    // line of tiles takes two grid rows. At 5 columns the sixth tile, index 5, lands at (0, 2) and
    // the add tile, index 6, at (1, 2). At 6 columns they land at (5, 0) and (0, 2). With one
    // column they are at rows 10 and 12. A panel too narrow for a tile still has one column.
    const Case cases[] = {
        {1000, 5, {0, 2}, {1, 2}},
        {1100, 6, {5, 0}, {0, 2}},
        {239, 1, {0, 10}, {0, 12}},
        {100, 1, {0, 10}, {0, 12}},
    };
    CTourConfigWidget *p = makePanel();
    p->initProjectData(group, "Hall");
    for (const Case &c : cases) {
        // The same panel is resized without loading the group again, so the tiles must be placed
        // anew by the resize alone.
        p->resize(c.width, 600);
        processEvents();
        EXPECT_EQ(p->columnCount(), c.columns) << c.width;
        // Taking tiles[5] as the sixth project relies on the map being sorted by project id, as
        // the key comparisons in the next test do.
        const QList<CTourNodeWidget *> tiles = p->tiles().values();
        ASSERT_EQ(tiles.size(), 6);
        EXPECT_EQ(cell(tiles[0]), QPoint(0, 0)) << c.width;
        EXPECT_EQ(cell(tiles[5]), c.sixth) << c.width;
        EXPECT_EQ(cell(p->addTile()), c.add) << c.width;
    }
}

TEST_F(TourProjectsTest, ARemovedTileLetsTheOthersCloseUpInIdOrder)
{
    const QList<int> ids = projects(9);
    ASSERT_EQ(ids.value(8), ids.value(0) + 8);
    // Removes the indexes 0, 1, 2, 4, 5 and 7 and so leaves the fourth, seventh and ninth project.
    // The gaps show that a tile's place comes from its rank among the remaining ids and not from
    // the id.
    for (int i : {0, 1, 2, 4, 5, 7})
        ASSERT_GT(m_facade->removeTourProject(ids[i]), 0);
    const int four = ids[3], seven = ids[6], nine = ids[8];
    CTourConfigWidget *p = makePanel();
    p->initProjectData(group, "Hall");
    ASSERT_EQ(p->tiles().keys(), (QList<int>{four, seven, nine}));
    p->tiles().value(seven)->deleteButton()->click();
    processEvents();
    EXPECT_EQ(p->tiles().keys(), (QList<int>{four, nine}));
    EXPECT_EQ(cell(p->tiles().value(four)), QPoint(0, 0));
    EXPECT_EQ(cell(p->tiles().value(nine)), QPoint(1, 0));
    // The add tile closes up as well, from the fourth column to the third.
    EXPECT_EQ(cell(p->addTile()), QPoint(2, 0));
    EXPECT_EQ(m_facade->getTourProjectCountByGroupID(group), 2);
    // A notice for a project without a tile removes nothing.
    p->onProjectRemoved(seven);
    EXPECT_EQ(p->tiles().size(), 2);
}

TEST_F(TourProjectsTest, DeleteIsRefusedWhileATourRuns)
{
    const int id = projects(1).first();
    CTourConfigWidget *p = makePanel();
    p->initProjectData(group, "Hall");
    // The tour starts after the tiles are loaded, so the refusal must come from a check at the
    // click.
    startTour();
    p->tiles().value(id)->deleteButton()->click();
    EXPECT_EQ(notice(), "please stop tour first");
    EXPECT_TRUE(p->tiles().contains(id));
    EXPECT_EQ(m_facade->getTourProjectCountByGroupID(group), 1);
}

TEST_F(TourProjectsTest, SavingInTheEditorRefreshesOnlyItsTile)
{
    const QList<int> ids = projects(2);
    CTourConfigWidget *p = makePanel();
    p->initProjectData(group, "Hall");
    p->tiles().value(ids[0])->editButton()->click();
    CTourProjectConfig *editor = p->projectEditor();
    ASSERT_TRUE(editor && editor->isVisible());
    EXPECT_EQ(editor->targetProjectId(), ids[0]);
    editor->splitPanel()->splitGroup()->button(9)->click();
    editor->nameEdit()->setText("Renamed");
    editor->saveButton()->click();
    EXPECT_FALSE(editor->isVisible()) << notice().toStdString();
    // The tiles are looked up again after the save, so the checks hold whether the refresh updates
    // a tile or replaces it.
    CTourNodeWidget *edited = p->tiles().value(ids[0]);
    CTourNodeWidget *other = p->tiles().value(ids[1]);
    EXPECT_EQ(edited->nameLabel()->text(), "Renamed");
    EXPECT_EQ(edited->miniature()->windowMode(), 9);
    EXPECT_EQ(other->nameLabel()->text(), "P2");
    EXPECT_EQ(other->miniature()->windowMode(), 4);
    EXPECT_EQ(p->tiles().size(), 2);
}

TEST_F(TourProjectsTest, AProjectThatCannotBeReadDoesNotOpen)
{
    const QList<int> ids = projects(2);
    CTourConfigWidget *p = makePanel();
    p->initProjectData(group, "Hall");
    // The editor is first opened on the second project. The failed opening below must then clear
    // that target, otherwise a save could still write to P2.
    p->tiles().value(ids[1])->editButton()->click();
    CTourProjectConfig *editor = p->projectEditor();
    ASSERT_TRUE(editor && editor->isVisible());
    // Gone from the store behind the panel's back: its tile stays.
    ASSERT_GT(Tulmo_Client_RemoveTourProject(ids[0]), 0);
    clearNotice();
    p->tiles().value(ids[0])->editButton()->click();
    EXPECT_FALSE(notice().isEmpty());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->targetProjectId(), -1);
    editor->saveButton()->click(); // were it saved now, nothing stored would change
    EXPECT_EQ(tarvik::fieldText(storedProject(ids[1]).name), "P2");
}

TEST_F(TourProjectsTest, LoadingAnotherGroupClearsTheTilesFirst)
{
    projects(3);
    const int yard = addTourGroup("Yard");
    const int only = addProject(yard, "Y1", 6, {{0, c1, 0, 0}});
    QList<int> tilesAtNotice;
    // Connected before the panel, so it sees each notice before the panel makes its tile.
    QObject::connect(m_facade, &CGlobalLogic::projectAdded, m_facade,
                     [&](Tulmo_ProjectInfo) { tilesAtNotice << (panel ? panel->tiles().size() : -1); });
    CTourConfigWidget *p = makePanel();
    p->initProjectData(group, "Hall");
    EXPECT_EQ(p->tiles().size(), 3);
    // Drops what the first load recorded, so the list holds only the notices of the second load.
    tilesAtNotice.clear();
    p->initProjectData(yard, "Yard");
    // Yard has one project, hence one entry. It is 0 because the three tiles of Hall had left the
    // map before the notice came; a 3 would mean they were still in it.
    EXPECT_EQ(tilesAtNotice, QList<int>{0});
    EXPECT_EQ(p->tiles().keys(), QList<int>{only});
    EXPECT_EQ(p->groupBox()->title(), "Yard");
    EXPECT_EQ(cell(p->addTile()), QPoint(1, 0));
    // Deferred deletions wait for the event loop. They are carried out here so that the child
    // count shows whether the old tiles are really destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(p->groupBox()->findChildren<CTourNodeWidget *>().size(), 1) << "the old tiles are gone";
}

// The miniature's lines: every pixel on a segment (ends aside) has the line colour and every
// pixel away from all segments the background.
struct Segment
{
    // Segments are horizontal or vertical, with the first point at the left or top end. The
    // distance below depends on both.
    int x1, y1, x2, y2;
};
void expectLines(int count, const QList<Segment> &segments)
{
    const int W = 120, H = 90;
    QImage image(W, H, QImage::Format_RGB32);
    // Black is neither the line colour nor the background, so an area that paintSplit() leaves
    // unpainted counts as wrong.
    image.fill(Qt::black);
    {
        // The painter ends with this block, before the pixels are read.
        QPainter painter(&image);
        CTourNodeWnd::paintSplit(painter, W, H, count);
    }
    const QRgb line = QColor(196, 203, 213).rgb();
    const QRgb back = QColor(160, 169, 185).rgb();
    // Steps from a pixel to the segment: the offset across it plus the overshoot past an end. For
    // (60,0)-(60,90) the pixel (63,10) gives 3 + 0 = 3. For (90,22)-(120,22) the pixel (88,22)
    // gives 0 + 2 = 2.
    const auto distance = [](const Segment &s, int x, int y) {
        if (s.x1 == s.x2)
            return std::abs(x - s.x1) + std::max({0, s.y1 - y, y - s.y2});
        return std::abs(y - s.y1) + std::max({0, s.x1 - x, x - s.x2});
    };
    int wrong = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // Larger than any distance in a 120 by 90 image, so with no segments every pixel must
            // be background.
            int nearest = 1000;
            bool interior = false;
            for (const Segment &s : segments) {
                nearest = std::min(nearest, distance(s, x, y));
                // Pixels at or next to an end are left out, which tolerates a line that stops one
                // pixel early or late.
                if (distance(s, x, y) == 0 && std::abs(x - s.x1) + std::abs(y - s.y1) > 1 &&
                    std::abs(x - s.x2) + std::abs(y - s.y2) > 1)
                    interior = true;
            }
            const QRgb pixel = image.pixel(x, y);
            // A pixel one step beside a line may have either colour, since neither condition
            // covers it.
            if ((interior && pixel != line) || (nearest > 1 && pixel != back))
                ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0) << count << " windows";
}

TEST(TourMiniatureTest, EachSplitDrawsExactlyItsLines)
{
    expectLines(1, {});
    expectLines(7, {});
    // Thirds of 120 by 90 are 40 and 30. The lines leave one window of 80 by 60 and five of 40 by
    // 30 around it, six in all.
    expectLines(6, {{80, 30, 120, 30}, {0, 60, 120, 60}, {40, 60, 40, 90}, {80, 0, 80, 90}});
    expectLines(9, {{0, 30, 120, 30}, {0, 60, 120, 60}, {40, 0, 40, 90}, {80, 0, 80, 90}});
    expectLines(4, {{0, 45, 120, 45}, {60, 0, 60, 90}});
    // Quarters are 30 and 22.5, so the heights 22.5 and 67.5 are cut to 22 and 67. One large
    // window, three at the right and four along the bottom make eight.
    expectLines(8, {{90, 22, 120, 22}, {90, 45, 120, 45}, {0, 67, 120, 67}, {30, 67, 30, 90}, {60, 67, 60, 90},
                    {90, 0, 90, 90}});
}

TEST_F(TourProjectsTest, Screenshot)
{
    RealSkin skin(m_folder);
    // Three different splits, so the picture shows a miniature without lines beside two with them.
    addProject(group, "Entrance", 1, {{0, r1, 0, 0}});
    addProject(group, "Corridor", 6, {{0, r1, 0, 0}});
    addProject(group, "Store", 9, {{0, r1, 0, 0}});
    CTourConfigWidget *p = makePanel(900);
    p->initProjectData(group, "Hall");
    processEvents(50);
    saveShot(p->grab(), "tour-projects.png");
}

} // namespace
