/*
 * Draws a test pattern picture by picture, encodes it to H.264 and keeps the access units in
 * memory. encodeSimClip does the work for one request: it feeds the encoder, gathers units and key
 * flags, checks where the key frames fell and builds the running byte sums that bytesOf needs.
 * encodeSimClips spreads requests over threads, and withBFrames encodes a second version of a clip
 * from the request stored in it. Finished clips are handed out as shared pointers to const, so one
 * loop can serve several users.
 */
#include "SimClip.h"

#include <QMutex>
#include <QString>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <thread>
#include <vector>

#include "SimPattern.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

namespace {

// Owns the three libavcodec objects, so every early return of encodeSimClip frees them; the free
// functions accept objects that were never allocated.
struct CodecContext
{
    AVCodecContext *ctx = nullptr;
    AVFrame *frame = nullptr;
    AVPacket *packet = nullptr;
    ~CodecContext()
    {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&ctx);
    }
};

// Empties the encoder after each frame sent. EAGAIN means that it wants another frame and EOF that
// it is flushed; both are normal ends. One call may add no unit or several, since B-frames hold
// pictures back.
bool takePackets(CodecContext &c, SimClip *clip)
{
    for (;;) {
        const int r = avcodec_receive_packet(c.ctx, c.packet);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return true;
        if (r < 0)
            return false;
        // Copies the bytes, because the packet's buffer is given back below.
        clip->units.append(QByteArray(reinterpret_cast<const char *>(c.packet->data), c.packet->size));
        clip->key.append((c.packet->flags & AV_PKT_FLAG_KEY) != 0);
        av_packet_unref(c.packet);
    }
}

} // namespace

qint64 SimClip::bytesOf(qint64 first, qint64 last) const
{
    const qint64 n = frames();
    if (n == 0 || last <= first)
        return 0;
    // Whole loops plus the rest of the last one. With 50 pictures, [40, 110) is 2 * framed[50] +
    // framed[10] - framed[40]. `first` must not be negative, or the remainder would be a negative
    // index.
    const auto upTo = [&](qint64 k) { return (k / n) * framed[n] + framed[int(k % n)]; };
    return upTo(last) - upTo(first);
}

std::shared_ptr<const SimClip> encodeSimClip(const SimClipRequest &r, QString *error)
{
    // libx264 comes first because the options set below are its own. Their results are not
    // checked, so another H.264 encoder may open without them; the key frame check at the end
    // still applies.
    const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
    if (!codec)
        codec = avcodec_find_encoder(AV_CODEC_ID_H264);
    if (!codec) {
        *error = QStringLiteral("libavcodec has no H.264 encoder");
        return nullptr;
    }
    auto clip = std::make_shared<SimClip>();
    // Rounds odd sizes down, 641 to 640, because 4:2:0 chroma has half the width and height.
    clip->width = r.width & ~1;
    clip->height = r.height & ~1;
    clip->lensX = r.lensX;
    clip->lensY = r.lensY;
    clip->lensRadius = r.lensRadius;
    clip->made = r;
    CodecContext c;
    c.ctx = avcodec_alloc_context3(codec);
    c.frame = av_frame_alloc();
    c.packet = av_packet_alloc();
    if (!c.ctx || !c.frame || !c.packet) {
        *error = QStringLiteral("out of memory");
        return nullptr;
    }
    c.ctx->width = clip->width;
    c.ctx->height = clip->height;
    c.ctx->time_base = AVRational{1, clip->frameRate};
    c.ctx->framerate = AVRational{clip->frameRate, 1};
    c.ctx->pix_fmt = AV_PIX_FMT_YUV420P;
    c.ctx->gop_size = clip->gop;
    // The shortest and the longest key frame distance are equal, which together with scenecut=0
    // fixes the rhythm.
    c.ctx->keyint_min = clip->gop;
    c.ctx->max_b_frames = std::max(0, r.bFrames);
    c.ctx->thread_count = 1;
    // Parameter sets with every IDR picture and no scene cuts: a loop can start at any key frame.
    av_opt_set(c.ctx->priv_data, "preset", "ultrafast", 0);
    // The zerolatency tuning is meant for streams without B-frames, so it is left out when they
    // are asked for.
    if (r.bFrames <= 0)
        av_opt_set(c.ctx->priv_data, "tune", "zerolatency", 0);
    av_opt_set(c.ctx->priv_data, "crf", QByteArray::number(r.crf).constData(), 0);
    av_opt_set(c.ctx->priv_data, "x264-params", "scenecut=0:repeat-headers=1", 0);
    if (avcodec_open2(c.ctx, codec, nullptr) < 0) {
        *error = QStringLiteral("cannot open the H.264 encoder for %1x%2").arg(clip->width).arg(clip->height);
        return nullptr;
    }
    c.frame->format = AV_PIX_FMT_YUV420P;
    c.frame->width = clip->width;
    c.frame->height = clip->height;
    if (av_frame_get_buffer(c.frame, 0) < 0) {
        *error = QStringLiteral("out of memory");
        return nullptr;
    }
    // Through a lens the pattern is drawn flat first, then projected into the frame.
    std::unique_ptr<simpattern::FishEyeLens> lens;
    QByteArray flat;
    if (r.lensRadius > 0) {
        lens = std::make_unique<simpattern::FishEyeLens>(clip->width, clip->height, r.lensX, r.lensY, r.lensRadius);
        // One byte of Y per pixel and a quarter each of U and V: 640 x 480 takes 460800 bytes.
        flat.resize(clip->width * clip->height * 3 / 2);
    }
    for (int i = 0; i < r.frames; ++i) {
        // The encoder may still hold the last picture's buffer. This can swap in a new one, so the
        // plane pointers must be read after it.
        if (av_frame_make_writable(c.frame) < 0) {
            *error = QStringLiteral("out of memory");
            return nullptr;
        }
        simpattern::Planes p;
        p.y = c.frame->data[0];
        p.u = c.frame->data[1];
        p.v = c.frame->data[2];
        p.yStride = c.frame->linesize[0];
        p.uvStride = c.frame->linesize[1];
        p.width = clip->width;
        p.height = clip->height;
        if (lens) {
            simpattern::Planes f;
            f.y = reinterpret_cast<uint8_t *>(flat.data());
            f.u = f.y + clip->width * clip->height;
            f.v = f.u + (clip->width / 2) * (clip->height / 2);
            f.yStride = clip->width;
            f.uvStride = clip->width / 2;
            f.width = clip->width;
            f.height = clip->height;
            simpattern::draw(f, i, r.frames, clip->frameRate, r.device, r.channel);
            lens->project(f, p);
        } else {
            simpattern::draw(p, i, r.frames, clip->frameRate, r.device, r.channel);
        }
        // The time base is one picture, so the index is the time stamp.
        c.frame->pts = i;
        c.frame->pict_type = i % clip->gop == 0 ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
        if (avcodec_send_frame(c.ctx, c.frame) < 0 || !takePackets(c, clip.get())) {
            *error = QStringLiteral("the H.264 encoder failed");
            return nullptr;
        }
    }
    // A null frame flushes the encoder; without it the pictures it still holds would be missing
    // from the loop.
    if (avcodec_send_frame(c.ctx, nullptr) < 0 || !takePackets(c, clip.get())) {
        *error = QStringLiteral("the H.264 encoder failed");
        return nullptr;
    }
    // Every picture must have given one unit, and units 0, 25, 50 and so on, with a gop of 25,
    // must be exactly the key ones; senders that start a loop at a key frame rely on it.
    bool keysInPlace = clip->frames() == r.frames;
    for (int i = 0; keysInPlace && i < clip->frames(); ++i)
        keysInPlace = clip->key[i] == (i % clip->gop == 0);
    if (!keysInPlace) {
        *error = QStringLiteral("the encoder did not place its key frames every %1 pictures").arg(clip->gop);
        return nullptr;
    }
    // One entry more than there are pictures, so the last is the size of the whole loop. A key
    // unit of 1000 bytes and another of 200 give 0, 1016 and 1224.
    clip->framed.resize(clip->frames() + 1);
    clip->framed[0] = 0;
    for (int i = 0; i < clip->frames(); ++i)
        clip->framed[i + 1] = clip->framed[i] + clip->units[i].size() + (clip->key[i] ? SimClip::KeyHeader : SimClip::OtherHeader);
    return clip;
}

std::shared_ptr<const SimClip> withBFrames(const std::shared_ptr<const SimClip> &clip)
{
    static QMutex lock;
    static std::map<const SimClip *, std::shared_ptr<const SimClip>> made;
    if (!clip || clip->made.bFrames > 0)
        return clip;
    // Held while encoding, so a clip is encoded once even if several threads ask together; callers
    // for other clips wait as well.
    QMutexLocker locker(&lock);
    std::shared_ptr<const SimClip> &twin = made[clip.get()];
    if (!twin) {
        SimClipRequest request = clip->made;
        request.bFrames = 3;
        QString error;
        twin = encodeSimClip(request, &error);
        if (!twin) {
            std::fprintf(stderr, "devsim: no B-frame loop: %s\n", qPrintable(error));
            // Storing the plain clip also remembers the failure, and later calls do not try again.
            twin = clip;
        }
    }
    return twin;
}

QVector<std::shared_ptr<const SimClip>> encodeSimClips(const QVector<SimClipRequest> &requests, QString *error)
{
    // This setting holds for the whole process.
    av_log_set_level(AV_LOG_ERROR);
    QVector<std::shared_ptr<const SimClip>> clips(requests.size());
    std::atomic<int> next{0};
    QMutex errorLock;
    const int threads = std::max(1, std::min(QThread::idealThreadCount(), int(requests.size())));
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            // The shared counter gives each index to one thread, which writes only its own slot of
            // `clips`; only the error text needs the lock. After several failures it holds the one
            // written last.
            for (int i = next++; i < requests.size(); i = next++) {
                QString failure;
                clips[i] = encodeSimClip(requests[i], &failure);
                if (!clips[i]) {
                    QMutexLocker lock(&errorLock);
                    *error = failure;
                }
            }
        });
    }
    // The threads use locals of this function by reference, so all must end before the results are
    // read or the function returns.
    for (std::thread &t : pool)
        t.join();
    // One failed clip makes the whole result empty.
    for (const auto &clip : clips) {
        if (!clip)
            return {};
    }
    return clips;
}
