// The device list file written and read back: every field the file carries comes back as the
// import decodes it, whatever bytes a record's text fields hold; a write that fails leaves the
// previous file as it was.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

#include "FileSizeLimit.h"
#include "core/DeviceListFile.h"

namespace {

// Fills a fixed-size field the way a record holds it: zeros behind the text, and at most N bytes
// copied. Text as long as the field leaves no closing zero, which one of the cases below needs.
template <size_t N>
void put(char (&field)[N], const QByteArray &bytes)
{
    std::memset(field, 0, N);
    std::memcpy(field, bytes.constData(), std::min<size_t>(N, size_t(bytes.size())));
}

// Stops at the first zero or at the end of the field, so a field filled to its last byte is never
// read beyond.
template <size_t N>
QByteArray bytesOf(const char (&field)[N])
{
    return QByteArray(field, int(strnlen(field, N)));
}

// The expected texts are decoded from the record's own bytes, not taken from literals, so broken
// bytes are compared by what the decoding makes of them.
TEST(DeviceListFileTest, EveryFieldReadsBackAsTheImportDecodesIt)
{
    struct Texts
    {
        const char *what;
        QByteArray group, name, address, user, password, serial;
    };
    // In the second case the name literal is split after \x01 because c and a are hex digits and
    // would be drawn into the escape. Its lead bytes, such as \xf4, announce more bytes than
    // follow, so a careless writer or reader could swallow the control character or the end of the
    // text.
    const Texts cases[] = {
        {"plain", "Hall", "recorder 1", "127.0.0.1", "admin", "secret", "SN-1"},
        {"a broken character before a control character", "\xf4\xdf\x01", "\xe2\x01" "cam", "\xc3", "\xff\x02",
         "pass\xf4", "\x80\x0a"},
        {"markup and quotes", "<a & \"b\">", "'x'", "&amp;", "<>", "\"", "]]>"},
        {"full fields without their zero", QByteArray(64, 'g'), QByteArray(64, 'n'), QByteArray(64, 'a'),
         QByteArray(64, 'u'), QByteArray(63, 'p'), QByteArray(64, 's')},
        {"UTF-8", "Süd", "Kamera ü", "gerät.local", "bénédicte", "pässwort", "序列"},
    };
    QTemporaryDir folder;
    for (const Texts &c : cases) {
        SCOPED_TRACE(c.what);
        Tulmo_DeviceInfo device;
        std::memset(&device, 0, sizeof device);
        Tulmo_DeviceGroupInfo group;
        std::memset(&group, 0, sizeof group);
        put(group.name, c.group);
        put(device.name, c.name);
        put(device.address, c.address);
        put(device.user, c.user);
        put(device.password, c.password);
        put(device.serial, c.serial);
        device.groupId = 7;
        // Above 32767, so a port squeezed into a signed 16-bit number would come back wrong. The
        // numbers given to the fields differ from one another, so two swapped fields show as well.
        device.port = 34567;
        device.loginType = 2;
        device.vendor = 3;
        device.deviceType = 1;
        device.analogChannels = 16;
        const QString path = folder.filePath(QStringLiteral("1_Device.xml"));
        ASSERT_TRUE(DeviceListFile::write(path, {{device, group}}));
        QList<DeviceListFile::Entry> entries;
        ASSERT_TRUE(DeviceListFile::read(path, &entries));
        ASSERT_EQ(entries.size(), 1);
        const DeviceListFile::Entry &e = entries[0];
        // The group and device names are decoded in the local 8-bit encoding, the other texts as
        // UTF-8. The two can differ where the local encoding is not UTF-8.
        EXPECT_EQ(e.groupName, QString::fromLocal8Bit(bytesOf(group.name)));
        EXPECT_EQ(e.name, QString::fromLocal8Bit(bytesOf(device.name)));
        EXPECT_EQ(e.address, QString::fromUtf8(bytesOf(device.address)));
        EXPECT_EQ(e.user, QString::fromUtf8(bytesOf(device.user)));
        EXPECT_EQ(e.serial, QString::fromUtf8(bytesOf(device.serial)));
        EXPECT_FALSE(e.foreignPassword);
        EXPECT_EQ(e.password, QString::fromUtf8(bytesOf(device.password)));
        EXPECT_EQ(e.groupId, 7);
        EXPECT_EQ(e.port, 34567);
        EXPECT_EQ(e.loginType, 2);
        EXPECT_EQ(e.vendor, 3);
        EXPECT_EQ(e.deviceType, 1);
        EXPECT_EQ(e.channels, 16);
    }
}

// Both records are zeroed before the few texts go in, so two entries differ in nothing but the
// device name.
DeviceListFile::Device namedDevice(const QByteArray &name)
{
    DeviceListFile::Device entry;
    std::memset(&entry.first, 0, sizeof entry.first);
    std::memset(&entry.second, 0, sizeof entry.second);
    put(entry.first.name, name);
    put(entry.first.address, "127.0.0.1");
    put(entry.first.password, "secret");
    put(entry.second.name, "Hall");
    return entry;
}

// A file that cannot be opened reads as empty, so a caller comparing two contents must first make
// sure that one of them is not empty.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
const QFile::Permissions othersMask = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
    | QFile::WriteOther | QFile::ExeOther;

TEST(DeviceListFileTest, AFailedWriteLeavesThePreviousFileWhole)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("1_Device.xml"));
    ASSERT_TRUE(DeviceListFile::write(path, {namedDevice("first")}));
    const QByteArray before = contentOf(path);
    // Rules out an unreadable file and shows that one device already takes more than 100 bytes.
    // The two devices written next must therefore run into the limit.
    ASSERT_GT(before.size(), 100);
    {
        // A disk that fills after a few bytes of the new list.
        tarvik::test::FileSizeLimit limit(100);
        // Without a working limit the write would succeed and prove nothing. The limit object ends
        // with this block, before the file is read back.
        ASSERT_TRUE(limit.isSet());
        EXPECT_FALSE(DeviceListFile::write(path, {namedDevice("second"), namedDevice("third")}));
    }
    EXPECT_EQ(contentOf(path), before);
    QList<DeviceListFile::Entry> entries;
    ASSERT_TRUE(DeviceListFile::read(path, &entries));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].name, QStringLiteral("first"));
    // Nothing of the failed write is left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("1_Device.xml")});
}

TEST(DeviceListFileTest, TheFileIsOwnerOnlyWhateverTheOldOneWas)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("1_Device.xml"));
    ASSERT_TRUE(DeviceListFile::write(path, {namedDevice("first")}));
    // Qt also reports the current user's rights as bits of their own. The mask drops those and
    // compares only the owner, group and other bits.
    EXPECT_EQ(QFileInfo(path).permissions() & (ownerOnly | othersMask), ownerOnly);

    // An old file that others could read does not lend the new one its rights.
    ASSERT_TRUE(QFile::setPermissions(path, ownerOnly | QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup));
    ASSERT_TRUE(DeviceListFile::write(path, {namedDevice("second")}));
    EXPECT_EQ(QFileInfo(path).permissions() & (ownerOnly | othersMask), ownerOnly);
    // Reading the name back shows that the second write replaced the content and did not just
    // change the rights.
    QList<DeviceListFile::Entry> entries;
    ASSERT_TRUE(DeviceListFile::read(path, &entries));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].name, QStringLiteral("second"));
}

} // namespace
