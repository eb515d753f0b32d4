// The sanitizers of this build at work, as the tests run: every planted fault of the build's
// sanitizers is reported, by the process that commits it and by a child of it, and the report
// fails the run (cmake/sanitizer-reports), so a stage whose sanitizer stopped working fails here.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Devsim.h"

namespace {

struct PlantRun
{
    int exitCode = -1;
    QString output;
};

// The plant as a test's process would run it: under the launcher that collects every report.
PlantRun runPlant(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(TARVIK_REPORTS_LAUNCHER), QStringList{QStringLiteral(TARVIK_PLANT)} + arguments);
    PlantRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.output = QStringLiteral("did not end");
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}

// Writes a shell script the owner may run; whether it could.
bool writeScript(const QString &path, const char *text)
{
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly) || script.write(text) != qint64(qstrlen(text)))
        return false;
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool buildHas(const char *sanitizer)
{
    return QString::fromLatin1(TARVIK_PLANT_SANITIZERS).split(',').contains(QLatin1String(sanitizer));
}

} // namespace

TEST(SanitizerPlantTest, EveryPlantedFaultIsReportedAndFailsTheRun)
{
    struct Case
    {
        const char *sanitizer;
        const char *fault;
        const char *report;
        const char *where;   // the planted function, so that the report is the plant's
    };
    const Case cases[] = {
        {"address", "heap-overflow", "ERROR: AddressSanitizer: heap-buffer-overflow", "readPastTheEnd"},
        {"address", "leak", "ERROR: LeakSanitizer: detected memory leaks", "loseABlock"},
        {"undefined", "signed-overflow", "runtime error: signed integer overflow", "addPastTheLargest"},
        {"thread", "race", "WARNING: ThreadSanitizer: data race", "writeUnguarded"},
    };
    int planted = 0;
    for (const Case &c : cases) {
        if (!buildHas(c.sanitizer))
            continue;
        ++planted;
        for (const bool inChild : {false, true}) {
            SCOPED_TRACE(std::string(c.fault) + (inChild ? " in a child" : ""));
            QStringList arguments{QString::fromLatin1(c.fault)};
            if (inChild)
                arguments.prepend(QStringLiteral("child"));
            const PlantRun run = runPlant(arguments);
            EXPECT_NE(run.exitCode, 0) << qPrintable(run.output);
            EXPECT_TRUE(run.output.contains(QLatin1String(c.report))) << qPrintable(run.output);
            EXPECT_TRUE(run.output.contains(QLatin1String(c.where))) << qPrintable(run.output);
            EXPECT_TRUE(run.output.contains(QLatin1String("sanitizer-reports: 1 process(es) reported")))
                << qPrintable(run.output);
        }
    }
    EXPECT_GT(planted, 0) << "no planted fault for the sanitizers \"" TARVIK_PLANT_SANITIZERS "\"";
}

TEST(SanitizerPlantTest, ARunWithoutAFaultPasses)
{
    for (const QStringList &arguments : {QStringList{"clean"}, QStringList{"child", "clean"}}) {
        const PlantRun run = runPlant(arguments);
        EXPECT_EQ(run.exitCode, 0) << qPrintable(run.output);
        EXPECT_FALSE(run.output.contains(QLatin1String("sanitizer-reports"))) << qPrintable(run.output);
    }
}

// A leak check whose own tracer crashed checked nothing: the launcher runs the test once more and
// only that run's reports count. A finding beside the crash, or a first run that failed besides,
// fails the run at once.
TEST(SanitizerPlantTest, ACrashedLeakCheckRunsTheTestOnceMore)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A test that, on its first run only, writes the given reports where the launcher collects
    // them ("+" begins the report of another process) and ends with the given status; "crash" is
    // the status a sanitizer ends a process with (AddressSanitizer's 1 unless its options say
    // another). Later runs end with the second status.
    const QString fake = dir.filePath(QStringLiteral("fake-test"));
    ASSERT_TRUE(writeScript(fake, "#!/usr/bin/env bash\n"
                 "runs=$1 first=$2 second=$3; shift 3\n"
                 "echo run >> \"$runs\"\n"
                 "[ \"$(wc -l < \"$runs\")\" -eq 1 ] || exit \"$second\"\n"
                 "path=${ASAN_OPTIONS##*log_path=}; path=${path%%:*}\n"
                 "pid=4242\n"
                 "for line in \"$@\"; do\n"
                 "  if [ \"$line\" = + ]; then pid=$((pid + 1)); else printf '%s\\n' \"$line\" >> \"$path.$pid\"; fi\n"
                 "done\n"
                 "if [ \"$first\" = crash ]; then\n"
                 "  first=1\n"
                 "  case \":$ASAN_OPTIONS\" in *:exitcode=*) first=${ASAN_OPTIONS##*exitcode=}; first=${first%%:*};; esac\n"
                 "fi\n"
                 "exit \"$first\"\n"));

    const QString crash = QStringLiteral("==4242==LeakSanitizer has encountered a fatal error.");
    const QString tracer = QStringLiteral("Tracer caught signal 11: addr=0x17c8 pc=0x1 sp=0x2");
    const QString leak = QStringLiteral("==4243==ERROR: LeakSanitizer: detected memory leaks");
    struct Case
    {
        const char *name;
        const char *firstStatus;
        const char *secondStatus;
        QStringList report;
        int runs;
        bool passes;
    };
    const Case cases[] = {
        {"the tracer crashed", "crash", "0", {tracer, crash}, 2, true},
        {"the tracer of a child crashed", "0", "0", {tracer, crash}, 2, true},
        {"the tracer crashed and the test failed besides", "1", "0", {tracer, crash}, 1, false},
        {"the tracer crashed and another process leaked", "crash", "0", {tracer, crash, "+", leak}, 1, false},
        {"a leak beside it", "crash", "0", {QStringLiteral("==4242==ERROR: LeakSanitizer: detected memory leaks"), crash},
         1, false},
        {"an overflow", "crash", "0", {QStringLiteral("==4242==ERROR: AddressSanitizer: heap-buffer-overflow")}, 1, false},
        {"the tracer crashed and the run after it failed", "crash", "1", {tracer, crash}, 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString runs = dir.filePath(QString::fromLatin1(c.name));
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(TARVIK_REPORTS_LAUNCHER),
                      QStringList{fake, runs, QString::fromLatin1(c.firstStatus), QString::fromLatin1(c.secondStatus)}
                          + c.report);
        ASSERT_TRUE(process.waitForFinished(30000));
        const QString output = QString::fromLocal8Bit(process.readAll());
        QFile counted(runs);
        ASSERT_TRUE(counted.open(QIODevice::ReadOnly));
        EXPECT_EQ(counted.readAll().count('\n'), c.runs) << qPrintable(output);
        EXPECT_EQ(process.exitCode() == 0, c.passes) << qPrintable(output);
        EXPECT_EQ(output.contains(QLatin1String("crashed and checked nothing")), c.runs == 2) << qPrintable(output);
    }
}

// The same with real leak checks that fail, the test's own or a child's, as the sanitizer writes
// them and ends the process: only the crash of the first run is forgiven.
TEST(SanitizerPlantTest, ARealCrashedLeakCheckIsForgivenAloneAndOnce)
{
    if (!buildHas("address"))
        GTEST_SKIP() << "no leak check in a build without AddressSanitizer";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A test that on its first run only runs the plant once for each group of arguments ("+"
    // between them) and ends with the given status, or the plant's last one; later runs end well.
    const QString driver = dir.filePath(QStringLiteral("test-with-plants"));
    ASSERT_TRUE(writeScript(driver, "#!/usr/bin/env bash\n"
                 "runs=$1 status=$2; shift 2\n"
                 "echo run >> \"$runs\"\n"
                 "[ \"$(wc -l < \"$runs\")\" -eq 1 ] || exit 0\n"
                 "args=(); rc=0\n"
                 "for word in \"$@\" +; do\n"
                 "  if [ \"$word\" = + ]; then \"" TARVIK_PLANT "\" \"${args[@]}\"; rc=$?; args=(); else args+=(\"$word\"); fi\n"
                 "done\n"
                 "[ \"$status\" = plant ] && exit \"$rc\"\n"
                 "exit \"$status\"\n"));

    struct Case
    {
        const char *name;
        QStringList plants;
        const char *status;
        int runs;
        bool passes;
    };
    const Case cases[] = {
        {"the test's own check crashed", {"crashed-leak-check"}, "plant", 2, true},
        {"a child's check crashed", {"child", "crashed-leak-check"}, "plant", 2, true},
        {"a child's check crashed and the test failed besides", {"child", "crashed-leak-check"}, "1", 1, false},
        {"a child's check crashed and another child leaked", {"child", "leak", "+", "child", "crashed-leak-check"},
         "plant", 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString runs = dir.filePath(QString::fromLatin1(c.name));
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(TARVIK_REPORTS_LAUNCHER),
                      QStringList{driver, runs, QString::fromLatin1(c.status)} + c.plants);
        ASSERT_TRUE(process.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(process.readAll());
        if (output.contains(QLatin1String("lets no process be traced")))
            GTEST_SKIP() << "this system lets no process be traced, which the plant needs";
        QFile counted(runs);
        ASSERT_TRUE(counted.open(QIODevice::ReadOnly));
        EXPECT_EQ(counted.readAll().count('\n'), c.runs) << qPrintable(output);
        EXPECT_EQ(process.exitCode() == 0, c.passes) << qPrintable(output);
        EXPECT_TRUE(output.contains(QLatin1String("LeakSanitizer has encountered a fatal error"))) << qPrintable(output);
        EXPECT_EQ(output.contains(QLatin1String("crashed and checked nothing")), c.runs == 2) << qPrintable(output);
    }
}

#if TARVIK_DEVSIM_SANITIZED
// devsim's leaks are checked when it exits: the fixture ends it so that it does, not by a kill.
TEST(SanitizerPlantTest, DevsimEndsSoThatItChecksItsLeaks)
{
    QTemporaryDir reports;
    ASSERT_TRUE(reports.isValid());
    // Its exit statistics, in a file of this test's (each sanitizer's options may name the file,
    // the last read wins), show that it reached the end where the leak check runs.
    const QByteArray asan = qgetenv("ASAN_OPTIONS");
    const QByteArray ubsan = qgetenv("UBSAN_OPTIONS");
    const QByteArray logPath = ":log_path=" + QFile::encodeName(reports.filePath("devsim"));
    qputenv("ASAN_OPTIONS", asan + ":atexit=1" + logPath);
    qputenv("UBSAN_OPTIONS", ubsan + logPath);
    {
        tarvik::test::Devsim devsim(tarvik::test::Devsim::withoutVideo());
        const bool started = devsim.start();
        qputenv("ASAN_OPTIONS", asan);
        qputenv("UBSAN_OPTIONS", ubsan);
        ASSERT_TRUE(started) << qPrintable(devsim.error());
    }
    const QStringList written = QDir(reports.path()).entryList({QStringLiteral("devsim.*")}, QDir::Files);
    ASSERT_EQ(written.size(), 1) << "devsim never reached its end";
    QFile report(reports.filePath(written.first()));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(report.readAll().contains("AddressSanitizer exit stats"));
}
#endif
