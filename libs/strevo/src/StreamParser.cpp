/*
 * Cuts a byte stream into frames across input blocks of varying size. ParseData joins the new
 * block to what the last one left over, and scan then repeats four steps: find a start code, let
 * the reader parse the header, skip the body, and test that another start code follows. Leftover
 * bytes go through hold at the end of a block and takeHeldIntoWork at the start of the next.
 * Records point into the caller's block or the work buffer, so they must be fetched and used
 * before the next ParseData, and the block must stay in place until then.
 */
#include "StreamParser.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr size_t kBlockMax = STREVO_PARSER_MAX_BLOCK;
constexpr size_t kWorkInitial = 167936;
} // namespace

void StreamParser::Buffer::reserve(size_t n, size_t keep)
{
    // Growing frees the old block and carries over just keep bytes, so pointers into it are dead
    // afterwards; those of the current frame are rebuilt by rebaseCurrent.
    if (n <= capacity)
        return;
    std::unique_ptr<uint8_t[]> grown(new uint8_t[n]);
    if (keep > 0)
        std::memcpy(grown.get(), data.get(), keep);
    data = std::move(grown);
    capacity = n;
}

StreamParser::StreamParser()
{
    m_work.reserve(kWorkInitial, 0);
}

StreamParser::~StreamParser()
{
    if (m_cur)
        m_frames.PutFreeNote(m_cur);
}

void StreamParser::AudioInfoOpr(H264_FRAME_INFO *frame, int rateCode)
{
    static const struct
    {
        int code;
        uint32_t rate;
    } kRates[] = {{1, 4000}, {3, 11025}, {4, 16000}, {5, 20000}, {6, 22050}, {7, 32000}, {8, 44100}, {9, 48000}};
    // The default holds for any code the table lacks, such as 2.
    frame->sampleRate = 8000;
    for (const auto &r : kRates)
        if (r.code == rateCode)
            frame->sampleRate = r.rate;
    frame->bitsPerSample = (frame->encodeType == 30 || frame->encodeType == 7) ? 8 : 16;
}

H264_FRAME_INFO *StreamParser::beginFrame()
{
    if (m_cur)
        m_frames.PutFreeNote(m_cur);
    m_cur = m_frames.GetFreeNote();
    return m_cur;
}

void StreamParser::finishHeader(H264_FRAME_INFO *frame, size_t headerLength, uint64_t payloadLength)
{
    // m_pos stands just after the four start code bytes, so the header must not be consumed yet. A
    // 16-byte header with 1000 payload bytes gives a frameLength of 4 + 16 + 1000 = 1020.
    frame->frameStart = const_cast<uint8_t *>(m_pos - 4);
    frame->payload = const_cast<uint8_t *>(m_pos + headerLength);
    frame->payloadLength = payloadLength;
    frame->frameLength = 4 + headerLength + payloadLength;
    m_missing = payloadLength;
    consume(headerLength);
}

void StreamParser::resetSign()
{
    m_sign = 0xFFFFFFFFu;
    m_signCount = 0;
}

void StreamParser::shiftSign()
{
    m_sign = (m_sign << 8) | *m_pos;
    ++m_pos;
    --m_left;
    if (m_signCount < 4)
        ++m_signCount;
}

bool StreamParser::prefixMatches(const uint8_t *bytes, int count) const
{
    for (uint32_t code : m_checkList) {
        bool match = true;
        for (int i = 0; i < count && match; ++i)
            match = bytes[i] == uint8_t(code >> (24 - 8 * i));
        if (match)
            return true;
    }
    return false;
}

bool StreamParser::CheckIfFrameValid()
{
    // The bytes go through the sign register, so scan finds the next start code there without
    // reading it again. Running out of data counts as valid; after a mismatch the caller has to
    // rewind.
    uint8_t bytes[4];
    for (int k = 0; k < 4; ++k) {
        if (m_left == 0)
            return true;
        bytes[k] = *m_pos;
        shiftSign();
        if (!prefixMatches(bytes, k + 1))
            return false;
    }
    return true;
}

void StreamParser::startRegion(const uint8_t *base, size_t length, bool inWork)
{
    m_base = base;
    m_end = base + length;
    m_pos = base;
    m_left = length;
    m_inWorkRegion = inWork;
    resetSign();
}

void StreamParser::dropHeld()
{
    m_held = 0;
    m_heldOff = 0;
    m_heldInSpare = false;
}

void StreamParser::hold(const uint8_t *src, size_t n, size_t frameBytes)
{
    const size_t room = std::max({n, frameBytes, m_limit + kBlockMax});
    const uint8_t *work = m_work.data.get();
    const bool inPlace = m_inWorkRegion && src >= work && src + n <= work + m_work.capacity;
    // Bytes already in the work buffer stay put and only their offset is kept, because records of
    // this block may point beside them; takeHeldIntoWork moves them once those records are done
    // with.
    if (inPlace && m_work.capacity >= room) {
        m_heldOff = size_t(src - work);
        m_heldInSpare = false;
    } else if (!inPlace && m_inUse == 0) {
        m_work.reserve(room, 0);
        std::memmove(m_work.data.get(), src, n);
        m_heldOff = 0;
        m_heldInSpare = false;
    } else {
        // Records of this block still point into the work buffer: keep the bytes aside.
        if (m_spare.capacity < room) {
            m_spare.data.reset();
            m_spare.capacity = 0;
            m_spare.reserve(room, 0);
        }
        std::memcpy(m_spare.data.get(), src, n);
        m_heldOff = 0;
        m_heldInSpare = true;
    }
    m_held = n;
}

void StreamParser::takeHeldIntoWork()
{
    if (m_heldInSpare) {
        std::swap(m_work, m_spare);
        m_heldInSpare = false;
    } else if (m_heldOff > 0 && m_held > 0) {
        std::memmove(m_work.data.get(), m_work.data.get() + m_heldOff, m_held);
    }
    m_heldOff = 0;
    if (m_cur && m_missing > 0)
        rebaseCurrent();
}

void StreamParser::rebaseCurrent()
{
    if (m_cur->frameStart)
        m_cur->frameStart = m_work.data.get() + m_frameStartOff;
    m_cur->payload = m_work.data.get() + m_payloadOff;
}

void StreamParser::completeFrame()
{
    m_frames.PutDataNote(m_cur);
    m_cur = nullptr;
    m_missing = 0;
}

int StreamParser::ParseData(const uint8_t *data, int length)
{
    if (!data || length <= 0 || size_t(length) > kBlockMax)
        return -1;
    const size_t n = size_t(length);

    takeHeldIntoWork();
    m_heldAtStart = m_held;
    m_frames.Reset();
    m_inUse = 0;
    resetSign();

    if (m_missing > 0 && m_cur) {
        if (n < m_missing) {
            m_work.reserve(m_held + n, m_held);
            std::memcpy(m_work.data.get() + m_held, data, n);
            m_held += n;
            m_missing -= n;
            return 0;
        }
        const size_t rest = size_t(m_missing);
        m_work.reserve(m_held + rest, m_held);
        std::memcpy(m_work.data.get() + m_held, data, rest);
        rebaseCurrent();
        // The finished frame lies in the work buffer, and a nonzero m_inUse makes hold put the
        // tail of this block in the spare instead of over it.
        m_inUse = size_t(m_held) + rest;
        dropHeld();
        startRegion(data, n, false);
        consume(rest);
        // With no start code behind it the body length was wrong: the record goes out with an
        // empty payload and the whole block is searched again, since it may hold real frames.
        if (!CheckIfFrameValid()) {
            m_cur->payloadLength = 0;
            startRegion(data, n, false);
        }
        completeFrame();
    } else if (m_held > 0) {
        const size_t held = size_t(m_held);
        m_work.reserve(held + n, held);
        std::memcpy(m_work.data.get() + held, data, n);
        dropHeld();
        startRegion(m_work.data.get(), held + n, true);
    } else {
        m_missing = 0;
        startRegion(data, n, false);
    }
    return scan();
}

int StreamParser::scan()
{
    m_partialHeader = false;
    for (;;) {
        // Fewer than 16 bytes are kept for the next block along with the start code bytes already
        // shifted in; with a full register and 10 bytes left, 14 are held.
        if (m_left >= 1 && m_left <= 15) {
            const size_t signBytes = std::min<size_t>(m_signCount, size_t(m_pos - m_base));
            hold(m_pos - signBytes, signBytes + m_left);
            return 0;
        }
        while (!(m_signCount >= 4 && CheckSign(m_sign))) {
            if (m_left == 0) {
                // A start code may lie across two blocks, so the last four bytes are searched
                // again.
                const size_t keep = std::min<size_t>(4, size_t(m_pos - m_base));
                if (keep > 0)
                    hold(m_pos - keep, keep);
                else
                    dropHeld();
                return 0;
            }
            shiftSign();
        }

        m_missing = 0;
        if (!ParseOneFrame()) {
            if (m_cur) {
                m_frames.PutFreeNote(m_cur);
                m_cur = nullptr;
            }
            // A header that is still incomplete is tried again from its start code with the next
            // block, unless the kept bytes would reach the limit.
            if (m_heldAtStart + m_left + 4 >= m_limit) {
                dropHeld();
            } else {
                hold(m_pos - 4, m_left + 4);
                m_partialHeader = true;
            }
            return 0;
        }
        H264_FRAME_INFO *frame = m_cur;
        const uint8_t *afterHeader = m_pos;

        if (m_missing <= m_left) {
            consume(size_t(m_missing));
            if (!CheckIfFrameValid()) {
                frame->payloadLength = 0;
                m_pos = afterHeader;
                m_left = size_t(m_end - afterHeader);
                resetSign();
            }
            completeFrame();
            continue;
        }

        // The frame goes on in the next block.
        const uint8_t *start = frame->frameStart ? frame->frameStart : afterHeader;
        if (start < m_base || start > m_pos)
            start = afterHeader;
        const size_t part = size_t(m_end - start);
        const uint64_t missing = m_missing - m_left;
        if (m_missing <= kMaxFrameBody) {
            // The limit follows the frames seen: 200000 missing bytes raise it to 251200, and it
            // never passes kMaxLimit.
            if (m_missing >= m_limit)
                m_limit = std::max(m_limit, std::min<size_t>(size_t(m_missing) + 51200, kMaxLimit));
            // The offsets are relative to the held copy, so rebaseCurrent can rebuild both
            // pointers wherever that copy ends up.
            m_frameStartOff = frame->frameStart ? size_t(frame->frameStart - start) : 0;
            m_payloadOff = frame->payload >= start && frame->payload <= m_end ? size_t(frame->payload - start) : part;
            hold(start, part, part + size_t(missing));
            m_missing = missing;
            // Until the next block the record refers to the copy; it is not handed out meanwhile.
            return 0;
        }
        frame->payloadLength = 0;
        frame->frameLength = 0;
        completeFrame();
        dropHeld();
        return 0;
    }
}

H264_FRAME_INFO *StreamParser::GetNextFrame()
{
    return m_frames.GetDataNote();
}

H264_FRAME_INFO *StreamParser::GetNextKeyFrame()
{
    while (H264_FRAME_INFO *f = GetNextFrame())
        if (f->frameType == STREVO_FRAME_VIDEO && f->subType == 0)
            return f;
    return nullptr;
}

int StreamParser::Reset(int mode)
{
    // Mode 2 leaves the parser as it is. For other modes the grown m_limit and the buffers are
    // kept.
    if (mode == 2)
        return 0;
    dropHeld();
    m_inUse = 0;
    m_missing = 0;
    m_partialHeader = false;
    m_left = 0;
    m_sequence = 0;
    m_frames.Reset();
    if (m_cur) {
        m_frames.PutFreeNote(m_cur);
        m_cur = nullptr;
    }
    resetSign();
    return 0;
}
