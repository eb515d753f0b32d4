#pragma once
// The recordings on a simulated recorder's disk: the same pattern of files every day, for every
// day up to today, per channel: two regular files an hour, short motion and alarm files in some
// hours. Their pictures are the channel's sub-stream loop, stamped with the recording's times;
// alarm files have it with B-frames, so that a decoder holds their last pictures at their end.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <memory>

#include "LinkAnswers.h"
#include "LinkProtocol.h"
#include "SimClip.h"
#include "platform/frames/FrameWriter.h"

namespace simrecordings {

enum Type { Alarm = 1, Motion = 2, Regular = 3 };

struct File
{
    int type = 0;
    qint64 begin = 0;   // seconds since 1970
    qint64 end = 0;
    QByteArray name;
};

QList<File> filesOfDay(int channel, const QDate &day);
// Files overlapping [begin, end] of the given type (0: all), oldest first, at most `limit`.
QList<File> search(int channel, qint64 begin, qint64 end, int type, int limit);
bool findFile(int channel, const QByteArray &name, qint64 near, File *file);

} // namespace simrecordings

// Reads a recording or a span of it as private-format frames, front to back.
class CSimRecordReader
{
public:
    // The span [begin, end] of `file`, from the key frame at or before begin.
    CSimRecordReader(std::shared_ptr<const SimClip> clip, const simrecordings::File &file, qint64 begin, qint64 end);

    qint64 begin() const;
    qint64 end() const;
    qint64 totalBytes() const;
    // Whole frames of at most `most` bytes (at least one frame); empty at the end.
    QByteArray read(int most);
    bool atEnd() const { return m_next >= m_last; }
    // Moves to the key frame at or before `time` (within the span); returns that frame's time.
    qint64 seek(qint64 time);

private:
    qint64 frameAt(qint64 time) const;
    qint64 lastKey() const;

    std::shared_ptr<const SimClip> m_clip;
    qint64 m_fileBegin;
    qint64 m_first = 0;   // frames counted from the file's begin
    qint64 m_last = 0;
    qint64 m_next = 0;
    tarvik::frames::FrameWriter m_writer{tarvik::frames::FrameFormat::Private};
};
