#pragma once
// Real media for Strevo tests: elementary streams made by ffmpeg and G.711 sound made by sox at
// test time in a temporary folder, and recordings in the device formats built from them with the
// frame writer, together with what each frame must parse back to.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "StrevoTestMedia.h"
#include "platform/frames/FrameWriter.h"

namespace strevo::test {

using Bytes = std::vector<uint8_t>;
using tarvik::frames::FrameFormat;
using tarvik::frames::VideoCodec;

// The temporary folder of this test process (removed at exit).
QString mediaDir();
Bytes readBytes(const QString &path);
bool writeBytes(const QString &path, const Bytes &bytes);

// Generated once per process.
const Bytes &h264Stream(); // 1280 x 720, 25 fps, 4 s, a key frame every 25 frames
const Bytes &h265Stream(); // 320 x 240, 25 fps, 2 s, a key frame every 25 frames
const Bytes &alawSound();  // 8 kHz A-law, 4 s of a 440 Hz tone
// A stream made with the given ffmpeg output arguments from a test pattern (cached by name).
const Bytes &ffmpegMedia(const QString &name, const QStringList &outputArgs, const QString &size = "320x240",
                         double seconds = 2.0);

struct ExpectedFrame
{
    uint32_t frameType = 0; // 1 video, 2 audio
    bool key = false;
    Bytes payload;
    int64_t timeMs = 0;
    size_t offset = 0; // where the frame begins in the recording
    size_t length = 0; // its bytes, header included
};

struct Recording
{
    Bytes bytes;
    std::vector<ExpectedFrame> frames;
    int width = 0;
    int height = 0;
    int frameRate = 25;
    VideoCodec codec = VideoCodec::H264;
};

// One elementary stream of a recording and the picture size its frame headers announce.
struct StreamPart
{
    const Bytes *stream = nullptr;
    VideoCodec codec = VideoCodec::H264;
    int width = 0;
    int height = 0;
};

struct RecordingSpec
{
    FrameFormat format = FrameFormat::Private;
    VideoCodec codec = VideoCodec::H264;
    int width = 1280;
    int height = 720;
    int frameRate = 25;
    int64_t startMs = 0;   // default: 2026-03-14 10:20:30 local time
    bool withAudio = true; // one 320-byte A-law frame after each video frame
    size_t maxFrames = 0;  // 0: all
    bool fileHeader = false; // begin with the format's file header (a "TQAV" block when framed)
};

Recording buildRecording(const RecordingSpec &spec);
// A recording of several streams one after the other (the description's codec and size are ignored).
Recording buildRecording(const RecordingSpec &spec, const std::vector<StreamPart> &parts);

// An elementary stream with B-frames made by x264 or x265 from a test pattern (cached by name):
// frames pictures, a key frame every gop pictures, H.265 with open groups.
const Bytes &bFrameStream(const QString &name, VideoCodec codec, int width, int height, int frames, int gop = 25);
// A program stream written by ffmpeg's muxer ("vob": MPEG-2, "mpeg": MPEG-1 system stream) from
// x264 or x265 with B-frames, with MP2 sound when asked; its video copied out as an elementary
// stream.
struct ProgramStream
{
    Bytes bytes;
    Bytes video;
};
struct ProgramStreamSpec
{
    const char *name; // of the file, cached by it
    const char *muxer;
    VideoCodec codec;
    bool withSound;
};
const ProgramStream &programStream(const ProgramStreamSpec &spec, int frames);
// A stream made before under source, put by ffmpeg into the given container as it is (cached by
// name).
const Bytes &remuxed(const QString &name, const QString &source, const QString &muxer);
// The same MPEG-2 program stream with every PES time stamp taken out (its header keeps its length,
// the stamps' bytes become stuffing), as streams of encoders that stamp nothing.
Bytes withoutTimeStamps(const Bytes &programStream);
// ffmpeg's decode of a stream, one MD5 (hex) per picture in display order (-f framemd5).
QStringList frameMd5(const Bytes &stream, VideoCodec codec);
// The MD5 (hex) of a picture as -f framemd5 computes it.
QString pictureMd5(const char *data, size_t length);
int64_t localTimeMs(int year, int month, int day, int hour, int minute, int second);

} // namespace strevo::test
