// A recording's G.711 track played through the exported sound calls into OpenAL Soft's wave
// writer, compared sample by sample with sox's decode of the same track.
#include "Strevo.h"
#include "StrevoMedia.h"
#include "StrevoTestMedia.h"

#include <QFile>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

using namespace strevo::test;

namespace {

// Atomic because the callback may run on a thread of the library while the test polls the count.
std::atomic<int> g_ends{0};
void onFileEnd(long, long)
{
    ++g_ends;
}

// Skips the first `from` bytes and reads the rest as 16-bit samples in the machine's byte order.
// An odd last byte is dropped: 9 bytes give 4 samples.
std::vector<int16_t> samples(const QByteArray &pcm, int from = 0)
{
    std::vector<int16_t> s((pcm.size() - from) / 2);
    std::memcpy(s.data(), pcm.constData() + from, s.size() * 2);
    return s;
}

TEST(SoundPlayTest, PlaySoundSendsTheTrackToTheOutput)
{
    const QString wave = mediaDir() + "/out.wav", conf = mediaDir() + "/alsoft.conf";
    const QByteArray config = "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\nfrequency = 8000\n"
                              "output-limiter = false\ndither = false\n[wave]\nfile = " + wave.toLocal8Bit() + "\n";
    ASSERT_TRUE(writeFile(conf, config));
    // Must come before the first sound call, since OpenAL Soft takes its configuration when it
    // initialises.
    setenv("ALSOFT_CONF", qPrintable(conf), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);

    RecordingSpec spec;
    spec.maxFrames = 50;
    const Recording recording = buildRecording(spec);
    ASSERT_FALSE(recording.bytes.empty());
    QByteArray alaw;
    // Frame type 2 is audio. Joining these payloads in recording order gives the whole track,
    // which sox then decodes to the expected samples.
    for (const ExpectedFrame &f : recording.frames)
        if (f.frameType == 2)
            alaw.append(reinterpret_cast<const char *>(f.payload.data()), int(f.payload.size()));
    const QString path = mediaDir() + "/sound.rec", coded = mediaDir() + "/track.al", pcm = mediaDir() + "/track.pcm";
    ASSERT_TRUE(writeBytes(path, recording.bytes));
    ASSERT_TRUE(writeFile(coded, alaw));
    ASSERT_TRUE(runTool("sox", {"-t", "raw", "-r", "8000", "-e", "a-law", "-b", "8", "-c", "1", coded, "-t", "raw", "-e",
                                "signed-integer", "-b", "16", "-L", pcm}));
    const std::vector<int16_t> expected = samples(readFile(pcm));

    const long port = 40;
    // A named array of its own gives the call a writable, zero-terminated path.
    QByteArray name = path.toLocal8Bit();
    ASSERT_EQ(STREVO_OpenFile(port, name.data()), 1);
    ASSERT_EQ(STREVO_SetFileEndCallBack(port, onFileEnd, 0), 1);
    // Sound is switched on before playback starts, so the first audio frames are not missed.
    ASSERT_EQ(STREVO_PlaySound(port), 1);
    ASSERT_EQ(STREVO_Play(port, nullptr), 1);
    ASSERT_TRUE(waitFor([] { return g_ends > 0; }, 60));
    // The output's own queue plays on after the file's end.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(STREVO_StopSound(), 1);
    EXPECT_EQ(STREVO_Stop(port), 1);
    EXPECT_EQ(STREVO_CloseFile(port), 1);

    // The device writes its file while it is open: read what it has written so far.
    const std::vector<int16_t> out = waveSamples(wave);
    // The device may write silence before the first block arrives, so both sides are lined up on
    // their first audible sample.
    const size_t start = firstSound(out), expectedStart = firstSound(expected);
    ASSERT_LT(start, out.size());
    // Output after the track is allowed, a track cut short is not. The check above keeps the
    // unsigned subtraction from wrapping.
    ASSERT_GE(out.size() - start, expected.size() - expectedStart);
    for (size_t i = 0; i + expectedStart < expected.size(); ++i)
        ASSERT_NEAR(out[start + i], expected[expectedStart + i], 1) << "sample " << i;
}

} // namespace
