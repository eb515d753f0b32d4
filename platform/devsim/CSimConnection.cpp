/*
 * Plays the device's end of one client link: login, requests, live pictures and talk audio.
 * onReadyRead feeds the decoder, opens each whole frame with the current seal and passes it to
 * handle, which settles the login and session commands itself and gives the rest to the device. A
 * session of 0 means not logged in; m_seal goes from none to the proof's seal and then to the
 * session's. A timer drives pump, which derives what is due from elapsed time. Both ways of
 * closing set m_closed first, leave the device's care and delete the object later.
 */
#include "CSimConnection.h"

#include <QDateTime>
#include <QPointer>
#include <QRandomGenerator>
#include <QtDebug>
#include <cmath>

#include "CPayload.h"
#include "CSimDevice.h"
#include "G711.h"
#include "LinkAuth.h"
#include "LinkProtocol.h"
#include "TulmoClient.h"

namespace {

constexpr int IdleMs = 60000;
constexpr int UserLogType = 6;
constexpr int PumpMs = 10;
// Bytes waiting in the socket beyond which pictures are dropped, as a recorder drops them
// for a client that cannot keep up.
constexpr qint64 MaxBacklog = 4 * 1024 * 1024;
constexpr int AudioBlockMs = 40;
// 40 ms at 8000 samples a second; it has to change together with AudioBlockMs.
constexpr int AudioBlockSamples = 320;
constexpr int MaxStreams = 64;
constexpr int MaxRecords = 16;
constexpr int LingerMs = 5000;

// 40 ms of a sine tone as G.711 A-law: whole periods, so blocks join without a click.
QByteArray toneBlock(int hertz)
{
    qint16 samples[AudioBlockSamples];
    // The first 8000 is the amplitude, the last the sample rate. At 500 Hz a period takes 16
    // samples, so the block holds exactly 20 periods; only multiples of 25 Hz come out whole.
    for (int i = 0; i < AudioBlockSamples; ++i)
        samples[i] = qint16(8000 * std::sin(2 * M_PI * hertz * i / 8000.0));
    return tlink::encodeALaw(samples, AudioBlockSamples);
}

QByteArray audioFrame(const QByteArray &alaw)
{
    // Shared by all connections. The callers keep the finished frames in statics, so it runs once
    // for each of the two tones.
    static tarvik::frames::FrameWriter writer(tarvik::frames::FrameFormat::Private);
    tarvik::frames::AudioFrame a;
    a.data = reinterpret_cast<const uint8_t *>(alaw.constData());
    a.size = size_t(alaw.size());
    a.codec = 14;
    const std::vector<uint8_t> bytes = writer.audio(a);
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
}

} // namespace

CSimConnection::CSimConnection(QTcpSocket *socket, CSimDevice *device)
    : QObject(device)
    , m_socket(socket)
    , m_device(device)
{
    m_socket->setParent(this);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(m_socket, &QTcpSocket::readyRead, this, &CSimConnection::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] { close(QStringLiteral("closed by the client")); });
    m_idle.setSingleShot(true);
    m_idle.setInterval(IdleMs);
    connect(&m_idle, &QTimer::timeout, this, [this] { close(QStringLiteral("the client fell silent")); });
    // Started before any login, so a client that connects and says nothing is closed too.
    m_idle.start();
    m_pump.setTimerType(Qt::PreciseTimer);
    m_pump.setInterval(PumpMs);
    connect(&m_pump, &QTimer::timeout, this, &CSimConnection::pump);
    m_clock.start();
}

CSimConnection::~CSimConnection()
{
    qDeleteAll(m_streams);
    qDeleteAll(m_records);
}

int CSimConnection::openStream(int channel, std::shared_ptr<const SimClip> clip)
{
    // Identifiers start at 1, which leaves 0 free to mean that no stream was opened.
    if (m_streams.size() >= MaxStreams)
        return 0;
    auto *s = new LiveStream;
    s->channel = channel;
    s->clip = std::move(clip);
    s->startMs = m_clock.elapsed();
    const int id = m_nextStream++;
    m_streams.insert(id, s);
    m_pump.start();
    return id;
}

bool CSimConnection::closeStream(int id)
{
    // An unknown id gives null, which delete accepts. The timer is left alone here: pump stops it
    // when it finds nothing to send.
    LiveStream *s = m_streams.take(id);
    delete s;
    return s != nullptr;
}

int CSimConnection::openRecord(std::unique_ptr<CSimRecordReader> reader)
{
    if (m_records.size() >= MaxRecords)
        return 0;
    const int handle = m_nextRecord++;
    // From here the connection owns the reader and deletes it in closeRecord or the destructor.
    // When the table is full, the reader is destroyed with the caller's argument instead.
    m_records.insert(handle, reader.release());
    return handle;
}

CSimRecordReader *CSimConnection::record(int handle) const
{
    return m_records.value(handle);
}

bool CSimConnection::closeRecord(int handle)
{
    CSimRecordReader *r = m_records.take(handle);
    delete r;
    return r != nullptr;
}

void CSimConnection::setTalking(bool on)
{
    m_talking = on;
    // Starting the count and the time afresh makes the first block of each talk due at once, with
    // nothing owed from an earlier one.
    m_talkSent = 0;
    m_talkStartMs = m_clock.elapsed();
    if (on)
        m_pump.start();
}

void CSimConnection::pump()
{
    if (m_closed)
        return;
    const qint64 now = m_clock.elapsed();
    // A frozen or stalled device sends nothing; afterwards it goes on from a key frame.
    const bool silent = m_device->isFrozen() || m_device->isStalled();
    for (auto it = m_streams.begin(); it != m_streams.end(); ++it) {
        LiveStream &s = **it;
        const int rate = s.clip->frameRate;
        // Moving the start along on each tick keeps pictures from piling up as due, so no burst
        // follows when the device wakes.
        if (silent) {
            s.startMs = now;
            s.sent = 0;
            s.waitKey = true;
            continue;
        }
        // The added 1 makes the first picture due at once. At 25 pictures a second, 100 ms after
        // the start gives 2 + 1 = 3 pictures due.
        const qint64 due = (now - s.startMs) * rate / 1000 + 1;
        // More than a second behind, the stream skips ahead and sends only the latest due picture.
        // At a rate of 25 with 10 sent and 40 due, sent becomes 39 and one picture follows.
        if (due - s.sent > rate) {
            s.sent = due - 1;
            s.waitKey = true;
        }
        while (s.sent < due) {
            // Counted even when sendPicture drops the picture, so dropped ones are not made up for
            // later.
            ++s.sent;
            sendPicture(it.key(), s, QDateTime::currentMSecsSinceEpoch());
        }
    }
    if (m_talking) {
        static const QByteArray tone = audioFrame(toneBlock(500));
        if (silent) {
            m_talkStartMs = now;
            m_talkSent = 0;
        }
        // As with pictures, the first block is due at once: after 100 ms, 100 / 40 + 1 = 3 blocks
        // are due.
        for (const qint64 due = (now - m_talkStartMs) / AudioBlockMs + 1; !silent && m_talkSent < due; ++m_talkSent)
            sendEvent(tlink::TalkAudio, CPayloadWriter().bytes(tone).data());
    }
    // openStream and setTalking start the timer again.
    if (m_streams.isEmpty() && !m_talking)
        m_pump.stop();
}

void CSimConnection::sendPicture(int id, LiveStream &s, qint64 nowMs)
{
    const SimClip &clip = *s.clip;
    if (s.waitKey) {
        // Rounds up to the next multiple of the group length, where a key frame is expected: with
        // a group of 25, index 30 becomes 50, and 50 stays 50. A decoder cannot start on a picture
        // in between.
        s.loopIndex = (s.loopIndex + clip.gop - 1) / clip.gop * clip.gop;
        s.waitKey = false;
    }
    // The index stays where it is on a drop. Each later try rounds it up again, so the first
    // picture after the jam is a key frame.
    if (m_socket->bytesToWrite() > MaxBacklog) {
        s.waitKey = true;
        return;
    }
    // The index keeps growing; only the remainder picks the picture, which loops the clip.
    const int i = int(s.loopIndex++ % clip.frames());
    tarvik::frames::VideoFrame f;
    f.data = reinterpret_cast<const uint8_t *>(clip.units[i].constData());
    f.size = size_t(clip.units[i].size());
    f.key = clip.key[i];
    f.width = clip.width;
    f.height = clip.height;
    f.frameRate = clip.frameRate;
    f.timeMs = nowMs;
    std::vector<uint8_t> out;
    s.writer.appendVideo(f, out);
    static const QByteArray tone = audioFrame(toneBlock(1000));
    QByteArray frames(reinterpret_cast<const char *>(out.data()), int(out.size()));
    frames += tone;
    sendEvent(tlink::StreamData, CPayloadWriter().i32(id).bytes(frames).data());
}

void CSimConnection::close(const QString &reason)
{
    if (m_closed)
        return;
    // Set before abort, which can signal a disconnect, so that the device is told only once.
    // Deletion waits for the event loop because callers such as onReadyRead are still running in
    // this object.
    m_closed = true;
    qInfo("devsim: device %d: connection closed: %s", m_device->identity().index, qPrintable(reason));
    m_socket->disconnect(this);
    m_socket->abort();
    m_device->connectionClosed(this);
    deleteLater();
}

// Unlike close, this lets the socket send its buffer first. With m_closed set, no more events go
// out and no more frames are read meanwhile.
void CSimConnection::closeWhenSent(const QString &reason)
{
    if (m_closed)
        return;
    m_closed = true;
    qInfo("devsim: device %d: connection closed: %s", m_device->identity().index, qPrintable(reason));
    m_idle.stop();
    m_pump.stop();
    m_socket->disconnect(this);
    m_device->connectionClosed(this);
    // Must come after the general disconnect above, which would remove this connection as well.
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    // A peer that reads nothing more is not waited for long.
    QTimer::singleShot(LingerMs, this, &QObject::deleteLater);
    m_socket->disconnectFromHost();
    // A socket already unconnected may give no further signal, so deletion is asked for here;
    // asking more than once does no harm.
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
        deleteLater();
}

// Bytes that came while frozen have already had their readyRead, and without new data the socket
// does not signal again, so the waiting ones need this call.
void CSimConnection::resume()
{
    onReadyRead();
}

void CSimConnection::sendEvent(quint16 command, const QByteArray &payload)
{
    // Events carry the sequence 0, since they answer no request.
    if (!m_closed && isLoggedIn())
        write(command, 0, payload);
}

void CSimConnection::write(quint16 command, quint32 sequence, const QByteArray &payload)
{
    // What counts is the seal in place at this moment, not the login: the answer to a wrong proof
    // goes out sealed although the session is still 0.
    m_socket->write(m_seal ? m_seal->seal(command, m_session, sequence, payload)
                           : encodeFrame(command, m_session, sequence, payload));
}

QString CSimConnection::peer() const
{
    return QStringLiteral("%1:%2").arg(m_socket->peerAddress().toString()).arg(m_socket->peerPort());
}

void CSimConnection::onReadyRead()
{
    // A frozen device reads nothing: the bytes wait in the socket.
    if (m_closed || m_device->isFrozen())
        return;
    m_decoder.append(m_socket->readAll());
    // Handling a frame can close the connection, and the frames still in the decoder must then be
    // left alone.
    while (!m_closed) {
        LinkFrame frame;
        const CFrameDecoder::Status status = m_decoder.next(&frame);
        if (status == CFrameDecoder::NeedMore)
            return;
        if (status == CFrameDecoder::Malformed) {
            close(QStringLiteral("malformed frame: %1").arg(m_decoder.error()));
            return;
        }
        if (m_seal && m_seal->open(&frame) != CFrameSeal::Opened) {
            close(QStringLiteral("refused command %1 from %2: %3").arg(frame.command).arg(peer(), m_seal->refusal()));
            return;
        }
        // Only a whole frame that passed the seal restarts the silence timer; stray or partial
        // bytes do not.
        m_idle.start();
        handle(frame);
    }
}

void CSimConnection::answer(const LinkFrame &request, int result, const QByteArray &rest, int delayMs,
                            const std::function<void()> &sent)
{
    const quint16 command = quint16(request.command | tlink::AnswerBit);
    const quint32 sequence = request.sequence;
    const QByteArray payload = CPayloadWriter().i32(result).data() + rest;
    // Without a delay the follow-up runs once the answer is in the socket's buffer, which is not
    // yet proof that the client has it.
    if (delayMs <= 0) {
        write(command, sequence, payload);
        if (sent)
            sent();
        return;
    }
    // What follows the answer happens on the device even when this connection ended meanwhile.
    QPointer<CSimConnection> self(this);
    // The frame is sealed when the timer fires, not when the request came. Later answers may
    // overtake this one, and the request's sequence tells the client which is which.
    QTimer::singleShot(delayMs, m_device, [self, command, sequence, payload, sent] {
        if (self && !self->m_closed)
            self->write(command, sequence, payload);
        if (sent)
            sent();
    });
}

void CSimConnection::handle(const LinkFrame &frame)
{
    if (frame.isAnswer()) {
        close(QStringLiteral("an answer from the client"));
        return;
    }
    // Numbers must rise but may skip: after 2, a 5 is accepted and a second 5 closes the
    // connection. As the last number starts at 0, the first frame needs at least 1.
    if (frame.sequence <= m_lastSequence) {
        close(QStringLiteral("out-of-order frame %1 after %2").arg(frame.sequence).arg(m_lastSequence));
        return;
    }
    m_lastSequence = frame.sequence;
    // The keys of a connection are its login's; another login needs another connection. The
    // proof comes sealed under the challenge's keys, the challenge request in the clear.
    if ((m_seal && frame.command == tlink::LoginStart) || (isLoggedIn() && frame.command == tlink::LoginProof)) {
        close(QStringLiteral("a login on a logged-in connection"));
        return;
    }
    CPayloadReader in(frame.payload);
    switch (frame.command) {
    case tlink::LoginStart: {
        CDeviceLogin::Start start;
        if (!CDeviceLogin::readStart(in, &start)) {
            close(QStringLiteral("malformed login"));
            return;
        }
        // Only a claimed name until the proof is accepted.
        m_user = start.user;
        const QByteArray challenge = m_login.challenge(start, m_device->account(m_user), m_device->hostKey());
        std::unique_ptr<CFrameSeal> proofSeal = m_login.takeProofSeal();
        if (challenge.isEmpty() || !proofSeal) {
            close(QStringLiteral("no key for a challenge"));
            return;
        }
        // Has to be written before the seal is set: the challenge goes out in the clear, and the
        // client's next frame must come sealed.
        answer(frame, Tulmo_Success, challenge, 0);
        m_seal = std::move(proofSeal);
        return;
    }
    case tlink::LoginProof: {
        if (!m_seal) {
            close(QStringLiteral("a login proof in the clear"));
            return;
        }
        // A wrong proof leaves the session at 0 and the connection open, so other commands are
        // still turned down below.
        if (!m_login.accept(in)) {
            answer(frame, Tulmo_Err_InvalidPassword, QByteArray(), 0);
            return;
        }
        // 0 is drawn again because it would read as not logged in.
        do
            m_session = QRandomGenerator::global()->generate();
        while (m_session == 0);
        // The confirmation carries the new session number but still goes out under the proof's
        // seal; the session's seal takes over only after it.
        answer(frame, Tulmo_Success, m_login.confirmation(m_session), 0);
        m_seal = m_login.takeSeal();
        if (!m_seal) {
            close(QStringLiteral("no seal for the session"));
            return;
        }
        m_device->addLog(UserLogType, m_user, "Login");
        return;
    }
    default:
        break;
    }
    // From here on a frame must name this connection's session. A wrong one gets an error answer
    // and does not close the connection.
    if (!isLoggedIn() || frame.session != m_session) {
        answer(frame, Tulmo_Err_NoPower, QByteArray(), 0);
        return;
    }
    // Keep-alive, facts and logout are answered before takeRefusal and takeDelay, so they never
    // use up a refusal or delay set up for another command.
    if (frame.command == tlink::KeepAlive) {
        answer(frame, Tulmo_Success, QByteArray(), 0);
        return;
    }
    if (frame.command == tlink::DeviceFacts) {
        CPayloadWriter facts;
        m_device->writeFacts(facts);
        answer(frame, Tulmo_Success, facts.data(), 0);
        return;
    }
    if (frame.command == tlink::Logout) {
        answer(frame, Tulmo_Success, QByteArray(), 0);
        // Lets the answer go out first; the socket's disconnected signal then leads to close.
        m_socket->disconnectFromHost();
        return;
    }
    // A refused request is answered here and never reaches the device's handler.
    if (const std::optional<int> refusal = m_device->takeRefusal(frame.command)) {
        answer(frame, *refusal, QByteArray(), 0);
        return;
    }
    // The delay holds back only the answer; the device carries out the request at once.
    const int delay = m_device->takeDelay(frame.command == tlink::SetConfig);
    CPayloadWriter out;
    const int result = m_device->handle(this, frame.command, in, out);
    // The handler reads the payload itself, so only now is it known whether the payload was well
    // formed.
    if (!in.ok()) {
        close(QStringLiteral("malformed request %1").arg(frame.command));
        return;
    }
    // The device moves to its new port once the answer that accepted it is out.
    std::function<void()> sent;
    // Captures the device and not this connection, which may be gone by the time a delayed answer
    // falls due.
    if (m_device->takePortChange())
        sent = [device = m_device] { device->applyPortChange(); };
    answer(frame, result, out.data(), delay, sent);
}
