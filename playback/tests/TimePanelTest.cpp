// The time axis arithmetic, zooming and panning, the time panel's rows and mouse handling,
// and what a bar actually paints.
#include "playback/CTimeAxle.h"
#include "playback/CTimePanel.h"
#include "playback/CTimePanelItem.h"
#include "core/CStyleManager.h"
#include "SkinShots.h"
#include "TempAppFolder.h"

#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// How far apart two colours are to the eye: 1 for the same, 21 for black on white; 4.5 is the
// least for text that is easy to read.
double contrastRatio(QColor a, QColor b)
{
    const auto luminance = [](QColor c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const double kRanges[] = {86400, 43200, 21600, 10800, 5400};

void zoomTo(CTimeAxle &axle, int level)
{
    for (int i = 0; i < 4; ++i)
        axle.doubleRange();
    for (int i = 0; i < level; ++i)
        axle.halfRange();
}

void sendMouse(QWidget *target, QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(x, 5), target->mapToGlobal(QPoint(x, 5)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void sendWheel(QWidget *target, int delta)
{
    QWheelEvent event(QPointF(10, 5), QPointF(target->mapToGlobal(QPoint(10, 5))), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

struct ShownPanel
{
    ShownPanel()
    {
        panel->resize(1200, 200);
        panel->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        axle = panel->findChild<CTimeAxle *>(QStringLiteral("TimeAxle"));
        bars = panel->findChildren<CTimePanelItem *>();
        std::sort(bars.begin(), bars.end(),
                  [](CTimePanelItem *a, CTimePanelItem *b) { return a->rowIndex() < b->rowIndex(); });
    }
    QString rowText(int row) const
    {
        return panel->findChild<QTreeWidget *>(QStringLiteral("TimeLinePanel"))->topLevelItem(row)->text(0);
    }
    std::unique_ptr<CTimePanel> panel = std::make_unique<CTimePanel>();
    CTimeAxle *axle = nullptr;
    QList<CTimePanelItem *> bars;
};

} // namespace

// Every tick of the axis reads the reference time plus whole divisions, at every zoom level
// and for widths whose division rounds up or down.
TEST(TimeAxle, DivisionsReadWholeDivisionLengthsAtEveryZoomLevel)
{
    for (int width : {700, 1000, 1333}) {
        CTimeAxle axle;
        axle.resize(width, 40);
        for (int level = 0; level < 5; ++level) {
            zoomTo(axle, level);
            SCOPED_TRACE(QStringLiteral("width %1 level %2").arg(width).arg(level).toStdString());
            EXPECT_EQ(axle.range(), kRanges[level]);
            EXPECT_EQ(axle.divisionLength(), kRanges[level] / 12);
            const QDateTime b = axle.referenceTime();
            const int p = axle.divisionWidth();
            ASSERT_GT(p, 0);
            for (int n = -3; n <= 3; ++n) {
                const int x = axle.referenceTick() + n * p;
                EXPECT_EQ(axle.pixelToTime(x), b.addSecs(qint64(n * axle.divisionLength()))) << "n " << n;
                // Blocks sit two pixels left of the tick; rounding of the division adds at most
                // half a pixel per division.
                const int px = axle.timeToPixel(b.addSecs(qint64(n * axle.divisionLength())));
                EXPECT_LE(std::abs(px - (x - 2)), std::abs(n) / 2 + 1) << "n " << n;
            }
        }
    }
}

TEST(TimeAxle, FiveZoomLevelsAndNoFurther)
{
    CTimeAxle axle;
    axle.resize(1000, 40);
    axle.doubleRange();
    EXPECT_EQ(axle.range(), 86400);
    for (int level = 1; level < 5; ++level) {
        axle.halfRange();
        EXPECT_EQ(axle.range(), kRanges[level]);
    }
    axle.halfRange();
    EXPECT_EQ(axle.range(), 5400);
    EXPECT_EQ(axle.divisionLength(), 450);
    for (int level = 3; level >= 0; --level) {
        axle.doubleRange();
        EXPECT_EQ(axle.range(), kRanges[level]);
    }
}

// Panning moves labels and blocks together; a zoom after a pan keeps them together too.
TEST(TimeAxle, DragKeepsLabelsAndBlocksTogetherThroughZoom)
{
    CTimeAxle axle;
    axle.resize(1000, 40);
    const QDateTime b = axle.referenceTime();
    const int tick0 = axle.referenceTick();
    axle.updateAxle(30.7);
    EXPECT_EQ(axle.dragOffset(), 30);
    EXPECT_EQ(axle.referenceTick(), tick0 + 30);
    EXPECT_EQ(axle.pixelToTime(axle.referenceTick()), b);
    EXPECT_NEAR(axle.timeToPixel(b), axle.referenceTick() - 2, 1);

    axle.halfRange();
    EXPECT_EQ(axle.dragOffset(), 60);
    EXPECT_EQ(axle.pixelToTime(axle.referenceTick()), b);
    EXPECT_NEAR(axle.timeToPixel(b), axle.referenceTick() - 2, 1);

    axle.doubleRange();
    EXPECT_EQ(axle.dragOffset(), 30);
    EXPECT_NEAR(axle.timeToPixel(b), axle.referenceTick() - 2, 1);
}

// A new date after a pan that crossed midnight must not shift the blocks by a day.
TEST(TimeAxle, SetDateKeepsThePanAcrossMidnight)
{
    CTimeAxle axle;
    axle.resize(1000, 40);
    axle.updateAxle(600); // the shifted time is now on the previous day
    const QDate d(2024, 2, 29);
    axle.setDate(d);
    EXPECT_EQ(axle.referenceTime(), QDateTime(d, QTime(12, 0)));
    EXPECT_EQ(axle.pixelToTime(axle.referenceTick()), QDateTime(d, QTime(12, 0)));
    // Within the division rounding of the pan (half a pixel per division), not a day away.
    EXPECT_NEAR(axle.timeToPixel(QDateTime(d, QTime(12, 0))), axle.referenceTick() - 2,
                600 / axle.divisionWidth() / 2 + 1);
}

TEST(TimeAxle, InvalidTimeTakesTheShiftedDate)
{
    CTimeAxle axle;
    axle.resize(1000, 40);
    const QDate today = axle.referenceTime().date();
    QDateTime noDate;
    noDate.setTime(QTime(9, 0));
    EXPECT_EQ(axle.timeToPixel(noDate), axle.timeToPixel(QDateTime(today, QTime(9, 0))));
}

// Ticks are painted exactly where the arithmetic puts the divisions; a width too small for a
// division still paints and returns.
TEST(TimeAxle, PaintedTicksMatchTheArithmetic)
{
    CTimeAxle axle;
    axle.resize(1000, 40);
    axle.updateAxle(17);
    const QImage img = axle.grab().toImage();
    QList<int> ticks;
    const QColor pen = CStyleManager::color(5);
    for (int x = 0; x < img.width(); ++x) {
        if (img.pixelColor(x, 38) == pen && img.pixelColor(x, 31) != pen)
            ticks.append(x);
    }
    ASSERT_GE(ticks.size(), 10);
    EXPECT_TRUE(ticks.contains(axle.referenceTick()));
    for (int i = 1; i < ticks.size(); ++i)
        EXPECT_EQ(ticks[i] - ticks[i - 1], axle.divisionWidth());

    for (int w : {0, 3}) {
        CTimeAxle tiny;
        tiny.resize(w, 40);
        tiny.grab();
        EXPECT_TRUE(tiny.pixelToTime(0).isValid());
    }
}

TEST(TimePanel, RowsNamesAndExtentTexts)
{
    ShownPanel p;
    EXPECT_EQ(p.panel->itemCount(), 4);
    EXPECT_EQ(p.panel->currentIndex(), 0);
    EXPECT_EQ(p.rowText(3), "(4)");
    p.panel->addItem(QString());
    p.panel->addItem(QStringLiteral(""));
    EXPECT_EQ(p.panel->itemCount(), 6);
    EXPECT_EQ(p.rowText(4), "(5)");
    EXPECT_EQ(p.rowText(5), "");

    p.panel->setItemExtentText(1, QStringLiteral("Hall-2"));
    EXPECT_EQ(p.rowText(1), "(2) Hall-2");
    p.panel->setItemExtentText(1, QString());
    EXPECT_EQ(p.rowText(1), "(2)");

    QSignalSpy rows(p.panel.get(), &CTimePanel::currentRowChanged);
    p.panel->setCurrentRow(2);
    p.panel->setCurrentRow(9);
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 2);
    EXPECT_EQ(p.panel->currentIndex(), 2);
}

// Row operations outside the rows: the first three do nothing, clear clears every row.
TEST(TimePanel, RowIndexOutOfRange)
{
    ShownPanel p;
    const QDate d = QDate::currentDate();
    const QDateTime a(d, QTime(10, 0)), b(d, QTime(11, 0));
    for (int row = 0; row < 4; ++row) {
        p.panel->addTime(row, a, b, Qt::green);
        p.panel->setItemExtentText(row, QStringLiteral("x"));
    }
    const int rows = p.panel->itemCount();
    p.panel->addTime(rows, a, b, Qt::green);
    p.panel->addTime(-1, a, b, Qt::green);
    p.panel->setCurrentTime(rows, a);
    p.panel->setItemExtentText(rows, QStringLiteral("y"));
    for (CTimePanelItem *bar : p.bars) {
        EXPECT_EQ(bar->spanCount(), 1);
        EXPECT_FALSE(bar->currentTime().isValid());
    }

    p.panel->clear(1);
    EXPECT_EQ(p.bars[1]->spanCount(), 0);
    EXPECT_EQ(p.bars[0]->spanCount(), 1);
    EXPECT_EQ(p.rowText(1), "(2) x");

    p.panel->clear(rows);
    for (int row = 0; row < rows; ++row) {
        EXPECT_EQ(p.bars[row]->spanCount(), 0);
        EXPECT_EQ(p.rowText(row), QStringLiteral("(%1)").arg(row + 1));
    }
}

// A release after less than 5 pixels of net drag is a click at the latest move's time; more
// is a pan; the axis never reports a click.
TEST(TimePanel, ClickDragAndRelease)
{
    ShownPanel p;
    QSignalSpy clicks(p.panel.get(), &CTimePanel::currentTimeChanged);
    CTimePanelItem *bar = p.bars[2];

    sendMouse(bar, QEvent::MouseButtonPress, 400, Qt::LeftButton, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseMove, 430, Qt::NoButton, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseMove, 402, Qt::NoButton, Qt::LeftButton);
    const QDateTime expected = p.axle->pixelToTime(402);
    sendMouse(bar, QEvent::MouseButtonRelease, 450, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 2);
    EXPECT_EQ(clicks[0][1].toDateTime(), expected);
    EXPECT_EQ(p.axle->dragOffset(), 2);

    const int drag0 = p.axle->dragOffset();
    sendMouse(bar, QEvent::MouseButtonPress, 400, Qt::LeftButton, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseMove, 430, Qt::NoButton, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseButtonRelease, 430, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(p.axle->dragOffset(), drag0 + 30);

    // Moves without a button only track the pointer.
    sendMouse(bar, QEvent::MouseMove, 300, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(p.axle->dragOffset(), drag0 + 30);

    sendMouse(p.axle, QEvent::MouseButtonPress, 300, Qt::LeftButton, Qt::LeftButton);
    sendMouse(p.axle, QEvent::MouseButtonRelease, 300, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(TimePanel, WheelZoomsOutOnlyForPositiveEighths)
{
    struct Case { int delta; double expected; };
    // Starting one level in (43200 s across the axis).
    const Case cases[] = {{120, 86400}, {8, 86400}, {7, 21600}, {0, 21600}, {-7, 21600}, {-120, 21600}};
    for (const Case &c : cases) {
        ShownPanel p;
        p.axle->halfRange();
        sendWheel(p.bars[0], c.delta);
        EXPECT_EQ(p.axle->range(), c.expected) << "delta " << c.delta;
    }
}

// Blocks and the cursor land where the axis puts their times.
TEST(TimePanel, PaintedBlocksAndCursor)
{
    ShownPanel p;
    const QDate d = p.axle->referenceTime().date();
    p.panel->setDate(d);
    p.axle->updateAxle(300); // bring the small hours into view
    CTimePanelItem *bar = p.bars[0];
    p.panel->addTime(0, QDateTime(d, QTime(10, 0)), QDateTime(d, QTime(11, 0)), QColor(0, 255, 0));
    // Ends at midnight: painted to 23:59:59 of the end date.
    p.panel->addTime(0, QDateTime(d, QTime(14, 0)), QDateTime(d, QTime(0, 0)), QColor(0, 0, 255));

    QImage img = bar->grab().toImage();
    const int l = p.axle->timeToPixel(QDateTime(d, QTime(10, 0)));
    const int r = p.axle->timeToPixel(QDateTime(d, QTime(11, 0)));
    ASSERT_GT(r - l, 6);
    auto greenish = [&](int x) { QColor c = img.pixelColor(x, 3); return c.green() - c.red() > 80; };
    EXPECT_TRUE(greenish((l + r) / 2));
    EXPECT_TRUE(greenish(l));
    EXPECT_TRUE(greenish(r));
    EXPECT_FALSE(greenish(l - 2));
    EXPECT_FALSE(greenish(r + 2));
    // The block leaves the bar's lowest three rows free.
    const QColor low = img.pixelColor((l + r) / 2, bar->height() - 2);
    EXPECT_LT(low.green() - low.red(), 80);

    const int x14 = p.axle->timeToPixel(QDateTime(d, QTime(14, 0)));
    const int xEnd = std::min(img.width() - 1, p.axle->timeToPixel(QDateTime(d, QTime(23, 59, 59))));
    auto bluish = [&](int x) { QColor c = img.pixelColor(x, 3); return c.blue() - c.red() > 80; };
    EXPECT_TRUE(bluish(x14 + 2));
    EXPECT_TRUE(bluish(xEnd - 2));

    // A cleared cursor stands at 00:00:01 of the axis date.
    p.panel->clear(0);
    img = bar->grab().toImage();
    const int xc = p.axle->timeToPixel(QDateTime(d, QTime(0, 0, 1)));
    ASSERT_GE(xc, 0);
    EXPECT_EQ(img.pixelColor(xc, bar->height() - 1), QColor(Qt::red));
    EXPECT_FALSE(greenish((l + r) / 2));
}

// The time under the pointer stands out from the panel's background in the skin the program
// draws with, as the axis labels beside it do.
TEST(TimePanel, TheHoverTimeCanBeReadOnTheSkinsBackground)
{
    tarvik::test::TempAppFolder app;
    tarvik::test::RealSkin skin(app);
    ShownPanel p;
    // The record panel names it so; the style sheet gives it the skin's background by that name.
    p.panel->setObjectName(QStringLiteral("TimePanel"));
    p.panel->ensurePolished();
    CTimePanelItem *bar = p.bars[1];
    const int x = 300;
    sendMouse(bar, QEvent::MouseMove, x, Qt::NoButton, Qt::NoButton);
    const QImage without = p.panel->grab().toImage();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(p.panel.get(), &enter);
    const QImage with = p.panel->grab().toImage();
    tarvik::test::saveShot(QPixmap::fromImage(with), QStringLiteral("TimePanelHover.png"));

    // The text's pixels: what the hover changed left of the axis' bottom line, where it is written.
    double best = 1;
    int changed = 0;
    for (int py = 20; py < 40; ++py) {
        for (int px = x + 120; px < std::min(with.width(), x + 220); ++px) {
            const QColor before = without.pixelColor(px, py), after = with.pixelColor(px, py);
            if (before == after)
                continue;
            ++changed;
            best = std::max(best, contrastRatio(before, after));
        }
    }
    ASSERT_GT(changed, 20) << "the hover time was drawn";
    EXPECT_GE(best, 4.5) << "the hover time is hard to read on the panel's background";
}
