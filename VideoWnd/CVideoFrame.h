#pragma once
// The render target of one video window. Its address is the window's handle: TulmoClient is
// given it once and then delivers planar I420 pictures by invoking the picture slots by name,
// from its own threads or queued, and calls VideoDataEndCallback with it when the video ends.
#include <QByteArray>
#include <QMutex>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QString>
#include <atomic>

class QMimeData;
class QOpenGLShaderProgram;

class CVideoFrame : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT
public:
    // Larger sides are refused: no camera sends them and the textures would not fit.
    static constexpr int kMaxPictureSide = 8192;

    CVideoFrame(QWidget *parent, int mode);
    ~CVideoFrame() override;

    // The end-of-video callback registered with TulmoClient; lUser is a frame's address.
    // Values that name no live frame are ignored (0 is returned).
    static int VideoDataEndCallback(long lUser);
    // Bytes of an I420 picture: the Y plane and two chroma planes of (w / 2) x (h / 2).
    static qint64 pictureBytes(int width, int height);

    // Forgets the held picture so that the frame stops drawing it.
    void VideoEnd();
    // Remembers a still picture file; the previous one is deleted when it lies in the capture
    // or temporary folder. The frame itself does not draw the picture.
    bool ShowPlaybackPicture(const QString &path);

    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }

    int pictureWidth() const;
    int pictureHeight() const;
    int pictureSize() const;
    bool hasPicture() const;
    bool imageFlag() const;
    QString pictureFile() const { return m_pictureFile; }
    // Pictures drawn by paintGL since construction (interface thread).
    quint64 drawnPictures() const { return m_drawnPictures; }

    // Reads a drag payload of this program ("realplayChannel_id" or "exchangeChannel_id") and
    // emits the matching signal; true when the payload was one of the two formats.
    bool takeDrop(const QMimeData *data);

public slots:
    void slot_BufferChange(ulong dwBuffer, int nWidth, int nHeight, int nSize);
    void slot_BufferChanged(ulong dwBuffer, int nWidth, int nHeight, int nSize);
    void slot_setImageBack(int bFlag, int, QString a, QString b, QString c, char *, char *);

signals:
    void setWndStatus(int status);
    void sig_openVideoByDrag(long device, int channel);
    void sig_changeWndByDrag(int window);
    void sig_setVRFishType(int type, int mount, int shape);
    void sig_setVRMountAndShapeType(int mount, int shape);
    void sig_vrMouseEventType(int type, int x, int y, int flag);

protected:
    void initializeGL() override;
    void paintGL() override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    // The picture record, shared between the delivering thread and painting.
    mutable QMutex m_pictureMutex;
    int m_width = 0;
    int m_height = 0;
    int m_size = 0;
    bool m_hasPicture = false;
    QByteArray m_buffer;
    int m_mode = 0;

private:
    enum class Delivery { Change, Changed };

    void deliver(Delivery kind, ulong buffer, int width, int height, int size);
    void clearPicture();
    void requestRepaint();
    void releaseGL();
    GLuint CreateTexture();
    void Bind_Texture(GLenum unit, GLuint texture, int width, int height, const uchar *data, bool resized);
    void adoptPictureFile(const QString &path);

    QMutex m_deliveryMutex; // one delivering thread at a time
    QByteArray m_spare;     // filled by the deliverer, then exchanged with m_buffer
    QOpenGLShaderProgram *m_program = nullptr;
    GLuint m_textures[3] = {0, 0, 0};
    int m_textureWidth = 0;
    int m_textureHeight = 0;
    quint64 m_generation = 0;       // counts copied pictures (under the lock)
    quint64 m_uploadedGeneration = 0;
    bool m_uploaded = false;
    quint64 m_drawnPictures = 0;
    std::atomic<bool> m_repaintPending{false};
    bool m_refusedLogged = false;

    bool m_imageFlag = false;
    QString m_texts[3];
    QString m_pictureFile;
    QString m_pictureFolder; // canonical folder that allows deleting m_pictureFile; empty: keep it
};
