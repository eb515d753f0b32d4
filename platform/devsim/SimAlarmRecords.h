#pragma once
// The alarm records a simulated device serves before anything was saved: its alarm inputs
// (type 50), alarm outputs (type 51) and exception events (type 46).
#include <QByteArray>

#include "SimRecords.h"

namespace simrecords {

// Type 50 as the device answers a read of `channel`: the head with its counts, the entry of the
// channel's network camera (slot channel - analog, or the channel on a device without analog
// channels), enabled only while that camera is connected, and, when the read asks for it
// (extra 0), the channel's local alarm input entry.
QByteArray alarmIn(const CSimIdentity &id, int channel, int extra, bool cameraConnected);
// Type 51: the device's outputs (room for 64), output k in mode k % 3 (Auto, Manual, Closed).
QByteArray alarmOut(const CSimIdentity &id);
// Sets each output's state from its mode: Manual is on, Closed off, Auto on while an alarm is
// active. Outputs in a mode the device does not know keep the state they have.
void alarmOutStates(QByteArray *record, bool alarmActive);
// Type 46: a recorder offers every event, a record channel list on network abort and no phone
// report; an IP camera says it is one and has no buzzer. Each entry carries values of its own.
QByteArray abnormal(const CSimIdentity &id);

// Type 302, one record for the whole device: the head, then one entry for each of the first 64
// channels, each with values of its own (armed on even channels, its own level, wandering time,
// masks within the counts, delays 30 and 60, presets with one number above 16 bits, working
// hours and a section of its own, switches, alarm lights on odd channels). Every byte a save
// derives already holds what a save writes.
QByteArray humanDetect(const CSimIdentity &id);
// The linkage of a detection entry of `channel` (0 or more) on a device of `channels` channels
// and `outputs` alarm outputs: masks within the counts, delays 30 and 60, presets with one
// number above 16 bits, working hours, switches; every derived byte as a save writes it.
void fillDetectionLinkage(tagTulmo_AlarmLinkage &linkage, int channel, int channels, int outputs);
// A save of type 302 for `channel` (-1: the first entry): only that channel's entry is taken;
// false for a channel the record has no entry for.
bool savedHumanDetect(const QByteArray &record, int channel, QByteArray *kept);
// Type 344 for a channel: the head, face detection on even channels, device fields with markers,
// tour channels, presets, working hours and the six switches.
QByteArray faceMotion(const CSimIdentity &id, int channel);

} // namespace simrecords
