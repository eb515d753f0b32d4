#pragma once
// What every configuration area has: reads and writes of device records for its login, the
// login's cached records and counts, and the ability tests.
#include <cstddef>
#include <ctime>

#include "AbilityTests.h"
#include "Cfgora.h"
#include "CfgoraDeviceRecords.h"

class CConfigManagerBase;
class CUserDataManager;

class CConfigBase
{
public:
    // The per-channel arrays of the flat and device records.
    static constexpr int kChannelCapacity = 64;

    virtual int GetConfigInfo(long command, char *buffer, long size, int channel, unsigned long *outLength);
    virtual int SaveConfigInfo(long command, char *buffer, long size, int channel, unsigned long *outLength);
    virtual int StructToData(char *data);
    virtual int DataToStruct();

    void SetParent(CConfigManagerBase *parent) { m_parent = parent; }
    CConfigManagerBase *GetParent() const { return m_parent; }
    unsigned long GetID() const;

    int GetRemoteAbility(long type, int channel, char *buffer, long size, unsigned long *outLength);

    // Cached records; only the system function and the camera ability are fetched here.
    SDK_SystemInfo *GetSysInfo();
    SDK_SystemFunction *GetSystemFunction();
    unsigned char *GetSystemNormal();
    const char *GetSoftVirsion();
    const Tulmo_TimeEntry *GetSoftReleaseTime();
    unsigned char *GetLanguageFun();
    unsigned char *GetVstdFun();
    unsigned char *GetPtzFunc();
    CONFIG_EncodeAbility *GetEncodeAbility();
    unsigned char *GetCameraAbility();
    time_t GetSoftBuildingTime();
    // The build time as "%04d%02d%02d" and, with the time of day, "%04d%02d%02d%02d%02d%02d".
    void GetSoftBuildText(char *out, size_t size, bool withTime);

    // Counts as the device reports them; loops over per-channel arrays bound them first.
    int GetChannelCount();
    int GetByChannelCount();
    int GetDigChannelCount();
    int GetAlarmInCount();
    int GetAlarmOutCount();
    int GetAudioInCount();
    int GetExtraChannelCount();
    int GetDevRunTime();
    int GetDeviceType();
    bool IsIPC();

    // The number of entries a loop or copy over an array of `capacity` entries may touch for a
    // count that came from the device: never more than the array holds, never negative.
    static int BoundedCount(int count, int capacity = kChannelCapacity);
    // A read that succeeded, or one the router passed without asking the device (2).
    static bool ReadGood(int result) { return result == CFGORA_OK || result == CFGORA_NOTHING_ASKED; }
    // A record field as the bytes the callbacks move.
    template <typename Field>
    static char *Bytes(Field &field) { return reinterpret_cast<char *>(&field); }
    // A step of a multi-step save failed: neither success nor -11401, which lets the save go on.
    static bool SaveFailed(int result) { return result <= 0 && result != CFGORA_DEVICE_SOFT_FAILURE; }
    // Whether a channel addresses an entry of the per-channel arrays.
    static bool IsChannelIndex(int channel) { return channel >= 0 && channel < kChannelCapacity; }
    // A get's channel: -1, the whole device, reads as channel 0; false when the channel then
    // names no entry of the per-channel arrays.
    static bool FirstChannelForDevice(int &channel)
    {
        if (channel == -1)
            channel = 0;
        return IsChannelIndex(channel);
    }
    // The remote channel a digital channel's block has current (numbered from 1); null when the
    // number names none of them.
    static const Tulmo_RemoteChannel *CurrentRemote(const SDK_NetDigitChnConfig &block);
    // Whether a fixed-width text field holds exactly `text`, terminated or not.
    static bool FieldIs(const char *field, size_t width, const char *text);

    // The out-length argument of the detection reads: for a digital channel the address of a
    // value 1 that this area owns (a callback writing through it changes only that value),
    // null for an analog channel.
    unsigned long *DigitalChannelMark(int channel);

    bool Ability(CfgoraAbility test);
#define CFGORA_ABILITY_METHOD(name, kind, byte, otherByte, threshold) \
    bool name() { return Ability(CfgoraAbility::name); }
    CFGORA_ABILITY_TESTS(CFGORA_ABILITY_METHOD)
#undef CFGORA_ABILITY_METHOD

protected:
    // The steps of a multi-step save: a failed answer ends it, -11401 is remembered and
    // reported at the end.
    struct SaveStep {
        int latest = CFGORA_NOTHING_DONE;
        bool softFailure = false;
        bool take(int answer);
        int result() const;
    };

    CConfigBase() = default;
    // Areas are deleted through their own class.
    ~CConfigBase() = default;
    CUserDataManager *DataManager() const;

private:
    bool versionAtLeast(const char *threshold);

    CConfigManagerBase *m_parent = nullptr;
    unsigned long m_digitalMark = 1;
};
