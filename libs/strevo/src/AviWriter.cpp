/*
 * Writes frames as AVI chunks in arrival order and completes the file at the end. create reserves
 * a header of zeros, addFrame turns a frame into at most one chunk, and writeChunk adds an index
 * entry for what it wrote. finish fills in the header from the totals gathered on the way, then
 * appends the index, first the spilled part and then the rest in memory. A failed chunk write is
 * remembered in m_failed, so finish reports it even if later writes succeed. The aviConv functions
 * wrap the writer as a handle.
 */
#include "AviWriter.h"

#include <cstring>

#include "ByteOrder.h"
#include "PackedDateTime.h"
#include "StrevoAvi.h"

namespace {
constexpr uint32_t kChunkVideo = fourCC('0', '0', 'd', 'c');
constexpr uint32_t kChunkAudio = fourCC('0', '1', 'w', 'b');
constexpr size_t kIndexEntry = 16;
constexpr size_t kCopyBlock = 51200;

// Copies the characters of a tag, without its terminating zero.
void put_tag(uint8_t *p, const char *tag)
{
    std::memcpy(p, tag, std::strlen(tag));
}

// The highest byte goes first, so the tag's letters land in reading order, as be32 in
// AviStreamOperation expects them.
void putTag(uint8_t *p, uint32_t tag)
{
    p[0] = uint8_t(tag >> 24);
    p[1] = uint8_t(tag >> 16);
    p[2] = uint8_t(tag >> 8);
    p[3] = uint8_t(tag);
}

// Audio the file can carry: decoded to (or already) 16-bit PCM.
bool sixteenBitCodec(uint32_t encodeType)
{
    return encodeType == 14 || encodeType == 10 || encodeType == 22 || encodeType == 12;
}

int64_t fileLength(FILE *f)
{
    if (fseeko(f, 0, SEEK_END) != 0)
        return -1;
    return int64_t(ftello(f));
}
} // namespace

AviWriter *AviWriter::create(const char *path)
{
    if (!path || !*path)
        return nullptr;
    FILE *f = std::fopen(path, "wb+");
    if (!f)
        return nullptr;
    const uint8_t zeros[kHeaderSize] = {};
    if (std::fwrite(zeros, 1, kHeaderSize, f) != kHeaderSize) {
        std::fclose(f);
        return nullptr;
    }
    return new AviWriter(f, path);
}

AviWriter::AviWriter(FILE *file, const std::string &path)
    : m_file(file)
    , m_path(path)
    , m_spillPath(path + ".idx")
{
    m_index.reserve(kIndexBlock * kIndexEntry);
}

AviWriter::~AviWriter()
{
    if (m_file)
        std::fclose(m_file);
}

bool AviWriter::spillIndex()
{
    // The first block truncates whatever lies under this name; later ones append.
    FILE *spill = std::fopen(m_spillPath.c_str(), m_spilled ? "ab" : "wb");
    if (!spill)
        return false;
    const bool ok = std::fwrite(m_index.data(), 1, m_index.size(), spill) == m_index.size();
    if (std::fclose(spill) != 0 || !ok)
        return false;
    m_spilled += m_index.size();
    m_index.clear();
    return true;
}

bool AviWriter::writeChunk(uint32_t id, const uint8_t *prefix, size_t prefixLength, const uint8_t *data, size_t length,
                           uint32_t flags)
{
    const uint64_t size = prefixLength + length;
    // Refused before anything is written, so m_failed stays as it was and further chunks can
    // follow.
    if (size > 0xFFFFFFF0u)
        return false;
    uint8_t head[8];
    putTag(head, id);
    putLe32(head + 4, uint32_t(size));
    bool ok = std::fwrite(head, 1, 8, m_file) == 8;
    ok = ok && (prefixLength == 0 || std::fwrite(prefix, 1, prefixLength, m_file) == prefixLength);
    ok = ok && (length == 0 || std::fwrite(data, 1, length, m_file) == length);
    // RIFF chunks are word aligned: an odd chunk is followed by one zero byte.
    if (ok && (size & 1))
        ok = std::fputc(0, m_file) != EOF;
    if (!ok) {
        m_failed = true;
        return false;
    }
    uint8_t entry[kIndexEntry];
    putTag(entry, id);
    putLe32(entry + 4, flags);
    // m_moviOffset starts at 4, the length of the movi tag, because index offsets count from that
    // tag.
    putLe32(entry + 8, uint32_t(m_moviOffset));
    putLe32(entry + 12, uint32_t(size));
    m_index.insert(m_index.end(), entry, entry + kIndexEntry);
    // The size field leaves out the pad byte, but the offset must include it: a chunk of 101 bytes
    // moves it by 8 + 101 + 1 = 110.
    m_moviOffset += 8 + size + (size & 1);
    // A full block is 30,000 entries of 16 bytes, or 480,000 bytes.
    if (m_index.size() >= kIndexBlock * kIndexEntry && !spillIndex())
        m_failed = true;
    return !m_failed;
}

int AviWriter::addFrame(const uint8_t *frame, uint64_t length, const H264_FRAME_INFO *info)
{
    if (!info || (!frame && !info->payload) || length <= 16)
        return -1;
    if (frame && frame[0] == 0 && frame[1] == 0 && frame[2] == 1 && frame[3] == 0xF9) {
        // Info frames ride in front of the next P-frame's data.
        if (m_infoLength + length > kInfoBuffer - 1) {
            // With 100 bytes held and 40 more coming, 140 exceeds 127, and both the held and the
            // new bytes are dropped.
            m_infoLength = 0;
        } else {
            std::memcpy(m_info + m_infoLength, frame, size_t(length));
            m_infoLength += uint32_t(length);
        }
        return 0;
    }
    const bool iFrame = info->frameType == STREVO_FRAME_VIDEO && info->subType == 0;
    // Apart from info frames, nothing is accepted before the first I-frame, as a P-frame would
    // have no picture to refer to.
    if (!m_iFrameWritten && !iFrame)
        return -1;
    const uint8_t *payload = info->payload;
    const uint64_t payloadLength = payload ? info->payloadLength : 0;

    if (info->frameType == STREVO_FRAME_AUDIO) {
        // Sound the header cannot describe, or blocks too long for the decoder, are dropped.
        if (!sixteenBitCodec(info->encodeType) || payloadLength == 0 || payloadLength > AudioDecoder::kOutputSize)
            return 0;
        // decode applies its own range for each type: a G.711 block over 1535 bytes returns 0 and
        // is dropped below.
        const int pcm = m_audio.decode(payload, uint32_t(payloadLength), m_pcm, int(info->encodeType), 0);
        if (pcm <= 0)
            return 0;
        m_audioWritten = true;
        m_sampleRate = info->sampleRate ? info->sampleRate : 8000;
        m_bitsPerSample = 16;
        m_audioBytes += uint64_t(pcm);
        return writeChunk(kChunkAudio, nullptr, 0, m_pcm, size_t(pcm), 0) ? 0 : -1;
    }
    if (info->frameType != STREVO_FRAME_VIDEO || payloadLength == 0)
        return 0;

    if (iFrame) {
        m_iFrameWritten = true;
        // The values of the latest I-frame win, as composeHeader runs only at the end.
        m_frameRate = info->frameRate ? info->frameRate : 25;
        if (info->width > 0 && info->height > 0) {
            m_width = info->width;
            m_height = info->height;
        }
        m_hevc = info->encodeType == 5;
        ++m_videoFrames;
        DateParts parts;
        parts.year = int(info->year);
        parts.month = int(info->month);
        parts.day = int(info->day);
        parts.hour = int(info->hour);
        parts.minute = int(info->minute);
        parts.second = int(info->second);
        uint8_t prefix[8] = {0, 0, 0, 0xFD};
        // CreateIndex takes the start time of the recording from this field of the first key
        // frame. A year before 2000 is stored as 0.
        putLe32(prefix + 4, parts.year >= 2000 ? packDateTime(parts) : 0);
        // Non-zero flags are how CreateIndex tells a key frame; other video and sound chunks get
        // 0.
        return writeChunk(kChunkVideo, prefix, sizeof prefix, payload, size_t(payloadLength), 0x10) ? 0 : -1;
    }
    ++m_videoFrames;
    const bool ok = writeChunk(kChunkVideo, m_info, m_infoLength, payload, size_t(payloadLength), 0);
    // Info bytes outlast an I-frame and leave with the next other video frame; the buffer is
    // emptied even if that write failed.
    m_infoLength = 0;
    return ok ? 0 : -1;
}

void AviWriter::composeHeader(uint8_t *h, uint64_t moviEnd, uint64_t riffSize) const
{
    std::memset(h, 0, kHeaderSize);
    const bool audio = m_audioWritten;
    const uint32_t rate = m_frameRate ? m_frameRate : 25;
    const char *codec = m_hevc ? "HEVC" : "H264";
    put_tag(h + 0, "RIFF");
    putLe32(h + 4, uint32_t(riffSize));
    put_tag(h + 8, "AVI ");
    put_tag(h + 12, "LIST");
    // The list sizes must match the fixed offsets: counted from 20, 192 bytes end at 212 and 292
    // at 312, which is where the JUNK chunk begins.
    putLe32(h + 16, audio ? 292 : 192);
    put_tag(h + 20, "hdrl");
    put_tag(h + 24, "avih");
    putLe32(h + 28, 56);
    putLe32(h + 32, 1000000 / rate);
    putLe32(h + 36, 50000);
    putLe32(h + 44, 0x910);
    putLe32(h + 48, m_videoFrames);
    putLe32(h + 56, audio ? 2 : 1);
    putLe32(h + 60, 1048576);
    putLe32(h + 64, m_width);
    putLe32(h + 68, m_height);

    put_tag(h + 88, "LIST");
    putLe32(h + 92, 116);
    put_tag(h + 96, "strl");
    put_tag(h + 100, "strh");
    putLe32(h + 104, 56);
    put_tag(h + 108, "vids");
    put_tag(h + 112, codec);
    putLe32(h + 128, 1000);
    // Over the scale of 1000, a rate of 25 becomes 25000, while 30 is written as 29.97 frames per
    // second.
    putLe32(h + 132, rate == 30 ? 29970 : rate * 1000);
    putLe32(h + 140, m_videoFrames);
    putLe32(h + 144, 1048576);
    putLe32(h + 148, 0xFFFFFFFFu);
    putLe16(h + 160, m_width);
    putLe16(h + 162, m_height);
    put_tag(h + 164, "strf");
    putLe32(h + 168, 40);
    putLe32(h + 172, 40);
    putLe32(h + 176, m_width);
    putLe32(h + 180, m_height);
    putLe16(h + 184, 1);
    putLe16(h + 186, 24);
    put_tag(h + 188, codec);
    putLe32(h + 192, m_width * m_height * 3);

    size_t junk = 212;
    if (audio) {
        const uint32_t bytesPerSample = m_bitsPerSample / 8;
        put_tag(h + 212, "LIST");
        putLe32(h + 216, 92);
        put_tag(h + 220, "strl");
        put_tag(h + 224, "strh");
        putLe32(h + 228, 56);
        put_tag(h + 232, "auds");
        putLe32(h + 236, 1);
        putLe32(h + 252, 2);
        // Rate over the scale of 2 is the sample rate, and the length below counts samples of two
        // bytes on one channel.
        putLe32(h + 256, m_sampleRate * 2);
        putLe32(h + 264, uint32_t(m_audioBytes / 2));
        putLe32(h + 268, 960);
        putLe32(h + 272, 0xFFFFFFFFu);
        putLe32(h + 276, 2);
        put_tag(h + 288, "strf");
        putLe32(h + 292, 16);
        putLe16(h + 296, 1);
        putLe16(h + 298, 1);
        putLe32(h + 300, m_sampleRate);
        putLe32(h + 304, m_sampleRate * bytesPerSample);
        putLe16(h + 308, bytesPerSample);
        putLe16(h + 310, 16);
        junk = 312;
    }
    put_tag(h + junk, "JUNK");
    // The filler ends exactly at the movi list at 2036: without sound, 212 + 8 + 1816.
    putLe32(h + junk + 4, uint32_t(2028 - junk));
    put_tag(h + 2036, "LIST");
    putLe32(h + 2040, uint32_t(moviEnd - 2044));
    put_tag(h + 2044, "movi");
}

int AviWriter::finish()
{
    if (!m_file)
        return -1;
    if (!m_iFrameWritten) {
        std::fclose(m_file);
        m_file = nullptr;
        return -1;
    }
    const uint64_t idxSize = m_index.size() + m_spilled;
    int64_t length = fileLength(m_file);
    bool ok = length >= 0;
    if (ok && (length & 1)) {
        ok = std::fputc('0', m_file) != EOF;
        ++length;
    }
    const uint64_t moviEnd = uint64_t(length);
    // The whole file less the 8 bytes of the RIFF tag and size. With moviEnd at 10000 and 100
    // index entries: 10000 + 8 + 1600 + 16 - 8 = 11616.
    const uint64_t riffSize = moviEnd + 8 + idxSize + 16 - 8;
    uint8_t header[kHeaderSize];
    composeHeader(header, moviEnd, riffSize);
    ok = ok && fseeko(m_file, 0, SEEK_SET) == 0 && std::fwrite(header, 1, kHeaderSize, m_file) == kHeaderSize;
    // Writing the header left the position at 2048; the index belongs at the end.
    ok = ok && fseeko(m_file, 0, SEEK_END) == 0;
    uint8_t idxHead[8];
    put_tag(idxHead, "idx1");
    putLe32(idxHead + 4, uint32_t(idxSize));
    ok = ok && std::fwrite(idxHead, 1, 8, m_file) == 8;
    if (m_spilled) {
        FILE *spill = std::fopen(m_spillPath.c_str(), "rb");
        ok = ok && spill;
        std::vector<uint8_t> block(kCopyBlock);
        uint64_t copied = 0;
        while (ok && copied < m_spilled) {
            const size_t n = std::fread(block.data(), 1, block.size(), spill);
            // A spill file shorter than expected ends the loop; copied then falls short of
            // m_spilled and ok turns false.
            if (n == 0)
                break;
            ok = std::fwrite(block.data(), 1, n, m_file) == n;
            copied += n;
        }
        ok = ok && copied == m_spilled;
        if (spill)
            std::fclose(spill);
        std::remove(m_spillPath.c_str());
    }
    ok = ok && (m_index.empty() || std::fwrite(m_index.data(), 1, m_index.size(), m_file) == m_index.size());
    const uint8_t zeros[16] = {};
    ok = ok && std::fwrite(zeros, 1, sizeof zeros, m_file) == sizeof zeros;
    // fclose stands first in the expression so that an earlier failure cannot skip it.
    ok = std::fclose(m_file) == 0 && ok;
    m_file = nullptr;
    return ok && !m_failed ? 0 : -1;
}

void *aviConv_init(const char *path)
{
    return AviWriter::create(path);
}

int aviConv_addFrame(void *writer, unsigned char *frame, unsigned long length, H264_FRAME_INFO *info)
{
    if (!writer)
        return -1;
    return static_cast<AviWriter *>(writer)->addFrame(frame, length, info);
}

int aviConv_free(void *writer)
{
    if (!writer)
        return -1;
    auto *w = static_cast<AviWriter *>(writer);
    // finish must come before delete, as the destructor only closes the file and writes neither
    // header nor index. The handle is gone afterwards, whatever the result.
    const int result = w->finish();
    delete w;
    return result;
}
