#include "WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace tarvik {

namespace {

QPointer<QWidget> s_mainWindow;
// Where the placer last put a window: a window still there was placed by nobody else.
const char *const kPlacedAt = "tarvikPlacedAt";

// Windows that float by their own rule: menus, tool tips, the splash, and the program's tool
// windows (the notice, the alarm tip), which place themselves.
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
        return false;
    }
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
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!window->isWindow() || window == s_mainWindow || placesItself(window)
            || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            return false;
        const QWidget *parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        const QWidget *owner = parent && parent->isVisible() ? parent : s_mainWindow.data();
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
        } else if (place != frame.topLeft()) {
            window->move(place);
        }
        return false;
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

QRect windowFrame(const QWidget *window)
{
    if (!window->isVisible())
        return window->geometry();
    // While the window manager is still framing a window the toolkit may report a frame that
    // does not hold it (its first 1 x 1 frame); the window itself is the better measure then.
    const QRect frame = window->frameGeometry();
    return frame.contains(window->geometry()) ? frame : window->geometry();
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
