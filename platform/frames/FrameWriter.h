#pragma once
// Writes video and audio frames in the device frame formats that Strevo reads: the private frame
// format, its second and older variants, and the framed ("DHAV") stream. One frame in, its bytes
// out; a writer keeps the sequence numbers of one stream.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvik::frames {

enum class FrameFormat {
    Private,    // 00 00 01 FC/FD/FA
    PrivateV2,  // 00 00 01 EC/ED/EA
    PrivateOld, // 00 00 01 FD/FC/F0
    Framed,     // "DHAV"
};

enum class VideoCodec { H264, H265 };

struct VideoFrame
{
    const uint8_t *data = nullptr; // one access unit of the elementary stream (Annex B)
    size_t size = 0;
    bool key = false;
    VideoCodec codec = VideoCodec::H264;
    int width = 0;
    int height = 0;
    int frameRate = 25;
    int64_t timeMs = 0; // milliseconds since 1970; the frame's date is this moment in local time
};

struct AudioFrame
{
    const uint8_t *data = nullptr;
    size_t size = 0;
    int codec = 14;   // 14 G.711 A-law, 10 or 22 G.711 mu-law
    int rateCode = 0; // 0: 8,000 samples per second
    int64_t timeMs = 0;
};

// Packed date and time of the formats (second, minute, hour, day, month, year - 2000).
uint32_t packLocalTime(int64_t secondsSince1970);

class FrameWriter
{
public:
    explicit FrameWriter(FrameFormat format);

    FrameFormat format() const { return m_format; }
    // False when the format cannot carry the frame (H.265 in the older and framed formats, a
    // picture size or payload the header has no room for).
    bool canWrite(const VideoFrame &frame) const;
    // Appends the frame's bytes to out; false (nothing appended) when canWrite is false.
    bool appendVideo(const VideoFrame &frame, std::vector<uint8_t> &out);
    bool appendAudio(const AudioFrame &frame, std::vector<uint8_t> &out);
    // An info frame (00 00 01 F9) of the private formats.
    bool appendInfo(int kind, const uint8_t *data, size_t size, std::vector<uint8_t> &out);

    // What a recorded file of the format begins with: a "TQAV" block for the framed stream
    // (the mark by which players know such files), nothing for the others.
    std::vector<uint8_t> fileHeader() const;

    std::vector<uint8_t> video(const VideoFrame &frame);
    std::vector<uint8_t> audio(const AudioFrame &frame);

private:
    FrameFormat m_format;
    uint32_t m_sequence = 0; // sequence byte or framed-stream sequence number of video frames
    bool m_started = false;
};

} // namespace tarvik::frames
