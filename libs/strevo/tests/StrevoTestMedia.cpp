/*
 * Makes and inspects the media that the decoder and recording tests run on. The ffmpeg helpers go
 * through runTool and leave their results in files, which readFile brings back into memory as a
 * byte array. From there a stream is cut into access units and those into NAL units, with the
 * start code search and the access unit split done by tarvik::frames, or it is wrapped into a
 * recording by FrameWriter. The sample and PSNR helpers turn decoded output into values a test can
 * compare. No state is kept between calls.
 */
#include "StrevoTestMedia.h"

#include <QFile>
#include <QProcess>

#include "platform/frames/AccessUnits.h"
#include "platform/frames/FrameWriter.h"

#include <cmath>
#include <cstring>

namespace strevo::test {

bool runTool(const QString &program, const QStringList &arguments, QString *log)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(30000)) {
        if (log)
            *log = program + QStringLiteral(" did not start");
        return false;
    }
    // Closing standard input gives a tool that reads it an end of file instead of a wait for
    // input.
    process.closeWriteChannel();
    // The -1 lifts QProcess's default limit of 30 seconds, so a slow encode is not cut short.
    process.waitForFinished(-1);
    if (log)
        *log = QString::fromLocal8Bit(process.readAllStandardError());
    // The exit code means something only after a normal exit, so a crashed tool counts as failed
    // whatever its code.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty array as an empty file, so callers check
    // the size or content.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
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
    // The caller's options follow the defaults, so they can override them, and the output path has
    // to come last.
    args << encoderOptions << path;
    return runTool("ffmpeg", args);
}

bool decodeWithFfmpeg(const QString &path, const QString &rawPath)
{
    return runTool("ffmpeg", {"-v", "error", "-y", "-i", path, "-f", "rawvideo", "-pix_fmt", "yuv420p", rawPath});
}

namespace {

int headerOffset(const QByteArray &nal)
{
    // The third byte tells the start code's length: 00 00 01 67 has its header at 3, 00 00 00 01
    // 67 at 4.
    return nal.size() > 3 && nal[2] == 1 ? 3 : 4;
}

} // namespace

int nalType(const QByteArray &nal, bool hevc)
{
    const int at = headerOffset(nal);
    // Nothing follows the start code, so there is no header byte to read.
    if (at >= nal.size())
        return -1;
    const auto byte = static_cast<uint8_t>(nal[at]);
    // H.265 keeps the type in the six bits below the top one, H.264 in the low five: 0x40 gives 32
    // (VPS), 0x67 gives 7 (SPS).
    return hevc ? (byte >> 1) & 0x3F : byte & 0x1F;
}

std::vector<QByteArray> splitNalUnits(const QByteArray &accessUnit)
{
    std::vector<QByteArray> nals;
    const std::vector<size_t> offsets = tarvik::frames::startCodes(
        reinterpret_cast<const uint8_t *>(accessUnit.constData()), size_t(accessUnit.size()));
    for (size_t i = 0; i < offsets.size(); ++i) {
        const int begin = int(offsets[i]);
        // A unit ends where the next start code begins, the last one at the end of the data; bytes
        // before the first start code belong to no unit.
        const int end = i + 1 < offsets.size() ? int(offsets[i + 1]) : accessUnit.size();
        nals.push_back(accessUnit.mid(begin, end - begin));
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

int recordingOf(const QByteArray &stream, bool hevc, int width, int height, std::vector<uint8_t> &out,
                std::vector<size_t> *frameEnds)
{
    using namespace tarvik::frames;
    const auto *data = reinterpret_cast<const uint8_t *>(stream.constData());
    const VideoCodec codec = hevc ? VideoCodec::H265 : VideoCodec::H264;
    FrameWriter writer(FrameFormat::Private);
    int i = 0;
    for (const AccessUnit &unit : splitAccessUnits(data, size_t(stream.size()), codec)) {
        VideoFrame frame;
        frame.codec = codec;
        frame.data = data + unit.offset;
        frame.size = unit.size;
        frame.key = unit.key;
        frame.width = width;
        frame.height = height;
        // The frame count also drives the clock: the third frame has i = 2 and lies 80 ms after
        // the first.
        frame.timeMs = 1700000000000 + 40 * i++;
        if (!writer.appendVideo(frame, out))
            return -1;
        if (frameEnds)
            frameEnds->push_back(out.size());
    }
    return i;
}

std::vector<int16_t> waveSamples(const QString &path)
{
    const QByteArray wav = readFile(path);
    // The first 12 bytes are the RIFF header; after it each chunk has a four-byte name and a
    // four-byte size.
    for (int at = 12; at + 8 <= wav.size();) {
        quint32 size = 0;
        std::memcpy(&size, wav.constData() + at + 4, 4);
        if (wav.mid(at, 4) == "data") {
            // The samples run to the end of the file, whatever size the chunk header gives.
            std::vector<int16_t> samples((wav.size() - at - 8) / 2);
            std::memcpy(samples.data(), wav.constData() + at + 8, samples.size() * 2);
            return samples;
        }
        // Steps over header and body: a 16-byte format chunk at 12 leads to the next chunk at 36.
        at += 8 + int(size);
    }
    return {};
}

size_t firstSound(const std::vector<int16_t> &samples, size_t from)
{
    for (size_t i = from; i < samples.size(); ++i)
        if (std::abs(samples[i]) > 64)
            return i;
    return samples.size();
}

double psnr(const uint8_t *a, const uint8_t *b, size_t length)
{
    double sum = 0;
    for (size_t i = 0; i < length; ++i) {
        const double d = double(a[i]) - double(b[i]);
        sum += d * d;
    }
    // Equal buffers would divide by zero below; infinity passes any "greater than" check. A
    // difference of 1 in each byte gives about 48.1 dB.
    if (sum == 0)
        return INFINITY;
    const double mse = sum / double(length);
    return 10.0 * std::log10(255.0 * 255.0 / mse);
}

} // namespace strevo::test
