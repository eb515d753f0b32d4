#pragma once
#include "AudioDecoder.h"
#include "CStreamReader.h"
#include "H264VideoRender.h"
#include "HisiH265VideoDecoder.h"
#include "IRenderGraph.h"
#include "StrevoParser.h"
#include "ffmpegH264VideoDecoder.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class AVIConver;
class CCallback;
class SYUVData;

enum OpenMode { OPEN_FILE = 0, OPEN_STREAM_FILE_PACED = 1, OPEN_STREAM_REAL_TIME = 2 };

struct DecodeOption
{
    uint32_t port = 0;
    // Every picture and block of sound leaves through it; a picture call with null data tells that
    // a frame passed without a picture.
    DecFrameCallback callback = nullptr;
    uint32_t depth = 16;
    uint32_t openMode = OPEN_FILE;
    uint8_t decodeOnly = 0;
    void *window = nullptr;
    uint32_t timerType = 1;
    CCallback *callbacks = nullptr;          // the port's callback record (demux)
    const std::atomic<int> *fluency = nullptr; // the port's fluency value, 8 minus the level
};

// One port's pipeline: parses the bytes the player reads, routes each frame by its type, chooses
// the video decoder by encode type, gives every picture a due time for the render clock (or decodes
// at once), decodes sound and routes the PCM, and records AVI when asked.
class CPlayGraph final : public IRenderGraph
{
public:
    static constexpr int kSoundOnlyPort = 499;

    CPlayGraph();
    ~CPlayGraph() override;
    CPlayGraph(const CPlayGraph &) = delete;
    CPlayGraph &operator=(const CPlayGraph &) = delete;

    int init(const DecodeOption &option);
    int uninit();
    int start();
    int stop();
    int reset(int kind);
    int pause();
    int stepGo();
    int changeRate(int speed);
    int getRate() const;
    int getFileRate() const { return m_streamRate; }
    void SetIfFrameUsed(int deliver) { m_deliver = deliver; }
    void SetDecAudio(int on) { m_soundOn = on; }
    void SetPlayOnlyIFram(int on) { m_onlyIFrame = on != 0; }
    bool playsOnlyIFrames() const override { return m_onlyIFrame; }
    int GetImgCount(int *count);
    uint8_t *GetLocateFrameData(int *width, int *height);
    uint64_t GetCurTimeEx() const;
    uint64_t GetCurTimeStamp() const;
    const uint8_t *GetLastFrame(SYUVData *snapshot);
    int parseData(const uint8_t *data, int length);
    // A frame the render clock found due.
    int decodeVideo(DecVideoFrame *frame) override;
    // The current picture again, while paused.
    void freshVideo() override;
    int StartMeidaConver(const char *path, int kind);
    int StopMeidaConver();

    // Picture size the last valid picture was made for.
    int pictureWidth() const { return m_picWidth; }
    int pictureHeight() const { return m_picHeight; }
    int encodeType() const { return m_encodeType; }
    int interval() const { return m_interval; }
    H264VideoRender &render() { return m_render; }

    // Pacing arithmetic, shared with tests.
    static int intervalFor(int speed, int frameRate);
    static int realTimeInterval(int frameRate, int framesSinceIFrame, int queued, int fluencyValue);

private:
    void handleFrame(H264_FRAME_INFO *frame);
    void processIFrame(H264_FRAME_INFO *frame);
    void processEnctypeChange(int encodeType);
    void videoStep(H264_FRAME_INFO *frame);
    void decodeAudio(H264_FRAME_INFO *frame);
    int decodeVideo(const uint8_t *data, uint32_t length, int width, int height);
    void notifyNoPicture();
    void recordFrame(H264_FRAME_INFO *frame);
    void deliverPicture(int repeat);
    void retimeQueue();
    int queuedPictures();
    int fluencyValue() const;

    std::vector<uint8_t> m_picture;
    std::atomic<int> m_pictureValid{0};
    mutable std::mutex m_pictureLock;
    int m_picWidth = 0;
    int m_picHeight = 0;
    std::vector<uint8_t> m_reassembly;
    uint8_t m_pcm[AudioDecoder::kOutputSize] = {};
    int m_headerWidth = 352;
    int m_headerHeight = 288;
    std::atomic<int> m_encodeType{2};
    H264_FRAME_INFO *m_current = nullptr;
    H264VideoRender m_render;
    IDecode *m_active = nullptr;
    std::unique_ptr<ffmpegH264VideoDecoder> m_h264;
    std::unique_ptr<HisiH265VideoDecoder> m_h265;
    AudioDecoder m_audio;
    std::unique_ptr<AVIConver> m_recorder;
    std::mutex m_recordLock; // the caller starts and stops recording while the read thread records
    std::atomic<int> m_recordKind{0};
    CStreamReader m_reader;
    DecFrameCallback m_callback = nullptr;
    CCallback *m_callbacks = nullptr;
    const std::atomic<int> *m_fluency = nullptr;
    int m_port = 0;
    std::atomic<int> m_streamRate{25};
    std::atomic<int> m_speed{25};
    int m_openMode = OPEN_FILE;
    bool m_decodeOnly = false;
    std::atomic<int> m_paused{0};
    std::atomic<int> m_stepping{0};
    std::atomic<int> m_deliver{1};
    std::atomic<int> m_running{0};
    std::atomic<int> m_keySinceReset{0};
    std::atomic<int> m_keyEver{0};
    std::atomic<int> m_soundOn{0};
    std::atomic<uint64_t> m_firstITime{0};
    std::atomic<uint64_t> m_lastITime{0};
    std::atomic<uint32_t> m_framesSinceI{0};
    int m_pcmCongestion = 0;
    uint64_t m_nextDue = 0;
    std::atomic<int> m_interval{40};
    uint64_t m_baseStreamTime = 0;
    uint64_t m_baseDue = 0;
    bool m_resync = true;
    std::atomic<bool> m_retime{true};
    std::atomic<bool> m_onlyIFrame{false};
};
