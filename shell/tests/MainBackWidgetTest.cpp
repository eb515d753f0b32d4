#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

#include "MouseDrive.h"
#include "TempAppFolder.h"
#include "core/CMainIni.h"
#include "shell/CTarvikMainBackWidget.h"

namespace {

struct Window
{
    Window()
    {
        CMainIni::minimizeSize(); // loads the settings: minimum 1080 x 720
        window = new CTarvikMainBackWidget;
        window->setGeometry(100, 100, 1400, 900);
        window->show();
    }
    ~Window() { delete window; }
    void hover(const QPoint &p) { mouse::hover(window, p); }
    tarvik::test::TempAppFolder folder;
    CTarvikMainBackWidget *window = nullptr;
};

} // namespace

TEST(MainBackWidgetTest, RegionsAndCursorsOfEdgesAndCorners)
{
    Window w;
    struct Case { QPoint pos; int region; Qt::CursorShape cursor; };
    const Case cases[] = {
        {{0, 450}, 2, Qt::SizeHorCursor},     {{1399, 450}, 3, Qt::SizeHorCursor},
        {{700, 0}, 4, Qt::SizeVerCursor},     {{700, 899}, 5, Qt::SizeVerCursor},
        {{0, 0}, 6, Qt::SizeFDiagCursor},     {{0, 899}, 7, Qt::SizeBDiagCursor},
        {{1399, 0}, 8, Qt::SizeBDiagCursor},  {{1399, 899}, 9, Qt::SizeFDiagCursor},
        {{1, 450}, 0, Qt::ArrowCursor},       {{700, 450}, 0, Qt::ArrowCursor},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(w.window->IsInRegularRect(c.pos), c.region) << c.pos.x() << "," << c.pos.y();
        w.hover(c.pos);
        EXPECT_EQ(w.window->cursor().shape(), c.cursor) << c.pos.x() << "," << c.pos.y();
    }
    EXPECT_EQ(w.window->GetRectByType(1), w.window->rect());
}

TEST(MainBackWidgetTest, LeftEdgeStopsAtTheMinimumWidthAndResumesOnlyWhenBackInRange)
{
    Window w;
    w.hover(QPoint(0, 450));
    const QPoint global = w.window->mapToGlobal(QPoint(0, 450));
    const auto moveTo = [&](int dx) {
        const QPoint g = global + QPoint(dx, 0);
        mouse::send(w.window, QEvent::MouseMove, w.window->mapFromGlobal(g), g, Qt::NoButton, Qt::LeftButton);
    };
    mouse::send(w.window, QEvent::MouseButtonPress, QPoint(0, 450), global, Qt::LeftButton, Qt::LeftButton);
    moveTo(100);
    EXPECT_EQ(w.window->geometry(), QRect(200, 100, 1300, 900));
    // 1300 - 300 = 1000 would be narrower than 1080: nothing moves, not even the reference.
    moveTo(400);
    EXPECT_EQ(w.window->geometry(), QRect(200, 100, 1300, 900));
    moveTo(300);
    EXPECT_EQ(w.window->geometry(), QRect(400, 100, 1100, 900));
    mouse::send(w.window, QEvent::MouseButtonRelease, QPoint(0, 450), global, Qt::LeftButton, Qt::NoButton);
}

TEST(MainBackWidgetTest, RightBottomAndCornerDragsResize)
{
    Window w;
    struct Case { QPoint grab; QPoint to; QRect geometry; };
    const Case cases[] = {
        {{1399, 450}, {1449, 450}, {100, 100, 1450, 900}},
        {{700, 899}, {700, 939}, {100, 100, 1400, 940}},
        {{1399, 899}, {1409, 919}, {100, 100, 1410, 920}},
        {{0, 899}, {-20, 909}, {80, 100, 1420, 910}},
        {{700, 0}, {700, -30}, {100, 100, 1400, 900}}, // the top edge belongs to the title bar
    };
    for (const Case &c : cases) {
        w.window->setGeometry(100, 100, 1400, 900);
        w.hover(c.grab);
        mouse::drag(w.window, c.grab, {c.to - c.grab});
        EXPECT_EQ(w.window->geometry(), c.geometry) << c.grab.x() << "," << c.grab.y();
    }
    // A press inside starts nothing.
    w.window->setGeometry(100, 100, 1400, 900);
    w.hover(QPoint(700, 450));
    mouse::drag(w.window, QPoint(700, 450), {QPoint(50, 30)});
    EXPECT_EQ(w.window->geometry(), QRect(100, 100, 1400, 900));
}

TEST(MainBackWidgetTest, DestroyingTheWindowStoresItsSize)
{
    tarvik::test::TempAppFolder folder;
    auto *window = new CTarvikMainBackWidget;
    window->resize(1400, 900);
    delete window;
    QSettings settings(folder.filePath("config.ini"), QSettings::IniFormat);
    EXPECT_EQ(settings.value("GUI/width").toInt(), 1400);
    EXPECT_EQ(settings.value("GUI/height").toInt(), 900);
}
