// The data source: opening recorded files, format codes, the key-frame index of each file kind
// built by its builder, seeks, the index export and import, and the stream ring buffer.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <cstring>
#include <thread>

#include "AviStreamOperation.h"
#include "CDataManager.h"
#include "NewStreamFileOpr.h"
#include "OSTime.h"
#include "StdStreamFileOpr.h"
#include "StrevoMedia.h"

using namespace strevo::test;

namespace {

// Gives each test its own temporary directory, which is deleted with its files when the fixture
// goes away, and a bounded wait for the index that is built in the background after Open.
class DataSource : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    std::string write(const QString &name, const Bytes &bytes)
    {
        // This is EXPECT and not ASSERT because a fatal assertion can only be used in a function
        // that returns void.
        EXPECT_TRUE(writeBytes(path(name), bytes));
        return path(name).toStdString();
    }
    // Polls instead of blocking, so an index that is never finished makes the test fail after the
    // time limit instead of hanging it.
    static bool waitIndex(CDataManager &source)
    {
        const uint64_t until = get_time() + 20000;
        while (!source.IsIndexCreated()) {
            if (get_time() > until)
                return false;
            sleep_ms(5);
        }
        return true;
    }

    QTemporaryDir m_dir;
};

// The expected index entry, worked out from the builder's own frame list and so independent of the
// scan under test.
struct KeyFrame
{
    size_t offset;
    uint64_t number; // video frames counted from 0 at the first key frame
    int64_t seconds;
};

// Only frames of type 1 advance the number, so sound frames lying between the pictures do not
// shift it. Times are cut to whole seconds, as the index dates are compared in seconds: 2960 ms
// becomes 2.
std::vector<KeyFrame> keyFramesOf(const Recording &rec)
{
    std::vector<KeyFrame> keys;
    uint64_t video = 0;
    for (const ExpectedFrame &f : rec.frames) {
        if (f.frameType != 1)
            continue;
        if (f.key)
            keys.push_back({f.offset, video, f.timeMs / 1000});
        ++video;
    }
    return keys;
}

// The expected total: each comparison adds 1 for a video frame and 0 for any other.
uint64_t videoFrames(const Recording &rec)
{
    uint64_t n = 0;
    for (const ExpectedFrame &f : rec.frames)
        n += f.frameType == 1;
    return n;
}

// Where video frame n of the recording ends.
size_t videoFrameEnd(const Recording &rec, size_t n)
{
    // The type is tested first, so the counter moves on video frames alone. With n = 0 the first
    // video frame matches; an n past the last one falls through to 0.
    size_t video = 0;
    for (const ExpectedFrame &f : rec.frames)
        if (f.frameType == 1 && video++ == n)
            return f.offset + f.length;
    return 0;
}

// Counts the calls of the ready callback, which can come from the index thread, hence the atomic.
// Tests that use it set it to 0 first.
std::atomic<int> g_indexReady {0};
void countIndexReady(void *, long)
{
    g_indexReady++;
}

} // namespace

// Pins the size limit between 1024 bytes, refused with 0, and 1025 bytes, opened with 3. Null, a
// directory and a missing file are refused in the same way.
TEST_F(DataSource, OpenRefusesTinyFilesAndLongPaths)
{
    CDataManager a(1);
    EXPECT_EQ(a.Open(1, write("small", Bytes(1024, 0)).c_str()), 0);
    CDataManager b(1);
    EXPECT_EQ(b.Open(1, write("enough", Bytes(1025, 0)).c_str()), 3);
    b.Close();
    CDataManager c(1);
    EXPECT_EQ(c.Open(1, nullptr), 0);
    EXPECT_EQ(c.Open(1, m_dir.path().toStdString().c_str()), 0);
    EXPECT_EQ(c.Open(1, path("missing").toStdString().c_str()), 0);

    // A path of exactly 319 characters opens; one of 320 does not.
    QString dir = m_dir.path();
    // The length is built from nested directories because common file systems limit a single name
    // to 255 characters. Each turn adds 41 characters, so starting from a short path the loop ends
    // between 259 and 299, which leaves room for a slash and a file name.
    while (dir.size() < 319 - 60) {
        dir += "/" + QString(40, 'd');
        QDir().mkpath(dir);
    }
    const QString base = dir + "/";
    const QString p319 = base + QString(319 - base.size(), 'f');
    const QString p320 = base + QString(320 - base.size(), 'f');
    ASSERT_EQ(p319.size(), 319);
    ASSERT_TRUE(writeBytes(p319, Bytes(2000, 0)));
    // Both files really exist, so the refusal of the second can only come from its length.
    ASSERT_TRUE(writeBytes(p320, Bytes(2000, 0)));
    CDataManager d(1);
    EXPECT_EQ(d.Open(1, p319.toStdString().c_str()), 3);
    d.Close();
    CDataManager e(1);
    EXPECT_EQ(e.Open(1, p320.toStdString().c_str()), 0);
}

TEST_F(DataSource, FormatCodeAndDataStartComeFromTheFirstBytes)
{
    const struct
    {
        const char *name;
        // Each mark is an offset and the bytes laid there over a filler of 0x55, which forms none
        // of the marks itself. The start is usually the mark's own offset: 0xF0 at 100 wins over
        // 0xFC at 300 and gives 100. The lone 0xB6 mark at 500 is different and leaves the start
        // at 0.
        std::vector<std::pair<size_t, Bytes>> marks;
        int code;
        uint64_t start;
    } cases[] = {
        {"f0 before fc", {{100, {0, 0, 1, 0xF0}}, {300, {0, 0, 1, 0xFC}}}, CDataManager::kFormatPrivate, 100},
        {"fd", {{77, {0, 0, 1, 0xFD}}}, CDataManager::kFormatPrivate, 77},
        {"riff", {{0, {'R', 'I', 'F', 'F'}}}, CDataManager::kFormatAvi, 0},
        {"tqav", {{12, {'T', 'Q', 'A', 'V'}}}, CDataManager::kFormatFramed, 12},
        {"asf", {{0, {0x30, 0x26, 0xB2, 0x75}}}, CDataManager::kFormatAsf, 0},
        {"f2", {{5, {0, 0, 1, 0xF2}}}, CDataManager::kFormatF2, 5},
        {"mpeg-4 vop only", {{500, {0, 0, 1, 0xB6}}}, CDataManager::kFormatAsf, 0},
        {"nothing", {}, CDataManager::kFormatUnknown, 0},
    };
    for (const auto &c : cases) {
        Bytes data(4000, 0x55);
        for (const auto &m : c.marks)
            std::copy(m.second.begin(), m.second.end(), data.begin() + long(m.first));
        CDataManager source(2);
        ASSERT_EQ(source.Open(2, write(c.name, data).c_str()), 3) << c.name;
        EXPECT_EQ(source.formatCode(), c.code) << c.name;
        EXPECT_EQ(source.dataStart(), c.start) << c.name;
        // Reading begins at the data start and not at byte 0: in the "fd" case the 100 bytes come
        // from offsets 77 to 176.
        Bytes first(100);
        EXPECT_EQ(source.Read(first.data(), 100), 100) << c.name;
        EXPECT_EQ(0, std::memcmp(first.data(), data.data() + c.start, 100)) << c.name;
        source.Close();
    }
}

TEST_F(DataSource, PrivateRecordingIsIndexedKeyFrameByKeyFrame)
{
    RecordingSpec spec;
    const Recording rec = buildRecording(spec);
    const auto keys = keyFramesOf(rec);
    ASSERT_EQ(keys.size(), 4u);
    g_indexReady = 0;
    CDataManager source(3);
    // The callback is set before Open, because a short file could be indexed before a later call
    // got to set it.
    source.SetIndexReadyCallback(&countIndexReady, nullptr);
    ASSERT_EQ(source.Open(3, write("rec.h264", rec.bytes).c_str()), 3);
    ASSERT_TRUE(waitIndex(source));
    EXPECT_EQ(g_indexReady, 1);

    const IndexList &index = source.index();
    // One entry per key frame plus the end entry, so 4 key frames give 5 entries.
    ASSERT_EQ(index.size(), keys.size() + 1);
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(index[i].fileOffset, keys[i].offset) << i;
        EXPECT_EQ(index[i].frameNumber, keys[i].number) << i;
        EXPECT_EQ(index[i].rate, 25u);
        EXPECT_EQ(packedToSeconds(index[i].dateTime), keys[i].seconds) << i;
    }
    const uint64_t total = videoFrames(rec);
    EXPECT_EQ(source.GetTotalFrames(), total);
    // The end entry: at the data end, dated from the last key frame plus the frames after it.
    EXPECT_EQ(index.back().fileOffset, rec.bytes.size());
    EXPECT_EQ(index.back().frameNumber, total);
    // The division drops part seconds. If the last key frame were 75 and the total 100, the 25
    // frames after it would add 25 / 25 = 1 second.
    EXPECT_EQ(packedToSeconds(source.endDate()), keys.back().seconds + int64_t((total - keys.back().number) / 25));
    EXPECT_EQ(source.GetFileTotalTime(), uint64_t(packedToSeconds(source.endDate()) - keys.front().seconds));

    FRAME_POS pos {};
    int rate = 0;
    // Mode 1 looks up by frame number and answers with the key frame at or before it: 60 gives 50.
    // At 25 frames a second that is 50 / 25 = 2 seconds, reported as 2000 ms.
    ASSERT_EQ(source.GetKeyFramePos(60, 1, &pos, &rate), 1);
    EXPECT_EQ(pos.nFrameNum, 50);
    EXPECT_EQ(pos.nFilePos, int64_t(keys[2].offset));
    EXPECT_EQ(pos.nFrameTime, 2000);
    EXPECT_EQ(rate, 25);
    // Mode 2 looks up by milliseconds: 1500 ms lies between the key frames at 1000 and 2000 ms, so
    // the earlier one, frame 25, is the answer.
    ASSERT_EQ(source.GetKeyFramePos(1500, 2, &pos), 1);
    EXPECT_EQ(pos.nFrameNum, 25);
    ASSERT_EQ(source.GetNextKeyFramePos(60, 1, &pos), 1);
    EXPECT_EQ(pos.nFrameNum, 75);
    // A frame number equal to the total frames is at the last entry; above it, nothing.
    ASSERT_EQ(source.GetKeyFramePos(total, 1, &pos), 1);
    EXPECT_EQ(pos.nFrameNum, int64_t(total));
    EXPECT_EQ(source.GetKeyFramePos(total + 1, 1, &pos), 0);
    // A mode that is neither 1 nor 2 is still answered with 1.
    EXPECT_EQ(source.GetKeyFramePos(5, 7, &pos), 1);

    // Stepping: frame 60 ends where its bytes end; seeking goes to the key frame before it.
    EXPECT_EQ(source.GetFrameEndPos(60), int64_t(videoFrameEnd(rec, 60)));
    // The return value is the key frame actually reached, 50, and the read offset moves there,
    // since decoding has to begin at a key frame to reach frame 60.
    EXPECT_EQ(source.SetCurrentFrameNum(60), 50);
    EXPECT_EQ(source.readOffset(), keys[2].offset);
    // The total is one past the last frame, so it cannot be a seek target, although GetKeyFramePos
    // accepts it as the end entry.
    EXPECT_EQ(source.SetCurrentFrameNum(total), -1);

    // The flag tells what the first argument is: a frame number when true, a file offset when
    // false. Frames 50 and 62 both give 2 whole seconds, and an offset 10 bytes into the fourth
    // key frame gives 3.
    EXPECT_EQ(source.GetPlayedTime(50, true), 2);
    EXPECT_EQ(source.GetPlayedTime(62, true), 2);
    EXPECT_EQ(source.GetPlayedTime(keys[3].offset + 10, false), 3);

    source.SetPos(0.5f);
    EXPECT_NEAR(source.GetPos(), 0.5f, 0.001f);
    source.Close();
}

// The file stops 2000 bytes into its last key frame, which has to be longer than that for the cut
// to fall inside it.
TEST_F(DataSource, PrivateRecordingWithItsLastKeyFrameCutShort)
{
    RecordingSpec spec;
    spec.withAudio = false;
    const Recording rec = buildRecording(spec);
    const auto keys = keyFramesOf(rec);
    const size_t cut = keys.back().offset + 2000;
    const Bytes bytes(rec.bytes.begin(), rec.bytes.begin() + long(cut));
    CDataManager source(4);
    ASSERT_EQ(source.Open(4, write("cut.h264", bytes).c_str()), 3);
    ASSERT_TRUE(waitIndex(source));
    const IndexList &index = source.index();
    // The cut key frame gets no entry: one fewer than keys.size(), plus the end entry, makes
    // keys.size() again. The entry before the end is therefore the last whole key frame.
    ASSERT_EQ(index.size(), keys.size());
    EXPECT_EQ(index[index.size() - 2].fileOffset, keys[keys.size() - 2].offset);
    // The data end stays at the end of the file: beyond it every read would fail.
    EXPECT_EQ(source.dataEnd(), int64_t(bytes.size()));
    EXPECT_EQ(index.back().fileOffset, bytes.size());
    source.Close();
}

TEST_F(DataSource, FramedRecordingIsIndexedBySequenceNumbers)
{
    RecordingSpec spec;
    spec.format = FrameFormat::Framed;
    spec.fileHeader = true;
    const Recording rec = buildRecording(spec);
    const auto keys = keyFramesOf(rec);
    CDataManager source(5);
    ASSERT_EQ(source.Open(5, write("rec.dav", rec.bytes).c_str()), 3);
    EXPECT_EQ(source.formatCode(), CDataManager::kFormatFramed);
    EXPECT_EQ(source.dataStart(), 0u);
    // The quick look counts from the first key frame's sequence number to the last video frame's.
    EXPECT_EQ(source.GetTotalFrames(), videoFrames(rec) - 1);
    ASSERT_TRUE(waitIndex(source));
    const IndexList &index = source.index();
    // No end entry is added for this format, so the index holds exactly the key frames and its
    // last entry is one of them.
    ASSERT_EQ(index.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(index[i].fileOffset, keys[i].offset) << i;
        EXPECT_EQ(index[i].frameNumber, keys[i].number) << i;
        EXPECT_EQ(packedToSeconds(index[i].dateTime), keys[i].seconds) << i;
    }
    EXPECT_EQ(source.GetFrameEndPos(30), int64_t(videoFrameEnd(rec, 30)));
    source.Close();
}

TEST_F(DataSource, AviFromFfmpegIsIndexedFromItsIdx1)
{
    // A key frame interval of 25 over 4 seconds makes 100 frames with key frames at 0, 25, 50 and
    // 75. No B-frames are allowed, so stored order equals display order.
    const Bytes &avi = ffmpegMedia("idx.avi", {"-c:v", "libx264", "-preset", "ultrafast", "-g", "25", "-bf", "0", "-f", "avi"},
                                   "320x240", 4.0);
    ASSERT_GT(avi.size(), 2048u);
    CDataManager source(6);
    ASSERT_EQ(source.Open(6, write("x.avi", avi).c_str()), 3);
    EXPECT_EQ(source.formatCode(), CDataManager::kFormatAvi);
    ASSERT_TRUE(waitIndex(source));
    const IndexList &index = source.index();
    ASSERT_EQ(index.size(), 4u);
    EXPECT_EQ(source.GetTotalFrames(), 100u);
    for (size_t i = 0; i < index.size(); ++i) {
        EXPECT_EQ(index[i].frameNumber, i * 25) << i;
        // Each entry points at its chunk's id.
        ASSERT_LT(index[i].fileOffset + 4, avi.size());
        EXPECT_EQ(0, std::memcmp(avi.data() + index[i].fileOffset, "00dc", 4)) << i;
    }
    source.Close();
}

TEST_F(DataSource, ExportedIndexImportsIntoAFreshSourceWithoutAScan)
{
    RecordingSpec spec;
    spec.maxFrames = 75;
    const Recording rec = buildRecording(spec);
    const std::string file = write("export.h264", rec.bytes);
    CDataManager first(7);
    ASSERT_EQ(first.Open(7, file.c_str()), 3);
    ASSERT_TRUE(waitIndex(first));
    // 75 frames hold key frames 0, 25 and 50; the end entry makes the fourth.
    ASSERT_EQ(first.index().size(), 4u);
    unsigned long length = 0;
    // A null buffer is answered with 0 but still fills in the length needed: a 32-byte header and
    // 40 bytes per entry, 192 here.
    EXPECT_EQ(first.GetIndexInfo(nullptr, &length), 0);
    EXPECT_EQ(length, 32u + 40u * 4);
    Bytes exported(length - 1);
    // One byte too few, 191, must be refused. A separate variable is passed so that length keeps
    // the full size for the call that follows.
    unsigned long small = length - 1;
    EXPECT_EQ(first.GetIndexInfo(exported.data(), &small), 0);
    exported.resize(length);
    ASSERT_EQ(first.GetIndexInfo(exported.data(), &length), 1);
    first.Close();

    g_indexReady = 0;
    CDataManager second(8);
    second.SetIndexReadyCallback(&countIndexReady, nullptr);
    // The import has to come before Open, which then takes over the entries.
    ASSERT_EQ(second.SetIndexInfo(exported.data(), (unsigned long)exported.size()), 1);
    ASSERT_EQ(second.Open(8, file.c_str()), 3);
    // There is no wait here on purpose: with an accepted import the index is ready, and the
    // callback has been called, when Open returns.
    EXPECT_EQ(second.IsIndexCreated(), 1);
    EXPECT_EQ(g_indexReady, 1);
    EXPECT_EQ(second.index().size(), 4u);
    EXPECT_EQ(second.GetTotalFrames(), first.GetTotalFrames());
    FRAME_POS pos {};
    ASSERT_EQ(second.GetKeyFramePos(30, 1, &pos), 1);
    EXPECT_EQ(pos.nFrameNum, 25);
    // Once the file is open, the same data that was accepted before is refused.
    EXPECT_EQ(second.SetIndexInfo(exported.data(), (unsigned long)exported.size()), 0);
    second.Close();

    // Entries that go backwards are refused; offsets past the file make Open scan instead.
    Bytes backwards = exported;
    // Each entry begins with its 8-byte file offset. Entry 1, at 32 + 40 = 72, receives the offset
    // of entry 0, then four bytes of entry 0's offset become 0xFF, which puts the first entry
    // behind the second.
    std::memcpy(backwards.data() + 32 + 40, backwards.data() + 32, 8);
    std::memset(backwards.data() + 32, 0xFF, 4);
    CDataManager third(9);
    EXPECT_EQ(third.SetIndexInfo(backwards.data(), (unsigned long)backwards.size()), 0);
    Bytes beyond = exported;
    const uint64_t far = uint64_t(rec.bytes.size()) * 4;
    // The offset at 32 + 120 = 152 belongs to the last entry. Four times the file size still keeps
    // the entries in order, so the import accepts it, and the mismatch shows only when Open knows
    // the real file.
    std::memcpy(beyond.data() + 32 + 40 * 3, &far, 8);
    CDataManager fourth(10);
    ASSERT_EQ(fourth.SetIndexInfo(beyond.data(), (unsigned long)beyond.size()), 1);
    ASSERT_EQ(fourth.Open(10, file.c_str()), 3);
    ASSERT_TRUE(waitIndex(fourth));
    // An end entry at the true file size shows that the imported one, four times as far, was
    // replaced by the scan.
    EXPECT_EQ(fourth.index().back().fileOffset, rec.bytes.size());
    fourth.Close();
}

TEST_F(DataSource, DamagedFilesLeaveTheIndexIncompleteButStayReadable)
{
    Bytes garbage(300000);
    // A fixed formula instead of random numbers gives the same bytes in each run, so a failure can
    // be repeated.
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = uint8_t((i * 2654435761u) >> 13);
    const Bytes &avi = ffmpegMedia("cut.avi", {"-c:v", "libx264", "-preset", "ultrafast", "-f", "avi"}, "320x240", 2.0);
    // An AVI keeps its idx1 behind the media data, so the first half of the file has lost it.
    const Bytes cutAvi(avi.begin(), avi.begin() + long(avi.size() / 2));
    RecordingSpec spec;
    spec.format = FrameFormat::Framed;
    spec.fileHeader = true;
    spec.maxFrames = 30;
    Bytes framed = buildRecording(spec).bytes;
    // Bytes 0 to 23 stay as built; from 24 on, one byte in 97 is changed. XOR with a value other
    // than 0 always alters the byte.
    for (size_t i = 24; i < framed.size(); i += 97)
        framed[i] ^= 0x5A;
    const struct
    {
        const char *name;
        const Bytes *bytes;
    } cases[] = {{"garbage", &garbage}, {"avi without its index", &cutAvi}, {"framed with damage", &framed}};
    for (const auto &c : cases) {
        CDataManager source(15);
        ASSERT_EQ(source.Open(15, write(c.name, *c.bytes).c_str()), 3) << c.name;
        Bytes buffer(65536);
        size_t total = 0;
        int got = 0;
        // Reads the whole file without waiting for the index, so a failed or unfinished build must
        // not stop the data from coming out.
        while ((got = source.Read(buffer.data(), 65536)) > 0)
            total += size_t(got);
        EXPECT_GT(total, 0u) << c.name;
        // Close waits for the index thread; a failed build leaves every index answer empty.
        EXPECT_EQ(source.Close(), 1);
        // Damage does not have to prevent an index, so a source that managed to build one is left
        // out of the checks below.
        if (source.IsIndexCreated())
            continue;
        FRAME_POS pos {};
        unsigned long length = 0;
        EXPECT_EQ(source.GetKeyFramePos(0, 1, &pos), 0) << c.name;
        EXPECT_EQ(source.GetIndexInfo(nullptr, &length), 0) << c.name;
        EXPECT_EQ(source.SetCurrentFrameNum(0), -1) << c.name;
        EXPECT_EQ(source.GetFrameEndPos(0), 0) << c.name;
    }
}

TEST_F(DataSource, GrowingFileIsReadFurtherOnlyWhenItGrewByMoreThan2KiB)
{
    RecordingSpec spec;
    spec.maxFrames = 3;
    spec.withAudio = false;
    const Bytes start = buildRecording(spec).bytes;
    // One growth lies below the 2048-byte limit and one above it. The file is written anew in each
    // round, so both start from the same size.
    for (const size_t growth : {size_t(1000), size_t(4096)}) {
        const std::string file = write("growing", start);
        CDataManager source(11);
        ASSERT_EQ(source.Open(11, file.c_str()), 3);
        // The index build settles the data end first.
        ASSERT_TRUE(waitIndex(source));
        Bytes buffer(65536);
        int got = 0;
        size_t total = 0;
        while ((got = source.Read(buffer.data(), 65536)) > 0)
            total += size_t(got);
        ASSERT_EQ(total, start.size());
        // The bytes are appended through a second handle while the source still has the file open
        // at its end.
        FILE *f = std::fopen(file.c_str(), "ab");
        ASSERT_NE(f, nullptr);
        const Bytes more(growth, 0x22);
        std::fwrite(more.data(), 1, more.size(), f);
        std::fclose(f);
        // The buffer is larger than either growth, so a single read can return the full 4096 new
        // bytes; after 1000 it must still report the end.
        const int after = source.Read(buffer.data(), 65536);
        if (growth > 2048)
            EXPECT_EQ(after, int(growth));
        else
            EXPECT_LE(after, 0);
        source.Close();
    }
}

// Follows one ring through filling, a refusal when full, a wrap and emptying. Sizes of 51199 and
// 102400001 are refused, and 51200 is accepted.
TEST(StreamRing, AcceptsUpToItsSizeAndWrapsWithoutOverwriting)
{
    CDataManager source(12);
    EXPECT_EQ(source.OpenStream(nullptr, 0, 51199), 0);
    EXPECT_EQ(source.OpenStream(nullptr, 0, 102400001), 0);
    ASSERT_EQ(source.OpenStream(nullptr, 0, 51200), 1);
    EXPECT_EQ(source.GetBuffSize(), 51200u);
    Bytes data(51200);
    // Neighbouring bytes differ by 31, so data shifted by a byte or two would not compare equal.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 31 + 7);
    // The whole 51200 bytes fit, so no slot is held back to tell a full ring from an empty one;
    // the next single byte is refused.
    EXPECT_EQ(source.InputData(data.data(), 51200), 1);
    const uint8_t one = 1;
    EXPECT_EQ(source.InputData(&one, 1), 0);
    Bytes out(1000);
    ASSERT_EQ(source.Read(out.data(), 1000), 1000);
    EXPECT_EQ(0, std::memcmp(out.data(), data.data(), 1000));
    const Bytes more(1000, 0xAB);
    // The 1000 bytes just read have freed room at the ring's beginning, so this block wraps around
    // to there and the ring is full again.
    EXPECT_EQ(source.InputData(more.data(), 1000), 1);
    EXPECT_EQ(source.InputData(&one, 1), 0);
    EXPECT_EQ(source.GetBufferRemain(), 51200u);
    Bytes rest(60000);
    // Asking for more than is held returns what there is: 50200 bytes of the first block, then the
    // 1000 new ones, across the wrap.
    ASSERT_EQ(source.Read(rest.data(), 60000), 51200);
    EXPECT_EQ(0, std::memcmp(rest.data(), data.data() + 1000, 50200));
    EXPECT_EQ(0, std::memcmp(rest.data() + 50200, more.data(), 1000));
    EXPECT_EQ(source.Read(rest.data(), 100), 0);
    EXPECT_EQ(source.ResetRemainData(), 1);
    EXPECT_EQ(source.CloseStream(), 1);
    EXPECT_EQ(source.GetBuffSize(), 0u);
}

TEST(StreamRing, ConcurrentInputAndReadingKeepEveryByteInOrder)
{
    CDataManager source(13);
    ASSERT_EQ(source.OpenStream(nullptr, 0, 65536), 1);
    // 8 MiB pass through a 64 KiB ring, so it goes round 128 times with one writing and one
    // reading thread.
    const size_t total = 8 * 1024 * 1024;
    std::thread producer([&] {
        Bytes block(3000);
        size_t sent = 0;
        while (sent < total) {
            const size_t n = std::min(block.size(), total - sent);
            // 251 does not divide the ring size: 65536 leaves 25. Data that was a whole turn too
            // old or too new would therefore show a different value.
            for (size_t i = 0; i < n; ++i)
                block[i] = uint8_t((sent + i) % 251);
            // A block that does not fit is refused, so the same block is offered until it is
            // taken, and sent moves on only after that.
            while (!source.InputData(block.data(), (unsigned long)n))
                std::this_thread::yield();
            sent += n;
        }
    });
    // 7777 is no multiple of the 3000-byte blocks, so reads can begin and end in the middle of a
    // block.
    Bytes buffer(7777);
    size_t received = 0;
    bool ordered = true;
    while (received < total) {
        const int got = source.Read(buffer.data(), int(buffer.size()));
        for (int i = 0; i < got; ++i)
            ordered = ordered && buffer[size_t(i)] == uint8_t((received + size_t(i)) % 251);
        // A result of 0 or below counts as nothing received; a negative one cast straight to
        // size_t would become a huge number and end the loop early.
        received += size_t(got > 0 ? got : 0);
        if (got <= 0)
            std::this_thread::yield();
    }
    producer.join();
    EXPECT_TRUE(ordered);
    EXPECT_EQ(source.GetBufferRemain(), 0u);
}

// Without a file or a stream Read answers -3, which differs from the 0 of an open but empty ring.
// Closing what was not opened gives 0 instead of 1.
TEST(StreamRing, ReadInNeitherModeAnswersMinus3)
{
    CDataManager source(14);
    Bytes buffer(10);
    EXPECT_EQ(source.Read(buffer.data(), 10), -3);
    EXPECT_EQ(source.GetBuffSize(), 0u);
    EXPECT_EQ(source.CloseStream(), 0);
    EXPECT_EQ(source.Close(), 0);
}
