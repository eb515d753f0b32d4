#pragma once
// The encoding power that a channel's streams may use, worked out from the type-41 record: what
// the other local channels use, the channel's own limit and the average rule. Every read stays
// inside the record and the tables, whatever counts and codes the device sent.
#include <QtGlobal>

#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "platform/tulmoclient/EncodeChannelKind.h"

namespace tarvik::encode {

// The local channels that take part, the record's count kept within its 64 elements.
int localChannelCount(const ENCODE_CONFIG_INFO &record);

// Pixels times frames per second of a stream that is on; 0 when it is off.
qint64 streamPower(const SDK_MEDIA_FORMAT &format, int videoStandard);
// The total power less what the main and extra streams of every other local channel use (never
// below 0), then no more than the channel's own limit when it has one.
qint64 freePower(const ENCODE_CONFIG_INFO &record, int channel, int videoStandard);
// The device's extra-stream mask for a main resolution in a mask row; 0 outside the rows.
quint32 deviceExtraMask(const ENCODE_CONFIG_INFO &record, int row, int mainResolution);
// What the extra stream may use once the main stream has taken `mainUse` of `free`; under the
// average rule no more than each local channel's share of what the extra streams leave.
qint64 extraPower(const ENCODE_CONFIG_INFO &record, qint64 free, qint64 mainUse, int videoStandard);

} // namespace tarvik::encode
