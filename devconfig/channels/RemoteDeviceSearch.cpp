#include "RemoteDeviceSearch.h"

#include <QMap>
#include <QStringList>
#include <cstring>

#include "core/TextField.h"

namespace tarvik::remote {

namespace {

quint32 addressKey(const Tulmo_IPAddress &address)
{
    quint32 key = 0;
    std::memcpy(&key, address.c, 4);
    return key;
}

} // namespace

QString SearchRow::name() const
{
    return fromList ? tarvik::fieldText(entry.Name) : tarvik::fieldText(common.Name);
}

QString SearchRow::mac() const
{
    return fromList ? tarvik::fieldText(entry.Mac) : tarvik::fieldText(common.Mac);
}

QString SearchRow::serial() const
{
    return fromList ? tarvik::fieldText(entry.SerialNumber) : QString();
}

tagTulmo_NetworkCommon SearchRow::networkRecord() const
{
    if (!fromList)
        return common;
    tagTulmo_NetworkCommon out{};
    ConvNetComm(out, entry);
    return out;
}

QVector<SearchRow> channelSearchRows(const char *data, size_t size)
{
    QVector<SearchRow> rows;
    if (!data || size != sizeof(SDK_CONFIG_NET_COMMON))
        return rows;
    QMap<quint32, int> byAddress;
    QVector<tagTulmo_NetworkCommon> records(Tulmo_ChannelSearchRecords);
    std::memcpy(records.data(), data, size);
    for (int i = 0; i < records.size(); ++i)
        byAddress.insert(addressKey(records[i].Address), i);
    rows.reserve(byAddress.size());
    for (int i : byAddress) {
        SearchRow row;
        row.common = records[i];
        rows.append(row);
    }
    return rows;
}

QVector<SearchRow> deviceListRows(const char *data, size_t size)
{
    QVector<SearchRow> rows;
    if (!data || size != sizeof(SDK_NetDevList))
        return rows;
    int count = 0;
    std::memcpy(&count, data, sizeof count);
    count = qBound(0, count, int(Tulmo_DeviceListEntries));
    rows.resize(count);
    for (int i = 0; i < count; ++i) {
        rows[i].fromList = true;
        std::memcpy(&rows[i].entry, data + offsetof(SDK_NetDevList, List) + size_t(i) * sizeof(tagTulmo_NetworkCommon_V2),
                    sizeof(tagTulmo_NetworkCommon_V2));
    }
    return rows;
}

QString dottedAddress(const Tulmo_IPAddress &a)
{
    return QStringLiteral("%1.%2.%3.%4").arg(a.c[0]).arg(a.c[1]).arg(a.c[2]).arg(a.c[3]);
}

Tulmo_IPAddress parseAddress(const QString &text)
{
    Tulmo_IPAddress out{};
    QString rest = text;
    for (int i = 0; i < 4; ++i) {
        QString part = rest;
        const int dot = rest.indexOf(QLatin1Char('.'));
        if (i < 3 && dot >= 0) {
            part = rest.left(dot);
            rest = rest.mid(dot + 1);
        }
        out.c[i] = static_cast<unsigned char>(part.toInt() & 0xFF);
    }
    return out;
}

Tulmo_IPAddress nextAddress(const Tulmo_IPAddress &recorder)
{
    Tulmo_IPAddress out = recorder;
    if (out.c[3] == 255) {
        out.c[2] = static_cast<unsigned char>(out.c[2] + 1);
        out.c[3] = 0;
    } else {
        out.c[3] = static_cast<unsigned char>(out.c[3] + 1);
    }
    return out;
}

bool takesBase64Password(const QByteArray &deviceName)
{
    return deviceName == "Dahua" || deviceName == "Jovision" || deviceName == "Hikvision";
}

} // namespace tarvik::remote

void ConvNetComm(tagTulmo_NetworkCommon &out, const tagTulmo_NetworkCommon_V2 &in)
{
    tarvik::copyTextField(out.Name, tarvik::fieldBytes(in.Name));
    out.Address = in.Address;
    out.Mask = in.Mask;
    out.Gateway = in.Gateway;
    out.HttpPort = in.HttpPort;
    out.TcpPort = in.TcpPort;
    out.HttpsPort = in.HttpsPort;
    out.ExtraPort = in.ExtraPort;
    out.ExtraValue = in.ExtraValue;
    out.DeviceProtocol = in.DeviceProtocol;
    out.reserved100 = in.reserved260;
    out.TransferPolicy = in.TransferPolicy;
    out.EnableHSD = in.EnableHSD & 1;
    tarvik::copyTextField(out.Mac, tarvik::fieldBytes(in.Mac));
}

void Base64Encode(const unsigned char *in, int length, unsigned char *out)
{
    if (!out)
        return;
    if (!in || length <= 0) {
        out[0] = 0;
        return;
    }
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char *>(in), length).toBase64();
    std::memcpy(out, text.constData(), size_t(text.size()));
    out[text.size()] = 0;
}
