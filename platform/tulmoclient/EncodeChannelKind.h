#pragma once
// Which element of the encode record (type 41) holds a channel's two streams. The stream pages
// and our TulmoClient, which reads the stream's format when it asks the device for bit rates,
// must agree on it. Plain C++; every index stays inside the record.
#include "DeviceConfigRecords.h"

namespace tarvik::encode {

inline constexpr int EncodeSlots = 64;   // local channels, digital channels, remote elements

inline bool isEncodeSlot(long long index)
{
    return index >= 0 && index < EncodeSlots;
}

// A channel is digital when it is not below the local count and the device has digital channels.
inline bool isDigitalChannel(const ENCODE_CONFIG_INFO &record, int channel)
{
    return channel >= record.analogChannels && record.digitalChannels != 0;
}

// The remote element a digital channel edits: its own number when that element's main video is
// on, else 0.
inline int digitalSubIndex(const ENCODE_CONFIG_INFO &record, int channel)
{
    if (!isEncodeSlot(channel))
        return 0;
    return (record.remoteEncode[channel][channel].main[0].videoEnabled & 1) ? channel : 0;
}

// The element that holds the channel's two streams; null when the record has no such element.
inline SDK_CONFIG_ENCODE *streamElement(ENCODE_CONFIG_INFO &record, int channel, int subIndex)
{
    if (isDigitalChannel(record, channel)) {
        const long long d = static_cast<long long>(channel) - record.analogChannels;
        if (!isEncodeSlot(d) || !isEncodeSlot(subIndex))
            return nullptr;
        return &record.remoteEncode[d][subIndex];
    }
    return isEncodeSlot(channel) ? &record.local[channel] : nullptr;
}

inline const SDK_CONFIG_ENCODE *streamElement(const ENCODE_CONFIG_INFO &record, int channel, int subIndex)
{
    return streamElement(const_cast<ENCODE_CONFIG_INFO &>(record), channel, subIndex);
}

} // namespace tarvik::encode
