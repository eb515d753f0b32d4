#include "CVideoFrame.h"

#include <QDebug>
#include <QMutexLocker>

CVideoFrame::CVideoFrame(QWidget *parent, int mode)
    : QGLWidget(parent)
    , m_mode(mode)
{
    setAcceptDrops(true);
}

CVideoFrame::~CVideoFrame() = default;

int CVideoFrame::VideoDataEndCallback(long surface)
{
    if (!surface)
        return 0;
    reinterpret_cast<CVideoFrame *>(surface)->VideoEnd();
    return 1;
}

void CVideoFrame::VideoEnd()
{
    QMutexLocker lock(&m_pictureMutex);
    m_width = 0;
    m_height = 0;
    m_size = 0;
    m_buffer.clear();
    m_buffer.squeeze();
    m_hasPicture = false;
    qDebug() << "on slot_bufferChange()-->NULL == dwBuffer";
}

int CVideoFrame::pictureWidth() const
{
    QMutexLocker lock(&m_pictureMutex);
    return m_width;
}

int CVideoFrame::pictureHeight() const
{
    QMutexLocker lock(&m_pictureMutex);
    return m_height;
}

bool CVideoFrame::hasPicture() const
{
    QMutexLocker lock(&m_pictureMutex);
    return m_hasPicture;
}
