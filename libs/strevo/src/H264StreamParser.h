#pragma once
// The object behind a parser handle: detects the stream format from the first data, creates the
// matching reader and runs every parse, turning a fault into a failed input.
#include <cstdint>
#include <memory>

#include "StreamParser.h"

struct AviHeaderInfo
{
    uint32_t frameRate = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bitsPerSample = 8;
    uint32_t sampleRate = 8000;
};

class H264StreamParser
{
public:
    H264StreamParser();
    ~H264StreamParser();

    int ParseData(const uint8_t *data, int length);
    H264_FRAME_INFO *GetNextFrame();
    int GetStreamType() const { return m_streamType; }
    // Forgets partial frames (a seek) but keeps the detected format.
    void Reset();
    void Flush();
    bool holdsPartialFrame() const { return m_reader && m_reader->holdsPartialFrame(); }
    FramePiece lastPiece() const { return m_reader ? m_reader->lastPiece() : FramePiece::Whole; }

    // Detection on one block: 0 when a format was chosen (and the reader made), else -1.
    int AutoScanStream(const uint8_t *data, size_t length);
    static AviHeaderInfo ReadAviHeader(const uint8_t *data, size_t length);

private:
    int m_streamType = 0;
    std::unique_ptr<StreamParser> m_reader;
};
