#pragma once
// What the program's entry needs beside the subsystems it starts: where the main window opens,
// where the desktop alarm tip goes, the restart of the program, and a clean quit on the
// system's termination signals.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

#include "core/ProgramRestart.h"

class QWidget;

namespace tarvik {

struct MainWindowPlacement
{
    QSize minimum;
    QSize maximum;
    QRect geometry;
};

// minimum and saved as in the settings (a saved width or height of 0: none saved), available:
// screen 0's available area, desktop: the whole desktop. Without a saved size the window takes
// 90% of the available area, or the minimum as a whole when that is smaller in either
// direction; a saved size stands. The window is centred on the desktop at the size it will
// have, which the available area bounds; it bounds the minimum too.
MainWindowPlacement mainWindowPlacement(const QSize &minimum, const QSize &saved, const QSize &available,
                                        const QSize &desktop);

// The window's geometry (without its frame) that keeps it, frame and title bar included, on the
// available area: a frame larger than the area shrinks the window (not below minimum, unless the
// area is smaller than that), a frame that sticks out is moved back in. A window already on the
// area is left as it is.
QRect frameOnScreen(const QRect &client, const QMargins &frame, const QRect &available, const QSize &minimum);

// Applies frameOnScreen to a newly shown top-level window once its window manager has framed
// it (the frame's size is known only then), lowering its minimum size where the screen is too
// small for it; a window without a frame is left alone.
void keepFrameOnScreen(QWidget *window);

// The desktop alarm tip's place: 40 pixels from the desktop's right edge, 70 from its top.
QPoint alarmTipPosition(int desktopWidth, int tipWidth);

// Starts the executable again as a process of its own, without arguments and without a
// shell, so any path works as it is. False when it could not be started.
bool restartExecutable(const QString &executable);

// Blocks of kMappedBlockBytes and more (pictures being received, decoded and held by the cells)
// get mappings of their own, which go back to the system as soon as they are freed. Left to
// itself the C library raises that bound after the first such block is freed, and the media
// threads' heaps then keep every freed picture: closing all video gave nothing back. Call
// first in main, before any thread starts.
constexpr int kMappedBlockBytes = 256 * 1024;
void returnFreedPicturesToSystem();

// Threads of Mesa's software renderer: a quarter of the cores, 2 to 8. With a thread per core
// (its own choice) every composition waits for the last of them to be scheduled, and on a busy
// machine the live grid fell behind; fewer threads also cost less. Set only when no graphics
// processor's render node is there (or software rendering is asked for) and the variable is
// not set already. Call first in main, before any OpenGL context.
int softwareRendererThreads(int cores);
void chooseSoftwareRendererThreads();

// On SIGINT, SIGTERM or SIGHUP: runs beforeQuit on the interface thread, then ends every
// event loop with result 0, so the normal shutdown runs and nothing is lost. Call once,
// after the application object exists.
void quitOnTerminationSignals(std::function<void()> beforeQuit);

} // namespace tarvik
