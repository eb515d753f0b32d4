#pragma once
// What the ports of a playback test handed out, as MD5 sums of their pictures, with the recordings
// they play and ffmpeg's decode of the same streams to compare against.
#include "Strevo.h"
#include "StrevoMedia.h"
#include "StrevoTestMedia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace strevo::test {

// The pictures one port handed out, and how many had come when the file end was told.
struct Seen
{
    std::mutex lock;
    QStringList pictures;
    QStringList decoded; // through the decode callback, when both are registered
    std::atomic<int> fileEnds{0};
    std::atomic<int> indexed{0};
    int atEnd = -1;
    int decodedAtEnd = -1;
    void clear()
    {
        std::lock_guard<std::mutex> l(lock);
        pictures.clear();
        decoded.clear();
        fileEnds = 0;
        indexed = 0;
        atEnd = decodedAtEnd = -1;
    }
    // Copies of their own, down to each text: a text shared with the callbacks' list would have
    // its count dropped outside the lock while the callbacks append.
    static QString own(const QString &text) { return QString(text.constData(), text.size()); }
    static QStringList own(QStringList::const_iterator from, QStringList::const_iterator to)
    {
        QStringList copy;
        copy.reserve(int(to - from));
        for (auto i = from; i != to; ++i)
            copy << own(*i);
        return copy;
    }
    QStringList taken()
    {
        std::lock_guard<std::mutex> l(lock);
        return own(pictures.cbegin(), pictures.cend());
    }
    QStringList since(int from)
    {
        std::lock_guard<std::mutex> l(lock);
        return own(pictures.cbegin() + std::clamp(from, 0, int(pictures.size())), pictures.cend());
    }
    QStringList takenByDecode()
    {
        std::lock_guard<std::mutex> l(lock);
        return own(decoded.cbegin(), decoded.cend());
    }
    QString last()
    {
        std::lock_guard<std::mutex> l(lock);
        return pictures.isEmpty() ? QString() : own(pictures.back());
    }
    int count()
    {
        std::lock_guard<std::mutex> l(lock);
        return pictures.size();
    }
};
inline Seen g_seen[STREVO_MAX_PORT];

inline void onDisplay(long port, char *data, long size, long, long, long, long, long)
{
    const QString md5 = pictureMd5(data, size_t(size));
    std::lock_guard<std::mutex> l(g_seen[port].lock);
    g_seen[port].pictures << md5;
}

inline void onDecode(long port, char *data, long size, FRAME_INFO *info, long)
{
    if (info->nType == T_YV12)
        onDisplay(port, data, size, 0, 0, 0, 0, 0);
}

// Beside the display callback: the decode callback's pictures are kept apart.
inline void onDecodeBeside(long port, char *data, long size, FRAME_INFO *info, long)
{
    if (info->nType != T_YV12)
        return;
    const QString md5 = pictureMd5(data, size_t(size));
    std::lock_guard<std::mutex> l(g_seen[port].lock);
    g_seen[port].decoded << md5;
}

inline void onFileEnd(long port, long)
{
    {
        std::lock_guard<std::mutex> l(g_seen[port].lock);
        g_seen[port].atEnd = g_seen[port].pictures.size();
        g_seen[port].decodedAtEnd = g_seen[port].decoded.size();
    }
    ++g_seen[port].fileEnds;
}

inline void onIndex(long port, long)
{
    ++g_seen[port].indexed;
}

// A recording with the reference decode of its streams.
struct Media
{
    std::string name;
    Bytes bytes;
    QStringList reference;
    int frames = 0; // video frames in the recording
    std::vector<size_t> frameEnds; // where each video frame (and its sound) ends, private format only
};

inline Media privateRecording(const std::string &name, const std::vector<StreamPart> &parts, bool withAudio = true)
{
    Media media;
    media.name = name;
    RecordingSpec spec;
    spec.withAudio = withAudio;
    const Recording recording = buildRecording(spec, parts);
    media.bytes = recording.bytes;
    for (const ExpectedFrame &frame : recording.frames) {
        if (frame.frameType == 1) {
            ++media.frames;
            media.frameEnds.push_back(frame.offset + frame.length);
        } else if (!media.frameEnds.empty()) {
            media.frameEnds.back() = frame.offset + frame.length;
        }
    }
    for (const StreamPart &part : parts)
        media.reference << frameMd5(*part.stream, part.codec);
    return media;
}

inline Media programStreamMedia(const ProgramStreamSpec &spec, int frames, bool withStamps = true)
{
    const ProgramStream &ps = programStream(spec, frames);
    Media media;
    media.name = std::string(spec.name) + (withStamps ? "" : "-unstamped");
    media.bytes = withStamps ? ps.bytes : withoutTimeStamps(ps.bytes);
    media.reference = frameMd5(ps.video, spec.codec);
    media.frames = frames;
    return media;
}

inline std::string writeMedia(const std::string &name, const Bytes &bytes)
{
    const QString path = mediaDir() + "/" + QString::fromStdString(name);
    writeBytes(path, bytes);
    return path.toStdString();
}

inline const Bytes &h264At720()
{
    return bFrameStream("b264-720.h264", VideoCodec::H264, 1280, 720, 100);
}

inline const Bytes &h265At720()
{
    return bFrameStream("b265-720.hevc", VideoCodec::H265, 1280, 720, 100);
}

// Three streams one after the other: a size change and then a codec change.
inline Media sizeAndCodecChanges(const std::string &name)
{
    const Bytes &small = bFrameStream("s264-720.h264", VideoCodec::H264, 1280, 720, 40, 20);
    const Bytes &large = bFrameStream("s264-1080.h264", VideoCodec::H264, 1920, 1080, 40, 20);
    const Bytes &other = bFrameStream("s265-720.hevc", VideoCodec::H265, 1280, 720, 40, 20);
    return privateRecording(name, {{&small, VideoCodec::H264, 1280, 720},
                                   {&large, VideoCodec::H264, 1920, 1080},
                                   {&other, VideoCodec::H265, 1280, 720}});
}

// Where two picture lists first differ, for a readable failure.
// A picture that is not where it was wanted is named by its place among those wanted, if it is one.
inline std::string firstDifference(const QStringList &got, const QStringList &want)
{
    for (int i = 0; i < std::max(got.size(), want.size()); ++i)
        if (i >= got.size() || i >= want.size() || got[i] != want[i]) {
            std::string text = "picture " + std::to_string(i) + " of " + std::to_string(got.size()) + " (" +
                               std::to_string(want.size()) + " wanted)";
            if (i < got.size())
                text += ", which is wanted picture " + std::to_string(want.indexOf(got[i])) + " (-1: none)";
            return text;
        }
    return "none";
}

// Ports used by a test are stopped and closed after it.
class PictureTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (long port : m_ports) {
            STREVO_Stop(port);
            STREVO_CloseFile(port);
            STREVO_CloseStream(port);
        }
    }

    long use(long port)
    {
        m_ports.push_back(port);
        g_seen[port].clear();
        return port;
    }

    // Opens a recorded file and waits for its index.
    bool openFile(long port, const std::string &path)
    {
        std::vector<char> name(path.begin(), path.end());
        name.push_back('\0');
        return STREVO_SetFileRefCallBack(port, onIndex, 0) == 1 && STREVO_OpenFile(port, name.data()) == 1
               && waitFor([&] { return g_seen[port].indexed > 0; });
    }

    std::vector<long> m_ports;
};

} // namespace strevo::test
