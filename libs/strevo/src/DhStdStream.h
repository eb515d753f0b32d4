#pragma once
// Framed stream: "DHAV" frames with a 24-byte checksummed header, extension blocks, payload and
// an 8-byte trailer.
#include <deque>
#include <vector>

#include "StreamParser.h"

class DhStdStream : public StreamParser
{
public:
    DhStdStream();

    bool CheckSign(uint32_t sign) override;
    bool ParseOneFrame() override;
    int ParseData(const uint8_t *data, int length) override;

private:
    bool readVideoExtension(H264_FRAME_INFO *f, const uint8_t *m, uint32_t ext) const;
    void takeText(H264_FRAME_INFO *f, const uint8_t *payload, uint64_t payloadLength);

    uint32_t m_lastSequence = 0;
    uint32_t m_extLength = 0;
    // Texts of info frames, each ending in a zero; kept until the next input.
    std::deque<std::vector<uint8_t>> m_texts;
};
