/*
 * Fills one zeroed video analysis record for a channel, section by section. videoAnalyse writes
 * the flags, the counts, the ability table and the chosen algorithm itself and leaves the linkage,
 * the rule blocks and the cover entries to helpers. The rule helpers write at fixed byte offsets,
 * so their numbers are the layout. All four rule blocks are filled whatever algorithm the channel
 * runs; the channel only chooses the algorithm and shifts some of the marker bytes. Calls share no
 * state, so the same identity and channel give the same bytes.
 */
#include "SimAnalyseRecord.h"

#include <cstring>

namespace simrecords {

namespace {

// Copied in the host's byte order with memcpy, so the offset needs no alignment.
void putInt(unsigned char *at, int value)
{
    std::memcpy(at, &value, sizeof value);
}

// A point takes four bytes, x before y, which is why lists of corners advance by 4 * i.
void putPoint(unsigned char *at, short x, short y)
{
    std::memcpy(at, &x, 2);
    std::memcpy(at + 2, &y, 2);
}

// Bytes the device keeps for itself: recognisable, and different at each place.
void mark(unsigned char *at, int length, int seed)
{
    // The sum is cut to its low byte: seed 0x81 gives 81, 88, 8f, 96, and a seed with a large
    // channel added simply wraps.
    for (int i = 0; i < length; ++i)
        at[i] = static_cast<unsigned char>(seed + 7 * i);
}

// Looks at the first `count` bytes only, so marks behind the device's own channels or outputs do
// not count; a count of 0 gives false.
bool anySet(const unsigned char *mask, int count)
{
    for (int i = 0; i < count; ++i) {
        if (mask[i])
            return true;
    }
    return false;
}

// Expects a zeroed linkage: it sets the marks it wants and never clears one.
void linkage(const CSimIdentity &id, int channel, tagTulmo_AlarmLinkage &l)
{
    const int count = qBound(0, id.channels, int(Tulmo_LinkageMaskSize));
    const int outputs = qBound(0, id.alarmOutputs, int(Tulmo_LinkageMaskSize));
    // A channel past the mask falls on its last usable slot: with 16 channels, channel 20 marks
    // slot 15.
    const int own = qBound(0, channel, count - 1);
    l.recordChannels[own] = 1;
    l.recordChannels[0] = 1;
    l.tourChannels[0] = 1;
    if (count > 1)
        l.tourChannels[1] = 1;
    l.snapChannels[own] = 1;
    if (outputs > 0)
        l.alarmOutChannels[outputs - 1] = 1;
    l.recordDelay = 30;
    l.alarmOutDelay = 60;
    l.interval = 20;
    mark(l.reserved516, sizeof l.reserved516, 0x40 + channel);
    if (count > 1)
        l.ptz[1] = {1, 5};
    // Pairs beyond the channels are the device's; a save leaves them.
    for (int i = count; i < Tulmo_LinkagePtzEntries; ++i)
        l.ptz[i] = {2, 100 + i};
    // Days 1 to 5 hold 8:00 to 18:00 in their first section. Day 6 uses its second section, 9:30
    // to 12:00, and leaves the first one zero, so a reader that stops at an empty section misses
    // it.
    for (int day = 1; day <= 5; ++day)
        l.workSheet.sections[day][0] = {1, 8, 0, 0, 18, 0, 0};
    l.workSheet.sections[6][1] = {1, 9, 30, 0, 12, 0, 0};
    // What a save derives from the masks, and writes as 0 or 1.
    l.recordOn = anySet(l.recordChannels, count);
    // Each flag must be taken after its mask is filled and over the same count that bounded the
    // mask.
    l.tourOn = anySet(l.tourChannels, count);
    l.snapOn = anySet(l.snapChannels, count);
    l.alarmOutOn = anySet(l.alarmOutChannels, outputs);
    l.ptzOn = 1;
    l.showMessage = 1;
    l.sendEmail = 0;
    l.phoneReport = 1;
    l.buzzer = channel % 2;
    l.ftp = 1;
    l.writeLog = 1;
    l.alarmSound = 0x53;
    l.reserved2351 = 0x55;
    l.reserved2353 = 0x57;
    // Marks everything from alarmLights to the end of the struct, so a field in that stretch that
    // needs a real value has to be written after this.
    auto *tail = reinterpret_cast<unsigned char *>(&l.alarmLights);
    mark(tail, int(sizeof l - offsetof(tagTulmo_AlarmLinkage, alarmLights)), 0x60 + channel);
}

// An alert area of four corners guarded on its first edge; a cordon line drawn before stays.
void alertRule(unsigned char *r, int channel)
{
    // Bytes that no line here writes, such as 68 to 83 and 100 to 111, keep the zeros of the fresh
    // record.
    putInt(r, 1);                              // show traces
    putInt(r + 4, 1);                          // show the rule
    mark(r + 8, 4, 0x81);
    putInt(r + 12, 1);                         // an area
    mark(r + 16, 12, 0x82 + channel);
    putInt(r + 28, 1);                         // its first edge, forwards
    mark(r + 32, 16, 0x83);
    // The corner count, followed by that many points: four points take bytes 52 to 67.
    putInt(r + 48, 4);
    const short corners[4][2] = {{1000, 1200}, {6000, 1000}, {6500, 6000}, {1500, 6500}};
    for (int i = 0; i < 4; ++i)
        putPoint(r + 52 + 4 * i, corners[i][0], corners[i][1]);
    putInt(r + 84, 0);                         // no line
    mark(r + 88, 12, 0x84);
    // The two ends of the kept line are there although the value at 84 says that no line is in
    // use.
    putPoint(r + 112, 500, 4000);
    putPoint(r + 116, 7500, 4000);
    mark(r + 260, 8, 0x85);
}

// Goods left behind in one area of the picture (the first kind); the other two kinds unused, an
// older polygon of illegal parking kept.
void goodsRule(unsigned char *r, int channel)
{
    putInt(r, 0);
    putInt(r + 4, 1);
    mark(r + 8, 4, 0x91);
    // Three blocks of 744 bytes follow the 12 byte head, at 12, 756 and 1500.
    for (int kind = 0; kind < 3; ++kind) {
        unsigned char *k = r + 12 + 744 * kind;
        putInt(k, kind == 0 ? 1 : 0);
        // Covers the whole block behind its first int, so the corner count and the corners must be
        // written after it or they would be lost under the markers.
        mark(k + 4, 740, 0x92 + 16 * kind + channel);
        const short corners[2][4][2] = {{{2000, 2000}, {6000, 2200}, {5800, 6000}, {2200, 5800}},
                                        {{500, 5000}, {3000, 5000}, {3000, 7500}, {500, 7500}}};
        // The second kind keeps its markers even where the others have a polygon.
        if (kind == 1)
            continue;
        // Kinds 0 and 2 reach this point, and kind / 2 turns them into rows 0 and 1 of the corner
        // table. The third kind thus has a polygon while its first int is 0.
        putInt(k + 36, 4);
        for (int i = 0; i < 4; ++i)
            putPoint(k + 40 + 4 * i, corners[kind / 2][i][0], corners[kind / 2][i][1]);
        // Clears the markers from the 16 bytes behind the four corners, room for four more points,
        // so that they do not read as coordinates.
        std::memset(k + 56, 0, 16);
    }
}

void diagnosisRule(unsigned char *r)
{
    // Ten ints back to back, bytes 0 to 39 of the block.
    const int words[10] = {4, 1, 1, 0, 1, 0, 1, 1, 0, 1};
    for (int i = 0; i < 10; ++i)
        putInt(r + 4 * i, words[i]);
}

// Preset-point tracking towards the keep-watch preset, with two cruise lines set up before.
void domeRule(unsigned char *r)
{
    putInt(r, 1);                              // show traces
    putInt(r + 4, 1);                          // on
    putInt(r + 8, 0);                          // preset-point tracking
    putInt(r + 12, 1);                         // mid speed
    putInt(r + 16, 1);                         // mid targets
    putInt(r + 20, 6);
    putInt(r + 24, DomeKeepWatchPreset);
    putInt(r + 28, 15);
    mark(r + 32, 24, 0xa1);
    putInt(r + 56, 20);
    mark(r + 60, 4, 0xa2);
    putInt(r + 64, 0);                         // line 1 shown first
    // A slot is a pair of bytes and the lines lie 40 bytes apart: the last slot of the second
    // line, {0, 0}, lands at 68 + 40 + 4 = 112.
    const signed char lines[2][3][2] = {{{1, 1}, {2, 2}, {3, 1}}, {{4, 3}, {2, 2}, {0, 0}}};
    for (int line = 0; line < 2; ++line) {
        for (int slot = 0; slot < 3; ++slot) {
            r[68 + 40 * line + 2 * slot] = static_cast<unsigned char>(lines[line][slot][0]);
            r[68 + 40 * line + 2 * slot + 1] = static_cast<unsigned char>(lines[line][slot][1]);
        }
    }
    mark(r + 308, 80, 0xa3);
}

// A channel's shelter areas: 1 on, 2 off; shares of 0..8192 of the picture.
void cover(unsigned char *e, int channel, bool dome)
{
    // On a dome the entry and the first two of its six areas are on; all other switches hold 2,
    // since 0 is neither on nor off here.
    putInt(e, dome ? 1 : 2);
    for (int i = 0; i < 6; ++i)
        putInt(e + 4 + 4 * i, dome && i < 2 ? 1 : 2);
    const int areas[2][4] = {{1000, 1000, 2000, 1500}, {5000, 4000, 1800, 2200}};
    // An area is four ints, 16 bytes. A dome fills the areas at 28 and 44; another channel fills
    // only the sixth, at 108, where channel 3 leaves 300, 301, 302 and 303.
    if (dome) {
        for (int a = 0; a < 2; ++a) {
            for (int k = 0; k < 4; ++k)
                putInt(e + 28 + 16 * a + 4 * k, areas[a][k]);
        }
    } else {
        // An area the channel once had, switched off.
        for (int k = 0; k < 4; ++k)
            putInt(e + 28 + 16 * 5 + 4 * k, 100 * channel + k);
    }
}

} // namespace

// Channels count from 0, so with one dome in every four the domes are 3, 7, 11 and so on.
bool isAnalyseDome(int channel)
{
    return channel >= 0 && channel % AnalyseDomeEvery == AnalyseDomeEvery - 1;
}

QVector<int> domeKeepWatchPosition()
{
    return {135, -20, 30};
}

QByteArray videoAnalyse(const CSimIdentity &id, int channel)
{
    QByteArray bytes(int(sizeof(VIDEO_ANALYSE_ALARM_CONFIG_INFO)), '\0');
    auto *record = reinterpret_cast<VIDEO_ANALYSE_ALARM_CONFIG_INFO *>(bytes.data());
    // A negative channel is served as channel 0.
    const int own = qMax(channel, 0);
    record->phoneAlarm = 1;
    record->snap = 1;
    record->ftpTip = 1;
    record->ptz = 1;
    record->writeLog = 1;
    mark(record->reserved5, 3, 0x15);
    record->digitalChannels = id.digitalChannels;
    record->analogChannels = id.analogChannels();
    record->alarmOutputs = id.alarmOutputs;

    tagTulmo_VideoAnalyseAbility &a = record->ability;
    // The algorithm chosen for a channel further down must be one it is marked for here: kind 0
    // has alert and diagnosis, kind 1 alert and goods, kind 2 diagnosis. Kind 3, the dome, is in
    // none of these three tables.
    for (int c = 0; c < qMin(id.channels, int(Tulmo_AnalyseChannels)); ++c) {
        const int kind = c % AnalyseDomeEvery;
        a.alert.channels[c] = kind == 0 || kind == 1;
        a.goods.channels[c] = kind == 1;
        a.diagnosis.channels[c] = kind == 0 || kind == 2;
    }
    a.alert.value = 7;
    a.goods.value = 4;
    a.diagnosis.value = 9;
    mark(a.reserved396, sizeof a.reserved396, 0x21);

    tagTulmo_VideoAnalyseSetting &s = record->setting;
    const int algorithms[AnalyseDomeEvery] = {Tulmo_Analyse_Alert, Tulmo_Analyse_Goods, Tulmo_Analyse_Diagnosis,
                                              Tulmo_Analyse_Dome};
    s.enable = 1;
    mark(s.reserved1, 3, 0x31);
    // Channel 5 gives 5 % 4 = 1 and so runs goods.
    s.algorithm = algorithms[own % AnalyseDomeEvery];
    linkage(id, own, s.linkage);
    alertRule(s.alertRule, own);
    goodsRule(s.goodsRule, own);
    diagnosisRule(s.diagnosisRule);
    mark(s.reserved5120, sizeof s.reserved5120, 0x71);
    domeRule(s.domeRule);
    // Only the asked channel's own entry can be a dome's: the record of channel 3 shows channel 7
    // with its areas off, although channel 7 is a dome in its own record.
    for (int c = 0; c < Tulmo_AnalyseCoverChannels; ++c)
        cover(record->rules[c], c, c == own && isAnalyseDome(c));
    return bytes;
}

} // namespace simrecords
