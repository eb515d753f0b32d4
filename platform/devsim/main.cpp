// devsim: a simulated recorder that speaks the device link, for tests and for trying the program
// without hardware. Its devices listen on 127.0.0.1, 127.0.0.2, ... on one port (TCP for the
// link, UDP for the search), as recorders on a LAN each have their own address.
#include <algorithm>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <QVector>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

#include "CControlServer.h"
#include "CSimDevice.h"
#include "SimClip.h"
#include "SimProfile.h"

namespace {

// Device k takes the address 127.0.0.k, so the limit keeps k within the last byte and clear of
// 255; it also fits the two hex digits that macOf() has room for.
constexpr int MaxDevices = 254;
// Bounds --channels on its own and, further down, the sum of a device's analog and digital
// channels.
constexpr int MaxChannels = 256;
constexpr int ExitUsage = 2;
constexpr int ExitBind = 3;
constexpr int ExitVideo = 4;

// The index is added before the conversion to hex, so every device gets its own serial: device 1
// has TVRK51A001 and device 254 has TVRK51A0FE.
QByteArray serialOf(int index) { return QByteArray("TVRK") + QByteArray::number(0x51A000 + index, 16).toUpper(); }
QByteArray macOf(int index)
{
    // Padding keeps the last group at two digits: device 10 ends in "0a" and device 254 in "fe".
    return QByteArray("02:54:56:00:00:") + QByteArray::number(index, 16).rightJustified(2, '0');
}

// Reads a size such as "704x576". On false the outputs may be untouched or hold a rejected value,
// so callers set them beforehand and use them only on true.
bool parseSize(const QString &text, int *width, int *height)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    bool w = false, h = false;
    if (parts.size() == 2) {
        *width = parts[0].toInt(&w);
        *height = parts[1].toInt(&h);
    }
    // The flags come first: for "wide" the split gives one part, both flags stay false and the
    // sizes are never looked at. "10x10" parses but fails the lower bound of 64.
    return w && h && *width >= 64 && *height >= 64 && *width <= 4096 && *height <= 2160;
}

// A free port on 127.0.0.1 for --port 0; every device then tries the same number.
quint16 pickPort()
{
    // The probe stops listening when it goes out of scope, which leaves the number free for the
    // devices to bind. 0 means that no port could be had.
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

} // namespace

// The order matters: options are checked first, then every device listens, then the devices learn
// of each other, then the video is encoded, and the ready line comes last. Each step that fails
// ends the program with its own exit code.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("devsim"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated recorders on loopback addresses."));
    parser.addHelpOption();
    // Makes the options that take a value; a null fallback leaves the default empty. The two plain
    // switches, --password-stdin and --no-video, are built directly because a value name would
    // make them expect an argument.
    const auto option = [](const char *name, const char *help, const char *value, const char *fallback = nullptr) {
        return QCommandLineOption(QStringList{QString::fromLatin1(name)}, QString::fromLatin1(help),
                                  QString::fromLatin1(value), fallback ? QString::fromLatin1(fallback) : QString());
    };
    const QCommandLineOption port = option("port", "Device port (0: a free one).", "P");
    const QCommandLineOption channels = option("channels", "Channels per device.", "N", "4");
    const QCommandLineOption devices = option("devices", "Number of devices.", "K", "1");
    const QCommandLineOption user = option("user", "Account name.", "U", "admin");
    const QCommandLineOption password = option("password", "Account password.", "W");
    const QCommandLineOption passwordStdin(QStringLiteral("password-stdin"),
                                           QStringLiteral("Read the account password from the first line of standard input."));
    const QCommandLineOption state = option("state", "Folder that keeps the devices' state.", "DIR");
    const QCommandLineOption control = option("control", "Control port on 127.0.0.1 (0: a free one).", "PORT");
    const QCommandLineOption rebootMs = option("reboot-ms", "How long a reboot takes.", "MS", "2000");
    const QCommandLineOption mainSize = option("main-size", "Picture size of the main streams.", "WxH", "704x576");
    const QCommandLineOption subSize = option("sub-size", "Picture size of the sub streams and recordings.", "WxH",
                                              "352x288");
    const QCommandLineOption noVideo(QStringLiteral("no-video"), QStringLiteral("Serve no video or recordings."));
    const QCommandLineOption parentPid = option("parent-pid", "End once this process is no longer the parent.", "PID");
    parser.addOptions(
        {port, channels, devices, user, password, passwordStdin, state, control, rebootMs, mainSize, subSize, noVideo,
         parentPid});
    // process() ends the program itself on --help and on an unknown option, so the code below sees
    // only options declared above.
    parser.process(app);
    // The process list shows a command line to everyone: a caller's secret comes on standard input.
    QByteArray accountPassword = parser.value(password).toLocal8Bit();
    // This wins over --password when both are given.
    if (parser.isSet(passwordStdin)) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly)) {
            std::fprintf(stderr, "devsim: cannot read the password from standard input\n");
            return 2;
        }
        accountPassword = in.readLine();
        // readLine() keeps the line end, which is no part of the password: "secret\n" becomes
        // "secret". Input that ends without a newline is taken whole.
        if (accountPassword.endsWith('\n'))
            accountPassword.chop(1);
    }
    // A test that crashed leaves no devsim behind holding its output open: once the parent is
    // gone, the process has another one.
    QTimer parentWatch;
    if (parser.isSet(parentPid)) {
        // The caller passes its pid instead of devsim asking for it here, so a parent that ended
        // before this line is noticed too.
        const pid_t parent = pid_t(parser.value(parentPid).toLongLong());
        QObject::connect(&parentWatch, &QTimer::timeout, &app, [parent] {
            if (getppid() != parent)
                QCoreApplication::quit();
        });
        // The timer fires only inside app.exec(), so a parent lost during the encoding is noticed
        // once the event loop runs, at most about half a second later.
        parentWatch.start(500);
    }

    bool ok = true;
    // Reports a bad value and carries on, so one run names every wrong option. It returns the
    // number even when it is out of range (0 if it did not parse), so nothing may act on the
    // results until `ok` has been checked.
    const auto number = [&](const QCommandLineOption &option, int low, int high) {
        bool valid = false;
        const int value = parser.value(option).toInt(&valid);
        if (!valid || value < low || value > high) {
            std::fprintf(stderr, "devsim: --%s must be %d to %d\n", qPrintable(option.names().first()), low, high);
            ok = false;
        }
        return value;
    };
    // --port has no default; without this test its absence would be reported as a value out of
    // range.
    if (!parser.isSet(port)) {
        std::fprintf(stderr, "devsim: --port is required\n");
        return ExitUsage;
    }
    int devicePort = number(port, 0, 65535);
    const int channelCount = number(channels, 1, MaxChannels);
    const int deviceCount = number(devices, 1, MaxDevices);
    // -1 stands for no control port at all, since 0 already asks for a free one. The ready line
    // prints the same -1.
    const int controlPort = parser.isSet(control) ? number(control, 0, 65535) : -1;
    const int reboot = number(rebootMs, 0, 600000);
    int mainWidth = 0, mainHeight = 0, subWidth = 0, subHeight = 0;
    if (!parseSize(parser.value(mainSize), &mainWidth, &mainHeight)
        || !parseSize(parser.value(subSize), &subWidth, &subHeight)) {
        std::fprintf(stderr, "devsim: picture sizes are WxH, 64x64 to 4096x2160\n");
        ok = false;
    }
    // Leaves before any port is taken or any profile is read.
    if (!ok)
        return ExitUsage;
    if (devicePort == 0)
        devicePort = pickPort();

    QVector<CSimDevice *> sims;
    QVector<QPair<QByteArray, QByteArray>> accounts;
    // Counts from 1, because k is the last byte of the address as well as the number in the name,
    // the serial, the MAC and the state folder.
    for (int k = 1; k <= deviceCount; ++k) {
        CSimDevice::Options o;
        // A device's profile sets what makes it differ from the others.
        SimProfile &profile = o.profile;
        QString profileError;
        // Profiles live in the state folder, so without --state the profile keeps its defaults.
        // `profile` refers into `o`, so read() fills the device's options in place.
        if (parser.isSet(state)
            && !profile.read(QStringLiteral("%1/device-%2/profile.ini").arg(parser.value(state)).arg(k), MaxChannels,
                             deviceCount, &profileError)) {
            std::fprintf(stderr, "devsim: %s\n", qPrintable(profileError));
            return ExitUsage;
        }
        // A negative count means that the profile leaves it to --channels. Zero is a real choice:
        // a device with digital channels alone.
        const int analog = profile.analogChannels >= 0 ? profile.analogChannels : channelCount;
        // Checked on the sum, as two counts can each be in range and still be too many together:
        // 200 analog and 100 digital make 300.
        if (analog + profile.digitalChannels < 1 || analog + profile.digitalChannels > MaxChannels) {
            std::fprintf(stderr, "devsim: device %d: 1 to %d channels in all\n", k, MaxChannels);
            return ExitUsage;
        }
        o.identity.index = k;
        o.identity.channels = analog + profile.digitalChannels;
        o.identity.digitalChannels = profile.digitalChannels;
        if (profile.alarmInputs >= 0)
            o.identity.alarmInputs = profile.alarmInputs;
        if (profile.alarmOutputs >= 0)
            o.identity.alarmOutputs = profile.alarmOutputs;
        o.identity.name = QByteArray("Simulated recorder ") + QByteArray::number(k);
        o.identity.serial = profile.serial.isEmpty() ? serialOf(k) : profile.serial;
        o.identity.mac = macOf(k);
        o.identity.address = QByteArray("127.0.0.") + QByteArray::number(k);
        o.identity.port = devicePort;
        // Without a profile one channel makes a camera.
        o.identity.deviceType = profile.deviceType >= 0 ? profile.deviceType : (o.identity.channels == 1 ? 2 : 0);
        o.identity.version = "V4.03.R11.00000117.10001.131900";
        o.user = profile.user.isEmpty() ? parser.value(user).toLocal8Bit() : profile.user;
        // Goes by a flag and not by emptiness, so a profile can give its device an empty password.
        o.password = profile.hasPassword ? profile.password : accountPassword;
        // Kept in the same order as `sims`: entry k - 1 of both belongs to device k.
        accounts.append({o.user, o.password});
        o.stateDir = parser.value(state);
        o.rebootMs = reboot;
        auto *sim = new CSimDevice(o, &app);
        QString error;
        if (!sim->listen(&error)) {
            std::fprintf(stderr, "devsim: cannot listen: %s\n", qPrintable(error));
            return ExitBind;
        }
        sims.append(sim);
    }
    // A second pass, because each device is handed the complete list, itself included, and that
    // exists only once all of them listen.
    for (CSimDevice *sim : sims) {
        sim->setPeers(sims);
        sim->setPeerAccounts(accounts);
        // Once every device holds its own address, none can take another's.
        sim->followReportedAddress();
    }
    if (!parser.isSet(noVideo)) {
        // Every channel's two loops are encoded now, once; the streams and recordings reuse them.
        QVector<SimClipRequest> requests;
        for (const CSimDevice *sim : sims) {
            const QVector<QByteArray> &names = sim->channelNames();
            for (int c = 0; c < names.size(); ++c) {
                SimClipRequest main{mainWidth, mainHeight, sim->identity().name, names[c], 50, 26};
                // The sub stream also makes the recordings: smaller, so downloads stay quick.
                SimClipRequest sub{subWidth, subHeight, sim->identity().name, names[c], 50, 30};
                const auto lens = sim->options().profile.fishEyes.constFind(c);
                if (lens != sim->options().profile.fishEyes.cend()) {
                    // The circle is given in the main stream's pixels; the sub stream sees it scaled.
                    main.lensX = lens->centerX >= 0 ? lens->centerX : mainWidth / 2;
                    main.lensY = lens->centerY >= 0 ? lens->centerY : mainHeight / 2;
                    // With 704x576 and nothing set in the profile, the centre is 352,288 and the
                    // radius 288, half the shorter side.
                    main.lensRadius = lens->radius > 0 ? lens->radius : std::min(mainWidth, mainHeight) / 2;
                    // One factor serves both axes and the radius, so the circle stays a circle.
                    // From 704 to 352 wide it is 0.5, which turns 352,288 with radius 288 into
                    // 176,144 with radius 144.
                    const double scale = double(subWidth) / mainWidth;
                    sub.lensX = int(main.lensX * scale);
                    sub.lensY = int(main.lensY * scale);
                    // A radius of 1 scaled by 0.5 would be cut to 0; the sub stream keeps at least
                    // 1.
                    sub.lensRadius = std::max(1, int(main.lensRadius * scale));
                }
                requests.append(main);
                requests.append(sub);
            }
        }
        QString error;
        const QVector<std::shared_ptr<const SimClip>> clips = encodeSimClips(requests, &error);
        if (clips.isEmpty()) {
            std::fprintf(stderr, "devsim: cannot make the video: %s\n", qPrintable(error));
            return ExitVideo;
        }
        // Runs on across the devices and is not reset. It takes two clips per channel, so a
        // device's channel count must equal the number of names its requests were made from, or
        // later channels would get another's picture.
        int next = 0;
        for (CSimDevice *sim : sims) {
            QVector<std::shared_ptr<const SimClip>> mains, subs;
            for (int c = 0; c < sim->identity().channels; ++c) {
                mains.append(clips[next++]);
                subs.append(clips[next++]);
            }
            sim->setClips(mains, subs);
        }
    }
    // Made in any case but listens only if --control was given; it must live until exec() returns.
    CControlServer controlServer(sims);
    if (controlPort >= 0) {
        QString error;
        if (!controlServer.listen(quint16(controlPort), &error)) {
            std::fprintf(stderr, "devsim: cannot listen: %s\n", qPrintable(error));
            return ExitBind;
        }
    }
    // Printed only when everything listens and the video is ready, so a caller can wait for this
    // line and connect at once. It names the real ports where 0 was asked for; `channels` is the
    // --channels value, which a profile may override.
    std::printf("devsim ready port=%d control=%d devices=%d channels=%d\n", devicePort,
                controlPort >= 0 ? int(controlServer.port()) : -1, deviceCount, channelCount);
    // Standard output to a pipe is buffered in full, so without the flush a waiting caller would
    // not see the line while devsim runs.
    std::fflush(stdout);
    return app.exec();
}
