#pragma once
// Writes one AVI file: chunks straight through behind a 2,048-byte placeholder, the index in
// blocks of 30,000 entries (spilled to "<path>.idx" beyond that), the header at the end.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "AudioDecoder.h"
#include "StrevoParser.h"

class AviWriter
{
public:
    static constexpr size_t kHeaderSize = 2048;
    static constexpr size_t kIndexBlock = 30000;
    static constexpr size_t kInfoBuffer = 128;

    // Null when the file cannot be created.
    static AviWriter *create(const char *path);
    ~AviWriter();
    AviWriter(const AviWriter &) = delete;
    AviWriter &operator=(const AviWriter &) = delete;

    int addFrame(const uint8_t *frame, uint64_t length, const H264_FRAME_INFO *info);
    // 0 after the file was completed, -1 when no I-frame was written (the file is closed as is).
    int finish();

    uint32_t videoFrames() const { return m_videoFrames; }
    const std::string &spillPath() const { return m_spillPath; }

private:
    AviWriter(FILE *file, const std::string &path);
    bool writeChunk(uint32_t id, const uint8_t *prefix, size_t prefixLength, const uint8_t *data, size_t length,
                    uint32_t flags);
    bool spillIndex();
    void composeHeader(uint8_t *h, uint64_t fileLength, uint64_t riffSize) const;

    FILE *m_file;
    std::string m_path;
    std::string m_spillPath;
    uint32_t m_frameRate = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_sampleRate = 0;
    uint32_t m_bitsPerSample = 0;
    bool m_hevc = false;
    bool m_iFrameWritten = false;
    bool m_audioWritten = false;
    uint32_t m_videoFrames = 0;
    uint64_t m_audioBytes = 0;
    uint8_t m_pcm[AudioDecoder::kOutputSize];
    std::vector<uint8_t> m_index;
    uint64_t m_spilled = 0;
    uint64_t m_moviOffset = 4;
    uint8_t m_info[kInfoBuffer];
    uint32_t m_infoLength = 0;
    bool m_failed = false;
    AudioDecoder m_audio;
};
