#include "CVideoFrame.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QMimeData>
#include <QMutexLocker>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QTextCodec>
#include <QTimer>
#include <cstring>
#include <malloc.h>
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#include <sanitizer/allocator_interface.h>
#define TARVIK_SANITIZER_ALLOCATOR 1
#endif
#endif

#include "CDisplayTick.h"
#include "I420Reduction.h"
#include "facade/CGlobalLogic.h"

// Per-picture lines: off unless QT_LOGGING_RULES="tarvik.video.debug=true".
Q_LOGGING_CATEGORY(lcVideoFrame, "tarvik.video", QtInfoMsg)

namespace {

// Frames alive now: the end-of-video callback may only touch these.
struct FrameRegistry
{
    QMutex mutex;
    QSet<const CVideoFrame *> frames;
};

FrameRegistry &registry()
{
    static FrameRegistry instance;
    return instance;
}


const char *const kVertexShader = R"(
attribute vec4 vertexIn;
attribute vec2 textureIn;
varying vec2 textureOut;
void main()
{
    gl_Position = vertexIn;
    textureOut = textureIn;
}
)";

// ITU-R BT.601 analogue YUV to RGB; y is used without range expansion.
const char *const kFragmentShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 textureOut;
uniform sampler2D tex_y;
uniform sampler2D tex_u;
uniform sampler2D tex_v;
void main()
{
    float y = texture2D(tex_y, textureOut).r;
    float u = texture2D(tex_u, textureOut).r - 0.5;
    float v = texture2D(tex_v, textureOut).r - 0.5;
    gl_FragColor = vec4(y + 1.13983 * v, y - 0.39465 * u - 0.58060 * v, y + 2.03211 * u, 1.0);
}
)";

// One strip over the whole viewport; the first picture row at the top.
const GLfloat kVertices[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
const GLfloat kTexCoords[] = {0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f};

const char *const kChannelFormat = "realplayChannel_id";
const char *const kWindowFormat = "exchangeChannel_id";

QString canonicalFolder(const QString &folder)
{
    return folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
}

bool liesInside(const QString &canonicalFile, const QString &folder)
{
    return !folder.isEmpty() && canonicalFile.startsWith(folder + QLatin1Char('/'));
}

// The capture or temporary folder holding the file, or empty: files elsewhere came from
// outside and are never deleted by the frame.
QString disposableFolderOf(const QString &path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty())
        return QString();
    const QString folders[] = {canonicalFolder(QDir::tempPath()),
                               canonicalFolder(CGlobalLogic::Instance()->getCapturePath())};
    for (const QString &folder : folders) {
        if (liesInside(file, folder))
            return folder;
    }
    return QString();
}

// Checks the file again at deletion time: it may have been replaced by a link since.
void removeIfInside(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return;
    const QString file = QFileInfo(path).canonicalFilePath();
    if (liesInside(file, folder) && QFileInfo(file).isFile())
        QFile::remove(file);
}

bool onThreadOf(const QObject *object)
{
    return QThread::currentThread() == object->thread();
}

// Closed video leaves the media threads' heaps holding freed blocks (received packets, the
// cells' copies) between blocks still in use, which the heap cannot give back by itself. Their
// pages go back once the closing is over, not at every cell, and off the interface thread.
constexpr int kGiveBackDelayMs = 2000;

void giveBackFreedPages()
{
#ifdef TARVIK_SANITIZER_ALLOCATOR
    // A sanitized build keeps its own heap, which holds freed blocks back until it is purged.
    __sanitizer_purge_allocator();
#else
    malloc_trim(0);
#endif
}

void giveBackFreedPagesSoon()
{
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(kGiveBackDelayMs);
        QObject::connect(timer, &QTimer::timeout, [] { QThreadPool::globalInstance()->start(giveBackFreedPages); });
    }
    timer->start();
}

} // namespace

namespace {
// TulmoClient tells the frames of a video's end through the facade from the program's start on.
const bool s_videoEndInstalled = (CGlobalLogic::setVideoDataEndCallback(&CVideoFrame::VideoDataEndCallback), true);
} // namespace

CVideoFrame::CVideoFrame(QWidget *parent, int mode)
    : QOpenGLWidget(parent)
    , m_mode(mode)
{
    setAcceptDrops(true);
    // Every paint covers the whole frame (the picture or the slate): clearing it first would
    // only cost the renderer a pass over every cell on every tick.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    m_tick = CDisplayTick::instance();
    m_tick->enrol(this);
    // After each composition the frame may draw its next waiting picture ahead.
    connect(this, &QOpenGLWidget::frameSwapped, this, &CVideoFrame::askDrawAhead);
    FrameRegistry &r = registry();
    QMutexLocker lock(&r.mutex);
    r.frames.insert(this);
}

CVideoFrame::~CVideoFrame()
{
    {
        FrameRegistry &r = registry();
        QMutexLocker lock(&r.mutex);
        r.frames.remove(this);
    }
    if (m_tick)
        m_tick->withdraw(this);
    releaseGL();
    // The base destroys the context after this part is gone: no call back into it then.
    if (QOpenGLContext *glContext = context())
        disconnect(glContext, &QOpenGLContext::aboutToBeDestroyed, this, &CVideoFrame::releaseGL);
    removeIfInside(m_pictureFile, m_pictureFolder);
}

qint64 CVideoFrame::pictureBytes(int width, int height)
{
    return qint64(width) * height + 2 * qint64(width / 2) * (height / 2);
}

int CVideoFrame::VideoDataEndCallback(long lUser)
{
    auto *frame = reinterpret_cast<CVideoFrame *>(lUser);
    FrameRegistry &r = registry();
    // Held while the frame clears itself, so its destructor cannot run meanwhile. Lock order:
    // registry, then delivery, then picture.
    QMutexLocker lock(&r.mutex);
    if (!frame || !r.frames.contains(frame))
        return 0;
    frame->VideoEnd();
    return 1;
}

// Under both locks. The buffers go with the picture: a window without video holds no memory.
void CVideoFrame::clearPicture()
{
    m_width = 0;
    m_height = 0;
    m_size = 0;
    m_queue.clear();
    m_filling = Picture();
    m_scaler.release();
    m_hasPicture = false;
    m_clearedGeneration = ++m_generation;
    // The shown buffer belongs to painting: it is freed on the interface thread.
    m_dropShown = true;
    QMetaObject::invokeMethod(this, &CVideoFrame::releaseShown, Qt::QueuedConnection);
}

void CVideoFrame::releaseShown()
{
    // A paint may have freed the shown buffer first: the video ended all the same.
    giveBackFreedPagesSoon();
    {
        QMutexLocker lock(&m_pictureMutex);
        if (m_dropShown) {
            m_shown = Picture();
            m_dropShown = false;
        }
        // A picture taken in since belongs to the next video, whose textures stay.
        if (m_generation != m_clearedGeneration)
            return;
    }
    releaseTextures();
}

// The ended video's texels go too: the software renderer keeps each texture in memory of its
// own, two sets of the picture's size per cell. The next picture sizes them anew.
void CVideoFrame::releaseTextures()
{
    if (!context() || (!m_textureSets[0].width && !m_textureSets[1].width))
        return;
    makeCurrent();
    for (TextureSet &set : m_textureSets) {
        for (GLuint texture : set.planes) {
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, 1, 1, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, nullptr);
        }
        set.width = 0;
        set.height = 0;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    m_uploadedGeneration = 0;
    doneCurrent();
}

void CVideoFrame::dropBacklog()
{
    QMutexLocker lock(&m_pictureMutex);
    m_droppedPictures += quint64(m_queue.dropAllButNewest());
}

void CVideoFrame::VideoEnd()
{
    {
        QMutexLocker writer(&m_deliveryMutex);
        QMutexLocker lock(&m_pictureMutex);
        clearPicture();
        qCDebug(lcVideoFrame) << "on slot_bufferChange()-->NULL == dwBuffer";
    }
    pictureChanged();
}

void CVideoFrame::slot_BufferChange(ulong dwBuffer, int nWidth, int nHeight, int nSize)
{
    deliver(Delivery::Change, dwBuffer, nWidth, nHeight, nSize);
}

void CVideoFrame::slot_BufferChanged(ulong dwBuffer, int nWidth, int nHeight, int nSize)
{
    deliver(Delivery::Changed, dwBuffer, nWidth, nHeight, nSize);
}

void CVideoFrame::deliver(Delivery kind, ulong buffer, int width, int height, int size)
{
    // Writers take turns; the copy itself runs outside the picture lock, so painting waits at
    // most for a buffer exchange, never for a copy.
    QMutexLocker writer(&m_deliveryMutex);
    bool showing = false;
    if (buffer > 1) {
        const qint64 needed = pictureBytes(width, height);
        const bool acceptable = width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide
            && size >= needed;
        if (!acceptable) {
            if (!m_refusedLogged)
                qCWarning(lcVideoFrame) << "refused picture" << width << "x" << height << "of" << size << "bytes";
            m_refusedLogged = true;
            return;
        }
        m_refusedLogged = false;
        // The one copy on the way to the textures; where the cell is far smaller, a reduced copy
        // at the cell's own size. The buffer is reused while the size stays.
        const QSize kept = m_reductionAllowed && !m_fishEyeDrawing
            ? tarvik::CellPictureScaler::keptSize(width, height, m_targetWidth.load(), m_targetHeight.load())
            : QSize();
        const auto *picture = reinterpret_cast<const uchar *>(buffer);
        if (kept.isEmpty() || !m_scaler.scale(picture, width, height, kept, &m_filling.bytes)) {
            if (m_filling.bytes.size() != needed)
                m_filling.bytes.resize(int(needed));
            std::memcpy(m_filling.bytes.data(), picture, size_t(needed));
            m_filling.width = width;
            m_filling.height = height;
            m_filling.fullChroma = false;
        } else {
            m_filling.width = kept.width();
            m_filling.height = kept.height();
            m_filling.fullChroma = true;
        }
        QMutexLocker lock(&m_pictureMutex);
        if (m_width != width || m_height != height || m_size != needed) {
            m_width = width;
            m_height = height;
            m_size = int(needed);
            if (kind == Delivery::Changed)
                m_hasPicture = true;
        }
        m_filling.generation = ++m_generation;
        ++m_receivedPictures;
        if (m_queue.push(m_filling))
            ++m_droppedPictures;
        showing = m_hasPicture;
        lock.unlock();
        askDrawAhead();
    } else {
        QMutexLocker lock(&m_pictureMutex);
        if (buffer == 0) {
            clearPicture();
            qCDebug(lcVideoFrame) << "on slot_bufferChange()-->NULL == dwBuffer";
        } else if (kind == Delivery::Change) {
            m_hasPicture = true;
            qCDebug(lcVideoFrame) << "on slot_bufferChange()-->1 == dwBuffer";
        } else {
            m_hasPicture = false;
            m_width = 0;
            m_height = 0;
            m_size = 0;
            qCDebug(lcVideoFrame) << "on slot_bufferChange()-->1 == dwBuffer";
        }
        showing = m_hasPicture;
    }
    // The Changed form tells the surface the state; it repaints too, or its pictures would
    // stay undrawn until something else repainted the frame.
    pictureChanged();
    if (kind == Delivery::Changed)
        emit setWndStatus(showing ? 1 : 0);
}

// The display tick repaints the frame with the others; however many pictures arrive before
// it, the newest is drawn once.
void CVideoFrame::pictureChanged()
{
    m_undrawn = true;
    if (m_tick)
        m_tick->wake();
}

void CVideoFrame::slot_setImageBack(int bFlag, int, QString a, QString b, QString c, char *, char *)
{
    {
        QMutexLocker lock(&m_pictureMutex);
        m_imageFlag = bFlag != 0;
        m_texts[0] = a;
        m_texts[1] = b;
        m_texts[2] = c;
    }
    auto adopt = [this, b] {
        adoptPictureFile(b);
        update();
    };
    if (onThreadOf(this))
        adopt();
    else
        QMetaObject::invokeMethod(this, adopt, Qt::QueuedConnection);
}

void CVideoFrame::adoptPictureFile(const QString &path)
{
    m_pictureFile = path;
    m_pictureFolder = path.isEmpty() ? QString() : disposableFolderOf(path);
}

bool CVideoFrame::ShowPlaybackPicture(const QString &path)
{
    const QString previous = m_pictureFile;
    const QString previousFolder = m_pictureFolder;
    adoptPictureFile(path);
    if (!path.isEmpty()) {
        QMutexLocker lock(&m_pictureMutex);
        m_imageFlag = true;
    }
    // The same file handed again is the picture now shown, not a replaced one.
    if (QFileInfo(previous) != QFileInfo(path))
        removeIfInside(previous, previousFolder);
    update();
    return true;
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

int CVideoFrame::pictureSize() const
{
    QMutexLocker lock(&m_pictureMutex);
    return m_size;
}

bool CVideoFrame::hasPicture() const
{
    QMutexLocker lock(&m_pictureMutex);
    return m_hasPicture;
}

bool CVideoFrame::imageFlag() const
{
    QMutexLocker lock(&m_pictureMutex);
    return m_imageFlag;
}

// ---- Drawing ----

GLuint CVideoFrame::CreateTexture()
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void CVideoFrame::Bind_Texture(GLenum unit, GLuint texture, int width, int height, const uchar *data, bool resized)
{
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (resized)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, width, height, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, data);
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_LUMINANCE, GL_UNSIGNED_BYTE, data);
}

void CVideoFrame::initializeGL()
{
    initializeOpenGLFunctions();
    // A frame moved to another window (floating) gets a new context: free what the old one held.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &CVideoFrame::releaseGL, Qt::DirectConnection);

    m_program = new QOpenGLShaderProgram;
    m_program->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader);
    m_program->addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader);
    m_program->bindAttributeLocation("vertexIn", 0);
    m_program->bindAttributeLocation("textureIn", 1);
    if (!m_program->link()) {
        qWarning() << "CVideoFrame: the picture shader does not link:" << m_program->log();
    } else {
        // The planes keep their texture units for the program's life.
        m_program->bind();
        m_program->setUniformValue("tex_y", 0);
        m_program->setUniformValue("tex_u", 1);
        m_program->setUniformValue("tex_v", 2);
        m_program->release();
    }
    for (TextureSet &set : m_textureSets) {
        for (GLuint &texture : set.planes)
            texture = CreateTexture();
        set.width = 0;
        set.height = 0;
        set.nearest = false;
    }
    m_uploadedGeneration = 0;
    m_fishEyeGeneration = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &m_vertexAttributes);
    m_drawnAhead = false; // a new context comes with a new frame buffer
    glClearColor(0.36f, 0.40f, 0.46f, 1.0f);
    update();
}

void CVideoFrame::releaseGL()
{
    if (!m_program && !m_textureSets[0].planes[0])
        return;
    const bool current = context() != nullptr;
    if (current)
        makeCurrent();
    delete m_program;
    m_program = nullptr;
    for (TextureSet &set : m_textureSets) {
        if (current && set.planes[0])
            glDeleteTextures(3, set.planes);
        set = TextureSet();
    }
    m_uploadedGeneration = 0;
    if (current)
        doneCurrent();
}

void CVideoFrame::upload(const Picture &picture)
{
    m_drawnSet ^= 1;
    TextureSet &set = m_textureSets[m_drawnSet];
    const int cw = picture.chromaWidth();
    const int ch = picture.chromaHeight();
    // Sized once per picture size; later pictures only replace the texels.
    const bool resized = set.width != picture.width || set.height != picture.height || set.fullChroma != picture.fullChroma;
    const auto *y = reinterpret_cast<const uchar *>(picture.bytes.constData());
    const uchar *u = y + qint64(picture.width) * picture.height;
    const uchar *v = u + qint64(cw) * ch;
    // Rows of odd or unaligned widths are not padded.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    Bind_Texture(GL_TEXTURE0, set.planes[0], picture.width, picture.height, y, resized);
    Bind_Texture(GL_TEXTURE1, set.planes[1], cw, ch, u, resized);
    Bind_Texture(GL_TEXTURE2, set.planes[2], cw, ch, v, resized);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    set.width = picture.width;
    set.height = picture.height;
    set.fullChroma = picture.fullChroma;
}

// A full-chroma copy made at the cell's size puts every fragment on a texel's centre, where the
// linear filter gives that texel alone: sampling the nearest texel draws the same picture for
// less. Any other size (a resized cell before its next picture) is filtered.
void CVideoFrame::sampleAtCellSize(TextureSet &set)
{
    const qreal ratio = devicePixelRatioF();
    const bool nearest = set.fullChroma && set.width == int(width() * ratio) && set.height == int(height() * ratio);
    if (nearest == set.nearest)
        return;
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    for (int i = 0; i < 3; ++i) {
        glActiveTexture(GL_TEXTURE0 + GLenum(i));
        glBindTexture(GL_TEXTURE_2D, set.planes[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
    set.nearest = nearest;
}

bool CVideoFrame::drawNext()
{
    // The picture covers the whole viewport: only a frame without one is cleared to slate.
    auto slate = [this] {
        glClearColor(0.36f, 0.40f, 0.46f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return false;
    };
    if (!m_program || !m_program->isLinked())
        return slate();
    bool undrawn = false;
    bool backlog = false;
    QSize whole;
    {
        QMutexLocker lock(&m_pictureMutex);
        if (m_dropShown) {
            m_shown = Picture();
            m_dropShown = false;
        }
        if (!m_hasPicture || m_width <= 0 || m_height <= 0)
            return slate();
        // One picture per composition, the oldest: jitter is drawn away on the next ticks. Only
        // a queue that was full asks for a catch-up tick (a stream faster than the tick), since
        // each tick composes the whole window again. The upload below runs without the lock.
        const bool full = m_queue.size() == CPictureQueue::kDepth;
        m_queue.pop(m_shown);
        undrawn = !m_queue.isEmpty();
        backlog = full;
        whole = QSize(m_width, m_height);
    }
    if (undrawn)
        pictureChanged();
    if (backlog && m_tick)
        m_tick->hurry();
    if (m_shown.generation == 0 || m_shown.bytes.size() < m_shown.bytesNeeded())
        return slate();
    if (fishEyeListens())
        return drawFishEye(!m_shown.fullChroma && whole == QSize(m_shown.width, m_shown.height));
    // Pictures are uploaded once; repaints for other reasons draw the textures again.
    bool fresh = false;
    if (m_uploadedGeneration != m_shown.generation) {
        upload(m_shown);
        if (m_shown.generation > m_drawnGeneration) {
            ++m_drawnPictures;
            fresh = true;
        }
        m_drawnGeneration = m_shown.generation;
        m_uploadedGeneration = m_shown.generation;
    }
    m_program->bind();
    sampleAtCellSize(m_textureSets[m_drawnSet]);
    for (int i = 0; i < 3; ++i) {
        glActiveTexture(GL_TEXTURE0 + GLenum(i));
        glBindTexture(GL_TEXTURE_2D, m_textureSets[m_drawnSet].planes[i]);
    }
    m_program->enableAttributeArray(0);
    m_program->enableAttributeArray(1);
    m_program->setAttributeArray(0, GL_FLOAT, kVertices, 2);
    m_program->setAttributeArray(1, GL_FLOAT, kTexCoords, 2);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    m_program->disableAttributeArray(0);
    m_program->disableAttributeArray(1);
    m_program->release();
    glActiveTexture(GL_TEXTURE0);
    return fresh;
}

bool CVideoFrame::fishEyeListens()
{
    static const QMetaMethod draw = QMetaMethod::fromSignal(&CVideoFrame::sig_vrDrawPicture);
    const bool listens = isSignalConnected(draw);
    m_fishEyeDrawing = listens;
    return listens;
}

void CVideoFrame::connectNotify(const QMetaMethod &signal)
{
    // From the next picture on, before the first dewarped drawing.
    if (signal == QMetaMethod::fromSignal(&CVideoFrame::sig_vrDrawPicture))
        m_fishEyeDrawing = true;
    QOpenGLWidget::connectNotify(signal);
}

// The fisheye dewarping draws the shown picture into this frame's buffer: no upload of the
// planes here and no drawing of them. A picture reduced before it listened is not handed over.
bool CVideoFrame::drawFishEye(bool whole)
{
    const bool handOver = whole && m_fishEyeGeneration != m_shown.generation;
    if (handOver)
        m_fishEyeGeneration = m_shown.generation;
    bool fresh = false;
    if (m_shown.generation > m_drawnGeneration) {
        ++m_drawnPictures;
        m_drawnGeneration = m_shown.generation;
        fresh = true;
    }
    const qreal ratio = devicePixelRatioF();
    const int viewWidth = int(width() * ratio), viewHeight = int(height() * ratio);
    emit sig_vrDrawPicture(ulong(quintptr(m_shown.bytes.constData())), m_shown.width, m_shown.height, handOver,
                           viewWidth, viewHeight);
    // Back to the state the frame's own drawing expects.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    for (GLint i = 0; i < m_vertexAttributes; ++i)
        glDisableVertexAttribArray(GLuint(i));
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    glViewport(0, 0, viewWidth, viewHeight);
    return fresh;
}

void CVideoFrame::paintGL()
{
    // A picture drawn ahead is composed as it stands: the frame buffer still holds it. Unless
    // the video ended since: then the frame buffer holds a picture that is gone.
    if (m_drawnAhead) {
        m_drawnAhead = false;
        QMutexLocker lock(&m_pictureMutex);
        if (m_clearedGeneration < m_drawnGeneration)
            return;
    }
    drawNext();
}

void CVideoFrame::askDrawAhead()
{
    if (!m_drawAheadAsked.exchange(true))
        QMetaObject::invokeMethod(this, &CVideoFrame::drawAhead, Qt::QueuedConnection);
}

// Draws a new picture into the frame buffer as soon as it comes, between compositions, so
// that a composition only puts the cells together. At most one picture a composition.
void CVideoFrame::drawAhead()
{
    m_drawAheadAsked = false;
    if (m_drawnAhead || !isValid() || !isVisible() || size().isEmpty())
        return;
    {
        QMutexLocker lock(&m_pictureMutex);
        if (m_queue.isEmpty())
            return;
    }
    makeCurrent();
    const qreal ratio = devicePixelRatioF();
    glViewport(0, 0, int(width() * ratio), int(height() * ratio));
    m_drawnAhead = drawNext();
    // The composition reads the frame buffer from the window's context.
    glFlush();
    doneCurrent();
    if (m_drawnAhead) {
        ++m_picturesDrawnAhead;
        // The next tick composes it, even when no picture waits behind it.
        pictureChanged();
    }
}

void CVideoFrame::resizeGL(int, int)
{
    // A new frame buffer holds nothing yet.
    m_drawnAhead = false;
}

// A frame put into a window inside a hidden cell gets its context when the cell is first shown,
// not at once: a page makes all its cells (the playback page 64) and shows few, and every
// context costs the software renderer megabytes for the program's life.
bool CVideoFrame::event(QEvent *event)
{
    if (event->type() == QEvent::WindowChangeInternal && !context() && !isVisibleTo(window()))
        return QWidget::event(event);
    return QOpenGLWidget::event(event);
}

void CVideoFrame::showEvent(QShowEvent *event)
{
    QOpenGLWidget::showEvent(event);
    update();
}

void CVideoFrame::resizeEvent(QResizeEvent *event)
{
    QOpenGLWidget::resizeEvent(event);
    const qreal ratio = devicePixelRatioF();
    m_targetWidth = int(width() * ratio);
    m_targetHeight = int(height() * ratio);
}

qint64 CVideoFrame::keptPictureBytes() const
{
    qint64 bytes = 0;
    {
        QMutexLocker writer(&m_deliveryMutex);
        bytes = m_scaler.heldBytes();
    }
    for (const TextureSet &set : m_textureSets) {
        const int chroma = set.fullChroma ? 1 : 2;
        bytes += qint64(set.width) * set.height + 2 * qint64(set.width / chroma) * (set.height / chroma);
    }
    return bytes;
}

QSize CVideoFrame::heldPictureSize() const
{
    return m_shown.generation ? QSize(m_shown.width, m_shown.height) : QSize();
}

// ---- Drops ----

void CVideoFrame::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags started inside this program carry a source widget.
    const QMimeData *data = event->mimeData();
    if (event->source() && data
        && (data->hasFormat(QLatin1String(kChannelFormat)) || data->hasFormat(QLatin1String(kWindowFormat)))) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CVideoFrame::dropEvent(QDropEvent *event)
{
    if (!event->source() || !event->mimeData()) {
        event->ignore();
        return;
    }
    if (takeDrop(event->mimeData())) {
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
    }
}

bool CVideoFrame::takeDrop(const QMimeData *data)
{
    if (!data)
        return false;
    QTextCodec *local = QTextCodec::codecForLocale();
    if (data->hasFormat(QLatin1String(kChannelFormat))) {
        const QStringList parts = local->toUnicode(data->data(QLatin1String(kChannelFormat))).split(QLatin1Char('_'));
        const long device = parts.value(0).toLong();
        qCDebug(lcVideoFrame) << "CVideoFrame  DropEvent lDeviceID" << device;
        if (parts.size() >= 2) {
            const int channel = parts.at(1).toInt();
            qCDebug(lcVideoFrame) << " nChannel" << channel;
            if (device > 0 && channel >= 0)
                emit sig_openVideoByDrag(device, channel);
        }
        return true;
    }
    if (data->hasFormat(QLatin1String(kWindowFormat))) {
        const int window = local->toUnicode(data->data(QLatin1String(kWindowFormat))).toInt();
        qCDebug(lcVideoFrame) << "CVideoFrame  DropEvent nWndNo" << window;
        if (window >= 0)
            emit sig_changeWndByDrag(window);
        return true;
    }
    return false;
}
