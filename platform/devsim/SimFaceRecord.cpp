/*
 * Builds a channel's face detection record in a zeroed buffer, filling the head first because the
 * linkage takes its channel and output counts from it.
 */
#include "SimFaceRecord.h"

#include <algorithm>
#include <cstring>

#include "SimAlarmRecords.h"

namespace simrecords {

QByteArray faceCheck(const CSimIdentity &id, int channel)
{
    QByteArray bytes(int(sizeof(FACE_CHECK_ALARM_CONFIG_INFO)), '\0');
    auto *r = reinterpret_cast<FACE_CHECK_ALARM_CONFIG_INFO *>(bytes.data());
    r->head = detectionHead(id);
    // A negative channel gives the record of channel 0.
    const int own = std::max(channel, 0);
    auto *e = reinterpret_cast<Tulmo_FaceCheckEntry *>(r->faceCheck);
    e->enable = own % 2 == 0 ? 1 : 0;
    const tagTulmo_FaceRect area{2048, 1024, 4096, 4096};
    std::memcpy(e->faceRect, &area, sizeof area);
    fillDetectionLinkage(e->linkage, own, r->head.digitalChannels + r->head.analogChannels, r->head.alarmOutputs);
    // Set after the linkage fill, so 30 stands whatever that wrote.
    e->linkage.interval = 30;
    return bytes;
}

} // namespace simrecords
