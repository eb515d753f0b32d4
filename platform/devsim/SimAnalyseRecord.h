#pragma once
// The video analysis record (type 76) a simulated device serves before anything was saved.
#include <QByteArray>
#include <QVector>

#include "SimRecords.h"

namespace simrecords {

// Every fourth channel, from the fourth on, is a dome that tracks; the preset it keeps watch on
// is one the camera holds from the start.
constexpr int AnalyseDomeEvery = 4;
constexpr int DomeKeepWatchPreset = 3;
bool isAnalyseDome(int channel);
// Pan, tilt and zoom of the keep-watch preset.
QVector<int> domeKeepWatchPosition();

// A channel's record: channels 1, 2, 3 and 4 of each four run the alert area, goods (goods
// ability 4), video diagnosis and dome tracking (two cruise lines, two shelter areas); the linkage
// with real masks, delays of 30 and 60 s, a PTZ link of channel 2 to preset 5 and a weekday
// schedule, its derived bytes as a save writes them; the bytes no page edits carry markers.
QByteArray videoAnalyse(const CSimIdentity &id, int channel);
// The bytes the device fills itself, which a save leaves as they are.
constexpr int AnalyseDeviceBytes = Tulmo_Analyse_SettingAt;

} // namespace simrecords
