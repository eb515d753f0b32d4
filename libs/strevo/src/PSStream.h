#pragma once
// MPEG-2 program stream: PES packets after pack headers. Video frames arrive split over several
// PES packets and are assembled while they are fetched; the picture size comes from the SPS.
#include <deque>
#include <vector>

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

    static constexpr size_t kAccumulationSize = 511984;
    static constexpr size_t kAudioBufferSize = 4088;

private:
    H264_FRAME_INFO *completeAssembled();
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
};
