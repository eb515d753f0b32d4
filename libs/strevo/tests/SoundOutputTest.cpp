/*
 * Plays A-law tones through CRenderManager into a wave file and compares the samples with sox's
 * decode of the same tones. The suite set-up writes the OpenAL Soft configuration and points the
 * environment at it before a test opens sound. A playing test then makes its tone, opens an
 * output, queues the decoded blocks, waits until the source has run dry and lets go of the output
 * before it reads the file. The tests share one directory and its file names, so makeTone()
 * returns its data in memory and a later tone may overwrite the files.
 */
#include "AudioDecoder.h"
#include "CAudioPlayer.h"
#include "COpenALContext.h"
#include "CRenderManager.h"
#include "StrevoTestMedia.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace strevo::test;

namespace {

// OpenAL Soft's wave writer stands in for a sound card: mono 16-bit at 8 kHz, so the written
// samples can be compared one to one with sox's decode.
class SoundOutputTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        // The limiter and dither would both change sample values, so they are off; the comparison
        // allows a difference of just 1.
        const QByteArray conf = "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\nfrequency = 8000\n"
                                "output-limiter = false\ndither = false\nperiod_size = 256\n[wave]\nfile = "
                                + s_dir->filePath("out.wav").toLocal8Bit() + "\n";
        writeFile(s_dir->filePath("alsoft.conf"), conf);
        // OpenAL Soft reads its configuration when it initialises, so both variables must be set
        // before the first output is opened.
        setenv("ALSOFT_CONF", qPrintable(s_dir->filePath("alsoft.conf")), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    static void TearDownTestSuite()
    {
        // Deleting the object also removes the directory with the tone and wave files.
        delete s_dir;
        s_dir = nullptr;
    }

    static QString path(const char *name) { return s_dir->filePath(name); }

    // PCM of a sox-made A-law tone as the library decodes it, and sox's decode of the same.
    static bool makeTone(double seconds, QByteArray *alaw, QByteArray *soxPcm, const char *sweep = "400-2400")
    {
        if (!runTool("sox", {"-n", "-t", "raw", "-r", "8000", "-e", "a-law", "-b", "8", "-c", "1", path("tone.al"),
                             "synth", QString::number(seconds), "sine", sweep, "vol", "0.8"})
            || !runTool("sox", {"-t", "raw", "-r", "8000", "-e", "a-law", "-b", "8", "-c", "1", path("tone.al"), "-t",
                                "raw", "-e", "signed-integer", "-b", "16", "-L", path("tone.pcm")}))
            return false;
        *alaw = readFile(path("tone.al"));
        *soxPcm = readFile(path("tone.pcm"));
        // One A-law byte decodes to one 16-bit sample: 0.6 s at 8000 Hz is 4800 bytes of A-law and
        // 9600 bytes of PCM.
        return !alaw->isEmpty() && soxPcm->size() == 2 * alaw->size();
    }

    static void play(CRenderManager &output, const QByteArray &alaw)
    {
        AudioDecoder decoder;
        // 320 bytes are 40 ms of sound, so a 0.6 s tone goes out as 15 blocks; a shorter rest is
        // sent as the last one.
        for (int at = 0; at < alaw.size(); at += 320) {
            uint8_t pcm[AudioDecoder::kOutputSize];
            const int n = decoder.decode(reinterpret_cast<const uint8_t *>(alaw.constData()) + at,
                                         std::min<int>(320, alaw.size() - at), pcm, 14, 0);
            // A failed ASSERT leaves play() but not the calling test, which carries on with
            // whatever was queued so far.
            ASSERT_EQ(output.renderAudio(pcm, n, 1, 16, 8000), 0);
        }
    }

    // Waits until the source has played what it holds (it stops when it runs dry).
    static bool waitPlayed(CRenderManager &output, int seconds)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < seconds * 1000) {
            output.renderAudio(nullptr, 0, 1, 16, 8000); // refused, but no harm
            // Either sign is enough: no buffers left in the queue, or a source that has stopped
            // with played buffers still attached.
            if (output.player()->queuedBuffers() == 0 || isStopped(output))
                return true;
            QThread::msleep(20);
        }
        return false;
    }
    static bool isStopped(CRenderManager &output);

    static std::vector<int16_t> written() { return waveSamples(path("out.wav")); }

    static std::vector<int16_t> toSamples(const QByteArray &pcm)
    {
        // The bytes are copied as they are, which fits sox's little-endian output (-L) on a
        // little-endian machine. An odd last byte would be dropped.
        std::vector<int16_t> samples(pcm.size() / 2);
        std::memcpy(samples.data(), pcm.constData(), samples.size() * 2);
        return samples;
    }

    // Compares from the first audible sample of the expected sound, so leading silence on either
    // side does not count. The output may run on after the sound but must not end before it.
    static void expectSoundAt(const std::vector<int16_t> &out, size_t start, const std::vector<int16_t> &expected)
    {
        const size_t expectedStart = firstSound(expected);
        ASSERT_LT(start, out.size());
        // The subtraction is unsigned; the check above keeps it from wrapping.
        ASSERT_GE(out.size() - start, expected.size() - expectedStart);
        for (size_t i = 0; i + expectedStart < expected.size(); ++i)
            ASSERT_NEAR(out[start + i], expected[expectedStart + i], 1) << "sample " << i;
    }

    // The first sample after `from` that follows at least `gap` silent samples.
    static size_t soundAfterSilence(const std::vector<int16_t> &samples, size_t from, size_t gap)
    {
        // Counts the current run of samples within 64 of zero. A louder sample ends the search if
        // the run is long enough, otherwise the count restarts, so the short quiet spots at a
        // tone's zero crossings are passed over. Without a match the result is samples.size(),
        // which expectSoundAt() rejects.
        size_t quiet = 0;
        for (size_t i = from; i < samples.size(); ++i) {
            if (std::abs(samples[i]) <= 64) {
                ++quiet;
            } else {
                if (quiet >= gap)
                    return i;
                quiet = 0;
            }
        }
        return samples.size();
    }

    static QTemporaryDir *s_dir;
};
QTemporaryDir *SoundOutputTest::s_dir = nullptr;

} // namespace

#include <AL/al.h>

// Asks OpenAL for the state. A source that has not started yet is in the initial state, not the
// stopped one, and gives false.
bool SoundOutputTest::isStopped(CRenderManager &output)
{
    ALint state = 0;
    alGetSourcei(output.player()->source(), AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

namespace {

TEST_F(SoundOutputTest, PlayedALawMatchesSoxsDecode)
{
    QByteArray alaw, soxPcm;
    ASSERT_TRUE(makeTone(0.6, &alaw, &soxPcm));
    {
        CRenderManager output;
        ASSERT_EQ(output.openSound(1, 8000, 8), 0);
        play(output, alaw);
        ASSERT_TRUE(waitPlayed(output, 20));
        output.close();
    }
    EXPECT_EQ(COpenALContext::references(), 0);
    const std::vector<int16_t> out = written();
    expectSoundAt(out, firstSound(out), toSamples(soxPcm));
}

// A source that ran dry and gets new sound plays only the new sound, not its old queue again.
TEST_F(SoundOutputTest, SoundAfterAPausePlaysOnlyTheNewBlocks)
{
    QByteArray first, firstPcm, second, secondPcm;
    // The two tones differ in frequency, so a replay of the first in place of the second could not
    // match.
    ASSERT_TRUE(makeTone(0.3, &first, &firstPcm, "500"));
    ASSERT_TRUE(makeTone(0.3, &second, &secondPcm, "1500-3000"));
    {
        CRenderManager output;
        ASSERT_EQ(output.openSound(1, 8000, 8), 0);
        play(output, first);
        ASSERT_TRUE(waitPlayed(output, 20));
        // At 8000 Hz this is about 2400 samples of silence, well above the gap of 400 that the
        // search below asks for.
        QThread::msleep(300);
        play(output, second);
        ASSERT_TRUE(waitPlayed(output, 20));
        output.close();
    }
    const std::vector<int16_t> out = written();
    const size_t start = firstSound(out);
    expectSoundAt(out, start, toSamples(firstPcm));
    expectSoundAt(out, soundAfterSilence(out, start, 400), toSamples(secondPcm));
}

// Closing one port's output leaves the shared device and context to the others.
TEST_F(SoundOutputTest, ClosingOneOutputKeepsTheOthersPlaying)
{
    QByteArray alaw, soxPcm;
    ASSERT_TRUE(makeTone(0.4, &alaw, &soxPcm));
    {
        // kept is not closed by hand: leaving the scope destroys it, and that has to release the
        // last reference.
        CRenderManager kept, closed;
        ASSERT_EQ(closed.openSound(1, 8000, 8), 0);
        ASSERT_EQ(kept.openSound(1, 8000, 8), 0);
        EXPECT_EQ(COpenALContext::references(), 2);
        closed.close();
        EXPECT_FALSE(closed.isOpen());
        // The same block size is accepted from an open output, so the refusal comes from the
        // close.
        EXPECT_EQ(closed.renderAudio(reinterpret_cast<const uint8_t *>(soxPcm.constData()), 640, 1, 16, 8000), -1);
        EXPECT_TRUE(COpenALContext::isOpen());
        play(kept, alaw);
        ASSERT_TRUE(waitPlayed(kept, 20));
    }
    EXPECT_EQ(COpenALContext::references(), 0);
    EXPECT_FALSE(COpenALContext::isOpen());
    const std::vector<int16_t> out = written();
    expectSoundAt(out, firstSound(out), toSamples(soxPcm));
}

TEST_F(SoundOutputTest, RefusesBlocksItCannotQueue)
{
    // One byte more than the longest block accepted, 4096. In unsigned 8-bit sound 0x80 is the
    // midpoint, that is silence.
    const std::vector<uint8_t> pcm(4097, 0x80);
    const struct { uint32_t length; int channels, bits, result; } cases[] = {
        {4097, 1, 8, -1}, {0, 1, 8, -1}, {4096, 1, 8, 0}, {4096, 2, 16, 0}, {4096, 1, 32, 0}, {1000, 1, 24, -1},
    };
    // One output per case: an OpenAL queue holds blocks of one format only.
    for (const auto c : cases) {
        CRenderManager output;
        ASSERT_EQ(output.openSound(1, 8000, 8), 0);
        // Opening an output that is already open succeeds too.
        ASSERT_EQ(output.openSound(1, 8000, 8), 0);
        EXPECT_EQ(output.renderAudio(pcm.data(), c.length, c.channels, c.bits, 8000), c.result)
            << c.length << " bytes, " << c.bits << " bits";
        EXPECT_EQ(output.renderAudio(nullptr, 100, 1, 8, 8000), -1);
    }
}

} // namespace
