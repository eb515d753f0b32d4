// One host that multiplies its answers to the LAN search by sending them from many UDP source
// ports. devsim runs the device (127.0.0.2) and an impostor with the device's serial but a key and
// an account of its own (127.0.0.3); a hostile host at 127.0.0.9 answers every probe for the
// device's serial from N source ports, each answer placing the device at a TCP port of its own
// there, and relays those ports to the impostor. A pinned device is stored behind a counting relay
// (127.0.0.5), so that the connections to its stored place are counted too. The client searches
// back to back (each search waiting --search-ms for answers) with the automatic address correction
// on, for --seconds, and the program prints what that cost:
//   proofs      login proofs the impostor got
//   records     entries the library wrote to its client log (moves done and refused)
//   refused     refused-move messages (1/18) handed to the program, which keeps each in its log
//   told        of those, and of the done moves (1/19), the ones the operator is shown
//   connects    connection attempts to the impostor + to the device's stored place
//   listed      entries the last search returned (the search list the program shows)
//   build/bench/hostilesearch [--seconds S] [--search-ms MS] [--ports 1,10,500] [--only KIND]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <cstdio>
#include <memory>

#include "BenchArgs.h"
#include "CTulmoSession.h"
#include "Devsim.h"
#include "LoopbackRelay.h"
#include "SearchAnswerer.h"
#include "TempAppFolder.h"

namespace {

using bench::argument;
using tarvik::test::Devsim;
using tarvik::test::LoopbackRelay;

constexpr char Serial[] = "TVRK51A002";   // devsim's device 2
const QString HostileAddress = QStringLiteral("127.0.0.9");

enum class Kind { Unpinned, PinnedOut, PinnedIn };
struct KindName
{
    Kind kind;
    const char *name;
};
const KindName Kinds[] = {{Kind::Unpinned, "unpinned"}, {Kind::PinnedOut, "pinned-out"}, {Kind::PinnedIn, "pinned-in"}};

struct Figures
{
    int searches = 0;
    int proofs = 0;
    int records = 0;
    int refused = 0;
    int told = 0;
    int connects = 0;
    int listed = 0;
    bool ok = false;
};

int clientLogRecords(const QString &appFolder)
{
    int records = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
        db.setDatabaseName(appFolder + QStringLiteral("/data/client.db"));
        if (db.open()) {
            QSqlQuery query(QStringLiteral("SELECT COUNT(*) FROM local_log"), db);
            if (query.next())
                records = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return records;
}

Figures run(Kind kind, int ports, int seconds, int searchMs)
{
    Figures figures;
    Devsim devsim(deviceAndImpostor());
    if (!devsim.start()) {
        std::fprintf(stderr, "devsim: %s\n", qPrintable(devsim.error()));
        return figures;
    }
    HostileHost hostile(HostileAddress, Serial, ports, devsim.address(3), devsim.port());
    LoopbackRelay home(devsim.address(2), devsim.port(), QStringLiteral("127.0.0.5"));
    if (!hostile.ok() || !home.start()) {
        std::fprintf(stderr, "the hostile host or the relay to the device could not listen\n");
        return figures;
    }
    // The program's own link settings; only the search goes to the hostile host.
    CTulmoSession session("[Search]\nTargets=" + HostileAddress.toLatin1()
                          + "\nPort=" + QByteArray::number(hostile.searchPort()) + "\n");
    if (session.loginAdmin() != 1)
        return figures;
    session.onDelivery([&figures](const CDeliveredMessage &m) {
        if (m.kind != Tulmo_Msg_Device)
            return;
        if (m.sub == Tulmo_Dev_MoveRefused)
            ++figures.refused;
        if ((m.sub == Tulmo_Dev_MoveRefused && m.p7) || m.sub == Tulmo_Dev_Moved)
            ++figures.told;
    });
    if (kind == Kind::Unpinned) {
        // Added by its serial: it has no place yet, so a first login anywhere could pass.
        const long id = Tulmo_Client_AddDeviceByID(Serial, "admin", "pw", 0, "bench", 0);
        if (id <= 0 || !session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_LoginResult, id))
            return figures;
    } else {
        int login = 0;
        const long id = session.addDevice(home.address(), home.port(), "pw", &login);
        if (login != 1)
            return figures;
        if (kind == Kind::PinnedOut) {
            if (Tulmo_Client_DeviceLoginOrLogout(id, 0) != 1
                || !session.waitFor(Tulmo_Msg_Device, Tulmo_Dev_Disconnected, id))
                return figures;
        }
    }
    Tulmo_Client_EnableAutoModDeviceIP(1);
    session.processEvents(200);
    figures.refused = figures.told = 0;
    const int recordsBefore = clientLogRecords(session.folder().path());
    const int homeBefore = home.connections().size();

    QVector<Tulmo_LanDeviceInfo> found(ports + 16);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < qint64(seconds) * 1000) {
        int count = found.size();
        Tulmo_Client_SearchDevice(found.data(), &count, 1, searchMs, Tulmo_Search_IPv4);
        figures.listed = count;
        ++figures.searches;
        session.processEvents(1);
    }
    session.processEvents(50);
    figures.proofs = hostile.proofs();
    figures.records = clientLogRecords(session.folder().path()) - recordsBefore;
    figures.connects = hostile.connections() + home.connections().size() - homeBefore;
    figures.ok = true;
    Tulmo_Client_EnableAutoModDeviceIP(0);
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int seconds = argument(args, QStringLiteral("--seconds"), 30);
    const int searchMs = argument(args, QStringLiteral("--search-ms"), 1000);
    const QString only = argument(args, QStringLiteral("--only"), QString());
    QVector<int> portCounts;
    for (const QString &n : argument(args, QStringLiteral("--ports"), QStringLiteral("1,10,500")).split(QLatin1Char(',')))
        portCounts.append(n.toInt());
    if (!qEnvironmentVariableIsSet("TARVIK_BIN_DIR"))
        qputenv("TARVIK_BIN_DIR", QDir(app.applicationDirPath() + QStringLiteral("/../bin")).absolutePath().toLocal8Bit());
    // The library's lines about each trial would drown the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("*.warning=false\n*.info=false\n*.debug=false"));

    std::printf("hostile host %s answering for %s; %d s of back-to-back searches of %d ms each\n",
                qPrintable(HostileAddress), Serial, seconds, searchMs);
    std::printf("%-11s %6s %9s %7s %8s %8s %6s %9s %7s\n", "device", "ports", "searches", "proofs", "records",
                "refused", "told", "connects", "listed");
    bool failed = false;
    for (const KindName &k : Kinds) {
        if (!only.isEmpty() && only != QLatin1String(k.name))
            continue;
        for (const int ports : portCounts) {
            const Figures f = run(k.kind, ports, seconds, searchMs);
            if (!f.ok) {
                std::printf("%-11s %6d   (could not be set up)\n", k.name, ports);
                failed = true;
                continue;
            }
            std::printf("%-11s %6d %9d %7d %8d %8d %6d %9d %7d\n", k.name, ports, f.searches, f.proofs, f.records,
                        f.refused, f.told, f.connects, f.listed);
            std::fflush(stdout);
        }
    }
    return failed ? 1 : 0;
}
