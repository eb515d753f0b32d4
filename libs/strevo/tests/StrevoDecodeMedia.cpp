/*
 * Drives ffmpeg and sox to make test media, takes encoded streams apart and measures how far two
 * decodes differ. makeRecording joins the steps: it encodes a pattern to a file, decodes that same
 * file as the reference, then wraps every access unit of it in a device frame, so picture i of the
 * reference belongs to frame i of the recording. The tools exchange data through files in the
 * caller's folder, which a second run there overwrites. Failures come back as false, and the
 * output may then be partly filled.
 */
#include "StrevoDecodeMedia.h"

#include "platform/frames/AccessUnits.h"
#include "platform/frames/FrameWriter.h"


#include <cmath>

namespace strevo::media {

QByteArray readFile(const QString &path)
{
    const strevo::test::Bytes bytes = strevo::test::readFile(path);
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
}

bool writeFile(const QString &path, const QByteArray &data)
{
    return strevo::test::writeFile(path, strevo::test::Bytes(data.begin(), data.end()));
}

bool makeVideoStream(const QString &path, bool hevc, int width, int height, int frames,
                     const QString &pixelFormat, int gop, const QStringList &encoderOptions)
{
    QStringList args{"-v", "error", "-y", "-f", "lavfi", "-i",
                     QStringLiteral("testsrc2=size=%1x%2:rate=25").arg(width).arg(height),
                     "-frames:v", QString::number(frames), "-pix_fmt", pixelFormat};
    if (hevc)
        args << "-c:v" << "libx265" << "-x265-params"
             << QStringLiteral("aud=1:bframes=0:keyint=%1:min-keyint=%1:log-level=error").arg(gop) << "-f" << "hevc";
    else
        args << "-c:v" << "libx264" << "-bf" << "0" << "-g" << QString::number(gop) << "-x264-params" << "aud=1"
             << "-f" << "h264";
    // These go last before the path because ffmpeg applies output options to the file that follows
    // them.
    args << encoderOptions << path;
    return runTool("ffmpeg", args);
}

// A yuv420p picture takes width * height * 3 / 2 bytes, so picture n of a 352x288 stream starts at
// n * 152064 in the raw file.
bool decodeWithFfmpeg(const QString &path, const QString &rawPath)
{
    return runTool("ffmpeg", {"-v", "error", "-y", "-i", path, "-f", "rawvideo", "-pix_fmt", "yuv420p", rawPath});
}

namespace {

// Offsets of every start code (00 00 01, or 00 00 00 01 counted from its first zero).
std::vector<int> startCodes(const QByteArray &data)
{
    std::vector<int> offsets;
    const auto *p = reinterpret_cast<const uint8_t *>(data.constData());
    for (int i = 0; i + 3 <= data.size(); ++i) {
        if (p[i] == 0 && p[i + 1] == 0 && p[i + 2] == 1) {
            // In 00 00 00 01 the match comes at the second zero, so the offset steps back one to
            // take in the first.
            offsets.push_back(i > 0 && p[i - 1] == 0 ? i - 1 : i);
            i += 2;
        }
    }
    return offsets;
}

// Expects a unit that begins with its start code, as splitNalUnits cuts them. One of three bytes
// or fewer gives 4, which is past its end and makes nalType return -1.
int headerOffset(const QByteArray &nal)
{
    return nal.size() > 3 && nal[2] == 1 ? 3 : 4;
}

} // namespace

int nalType(const QByteArray &nal, bool hevc)
{
    const int at = headerOffset(nal);
    if (at >= nal.size())
        return -1;
    const auto byte = static_cast<uint8_t>(nal[at]);
    // H.265 keeps the type in bits 1 to 6, so 0x40 gives 32; H.264 keeps it in the low five, so
    // 0x65 gives 5.
    return hevc ? (byte >> 1) & 0x3F : byte & 0x1F;
}

// Each unit runs up to the next start code and the last one to the end. Bytes before the first
// start code are dropped, and input without one gives an empty list.
std::vector<QByteArray> splitNalUnits(const QByteArray &accessUnit)
{
    std::vector<QByteArray> nals;
    const std::vector<int> offsets = startCodes(accessUnit);
    for (size_t i = 0; i < offsets.size(); ++i) {
        const int end = i + 1 < offsets.size() ? offsets[i + 1] : accessUnit.size();
        nals.push_back(accessUnit.mid(offsets[i], end - offsets[i]));
    }
    return nals;
}

std::vector<QByteArray> splitAccessUnits(const QByteArray &stream, bool hevc)
{
    std::vector<QByteArray> units;
    const auto *data = reinterpret_cast<const uint8_t *>(stream.constData());
    for (const auto &unit : tarvik::frames::splitAccessUnits(
             data, size_t(stream.size()), hevc ? tarvik::frames::VideoCodec::H265 : tarvik::frames::VideoCodec::H264))
        units.push_back(stream.mid(int(unit.offset), int(unit.size)));
    return units;
}

bool makeRecording(const QString &dir, const RecordingSpec &spec, Recording *out)
{
    using namespace tarvik::frames;
    const QString stream = dir + "/recording.es", reference = dir + "/recording.yuv";
    if (!makeVideoStream(stream, spec.hevc, spec.width, spec.height, spec.frames, "yuv420p", spec.gop)
        || !decodeWithFfmpeg(stream, reference))
        return false;
    out->reference = readFile(reference);
    if (spec.audio) {
        const QString alaw = dir + "/recording.al";
        // At 8000 one-byte samples a second, 0.04 s is 320 bytes, so 50 frames get 16000 bytes,
        // one block per picture.
        if (!runTool("sox", {"-n", "-t", "raw", "-r", "8000", "-e", "a-law", "-b", "8", "-c", "1", alaw, "synth",
                             QString::number(spec.frames * 0.04), "sine", "300-3000", "vol", "0.8"}))
            return false;
        out->alaw = readFile(alaw);
    }
    // The units hold only offsets and the frames point into these bytes, so es has to live until
    // the last append.
    const QByteArray es = readFile(stream);
    const auto *bytes = reinterpret_cast<const uint8_t *>(es.constData());
    const auto units = splitAccessUnits(bytes, size_t(es.size()), spec.hevc ? VideoCodec::H265 : VideoCodec::H264);
    // The loop indexes units by picture number, so the split must find exactly one unit per
    // picture.
    if (int(units.size()) != spec.frames)
        return false;
    FrameWriter writer(static_cast<FrameFormat>(spec.format));
    std::vector<uint8_t> data;
    out->keyFrames = 0;
    out->frameOffsets.clear();
    for (int i = 0; i < spec.frames; ++i) {
        VideoFrame frame;
        frame.data = bytes + units[i].offset;
        frame.size = units[i].size;
        frame.key = units[i].key;
        frame.codec = spec.hevc ? VideoCodec::H265 : VideoCodec::H264;
        frame.width = spec.width;
        frame.height = spec.height;
        frame.frameRate = spec.frameRate;
        // Multiplying before dividing keeps rounding from adding up: at 30 fps the times are 0,
        // 33, 66, 100 ms. The frame rate must not be zero.
        frame.timeMs = spec.startMs + i * 1000 / spec.frameRate;
        out->frameOffsets.push_back(qint64(data.size()));
        if (!writer.appendVideo(frame, data))
            return false;
        out->keyFrames += frame.key;
        // Only whole blocks are written, so pictures beyond the end of the sound get none.
        if (spec.audio && (i + 1) * 320 <= out->alaw.size()) {
            AudioFrame sound;
            sound.data = reinterpret_cast<const uint8_t *>(out->alaw.constData()) + i * 320;
            sound.size = 320;
            sound.timeMs = frame.timeMs;
            if (!writer.appendAudio(sound, data))
                return false;
        }
    }
    out->data = QByteArray(reinterpret_cast<const char *>(data.data()), int(data.size()));
    return true;
}

// Works on 8-bit samples with a peak of 255: if all differ by 1, the mean square error is 1 and
// the result about 48.13 dB. Equal buffers, and a length of 0, give infinity.
double psnr(const uint8_t *a, const uint8_t *b, size_t length)
{
    double sum = 0;
    for (size_t i = 0; i < length; ++i) {
        const double d = double(a[i]) - double(b[i]);
        sum += d * d;
    }
    if (sum == 0)
        return INFINITY;
    const double mse = sum / double(length);
    return 10.0 * std::log10(255.0 * 255.0 / mse);
}

} // namespace strevo::media
