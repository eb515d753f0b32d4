// The shared models under load: building the device trees for many devices of 64 channels,
// applying state changes, and how long the interface thread is held at a time while the status
// poll runs and channel answers arrive.
//   build/bench/models [--devices N] [--changes N]
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <random>

#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "BenchArgs.h"

namespace {

using bench::argument;

// One captured request: the device it concerns, the buffer that came with it, and which of the two
// signals carried it. The answer is written into that same buffer, and the bare pointer is handed
// back with the update signal, so the buffer has to stay alive until the answer timer reaches the
// entry.
struct Request
{
    long device;
    char *buffer;
    bool names;
};

} // namespace

int main(int argc, char **argv)
{
    // Qt chooses its platform plugin inside the QApplication constructor, so this has to come
    // first; a platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    qputenv("TARVIK_APP_DIR", folder.path().toLocal8Bit());
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int deviceCount = argument(args, "--devices", 1000);
    const int changeCount = argument(args, "--changes", 10000);
    constexpr int kChannels = 64;

    CGlobalLogic *facade = CGlobalLogic::Instance();
    CModelManager *models = CModelManager::Instance();
    // Requests are answered here as devices would answer them.
    QList<Request> requests;
    // While the facade's handlers stayed connected, each request would also go to them besides
    // being queued here. The replacements name models as context object, so a signal emitted from
    // another thread is delivered in the thread models lives in, and the list needs no lock.
    QObject::disconnect(models, &CModelManager::getChannelName, facade, &CGlobalLogic::onGetChannelName);
    QObject::disconnect(models, &CModelManager::getDecoderStatus, facade, &CGlobalLogic::onGetDecoderStatus);
    QObject::connect(models, &CModelManager::getChannelName, models,
                     [&](long device, char *buffer) { requests << Request{device, buffer, true}; });
    QObject::connect(models, &CModelManager::getDecoderStatus, models,
                     [&](long device, char *buffer) { requests << Request{device, buffer, false}; });

    std::printf("models: %d devices of %d channels\n", deviceCount, kChannels);
    QElapsedTimer timer;
    timer.start();
    const long group = facade->addGroup("bench");
    std::vector<long> devices;
    for (int d = 0; d < deviceCount; ++d) {
        // Gives each device an address of its own with the last part between 1 and 250: device 249
        // ends in 0.250 and device 250 in 1.1. The third part stays a valid byte for up to 64000
        // devices.
        const QByteArray address = QString("127.1.%1.%2").arg(d / 250).arg(d % 250 + 1).toLatin1();
        const long id = Tulmo_Client_AddDeviceByIP(address.constData(), 34567, "admin", "", 0,
                                                   QByteArray("dvr " + QByteArray::number(d)).constData(), group,
                                                   kChannels, 0, 1);
        if (id <= 0) {
            std::fprintf(stderr, "models: TulmoClient refused device %d (%ld)\n", d, id);
            return 1;
        }
        devices.push_back(id);
    }
    std::printf("  devices stored by TulmoClient     %8lld ms (not part of the figures)\n", timer.elapsed());

    timer.restart();
    // The signal is emitted by hand with the record read back. Directly connected slots run inside
    // the emit, so the time covers the lookup and the tree building together. Connecting waits for
    // a loop of its own, which keeps the two figures apart.
    for (long id : devices) {
        Tulmo_DeviceInfo record;
        Tulmo_DefaultDeviceInfo(&record);
        facade->getDeviceInfo(id, &record);
        emit facade->deviceAdded(record);
    }
    const qint64 added = timer.elapsed();
    timer.restart();
    for (long id : devices)
        emit facade->deviceConnected(id);
    const qint64 connected = timer.elapsed();
    std::printf("  trees built for added devices     %8lld ms\n", added);
    std::printf("  channel rows built on connect     %8lld ms (target 250)\n", connected);

    // The fixed seed makes the generator repeat its sequence, so two runs with the same counts
    // apply the same changes to the same positions in the device list.
    std::mt19937 random(7);
    timer.restart();
    for (int i = 0; i < changeCount; ++i) {
        const long id = devices[random() % devices.size()];
        const int channel = int(random() % kChannels);
        // The four kinds take turns, so the default 10000 changes are 2500 of each. Each change
        // draws its own device and channel, so a stop is not paired with the start just before it.
        switch (i % 4) {
        case 0: models->onRealPlayStarted(id, channel, int(random() % 2)); break;
        case 1: models->onRealPlayStoped(id, channel); break;
        case 2: models->onDeviceStatusChanged(id, 1); break;
        default: models->onDeviceStatusChanged(id, -3); break;
        }
    }
    const qint64 changes = timer.elapsed();
    std::printf("  %d state changes               %8lld ms (%.1f us each; target 20)\n", changeCount, changes,
                changeCount ? 1000.0 * double(changes) / changeCount : 0.0);

    // The poll lists the devices on its own thread and spreads its requests over the pass; the
    // devices' answers come back at that pace. A 5 ms tick measures the longest hold.
    CModelManager::setPollPeriodMs(200);
    models->StartJudgeDeviceStatusThread();
    // Writes the answers captured so far before the timed stretch begins, so filling costs nothing
    // in the figures. Each buffer must have room for 64 fixed-size records; the name of channel 2,
    // for example, starts at 2 * Tulmo_ChannelNameSize.
    for (const Request &r : requests) {
        for (int c = 0; c < kChannels; ++c) {
            if (r.names)
                std::snprintf(r.buffer + c * Tulmo_ChannelNameSize, Tulmo_ChannelNameSize, "Gate %d", c + 1);
            else
                std::strcpy(r.buffer + c * Tulmo_DecoderStatusRecordSize + Tulmo_DecoderStatusTextOffset,
                            c % 3 ? "Connected" : "NotConnected");
        }
    }
    qint64 longestGap = 0;
    qint64 longestAnswerNs = 0;
    qint64 answeringNs = 0;
    int answered = 0;
    int next = 0;
    QElapsedTimer sinceTick;
    QTimer tick;
    // A timeout can run only when the interface thread is back in its event loop, so a long slot
    // shows up as a late tick. The gap includes the tick's own interval: an undisturbed one reads
    // about 5 ms.
    QObject::connect(&tick, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    QTimer answers;
    QObject::connect(&answers, &QTimer::timeout, [&] {
        // The size is read again at each timeout because the running poll may add requests. The
        // loop ends only when the list is used up and the poll has made three passes; until then
        // the timer idles.
        if (next >= requests.size()) {
            if (models->pollPasses() >= 3)
                app.quit();
            return;
        }
        // One answer per timeout returns control to the event loop between answers, which lets the
        // tick measure single holds instead of the whole batch.
        const Request &r = requests[next++];
        QElapsedTimer handling;
        handling.start();
        if (r.names)
            emit facade->updateChannelNames(r.device, r.buffer, 1);
        else
            emit facade->updateDecoderStatus(r.device, r.buffer, 1);
        const qint64 took = handling.nsecsElapsed();
        longestAnswerNs = std::max(longestAnswerNs, took);
        answeringNs += took;
        ++answered;
    });
    timer.restart();
    // Must be running before the first tick, since restart() on a timer that was never started has
    // no defined result.
    sinceTick.start();
    tick.start(5);
    answers.start(2);
    app.exec();
    // Includes any wait for the third poll pass after the last answer, so it can exceed the number
    // of answers times 2 ms.
    const qint64 answeringMs = timer.elapsed();
    tick.stop();
    QElapsedTimer stopping;
    stopping.start();
    models->StopJudgeDeviceStatusThread();
    std::printf("  %d channel answers with the poll  %8lld ms (one answer every 2 ms, the poll running)\n",
                answered, answeringMs);
    // Nanoseconds summed over the answers, turned into milliseconds each: 48000000 ns over 320
    // answers prints 0.150. Without answers it prints 0.
    std::printf("  one answer applied                %8.3f ms on average (64 channel names or states "
                "into every tree; target 0.2)\n",
                answered ? answeringNs / 1e6 / answered : 0.0);
    std::printf("  longest single answer             %8.3f ms\n", longestAnswerNs / 1e6);
    std::printf("  longest gap of a 5 ms tick        %8lld ms (the interface thread's longest hold; target 20)\n",
                longestGap);
    std::printf("  poll stopped in                   %8lld ms\n", stopping.elapsed());

    CModelManager::Uninstance();
    CGlobalLogic::Uninstance();
    return 0;
}
