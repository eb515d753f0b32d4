/*
 * Receives pictures and control calls through one slot and keeps the last picture, counters and
 * digests for a test to read. Writers and readers may be on different threads, so both sides take
 * the same mutex and getters return copies. The buffer argument doubles as a command: 0 clears, 1
 * shows, and other values are the address of picture data.
 */
#include "CPictureFrame.h"

CPictureFrame::CPictureFrame(QObject *parent, bool digests)
    : QObject(parent)
    , m_keepDigests(digests)
{
}

CPictureFrame::~CPictureFrame() = default;

void CPictureFrame::slot_BufferChange(ulong buffer, int width, int height, int size)
{
    QMutexLocker lock(&m_lock);
    if (buffer == 0) {
        ++m_clears;
        m_shown = false;
        return;
    }
    if (buffer == 1) {
        m_shown = true;
        return;
    }
    // A picture has one full luma plane and half as much chroma: 352x288 needs 152064 bytes. A
    // misfit sets a lasting flag and leaves the last picture as it was.
    if (size != width * height * 3 / 2 || width <= 0 || height <= 0) {
        m_badSize = true;
        return;
    }
    m_last = QByteArray(reinterpret_cast<const char *>(buffer), size);
    m_width = width;
    m_height = height;
    ++m_pictures;
    if (m_keepDigests) {
        // The checksum has 16 bits, so different pictures can share a digest and distinctPictures
        // may count too few.
        const quint32 digest = qChecksum(m_last.constData(), uint(m_last.size()));
        m_lastCameBefore = m_digests.contains(digest);
        // Once 1000 digests are held, new contents are no longer remembered.
        if (m_digests.size() < 1000)
            m_digests.insert(digest);
    }
}

int CPictureFrame::videoDataEnd(long surface)
{
    auto *frame = reinterpret_cast<CPictureFrame *>(surface);
    if (!frame)
        return 0;
    QMutexLocker lock(&frame->m_lock);
    ++frame->m_videoEnds;
    return 1;
}

int CPictureFrame::pictures() const
{
    QMutexLocker lock(&m_lock);
    return m_pictures;
}

int CPictureFrame::width() const
{
    QMutexLocker lock(&m_lock);
    return m_width;
}

int CPictureFrame::height() const
{
    QMutexLocker lock(&m_lock);
    return m_height;
}

bool CPictureFrame::isShown() const
{
    QMutexLocker lock(&m_lock);
    return m_shown;
}

int CPictureFrame::clears() const
{
    QMutexLocker lock(&m_lock);
    return m_clears;
}

int CPictureFrame::videoEnds() const
{
    QMutexLocker lock(&m_lock);
    return m_videoEnds;
}

int CPictureFrame::distinctPictures() const
{
    QMutexLocker lock(&m_lock);
    return m_digests.size();
}

bool CPictureFrame::lastCameBefore() const
{
    QMutexLocker lock(&m_lock);
    return m_lastCameBefore;
}

bool CPictureFrame::badSize() const
{
    QMutexLocker lock(&m_lock);
    return m_badSize;
}

QByteArray CPictureFrame::lastPicture() const
{
    QMutexLocker lock(&m_lock);
    return m_last;
}

int CPictureFrame::meanLuma() const
{
    QMutexLocker lock(&m_lock);
    const qint64 lumaBytes = qint64(m_width) * m_height;
    // Returns -1 until a picture has arrived.
    if (lumaBytes <= 0 || m_last.size() < lumaBytes)
        return -1;
    qint64 sum = 0;
    for (qint64 i = 0; i < lumaBytes; ++i)
        sum += uchar(m_last[int(i)]);
    return int(sum / lumaBytes);
}
