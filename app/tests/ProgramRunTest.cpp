// The real program, copied into a temporary application folder, started on the test's X server
// with automatic login: its windows are looked at from outside, then it is asked to end as the
// system asks programs to end.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include "MediaChecks.h"
#include "TempAppFolder.h"
#include "app/ResumePreview.h"
#include "app/StartUp.h"

namespace {

struct XWindow
{
    xcb_window_t id = 0;
    QRect geometry;
    QString title;
    qint64 pid = 0;
    xcb_window_t transientFor = 0;
};

// The mapped top-level windows of the X server, read with xcb: the program is another process.
class XServer
{
public:
    XServer()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_pidAtom = atom("_NET_WM_PID");
        m_nameAtom = atom("_NET_WM_NAME");
        m_utf8Atom = atom("UTF8_STRING");
    }
    ~XServer() { xcb_disconnect(m_connection); }
    bool isOpen() const { return m_root != 0; }

    QList<XWindow> windowsOf(qint64 pid)
    {
        QList<XWindow> found;
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr);
        if (!tree)
            return found;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            XWindow window;
            window.id = children[i];
            window.pid = cardinal(window.id, m_pidAtom, XCB_ATOM_CARDINAL);
            if (window.pid != pid || !isViewable(window.id))
                continue;
            window.title = text(window.id, m_nameAtom, m_utf8Atom);
            window.transientFor = xcb_window_t(cardinal(window.id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW));
            if (xcb_get_geometry_reply_t *g =
                    xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window.id), nullptr)) {
                window.geometry = QRect(g->x, g->y, g->width, g->height);
                free(g);
            }
            found.append(window);
        }
        free(tree);
        return found;
    }

private:
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : XCB_ATOM_NONE;
        free(reply);
        return value;
    }
    xcb_get_property_reply_t *property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        return xcb_get_property_reply(m_connection, xcb_get_property(m_connection, 0, window, name, type, 0, 1024),
                                      nullptr);
    }
    qint64 cardinal(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        xcb_get_property_reply_t *reply = property(window, name, type);
        qint64 value = 0;
        if (reply && xcb_get_property_value_length(reply) >= 4)
            value = *static_cast<const uint32_t *>(xcb_get_property_value(reply));
        free(reply);
        return value;
    }
    QString text(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        xcb_get_property_reply_t *reply = property(window, name, type);
        QString value;
        if (reply)
            value = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply)),
                                      xcb_get_property_value_length(reply));
        free(reply);
        return value;
    }
    bool isViewable(xcb_window_t window)
    {
        xcb_get_window_attributes_reply_t *attributes =
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        free(attributes);
        return viewable;
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = 0, m_nameAtom = 0, m_utf8Atom = 0;
};

quint16 freeUdpPort()
{
    QUdpSocket socket;
    return socket.bind(QHostAddress(QHostAddress::LocalHost), 0) ? socket.localPort() : 0;
}

// Live processes whose executable is `path`.
QList<qint64> processesRunning(const QString &path)
{
    QList<qint64> pids;
    const QString target = QFileInfo(path).canonicalFilePath();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const int close = line.lastIndexOf(')');
        if (close < 0 || line.mid(close + 2, 1) == "Z")
            continue;
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget() == target)
            pids.append(pid);
    }
    return pids;
}

// An application folder holding a copy of the program, the build's skin, catalogues and
// sounds, settings for an automatic login and one saved live page of "admin".
struct ProgramFolder
{
    explicit ProgramFolder(const QString &autoLoginUser = QStringLiteral("admin"))
    {
        const QString bin = tarvik::test::binDir();
        program = folder.filePath(QStringLiteral("Tarvik"));
        copied = QFile::copy(bin + QStringLiteral("/Tarvik"), program);
        for (const char *name : {"skin", "translations", "sound", "version.txt"})
            QFile::link(bin + QLatin1Char('/') + QLatin1String(name), folder.filePath(QLatin1String(name)));
        {
            QSettings global(folder.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
            global.setValue(QStringLiteral("Local/language"), QStringLiteral("English"));
            global.setValue(QStringLiteral("Login/autologin"), true);
            global.setValue(QStringLiteral("Login/username"), autoLoginUser);
            global.setValue(QStringLiteral("Search/Targets"), QStringLiteral("127.0.0.1"));
            global.setValue(QStringLiteral("Search/Port"), freeUdpPort());
        }
        {
            QSettings user(folder.filePath(QStringLiteral("data/users/admin/config.ini")), QSettings::IniFormat);
            user.setValue(QStringLiteral("Monitor/ResumePreview"), true);
        }
        folder.writeFile(QStringLiteral("data/users/admin/preview.xml"),
                         R"(<preview><page PageNo="0" WndCount="9" Detach="0" Actived="0">)"
                         R"(<Monitor WndNo="3" DeviceID="77" Channel="1" Stream="0" Record="0" Audio="0"/>)"
                         R"(</page></preview>)");
    }

    void start()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The program's own folder is its application folder.
        environment.remove(QStringLiteral("TARVIK_APP_DIR"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tarvik.*.debug=true"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.path());
        process.start(program, QStringList());
    }

    // Asks the program to end as the system does and returns what it logged.
    QString end()
    {
        process.terminate();
        ended = process.waitForFinished(120000);
        return QString::fromLocal8Bit(process.readAllStandardError());
    }

    tarvik::test::TempAppFolder folder;
    QString program;
    bool copied = false;
    QProcess process;
    bool ended = false;
};

void expectShutdownInOrder(const QString &log)
{
    int at = 0;
    for (const char *line : {"CMainIni::saveData before", "CFuncWidgetManager::UnInstance before",
                             "CModelManager::UnInstance before", "CModelManager::UnInstance after"}) {
        const int found = log.indexOf(QLatin1String(line), at);
        EXPECT_GE(found, 0) << line << " missing or out of order in:\n" << log.toStdString();
        at = std::max(at, found);
    }
    EXPECT_FALSE(log.contains(QLatin1String("Destroyed while thread is still running"))) << log.toStdString();
}

void saveArtefact(const QPixmap &picture, const QString &name)
{
    const QString dir = QStringLiteral(TARVIK_TEST_ARTIFACT_DIR);
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name;
    if (picture.save(path))
        std::printf("screenshot: %s\n", qPrintable(path));
}

} // namespace

TEST(ProgramRun, StartsLogsInShowsItsWindowsAndEndsCleanly)
{
    XServer x;
    ASSERT_TRUE(x.isOpen()) << "no X server";
    ProgramFolder p;
    ASSERT_TRUE(p.copied);
    p.start();
    ASSERT_TRUE(p.process.waitForStarted(30000)) << p.process.errorString().toStdString();
    const qint64 pid = p.process.processId();

    // The main window opens where the sizing rule puts it on this screen, without a saved size.
    const QScreen *screen = QGuiApplication::screens().value(0);
    ASSERT_TRUE(screen);
    const QSize desktop = screen->virtualSize();
    const tarvik::MainWindowPlacement expected =
        tarvik::mainWindowPlacement(QSize(1080, 720), QSize(0, 0), screen->availableGeometry().size(), desktop);
    XWindow main;
    QStringList seen;
    const auto findMain = [&] {
        seen.clear();
        for (const XWindow &w : x.windowsOf(pid)) {
            seen << QStringLiteral("'%1' %2,%3 %4x%5")
                        .arg(w.title)
                        .arg(w.geometry.x())
                        .arg(w.geometry.y())
                        .arg(w.geometry.width())
                        .arg(w.geometry.height());
            if (w.title.startsWith(QLatin1String("Tarvik")) && w.transientFor == 0 && w.geometry == expected.geometry) {
                main = w;
                return true;
            }
        }
        return p.process.state() != QProcess::Running;
    };
    ASSERT_TRUE(QTest::qWaitFor(findMain, 120000)) << "no main window at the expected place; windows: "
                                           << seen.join(QStringLiteral(", ")).toStdString();
    ASSERT_NE(main.id, 0u) << "the program ended: " << p.process.readAllStandardError().toStdString();

    // The alarm tip 40 pixels from the desktop's right edge and 70 from its top, or, where the
    // main window lies there, on the free part of the window's tab bar (80 pixels high); and
    // the wizard over the main window.
    const auto shown = [&](auto pred) {
        return QTest::qWaitFor(
            [&] {
                const QList<XWindow> windows = x.windowsOf(pid);
                return std::any_of(windows.cbegin(), windows.cend(), pred);
            },
            60000);
    };
    const QRect corner(desktop.width() - 40 - 141, 70, 141, 64);
    const QRect tabBar(main.geometry.x(), main.geometry.y(), main.geometry.width(), 80);
    EXPECT_TRUE(shown([&](const XWindow &w) {
        if (w.id == main.id || w.transientFor != 0 || w.geometry.width() != 141)
            return false;
        return corner.intersects(main.geometry) ? tabBar.contains(w.geometry) : w.geometry.topLeft() == corner.topLeft();
    })) << "no desktop alarm tip";
    EXPECT_TRUE(shown([&](const XWindow &w) { return w.transientFor == main.id; })) << "no wizard for the local account";

    QPixmap shot;
    const bool painted = QTest::qWaitFor(
        [&] {
            shot = QGuiApplication::screens().value(0)->grabWindow(main.id);
            return tarvik::test::distinctColours(shot.toImage(), 7) >= 8;
        },
        60000);
    saveArtefact(shot, QStringLiteral("ProgramRun-main-window.png"));
    EXPECT_TRUE(painted) << "the main window shows nothing";

    const QString log = p.end();
    ASSERT_TRUE(p.ended) << "the program does not end";
    EXPECT_EQ(p.process.exitStatus(), QProcess::NormalExit) << log.toStdString();
    EXPECT_EQ(p.process.exitCode(), 0) << log.toStdString();
    EXPECT_TRUE(processesRunning(p.program).isEmpty()) << "a second program runs";
    // The status poll ends before the facade does; the shutdown ran in its order.
    const int pollEnded = log.indexOf(QLatin1String("JudgeDeviceStatus Thread Exit"));
    EXPECT_GE(pollEnded, 0) << log.toStdString();
    EXPECT_LT(pollEnded, log.indexOf(QLatin1String("CMainIni::saveData"))) << log.toStdString();
    expectShutdownInOrder(log);

    QSettings global(p.folder.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
    EXPECT_EQ(global.value(QStringLiteral("GUI/width")).toInt(), main.geometry.width());
    EXPECT_EQ(global.value(QStringLiteral("GUI/height")).toInt(), main.geometry.height());

    // The saved live page was reopened with its 9 windows and is saved again; nothing played.
    QList<ResumePreviewPage> pages;
    QString error;
    ASSERT_TRUE(readResumePreview(p.folder.filePath(QStringLiteral("data/users/admin/preview.xml")), &pages, &error))
        << error.toStdString();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].pageNo, 0);
    EXPECT_EQ(pages[0].windowCount, 9);
    EXPECT_TRUE(pages[0].videos.isEmpty());
}

TEST(ProgramRun, AFailedAutomaticLoginShowsTheDialogAndEndsWithResultZero)
{
    XServer x;
    ASSERT_TRUE(x.isOpen()) << "no X server";
    ProgramFolder p(QStringLiteral("nobody"));
    ASSERT_TRUE(p.copied);
    p.start();
    ASSERT_TRUE(p.process.waitForStarted(30000)) << p.process.errorString().toStdString();
    const qint64 pid = p.process.processId();
    QList<XWindow> windows;
    const bool dialog = QTest::qWaitFor(
        [&] {
            windows = x.windowsOf(pid);
            return std::any_of(windows.cbegin(), windows.cend(),
                               [](const XWindow &w) { return w.geometry.width() == 500 && w.geometry.height() >= 300; });
        },
        120000);
    QStringList seen;
    for (const XWindow &w : windows)
        seen << QStringLiteral("%1x%2").arg(w.geometry.width()).arg(w.geometry.height());
    EXPECT_TRUE(dialog) << "no login dialog; windows: " << seen.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(std::none_of(windows.cbegin(), windows.cend(),
                             [](const XWindow &w) { return w.geometry.width() >= 1000; }))
        << "a main window without a login";

    const QString log = p.end();
    ASSERT_TRUE(p.ended) << "the program does not end";
    EXPECT_EQ(p.process.exitStatus(), QProcess::NormalExit) << log.toStdString();
    EXPECT_EQ(p.process.exitCode(), 0) << log.toStdString();
    expectShutdownInOrder(log);
    EXPECT_FALSE(QFileInfo::exists(p.folder.filePath(QStringLiteral("data/users/nobody"))));
    // The saved live page of another user is not touched.
    QList<ResumePreviewPage> pages;
    QString error;
    ASSERT_TRUE(readResumePreview(p.folder.filePath(QStringLiteral("data/users/admin/preview.xml")), &pages, &error));
    EXPECT_EQ(pages.value(0).windowCount, 9);
    EXPECT_EQ(pages.value(0).videos.size(), 1);
}
