#pragma once
// The render target of one video window. TulmoClient is given its address as the window's
// handle and calls VideoDataEndCallback with it when the window's video data ends.
#include <QByteArray>
#include <QGLWidget>
#include <QMutex>

class CVideoFrame : public QGLWidget
{
    Q_OBJECT
public:
    CVideoFrame(QWidget *parent, int mode);
    ~CVideoFrame() override;

    // The end-of-video callback registered with TulmoClient; surface is a frame's address.
    static int VideoDataEndCallback(long surface);

    // Forgets the held picture so that the frame stops drawing it.
    void VideoEnd();

    int pictureWidth() const;
    int pictureHeight() const;
    bool hasPicture() const;

protected:
    // The picture record is shared between the delivering thread and painting.
    mutable QMutex m_pictureMutex;
    int m_width = 0;
    int m_height = 0;
    int m_size = 0;
    bool m_hasPicture = false;
    QByteArray m_buffer;
    int m_mode = 0;
};
