/*
 * Works out the recordings of a channel from an hourly pattern and plays them back as frames. No
 * list is stored: filesOfDay computes a day's files from channel and date, and search and findFile
 * filter them, so a name listed once is found again later. CSimRecordReader turns a span of time
 * into frame numbers counted from the file's begin and repeats the clip over them, starting at a
 * key frame.
 */
#include "SimRecordings.h"

#include <QDateTime>
#include <QString>
#include <algorithm>

namespace simrecordings {

namespace {

// One slot of the hourly pattern: minutes after the hour, length in minutes, and the hours it
// fills (hour + channel, modulo `every`, equal to `phase`).
struct Slot
{
    int type;
    int minute;
    int minutes;
    int every;
    int phase;
    char mark;
};
const Slot HourPattern[] = {
    {Regular, 0, 10, 1, 0, 'R'},
    {Motion, 15, 2, 3, 0, 'M'},
    {Regular, 30, 10, 1, 0, 'R'},
    {Alarm, 45, 1, 4, 1, 'A'},
};

// A search looks at no more than this many days from its begin, however long the span is.
constexpr int MaxDays = 400;

// Takes local time. The minute has to stay below 60, as QTime accepts no larger one.
qint64 secondsOf(const QDate &day, int hour, int minute)
{
    return QDateTime(day, QTime(hour, minute)).toSecsSinceEpoch();
}

} // namespace

QList<File> filesOfDay(int channel, const QDate &day)
{
    QList<File> files;
    for (int hour = 0; hour < 24; ++hour) {
        for (const Slot &s : HourPattern) {
            // The motion slot (every 3, phase 0) fills hours 0, 3, 6 and so on of channel 0, but
            // 2, 5, 8 and so on of channel 1.
            if ((hour + channel) % s.every != s.phase)
                continue;
            File f;
            f.type = s.type;
            f.begin = secondsOf(day, hour, s.minute);
            f.end = secondsOf(day, hour, s.minute + s.minutes);   // no slot runs past its hour
            const QDateTime b = QDateTime::fromSecsSinceEpoch(f.begin), e = QDateTime::fromSecsSinceEpoch(f.end);
            f.name = QStringLiteral("/idea0/%1/%2/%3-%4[%5].h264")
                         .arg(day.toString(QStringLiteral("yyyy-MM-dd")))
                         .arg(channel + 1, 2, 10, QLatin1Char('0'))
                         .arg(b.toString(QStringLiteral("hh.mm.ss")), e.toString(QStringLiteral("hh.mm.ss")))
                         .arg(QLatin1Char(s.mark))
                         .toLatin1();
            files.append(f);
        }
    }
    std::sort(files.begin(), files.end(), [](const File &a, const File &b) { return a.begin < b.begin; });
    return files;
}

QList<File> search(int channel, qint64 begin, qint64 end, int type, int limit)
{
    QList<File> found;
    if (end < begin)
        return found;
    QDate day = QDateTime::fromSecsSinceEpoch(begin).date();
    const QDate last = std::min(QDateTime::fromSecsSinceEpoch(end).date(), QDate::currentDate());
    for (int n = 0; day <= last && n < MaxDays && found.size() < limit; day = day.addDays(1), ++n) {
        for (const File &f : filesOfDay(channel, day)) {
            // Both ends are inclusive, so a file that ends exactly at begin is found.
            if (f.end >= begin && f.begin <= end && (type == 0 || f.type == type) && found.size() < limit)
                found.append(f);
        }
    }
    return found;
}

bool findFile(int channel, const QByteArray &name, qint64 near, File *file)
{
    // A day to either side is enough for any time near the file. The output is left alone when no
    // name matches.
    for (const File &f : search(channel, near - 86400, near + 86400, 0, tlink::MaxRecordEntries)) {
        if (f.name == name) {
            *file = f;
            return true;
        }
    }
    return false;
}

} // namespace simrecordings

CSimRecordReader::CSimRecordReader(std::shared_ptr<const SimClip> clip, const simrecordings::File &file,
                                   qint64 begin, qint64 end)
    : m_clip(file.type == simrecordings::Alarm ? withBFrames(clip) : std::move(clip))
    , m_fileBegin(file.begin)
{
    const qint64 frames = (file.end - file.begin) * m_clip->frameRate;
    // A file of 600 seconds at 25 frames a second has 15000 frames; an end 60 seconds in gives
    // 1500. At least one frame remains, which lastKey relies on.
    m_last = std::max<qint64>(1, std::min(frames, (std::min(end, file.end) - file.begin) * m_clip->frameRate));
    // Needs m_last, which lastKey reads. A begin near the end falls back to the last key frame, so
    // the span is not empty.
    m_first = std::min(frameAt(std::max(begin, file.begin)), lastKey());
    m_next = m_first;
}

qint64 CSimRecordReader::lastKey() const
{
    return (m_last - 1) / m_clip->gop * m_clip->gop;
}

// Rounds down to the start of a group: 3 seconds in, at 25 frames a second and groups of 50, frame
// 75 becomes 50.
qint64 CSimRecordReader::frameAt(qint64 time) const
{
    const qint64 frame = (time - m_fileBegin) * m_clip->frameRate;
    return std::max<qint64>(0, frame / m_clip->gop * m_clip->gop);
}

qint64 CSimRecordReader::begin() const
{
    return m_fileBegin + m_first / m_clip->frameRate;
}

qint64 CSimRecordReader::end() const
{
    // Rounds up to a full second: 1510 frames at 25 a second end after 61.
    return m_fileBegin + (m_last + m_clip->frameRate - 1) / m_clip->frameRate;
}

qint64 CSimRecordReader::totalBytes() const
{
    return m_clip->bytesOf(m_first, m_last);
}

QByteArray CSimRecordReader::read(int most)
{
    std::vector<uint8_t> out;
    const int loop = m_clip->frames();
    while (m_next < m_last) {
        const int i = int(m_next % loop);
        const QByteArray &unit = m_clip->units[i];
        const qint64 size = m_clip->framed[i + 1] - m_clip->framed[i];
        // The first frame goes out whatever its size, so a small limit cannot stall the reader. A
        // frame that does not fit stays next.
        if (!out.empty() && qint64(out.size()) + size > most)
            break;
        tarvik::frames::VideoFrame f;
        f.data = reinterpret_cast<const uint8_t *>(unit.constData());
        f.size = size_t(unit.size());
        f.key = m_clip->key[i];
        f.width = m_clip->width;
        f.height = m_clip->height;
        f.frameRate = m_clip->frameRate;
        // Multiplied before the division, which keeps the milliseconds: frame 1 at 25 a second is
        // 40 ms in.
        f.timeMs = m_fileBegin * 1000 + m_next * 1000 / m_clip->frameRate;
        m_writer.appendVideo(f, out);
        ++m_next;
    }
    return QByteArray(reinterpret_cast<const char *>(out.data()), int(out.size()));
}

qint64 CSimRecordReader::seek(qint64 time)
{
    m_next = std::clamp(frameAt(time), m_first, std::max(m_first, lastKey()));
    return m_fileBegin + m_next / m_clip->frameRate;
}
