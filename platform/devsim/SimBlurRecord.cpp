/*
 * Takes a zeroed record, the shared detection head and the shared linkage, then takes the record
 * channels out again.
 */
#include "SimBlurRecord.h"

#include <algorithm>
#include <cstring>

#include "SimAlarmRecords.h"

namespace simrecords {

QByteArray blurCheck(const CSimIdentity &id, int channel)
{
    QByteArray bytes(int(sizeof(BLUR_CHECK_ALARM_CONFIG_INFO)), '\0');
    auto *r = reinterpret_cast<BLUR_CHECK_ALARM_CONFIG_INFO *>(bytes.data());
    r->head = detectionHead(id);
    auto *e = reinterpret_cast<Tulmo_BlurCheckEntry *>(r->blurCheck);
    e->enable = 1;
    e->blurFields[0] = 3;    // level
    e->blurFields[1] = 10;   // check frequency
    const int own = std::max(channel, 0);
    // The linkage helper wants a channel of 0 or more, and its counts come from the head, which
    // therefore has to be filled first.
    fillDetectionLinkage(e->linkage, own, r->head.digitalChannels + r->head.analogChannels, r->head.alarmOutputs);
    // A blurred picture records nowhere until the user says where.
    std::memset(e->linkage.recordChannels, 0, sizeof e->linkage.recordChannels);
    // This byte follows from the mask just cleared and must agree with it.
    e->linkage.recordOn = 0;
    return bytes;
}

} // namespace simrecords
