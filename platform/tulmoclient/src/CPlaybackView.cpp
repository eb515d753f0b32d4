/*
 * Plays a list of recordings in one window, one after another, through a Strevo port. Local
 * recordings are handed to the port as files, while device recordings are opened, read, sought and
 * closed by requests whose answers come later. Device data goes from read() through onRead() into
 * m_waiting, and feed() passes it to the port; tick() keeps this going and moves on to the next
 * recording. The generation names this playback and m_io its current open or seek, so that late
 * answers can be told apart and dropped. begin() has to come first, as the controls need the port
 * it creates.
 */
#include "CPlaybackView.h"

#include <QtDebug>
#include <algorithm>

#include "CMediaEngine.h"
#include "LinkProtocol.h"
#include "RecordText.h"

using namespace tulmo;

namespace {

constexpr unsigned long RingBytes = 8 * 1024 * 1024;
// A read asks for 256 KiB once less than 1 MiB is unread, which leaves the 8 MiB ring ample room
// for the answer.
constexpr unsigned long RefillBelow = 1024 * 1024;
constexpr int ReadBytes = 256 * 1024;
constexpr qint64 ReportMs = 500;

} // namespace

// The list must hold at least one recording: kindOf() takes the first and current() indexes
// without a check.
CPlaybackView::CPlaybackView(CMediaEngine &engine, int window, std::shared_ptr<CWindowSurface> surface,
                             const QVector<Tulmo_RecordInfo> &records, qint64 start, Tulmo_PlayPosCallback callback,
                             void *user, quint64 generation)
    : CWindowVideo(kindOf(records), window, std::move(surface))
    , m_engine(engine)
    , m_records(records)
    , m_start(start)
    , m_callback(callback)
    , m_user(user)
    , m_generation(generation)
{
    // The first recording that has not ended before the start time.
    if (start > 0) {
        // With end times 100, 200 and 300 and a start of 200, the third is chosen, as 200 is not
        // after 200. An end time of 0 matches any start. If none matches, m_index stays 0 and the
        // list plays from its beginning.
        for (int i = 0; i < m_records.size(); ++i) {
            if (m_records[i].endTime > start || m_records[i].endTime == 0) {
                m_index = i;
                break;
            }
        }
    }
    m_device = current().deviceId;
    m_channel = current().channel;
}

CPlaybackView::~CPlaybackView()
{
    // A device handle that is still open is given back; after finish() or stop() it is already 0
    // and no request goes out.
    closeHandle();
}

// The first recording's source decides for the whole list; the others are not looked at.
CWindowVideo::Kind CPlaybackView::kindOf(const QVector<Tulmo_RecordInfo> &records)
{
    return records.first().source != 0 ? DevicePlayback : LocalPlayback;
}

void CPlaybackView::ask(quint16 command, const QByteArray &payload,
                        std::function<void(CPlaybackView *, int, CPayloadReader &)> then)
{
    // The answer may come when this view is gone, so the callback holds no pointer to it and looks
    // it up by window. The generation rules out a newer playback in the same window, and m_io
    // rules out an open, seek or close made since the request.
    CMediaEngine *engine = &m_engine;
    const int window = m_window;
    const quint64 generation = m_generation, io = m_io;
    m_engine.request(m_device, command, payload, [engine, window, generation, io, then](int r, CPayloadReader &a) {
        CPlaybackView *view = engine->playback(window);
        if (view && view->m_generation == generation && view->m_io == io)
            then(view, r, a);
    });
}

int CPlaybackView::begin()
{
    if (isDevice()) {
        if (!openStreamPort())
            return Tulmo_Err_Unknown;
        // The start time counts only for this first opening, and a start before the recording
        // becomes its begin time.
        openDevice(std::max<qint64>(m_start, current().beginTime));
        return Tulmo_Success;
    }
    if (!openLocal())
        return Tulmo_Err_InvalidParam;
    // A file is open at this point, so it is announced at once; a device recording is announced
    // from onOpened().
    announce();
    return Tulmo_Success;
}

bool CPlaybackView::openStreamPort()
{
    m_port = std::make_unique<CStrevoPort>(m_surface, nullptr);
    if (!m_port->openStream(true, RingBytes) || !m_port->play()) {
        m_port.reset();
        return false;
    }
    applyToPort();
    m_singleStep = false;
    speedUpPort();
    // A seek replaces the port in mid-playback, so a held playback has to be held again or the new
    // port would run on.
    if (m_state == PausedState || m_state == SteppingState)
        m_port->pause(true);
    return true;
}

// Each call doubles or halves the speed, so 4096 takes two fast() calls and 256 two slow() calls.
// This ends exactly on m_speed because fast() and slow() only produce 1024 times a power of two.
void CPlaybackView::speedUpPort()
{
    // A port started afresh plays at normal speed: step it to the playback's.
    for (int speed = NormalSpeed; speed < m_speed; speed *= 2)
        m_port->fast();
    for (int speed = NormalSpeed; speed > m_speed; speed /= 2)
        m_port->slow();
}

bool CPlaybackView::openLocal()
{
    const Tulmo_RecordInfo &r = current();
    const QByteArray path = fieldText(r.fileName);
    // A new number for this file: an end notice of the file before it carries the old one and is
    // ignored by fileEnded().
    ++m_io;
    const quint64 io = m_io;
    CMediaEngine *engine = &m_engine;
    const int window = m_window;
    const quint64 generation = m_generation;
    m_port = std::make_unique<CStrevoPort>(m_surface, nullptr);
    const bool opened = !path.isEmpty()
        && m_port->openFile(path, [engine, window, generation, io] {
               // The end is handed on through later() because fileEnded() leads to next(), which
               // destroys the port whose callback this is.
               engine->later([engine, window, generation, io] {
                   CPlaybackView *view = engine->playback(window);
                   if (view && view->m_generation == generation)
                       view->fileEnded(io);
               });
           })
        && m_port->play();
    if (!opened) {
        qWarning("TulmoClient: cannot play the file %s", path.constData());
        m_port.reset();
        return false;
    }
    applyToPort();
    m_state = Running;
    // Assigned without the message of setSpeed(), since next() has already posted the return to
    // normal speed.
    m_speed = NormalSpeed;
    // A start inside the recording: its share of the file, as far as the file's times tell.
    if (m_start > r.beginTime && r.endTime > r.beginTime && r.beginTime > 0)
        m_port->setPosition(double(m_start - r.beginTime) / double(r.endTime - r.beginTime));
    return true;
}

void CPlaybackView::openDevice(qint64 from)
{
    const Tulmo_RecordInfo &r = current();
    ++m_io;
    m_state = Opening;
    m_atEnd = false;
    m_endTold = false;
    // The answer to a read still under way carries the old m_io and never reaches onRead(), so the
    // flag is cleared here; left set, it would block read() for good.
    m_reading = false;
    m_waiting.clear();
    m_channel = r.channel;
    m_device = r.deviceId;
    // The end sent is never before the start: for a recording with an end time of 0, both are the
    // value of from.
    const QByteArray payload = CPayloadWriter()
                                   .i32(r.channel)
                                   .bytes(fieldText(r.fileName))
                                   .i64(from)
                                   .i64(std::max<qint64>(from, r.endTime))
                                   .data();
    const long device = m_device;
    CMediaEngine *engine = &m_engine;
    const int window = m_window;
    const quint64 generation = m_generation, io = m_io;
    // ask() would drop a late answer, but this one may carry an open handle that has to be closed.
    // The device is captured too, because the view may be gone or on another device by then.
    m_engine.request(device, tlink::RecordOpen, payload, [engine, window, generation, io, device](int r, CPayloadReader &a) {
        CPlaybackView *view = engine->playback(window);
        if (view && view->m_generation == generation && view->m_io == io) {
            view->onOpened(r, a);
            return;
        }
        // Opened for a playback that moved on: give the handle back.
        const int handle = a.i32();
        if (r > 0 && a.ok())
            engine->request(device, tlink::RecordClose, CPayloadWriter().i32(handle).data(), [](int, CPayloadReader &) {});
    });
}

void CPlaybackView::onOpened(int result, CPayloadReader &answer)
{
    const int handle = answer.i32();
    // The value is not used, but reading it lets ok() cover the whole answer.
    answer.i64();
    // A success without a usable handle counts as a failure, since 0 stands for no open handle in
    // this class.
    if (result > 0 && (!answer.ok() || handle <= 0))
        result = Tulmo_Err_Unknown;
    if (result <= 0) {
        qWarning("TulmoClient: device %ld cannot play %s (%d)", m_device, fieldText(current().fileName).constData(),
                 result);
        // A recording that cannot be opened ends the whole list; it is not skipped.
        fail();
        return;
    }
    m_handle = handle;
    // Paused or stepped while it opened, it stays so.
    if (m_state == Opening)
        m_state = Running;
    applyToPort();
    // Only the first recording is announced; later ones of the list continue the same playback.
    if (!m_announced)
        announce();
    read();
}

void CPlaybackView::announce()
{
    CMessage opened = CMessage::make(Tulmo_Msg_Window, Tulmo_Wnd_PlaybackStarted, m_device, m_channel);
    opened.p8 = isDevice() ? 1 : 0;
    m_engine.post(opened);
    m_engine.post(CMessage::make(Tulmo_Msg_Window, Tulmo_Wnd_PlaybackOpened, m_device, m_channel, m_window));
    m_announced = true;
}

void CPlaybackView::postState(bool stopped)
{
    CMessage state = CMessage::make(Tulmo_Msg_Window, Tulmo_Wnd_PlaybackState, m_device, m_channel, stopped ? 1 : 0);
    state.p7 = CMessage::number(m_window);
    state.p8 = isDevice() ? 1 : 0;
    m_engine.post(state);
}

void CPlaybackView::read()
{
    // At most one read is under way, so blocks are appended in stream order. None is sent during a
    // seek, when the device could still answer from the old position.
    if (m_reading || m_atEnd || m_seeking || m_handle <= 0)
        return;
    m_reading = true;
    ask(tlink::RecordRead, CPayloadWriter().i32(m_handle).i32(ReadBytes).data(),
        [](CPlaybackView *view, int result, CPayloadReader &answer) { view->onRead(result, answer); });
}

void CPlaybackView::onRead(int result, CPayloadReader &answer)
{
    // Cleared before feed() runs, which does not tell the port of the end while a read is under
    // way.
    m_reading = false;
    const QByteArray frames = answer.bytes(tlink::MaxRecordRead);
    const int atEnd = answer.i32();
    if (result <= 0 || !answer.ok()) {
        // A device that stops answering ends the playback rather than holding it.
        qWarning("TulmoClient: device %ld: reading a recording failed (%d)", m_device, result);
        fail();
        return;
    }
    if (!frames.isEmpty())
        m_waiting.append(frames);
    // Set before feed(), so that the last data and the end of input can reach the port in the same
    // pass.
    m_atEnd = atEnd != 0;
    feed();
}

void CPlaybackView::feed()
{
    // A block the port does not take stays at the front and is offered again on the next tick,
    // which keeps the order.
    while (m_port && !m_waiting.isEmpty() && m_port->input(m_waiting.first()))
        m_waiting.removeFirst();
    // Strevo gives out the recording's last pictures now, not once it takes the stream for stalled.
    if (m_port && m_atEnd && m_waiting.isEmpty() && !m_reading && !m_endTold) {
        m_port->endInput();
        m_endTold = true;
    }
}

void CPlaybackView::tick(qint64 nowMs)
{
    if (m_state == Ended || m_state == Opening || !m_port)
        return;
    if (isDevice()) {
        feed();
        // A step asked for before any picture was there is made now that one is queued.
        // m_singleStep then tells togglePause() that the port needs resume() to play on.
        if (m_stepAfterSeek && !m_seeking && m_port->queuedPictures() > 0) {
            m_stepAfterSeek = false;
            m_port->step();
            m_singleStep = true;
        }
        // Blocks left waiting mean that the port took no more, so nothing further is read and
        // memory stays bounded.
        if (m_waiting.isEmpty() && m_port->unread() < RefillBelow)
            read();
        // The list moves on only when the data has ended and the port has neither unread data nor
        // queued pictures, so the tail of a recording is not cut off. A paused or stepping
        // playback stays where it is. The return is needed because next() may have ended the
        // playback and destroyed the port.
        if (m_atEnd && m_endTold && m_waiting.isEmpty() && !m_reading && m_port->unread() == 0
            && m_port->queuedPictures() == 0 && m_state == Running) {
            next();
            return;
        }
    }
    if (m_state == Running && nowMs - m_lastReport >= ReportMs) {
        m_lastReport = nowMs;
        report();
    }
}

void CPlaybackView::report()
{
    const long time = m_port->timeStamp();
    const Tulmo_RecordInfo &r = current();
    long position = 0;
    // With a recording from 1000 to 1200 and a picture at 1050, the position is 50 * 1000 / 200 =
    // 250 per mille. Without usable times, the port's own position from 0 to 1 is scaled instead.
    if (r.endTime > r.beginTime && r.beginTime > 0) {
        // No picture time yet: nothing is reported, rather than a false position.
        if (time <= 0)
            return;
        position = long(std::clamp<qint64>((qint64(time) - r.beginTime) * 1000 / (r.endTime - r.beginTime), 0, 1000));
    } else {
        position = long(std::clamp(m_port->position(), 0.0, 1.0) * 1000);
    }
    m_lastTime = time;
    m_engine.postPosition(m_callback, m_user, m_window, position, time);
}

void CPlaybackView::fileEnded(quint64 io)
{
    // stop() and a newer file both advance m_io, so a notice still on its way from the old file
    // does nothing.
    if (io == m_io && m_state != Ended)
        next();
}

void CPlaybackView::next()
{
    if (m_index + 1 >= m_records.size()) {
        finish();
        return;
    }
    ++m_index;
    setSpeed(NormalSpeed);
    if (isDevice()) {
        // The handle must be closed before openDevice() sets m_device to the next recording's
        // device, as the close request goes to m_device.
        closeHandle();
        openDevice(current().beginTime);
        return;
    }
    m_port.reset();
    if (!openLocal())
        finish();
}

void CPlaybackView::finish()
{
    closeHandle();
    m_state = Ended;
    m_engine.videoEnded(*m_surface);
    m_surface->clear();
    m_port.reset();
    // A position of -1 tells the callback of the end. The time is the last one reported, because
    // the port is already gone.
    m_engine.postPosition(m_callback, m_user, m_window, -1, m_lastTime);
    postClosed();
}

void CPlaybackView::postClosed()
{
    m_engine.post(CMessage::make(Tulmo_Msg_Window, Tulmo_Wnd_PlaybackClosed, m_device, m_channel, m_window));
}

// Does nothing on an ended playback, so the closing messages are not posted twice.
void CPlaybackView::fail()
{
    if (m_state != Ended)
        finish();
}

// Unlike finish(), this does not call the position callback; it posts the stopped state and then
// the closing.
void CPlaybackView::stop()
{
    if (m_state == Ended)
        return;
    closeHandle();
    m_state = Ended;
    m_surface->clear();
    m_port.reset();
    postState(true);
    postClosed();
}

void CPlaybackView::closeHandle()
{
    // This voids every answer still due. If an open is under way, its handle is not known here,
    // and the changed number makes the callback in openDevice() close it when it arrives.
    ++m_io;
    m_waiting.clear();
    if (m_handle > 0)
        m_engine.request(m_device, tlink::RecordClose, CPayloadWriter().i32(m_handle).data(), [](int, CPayloadReader &) {});
    m_handle = 0;
    m_reading = false;
    m_seeking = false;
}

// Records and posts the speed without touching the port; fast() and slow() step the port
// themselves first.
void CPlaybackView::setSpeed(int speed)
{
    if (speed == m_speed)
        return;
    m_speed = speed;
    m_engine.post(CMessage::make(Tulmo_Msg_Window, Tulmo_Wnd_PlaybackSpeed, m_device, m_channel, speed));
}

bool CPlaybackView::isControllable() const
{
    // Also while its recording opens: a window can be held from its first picture on.
    return m_port && m_state != Ended;
}

int CPlaybackView::togglePause()
{
    if (!isControllable())
        return Tulmo_Err_NoVideoWindow;
    switch (m_state) {
    case SteppingState:
        // Back from single steps: Strevo returns to normal speed.
        if (!m_port->resume())
            return Tulmo_Err_Unknown;
        m_port->pause(false);
        m_speed = NormalSpeed;
        m_state = Running;
        m_stepAfterSeek = false;
        m_singleStep = false;
        postState(false);
        return Tulmo_Success;
    case PausedState:
        // A pause that shows its first picture holds a single step, which only a new start
        // plays on from; the pause keeps its speed.
        if (m_singleStep) {
            if (!m_port->resume())
                return Tulmo_Err_Unknown;
            // resume() leaves the port at normal speed, so the kept speed is built up again.
            speedUpPort();
            m_singleStep = false;
        }
        if (!m_port->pause(false))
            return Tulmo_Err_Unknown;
        m_state = Running;
        // A step still waiting for its picture must not halt the playback that now runs.
        m_stepAfterSeek = false;
        postState(false);
        return Tulmo_Success;
    // Opening and Running come here; Ended was turned away above.
    default:
        if (!m_port->pause(true))
            return Tulmo_Err_Unknown;
        // Paused before its first picture (while it opens): that picture is shown, and held.
        if (isDevice() && m_port->pictures() == 0)
            m_stepAfterSeek = true;
        m_state = PausedState;
        return Tulmo_Success;
    }
}

int CPlaybackView::fast()
{
    if (!isControllable())
        return Tulmo_Err_NoVideoWindow;
    // The limit is tested first, so at 8192 the port is not stepped and stays in line with
    // m_speed. From 1024, three calls succeed and a fourth fails.
    if (m_speed >= FastestSpeed || !m_port->fast())
        return Tulmo_Err_InvalidParam;
    setSpeed(m_speed * 2);
    return Tulmo_Success;
}

int CPlaybackView::slow()
{
    if (!isControllable())
        return Tulmo_Err_NoVideoWindow;
    if (m_speed <= SlowestSpeed || !m_port->slow())
        return Tulmo_Err_InvalidParam;
    setSpeed(m_speed / 2);
    return Tulmo_Success;
}

int CPlaybackView::nextFrame()
{
    if (!isControllable())
        return Tulmo_Err_NoVideoWindow;
    // Before its first picture the step waits for it to be queued.
    if (isDevice() && m_port->pictures() == 0 && !m_stepAfterSeek) {
        // Held without a step for now; tick() makes the step once a picture is queued.
        m_port->pause(true);
        m_stepAfterSeek = true;
    } else if (!m_port->step()) {
        return Tulmo_Err_Unknown;
    }
    m_singleStep = true;
    m_state = SteppingState;
    return Tulmo_Success;
}

int CPlaybackView::previousFrame()
{
    if (!isControllable())
        return Tulmo_Err_NoVideoWindow;
    if (!isDevice()) {
        if (!m_port->stepBack())
            return Tulmo_Err_Unknown;
        m_state = SteppingState;
        return Tulmo_Success;
    }
    // A device stream steps back to the key frame before the picture shown, and holds there.
    const long shown = m_port->timeStamp();
    const Tulmo_RecordInfo &r = current();
    if (shown <= 0 || r.endTime <= r.beginTime)
        return Tulmo_Err_Unknown;
    // For a recording from 1000 to 1200 with 1050 shown, this is 49 * 1000 / 200 = 245, and seek()
    // turns it back into 1049. Taking off 1 aims before the shown picture, so that the same one is
    // not found again.
    const auto perMille = static_cast<unsigned long>(
        std::clamp<qint64>((qint64(shown) - 1 - r.beginTime) * 1000 / (r.endTime - r.beginTime), 0, 1000));
    const int result = seek(perMille);
    if (result <= 0)
        return result;
    // The port is a new one made by seek() and may be running, so it is held until tick() steps to
    // the first picture of the new position.
    m_port->pause(true);
    m_stepAfterSeek = true;
    m_state = SteppingState;
    return Tulmo_Success;
}

int CPlaybackView::seek(unsigned long perMille)
{
    // A device recording is sought once it is open.
    if (!isControllable() || (isDevice() && m_handle <= 0))
        return Tulmo_Err_NoVideoWindow;
    if (perMille > 1000)
        return Tulmo_Err_InvalidParam;
    if (!isDevice())
        return m_port->setPosition(perMille / 1000.0) ? int(Tulmo_Success) : int(Tulmo_Err_Unknown);
    const Tulmo_RecordInfo &r = current();
    const qint64 target = r.beginTime + (r.endTime - r.beginTime) * qint64(perMille) / 1000;
    // Advanced before ask() takes its copy: the seek's answer matches, while a read sent from the
    // old position is dropped.
    ++m_io;
    m_waiting.clear();
    m_reading = false;
    m_atEnd = false;
    m_endTold = false;
    m_seeking = true;
    // A new port holds nothing from before the seek; emptying the old one would race with the
    // data that follows it.
    if (!openStreamPort()) {
        fail();
        return Tulmo_Err_Unknown;
    }
    ask(tlink::RecordSeek, CPayloadWriter().i32(m_handle).i64(target).data(),
        [](CPlaybackView *view, int result, CPayloadReader &answer) {
            // Cleared first, because read() refuses to send while a seek is pending.
            view->m_seeking = false;
            answer.i64();
            if (result <= 0 || !answer.ok()) {
                view->fail();
                return;
            }
            view->read();
        });
    return Tulmo_Success;
}

// A recording that is still opening counts as playing. The kind may be null, and is 0 once the
// playback has ended.
int CPlaybackView::status(int *kind) const
{
    if (kind)
        *kind = isDevice() ? DeviceKind : LocalKind;
    switch (m_state) {
    case Opening:
    case Running:
        return Playing;
    case PausedState:
        return Paused;
    case SteppingState:
        return Stepping;
    case Ended:
        break;
    }
    if (kind)
        *kind = 0;
    return NoPlayback;
}
