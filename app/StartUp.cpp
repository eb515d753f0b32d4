#include "app/StartUp.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <QTimer>
#include <QScreen>
#include <QDebug>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <algorithm>
#include <csignal>
#include <malloc.h>
#include <sys/socket.h>
#include <unistd.h>

#include "widgets/WindowPlacement.h"

namespace tarvik {

void returnFreedPicturesToSystem()
{
    // A fixed threshold also stops the library from moving it.
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
}

int softwareRendererThreads(int cores)
{
    return std::clamp(cores / 4, 2, 8);
}

void chooseSoftwareRendererThreads()
{
    if (qEnvironmentVariableIsSet("LP_NUM_THREADS"))
        return;
    const bool software = qEnvironmentVariableIntValue("LIBGL_ALWAYS_SOFTWARE") != 0
        || QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty();
    if (software)
        qputenv("LP_NUM_THREADS", QByteArray::number(softwareRendererThreads(QThread::idealThreadCount())));
}

MainWindowPlacement mainWindowPlacement(const QSize &minimum, const QSize &saved, const QSize &available,
                                        const QSize &desktop)
{
    QSize size = saved;
    if (size.width() == 0 || size.height() == 0) {
        size = QSize(int(available.width() * 0.9), int(available.height() * 0.9));
        if (size.width() < minimum.width() || size.height() < minimum.height())
            size = minimum;
    }
    // The maximum size (the available area) cuts a larger saved size down anyway; centring
    // the uncut size would push the window's top and left edges off the screen.
    const QSize shown = size.boundedTo(available);
    MainWindowPlacement placement;
    // A screen smaller than the minimum wins: the window is squeezed rather than cut off.
    placement.minimum = minimum.boundedTo(available);
    placement.maximum = available;
    placement.geometry = QRect(QPoint((desktop.width() - shown.width()) / 2, (desktop.height() - shown.height()) / 2),
                               shown);
    return placement;
}

QRect frameOnScreen(const QRect &client, const QMargins &frame, const QRect &available, const QSize &minimum)
{
    const int sideways = frame.left() + frame.right();
    const int upright = frame.top() + frame.bottom();
    const QSize room(available.width() - sideways, available.height() - upright);
    const QSize least = minimum.boundedTo(room);
    QSize size = client.size();
    size.setWidth(qMax(qMin(size.width(), room.width()), least.width()));
    size.setHeight(qMax(qMin(size.height(), room.height()), least.height()));
    // The frame is placed as every window is kept on its screen, its title bar above all.
    const QPoint corner(frame.left(), frame.top());
    const QPoint place = insideArea(client.topLeft() - corner, size + QSize(sideways, upright), available);
    return QRect(place + corner, size);
}

namespace {

// Waits for the window manager's frame, then fits it once. The frame's arrival moves nothing
// in the window itself (no event tells of it), so it is looked for a few times a second.
class FrameFitter : public QObject
{
public:
    explicit FrameFitter(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        m_poll.setInterval(50);
        connect(&m_poll, &QTimer::timeout, this, &FrameFitter::fit);
        m_poll.start();
        m_since.start();
    }

private:
    void fit()
    {
        // A window manager frames a window at once; without one the window keeps its place.
        if (m_since.elapsed() > 5000) {
            deleteLater();
            return;
        }
        if (!m_window->isVisible() || (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return;
        const QRect frame = m_window->frameGeometry();
        const QRect client = m_window->geometry();
        const QScreen *screen = m_window->screen();
        if (frame == client || !screen)
            return; // not framed yet
        m_poll.stop();
        const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                               frame.bottom() - client.bottom());
        const QRect available = screen->availableGeometry();
        const QRect fitted = frameOnScreen(client, margins, available, m_window->minimumSize());
        // The window manager keeps a window at its minimum: one the frame makes too tall for
        // the screen is allowed the size that fits.
        m_window->setMinimumSize(m_window->minimumSize().boundedTo(fitted.size()));
        if (fitted != client)
            m_window->setGeometry(fitted);
        deleteLater();
    }

    QWidget *m_window;
    QTimer m_poll;
    QElapsedTimer m_since;
};

} // namespace

void keepFrameOnScreen(QWidget *window)
{
    if (window)
        new FrameFitter(window);
}

QPoint alarmTipPosition(int desktopWidth, int tipWidth)
{
    return QPoint(desktopWidth - tipWidth - 40, 70);
}

bool restartExecutable(const QString &executable)
{
    if (QProcess::startDetached(executable, QStringList()))
        return true;
    qWarning() << "restart failed:" << executable;
    return false;
}

namespace {

int s_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // Nothing else is safe in a signal handler; a full pipe already holds a request.
    [[maybe_unused]] const ssize_t written = ::write(s_signalPipe[0], &byte, 1);
}

} // namespace

void quitOnTerminationSignals(std::function<void()> beforeQuit)
{
    if (s_signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(s_signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, beforeQuit] {
        char byte;
        [[maybe_unused]] const ssize_t read = ::read(s_signalPipe[1], &byte, 1);
        // One request is enough: the shutdown that follows must not be cut short.
        notifier->setEnabled(false);
        qInfo() << "termination signal: quitting";
        if (beforeQuit)
            beforeQuit();
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(number, &action, nullptr);
}

} // namespace tarvik
