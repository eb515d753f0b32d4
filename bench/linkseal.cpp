// The cost of sealing live video on the device link. devsim streams N channels (16 of 1080p25 by
// default); this program logs in as TulmoClient does, opens every channel's main stream and takes
// a few seconds of what arrives, for the byte rate and the frames' real sizes. Then, on one
// thread, it seals and opens those frames as often as S seconds of video need, with each cipher
// the link could use, and prints the CPU time per second of video. With --client-cpu (bench/live's
// client CPU per channel, in per cent of one core) it also prints that cost against the client's.
//   build/bench/linkseal [--channels N] [--seconds S] [--size WxH] [--client-cpu PERCENT]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "CClientLogin.h"
#include "CFrameDecoder.h"
#include "CFrameSeal.h"
#include "LinkProtocol.h"
#include "BenchArgs.h"

namespace {

using bench::argument;

constexpr int CaptureSeconds = 5;

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A blocking client of the link, logged in and sealed as TulmoClient is.
class Link
{
public:
    bool open(quint16 port)
    {
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        if (!m_socket.waitForConnected(10000))
            return false;
        CClientLogin login("admin", "");
        LinkFrame frame;
        if (!call(tlink::LoginStart, login.startPayload(), &frame))
            return false;
        CPayloadReader challenge(frame.payload);
        if (challenge.i32() <= 0 || login.challenge(challenge) != CClientLogin::Accepted)
            return false;
        m_seal = login.takeProofSeal();
        if (!m_seal || !call(tlink::LoginProof, login.proofPayload(), &frame))
            return false;
        CPayloadReader accepted(frame.payload);
        if (accepted.i32() <= 0 || !login.confirm(accepted, frame.session))
            return false;
        m_seal = login.takeSeal();
        m_session = frame.session;
        return m_seal != nullptr;
    }

    bool call(quint16 command, const QByteArray &payload, LinkFrame *answer)
    {
        const quint32 sequence = ++m_sequence;
        m_socket.write(m_seal ? m_seal->seal(command, m_session, sequence, payload)
                              : encodeFrame(command, m_session, sequence, payload));
        while (next(answer, 10000)) {
            if (answer->isAnswer() && answer->sequence == sequence)
                return true;
        }
        return false;
    }

    bool next(LinkFrame *frame, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            if (m_decoder.next(frame) == CFrameDecoder::Ready)
                return !m_seal || m_seal->open(frame) == CFrameSeal::Opened;
            if (m_socket.state() != QAbstractSocket::ConnectedState)
                return false;
            m_socket.waitForReadyRead(20);
            m_decoder.append(m_socket.readAll());
        }
        return false;
    }

private:
    QTcpSocket m_socket;
    CFrameDecoder m_decoder;
    std::unique_ptr<CFrameSeal> m_seal;
    quint32 m_session = 0;
    quint32 m_sequence = 0;
};

struct Cost
{
    double seal = 0;
    double open = 0;
};

// Seals and opens the frames in turn until `repeat` passes are done; CPU seconds of each half.
Cost measure(CFrameSeal::Cipher cipher, const std::vector<QByteArray> &frames, int repeat)
{
    tlink::SessionKeys keys;
    tlink::deriveSessionKeys(tlink::randomBytes(32), tlink::randomBytes(32), tlink::randomBytes(32),
                             tlink::randomBytes(16), "admin", &keys);
    CFrameSeal device(CFrameSeal::Device, keys, cipher);
    CFrameSeal client(CFrameSeal::Client, keys, cipher);
    std::vector<QByteArray> sealed(frames.size());
    Cost cost;
    for (int r = 0; r < repeat; ++r) {
        double t = threadCpuSeconds();
        for (size_t i = 0; i < frames.size(); ++i)
            sealed[i] = device.seal(tlink::StreamData, 1, 0, frames[i]);
        cost.seal += threadCpuSeconds() - t;
        // As the decoder hands them over: header read, payload apart.
        std::vector<LinkFrame> received(frames.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            received[i].command = tlink::StreamData;
            received[i].session = 1;
            received[i].payload = sealed[i].mid(tlink::HeaderSize);
        }
        t = threadCpuSeconds();
        for (size_t i = 0; i < frames.size(); ++i) {
            LinkFrame &frame = received[i];
            if (client.open(&frame) != CFrameSeal::Opened || frame.payload.size() != frames[i].size()) {
                std::fprintf(stderr, "linkseal: a frame did not open\n");
                std::exit(1);
            }
        }
        cost.open += threadCpuSeconds() - t;
    }
    return cost;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int channels = std::clamp(argument(args, QStringLiteral("--channels"), QStringLiteral("16")).toInt(), 1, 64);
    const int seconds = std::clamp(argument(args, QStringLiteral("--seconds"), QStringLiteral("20")).toInt(), 1, 600);
    const QString size = argument(args, QStringLiteral("--size"), QStringLiteral("1920x1080"));
    const double clientCpu = argument(args, QStringLiteral("--client-cpu"), QStringLiteral("0")).toDouble();

    QTemporaryDir state;
    QProcess devsim;
    devsim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    devsim.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/devsim"),
                 {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--channels"), QString::number(channels),
                  QStringLiteral("--main-size"), size, QStringLiteral("--state"), state.path()});
    QByteArray ready;
    while (!ready.contains('\n') && devsim.waitForReadyRead(120000))
        ready += devsim.readAllStandardOutput();
    const QRegularExpressionMatch port = QRegularExpression(QStringLiteral("port=(\\d+)")).match(QString::fromLatin1(ready));
    if (!port.hasMatch()) {
        std::fprintf(stderr, "linkseal: devsim did not start\n");
        return 1;
    }

    Link link;
    if (!link.open(quint16(port.captured(1).toUInt()))) {
        std::fprintf(stderr, "linkseal: the login failed\n");
        return 1;
    }
    LinkFrame frame;
    for (int c = 0; c < channels; ++c) {
        if (!link.call(tlink::StreamOpen, CPayloadWriter().i32(c).i32(0).data(), &frame)
            || CPayloadReader(frame.payload).i32() <= 0) {
            std::fprintf(stderr, "linkseal: channel %d did not open\n", c + 1);
            return 1;
        }
    }
    // The first second warms up (key frames, the pacing); then the capture.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1000 && link.next(&frame, 1000)) {
    }
    std::vector<QByteArray> frames;
    qint64 bytes = 0;
    clock.restart();
    while (clock.elapsed() < CaptureSeconds * 1000 && link.next(&frame, 2000)) {
        if (frame.command != tlink::StreamData)
            continue;
        frames.push_back(frame.payload);
        bytes += frame.payload.size();
    }
    const double captured = clock.elapsed() / 1000.0;
    devsim.kill();
    devsim.waitForFinished(10000);
    if (frames.empty()) {
        std::fprintf(stderr, "linkseal: no video came\n");
        return 1;
    }
    const double rate = bytes / captured;
    const int repeat = std::max(1, int(seconds / captured + 0.5));
    const double video = repeat * captured;

    std::printf("linkseal: %d channels of %s at 25 pictures/s from devsim: %zu frames in %.1f s, %.2f Mbit/s "
                "(%.2f MB/s) of payload\n",
                channels, qPrintable(size), frames.size(), captured, rate * 8 / 1e6, rate / 1e6);
    std::printf("  sealed and opened on one thread, %.0f s of video; CPU time per second of video:\n", video);
    const struct
    {
        CFrameSeal::Cipher cipher;
        const char *name;
    } ciphers[] = {{CFrameSeal::Aes256Gcm, "AES-256-GCM (the link's)"}, {CFrameSeal::ChaCha20Poly1305, "ChaCha20-Poly1305"}};
    for (const auto &c : ciphers) {
        const Cost cost = measure(c.cipher, frames, repeat);
        std::printf("  %-26s seal %6.2f ms, open %6.2f ms, both %6.2f ms (%.3f%% of one core)\n", c.name,
                    1000 * cost.seal / video, 1000 * cost.open / video, 1000 * (cost.seal + cost.open) / video,
                    100 * (cost.seal + cost.open) / video);
        if (clientCpu > 0)
            std::printf("  %-26s against the client's %.1f%% x %d channels: open %.2f%%, seal and open %.2f%%\n", "",
                        clientCpu, channels, 100 * (cost.open / video) / (clientCpu / 100 * channels),
                        100 * ((cost.seal + cost.open) / video) / (clientCpu / 100 * channels));
    }
    return 0;
}
