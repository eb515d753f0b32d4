#pragma once
#include <QByteArray>
#include <QFont>
#include <QStringList>

class QImage;

// The 1-bit bitmaps of the channel title and the OSD lines, for devices that cannot draw text:
// each line in its own band, rows top first, the leftmost pixel in a byte's top bit, rows
// following each other without padding.
struct TitleBitmap
{
    static constexpr int CanvasWidth = 1540;
    static constexpr int Band = 24;        // rows of one line
    static constexpr int Room = 36864;     // bytes for rows in a bitmap block

    int width = 0;                         // pixels, a multiple of 8 unless cut at the canvas
    int height = 0;
    QByteArray rows;                       // width x height / 8 bytes

    // Renders the lines, line i into rows band x i .. band x i + band - 1.
    static TitleBitmap render(const QStringList &lines, int band = Band);
    // Packs the canvas's first width columns and height rows: a pixel with a red, green or blue
    // above 199 is background, anything else ink.
    static QByteArray pack(const QImage &canvas, int width, int height);
    static QFont font();

    // A bitmap block: width, height, then the rows; the block's bytes after them stay.
    void store(char *block) const;
};
