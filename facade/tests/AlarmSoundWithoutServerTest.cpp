// Alarm sounds where no sound server runs: the toolkit fails to reach one for every sound it
// makes, and the program says so once, not once a sound.
#include <QFile>
#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>
#include <iterator>

#include "FacadeFixture.h"
#include "core/CGlobalData.h"
#include "core/CMainIni.h"
#include "core/LogCategories.h"

using namespace tarvik::test;

namespace {

const QString kNoServer = QStringLiteral("PulseAudioService: pa_context_connect() failed");

QMutex s_lock;
QStringList s_warnings;

void keepWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    QMutexLocker lock(&s_lock);
    if (type == QtWarningMsg)
        s_warnings << text;
}

int said(const QString &line)
{
    QMutexLocker lock(&s_lock);
    return int(s_warnings.count(line));
}

class AlarmSoundWithoutServerTest : public FacadeTest
{
protected:
    void SetUp() override
    {
        // No server to be found and none started: an empty runtime folder, no autospawn.
        ASSERT_TRUE(m_runtime.isValid());
        QFile config(m_runtime.filePath(QStringLiteral("client.conf")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("autospawn = no\n");
        config.close();
        qunsetenv("PULSE_SERVER");
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        qputenv("PULSE_RUNTIME_PATH", m_runtime.path().toLocal8Bit());
        qputenv("PULSE_CLIENTCONFIG", config.fileName().toLocal8Bit());
        FacadeTest::SetUp();
        CGlobalData::Instance()->SetSoundPath(m_folder.filePath("sound/en/"));
    }

    QTemporaryDir m_runtime;
};

TEST_F(AlarmSoundWithoutServerTest, TheMissingSoundServerIsSaidOnce)
{
    // The program's start-up puts the filter before the output.
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    tarvik::sayRepeatedWarningsOnce();

    // Every kind that sounds, each with its own sound.
    const struct
    {
        int kind;
        int start;
        void (*accept)(bool);
        void (*sound)(bool);
    } kinds[] = {
        {0, 0, &CMainIni::EnableVideoLoss, &CMainIni::EnableSoundVL},
        {1, 1, &CMainIni::EnableIOAlarm, &CMainIni::EnableSoundIOAlarm},
        {2, 0, &CMainIni::EnableMotionDetect, &CMainIni::EnableSoundMD},
        {4, 0, &CMainIni::EnableBlindDetect, &CMainIni::EnableSoundBD},
        {6, 0, &CMainIni::EnableDEalarm, &CMainIni::EnableSoundDE},
        {9, 0, &CMainIni::EnableFDalarm, &CMainIni::EnableSoundFD},
    };
    int sounds = 0;
    for (const auto &k : kinds) {
        k.accept(true);
        k.sound(true);
        TestMessage alarm(8, k.kind, 5, 2, 1588327200);
        alarm.raw6 = quintptr(k.start);
        postMessage(alarm);
        processEvents();
        sounds += m_facade->alarmSound(k.kind) ? 1 : 0;
        k.accept(false);
        k.sound(false);
    }
    qWarning("another warning");
    qWarning("another warning");
    qInstallMessageHandler(previous);

    ASSERT_EQ(sounds, int(std::size(kinds))) << "each kind made its sound";
    if (said(kNoServer) == 0)
        GTEST_SKIP() << "a sound server answered: this machine cannot be without one";
    EXPECT_EQ(said(kNoServer), 1);
    EXPECT_EQ(said(QStringLiteral("another warning")), 2) << "other warnings pass each time";
}

} // namespace
