#pragma once
// MPEG program stream (MPEG-2, and MPEG-1 system streams): PES packets after pack headers. Video
// arrives split over packets: its bytes are joined and cut into access units at the pictures'
// own boundaries, so a packet may end one picture and begin the next, or hold several. Until
// the stream shows its codec, packets with a time stamp and sound packets end a frame, as the
// devices lay their streams out. Sound that is not G.711 is skipped.
#include <deque>
#include <vector>

#include "AccessUnitJoiner.h"
#include "StreamParser.h"

class PSStream : public StreamParser
{
public:
    PSStream();

    bool CheckSign(uint32_t sign) override;
    bool ParseOneFrame() override;
    bool CheckIfFrameValid() override;
    int ParseData(const uint8_t *data, int length) override;
    H264_FRAME_INFO *GetNextFrame() override;
    int Reset(int mode) override;
    void Flush() override;
    FramePiece lastPiece() const override { return m_lastPiece; }

    static constexpr size_t kAccumulationSize = 511984;
    static constexpr size_t kAudioBufferSize = 4088;

    // Where a PES packet's payload begins and how long it is, MPEG-1 and MPEG-2 headers alike;
    // false when the header does not fit the bytes given. pts is -1 without a time stamp.
    static bool readPesHeader(const uint8_t *pes, size_t available, size_t *headerLength, uint64_t *payloadLength,
                              int64_t *pts);
    // Stream types of a program stream map: video codec (2 or 5, 0 when not given), whether the
    // sound is something other than G.711 and, when it is G.711, its encode type (14 A-law,
    // 22 mu-law; left as it was when the map names none).
    static void readStreamMap(const uint8_t *map, size_t available, int *videoCodec, bool *otherSound,
                              int *soundEncodeType = nullptr);
    // A packet of MPEG audio (or ADTS): its payload begins with a frame sync.
    static bool isMpegAudio(const uint8_t *payload, uint64_t length);

private:
    H264_FRAME_INFO *completeAssembled();
    void joinVideo(const H264_FRAME_INFO *packet);
    AccessUnitJoiner::UnitFn unitFn();
    void emitUnit(const uint8_t *unit, size_t size, AccessUnitJoiner::Packet &packet, FramePiece piece);
    bool codecKnown();
    void completeInfo(H264_FRAME_INFO *f, const uint8_t *d, size_t n);
    // Storage that stays valid until the next input.
    std::vector<uint8_t> &takeBuffer();
    void releaseBuffers();

    std::vector<uint8_t> m_accumulated;
    bool m_haveFirst = false;
    H264_FRAME_INFO m_first {};   // first packet of the frame being assembled
    H264_FRAME_INFO m_assembled {};
    H264_FRAME_INFO *m_pending = nullptr;
    std::deque<std::vector<uint8_t>> m_handedOut;
    std::vector<std::vector<uint8_t>> m_pool;

    AccessUnitJoiner m_joiner;
    struct Unit
    {
        H264_FRAME_INFO info;
        FramePiece piece;
    };
    std::deque<Unit> m_ready; // cut access units, fetched in order
    FramePiece m_lastPiece = FramePiece::Whole;
    std::deque<H264_FRAME_INFO> m_given;
    bool m_flushed = false;
    int m_mapCodec = 0;
    int m_soundSkipped = -1;   // -1 undecided, 0 G.711, 1 skipped
    int m_soundEncodeType = 14; // A-law unless the stream map names mu-law
    int m_privateIsVideo = -1; // private stream 1: video of a device, or another stream's sound
};
