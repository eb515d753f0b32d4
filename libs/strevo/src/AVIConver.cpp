/*
 * Writes parsed frames into an AVI file, either one at a time between start and stop, or from a
 * whole source file read on a separate thread. For a file, ConvertFile opens the target with start
 * and StartConvert launches the thread, whose loop parses block by block and which ends by calling
 * stop itself. m_busy marks the time from launch until the target is closed; m_stopRequested ends
 * the loop early.
 */
#include "AVIConver.h"

#include <cstdio>
#include <vector>

#include "AutoLock.h"
#include "OSTime.h"
#include "StrevoAvi.h"

AVIConver::~AVIConver()
{
    // The flag goes first so that the wait lasts until the next block, not the end of the source.
    // The thread uses this object's members, so it must have ended before they go.
    m_stopRequested = true;
    WaitForSingleObjectEx(&m_thread, -1);
    AutoLock lock(m_lock);
    if (m_writer) {
        aviConv_free(m_writer);
        m_writer = nullptr;
    }
}

int AVIConver::start(const char *path)
{
    AutoLock lock(m_lock);
    // A failed open leaves the state idle, and proc then refuses frames.
    m_state = kIdle;
    if (m_writer) {
        aviConv_free(m_writer);
        m_writer = nullptr;
    }
    m_writer = aviConv_init(path);
    if (!m_writer)
        return -1;
    m_state = kWriting;
    return 1;
}

int AVIConver::stop()
{
    AutoLock lock(m_lock);
    // A second call finds no writer and still answers 1.
    if (m_writer) {
        aviConv_free(m_writer);
        m_writer = nullptr;
    }
    // A conversion still running ends at its next block.
    m_stopRequested = true;
    m_state = kStopped;
    return 1;
}

int AVIConver::proc(H264_FRAME_INFO *frame)
{
    if (!frame || m_state != kWriting)
        return -1;
    if (frame->frameType == STREVO_FRAME_VIDEO || frame->frameType == STREVO_FRAME_AUDIO)
        aviConv_addFrame(m_writer, frame->frameStart, (unsigned long)frame->frameLength, frame);
    // The writer's own answer is not passed on: a frame it refuses, such as one before the first
    // I-frame, also gives 0.
    return 0;
}

int AVIConver::StartConvert(const char *source, ProgressFn callback, long user)
{
    if (!source || m_busy)
        return 0;
    // The previous conversion thread has finished its work; its registration ends here.
    WaitForSingleObjectEx(&m_thread, -1);
    AutoLock lock(m_lock);
    m_source.assign(source, std::min(std::char_traits<char>::length(source), kMaxSourcePath));
    m_callback = callback;
    m_user = user;
    // Each conversion ends in stop, which sets this flag; left set, it would end the next one
    // before its first read.
    m_stopRequested = false;
    // Set before the thread exists, because the thread clears it: set afterwards, it could stay
    // true after a very short conversion and waitIdle would never return.
    m_busy = true;
    if (CreateThreadEx(&m_thread, 0, &AVIConver::ConvertFileThreadFunc, this, 0, nullptr) != 0) {
        m_busy = false;
        return 0;
    }
    return 1;
}

void AVIConver::waitIdle()
{
    while (m_busy)
        sleep_ms(40);
}

int AVIConver::ConvertFile(const char *source, const char *target, ProgressFn callback, long user)
{
    if (!source || !target)
        return 0;
    AutoLock serial(m_convertLock);
    // Must come before start, which would close the writer of a conversion still running.
    waitIdle();
    if (start(target) != 1)
        return 0;
    if (StartConvert(source, callback, user) != 1) {
        stop();
        return 0;
    }
    return 1;
}

void *AVIConver::ConvertFileThreadFunc(void *self)
{
    auto *converter = static_cast<AVIConver *>(self);
    converter->runConversion();
    // Completes the file (or closes it when the source could not be read) and counts as idle.
    converter->stop();
    // Cleared last: a waiting ConvertFile may open its own writer at once, and a later stop would
    // close that one.
    converter->m_busy = false;
    return nullptr;
}

void AVIConver::runConversion()
{
    FILE *source = std::fopen(m_source.c_str(), "rb");
    if (!source)
        return;
    std::fseek(source, 0, SEEK_END);
    const unsigned long total = (unsigned long)(uint32_t(std::ftell(source)));
    std::fseek(source, 0, SEEK_SET);
    void *parser = H264_PARSER_Create(0);
    std::vector<unsigned char> block(STREVO_PARSER_MAX_BLOCK);
    unsigned long done = 0;
    bool key = false;
    size_t n = 0;
    while (!m_stopRequested && (n = std::fread(block.data(), 1, block.size(), source)) > 0) {
        done += (unsigned long)n;
        if (H264_PARSER_InputData(parser, block.data(), int(n)) == 0) {
            while (H264_FRAME_INFO *f = H264_PARSER_GetNextFrame(parser)) {
                if (f->frameLength == 0 || f->frameType == STREVO_FRAME_INFO)
                    continue;
                if (f->payloadLength == 0) {
                    // Later pictures build on the broken one, so everything, sound included, is
                    // left out until the next I-frame: of I P broken P I, the writer gets I P I.
                    key = false;
                    continue;
                }
                if (f->frameType == STREVO_FRAME_VIDEO && f->subType == 0)
                    key = true;
                if (key) {
                    // Locked for each frame, as stop may release the writer from another thread
                    // between two frames.
                    AutoLock lock(m_lock);
                    if (m_writer)
                        aviConv_addFrame(m_writer, f->frameStart, (unsigned long)f->frameLength, f);
                }
            }
        }
        if (m_callback)
            m_callback(done, total, m_user);
    }
    // An empty source reports 0 of 0 once; a stopped conversion gets no final report.
    if (m_callback && !m_stopRequested)
        m_callback(total, total, m_user);
    H264_PARSER_Destroy(parser);
    std::fclose(source);
}
