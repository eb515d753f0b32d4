#pragma once
// Where the windows the program opens stand: by the main window, never off the screen. The
// shell names its main window; from then on every window that is shown without a place of its
// own is centred on the window it belongs to, and every window is kept on its screen.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace tarvik {

// The program's main window (null: none yet, or gone); setting one places the windows shown
// from then on.
void setMainWindow(QWidget *window);
QWidget *mainWindow();

// Marks a window that stands by a rule of its own (the alarm tip): it is never moved to its
// owner, and no box takes it for the window it belongs to.
void setStandsByItself(QWidget *window);
bool standsByItself(const QWidget *window);

// The window a notice or a question belongs to: the active modal window, else the active window
// of the program, else the main window; null when there is none of them.
QWidget *ownerWindow();

// The screen rectangle `window` takes with its frame, as far as it is known (without its frame
// while hidden or not yet framed), where the window system shows it.
QRect windowFrame(const QWidget *window);
// The screen rectangle of the window's own area (inside its frame), where the window system
// shows it; its place while hidden.
QRect windowArea(const QWidget *window);

// The available area of the screen that shows `window`, else of the primary screen.
QRect availableArea(const QWidget *window);

// The top-left corner that puts a frame of `size` inside `area`, as near `place` as it can;
// a frame larger than the area keeps the area's top-left corner.
QPoint insideArea(const QPoint &place, const QSize &size, const QRect &area);
// The top-left corner of a frame of `size` centred on `over`, inside `area`.
QPoint centredOn(const QRect &over, const QSize &size, const QRect &area);

// Moves `window` to stand centred on `owner` (by default the main window; the screen when there
// is neither), on the owner's screen.
void centreOnOwner(QWidget *window, const QWidget *owner = nullptr);
// The screen place of a window of `size` whose top-left corner lies `offset` from the main
// window's (from the screen's available area without a main window), kept on that screen.
QPoint besideMainWindow(const QPoint &offset, const QSize &size);

} // namespace tarvik
