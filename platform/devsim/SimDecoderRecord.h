#pragma once
// A decoder's digital channels as a decoder keeps them: besides the channels bound to the
// cameras its profile names, one tours, one is switched off and the others wait unconfigured.
#include <QSet>

#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "platform/tulmoclient/TulmoRecords.h"

namespace simdecoder {

// Fills the channels of `record` that are not in `bound`; the bound ones lend their entries
// to the touring and the switched-off channel.
void shapeChannels(DIGIT_CHANNEL_CONFIG_INFO *record, int digital, const QSet<int> &bound);

// Whether a decoder of `channels` channels can hold this split of its output.
bool holdsSplit(const tagTulmo_SplitControl &split, int channels);

} // namespace simdecoder
