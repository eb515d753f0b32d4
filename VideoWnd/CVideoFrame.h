#pragma once
// The render target of one video window. Its address is the window's handle: TulmoClient is
// given it once and then delivers planar I420 pictures by invoking the picture slots by name,
// from its own threads or queued, and calls VideoDataEndCallback with it when the video ends.
#include <QByteArray>
#include <QMutex>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPointer>
#include <QString>
#include <atomic>

#include "CPictureQueue.h"
#include "I420Reduction.h"

class CDisplayTick;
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

    // Cells of a live grid may draw a reduced copy of a picture far larger than themselves; a
    // window that can be paused keeps every picture whole, so that enlarging it shows all.
    void setReducedPicturesAllowed(bool allowed) { m_reductionAllowed = allowed; }
    bool reducedPicturesAllowed() const { return m_reductionAllowed.load(); }
    // Sides of the picture the frame holds for drawing (interface thread; 0 without one).
    QSize heldPictureSize() const;
    // Bytes the frame keeps of its pictures besides the queue: the textures' storage and the
    // reduction's last picture (interface thread). None once a video has ended.
    qint64 keptPictureBytes() const;

    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }

    int pictureWidth() const;
    int pictureHeight() const;
    int pictureSize() const;
    bool hasPicture() const;
    bool imageFlag() const;
    QString pictureFile() const { return m_pictureFile; }
    // Distinct pictures drawn since construction (interface thread).
    quint64 drawnPictures() const { return m_drawnPictures; }
    // Pictures taken in since construction, and those pushed out of the queue undrawn (any thread).
    quint64 receivedPictures() const { return m_receivedPictures.load(); }
    quint64 droppedPictures() const { return m_droppedPictures.load(); }
    // Pictures drawn into the frame buffer between compositions (interface thread).
    quint64 picturesDrawnAhead() const { return m_picturesDrawnAhead; }
    // For the display tick: a hidden frame keeps only its newest picture (any thread).
    void dropBacklog();
    // For the display tick: a picture or state change waits to be drawn; take clears it.
    bool hasUndrawnPicture() const { return m_undrawn.load(); }
    bool takeUndrawnPicture() { return m_undrawn.exchange(false); }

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
    // Fisheye drawing: while TulmoClient's dewarping listens to it (by name, directly), the frame
    // emits this with its context current in place of drawing a picture itself. dwBuffer holds
    // the whole I420 picture of nWidth x nHeight for the call, bNew when it was not handed over
    // before; the panorama is drawn at nViewWidth x nViewHeight device pixels.
    void sig_vrDrawPicture(ulong dwBuffer, int nWidth, int nHeight, bool bNew, int nViewWidth, int nViewHeight);

protected:
    void initializeGL() override;
    void paintGL() override;
    void resizeGL(int width, int height) override;
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void connectNotify(const QMetaMethod &signal) override;

    using Picture = CPictureQueue::Picture;

    // The picture record, shared between the delivering thread and painting.
    mutable QMutex m_pictureMutex;
    int m_width = 0;
    int m_height = 0;
    int m_size = 0;
    bool m_hasPicture = false;
    CPictureQueue m_queue; // received, not yet drawn (under the lock)
    int m_mode = 0;

private:
    enum class Delivery { Change, Changed };

    void deliver(Delivery kind, ulong buffer, int width, int height, int size);
    void clearPicture();
    void pictureChanged();
    void releaseShown();
    void releaseTextures();
    void releaseGL();
    GLuint CreateTexture();
    void Bind_Texture(GLenum unit, GLuint texture, int width, int height, const uchar *data, bool resized);
    void upload(const Picture &picture);
    struct TextureSet;
    void sampleAtCellSize(TextureSet &set);
    bool drawNext();
    bool fishEyeListens();
    bool drawFishEye(bool whole);
    void askDrawAhead();
    void drawAhead();
    void adoptPictureFile(const QString &path);

    // Buffers take turns: the deliverer fills one, the queue holds the undrawn pictures and
    // painting uploads from its own, so neither side copies while the other waits.
    mutable QMutex m_deliveryMutex; // one delivering thread at a time
    Picture m_filling;      // the deliverer's, under m_deliveryMutex
    tarvik::CellPictureScaler m_scaler; // under m_deliveryMutex
    Picture m_shown;        // interface thread only: what the textures hold
    bool m_dropShown = false;     // the video ended: painting frees m_shown (under the lock)
    std::atomic<bool> m_undrawn{false};
    std::atomic<bool> m_drawAheadAsked{false};
    bool m_drawnAhead = false; // the frame buffer holds a picture not composed yet
    quint64 m_picturesDrawnAhead = 0;
    std::atomic<quint64> m_receivedPictures{0};
    std::atomic<quint64> m_droppedPictures{0};
    std::atomic<bool> m_reductionAllowed{false};
    // Dewarping draws the pictures: they are kept whole, since the lens circle lies in them.
    std::atomic<bool> m_fishEyeDrawing{false};
    quint64 m_fishEyeGeneration = 0; // the picture last handed to the fisheye drawing
    GLint m_vertexAttributes = 0;
    std::atomic<int> m_targetWidth{0};  // the frame's size in device pixels, for the deliverer
    std::atomic<int> m_targetHeight{0};
    QPointer<CDisplayTick> m_tick;
    QOpenGLShaderProgram *m_program = nullptr;
    // Two sets of plane textures by turns: a picture is uploaded into the set the last drawing
    // did not read, so the upload never waits for the renderer to finish with it.
    struct TextureSet
    {
        GLuint planes[3] = {0, 0, 0};
        int width = 0;
        int height = 0;
        bool fullChroma = false;
        bool nearest = false; // sampled one texel per pixel
    };
    TextureSet m_textureSets[2];
    int m_drawnSet = 0;
    quint64 m_generation = 0; // counts pictures taken in (under the lock)
    quint64 m_clearedGeneration = 0; // m_generation when the picture was last forgotten (under the lock)
    quint64 m_uploadedGeneration = 0; // 0: the textures hold nothing (new context)
    quint64 m_drawnGeneration = 0;
    quint64 m_drawnPictures = 0;
    bool m_refusedLogged = false;

    bool m_imageFlag = false;
    QString m_texts[3];
    QString m_pictureFile;
    QString m_pictureFolder; // canonical folder that allows deleting m_pictureFile; empty: keep it
};
