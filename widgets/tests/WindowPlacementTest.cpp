// Where the program's windows stand once it has a main window: the notice over the middle of the
// window the operator works in, a question box and any window nobody placed centred on its
// window, and no window off the screen. Run offscreen, and on an X server of its own with a
// window manager (WindowPlacementWmTest), which frames and places windows as a desktop does.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>
#include <limits>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include "ModalAnswerer.h"
#include "SkinShots.h"
#include "TempAppFolder.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/WindowPlacement.h"

using tarvik::test::ModalAnswerer;

namespace {

// A window manager is asked for by the run that started one.
bool managed()
{
    return !qEnvironmentVariableIsEmpty("TARVIK_WINDOW_MANAGER");
}

// Shown, and placed by the window manager where there is one: it shows a window once it has
// framed and placed it. A machine under load may take its time. The toolkit may not learn the
// frame at once: under a window manager the wait goes on until the window system tells of its
// borders; the window's frame is measured as the placement measures it.
::testing::AssertionResult shownAndPlaced(QWidget *window)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window, 30000))
        return ::testing::AssertionFailure() << "never exposed";
    const auto framed = [window] { return !window->windowHandle()->frameMargins().isNull(); };
    if (managed() && !QTest::qWaitFor(framed, 30000))
        return ::testing::AssertionFailure() << "never framed";
    return ::testing::AssertionSuccess();
}

QRect frameOf(const QWidget *window)
{
    return tarvik::windowFrame(window);
}

::testing::AssertionResult centredOn(const QRect &inner, const QRect &outer, int slack)
{
    const QPoint off = inner.center() - outer.center();
    if (qAbs(off.x()) <= slack && qAbs(off.y()) <= slack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "centre " << inner.center().x() << "," << inner.center().y() << " is "
                                         << off.x() << "," << off.y() << " off the centre of " << outer.x() << ","
                                         << outer.y() << " " << outer.width() << "x" << outer.height();
}

// Under a window manager a frame reaches its place in its own time, later on a loaded machine:
// the check waits for it, bounded; unmanaged, the place is final at once.
bool placedSoon(const std::function<::testing::AssertionResult()> &check)
{
    return QTest::qWaitFor([&] { return bool(check()); }, managed() ? 30000 : 0);
}

QRect screenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The X server the test's windows are on, asked through a connection of the test's own.
class XServer
{
public:
    XServer()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
    }
    ~XServer() { xcb_disconnect(m_connection); }
    bool isOpen() const { return !xcb_connection_has_error(m_connection); }

    // Where the server shows the window's own area (inside any frame).
    QRect shown(const QWidget *window)
    {
        const auto id = xcb_window_t(window->winId());
        xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, id), nullptr);
        if (!g)
            return QRect();
        const QSize size(g->width, g->height);
        xcb_translate_coordinates_reply_t *t = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, id, g->root, 0, 0), nullptr);
        free(g);
        if (!t)
            return QRect();
        const QRect rect(QPoint(t->dst_x, t->dst_y), size);
        free(t);
        return rect;
    }

    // Tells the toolkit, as a window manager's notice does, that the window stands at `claimed`,
    // without moving it. The toolkit takes the place a sent notice gives as it is.
    void claimPlace(const QWidget *window, const QPoint &claimed)
    {
        xcb_configure_notify_event_t notice = {};
        notice.response_type = XCB_CONFIGURE_NOTIFY;
        notice.event = notice.window = xcb_window_t(window->winId());
        notice.x = int16_t(claimed.x());
        notice.y = int16_t(claimed.y());
        notice.width = uint16_t(window->width());
        notice.height = uint16_t(window->height());
        xcb_send_event(m_connection, 0, notice.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&notice));
        xcb_flush(m_connection);
    }

private:
    xcb_connection_t *m_connection;
};

// Where a message box stands once it is on the screen, read before the answerer closes it.
struct BoxWatch : QObject
{
    explicit BoxWatch(std::function<QRect(QWidget *)> measure)
        : measure(std::move(measure))
    {
        qApp->installEventFilter(this);
    }
    ~BoxWatch() override
    {
        qApp->removeEventFilter(this);
        ModalAnswerer::instance().setLooksBeforeAnswer(1);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Read once every filter of the show has had its turn (the program's placement too).
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox *>(watched) && !box) {
            box = static_cast<QWidget *>(watched);
            // Until the box is on the screen the window manager holds what the program asked of
            // it, and the server still shows the box where it was made: a loaded machine's
            // manager takes its time, and the answerer waits for it.
            ModalAnswerer::instance().setLooksBeforeAnswer(std::numeric_limits<int>::max());
            QMetaObject::invokeMethod(this, [this] {
                const auto framed = [this] { return !box || !box->windowHandle()->frameMargins().isNull(); };
                if (managed() && !QTest::qWaitFor(framed, 30000))
                    qWarning("the box was never framed");
                // The window system is told of the box's place before it is asked.
                QGuiApplication::sync();
                if (box)
                    asked = measure(box);
                ModalAnswerer::instance().setLooksBeforeAnswer(1);
            }, Qt::QueuedConnection);
        }
        return false;
    }
    std::function<QRect(QWidget *)> measure;
    QPointer<QWidget> box;
    QRect asked;
};

class WindowPlacementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Away from the screen's corner and its middle, so that neither passes for a placement.
        const QRect area = screenArea();
        m_main.resize(area.width() / 2, area.height() / 2);
        m_main.move(area.x() + area.width() / 3, area.y() + area.height() / 3);
        m_main.setWindowTitle(QStringLiteral("Tarvik"));
        ASSERT_TRUE(shownAndPlaced(&m_main));
        tarvik::setMainWindow(&m_main);
    }
    void TearDown() override
    {
        ModalAnswerer::instance().setDialogHandler(nullptr);
        FancyMessageBox::Instance()->hide();
        tarvik::setMainWindow(nullptr);
    }

    // Frames under a window manager differ by their borders.
    static int slack() { return managed() ? 40 : 1; }

    tarvik::test::TempAppFolder m_folder;
    QWidget m_main;
};

} // namespace

TEST_F(WindowPlacementTest, ANoticeStandsOverTheMiddleOfTheWindowItBelongsTo)
{
    tarvik::test::RealSkin skin(m_folder);
    FancyMessageBox::showMessage(QStringLiteral("Save Config Success"));
    FancyMessageBox *box = FancyMessageBox::Instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    const auto overMain = [&] { return centredOn(frameOf(box), frameOf(&m_main), slack()); };
    placedSoon(overMain);
    EXPECT_TRUE(overMain());
    EXPECT_TRUE(screenArea().contains(frameOf(box)));
    // The X server is this test's own under the window manager: the screen shows only these,
    // the notice once it has faded in.
    if (managed() && QTest::qWaitFor([&] { return box->opacity() >= 1.0; }, 5000)) {
        box->repaint(); // its last paint on the screen before the shot, which is for the eye only
        tarvik::test::saveShot(QGuiApplication::primaryScreen()->grabWindow(0), QStringLiteral("window-placement-notice.png"));
    }

    // A modal window is where the operator works: the next notice stands over it.
    QDialog dialog;
    dialog.resize(300, 200);
    dialog.setModal(true);
    ModalAnswerer::instance().setDialogHandler([&](QWidget *window) { return window == &dialog; });
    ASSERT_TRUE(shownAndPlaced(&dialog));
    FancyMessageBox::showMessage(QStringLiteral("MaxWidth or MinWidth error."));
    const auto overDialog = [&] { return centredOn(frameOf(box), frameOf(&dialog), slack()); };
    placedSoon(overDialog);
    EXPECT_TRUE(overDialog());
    dialog.hide();

    // The window moved: so does the next notice.
    const QPoint corner = screenArea().topLeft() + QPoint(20, 20);
    m_main.move(corner);
    ASSERT_TRUE(placedSoon([&] {
        return (frameOf(&m_main).topLeft() - corner).manhattanLength() <= slack()
            ? ::testing::AssertionSuccess()
            : ::testing::AssertionFailure();
    })) << "the main window reached the corner";
    FancyMessageBox::showMessage(QStringLiteral("Success!"));
    placedSoon(overMain);
    EXPECT_TRUE(overMain());
}

TEST_F(WindowPlacementTest, AQuestionWithoutAParentStandsOnTheMainWindow)
{
    // Where the box stands once it is on the screen, before the answerer closes it.
    struct Watch : QObject
    {
        QRect asked;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // Read once every filter of the show has had its turn (the program's placement too).
            if (event->type() == QEvent::Show && qobject_cast<QMessageBox *>(watched) && asked.isNull()) {
                auto *box = static_cast<QWidget *>(watched);
                QMetaObject::invokeMethod(this, [this, box] { asked = frameOf(box); }, Qt::QueuedConnection);
            }
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    CMessageBox::question(nullptr, QStringLiteral("Prompt"), QStringLiteral("No disk has been set yet, go to set?"),
                          QStringLiteral("Yes"), QStringLiteral("No"));
    qApp->removeEventFilter(&watch);
    const QRect asked = watch.asked;
    ASSERT_FALSE(asked.isNull()) << "the box came up";
    EXPECT_TRUE(centredOn(asked, frameOf(&m_main), slack()));
}

// Under a window manager the toolkit can hold a wrong place for a frameless window (the
// wizard): it reads the manager's notice of the window's place before the manager has moved the
// window, and keeps that. A question asked over such a window stands over it all the same, on
// the screen as the window system shows it, centred at the size the box takes as it shows.
TEST_F(WindowPlacementTest, AQuestionStandsOverItsWindowWhereverTheToolkitBelievesThatWindowIs)
{
    XServer server;
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !server.isOpen())
        GTEST_SKIP() << "needs an X server";
    const QRect area = screenArea();
    QDialog wizard(&m_main, Qt::Dialog | Qt::FramelessWindowHint);
    wizard.setWindowTitle(QStringLiteral("Wizard"));
    wizard.resize(500, 300);
    // Right of the main window's middle, so that neither the main window nor the corner passes
    // for it.
    wizard.move(area.x() + area.width() / 2, area.y() + area.height() / 3);
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard, 30000));
    QRect shown;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        shown = server.shown(&wizard);
        return shown.size() == wizard.size() && shown.topLeft() != QPoint(0, 0);
    }, 30000)) << "the wizard is on the screen";

    server.claimPlace(&wizard, QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.pos() == QPoint(0, 0); }, 30000)) << "the toolkit took the notice";
    ASSERT_EQ(server.shown(&wizard), shown) << "and the wizard did not move";

    BoxWatch watch([&](QWidget *box) { return server.shown(box); });
    CMessageBox::warning(&wizard, QStringLiteral("Prompt"),
                         QStringLiteral("This operation may modify the device's IP address,whether to continue?"),
                         QStringLiteral("Yes"), QStringLiteral("No"));
    ASSERT_FALSE(watch.asked.isNull()) << "the box came up";
    const QPoint off = watch.asked.center() - shown.center();
    // Side to side the box's frame is even; a title bar above it moves it down by half its height.
    EXPECT_LE(qAbs(off.x()), 4) << "centre " << off.x() << "," << off.y() << " off the wizard's";
    EXPECT_LE(qAbs(off.y()), slack()) << "centre " << off.x() << "," << off.y() << " off the wizard's";
}

TEST_F(WindowPlacementTest, AWindowNobodyPlacedOpensOnItsWindowAndNoWindowOpensOffTheScreen)
{
    QDialog loose;
    loose.resize(400, 300);
    ASSERT_TRUE(shownAndPlaced(&loose));
    const auto looseOverMain = [&] { return centredOn(frameOf(&loose), frameOf(&m_main), slack()); };
    placedSoon(looseOverMain);
    EXPECT_TRUE(looseOverMain()) << "a dialog without a parent";
    loose.hide();

    // One placed by the program stays where it was put, as long as that is on the screen.
    const QRect area = screenArea();
    QDialog placed;
    placed.resize(200, 150);
    placed.move(area.topLeft() + QPoint(10, 10));
    ASSERT_TRUE(shownAndPlaced(&placed));
    EXPECT_LE((frameOf(&placed).topLeft() - (area.topLeft() + QPoint(10, 10))).manhattanLength(), slack());
    placed.hide();

    // Beyond the screen's edges: brought back whole.
    for (const QPoint &outside : {QPoint(-2000, -2000), area.bottomRight() + QPoint(100, 100),
                                  QPoint(area.right() - 50, area.top() + 50)}) {
        QDialog away;
        away.resize(300, 200);
        away.move(outside);
        ASSERT_TRUE(shownAndPlaced(&away));
        EXPECT_TRUE(area.contains(frameOf(&away))) << outside.x() << "," << outside.y();
    }
}

TEST(WindowPlacementRules, BesideTheMainWindowAndNeverOffTheArea)
{
    const QRect area(0, 0, 1280, 720);
    const struct
    {
        QPoint place;
        QSize size;
        QPoint kept;
    } cases[] = {
        {{100, 100}, {320, 210}, {100, 100}},
        {{-10, 50}, {320, 210}, {0, 50}},
        {{1200, 600}, {320, 210}, {960, 510}},
        {{500, 500}, {2000, 900}, {0, 0}}, // larger than the area: its top-left corner
    };
    for (const auto &c : cases)
        EXPECT_EQ(tarvik::insideArea(c.place, c.size, area), c.kept) << c.place.x() << "," << c.place.y();
    EXPECT_EQ(tarvik::centredOn(QRect(100, 100, 800, 400), QSize(200, 100), area), QPoint(400, 250));
    EXPECT_EQ(tarvik::centredOn(QRect(1100, 600, 400, 400), QSize(300, 300), area), QPoint(980, 420));
}
