// Every picture of a recording or stream comes out once, in display order, exactly as ffmpeg
// decodes the same elementary stream: at the end, at seeks, at size and codec changes, in every
// pacing mode. Media with B-frames made by x264 and x265 on the machine.
#include "PlayedPictures.h"
#include "platform/frames/AccessUnits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace strevo::test;

namespace {

enum class Mode { DecodeAtOnce, PacedFile, PacedStream, RealTimeStream };

const char *modeName(Mode mode)
{
    switch (mode) {
    case Mode::DecodeAtOnce:
        return "decode callback at once";
    case Mode::PacedFile:
        return "paced file";
    case Mode::PacedStream:
        return "stream with file pacing";
    case Mode::RealTimeStream:
        return "real-time stream";
    }
    return "";
}

class EveryPictureTest : public PictureTest
{
protected:
    // Plays the media in a mode on a port taken by use() and answers every picture handed out.
    QStringList play(long port, const Media &media, Mode mode)
    {
        const size_t expected = size_t(media.reference.size());
        if (mode == Mode::DecodeAtOnce || mode == Mode::PacedFile) {
            if (!openFile(port, writeMedia(media.name + "-" + std::to_string(port) + ".rec", media.bytes)))
                return {"index never finished"};
            EXPECT_EQ(STREVO_GetFileTotalFrames(port), expected);
            STREVO_SetFileEndCallBack(port, onFileEnd, 0);
            if (mode == Mode::DecodeAtOnce)
                STREVO_SetDecCallBack(port, onDecode);
            else
                STREVO_SetDisplayCallBack(port, onDisplay, 0);
            if (STREVO_Play(port, nullptr) != 1)
                return {"not played"};
            for (int i = 0; i < 4 && mode == Mode::PacedFile; ++i)
                STREVO_Fast(port);
            if (!waitFor([&] { return g_seen[port].fileEnds > 0; }, 120))
                return {"no file end"};
        } else {
            STREVO_SetStreamOpenMode(port, mode == Mode::PacedStream ? 1 : 0);
            if (STREVO_OpenStream(port, nullptr, 0, 4 << 20) != 1)
                return {"stream not opened"};
            STREVO_SetDisplayCallBack(port, onDisplay, 0);
            if (STREVO_Play(port, nullptr) != 1)
                return {"not played"};
            for (int i = 0; i < 4 && mode == Mode::PacedStream; ++i)
                STREVO_Fast(port);
            for (size_t at = 0; at < media.bytes.size();) {
                const size_t n = std::min<size_t>(8192, media.bytes.size() - at);
                if (STREVO_InputData(port, const_cast<uint8_t *>(media.bytes.data() + at), n) == 1)
                    at += n;
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        // What the decoder held comes out once nothing more arrives.
        waitFor([&] { return size_t(g_seen[port].count()) >= expected; }, 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return g_seen[port].taken();
    }
};

TEST_F(EveryPictureTest, EveryPictureComesOutInOrderInEveryMode)
{
    const Bytes &at1080 = bFrameStream("b264-1080.h264", VideoCodec::H264, 1920, 1080, 50);
    const Bytes &hevc1080 = bFrameStream("b265-1080.hevc", VideoCodec::H265, 1920, 1080, 50);
    const std::vector<Media> cases = {
        privateRecording("h264-720", {{&h264At720(), VideoCodec::H264, 1280, 720}}),
        privateRecording("h265-720", {{&h265At720(), VideoCodec::H265, 1280, 720}}),
        privateRecording("h264-1080", {{&at1080, VideoCodec::H264, 1920, 1080}}),
        privateRecording("h265-1080", {{&hevc1080, VideoCodec::H265, 1920, 1080}}, false),
        sizeAndCodecChanges("size-and-codec-changes"),
        // Headers that announce another size than the pictures have.
        privateRecording("header-size-differs", {{&h264At720(), VideoCodec::H264, 704, 576}}),
    };
    long port = 40;
    const Mode modes[] = {Mode::DecodeAtOnce, Mode::PacedFile, Mode::PacedStream, Mode::RealTimeStream};
    for (const Media &media : cases) {
        ASSERT_EQ(media.reference.size(), media.frames) << media.name;
        // The modes side by side, each on its port: a stream's end comes only after it stalled.
        QStringList got[4];
        long ports[4];
        std::vector<std::thread> runs;
        for (int i = 0; i < 4; ++i)
            ports[i] = use(port++);
        for (int i = 0; i < 4; ++i)
            runs.emplace_back([&, i] { got[i] = play(ports[i], media, modes[i]); });
        for (std::thread &run : runs)
            run.join();
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(got[i] == media.reference)
                << media.name << ", " << modeName(modes[i]) << ": first difference at "
                << firstDifference(got[i], media.reference);
    }
}

// Paused, each seek shows the sought picture and nothing but it (no picture of the old position),
// steps go on from it, and playing on from the last seek gives exactly the pictures after it.
TEST_F(EveryPictureTest, SeeksShowTheSoughtPictureAndPlayOnFromIt)
{
    const std::vector<Media> cases = {
        privateRecording("seek-h264", {{&h264At720(), VideoCodec::H264, 1280, 720}}),
        // x265 makes open groups: pictures just after a key frame are shown before it.
        privateRecording("seek-h265", {{&h265At720(), VideoCodec::H265, 1280, 720}}),
    };
    // Each seek goes somewhere else than the two steps before it ended.
    const std::vector<int> positions = {60, 0, 1, 21, 22, 26, 25, 24, 27, 50, 49, 73, 96, 99, 3, 40};
    long port = 70;
    for (const Media &media : cases) {
        const long p = use(port++);
        ASSERT_TRUE(openFile(p, writeMedia(media.name + ".rec", media.bytes))) << media.name;
        const int total = media.reference.size();
        ASSERT_EQ(int(STREVO_GetFileTotalFrames(p)), total);
        ASSERT_EQ(STREVO_SetDisplayCallBack(p, onDisplay, 0), 1);
        ASSERT_EQ(STREVO_SetFileEndCallBack(p, onFileEnd, 0), 1);
        ASSERT_EQ(STREVO_Play(p, nullptr), 1);
        ASSERT_TRUE(waitFor([&] { return g_seen[p].count() > 0; }));
        ASSERT_EQ(STREVO_Pause(p, 1), 1);
        // Paused for good once the last picture comes again.
        ASSERT_TRUE(waitFor([&] {
            const QStringList l = g_seen[p].taken();
            return l.size() >= 2 && l[l.size() - 1] == l[l.size() - 2];
        }));
        // Played on from the last seek below: a paused port resumes by Pause(0).
        for (int n : positions) {
            const QString before = g_seen[p].last();
            const int from = g_seen[p].count();
            ASSERT_EQ(STREVO_SetCurrentFrameNum(p, unsigned(n)), 1) << media.name << " frame " << n;
            EXPECT_TRUE(waitFor([&] { return g_seen[p].last() == media.reference[n]; }))
                << media.name << ": frame " << n << " never shown; shown " << media.reference.indexOf(g_seen[p].last())
                << " after " << media.reference.indexOf(before);
            EXPECT_EQ(STREVO_GetCurrentFrameNum(p), n) << media.name;
            const QStringList after = g_seen[p].taken().mid(from);
            for (const QString &picture : after)
                EXPECT_TRUE(picture == before || picture == media.reference[n])
                    << media.name << ": a picture other than frame " << n << " after seeking to it";
            for (int step = 1; step <= 2 && n + step < total; ++step) {
                ASSERT_EQ(STREVO_NextFrame(p), 1);
                EXPECT_TRUE(waitFor([&] { return g_seen[p].last() == media.reference[n + step]; }))
                    << media.name << ": step to " << n + step << " after seeking to " << n << " shows "
                    << media.reference.indexOf(g_seen[p].last());
                EXPECT_EQ(STREVO_GetCurrentFrameNum(p), n + step) << media.name;
            }
        }
        // Playing on from the last seek: the rest of the pictures, each once, then the end.
        const int last = positions.back();
        ASSERT_EQ(STREVO_SetCurrentFrameNum(p, unsigned(last)), 1);
        ASSERT_TRUE(waitFor([&] { return g_seen[p].last() == media.reference[last]; }));
        const int from = g_seen[p].count();
        g_seen[p].fileEnds = 0;
        ASSERT_EQ(STREVO_Pause(p, 0), 1);
        ASSERT_EQ(STREVO_Play(p, nullptr), 1);
        for (int i = 0; i < 4; ++i)
            STREVO_Fast(p);
        ASSERT_TRUE(waitFor([&] { return g_seen[p].fileEnds > 0; }, 60)) << media.name;
        waitFor([&] { return g_seen[p].count() >= from + total - last - 1; }, 10);
        const QStringList rest = g_seen[p].taken().mid(from);
        const QStringList want = media.reference.mid(last + 1);
        EXPECT_TRUE(rest == want) << media.name << ": playing on from " << last << " differs at "
                                  << firstDifference(rest, want);
    }
}

// A file whose last frame is cut off still ends, with every complete picture before the cut.
TEST_F(EveryPictureTest, FilesCutMidFrameEndWithEveryCompletePicture)
{
    const Bytes &es = h264At720();
    const auto units = tarvik::frames::splitAccessUnits(es.data(), es.size(), VideoCodec::H264);
    RecordingSpec spec;
    const Recording whole = buildRecording(spec, {{&es, VideoCodec::H264, 1280, 720}});
    std::vector<const ExpectedFrame *> video;
    for (const ExpectedFrame &frame : whole.frames)
        if (frame.frameType == 1)
            video.push_back(&frame);
    ASSERT_EQ(video.size(), units.size());
    size_t lastKey = 0;
    for (size_t i = 0; i < video.size(); ++i)
        if (video[i]->key)
            lastKey = i;
    // ffmpeg's decode of the units before the cut one.
    const auto before = [&](size_t unit) {
        static std::vector<Bytes> kept;
        kept.emplace_back(es.begin(), es.begin() + long(units[unit].offset));
        return frameMd5(kept.back(), VideoCodec::H264);
    };
    struct Case
    {
        const char *name;
        size_t frame;  // the frame cut off
        size_t inside; // bytes of it that remain
    };
    const Case cases[] = {
        {"last key frame cut", lastKey, 2000},
        {"last frame cut", video.size() - 1, video.back()->length / 2},
        {"last frame's header cut", video.size() - 1, 7},
    };
    long port = 90;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes cut(whole.bytes.begin(), whole.bytes.begin() + long(video[c.frame]->offset + c.inside));
        const long p = use(port++);
        ASSERT_TRUE(openFile(p, writeMedia(std::string("cut-") + std::to_string(p) + ".rec", cut)));
        ASSERT_EQ(STREVO_SetFileEndCallBack(p, onFileEnd, 0), 1);
        ASSERT_EQ(STREVO_SetDecCallBack(p, onDecode), 1);
        ASSERT_EQ(STREVO_Play(p, nullptr), 1);
        ASSERT_TRUE(waitFor([&] { return g_seen[p].fileEnds > 0; }, 60)) << "no file end";
        const QStringList want = before(c.frame);
        const QStringList got = g_seen[p].taken();
        EXPECT_TRUE(got == want) << "first difference at " << firstDifference(got, want);
    }
    // An AVI file without the end of its data and its index: played up to the cut, then it ends.
    const Bytes &avi = ffmpegMedia("b-cut.avi", {"-c:v", "libx264", "-preset", "fast", "-g", "25", "-bf", "3", "-f", "avi"},
                                   "640x360", 4.0);
    ASSERT_GT(avi.size(), 100000u);
    const long p = use(port++);
    ASSERT_EQ(STREVO_SetFileEndCallBack(p, onFileEnd, 0), 1);
    ASSERT_EQ(STREVO_SetDecCallBack(p, onDecode), 1);
    const std::string path = writeMedia("b-cut.avi", Bytes(avi.begin(), avi.begin() + long(avi.size() * 2 / 3)));
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    ASSERT_EQ(STREVO_OpenFile(p, name.data()), 1);
    ASSERT_EQ(STREVO_Play(p, nullptr), 1);
    EXPECT_TRUE(waitFor([&] { return g_seen[p].fileEnds > 0; }, 60)) << "an AVI cut short never ends";
    EXPECT_GT(g_seen[p].count(), 40);
}

// Program streams of ffmpeg's muxers are indexed by their pictures, play every picture, and seek.
TEST_F(EveryPictureTest, ProgramStreamsPlayEveryPictureAndSeek)
{
    const ProgramStreamSpec cases[] = {
        {"play-h264-mp2.vob", "vob", VideoCodec::H264, true},
        {"play-h264.mpg", "mpeg", VideoCodec::H264, false},
        {"play-h265.vob", "vob", VideoCodec::H265, false},
    };
    long port = 120;
    for (const ProgramStreamSpec &c : cases) {
        SCOPED_TRACE(c.name);
        const Media media = programStreamMedia(c, 80);
        ASSERT_EQ(media.reference.size(), 80);
        for (Mode mode : {Mode::DecodeAtOnce, Mode::PacedFile}) {
            const QStringList got = play(use(port++), media, mode);
            EXPECT_TRUE(got == media.reference) << modeName(mode) << ": first difference at "
                                                << firstDifference(got, media.reference);
        }
        const long p = use(port++);
        ASSERT_TRUE(openFile(p, writeMedia(std::string(c.name) + ".seek", media.bytes)));
        EXPECT_EQ(STREVO_GetFileTotalFrames(p), 80u);
        EXPECT_GE(STREVO_GetFileTime(p), 2u);
        ASSERT_EQ(STREVO_SetDisplayCallBack(p, onDisplay, 0), 1);
        ASSERT_EQ(STREVO_Play(p, nullptr), 1);
        ASSERT_TRUE(waitFor([&] { return g_seen[p].count() > 0; }));
        ASSERT_EQ(STREVO_Pause(p, 1), 1);
        for (int n : {40, 0, 27, 52, 79, 24}) {
            ASSERT_EQ(STREVO_SetCurrentFrameNum(p, unsigned(n)), 1) << n;
            EXPECT_TRUE(waitFor([&] { return g_seen[p].last() == media.reference[n]; })) << "frame " << n;
            EXPECT_EQ(STREVO_GetCurrentFrameNum(p), n);
            if (n + 1 < 80) {
                ASSERT_EQ(STREVO_NextFrame(p), 1);
                EXPECT_TRUE(waitFor([&] { return g_seen[p].last() == media.reference[n + 1]; })) << "step after " << n;
            }
        }
    }
}

} // namespace
