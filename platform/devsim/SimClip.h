#pragma once
// A loop of H.264 pictures of one channel's test pattern, encoded once when the simulator starts
// and then sent again and again with fresh headers and times. Every loop starts with an IDR
// picture and has one every `gop` pictures, so any whole second of a loop can be decoded alone.
#include <QByteArray>
#include <QVector>
#include <memory>

struct SimClipRequest
{
    int width = 0;
    int height = 0;
    QByteArray device;
    QByteArray channel;
    int frames = 50;
    int crf = 26;          // the encoder's constant quality: higher is smaller
    // Seen through a fisheye lens whose circle lies here (radius 0: a plain camera).
    int lensX = 0;
    int lensY = 0;
    int lensRadius = 0;
    // B-frames between reference pictures (0: none, as live streams have). Every group still
    // ends with its own reference picture, which a decoder holds until the next group comes.
    int bFrames = 0;
};

struct SimClip
{
    int width = 0;
    int height = 0;
    int frameRate = 25;
    int gop = 25;
    int lensX = 0;               // the fisheye circle, radius 0 without a lens
    int lensY = 0;
    int lensRadius = 0;
    QVector<QByteArray> units;   // access units, Annex B
    QVector<bool> key;
    QVector<qint64> framed;      // framed[i]: bytes of pictures 0 .. i-1 in the private frame format
    SimClipRequest made;         // what it was encoded from

    int frames() const { return units.size(); }
    // Bytes of pictures [first, last) of the loop played on and on, in the private frame format.
    qint64 bytesOf(qint64 first, qint64 last) const;
    // The private frame format's header bytes of a key and of another picture.
    static constexpr int KeyHeader = 16;
    static constexpr int OtherHeader = 8;
};

// Encodes with libavcodec's H.264 encoder; null with `error` set when no encoder works.
std::shared_ptr<const SimClip> encodeSimClip(const SimClipRequest &request, QString *error);
// Encodes all requests on as many threads as the machine has; the results in request order.
QVector<std::shared_ptr<const SimClip>> encodeSimClips(const QVector<SimClipRequest> &requests, QString *error);
// The same loop with B-frames, encoded at its first use and kept; the clip itself when that fails.
std::shared_ptr<const SimClip> withBFrames(const std::shared_ptr<const SimClip> &clip);
