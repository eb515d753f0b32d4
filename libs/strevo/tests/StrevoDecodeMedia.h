#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

#include "StrevoMedia.h"

// Decoder and playback media for Strevo's tests, on top of the shared media helpers: streams
// encoded to order, ffmpeg's own decode of them, and recordings with the decode to compare with.
namespace strevo::media {

using strevo::test::runTool;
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
// The NAL units of one access unit, each with its start code.
std::vector<QByteArray> splitNalUnits(const QByteArray &accessUnit);
int nalType(const QByteArray &nal, bool hevc);

// A recording in a device frame format made from an ffmpeg-encoded test pattern, with
// ffmpeg's own decode of the same pictures and, when asked, a sox-made A-law track (one
// 320-byte frame after every picture).
struct RecordingSpec
{
    bool hevc = false;
    int width = 352;
    int height = 288;
    int frames = 50;
    int gop = 25;
    int frameRate = 25;
    bool audio = false;
    int64_t startMs = 1700000000000;
    int format = 0; // tarvik::frames::FrameFormat
};
struct Recording
{
    QByteArray data;      // the recording
    QByteArray reference; // ffmpeg's decode, packed I420 pictures
    QByteArray alaw;      // the sound track, frame after frame
    int keyFrames = 0;
    std::vector<qint64> frameOffsets; // where each picture's frame starts in data
};
bool makeRecording(const QString &dir, const RecordingSpec &spec, Recording *out);

double psnr(const uint8_t *a, const uint8_t *b, size_t length);

} // namespace strevo::media
