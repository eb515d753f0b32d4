/*
 * Produces streams, sound and containers with ffmpeg and sox in a temporary folder and builds
 * device recordings from them, along with the frames a parser should find. The stream functions
 * mostly just assemble arguments; cached() runs the tool once per name and keeps the bytes for the
 * life of the process. The files stay in the folder too, and programStream and remuxed read them
 * back by name, so a source has to be made before it is remuxed. frameMd5 and pictureMd5 give
 * matching sums for checking decoded pictures against ffmpeg's.
 */
#include "StrevoMedia.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>
#include <map>
#include <mutex>

#include "platform/frames/AccessUnits.h"

namespace strevo::test {

namespace {
// Guards the maps of cached, programStream and frameMd5. It is not recursive, so nobody may hold
// it while calling cached, which locks it itself.
std::mutex g_mutex;

// Created on first use. QTemporaryDir replaces the XXXXXX with random characters, so test
// processes running side by side get separate folders.
QTemporaryDir &tempDir()
{
    static QTemporaryDir dir(QDir::tempPath() + "/strevo-media-XXXXXX");
    return dir;
}

// The name is both the key and the file name, and the arguments are not compared: a second call
// with the same name and other arguments gets the first result. trailing is for what must follow
// the output path, such as sox effects. The lock is held while the tool runs, so a second caller
// waits instead of writing the same file.
const Bytes &cached(const QString &name, const QString &program, const QStringList &args,
                    const QStringList &trailing = {})
{
    static std::map<QString, Bytes> cache;
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = cache.find(name);
    if (it != cache.end())
        return it->second;
    const QString path = mediaDir() + "/" + name;
    QStringList full = args;
    full << path << trailing;
    QString error;
    Bytes bytes;
    if (runTool(program, full, &error))
        bytes = readBytes(path);
    else
        qWarning("%s failed: %s", qPrintable(program), qPrintable(error));
    // A failed run is stored as empty bytes and not tried again. References into a std::map
    // survive later insertions, so callers may keep the result after the lock is gone.
    return cache.emplace(name, std::move(bytes)).first->second;
}

QStringList testPattern(const QString &size, int rate, double seconds)
{
    return {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
            QString("testsrc2=size=%1:rate=%2").arg(size).arg(rate), "-t", QString::number(seconds)};
}
} // namespace

QString mediaDir()
{
    return tempDir().path();
}

Bytes readBytes(const QString &path)
{
    const QByteArray all = readFile(path);
    return Bytes(all.begin(), all.end());
}

bool writeBytes(const QString &path, const Bytes &bytes)
{
    return writeFile(path, QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size())));
}

const Bytes &h264Stream()
{
    // 100 pictures. Without B-frames the stream order is the display order, which buildRecording
    // relies on when it gives out rising times.
    QStringList args = testPattern("1280x720", 25, 4);
    args << "-c:v" << "libx264" << "-preset" << "ultrafast" << "-g" << "25" << "-bf" << "0" << "-pix_fmt"
         << "yuv420p" << "-bsf:v" << "h264_mp4toannexb" << "-f" << "h264";
    return cached("x.h264", "ffmpeg", args);
}

const Bytes &h265Stream()
{
    QStringList args = testPattern("320x240", 25, 2);
    args << "-c:v" << "libx265" << "-preset" << "ultrafast" << "-x265-params" << "keyint=25:min-keyint=25:bframes=0:log-level=error"
         << "-pix_fmt" << "yuv420p" << "-f" << "hevc";
    return cached("x.h265", "ffmpeg", args);
}

const Bytes &alawSound()
{
    // The 4 s come to 32000 bytes, or 100 blocks of 320, one for each picture of h264Stream.
    return cached("tone.alaw", "sox", {"-n", "-r", "8000", "-c", "1", "-e", "a-law", "-t", "raw"},
                  {"synth", "4", "sine", "440"});
}

// Size and length are not part of the key, so each variant needs a name of its own.
const Bytes &ffmpegMedia(const QString &name, const QStringList &outputArgs, const QString &size, double seconds)
{
    QStringList args = testPattern(size, 25, seconds);
    args << outputArgs;
    return cached(name, "ffmpeg", args);
}

int64_t localTimeMs(int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm {};
    // std::tm counts years from 1900 and months from 0, so March 2026 is stored as 126 and 2.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    return int64_t(std::mktime(&tm)) * 1000;
}

Recording buildRecording(const RecordingSpec &spec)
{
    const Bytes &es = spec.codec == VideoCodec::H265 ? h265Stream() : h264Stream();
    // The size is announced as given and not compared with the stream: h265Stream holds 320x240
    // pictures, so a caller choosing H.265 sets that size in the spec.
    return buildRecording(spec, {StreamPart{&es, spec.codec, spec.width, spec.height}});
}

Recording buildRecording(const RecordingSpec &spec, const std::vector<StreamPart> &parts)
{
    Recording rec;
    rec.width = parts.empty() ? 0 : parts.front().width;
    rec.height = parts.empty() ? 0 : parts.front().height;
    rec.frameRate = spec.frameRate;
    rec.codec = parts.empty() ? spec.codec : parts.front().codec;
    const Bytes &sound = alawSound();
    tarvik::frames::FrameWriter writer(spec.format);
    const int64_t start = spec.startMs ? spec.startMs : localTimeMs(2026, 3, 14, 10, 20, 30);
    size_t soundAt = 0;
    if (spec.fileHeader)
        rec.bytes = writer.fileHeader();
    // The access units of every part, in order, each with its part.
    std::vector<std::pair<const StreamPart *, tarvik::frames::AccessUnit>> units;
    // The list keeps pointers into parts and offsets into their streams, so both must stay in
    // place until the loop below is done.
    for (const StreamPart &part : parts)
        for (const auto &unit : tarvik::frames::splitAccessUnits(part.stream->data(), part.stream->size(), part.codec))
            units.emplace_back(&part, unit);
    for (size_t i = 0; i < units.size(); ++i) {
        // The limit counts pictures over all parts together; sound frames do not count.
        if (spec.maxFrames && i >= spec.maxFrames)
            break;
        const StreamPart &part = *units[i].first;
        const tarvik::frames::AccessUnit &unit = units[i].second;
        tarvik::frames::VideoFrame v;
        v.data = part.stream->data() + unit.offset;
        v.size = unit.size;
        v.key = unit.key;
        v.codec = part.codec;
        v.width = part.width;
        v.height = part.height;
        v.frameRate = spec.frameRate;
        // i runs on across parts, so a second part continues the clock: at 25 fps, picture 100 is
        // at 4000 ms whichever part it comes from.
        v.timeMs = start + int64_t(i) * 1000 / spec.frameRate;
        // Taken before the append, so the growth of the buffer gives the frame's full length, and
        // a file header shifts every offset by its size.
        const size_t at = rec.bytes.size();
        // One refused picture discards the whole recording; callers see no bytes and no frames.
        if (!writer.appendVideo(v, rec.bytes))
            return Recording();
        rec.frames.push_back({1, v.key, Bytes(v.data, v.data + v.size), v.timeMs, at, rec.bytes.size() - at});
        // Only a whole block is taken. Once the tone is used up, after 100 blocks, later pictures
        // have no sound frame.
        if (spec.withAudio && soundAt + 320 <= sound.size()) {
            tarvik::frames::AudioFrame a;
            a.data = sound.data() + soundAt;
            a.size = 320;
            a.timeMs = v.timeMs;
            soundAt += 320;
            const size_t audioAt = rec.bytes.size();
            writer.appendAudio(a, rec.bytes);
            rec.frames.push_back({2, false, Bytes(a.data, a.data + a.size), a.timeMs, audioAt,
                                  rec.bytes.size() - audioAt});
        }
    }
    return rec;
}

const Bytes &bFrameStream(const QString &name, VideoCodec codec, int width, int height, int frames, int gop)
{
    // The 3600 s is only an upper bound, enough for 90000 pictures; -frames:v ends the stream.
    QStringList args = testPattern(QString("%1x%2").arg(width).arg(height), 25, 3600);
    args << "-frames:v" << QString::number(frames) << "-pix_fmt" << "yuv420p";
    if (codec == VideoCodec::H265)
        args << "-c:v" << "libx265" << "-preset" << "fast" << "-x265-params"
             << QString("keyint=%1:min-keyint=%1:bframes=3:log-level=error").arg(gop) << "-f" << "hevc";
    else
        args << "-c:v" << "libx264" << "-preset" << "fast" << "-g" << QString::number(gop) << "-keyint_min"
             << QString::number(gop) << "-bf" << "3" << "-f" << "h264";
    return cached(name, "ffmpeg", args);
}

// Runs ffmpeg twice, first to encode and mux, then to copy the video out of that file. Results are
// kept by name alone, so another codec, muxer or frame count needs another name.
const ProgramStream &programStream(const ProgramStreamSpec &spec, int frames)
{
    const QString name = spec.name;
    const VideoCodec codec = spec.codec;
    const bool withSound = spec.withSound;
    static std::map<QString, ProgramStream> made;
    {
        // Held for the lookup only, because the calls to cached below take the same mutex.
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = made.find(name);
        if (it != made.end())
            return it->second;
    }
    QStringList args = testPattern("1280x720", 25, 3600);
    // The second input has to come before the output options, as ffmpeg ties options to the next
    // file named.
    if (withSound)
        args << "-f" << "lavfi" << "-i" << "sine=frequency=440:sample_rate=48000";
    args << "-frames:v" << QString::number(frames) << "-pix_fmt" << "yuv420p";
    if (codec == VideoCodec::H265)
        args << "-c:v" << "libx265" << "-preset" << "fast" << "-x265-params" << "keyint=25:min-keyint=25:bframes=3:log-level=error";
    else
        args << "-c:v" << "libx264" << "-preset" << "fast" << "-g" << "25" << "-keyint_min" << "25" << "-bf" << "3";
    if (withSound)
        args << "-c:a" << "mp2" << "-shortest";
    args << "-f" << spec.muxer;
    ProgramStream ps;
    ps.bytes = cached(name, "ffmpeg", args);
    const QString video = name + (codec == VideoCodec::H265 ? ".hevc" : ".h264");
    // Reads the file the call above left in the folder, so the order matters. Copying keeps the
    // encoded pictures as they were muxed, without a second encode.
    ps.video = cached(video, "ffmpeg",
                      {"-hide_banner", "-loglevel", "error", "-y", "-i", mediaDir() + "/" + name, "-c:v", "copy",
                       "-an", "-f", codec == VideoCodec::H265 ? "hevc" : "h264"});
    std::lock_guard<std::mutex> lock(g_mutex);
    // If another thread stored this name in the meantime, emplace keeps that entry and returns it.
    return made.emplace(name, std::move(ps)).first->second;
}

// source is the name of an earlier result whose file is still in the folder. ffmpeg's own messages
// are silenced here, so a failure shows as the warning from cached and empty bytes.
const Bytes &remuxed(const QString &name, const QString &source, const QString &muxer)
{
    return cached(name, "ffmpeg",
                  {"-hide_banner", "-loglevel", "quiet", "-y", "-i", mediaDir() + "/" + source, "-c:v", "copy", "-an", "-f", muxer});
}

// Walks the stream from one start code to the next and edits a copy in place. No length changes,
// so every packet stays at its offset.
Bytes withoutTimeStamps(const Bytes &programStream)
{
    Bytes out = programStream;
    const auto be16 = [&](size_t at) { return size_t(out[at]) << 8 | out[at + 1]; };
    size_t at = 0;
    while (at + 6 <= out.size()) {
        if (out[at] != 0 || out[at + 1] != 0 || out[at + 2] != 1) {
            ++at;
            continue;
        }
        const uint8_t id = out[at + 3];
        if (id == 0xBA) {
            // An MPEG-2 pack header is 14 bytes plus the stuffing counted in the low three bits of
            // its last byte: 0xFB there makes 17. One cut off by the end is passed over by its
            // start code alone.
            at += at + 14 <= out.size() ? 14 + (out[at + 13] & 7) : 4;
            continue;
        }
        // Codes below 0xBB carry no length field, so only the four bytes of the code are skipped.
        if (id < 0xBB) {
            at += 4;
            continue;
        }
        // The length field counts what follows the first six bytes: 07 E4 is 2020, which puts the
        // end 2026 bytes on. It is clipped to the buffer for a cut-off last packet.
        const size_t end = std::min(out.size(), at + 6 + be16(at + 4));
        const bool pes = id == 0xBD || (id >= 0xC0 && id <= 0xEF);
        // Private stream 1, audio and video packets carry this header. The top bits 10 in byte 6
        // mark the MPEG-2 form, and the top two bits of byte 7 say which stamps are there.
        if (pes && at + 9 <= end && (out[at + 6] & 0xC0) == 0x80 && (out[at + 7] & 0xC0)) {
            // The stamps come first in the header data: the fields after them move up and the
            // header ends in stuffing.
            const size_t stamps = (out[at + 7] & 0xC0) == 0xC0 ? 10 : 5;
            const size_t data = at + 9, dataEnd = std::min(end, data + out[at + 8]);
            if (data + stamps <= dataEnd) {
                // With 13 bytes of header data and both stamps, the last 3 move to the front and
                // the 10 after them become 0xFF. The target lies before the source, so a forward
                // copy is right.
                std::copy(out.begin() + long(data + stamps), out.begin() + long(dataEnd), out.begin() + long(data));
                std::fill(out.begin() + long(dataEnd - stamps), out.begin() + long(dataEnd), 0xFF);
                // Clears just the two stamp flags; the other flags still describe the fields that
                // moved up.
                out[at + 7] &= 0x3F;
            }
        }
        // Jumping over the payload keeps start codes of the video itself from being read as
        // packets.
        at = end;
    }
    return out;
}

QStringList frameMd5(const Bytes &stream, VideoCodec codec)
{
    // By content: a stream made for one case may take the place of another's.
    const QByteArray key = QCryptographicHash::hash(QByteArray::fromRawData(reinterpret_cast<const char *>(stream.data()),
                                                                            int(stream.size())),
                                                    QCryptographicHash::Md5)
                           + char(codec);
    // The codec is part of the key, so the same bytes decoded as H.264 and as H.265 have separate
    // entries.
    static std::map<QByteArray, QStringList> cache;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = cache.find(key);
        if (it != cache.end())
            return it->second;
    }
    static int serial = 0;
    const QString path = mediaDir() + QString("/md5-%1.%2").arg(++serial).arg(codec == VideoCodec::H265 ? "hevc" : "h264");
    writeBytes(path, stream);
    QProcess ffmpeg;
    // Without -autoscale 0, ffmpeg would scale pictures to the first size when the resolution
    // changes mid-stream, and their sums would no longer match the decoded pictures.
    ffmpeg.start("ffmpeg", {"-v", "error", "-i", path, "-autoscale", "0", "-pix_fmt", "yuv420p", "-f", "framemd5", "-"});
    QStringList sums;
    // Waits up to five minutes. A failure returns an empty list and is not cached, so the next
    // call tries again.
    if (!ffmpeg.waitForFinished(300000) || ffmpeg.exitCode() != 0)
        return sums;
    for (const QByteArray &line : ffmpeg.readAllStandardOutput().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // The sum is the last comma-separated field of a framemd5 line; lines starting with # are
        // its header.
        sums << QString::fromLatin1(line.split(',').last().trimmed());
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    cache[key] = sums;
    return sums;
}

// Matches an entry of frameMd5 only if the picture is packed yuv420p, planes in order and no
// padding at the row ends. The bytes are hashed where they lie, without a copy.
QString pictureMd5(const char *data, size_t length)
{
    return QString::fromLatin1(QCryptographicHash::hash(QByteArray::fromRawData(data, int(length)),
                                                        QCryptographicHash::Md5).toHex());
}

} // namespace strevo::test
