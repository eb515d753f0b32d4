// The device list file from arbitrary bytes, both ways: the input read as an imported file; and
// device and group records made of the input exported and imported again, which must give back
// every field the file carries, the password included.
#include <fuzzer/FuzzedDataProvider.h>

#include <QString>
#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "core/DeviceListFile.h"
#include "platform/common/cipher/StringCipher.h"

namespace {

// Fills a field with 0 to N bytes. At the full N there is no terminating zero, a case the export
// has to cope with; after a shorter fill the rest keeps the zeros the caller set.
template <size_t N>
void fillField(FuzzedDataProvider &input, char (&field)[N])
{
    const std::string bytes = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<size_t>(0, N));
    // The provider returns fewer bytes than asked for when the input runs out, so the length
    // copied is that of the string, not the number requested.
    std::memcpy(field, bytes.data(), bytes.size());
}

// The part of a field that counts as its text: up to the first zero, or all N bytes if there is
// none. The bytes a, 0, b give just "a".
template <size_t N>
QByteArray fieldBytes(const char (&field)[N])
{
    return QByteArray(field, int(strnlen(field, N)));
}

void readFile(const uint8_t *data, size_t size)
{
    const QString path = tarvik::test::fuzzInputFile(data, size, QStringLiteral("1_Device.xml"));
    QList<DeviceListFile::Entry> entries;
    // Refusing the input is a valid result; only entries that were accepted are checked.
    if (!DeviceListFile::read(path, &entries))
        return;
    for (const DeviceListFile::Entry &e : qAsConst(entries)) {
        // An entry marked as having a foreign password must not carry any password text.
        if (e.foreignPassword && !e.password.isEmpty())
            __builtin_trap();
    }
}

void roundTrip(FuzzedDataProvider &input)
{
    Tulmo_DeviceInfo device;
    // fillField writes only the bytes it draws, so the records must be zero beforehand.
    std::memset(&device, 0, sizeof device);
    Tulmo_DeviceGroupInfo group;
    std::memset(&group, 0, sizeof group);
    fillField(input, device.name);
    fillField(input, device.address);
    fillField(input, device.user);
    fillField(input, device.password);
    fillField(input, device.serial);
    fillField(input, group.name);
    // Ids as the client gives them: below 2^24.
    device.groupId = input.ConsumeIntegralInRange<long>(0, (1 << 24) - 1);
    // These numbers take the whole range of int, negative ones included, and must come back
    // unchanged.
    device.port = input.ConsumeIntegral<int>();
    device.loginType = input.ConsumeIntegral<int>();
    device.vendor = input.ConsumeIntegral<int>();
    device.deviceType = input.ConsumeIntegral<int>();
    device.analogChannels = input.ConsumeIntegral<int>();

    const QString path = tarvik::test::fuzzFolder().filePath(QStringLiteral("export_Device.xml"));
    if (!DeviceListFile::write(path, {{device, group}}))
        std::abort();
    QList<DeviceListFile::Entry> entries;
    // One record written must be one entry read; this also guards the access to entries[0] below.
    if (!DeviceListFile::read(path, &entries) || entries.size() != 1)
        __builtin_trap();
    const DeviceListFile::Entry &e = entries[0];
    // The names are compared as local 8-bit text and the other strings as UTF-8. The expected side
    // decodes the raw field bytes the same way, so malformed bytes are compared after decoding.
    // The group id fits an int because it was drawn below 2^24.
    if (e.groupName != QString::fromLocal8Bit(fieldBytes(group.name))
        || e.name != QString::fromLocal8Bit(fieldBytes(device.name))
        || e.address != QString::fromUtf8(fieldBytes(device.address))
        || e.serial != QString::fromUtf8(fieldBytes(device.serial))
        || e.user != QString::fromUtf8(fieldBytes(device.user)) || e.foreignPassword
        || e.password != QString::fromUtf8(fieldBytes(device.password)) || e.groupId != int(device.groupId)
        || e.port != device.port || e.loginType != device.loginType || e.vendor != device.vendor
        || e.deviceType != device.deviceType || e.channels != device.analogChannels)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    tarvik::test::quietMessages();
    return 0;
}

// The same bytes serve twice: as a whole file, and then from the start again as the source of the
// record fields.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    readFile(data, size);
    FuzzedDataProvider input(data, size);
    roundTrip(input);
    return 0;
}
