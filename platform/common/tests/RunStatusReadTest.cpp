// The runner's status as the record plan page and the runner read it from the shared settings file.
#include <gtest/gtest.h>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "RecordPlanStatus.h"

namespace {

// Opened without the Text flag, so line ends reach the file as given, "\r\n" included. The file
// closes when the function returns, which puts the bytes on disk before a test reads them.
void put(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(text), text.size());
}

} // namespace

TEST(RunStatusReadTest, ValueOfTheRecordPlanGroupOnly)
{
    struct Case
    {
        const char *what;
        QByteArray text;
        int status;
    };
    // A status of 0 stands for no usable value, whichever way it came about. In the second case
    // three groups have a RunStatus, 1, 6 and 2, and only the 6 under RecordPlan counts.
    const Case cases[] = {
        {"the key", "[RecordPlan]\nRunStatus=5\n", 5},
        {"among other groups and keys", "[General]\nRunStatus=1\n[Record]\nVolumeRoot=/media\n[RecordPlan]\nDiskNo=disk1\nRunStatus=6\n[Z]\nRunStatus=2\n", 6},
        {"written on Windows", "[RecordPlan]\r\nRunStatus=7\r\n", 7},
        {"spaces around the sign", "[RecordPlan]\nRunStatus = 4 \n", 4},
        {"another group's key", "[Other]\nRunStatus=5\n", 0},
        {"a longer key", "[RecordPlan]\nRunStatusOld=5\n", 0},
        {"not a number", "[RecordPlan]\nRunStatus=running\n", 0},
        {"empty", "", 0},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("config.ini"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        put(path, c.text);
        EXPECT_EQ(tarvik::readRunStatus(path), c.status);
    }
    EXPECT_EQ(tarvik::readRunStatus(folder.filePath(QStringLiteral("none.ini"))), 0) << "a missing file";
}

TEST(RunStatusReadTest, ReadsWhatQSettingsWrote)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("config.ini"));
    {
        // QSettings writes its changes at the latest when it is destroyed, so the inner block has
        // to end before the file is read.
        QSettings s(path, QSettings::IniFormat);
        s.setValue(QStringLiteral("Record/VolumeRoot"), QStringLiteral("/media/rec ords"));
        s.setValue(QLatin1String(tarvik::RunStatusKey), 3);
        // An equals sign and brackets inside a value must not pass for a key or a group.
        s.setValue(QStringLiteral("RecordPlan/Note"), QStringLiteral("a=b [x]"));
    }
    EXPECT_EQ(tarvik::readRunStatus(path), 3);
}

// Another process rewrites the status with one digit, twice within a tick of the file system's
// clock: the second value is read as soon as it is written, every time.
TEST(RunStatusReadTest, SeesEveryRewriteOfTheSameSize)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("config.ini"));
    int missed = 0;
    for (int i = 0; i < 200; ++i) {
        put(path, "[RecordPlan]\nRunStatus=2\n");
        // Reading the 2 first gives a reader that remembers its last result something stale to
        // return. The next text has the same length, so neither the size nor a coarse time stamp
        // shows the change.
        ASSERT_EQ(tarvik::readRunStatus(path), 2);
        put(path, "[RecordPlan]\nRunStatus=3\n");
        // Misses are counted instead of ending the test, so a failure tells how many of the 200
        // rounds went wrong.
        if (tarvik::readRunStatus(path) != 3)
            ++missed;
    }
    EXPECT_EQ(missed, 0);
}
