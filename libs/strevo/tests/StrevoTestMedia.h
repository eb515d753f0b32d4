#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <thread>
#include <vector>

// Media made on the machine for Strevo's tests: ffmpeg and sox run in temporary folders.
namespace strevo::test {

// Runs a tool to its end; false (with its error output in *log when given) when it fails.
bool runTool(const QString &program, const QStringList &arguments, QString *log = nullptr);
QByteArray readFile(const QString &path);
bool writeFile(const QString &path, const QByteArray &data);

// Encodes a moving test pattern as a raw H.264 or H.265 elementary stream with an access unit
// delimiter before every picture and no B-frames, as surveillance encoders send it.
bool makeVideoStream(const QString &path, bool hevc, int width, int height, int frames,
                     const QString &pixelFormat = QStringLiteral("yuv420p"), int gop = 10,
                     const QStringList &encoderOptions = {});
// ffmpeg's own decode of a stream as packed I420 frames.
bool decodeWithFfmpeg(const QString &path, const QString &rawPath);

// Splits an Annex B stream into access units.
std::vector<QByteArray> splitAccessUnits(const QByteArray &stream, bool hevc);
// An Annex B stream as a private-format recording, a frame each 40 ms: the frames written, -1 when
// one could not be; frameEnds, when given, gets where each frame ends.
int recordingOf(const QByteArray &stream, bool hevc, int width, int height, std::vector<uint8_t> &out,
                std::vector<size_t> *frameEnds = nullptr);
// The NAL units of one access unit, each with its start code.
std::vector<QByteArray> splitNalUnits(const QByteArray &accessUnit);
int nalType(const QByteArray &nal, bool hevc);

// The 16-bit samples of a wave file's data chunk.
std::vector<int16_t> waveSamples(const QString &path);
// Index of the first sample louder than the noise floor (size when there is none).
size_t firstSound(const std::vector<int16_t> &samples, size_t from = 0);

// Polls until done() holds; false when it does not within the given seconds.
template <typename F>
bool waitFor(F done, int seconds = 30)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

double psnr(const uint8_t *a, const uint8_t *b, size_t length);

} // namespace strevo::test
