#pragma once
#include "CPictureCopier.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

// One libavcodec video decoder that takes whole access units and hands out each picture as soon
// as it is decoded (low delay, no drain per frame). Creation and release of the codec context
// are serialised by the family lock the owner passes in, since many ports decode at once.
class CAVVideoCodec
{
public:
    CAVVideoCodec(int codecId, std::mutex &familyLock);
    ~CAVVideoCodec();
    CAVVideoCodec(const CAVVideoCodec &) = delete;
    CAVVideoCodec &operator=(const CAVVideoCodec &) = delete;

    enum Result { Error = -1, NoPicture = 0, Picture = 1 };

    bool open();
    void close();
    // A second decoder of the same codec, not yet open.
    std::unique_ptr<CAVVideoCodec> twin() const { return std::make_unique<CAVVideoCodec>(m_codecId, m_familyLock); }
    bool isOpen() const { return m_context != nullptr; }
    // data == nullptr marks the end of the stream: each later call hands out one held picture
    // until none is left, after which the decoder takes new data again.
    Result decode(const uint8_t *data, uint32_t length, uint8_t *out, int width, int height);
    int lastError() const { return m_lastError; }

    // The play graph's form: send() takes one access unit (null: the end of the stream, after
    // which every held picture comes out), receive() hands out the decoded pictures one by one in
    // display order. A send after the end starts a new stream.
    Result send(const uint8_t *data, uint32_t length, int64_t pts);
    // Picture: frame() holds it until the next receive. NoPicture: more input is needed, or
    // everything held came out after the end (the decoder then takes a new stream).
    Result receive();
    const AVFrame *frame() const { return m_frame; }
    int64_t framePts() const;
    // The decoder found the received picture's data broken (it concealed what it lacked).
    bool damaged() const;
    // Copies the received picture as I420 of its own size into out (width x height x 3 / 2).
    bool copyFrame(uint8_t *out);
    // Forgets what is held (a seek): the next access unit must be a key frame.
    void flush();
    // Access units sent since the last flush that have not come out as pictures.
    int64_t held() const { return m_sent - m_received; }
    // After the end of a stream, until everything held came out.
    bool draining() const { return m_draining; }
    int pictureWidth() const { return m_pictureWidth; }
    int pictureHeight() const { return m_pictureHeight; }

private:
    Result receive(uint8_t *out, int width, int height);
    void preparePacket(const uint8_t *data, uint32_t length, int64_t pts);
    void releasePacket();

    int m_codecId;
    std::mutex &m_familyLock;
    AVCodecContext *m_context = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    bool m_draining = false;
    int64_t m_sent = 0;
    int64_t m_received = 0;
    int m_lastError = 0;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    std::vector<uint8_t> m_input;
    CPictureCopier m_copier;
};
