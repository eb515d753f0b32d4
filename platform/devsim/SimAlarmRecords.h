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

} // namespace simrecords
