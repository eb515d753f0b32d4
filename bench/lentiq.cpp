// Frames per second of every Lentiq view: a 2048 x 2048 fisheye picture (ffmpeg's testsrc2 seen
// through a 180-degree lens) handed over as YUV 4:2:0 and dewarped into 1920 x 1080 on this
// machine's OpenGL (Mesa llvmpipe under Xvfb), beside ffmpeg's v360 filter making the nearest
// projection on the CPU from the same picture ("ffmpeg -benchmark"), as a ratio.
//
//   xvfb-run -a build/bench/lentiq [--frames N]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <string>
#include <fcntl.h>
#include <unistd.h>

#include "Lentiq.h"

namespace {

constexpr int kFisheye = 2048;
constexpr int kOutWidth = 1920;
constexpr int kOutHeight = 1080;

// The library prints its diagnostics on standard output; the figures should stand alone.
class QuietStdout
{
public:
    QuietStdout()
    {
        std::fflush(stdout);
        m_saved = dup(1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
    }
    ~QuietStdout()
    {
        std::fflush(stdout);
        dup2(m_saved, 1);
        close(m_saved);
    }

private:
    int m_saved;
};

struct View {
    const char *name;
    int type;
    int shape;        // -1: none
    const char *cpu;  // the v360 output it is compared with
};

const View kViews[] = {
    {"360 sphere", 0, 0, "flat"},
    {"360 cylinder", 0, 3, "flat"},
    {"360 panorama", 0, 5, "equirect"},
    {"360 two panoramas", 0, 6, "equirect"},
    {"360 four views", 0, 7, "flat"},
    {"360 circle and five views", 0, 8, "flat"},
    {"360 two views and strip", 0, 9, "equirect"},
    {"180 circle", 1, 0, "flat"},
    {"180 stretched", 1, 5, "flat"},
    {"180 cylinder", 1, 3, "flat"},
    {"180 curved, four views", 1, 7, "flat"},
    {"original", 2, -1, "flat"},
    {"Dovrik lens", 3, -1, "flat"},
};

struct Cpu {
    const char *name;
    const char *filter;
    double fps = 0;
};

Cpu kCpu[] = {
    {"flat", "v360=input=fisheye:ih_fov=180:iv_fov=180:output=flat:h_fov=90:v_fov=58.7:w=1920:h=1080"},
    {"equirect", "v360=input=fisheye:ih_fov=180:iv_fov=180:output=equirect:w=1920:h=1080"},
};

bool run(const QStringList &args, QString *stderrText = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), args);
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", p.readAllStandardError().constData());
        return false;
    }
    if (stderrText)
        *stderrText = QString::fromLocal8Bit(p.readAllStandardError());
    return true;
}

double cpuFps(const QString &picture, const char *filter, int frames)
{
    QString text;
    if (!run({"-hide_banner", "-benchmark", "-f", "rawvideo", "-pix_fmt", "yuv420p", "-s",
              QString("%1x%1").arg(kFisheye), "-stream_loop", "-1", "-i", picture, "-vf", filter, "-frames:v",
              QString::number(frames), "-f", "null", "-"},
             &text))
        return 0;
    const auto m = QRegularExpression(QStringLiteral("rtime=([0-9.]+)s")).match(text);
    return m.hasMatch() && m.captured(1).toDouble() > 0 ? frames / m.captured(1).toDouble() : 0;
}

struct Gpu {
    double withPicture = 0; // a new picture every frame, as from a decoder
    double drawOnly = 0;
};

Gpu gpuFps(const View &view, const QByteArray &picture, int frames, QOpenGLFunctions *gl)
{
    Gpu result;
    QuietStdout quiet;
    VRHANDLE h = nullptr;
    Lentiq_Create(&h);
    Lentiq_SetType(h, view.type);
    Lentiq_Prepare(h);
    Lentiq_Init(h, kOutWidth, kOutHeight);
    if (view.shape >= 0)
        Lentiq_SetShape(h, view.shape);
    const auto *data = reinterpret_cast<const unsigned char *>(picture.constData());
    auto frame = [&](bool give) {
        if (give)
            Lentiq_SetYUV420PTexture(h, data, picture.size(), kFisheye, kFisheye);
        Lentiq_Drawself(h);
        gl->glFinish();
    };
    for (int i = 0; i < 40; ++i) // shape transitions and presets settle
        frame(i == 0);
    for (bool give : {true, false}) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < frames; ++i)
            frame(give);
        const double fps = frames * 1e9 / double(t.nsecsElapsed());
        (give ? result.withPicture : result.drawOnly) = fps;
    }
    Lentiq_Release(h);
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int frames = 60;
    const QStringList args = app.arguments();
    const int i = args.indexOf(QStringLiteral("--frames"));
    if (i > 0 && i + 1 < args.size())
        frames = std::max(1, args[i + 1].toInt());

    QTemporaryDir dir;
    const QString picturePath = dir.filePath(QStringLiteral("fisheye.yuv"));
    if (!run({"-v", "error", "-f", "lavfi", "-i", "testsrc2=s=4096x2048", "-vf",
              QString("v360=input=e:output=fisheye:h_fov=180:v_fov=180:w=%1:h=%1").arg(kFisheye), "-frames:v", "1",
              "-pix_fmt", "yuv420p", "-f", "rawvideo", picturePath}))
        return 1;
    QFile file(picturePath);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray picture = file.readAll();

    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    QOffscreenSurface surface;
    surface.setFormat(format);
    surface.create();
    QOpenGLContext context;
    context.setFormat(format);
    if (!context.create() || !context.makeCurrent(&surface)) {
        std::fprintf(stderr, "no OpenGL context (run under an X server, e.g. xvfb-run -a)\n");
        return 1;
    }
    QOpenGLFramebufferObject fbo(kOutWidth, kOutHeight, QOpenGLFramebufferObject::Depth);
    fbo.bind();
    QOpenGLFunctions *gl = context.functions();
    const char *renderer = reinterpret_cast<const char *>(gl->glGetString(GL_RENDERER));

    for (Cpu &c : kCpu)
        c.fps = cpuFps(picturePath, c.filter, frames);

    std::printf("Lentiq dewarp: %dx%d fisheye (YUV 4:2:0) to %dx%d, %d frames per figure\n", kFisheye, kFisheye,
                kOutWidth, kOutHeight, frames);
    std::printf("OpenGL: %s; CPU reference: ffmpeg v360 with its own threads on %d cores\n\n", renderer ? renderer : "?",
                QThread::idealThreadCount());
    std::printf("%-28s %14s %12s %10s %14s\n", "view", "fps (picture)", "fps (draw)", "v360 fps", "ratio");
    for (const View &v : kViews) {
        const Gpu g = gpuFps(v, picture, frames, gl);
        double reference = 0;
        for (const Cpu &c : kCpu)
            if (std::string(c.name) == v.cpu)
                reference = c.fps;
        std::printf("%-28s %14.1f %12.1f %10.1f %9.2f (%s)\n", v.name, g.withPicture, g.drawOnly, reference,
                    reference > 0 ? g.withPicture / reference : 0.0, v.cpu);
        std::fflush(stdout);
    }
    std::printf("\nratio: Lentiq frames per second with a new picture each frame / v360 frames per second\n");
    return 0;
}
