// How a recorded file plays out: after any seek the rest of the file comes and then its end; the
// end is told only after the last picture; files without time stamps keep their frame rate; steps
// back show one picture each, out of play too, and read nothing more of the file. Over the stream kinds: B-frame H.264 and H.265, baseline, I-frames
// only, program streams with and without time stamps, and a size and codec switch.
#include "PlayedPictures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace strevo::test;

namespace {

using Clock = std::chrono::steady_clock;

std::vector<Media> streamKinds(const std::string &prefix)
{
    const Bytes &intra = bFrameStream("i264-720.h264", VideoCodec::H264, 1280, 720, 50, 1);
    return {
        privateRecording(prefix + "-h264", {{&h264At720(), VideoCodec::H264, 1280, 720}}),
        privateRecording(prefix + "-h265", {{&h265At720(), VideoCodec::H265, 1280, 720}}),
        privateRecording(prefix + "-baseline", {{&h264Stream(), VideoCodec::H264, 1280, 720}}),
        privateRecording(prefix + "-intra", {{&intra, VideoCodec::H264, 1280, 720}}),
        programStreamMedia({"out-h264-mp2.vob", "vob", VideoCodec::H264, true}, 100),
        programStreamMedia({"out-h264-mp2.vob", "vob", VideoCodec::H264, true}, 100, false),
        sizeAndCodecChanges(prefix + "-switch"),
    };
}

// How the caller takes the pictures: the display callback, the decode callback paced, both, or
// the decode callback alone (every picture at once).
enum class Taker { Display, PacedDecode, Both, AtOnce };

const char *takerName(Taker taker)
{
    switch (taker) {
    case Taker::Display:
        return "display callback";
    case Taker::PacedDecode:
        return "decode callback, paced";
    case Taker::Both:
        return "display and decode callbacks";
    case Taker::AtOnce:
        return "decode callback at once";
    }
    return "";
}

void take(long port, Taker taker)
{
    if (taker == Taker::Display || taker == Taker::Both)
        STREVO_SetDisplayCallBack(port, onDisplay, 0);
    if (taker == Taker::PacedDecode || taker == Taker::Both)
        STREVO_SetDecCBStream(port, 1);
    if (taker == Taker::PacedDecode)
        STREVO_SetDecCallBack(port, onDecode);
    if (taker == Taker::Both)
        STREVO_SetDecCallBack(port, onDecodeBeside);
    if (taker == Taker::AtOnce)
        STREVO_SetDecCallBack(port, onDecode);
}

// Consecutive repeats of one picture (a paused port offers it again) count once.
QStringList distinct(const QStringList &pictures)
{
    QStringList out;
    for (const QString &p : pictures)
        if (out.isEmpty() || out.back() != p)
            out << p;
    return out;
}

class PlayOutTest : public PictureTest
{
protected:
    // Opens the media, plays it at 16 times normal speed and waits for its first end.
    bool playToEnd(long port, const Media &media, Taker taker)
    {
        use(port);
        if (!openFile(port, writeMedia(media.name + "-" + std::to_string(port) + ".rec", media.bytes)))
            return false;
        EXPECT_EQ(int(STREVO_GetFileTotalFrames(port)), media.reference.size()) << media.name;
        take(port, taker);
        STREVO_SetFileEndCallBack(port, onFileEnd, 0);
        if (STREVO_Play(port, nullptr) != 1)
            return false;
        for (int i = 0; i < 4; ++i)
            STREVO_Fast(port);
        return waitFor([&] { return g_seen[port].fileEnds > 0; }, 60);
    }
};

// After a seek to any picture of the last group, the rest of the file plays out and the end comes
// after its last picture; the seek by position to the second-to-last picture too.
TEST_F(PlayOutTest, EverySeekInTheLastGroupPlaysOutToTheEnd)
{
    struct Kind
    {
        Media media;
        bool bothTakers;
    };
    const std::vector<Kind> kinds = {
        {privateRecording("last-h264", {{&h264At720(), VideoCodec::H264, 1280, 720}}), true},
        {privateRecording("last-h265", {{&h265At720(), VideoCodec::H265, 1280, 720}}), true},
        {sizeAndCodecChanges("last-switch"), true},
        {privateRecording("last-baseline", {{&h264Stream(), VideoCodec::H264, 1280, 720}}), false},
        {programStreamMedia({"out-h264-mp2.vob", "vob", VideoCodec::H264, true}, 100, false), false},
    };
    long port = 20;
    for (const Kind &kind : kinds) {
        const Media &media = kind.media;
        for (Taker taker : {Taker::Display, Taker::PacedDecode}) {
            if (taker != Taker::Display && !kind.bothTakers)
                continue;
            SCOPED_TRACE(media.name + ", " + takerName(taker));
            const long p = port++;
            ASSERT_TRUE(playToEnd(p, media, taker));
            const int total = media.reference.size();
            FRAME_POS key{};
            ASSERT_EQ(STREVO_GetKeyFramePos(p, unsigned(total - 1), 1, &key), 1);
            ASSERT_GT(key.nFrameNum, 0);
            struct Seek
            {
                int frame;
                bool byPosition;
            };
            std::vector<Seek> seeks;
            for (int n = int(key.nFrameNum); n < total; ++n)
                seeks.push_back({n, false});
            seeks.push_back({total - 2, true});
            for (const Seek &seek : seeks) {
                g_seen[p].clear();
                if (seek.byPosition)
                    ASSERT_EQ(STREVO_SetPlayPos(p, (float(seek.frame) + 0.5f) / float(total)), 1);
                else
                    ASSERT_EQ(STREVO_SetCurrentFrameNum(p, unsigned(seek.frame)), 1);
                const std::string what = std::string(seek.byPosition ? "position of frame " : "frame ")
                                         + std::to_string(seek.frame);
                EXPECT_TRUE(waitFor([&] { return g_seen[p].fileEnds > 0; }, 20)) << what << ": no end";
                const QStringList want = media.reference.mid(seek.frame);
                const QStringList got = g_seen[p].taken();
                EXPECT_TRUE(got == want) << what << ": first difference at " << firstDifference(got, want);
                std::lock_guard<std::mutex> l(g_seen[p].lock);
                EXPECT_EQ(g_seen[p].atEnd, want.size()) << what << ": pictures when the end was told";
            }
        }
    }
}

// A caller that stops on the file-end callback has had every picture, through every callback
// that asked for pictures: on whole plays at normal speed and on plays on from a seek. The plays
// run side by side.
TEST_F(PlayOutTest, TheFileEndComesAfterTheLastPicture)
{
    struct Play
    {
        const Media *media;
        Taker taker;
        long port;
    };
    const std::vector<Media> kinds = streamKinds("end");
    std::vector<Play> plays;
    long port = 60;
    for (const Media &media : kinds) {
        for (Taker taker : {Taker::Display, Taker::PacedDecode, Taker::Both, Taker::AtOnce}) {
            const long p = use(port++);
            ASSERT_TRUE(openFile(p, writeMedia(media.name + "-" + std::to_string(p) + ".rec", media.bytes)));
            take(p, taker);
            ASSERT_EQ(STREVO_SetFileEndCallBack(p, onFileEnd, 0), 1);
            plays.push_back({&media, taker, p});
        }
    }
    for (const Play &play : plays)
        ASSERT_EQ(STREVO_Play(play.port, nullptr), 1);
    for (int round = 0; round < 2; ++round) {
        for (const Play &play : plays)
            EXPECT_TRUE(waitFor([&] { return g_seen[play.port].fileEnds > 0; }, 120)) << play.media->name;
        for (const Play &play : plays) {
            SCOPED_TRACE(play.media->name + ", " + takerName(play.taker) + ", round " + std::to_string(round));
            const int total = play.media->reference.size();
            const int from = round == 0 ? 0 : total / 2;
            const QStringList want = play.media->reference.mid(from);
            std::lock_guard<std::mutex> l(g_seen[play.port].lock);
            EXPECT_EQ(g_seen[play.port].atEnd, want.size()) << "pictures when the end was told";
            EXPECT_TRUE(g_seen[play.port].pictures == want) << firstDifference(g_seen[play.port].pictures, want);
            if (play.taker == Taker::Both) {
                EXPECT_EQ(g_seen[play.port].decodedAtEnd, want.size()) << "decoded when the end was told";
                EXPECT_TRUE(g_seen[play.port].decoded == want) << firstDifference(g_seen[play.port].decoded, want);
            }
        }
        if (round == 1)
            break;
        // Played on from a seek to the middle.
        for (const Play &play : plays) {
            g_seen[play.port].clear();
            ASSERT_EQ(STREVO_SetCurrentFrameNum(play.port, unsigned(play.media->reference.size() / 2)), 1);
        }
    }
}

// Paced at normal speed, a recording keeps its frame rate whether or not its frames carry time
// stamps: files, and the same bytes pushed as a stream with file pacing. Played side by side;
// only a lower bound on the time taken is asserted, which a busy machine cannot break.
TEST_F(PlayOutTest, RecordingsWithoutTimeStampsKeepTheirFrameRate)
{
    struct Case
    {
        Media media;
        bool stream;
    };
    const Media stamped = programStreamMedia({"rate-h264.vob", "vob", VideoCodec::H264, false}, 100);
    const Media unstamped = programStreamMedia({"rate-h264.vob", "vob", VideoCodec::H264, false}, 100, false);
    const Media unstampedSound = programStreamMedia({"rate-h264-mp2.vob", "vob", VideoCodec::H264, true}, 100, false);
    const Media hevc = programStreamMedia({"rate-h265.vob", "vob", VideoCodec::H265, false}, 100, false);
    const Media recording = privateRecording("rate-h264", {{&h264At720(), VideoCodec::H264, 1280, 720}});
    const std::vector<Case> cases = {{stamped, false},        {unstamped, false}, {unstampedSound, false},
                                     {hevc, false},           {recording, false}, {unstamped, true},
                                     {unstampedSound, true}};
    struct Timing
    {
        Clock::time_point first, last;
        int pictures = 0;
    };
    static Timing timings[STREVO_MAX_PORT];
    static std::mutex lock;
    const auto onTimed = [](long port, char *, long, long, long, long, long, long) {
        std::lock_guard<std::mutex> l(lock);
        Timing &t = timings[port];
        t.last = Clock::now();
        if (t.pictures++ == 0)
            t.first = t.last;
    };
    std::vector<std::thread> feeders;
    long port = 150;
    std::vector<long> ports;
    for (const Case &c : cases) {
        const long p = use(port++);
        ports.push_back(p);
        timings[p] = Timing{};
        ASSERT_EQ(STREVO_SetDisplayCallBack(p, onTimed, 0), 1);
        if (!c.stream) {
            ASSERT_TRUE(openFile(p, writeMedia(c.media.name + "-rate.rec", c.media.bytes)));
            ASSERT_EQ(STREVO_Play(p, nullptr), 1);
            continue;
        }
        ASSERT_EQ(STREVO_SetStreamOpenMode(p, 1), 1);
        ASSERT_EQ(STREVO_OpenStream(p, nullptr, 0, 16 << 20), 1);
        ASSERT_EQ(STREVO_Play(p, nullptr), 1);
        feeders.emplace_back([p, &c] {
            for (size_t at = 0; at < c.media.bytes.size();) {
                const size_t n = std::min<size_t>(8192, c.media.bytes.size() - at);
                if (STREVO_InputData(p, const_cast<uint8_t *>(c.media.bytes.data() + at), n) == 1)
                    at += n;
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    for (std::thread &t : feeders)
        t.join();
    for (size_t i = 0; i < cases.size(); ++i) {
        const long p = ports[i];
        const Media &media = cases[i].media;
        SCOPED_TRACE(media.name + (cases[i].stream ? ", stream" : ", file"));
        // A stream's last pictures wait in the decoder until its end; all but those come.
        const int wanted = media.reference.size() - (cases[i].stream ? 5 : 0);
        EXPECT_TRUE(waitFor([&] {
            std::lock_guard<std::mutex> l(lock);
            return timings[p].pictures >= wanted;
        }, 60));
        std::lock_guard<std::mutex> l(lock);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(timings[p].last - timings[p].first);
        // 25 pictures a second: 40 ms apart, less a tenth.
        EXPECT_GE(took.count(), (wanted - 1) * 36) << timings[p].pictures << " pictures";
    }
}

// Paused on a picture, each PrevFrame shows the picture before, once, however fast the calls
// come, across key frames too; the current frame number follows.
TEST_F(PlayOutTest, EachStepBackShowsThePictureBefore)
{
    long port = 200;
    for (const Media &media : streamKinds("back")) {
        const long p = use(port++);
        SCOPED_TRACE(media.name);
        ASSERT_TRUE(openFile(p, writeMedia(media.name + "-back.rec", media.bytes)));
        ASSERT_EQ(STREVO_SetDisplayCallBack(p, onDisplay, 0), 1);
        ASSERT_EQ(STREVO_Play(p, nullptr), 1);
        ASSERT_TRUE(waitFor([&] { return g_seen[p].count() > 0; }));
        ASSERT_EQ(STREVO_Pause(p, 1), 1);
        const int total = media.reference.size();
        FRAME_POS key{};
        ASSERT_EQ(STREVO_GetKeyFramePos(p, unsigned(total / 2), 1, &key), 1);
        struct Steps
        {
            int from;   // the picture sought first
            int count;  // steps back from it
            int apartMs; // between the calls
        };
        const int k = int(key.nFrameNum);
        const Steps table[] = {
            {k + 2, 6, 0},   // across the key frame, the calls at once
            {k + 2, 4, 300}, // the same, 300 ms apart
            {total - 1, 8, 0},
            {k + 1, 3, 100},
        };
        for (const Steps &s : table) {
            if (s.from >= total || s.from - s.count < 0)
                continue;
            const std::string what = "from " + std::to_string(s.from) + ", " + std::to_string(s.count) + " steps "
                                     + std::to_string(s.apartMs) + " ms apart";
            ASSERT_EQ(STREVO_SetCurrentFrameNum(p, unsigned(s.from)), 1);
            ASSERT_TRUE(waitFor([&] { return g_seen[p].last() == media.reference[s.from]; })) << what;
            const int seen = g_seen[p].count();
            for (int i = 0; i < s.count; ++i) {
                EXPECT_EQ(STREVO_PrevFrame(p), 1) << what << ", step " << i;
                std::this_thread::sleep_for(std::chrono::milliseconds(s.apartMs));
            }
            const QString target = media.reference[s.from - s.count];
            EXPECT_TRUE(waitFor([&] { return g_seen[p].last() == target; }, 20)) << what << ": never reached";
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            QStringList want;
            for (int i = 1; i <= s.count; ++i)
                want << media.reference[s.from - i];
            const QStringList got = distinct(g_seen[p].taken().mid(seen));
            const QStringList shown = got.mid(got.isEmpty() || got.front() != media.reference[s.from] ? 0 : 1);
            EXPECT_TRUE(shown == want) << what << ": first difference at " << firstDifference(shown, want);
            EXPECT_EQ(STREVO_GetCurrentFrameNum(p), s.from - s.count) << what;
            // A step forward goes on from the picture shown.
            ASSERT_EQ(STREVO_NextFrame(p), 1);
            EXPECT_TRUE(waitFor([&] { return g_seen[p].last() == media.reference[s.from - s.count + 1]; }, 20))
                << what << ": the step forward after them shows " << media.reference.indexOf(g_seen[p].last());
        }
        ASSERT_EQ(STREVO_SetCurrentFrameNum(p, 0), 1);
        ASSERT_TRUE(waitFor([&] { return g_seen[p].last() == media.reference[0]; }));
        EXPECT_EQ(STREVO_PrevFrame(p), 0);
    }
}

} // namespace

namespace {

// What a port showed from a point on, consecutive repeats counted once.
QStringList shownSince(long port, int from)
{
    return distinct(g_seen[port].since(from));
}

// The index of the first picture that plays before the one shown ahead of it (a step back), or -1.
int firstStepBack(const QStringList &shown, const QStringList &reference)
{
    for (int i = 1; i < shown.size(); ++i)
        if (reference.indexOf(shown[i]) < reference.indexOf(shown[i - 1]))
            return reference.indexOf(shown[i]);
    return -1;
}

enum class Call { Prev, Next, Pause, Resume, Play };

// Single steps and pauses while a file plays, then a way out of them; answers what went wrong.
std::string stepThenPlayOn(long port, const Media &media, const std::vector<Call> &steps, const std::vector<Call> &out)
{
    const QStringList &reference = media.reference;
    const int total = reference.size();
    if (STREVO_Play(port, nullptr) != 1)
        return "not played";
    if (!waitFor([&] { return g_seen[port].count() >= 10; }))
        return "nothing played";
    // Where the steps lead: the picture shown, once each call has shown its own.
    int at = -1;
    for (Call call : steps) {
        const int from = g_seen[port].count();
        const QString before = g_seen[port].last();
        switch (call) {
        case Call::Pause:
            STREVO_Pause(port, 1);
            // Paused for good once the last picture comes again.
            if (!waitFor([&] {
                    const QStringList l = g_seen[port].taken();
                    return l.size() >= from + 2 && l[l.size() - 1] == l[l.size() - 2];
                }))
                return "the pause never settled";
            at = reference.indexOf(g_seen[port].last());
            break;
        case Call::Prev:
            if (STREVO_PrevFrame(port) != 1)
                return "a step back refused";
            if (at >= 0) {
                --at;
                if (!waitFor([&] { return g_seen[port].last() == reference[at]; }))
                    return "a step back never showed picture " + std::to_string(at);
            } else {
                // From play: the picture before the one that was shown last comes.
                if (!waitFor([&] { return firstStepBack(shownSince(port, from - 1), reference) >= 0; }))
                    return "a step back from play never came";
                // (The clock may have been handing out a picture as the call came.)
                at = firstStepBack(shownSince(port, from - 1), reference);
                if (at < reference.indexOf(before) - 2 || at > reference.indexOf(before))
                    return "a step back from play showed " + std::to_string(at) + " after "
                           + std::to_string(reference.indexOf(before));
            }
            break;
        case Call::Next:
            if (at < 0)
                return "a step forward from play is not told apart from play";
            if (STREVO_NextFrame(port) != 1)
                return "a step refused";
            ++at;
            if (!waitFor([&] { return g_seen[port].last() == reference[at]; }))
                return "a step never showed picture " + std::to_string(at);
            break;
        case Call::Resume:
            STREVO_Pause(port, 0);
            break;
        case Call::Play:
            STREVO_Play(port, nullptr);
            break;
        }
    }
    if (at < 0 || at >= total - 10)
        return "the steps ended at " + std::to_string(at);
    if (STREVO_GetCurrentFrameNum(port) != at)
        return "the current frame is " + std::to_string(STREVO_GetCurrentFrameNum(port)) + ", not " + std::to_string(at);
    const int from = g_seen[port].count();
    g_seen[port].fileEnds = 0;
    for (Call call : out) {
        if (call == Call::Play)
            STREVO_Play(port, nullptr);
        else if (call == Call::Resume)
            STREVO_Pause(port, 0);
    }
    for (int i = 0; i < 4; ++i)
        STREVO_Fast(port);
    if (!waitFor([&] { return g_seen[port].fileEnds > 0; }, 60))
        return "no file end";
    QStringList rest;
    int atEnd = 0;
    {
        std::lock_guard<std::mutex> l(g_seen[port].lock);
        rest = distinct(g_seen[port].pictures.mid(from));
        atEnd = distinct(g_seen[port].pictures.mid(from, g_seen[port].atEnd - from)).size();
    }
    // Play goes on from the picture shown (which may come once more first).
    if (!rest.isEmpty() && rest.front() == reference[at])
        rest.removeFirst(), --atEnd;
    const QStringList want = reference.mid(at + 1);
    if (rest != want)
        return "played on from " + std::to_string(at) + ": first difference at " + firstDifference(rest, want);
    if (atEnd != want.size())
        return "the file end came after " + std::to_string(atEnd) + " of " + std::to_string(want.size())
               + " pictures";
    if (g_seen[port].fileEnds != 1)
        return std::to_string(g_seen[port].fileEnds.load()) + " file ends";
    return {};
}

} // namespace

// Play after single steps, however they were mixed with pauses, plays on from the picture shown to
// the last picture, and the file end comes once, after it: Play alone and Play with Pause(0), the
// way a playback page leaves single steps. The runs go side by side.
TEST_F(PlayOutTest, PlayAfterStepsPlaysOnToTheOneFileEnd)
{
    struct Case
    {
        const char *name;
        std::vector<Call> steps;
    };
    const Case cases[] = {
        {"a step back from play", {Call::Prev}},
        {"two steps back from play", {Call::Prev, Call::Prev}},
        {"a step back from play, then one forward", {Call::Prev, Call::Next}},
        {"a pause, a step, then one back", {Call::Pause, Call::Next, Call::Prev}},
        {"a pause, then a step", {Call::Pause, Call::Next}},
        {"a pause, then a step back", {Call::Pause, Call::Prev}},
        {"a pause, a step back, Pause(0), a step", {Call::Pause, Call::Prev, Call::Resume, Call::Next}},
    };
    const struct
    {
        const char *name;
        std::vector<Call> out;
    } ways[] = {{"Play", {Call::Play}}, {"Play and Pause(0)", {Call::Play, Call::Resume}}};
    const std::vector<Media> kinds = {
        privateRecording("steps-h264", {{&h264At720(), VideoCodec::H264, 1280, 720}}),
        privateRecording("steps-h265", {{&h265At720(), VideoCodec::H265, 1280, 720}}),
    };
    long port = 230;
    for (const Media &media : kinds) {
        struct Run
        {
            std::string name;
            long port;
            std::string fault;
        };
        std::vector<Run> runs;
        for (const Case &c : cases)
            for (const auto &way : ways) {
                const long p = use(port++);
                ASSERT_TRUE(openFile(p, writeMedia(media.name + "-" + std::to_string(p) + ".rec", media.bytes)));
                ASSERT_EQ(STREVO_SetDisplayCallBack(p, onDisplay, 0), 1);
                ASSERT_EQ(STREVO_SetFileEndCallBack(p, onFileEnd, 0), 1);
                runs.push_back({media.name + ", " + c.name + ", " + way.name, p, {}});
            }
        std::vector<std::thread> threads;
        size_t i = 0;
        for (const Case &c : cases)
            for (const auto &way : ways) {
                Run &run = runs[i++];
                threads.emplace_back([&run, &media, &c, &way] { run.fault = stepThenPlayOn(run.port, media, c.steps, way.out); });
            }
        for (std::thread &t : threads)
            t.join();
        for (const Run &run : runs)
            EXPECT_TRUE(run.fault.empty()) << run.name << ": " << run.fault;
    }
}

// Paused on a picture, step calls that come back to back, forward and back mixed, each show one
// picture, in order, and end where their sum leads; so do steps right behind a seek. A step
// forward after them goes on from the picture shown.
TEST_F(PlayOutTest, QuickStepCallsShowOnePictureEachInOrder)
{
    struct Sequence
    {
        const char *name;
        bool settleSeek;         // wait for the sought picture before the calls
        std::vector<int> calls;  // +1 a step, -1 a step back, 0 wait until the steps so far showed
    };
    const Sequence sequences[] = {
        {"back, then forward", true, {-1, +1}},
        {"forward, then back", true, {+1, -1}},
        {"two back, three forward", true, {-1, -1, +1, +1, +1}},
        {"two back, shown, then three forward", true, {-1, -1, 0, +1, +1, +1}},
        {"one back, shown, then two forward", true, {-1, 0, +1, +1}},
        {"back, forward, back, forward", true, {-1, +1, -1, +1}},
        {"three forward", true, {+1, +1, +1}},
        {"right behind a seek, two forward", false, {+1, +1}},
        {"right behind a seek, back and forward", false, {-1, +1, +1}},
    };
    long port = 260;
    for (const Media &media : streamKinds("quick")) {
        const long p = use(port++);
        SCOPED_TRACE(media.name);
        ASSERT_TRUE(openFile(p, writeMedia(media.name + "-quick.rec", media.bytes)));
        ASSERT_EQ(STREVO_SetDisplayCallBack(p, onDisplay, 0), 1);
        ASSERT_EQ(STREVO_Play(p, nullptr), 1);
        ASSERT_TRUE(waitFor([&] { return g_seen[p].count() > 0; }));
        ASSERT_EQ(STREVO_Pause(p, 1), 1);
        const QStringList &reference = media.reference;
        const int total = reference.size();
        FRAME_POS key{};
        ASSERT_EQ(STREVO_GetKeyFramePos(p, unsigned(total / 2), 1, &key), 1);
        // Across a key frame (steps back from just after it) and inside a group.
        for (const int start : {int(key.nFrameNum) + 1, int(key.nFrameNum) + 8}) {
            for (const Sequence &s : sequences) {
                const std::string what = s.name + std::string(" from ") + std::to_string(start);
                // Unless the sought picture is waited for, the pictures shown before it are left out.
                QString before = g_seen[p].last();
                int from = g_seen[p].count();
                ASSERT_EQ(STREVO_SetCurrentFrameNum(p, unsigned(start)), 1) << what;
                if (s.settleSeek) {
                    ASSERT_TRUE(waitFor([&] { return g_seen[p].last() == reference[start]; })) << what;
                    from = g_seen[p].count();
                    before = reference[start];
                }
                QStringList want = {reference[start]};
                int at = start;
                for (int call : s.calls) {
                    if (call == 0) {
                        const QString target = reference[at];
                        EXPECT_TRUE(waitFor([&] { return g_seen[p].last() == target; }, 20)) << what;
                        continue;
                    }
                    EXPECT_EQ(call > 0 ? STREVO_NextFrame(p) : STREVO_PrevFrame(p), 1) << what;
                    at += call;
                    want << reference[at];
                }
                // Every picture asked for came, and nothing more; the sought one may have been
                // shown before the calls or, right behind them, not at all.
                QStringList got;
                waitFor([&] {
                    got = shownSince(p, from);
                    if (!got.isEmpty() && got.front() == before && before != reference[start])
                        got.removeFirst();
                    if (got.isEmpty() || got.front() != reference[start])
                        got.prepend(reference[start]);
                    return got.size() >= want.size() && got.back() == want.back();
                }, 20);
                EXPECT_TRUE(got == want) << what << ": first difference at " << firstDifference(got, want);
                EXPECT_EQ(STREVO_GetCurrentFrameNum(p), at) << what;
                ASSERT_EQ(STREVO_NextFrame(p), 1);
                EXPECT_TRUE(waitFor([&] { return g_seen[p].last() == reference[at + 1]; }, 20))
                    << what << ": the step after them shows " << reference.indexOf(g_seen[p].last());
            }
        }
    }
}

namespace {

// Bytes the process has read through read calls so far (files, pipes and all).
long long bytesReadSoFar()
{
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

// The recordings that steps back out of play are taken in: 300 small pictures, quick to decode.
Media playBackRecording(VideoCodec codec)
{
    const bool h264 = codec == VideoCodec::H264;
    const Bytes &stream = bFrameStream(h264 ? "play-back.h264" : "play-back.hevc", codec, 640, 360, 300);
    return privateRecording(h264 ? "play-back-h264" : "play-back-h265", {{&stream, codec, 640, 360}});
}

} // namespace

// A step back out of play, at normal speed, faster and slower: the picture before the one on screen
// at the call comes, and no played picture after the call; the frame number follows it. The calls
// come at random points of play, on ports side by side.
TEST_F(PlayOutTest, AStepBackFromPlayShowsThePictureBeforeTheOneOnScreen)
{
    const Media h264 = playBackRecording(VideoCodec::H264);
    const Media h265 = playBackRecording(VideoCodec::H265);
    struct Case
    {
        const char *name;
        const Media *media;
        int speed; // Fast (+) or Slow (-) calls after Play
    };
    const Case cases[] = {
        {"H.264 at normal speed", &h264, 0}, {"H.264, Fast twice", &h264, 2}, {"H.264, Fast four times", &h264, 4},
        {"H.264, Slow once", &h264, -1},     {"H.265, Fast twice", &h265, 2},
    };
    constexpr int kRuns = 6;
    struct Run
    {
        std::string name;
        long port = 0;
        std::string fault;
    };
    std::vector<Run> runs;
    long port = 300;
    for (const Case &c : cases)
        for (int r = 0; r < kRuns; ++r) {
            const long p = use(port++);
            ASSERT_TRUE(openFile(p, writeMedia(c.media->name + "-" + std::to_string(p) + ".rec", c.media->bytes)));
            ASSERT_EQ(STREVO_SetDisplayCallBack(p, onDisplay, 0), 1);
            runs.push_back({std::string(c.name) + ", run " + std::to_string(r), p, {}});
        }
    std::vector<std::thread> threads;
    for (size_t i = 0; i < runs.size(); ++i) {
        const Case &c = cases[i / kRuns];
        threads.emplace_back([&run = runs[i], &c, i] {
            const long p = run.port;
            const QStringList &reference = c.media->reference;
            if (STREVO_Play(p, nullptr) != 1) {
                run.fault = "not played";
                return;
            }
            for (int k = 0; k < c.speed; ++k)
                STREVO_Fast(p);
            for (int k = 0; k > c.speed; --k)
                STREVO_Slow(p);
            const int seek = 200;
            STREVO_SetCurrentFrameNum(p, seek);
            // Some pictures into play after the seek, a different number each run.
            const int into = 3 + int(i % kRuns) * 2;
            if (!waitFor([&] { return reference.indexOf(g_seen[p].last()) >= seek + into; }, 60)) {
                run.fault = "play after the seek never came";
                return;
            }
            const int from = g_seen[p].count();
            if (STREVO_PrevFrame(p) != 1) {
                run.fault = "the step back refused";
                return;
            }
            // The step back is the first picture that goes back; nothing comes after it for a
            // while longer than several intervals of play.
            QStringList shown;
            waitFor([&] {
                shown = distinct(g_seen[p].since(from - 1));
                return firstStepBack(shown, reference) >= 0;
            }, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            shown = distinct(g_seen[p].since(from - 1));
            int back = -1;
            for (int k = 1; k < shown.size() && back < 0; ++k)
                if (reference.indexOf(shown[k]) < reference.indexOf(shown[k - 1]))
                    back = k;
            if (back < 0) {
                run.fault = "no step back came";
                return;
            }
            const int onScreen = reference.indexOf(shown[back - 1]);
            const int landed = reference.indexOf(shown[back]);
            if (landed != onScreen - 1)
                run.fault = "picture " + std::to_string(onScreen) + " was shown last and the step back showed " +
                            std::to_string(landed);
            else if (back + 1 != shown.size())
                run.fault = "picture " + std::to_string(reference.indexOf(shown[back + 1])) + " came after the step back";
            else if (STREVO_GetCurrentFrameNum(p) != landed)
                run.fault = "the frame number is " + std::to_string(STREVO_GetCurrentFrameNum(p)) + " on picture " +
                            std::to_string(landed);
        });
    }
    for (std::thread &t : threads)
        t.join();
    for (const Run &run : runs)
        EXPECT_TRUE(run.fault.empty()) << run.name << ": " << run.fault;
}

// A step back while pictures come fast goes back from the last picture the callbacks had: every
// picture numbered before the call has reached them when it returns, and none comes after it but
// the step's. The clock hands a picture on in a narrow window, so one case takes hundreds of steps.
TEST_F(PlayOutTest, AStepBackDuringPlayGoesBackFromThePictureTheCallbacksHad)
{
    const Media h264 = playBackRecording(VideoCodec::H264);
    const Media h265 = playBackRecording(VideoCodec::H265);
    struct Run
    {
        const Media *media;
        long port = 0;
        int steps = 0;
        std::string fault;
    };
    constexpr int kSteps = 80; // per port, Fast four times
    const auto deadline = Clock::now() + std::chrono::seconds(90);
    std::vector<Run> runs;
    long port = 350;
    for (const Media *media : {&h264, &h264, &h265, &h265})
        runs.push_back({media, use(port++), 0, {}});
    for (Run &run : runs) {
        ASSERT_TRUE(openFile(run.port, writeMedia(run.media->name + "-" + std::to_string(run.port) + ".rec", run.media->bytes)));
        ASSERT_EQ(STREVO_SetDisplayCallBack(run.port, onDisplay, 0), 1);
    }
    std::vector<std::thread> threads;
    for (size_t i = 0; i < runs.size(); ++i)
        threads.emplace_back([&run = runs[i], i, deadline] {
            const long p = run.port;
            const QStringList &reference = run.media->reference;
            for (; run.steps < kSteps && Clock::now() < deadline && run.fault.empty(); ++run.steps) {
                const int seek = 30 + int((run.steps * 37 + i * 11) % 230);
                const int into = 2 + run.steps % 7;
                const int before = g_seen[p].count();
                // Play comes back at normal speed.
                if (STREVO_Play(p, nullptr) != 1 || STREVO_SetCurrentFrameNum(p, seek) != 1) {
                    run.fault = "play from picture " + std::to_string(seek) + " refused";
                    return;
                }
                for (int k = 0; k < 4; ++k)
                    STREVO_Fast(p);
                if (!waitFor([&] {
                        const QStringList since = g_seen[p].since(before);
                        const int sought = since.indexOf(reference[seek]);
                        return sought >= 0 && since.size() - sought > into;
                    }, 20)) {
                    run.fault = "play from picture " + std::to_string(seek) + " never came";
                    return;
                }
                // The call comes at any point of the clock's interval, not just after a poll.
                std::this_thread::sleep_for(std::chrono::microseconds(run.steps * 1371 % 10000));
                const int from = g_seen[p].count();
                if (STREVO_PrevFrame(p) != 1) {
                    run.fault = "the step back refused";
                    return;
                }
                const int returned = g_seen[p].count();
                const int had = reference.indexOf(g_seen[p].last());
                const long number = STREVO_GetCurrentFrameNum(p);
                QStringList shown;
                if (!waitFor([&] {
                        shown = distinct(g_seen[p].since(from - 1));
                        return firstStepBack(shown, reference) >= 0;
                    }, 20)) {
                    run.fault = "no step back came";
                    return;
                }
                shown = distinct(g_seen[p].since(returned - 1));
                const int next = shown.size() > 1 ? reference.indexOf(shown[1]) : -1;
                if (next != had - 1)
                    run.fault = "picture " + std::to_string(had) + " was the last when the step back returned, then "
                                + std::to_string(next) + " came";
                else if (number > had)
                    run.fault = "the frame number read " + std::to_string(number) + " on picture " + std::to_string(had);
                if (!run.fault.empty())
                    run.fault += " (step " + std::to_string(run.steps + 1) + ")";
            }
        });
    for (std::thread &t : threads)
        t.join();
    for (const Run &run : runs)
        EXPECT_TRUE(run.fault.empty()) << run.media->name << " on port " << run.port << ": " << run.fault;
}

// After a step back the port reads nothing more of its file until play or a step moves on: the
// rest of a recording is not read for nothing while a picture is looked at.
TEST_F(PlayOutTest, AStepBackReadsNothingMoreOfTheFile)
{
    const Media media = privateRecording(
        "back-read-h264", {{&bFrameStream("back-read.h264", VideoCodec::H264, 1280, 720, 300), VideoCodec::H264, 1280, 720}});
    const long p = use(340);
    ASSERT_TRUE(openFile(p, writeMedia(media.name + ".rec", media.bytes)));
    ASSERT_EQ(STREVO_SetDisplayCallBack(p, onDisplay, 0), 1);
    ASSERT_EQ(STREVO_Play(p, nullptr), 1);
    ASSERT_TRUE(waitFor([&] { return g_seen[p].count() > 0; }));
    ASSERT_EQ(STREVO_Pause(p, 1), 1);
    ASSERT_EQ(STREVO_SetCurrentFrameNum(p, 30), 1);
    ASSERT_TRUE(waitFor([&] { return g_seen[p].last() == media.reference[30]; }));
    const long long before = bytesReadSoFar();
    ASSERT_GE(before, 0);
    ASSERT_EQ(STREVO_PrevFrame(p), 1);
    ASSERT_TRUE(waitFor([&] { return g_seen[p].last() == media.reference[29]; }));
    // The step reads its group; reading on would take in most of the file within moments.
    const long long rest = (long long)media.bytes.size() * 8 / 10;
    const bool readOn = waitFor([&] { return bytesReadSoFar() - before > rest / 2; }, 3);
    EXPECT_FALSE(readOn) << bytesReadSoFar() - before << " bytes read after the step back, of " << media.bytes.size();
    // Play goes on from the picture shown.
    const int from = g_seen[p].count();
    ASSERT_EQ(STREVO_Play(p, nullptr), 1);
    EXPECT_TRUE(waitFor([&] { return g_seen[p].since(from).contains(media.reference[40]); }, 30));
}
