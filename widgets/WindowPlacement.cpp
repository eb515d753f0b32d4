#include "WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <xcb/xcb.h>

namespace tarvik {

namespace {

QPointer<QWidget> s_mainWindow;
// Where the placer last put a window: a window still there was placed by nobody else.
const char *const kPlacedAt = "tarvikPlacedAt";
// Set while a window the placer centred on its owner is being shown and not yet on the screen.
const char *const kCentring = "tarvikCentring";
const char *const kStandsByItself = "tarvikStandsByItself";

// Windows that float by their own rule: menus, tool tips, the splash, the notice (a tool
// window) and the windows marked so, such as the alarm tip.
bool placesItself(const QWidget *window)
{
    switch (window->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
    case Qt::Tool:
        return true;
    default:
        return standsByItself(window);
    }
}

// A connection of our own to the X server the toolkit shows its windows on, to ask it where a
// window stands; null on other platforms.
xcb_connection_t *windowSystem()
{
    static xcb_connection_t *connection = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            connection = xcb_connect(nullptr, nullptr);
            if (xcb_connection_has_error(connection)) {
                xcb_disconnect(connection);
                connection = nullptr;
            } else {
                qAddPostRoutine([] {
                    xcb_disconnect(connection);
                    connection = nullptr;
                });
            }
        }
    }
    return connection;
}

// How far the window system shows a window's area from where the toolkit believes it is. Under
// a window manager the toolkit can keep a wrong place for a window without a frame: it reads the
// manager's notice of the window's place before the manager has moved the window there, and is
// not told again.
QPoint misplacement(const QWidget *window)
{
    const WId id = window->internalWinId();
    xcb_connection_t *connection = id && window->isVisible() ? windowSystem() : nullptr;
    if (!connection)
        return QPoint();
    const auto xid = xcb_window_t(id);
    // Until it is on the screen the window stands where the toolkit asked.
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, xid), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    if (!viewable)
        return QPoint();
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xid), nullptr);
    if (!geometry)
        return QPoint();
    xcb_translate_coordinates_reply_t *origin = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, xid, geometry->root, 0, 0), nullptr);
    free(geometry);
    if (!origin)
        return QPoint();
    const QPoint shown(origin->dst_x, origin->dst_y);
    free(origin);
    // The toolkit's places are in its own pixels; the window system's in the device's.
    const qreal ratio = window->devicePixelRatioF();
    return shown / ratio - window->geometry().topLeft();
}

// Places each top-level window as it is shown: one that nobody placed is centred on the window
// it belongs to; every one stays on its screen.
class WindowPlacer : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::Show:
            if (placeable(window))
                place(window);
            break;
        case QEvent::Resize:
            // A box that sizes itself as it is shown (a message box fits its text then) is
            // centred again at its size, before it reaches the screen.
            if (window->isWindow() && !window->testAttribute(Qt::WA_Mapped) && window->property(kCentring).toBool()
                && window->property(kPlacedAt).toPoint() == window->pos() && placeable(window))
                place(window);
            break;
        case QEvent::Hide:
            if (window->isWindow())
                window->setProperty(kCentring, QVariant());
            break;
        default:
            break;
        }
        return false;
    }

private:
    static bool placeable(const QWidget *window)
    {
        return window->isWindow() && window != s_mainWindow && !placesItself(window)
            && !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
    }

    static void place(QWidget *window)
    {
        const QWidget *parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        // A window that stands by itself (the alarm tip) is no place for a box: the box
        // belongs to the main window then.
        const QWidget *owner = parent && parent->isVisible() && !placesItself(parent) ? parent : s_mainWindow.data();
        const QRect area = availableArea(owner ? owner : window);
        const QRect frame = windowFrame(window);
        const QVariant placedAt = window->property(kPlacedAt);
        const bool placed = window->testAttribute(Qt::WA_Moved)
            && !(placedAt.isValid() && placedAt.toPoint() == window->pos());
        const QPoint place = placed || !owner ? insideArea(frame.topLeft(), frame.size(), area)
                                              : centredOn(windowFrame(owner), frame.size(), area);
        if (!placed && owner) {
            // Moved even where it stands, so that a dialog's own centring on the screen leaves
            // it; the next show centres it again unless someone else moved it meanwhile.
            window->move(place);
            window->setProperty(kPlacedAt, window->pos());
            window->setProperty(kCentring, true);
        } else if (place != frame.topLeft()) {
            window->move(place);
        }
    }
};

} // namespace

void setMainWindow(QWidget *window)
{
    static WindowPlacer *placer = nullptr;
    s_mainWindow = window;
    if (!placer && window && qApp) {
        placer = new WindowPlacer(qApp);
        qApp->installEventFilter(placer);
    }
}

void setStandsByItself(QWidget *window)
{
    window->setProperty(kStandsByItself, true);
}

bool standsByItself(const QWidget *window)
{
    return window->property(kStandsByItself).toBool();
}

QRect windowArea(const QWidget *window)
{
    return window->geometry().translated(misplacement(window));
}

QRect windowFrame(const QWidget *window)
{
    if (!window->isVisible())
        return window->geometry();
    const QPoint off = misplacement(window);
    // While the window manager is still framing a window the toolkit may report a frame that
    // does not hold it (its first 1 x 1 frame); the window itself is the better measure then.
    const QRect frame = window->frameGeometry().translated(off);
    const QRect area = window->geometry().translated(off);
    return frame.contains(area) ? frame : area;
}

QWidget *mainWindow()
{
    return s_mainWindow;
}

QWidget *ownerWindow()
{
    for (QWidget *candidate : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (candidate && candidate->isVisible() && !placesItself(candidate))
            return candidate;
    }
    return s_mainWindow && s_mainWindow->isVisible() ? s_mainWindow.data() : nullptr;
}

QRect availableArea(const QWidget *window)
{
    QScreen *screen = nullptr;
    if (window) {
        screen = QGuiApplication::screenAt(windowFrame(window).center());
        if (!screen)
            screen = window->screen();
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QPoint insideArea(const QPoint &place, const QSize &size, const QRect &area)
{
    if (area.isEmpty())
        return place;
    const int right = area.x() + area.width() - size.width();
    const int bottom = area.y() + area.height() - size.height();
    // The top-left corner last: it holds the title bar that moves the window.
    return QPoint(qMax(area.x(), qMin(place.x(), right)), qMax(area.y(), qMin(place.y(), bottom)));
}

QPoint centredOn(const QRect &over, const QSize &size, const QRect &area)
{
    const QPoint place(over.x() + (over.width() - size.width()) / 2, over.y() + (over.height() - size.height()) / 2);
    return insideArea(place, size, area);
}

void centreOnOwner(QWidget *window, const QWidget *owner)
{
    if (!window)
        return;
    if (!owner)
        owner = s_mainWindow;
    const QRect area = availableArea(owner ? owner : window);
    window->move(centredOn(owner ? windowFrame(owner) : area, windowFrame(window).size(), area));
}

QPoint besideMainWindow(const QPoint &offset, const QSize &size)
{
    const QWidget *main = s_mainWindow;
    const QRect area = availableArea(main);
    const QPoint origin = main ? windowFrame(main).topLeft() : area.topLeft();
    return insideArea(origin + offset, size, area);
}

} // namespace tarvik
