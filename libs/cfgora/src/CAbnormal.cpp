#include "CAbnormal.h"

#include <cstddef>

namespace {

// One exception event: its command, the presence byte of the flat record, the ability byte that
// says the device has it, and its block. Storage events apply only to devices that record to disk.
struct ExceptionBlock {
    long command;
    size_t presentAt;
    int abilityByte;
    size_t blockAt;
    long blockSize;
    bool storage;
};

using A = ABNORMAL_ALARM_CONFIG_INFO;

const ExceptionBlock kBlocks[] = {
    {97, offsetof(A, storageMissingPresent), 20, offsetof(A, storageMissing), sizeof(A::storageMissing), true},
    {98, offsetof(A, storageLowSpacePresent), 21, offsetof(A, storageLowSpace), sizeof(A::storageLowSpace), true},
    {99, offsetof(A, storageFailurePresent), 22, offsetof(A, storageFailure), sizeof(A::storageFailure), true},
    {101, offsetof(A, netDisconnectPresent), 19, offsetof(A, netDisconnect), sizeof(A::netDisconnect), false},
    {100, offsetof(A, ipConflictPresent), 18, offsetof(A, ipConflict), sizeof(A::ipConflict), false},
};

constexpr int kFunctionCopied = 24;
constexpr int kNoDisk = 132;

unsigned char &byteAt(A *info, size_t at)
{
    return reinterpret_cast<unsigned char *>(info)[at];
}

char *blockOf(A *info, const ExceptionBlock &block)
{
    return reinterpret_cast<char *>(info) + block.blockAt;
}

} // namespace

CAbnormal::CAbnormal(CConfigManagerBase *parent)
{
    SetParent(parent);
}

unsigned char CAbnormal::functionByte(int byte)
{
    // Without an ability record the device has none of the events.
    const SDK_SystemFunction *function = GetSystemFunction();
    return function ? function->ability[byte] : 0;
}

int CAbnormal::GetAbnormalAlarmConfigInfo(ABNORMAL_ALARM_CONFIG_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    info->functionByte24 = functionByte(kFunctionCopied);
    info->isIpc = IsIPC();
    info->phoneAlarm = IsSupportPhoneAlarm();
    info->sendEmail = IsSupportAbnormalSendEmail();
    info->beep = IsSupportBeep();
    info->hddRecord = IsSupportHDDRecord();
    info->writeLog = IsSupportWriteLog();
    info->digitalChannels = GetDigChannelCount();

    const bool recordsToDisk = functionByte(kNoDisk) == 0;
    int result = 0;
    for (const ExceptionBlock &block : kBlocks) {
        const bool present = (recordsToDisk || !block.storage) && functionByte(block.abilityByte) != 0;
        byteAt(info, block.presentAt) = present;
        if (!present)
            continue;
        result = GetConfigInfo(block.command, blockOf(info, block), block.blockSize, -1, nullptr);
        if (result < 0)
            return result;
    }
    return result;
}

// Every event the device has is written, storage events too: the save does not ask whether the
// device records to disk.
int CAbnormal::SaveAbnormalAlarmConfigInfo(ABNORMAL_ALARM_CONFIG_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    int result = 0;
    for (const ExceptionBlock &block : kBlocks) {
        const bool present = functionByte(block.abilityByte) != 0;
        byteAt(info, block.presentAt) = present;
        if (!present)
            continue;
        result = SaveConfigInfo(block.command, blockOf(info, block), block.blockSize, -1, nullptr);
        if (result < 0)
            return result;
    }
    return result;
}
