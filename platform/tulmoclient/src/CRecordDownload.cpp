/*
 * Copies a device recording into a local file block by block and posts progress and end as
 * messages. start() creates the file and sends the open request; after that each answer leads to
 * the next request, so one read at most is under way. The device's end mark, an error or cancel()
 * leads to end(), which closes the device handle and keeps the file only if it is complete.
 */
#include "CRecordDownload.h"

#include <QtDebug>
#include <algorithm>

#include "CMediaEngine.h"
#include "LinkProtocol.h"

namespace {

constexpr int ReadBytes = 1024 * 1024;
constexpr int Complete = 1000;
constexpr int Ended = -2;

} // namespace

CRecordDownload::CRecordDownload(CMediaEngine &engine, int handle, const Request &request, const QString &path)
    : m_engine(engine)
    , m_handle(handle)
    , m_request(request)
    , m_file(path)
{
}

CRecordDownload::~CRecordDownload()
{
    // end() closes the file in both outcomes, so a file still open here is a partial one.
    if (m_file.isOpen()) {
        m_file.close();
        m_file.remove();
    }
}

void CRecordDownload::ask(quint16 command, const QByteArray &payload, void (CRecordDownload::*then)(int, CPayloadReader &))
{
    CMediaEngine *engine = &m_engine;
    const int handle = m_handle;
    m_engine.request(m_request.device, command, payload, [engine, handle, then](int result, CPayloadReader &answer) {
        // Looked up by handle, as the download may be gone when the answer comes; after end()
        // answers are ignored.
        if (CRecordDownload *d = engine->download(handle); d && !d->m_finished)
            (d->*then)(result, answer);
    });
}

bool CRecordDownload::start()
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning("TulmoClient: cannot download to %s: %s", qPrintable(m_file.fileName()), qPrintable(m_file.errorString()));
        return false;
    }
    ask(tlink::RecordOpen,
        CPayloadWriter().i32(m_request.channel).bytes(m_request.name).i64(m_request.begin).i64(m_request.end).data(),
        &CRecordDownload::onOpened);
    return true;
}

void CRecordDownload::onOpened(int result, CPayloadReader &answer)
{
    m_deviceHandle = answer.i32();
    m_total = answer.i64();
    if (result <= 0 || !answer.ok() || m_deviceHandle <= 0) {
        qWarning("TulmoClient: device %ld refused the download of %s (%d)", m_request.device,
                 m_request.name.constData(), result);
        // Cleared so that end() sends no close request for a refused open.
        m_deviceHandle = 0;
        end(false);
        return;
    }
    progress(0);
    read();
}

void CRecordDownload::read()
{
    ask(tlink::RecordRead, CPayloadWriter().i32(m_deviceHandle).i32(ReadBytes).data(), &CRecordDownload::onRead);
}

void CRecordDownload::onRead(int result, CPayloadReader &answer)
{
    const QByteArray frames = answer.bytes(tlink::MaxRecordRead);
    const bool atEnd = answer.i32() != 0;
    if (result <= 0 || !answer.ok()) {
        qWarning("TulmoClient: device %ld: the download of %s failed (%d)", m_request.device,
                 m_request.name.constData(), result);
        end(false);
        return;
    }
    // A short write, as on a full disk, ends the download instead of leaving a gap.
    if (m_file.write(frames) != frames.size()) {
        qWarning("TulmoClient: writing %s: %s", qPrintable(m_file.fileName()), qPrintable(m_file.errorString()));
        end(false);
        return;
    }
    // With a total of 4000 bytes, 1000 written give 250, and all 4000 still give 999.
    m_written += frames.size();
    if (atEnd) {
        end(true);
        return;
    }
    // 1000 is kept for the end: a download is complete only when the device says so.
    progress(m_total > 0 ? int(std::min<qint64>(Complete - 1, m_written * Complete / m_total)) : 0);
    read();
}

CMessage CRecordDownload::report(int sub, int p5) const
{
    CMessage m = CMessage::make(Tulmo_Msg_Window, sub, m_request.device, m_request.channel, p5);
    m.setText6(m_request.name);
    return m;
}

void CRecordDownload::progress(int perMille)
{
    // Only a rising value is posted. m_reported starts at -1, so 0 goes out once, even if the
    // total stays unknown.
    if (perMille <= m_reported)
        return;
    m_reported = perMille;
    CMessage m = report(m_request.byTime ? Tulmo_Wnd_DownloadTimePos : Tulmo_Wnd_DownloadFilePos, m_handle);
    m.setText7(m_file.fileName().toLocal8Bit());
    m.p8 = (unsigned long)perMille;
    m_engine.post(std::move(m));
}

void CRecordDownload::end(bool complete)
{
    if (m_finished)
        return;
    // Set at once, so a later cancel() neither removes a finished file nor reports a second end.
    m_finished = true;
    if (m_deviceHandle > 0)
        m_engine.request(m_request.device, tlink::RecordClose, CPayloadWriter().i32(m_deviceHandle).data(),
                         [](int, CPayloadReader &) {});
    m_deviceHandle = 0;
    if (complete) {
        // Closing flushes the file before 1000 is reported to the receiver.
        m_file.close();
        progress(Complete);
    } else {
        // Nothing half-written stays behind looking like a recording.
        m_file.close();
        m_file.remove();
    }
    m_engine.post(report(m_request.byTime ? Tulmo_Wnd_DownloadTimeState : Tulmo_Wnd_DownloadFileState, Ended));
}

void CRecordDownload::cancel()
{
    end(false);
}
