#pragma once
// A video surface for tests and benchmarks: the by-name slot of the program's frames, keeping a
// copy of the last picture and counting what arrived. Pictures come on decoding threads.
#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QSet>

class CPictureFrame : public QObject
{
    Q_OBJECT
public:
    // `digests`: tell pictures apart (costs a checksum of each); benchmarks go without.
    explicit CPictureFrame(QObject *parent = nullptr, bool digests = true);
    ~CPictureFrame() override;

    int pictures() const;
    int width() const;
    int height() const;
    bool isShown() const;              // 1 came after the last 0
    int clears() const;                // calls with 0
    int videoEnds() const;
    int distinctPictures() const;      // different contents among those received
    bool lastCameBefore() const;       // the last picture's contents had been received before it
    bool badSize() const;              // a size that does not fit width x height came
    QByteArray lastPicture() const;
    // The mean luma of the last picture.
    int meanLuma() const;

    // The end-of-video callback: the surface is a CPictureFrame.
    static int videoDataEnd(long surface);

public slots:
    void slot_BufferChange(ulong buffer, int width, int height, int size);

private:
    mutable QMutex m_lock;
    const bool m_keepDigests;
    int m_pictures = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_shown = false;
    int m_clears = 0;
    int m_videoEnds = 0;
    bool m_badSize = false;
    bool m_lastCameBefore = false;
    QByteArray m_last;
    QSet<quint32> m_digests;
};
