#include "app/StartUp.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace tarvik {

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
    placement.minimum = minimum;
    placement.maximum = available;
    placement.geometry = QRect(QPoint((desktop.width() - shown.width()) / 2, (desktop.height() - shown.height()) / 2),
                               shown);
    return placement;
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

QIcon createIconSet(const QString &name)
{
    for (const char *folder : {":/Resources/images/", ":/Resources/images/win/"}) {
        const QString path = QLatin1String(folder) + name;
        if (QFileInfo(path).isFile())
            return QIcon(path);
    }
    return QIcon();
}
