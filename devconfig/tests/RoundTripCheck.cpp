/*
 * Runs one configuration page against a simulated device and compares the record it saves with the
 * one it was given, byte by byte. The factories build ranges, each pairing a place in the record
 * with a function from the bytes read to the bytes that must be sent. The round trip fills a
 * record from a seed, lays the stored bytes over it, starts the device with it, binds the channel,
 * waits until the page holds the record, and captures what the save emits. The expected record is
 * then built from the same background, so a byte outside the ranges must come back unchanged.
 */
#include "RoundTripCheck.h"

#include <QObject>
#include <QRandomGenerator>
#include <QStringList>

#include "ConfigFixture.h"
#include "devconfig/CConfigPageBase.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/ConfigTypes.h"

namespace tarvik::test {

namespace {

constexpr int kMostReported = 16;

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

} // namespace

OwnedRange OwnedRange::fixed(int offset, const QByteArray &bytes)
{
    return {offset, int(bytes.size()), [bytes](const QByteArray &) { return bytes; }};
}

OwnedRange OwnedRange::int32(int offset, qint32 value)
{
    QByteArray bytes(4, '\0');
    // Lowest byte first: 1234 is 0x04d2 and gives d2 04 00 00. The cast to unsigned makes -1 come
    // out as four ff bytes.
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((quint32(value) >> (8 * i)) & 0xff);
    return fixed(offset, bytes);
}

OwnedRange OwnedRange::flag(int offset)
{
    // Only bit 0 counts: a background byte of 07 must come back as 01, and 02 as 00.
    return {offset, 1, [](const QByteArray &background) { return QByteArray(1, char(background[0] & 1)); }};
}

OwnedRange OwnedRange::same(int offset, int length)
{
    // Bytes no range names are compared with the background too, so this range adds only the check
    // that it lies inside the record.
    return {offset, length, [](const QByteArray &background) { return background; }};
}

OwnedRange OwnedRange::kept(int offset, const QByteArray &stored, const QByteArray &sent)
{
    return {offset, int(sent.size()), [sent](const QByteArray &) { return sent; }, stored};
}

OwnedRange OwnedRange::keptInt32(int offset, qint32 value)
{
    // The function made by int32() ignores its argument, so an empty array is enough to get the
    // four bytes out.
    const QByteArray bytes = int32(offset, value).expected(QByteArray());
    return kept(offset, bytes, bytes);
}

::testing::AssertionResult ConfigTest::uneditedRoundTrip(const RoundTrip &trip)
{
    if (!trip.page || trip.page->configType() != trip.type)
        return ::testing::AssertionFailure() << "the page is not one of type " << trip.type;
    quint32 seed = trip.seed;
    // A seed set in the trip wins over the environment variable, which reads as 0 when it is unset
    // or no number.
    if (seed == 0)
        seed = qEnvironmentVariableIntValue("TARVIK_ROUNDTRIP_SEED");
    if (seed == 0)
        seed = QRandomGenerator::global()->generate() | 1;
    const int size = Tulmo_ConfigRecordSize(trip.type, -1);
    QByteArray background(size, '\0');
    QRandomGenerator random(seed);
    for (char &byte : background)
        byte = char(random.bounded(256));
    const auto failure = [seed]() { return ::testing::AssertionFailure() << "seed " << seed << ": "; };
    for (const OwnedRange &range : trip.owned) {
        if (range.stored.isEmpty())
            continue;
        // With equal lengths and a place inside the record, the replace below cannot change the
        // record's size.
        if (range.offset < 0 || range.offset + range.stored.size() > size || range.stored.size() != range.length)
            return failure() << "the kept bytes at " << range.offset << " do not fit their range";
        background.replace(range.offset, range.stored.size(), range.stored);
    }

    Devsim::Options options = trip.devsim;
    // -2 stands for the bound channel because -1 is itself a channel value here, the default of
    // the trip.
    options.kept.append({1, trip.recordType ? trip.recordType : trip.type, trip.recordChannel == -2 ? trip.channel : trip.recordChannel, background});
    startDevsim(options);
    // A fatal assertion leaves only the function it stands in, so the caller has to ask for it
    // here.
    if (::testing::Test::HasFatalFailure())
        return failure() << "the simulated device did not start";
    CDeviceConfigWidget *config = frame();
    config->show();
    emit config->bindDeviceChannel(m_devices[0], trip.channel);
    waitFor([&] { return config->pendingReadCount() == 0; });

    QByteArray sent;
    bool saved = false;
    const QMetaObject::Connection capture =
        QObject::connect(trip.page, &CConfigPageBase::saveConfig, trip.page, [&](int, char *buffer, int length) {
            // Only the first save is kept. A null buffer still counts as a save, and is then
            // reported as 0 bytes instead of as no save.
            if (!saved && buffer && length >= 0)
                sent = QByteArray(buffer, length);
            saved = true;
        });
    if (trip.show) {
        trip.show();
    } else {
        // A page shown with the frame before the binding fetched nothing: show it again.
        trip.page->hide();
        trip.page->show();
    }
    // Saving before the answer has arrived would compare a buffer that does not hold the kept
    // record yet.
    if (!waitFor([&] { return config->recordIsCurrent(trip.page->recordBuffer()); })) {
        QObject::disconnect(capture);
        return failure() << "the page never took the kept record as its answer";
    }
    if (trip.apply)
        trip.apply();
    else
        trip.page->onSaveConfig();
    QObject::disconnect(capture);
    if (!saved)
        return failure() << "the page handed nothing to the frame's save";
    if (sent.size() != size)
        return failure() << "the page saved " << sent.size() << " bytes of a " << size << "-byte record";

    // What must be sent: the background, with the owned fields as the page makes them.
    QByteArray expected = background;
    for (const OwnedRange &range : trip.owned) {
        if (range.offset < 0 || range.length < 0 || range.offset + range.length > size)
            return failure() << "an owned range " << range.offset << "+" << range.length << " lies outside the record";
        // The function gets the bytes the device kept, not those an earlier range already put into
        // the expected record; where two ranges overlap, the later one wins.
        const QByteArray value = range.expected(background.mid(range.offset, range.length));
        if (value.size() != range.length)
            return failure() << "the owned range at " << range.offset << " expects " << value.size() << " bytes";
        expected.replace(range.offset, range.length, value);
    }
    if (sent == expected)
        return ::testing::AssertionSuccess();
    QStringList differences;
    int runs = 0;
    for (int at = 0; at < size; ++at) {
        if (sent[at] == expected[at])
            continue;
        int end = at;
        while (end < size && sent[end] != expected[end])
            ++end;
        if (++runs <= kMostReported)
            differences << QStringLiteral("offset %1 (%2 bytes): sent %3, expected %4")
                               .arg(at)
                               .arg(end - at)
                               .arg(hex(sent.mid(at, qMin(end - at, 8))), hex(expected.mid(at, qMin(end - at, 8))));
        // The byte at the end of a run is equal or past the record, so the loop's own step may
        // skip it: a run at 4 to 6 ends at 7 and the search goes on at 8.
        at = end;
    }
    // Runs past the limit are counted but not listed: 20 runs give 16 entries and "and 4 more".
    if (runs > kMostReported)
        differences << QStringLiteral("and %1 more").arg(runs - kMostReported);
    return failure() << "the saved record differs at " << differences.join(QStringLiteral("; ")).toStdString();
}

} // namespace tarvik::test
