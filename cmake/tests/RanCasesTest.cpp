// The judge of every test binary (cmake/ran-cases) on binaries with planted cases: a binary that
// ran no case fails whatever its status, one whose case failed fails even when its status was put
// aside at exit, and one that ran its cases passes or fails by them.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <gtest/gtest.h>

TEST(RanCasesTest, ABinaryFailsWhenItRanNoCaseOrACaseFailed)
{
    struct Case
    {
        const char *what;
        const char *binary;
        const char *filter; // GTEST_FILTER, none when null
        const char *statusAtExit;
        int status;
        bool saysNoCase;
    };
    const Case cases[] = {
        {"a main that returns before its cases", TARVIK_EARLY_RETURN_PLANT, nullptr, nullptr, 1, true},
        {"a filter that matches no case", TARVIK_CASE_PLANT, "NoSuchCase.*", nullptr, 1, true},
        {"a filter that matches a disabled case only", TARVIK_CASE_PLANT, "*Off", nullptr, 1, true},
        {"an empty filter", TARVIK_CASE_PLANT, "", nullptr, 1, true},
        {"a case that passes", TARVIK_CASE_PLANT, "*Passes", nullptr, 0, false},
        {"a case skipped for a missing environment", TARVIK_CASE_PLANT, "*Skips", nullptr, 0, false},
        {"a passing and a skipped case", TARVIK_CASE_PLANT, "*Passes:*Skips", nullptr, 0, false},
        {"a failed case", TARVIK_CASE_PLANT, "*Fails", nullptr, 1, false},
        {"a failed case whose status a check at exit replaced", TARVIK_CASE_PLANT, "*Fails", "86", 1, false},
        {"a case that crashes, which leaves no results", TARVIK_CASE_PLANT, "*Crashes", nullptr, 128 + 6, false},
        {"a passing case, and a failing status at exit", TARVIK_CASE_PLANT, "*Passes", "3", 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("GTEST_FILTER"));
        environment.remove(QStringLiteral("TARVIK_PLANT_STATUS_AT_EXIT"));
        if (c.filter)
            environment.insert(QStringLiteral("GTEST_FILTER"), QString::fromLatin1(c.filter));
        if (c.statusAtExit)
            environment.insert(QStringLiteral("TARVIK_PLANT_STATUS_AT_EXIT"), QString::fromLatin1(c.statusAtExit));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(TARVIK_RAN_CASES), {QString::fromLocal8Bit(c.binary)});
        ASSERT_TRUE(process.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(process.readAll());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.status) << qPrintable(output);
        EXPECT_EQ(output.contains(QLatin1String("ran-cases: no case ran")), c.saysNoCase) << qPrintable(output);
    }
}
