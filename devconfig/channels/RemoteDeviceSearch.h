#pragma once
// The recorder's device search as plain data: the rows of its two answers, each with a copy of
// its own record, the long-to-short network record conversion, and the address texts of the
// address change. No widgets here, so that the conversions run under the fuzzer too.
#include <QByteArray>
#include <QString>
#include <QVector>
#include <cstddef>

#include "platform/tulmoclient/DeviceConfigRecords.h"

namespace tarvik::remote {

struct SearchRow
{
    bool fromList = false;                 // a protocol search's row (its entry), else a channel's
    tagTulmo_NetworkCommon common{};       // a channel search's record
    tagTulmo_NetworkCommon_V2 entry{};     // a device list entry

    Tulmo_IPAddress &address() { return fromList ? entry.Address : common.Address; }
    const Tulmo_IPAddress &address() const { return fromList ? entry.Address : common.Address; }
    int tcpPort() const { return fromList ? entry.TcpPort : common.TcpPort; }
    int deviceProtocol() const { return fromList ? entry.DeviceProtocol : common.DeviceProtocol; }
    QString name() const;
    QString mac() const;
    QString serial() const;
    // The network record the address dialog is given for this row.
    tagTulmo_NetworkCommon networkRecord() const;
};

// A channel search's answer (500 records, `size` must be 72000): one row per address, the later
// record of an address winning, in ascending order of the address read as a 32-bit number.
QVector<SearchRow> channelSearchRows(const char *data, size_t size);
// A protocol search's answer (`size` must be 144388): its first Count entries, Count taken as
// 0..256.
QVector<SearchRow> deviceListRows(const char *data, size_t size);

QString dottedAddress(const Tulmo_IPAddress &address);
// An address text as the address dialog's OK reads it: four parts split at the dots, a missing
// dot repeating the last part, each part's low 8 bits; nothing is refused.
Tulmo_IPAddress parseAddress(const QString &text);
// "Auto": the recorder's address with the last octet plus one, a 255 carrying into the third.
Tulmo_IPAddress nextAddress(const Tulmo_IPAddress &recorder);
// The three vendors whose devices take a Base64 password: whole name, case-sensitive.
bool takesBase64Password(const QByteArray &deviceName);

} // namespace tarvik::remote

// The short network record from a device list entry; texts cut to the short record's fields.
void ConvNetComm(tagTulmo_NetworkCommon &out, const tagTulmo_NetworkCommon_V2 &in);
// Standard Base64 (RFC 4648) of `length` bytes, NUL-terminated; `out` holds 4 * ceil(length / 3) + 1.
void Base64Encode(const unsigned char *in, int length, unsigned char *out);
