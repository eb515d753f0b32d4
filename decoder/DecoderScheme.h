#pragma once
// One video-wall scheme and its decoder boxes, as the scheme file keeps them and the wall
// scene edits them in place. Wall coordinates run 0..2000 by 0..1000.
#include <QList>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QtGlobal>

// One decoder box of a scheme.
struct DECODER_WND
{
    qint64 devID = 0; // the facade's device id of the decoder
    QRect rect;       // null until placed; right = left + width - 1
    QString name;     // the decoder's name when the box was placed
};

// One named scheme; it owns its window records.
struct PREPROGRAM
{
    PREPROGRAM() = default;
    PREPROGRAM(const PREPROGRAM &) = delete;
    PREPROGRAM &operator=(const PREPROGRAM &) = delete;
    ~PREPROGRAM() { qDeleteAll(windows); }

    int id = 0;
    bool used = false; // the scheme the page showed last
    QString name;
    QList<DECODER_WND *> windows;
};

namespace DecoderWall {

// The wall area; boxes keep their painted rectangle inside it.
inline constexpr int kWidth = 2000;
inline constexpr int kHeight = 1000;
inline QRectF area() { return QRectF(0, 0, kWidth, kHeight); }

// A box's fill colour by its decoder's connection state.
inline constexpr QRgb kConnectedColor = 0xff3187c2;    // rgb(49,135,194), also every new box
inline constexpr QRgb kDisconnectedColor = 0xff7f7f7f; // rgb(127,127,127)

// The size of a box dropped on the wall.
inline constexpr int kDefaultBoxWidth = 100;
inline constexpr int kDefaultBoxHeight = 80;

} // namespace DecoderWall
