#pragma once
// Framing engine shared by every stream format: keeps a work buffer across input blocks, hunts
// for the format's start codes, lets the reader read each frame header, completes frames whose
// body spans blocks, checks that each frame is followed by another start code, and queues the
// finished records. Frames that fit one block point into the caller's block.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "CFrameList.h"
#include "FramePiece.h"
#include "StrevoParser.h"

class StreamParser
{
public:
    StreamParser();
    virtual ~StreamParser();
    StreamParser(const StreamParser &) = delete;
    StreamParser &operator=(const StreamParser &) = delete;

    virtual bool CheckSign(uint32_t sign) = 0;
    virtual bool ParseOneFrame() { return true; }
    virtual bool CheckIfFrameValid();
    virtual int ParseData(const uint8_t *data, int length);
    virtual H264_FRAME_INFO *GetNextFrame();
    virtual H264_FRAME_INFO *GetNextKeyFrame();
    virtual int Reset(int mode);
    // The data ended: a frame the reader still holds back is given out by the next fetches.
    virtual void Flush() {}
    // Of the frame GetNextFrame gave last: only program streams give a unit the end cut off.
    virtual FramePiece lastPiece() const { return FramePiece::Whole; }
    // A frame whose header or body has not all arrived yet.
    bool holdsPartialFrame() const { return m_partialHeader || (m_cur && m_missing > 0); }

    static void AudioInfoOpr(H264_FRAME_INFO *frame, int rateCode);

    static constexpr size_t kInitialLimit = 102400;
    static constexpr size_t kMaxLimit = 1024000;
    static constexpr uint64_t kMaxFrameBody = 1023999;

    size_t limit() const { return m_limit; }

protected:
    // Reader side: the read position is just after the start code while ParseOneFrame runs.
    size_t bytesLeft() const { return m_left; }
    const uint8_t *readPos() const { return m_pos; }
    uint8_t byteAt(size_t i) const { return m_pos[i]; }
    void consume(size_t n)
    {
        m_pos += n;
        m_left -= n;
    }
    uint32_t sign() const { return m_sign; }
    // Takes a record and makes it the frame being built.
    H264_FRAME_INFO *beginFrame();
    void setMissing(uint64_t bytes) { m_missing = bytes; }
    // Ends a start-code frame's header of headerLength bytes: pointers, lengths, and the payload
    // as the bytes the engine must still skip; the read position moves past the header.
    void finishHeader(H264_FRAME_INFO *frame, size_t headerLength, uint64_t payloadLength);
    // Queues a record ahead of the frame being completed (info frames found inside a chunk).
    void queueFrame(H264_FRAME_INFO *frame) { m_frames.PutDataNote(frame); }
    H264_FRAME_INFO *freeRecord() { return m_frames.GetFreeNote(); }
    CFrameList<H264_FRAME_INFO> &frameList() { return m_frames; }
    H264_FRAME_INFO *currentFrame() const { return m_cur; }
    // Start codes that may follow a frame, as 32-bit big-endian values.
    void setCheckList(std::vector<uint32_t> codes) { m_checkList = std::move(codes); }
    // Shifts one byte at the read position into the sign register.
    void shiftSign();

    uint64_t m_sequence = 0;
    int32_t m_encodeType = 2;

private:
    struct Buffer
    {
        std::unique_ptr<uint8_t[]> data;
        size_t capacity = 0;
        void reserve(size_t n, size_t keep);
    };

    void resetSign();
    bool prefixMatches(const uint8_t *bytes, int count) const;
    void startRegion(const uint8_t *base, size_t length, bool inWork);
    // Keeps bytes for the next block; frameBytes is the room the completed frame will need.
    void hold(const uint8_t *src, size_t n, size_t frameBytes = 0);
    void dropHeld();
    void takeHeldIntoWork();
    void completeFrame();
    void rebaseCurrent();
    int scan();

    CFrameList<H264_FRAME_INFO> m_frames;
    H264_FRAME_INFO *m_cur = nullptr;
    std::vector<uint32_t> m_checkList;

    Buffer m_work;
    Buffer m_spare;
    size_t m_limit = kInitialLimit;
    size_t m_inUse = 0;      // work-buffer bytes that records of this block point into
    size_t m_heldOff = 0;    // where the held bytes are in their buffer
    bool m_heldInSpare = false;
    size_t m_frameStartOff = 0; // current frame's start and payload relative to the held bytes
    size_t m_payloadOff = 0;

    const uint8_t *m_base = nullptr;
    const uint8_t *m_end = nullptr;
    bool m_inWorkRegion = false;
    const uint8_t *m_pos = nullptr;
    size_t m_left = 0;
    uint32_t m_sign = 0xFFFFFFFFu;
    int m_signCount = 0;

    uint64_t m_missing = 0;
    bool m_partialHeader = false;
    uint64_t m_held = 0;
    uint64_t m_heldAtStart = 0;
};
