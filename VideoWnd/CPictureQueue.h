#pragma once
// The pictures a frame has received and not yet drawn, oldest first. Buffers are exchanged,
// never copied: a picture enters by swapping with the deliverer's buffer and leaves by swapping
// with the painter's, so the few buffers of a frame circulate and are reused while the picture
// size stays. Not locked: the frame holds its lock around every call.
#include <QByteArray>
#include <array>

class CPictureQueue
{
public:
    // Planar I420 of width x height, or three full planes (a cell's reduced copy) when
    // fullChroma; generation 0 means no picture.
    struct Picture
    {
        QByteArray bytes;
        int width = 0;
        int height = 0;
        quint64 generation = 0;
        bool fullChroma = false;
        int chromaWidth() const { return fullChroma ? width : width / 2; }
        int chromaHeight() const { return fullChroma ? height : height / 2; }
        qint64 bytesNeeded() const
        {
            return qint64(width) * height + 2 * qint64(chromaWidth()) * chromaHeight();
        }
    };

    // Three pictures absorb the jitter of a stream against the display tick and a late tick
    // of a busy interface thread; a fourth arriving before any is drawn pushes the oldest out.
    static constexpr int kDepth = 3;

    int size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    // The newest picture, or null when the queue is empty.
    const Picture *newest() const;

    // Takes the picture in; `picture` gets a free buffer back. True when the oldest was pushed out.
    bool push(Picture &picture);
    // Moves the oldest picture into `into`, whose buffer the queue keeps; false when empty.
    bool pop(Picture &into);
    // Keeps only the newest picture; the number of pictures dropped.
    int dropAllButNewest();
    // Forgets every picture and frees the buffers.
    void clear();

private:
    int slot(int index) const { return (m_head + index) % kDepth; }

    std::array<Picture, kDepth> m_slots;
    int m_head = 0;
    int m_count = 0;
};
