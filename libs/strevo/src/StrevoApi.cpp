// The exported STREVO_ family: every call finds its port's objects in the port table.
#include "Strevo.h"

#include "AVIConver.h"
#include "CBmpConverter.h"
#include "CCallback.h"
#include "CDataManager.h"
#include "CDisplay.h"
#include "CPlayManager.h"
#include "CPlayer.h"
#include "PortThread.h"
#include "SYUVData.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

CPlayManager &table()
{
    return CPlayManager::instance();
}

// The port's object, or null with error 2 for a port that has none (null for a port above 499).
template <typename T>
T *need(long port, T *(CPlayManager::*get)(long) const)
{
    // Errors are kept per port, so an invalid port gets null and no error code.
    if (!CPlayManager::validPort(port))
        return nullptr;
    T *object = (table().*get)(port);
    if (!object)
        table().setLastError(port, STREVO_ORDER_ERROR);
    return object;
}

CPlayer *needPlayer(long port)
{
    return need(port, &CPlayManager::player);
}

CDataManager *needSource(long port)
{
    return need(port, &CPlayManager::dataSource);
}

CDisplay *needDisplay(long port)
{
    return need(port, &CPlayManager::display);
}

// The port lock of an exported call. On one of the library's own threads (inside a callback) the
// call never waits for a stop of the port, which waits for that very thread: it gives up instead.
class PortGuard
{
public:
    explicit PortGuard(long port)
        : m_lock(table().portLock(port), std::defer_lock)
    {
        // A negative value marks a thread that is not one of the library's own, which may simply
        // block. The initialiser defers the lock so that this choice can be made first.
        if (strevo::workerPort() < 0) {
            m_lock.lock();
            return;
        }
        // A stop holds this lock while it waits for the thread running here, so blocking would
        // leave both waiting for good. The flag is read after each failed try; with no stop under
        // way the loop yields and tries again.
        while (!m_lock.try_lock()) {
            if (table().stopping(port)) {
                table().setLastError(port, STREVO_ORDER_ERROR);
                return;
            }
            std::this_thread::yield();
        }
    }
    // False when the constructor gave up; callers test it before they touch the port's objects.
    explicit operator bool() const { return m_lock.owns_lock(); }

private:
    // Recursive, so a thread that holds the port may enter another locked call on it without
    // blocking on itself.
    std::unique_lock<std::recursive_mutex> m_lock;
};

// Stops and closes wait for the port's threads: refused at once from one of them.
bool waitsForItself(long port)
{
    // A thread of port 3 may go on to stop port 4, but a stop of port 3 is turned away with an
    // order error.
    if (strevo::workerPort() != port)
        return false;
    table().setLastError(port, STREVO_ORDER_ERROR);
    return true;
}

// Marks the port as stopping while a stop or close holds its lock.
class Stopping
{
public:
    // Made after the PortGuard and so destroyed before it: the flag is set and cleared while the
    // lock is held, and a waiting library thread sees either the flag or a free lock.
    explicit Stopping(long port)
        : m_flag(table().stopping(port))
    {
        m_flag = true;
    }
    ~Stopping() { m_flag = false; }

private:
    std::atomic<bool> &m_flag;
};

// A call on the port's player; without one the call answers zero (error 2).
template <typename F>
auto onPlayer(long port, F call) -> decltype(call(std::declval<CPlayer &>()))
{
    // The empty braces give a zero of the call's own return type, such as 0.0f for
    // STREVO_GetPlayPos. No port lock is taken, unlike in withLockedPlayer.
    CPlayer *player = needPlayer(port);
    return player ? call(*player) : decltype(call(*player)){};
}

// A call on the port's player made under the port lock.
template <typename F>
auto withLockedPlayer(long port, F call) -> decltype(call(std::declval<CPlayer &>()))
{
    // Checked before the guard is built, because the guard uses the port to pick its lock. The
    // player is looked up after the lock is held, since a stop may have destroyed it while this
    // call waited.
    if (!CPlayManager::validPort(port))
        return 0;
    const PortGuard lock(port);
    if (!lock)
        return 0;
    CPlayer *player = needPlayer(port);
    return player ? call(*player) : decltype(call(*player)){};
}

// Runs CheckPort; false for a port above 499 or objects that could not be made.
bool creates(long port)
{
    return CPlayManager::validPort(port) && table().CheckPort(port) == 0;
}

// A call on one of the port's objects, which are made first when the port has none.
template <typename T, typename F>
auto onMade(long port, T *(CPlayManager::*get)(long) const, F call) -> decltype(call(std::declval<T &>()))
{
    // creates has made the object by then, so the pointer is used without a test. This lets
    // settings be made on a port before anything is opened on it.
    return creates(port) ? call(*(table().*get)(port)) : decltype(call(std::declval<T &>())){};
}

// Closes the port's data source under the port lock. A player still running reads the source:
// it is stopped before the source goes.
template <typename F>
int closeSource(long port, F close)
{
    if (!CPlayManager::validPort(port) || waitsForItself(port))
        return 0;
    const PortGuard lock(port);
    if (!lock)
        return 0;
    // Set once the lock is held and before the player is destroyed, so that a callback thread
    // spinning in PortGuard gives up and the player's threads can end.
    const Stopping stopping(port);
    CDataManager *source = needSource(port);
    if (!source)
        return 0;
    table().destroyPlayer(port);
    // The answer is taken from the source before it is destroyed; the port's player is gone after
    // a close even when close itself answers 0.
    const int answer = close(*source);
    table().destroyDataSource(port);
    return answer;
}

CCallback *registration(long port)
{
    // Callbacks can be registered before a file or stream is opened: the record is made without
    // CheckPort.
    return CPlayManager::validPort(port) ? table().ensureCallback(port) : nullptr;
}

// A registration on the port's callback record, made on first use.
template <typename... Params, typename... Args>
int registerCallback(long port, int (CCallback::*set)(Params...), Args... args)
{
    // Params and Args are deduced apart, so the arguments may convert to the setter's parameter
    // types; one shared pack would demand that they match exactly.
    CCallback *callback = registration(port);
    return callback ? (callback->*set)(args...) : 0;
}

// A window message record: stored, never sent.
int storeMessage(long port, CMessageRecord *(CPlayManager::*record)(long) const, void *window, unsigned int message)
{
    if (!creates(port))
        return 0;
    *(table().*record)(port) = CMessageRecord{1, window, message};
    return 1;
}

int switchSound(CPlayer *player, int on)
{
    // A missing player is tolerated, because the port that holds the sound may have been stopped
    // since.
    return player ? player->SetDecAudio(on) : 0;
}

} // namespace

// Ports and library information

int STREVO_GetPort(long *nPort)
{
    if (!nPort)
        return 0;
    // The search and the mark sit under one lock, so two threads cannot be given the same port.
    // Numbering starts at 1: with 1 and 2 taken the next port is 3. Port 0 is never handed out,
    // and with no free port the answer is 0.
    std::lock_guard<std::mutex> lock(table().allocationLock());
    for (long port = 1; port < CPlayManager::kPorts; ++port) {
        if (!table().allocated(port)) {
            table().allocated(port) = 1;
            *nPort = port;
            return 1;
        }
    }
    return 0;
}

int STREVO_FreePort(long nPort)
{
    if (!CPlayManager::validPort(nPort))
        return 0;
    // Just the mark is cleared. Objects of the port stay as they are, so a stop and a close belong
    // before this call; the number may be handed out again at once.
    std::lock_guard<std::mutex> lock(table().allocationLock());
    table().allocated(nPort) = 0;
    return 1;
}

int STREVO_GetLastError(long nPort)
{
    return CPlayManager::validPort(nPort) ? table().lastError(nPort) : 0;
}

int STREVO_GetCaps()
{
    return 127;
}

long STREVO_GetSdkVersion()
{
    return 0x41802;
}

int STREVO_GetFileHeadLength()
{
    return 128;
}

int STREVO_InitDDrawDevice()
{
    table().displayDeviceFlag = 1;
    return 1;
}

int STREVO_ReleaseDDrawDevice()
{
    table().displayDeviceFlag = 0;
    return 1;
}

int STREVO_GetDDrawDeviceTotalNums()
{
    return static_cast<int>(table().displayDevices.size());
}

// Files

int STREVO_OpenFile(long nPort, char *sFileName)
{
    if (!creates(nPort))
        return 0;
    const PortGuard lock(nPort);
    if (!lock)
        return 0;
    // The objects were made before the lock was taken, so a close may have removed the source in
    // between; it is looked up again under the lock and tested. Open answers 3 on success, which
    // becomes 1 here.
    CDataManager *source = table().dataSource(nPort);
    return source && source->Open(static_cast<int>(nPort), sFileName) == 3 ? 1 : 0;
}

int STREVO_CloseFile(long nPort)
{
    return closeSource(nPort, [](CDataManager &source) { return source.Close(); });
}

unsigned long STREVO_GetFileTime(long nPort)
{
    // No source gives 0 and an order error, which tells it apart from a file whose length is 0.
    CDataManager *source = needSource(nPort);
    return source ? static_cast<unsigned long>(source->GetFileTotalTime()) : 0;
}

unsigned long STREVO_GetFileTotalFrames(long nPort)
{
    CDataManager *source = needSource(nPort);
    return source ? static_cast<unsigned long>(source->GetTotalFrames()) : 0;
}

int STREVO_GetRefValue(long nPort, unsigned char *pBuffer, unsigned long *pSize)
{
    CDataManager *source = needSource(nPort);
    if (!source || !pSize)
        return 0;
    return source->GetIndexInfo(pBuffer, pSize);
}

int STREVO_SetRefValue(long nPort, unsigned char *pBuffer, unsigned long nSize)
{
    return onMade(nPort, &CPlayManager::dataSource,
                  [&](CDataManager &source) { return source.SetIndexInfo(pBuffer, nSize); });
}

int STREVO_GetKeyFramePos(long nPort, unsigned long nValue, unsigned long nType, FRAME_POS *pFramePos)
{
    CDataManager *source = needSource(nPort);
    if (!source || !pFramePos)
        return 0;
    return source->GetKeyFramePos(nValue, nType, pFramePos, nullptr);
}

int STREVO_GetNextKeyFramePos(long nPort, unsigned long nValue, unsigned long nType, FRAME_POS *pFramePos)
{
    CDataManager *source = needSource(nPort);
    if (!source || !pFramePos)
        return 0;
    return source->GetNextKeyFramePos(nValue, nType, pFramePos);
}

int STREVO_SetFileRefCallBack(long nPort, FileRefDoneCBFun fileRefDone, long nUser)
{
    return registerCallback(nPort, &CCallback::SetFileRefCallBack, fileRefDone, nUser);
}

int STREVO_SetFileEndCallBack(long nPort, FileEndCBFun fileEnd, long nUser)
{
    return registerCallback(nPort, &CCallback::SetFileEndCallBack, fileEnd, nUser);
}

int STREVO_SetFileEndMsg(long nPort, void *hWnd, unsigned int nMsg)
{
    return storeMessage(nPort, &CPlayManager::fileEndMessage, hWnd, nMsg);
}

// Streams

int STREVO_SetStreamOpenMode(long nPort, unsigned long nMode)
{
    if (!creates(nPort))
        return 0;
    // Stored per port and copied to the player by STREVO_Play, so it has to be set before that
    // call.
    table().streamOpenMode(nPort) = static_cast<long>(nMode);
    return 1;
}

long STREVO_GetStreamOpenMode(long nPort)
{
    return CPlayManager::validPort(nPort) ? table().streamOpenMode(nPort).load() : 0;
}

int STREVO_OpenStream(long nPort, unsigned char *pFileHeadBuf, unsigned long nSize, unsigned long nBufPoolSize)
{
    if (!CPlayManager::validPort(nPort))
        return 0;
    const PortGuard lock(nPort);
    // The objects are made under the lock, so no close can take the source away between here and
    // its use below.
    if (!lock || !creates(nPort))
        return 0;
    return table().dataSource(nPort)->OpenStream(pFileHeadBuf, nSize, nBufPoolSize);
}

int STREVO_InputData(long nPort, unsigned char *pBuf, unsigned long nSize)
{
    // Sizes above 32 bits are refused rather than cut by the cast below: 0x100000000 would turn
    // into 0. A null buffer is accepted only together with size 0.
    if ((!pBuf && nSize != 0) || nSize > 0xFFFFFFFFul)
        return 0;
    // A block of no bytes tells that the data ended.
    return withLockedPlayer(nPort, [&](CPlayer &player) {
        return nSize == 0 ? player.EndOfInput() : player.InputData(pBuf, static_cast<uint32_t>(nSize));
    });
}

int STREVO_CloseStream(long nPort)
{
    return closeSource(nPort, [](CDataManager &source) {
        source.CloseStream();
        return 1;
    });
}

unsigned long STREVO_GetSourceBufferRemain(long nPort)
{
    return onPlayer(nPort, [&](CPlayer &player) { return player.GetSourceBufferRemain(); });
}

int STREVO_ResetSourceBuffer(long nPort)
{
    return withLockedPlayer(nPort, [&](CPlayer &player) { return player.ResetBufferRemain(); });
}

int STREVO_SetSourceBufCallBack(long nPort, unsigned long nThreShold, SourceBufCBFun sourceBuf, long nUser)
{
    return registerCallback(nPort, &CCallback::SetSourceBufCallBack, nThreShold, sourceBuf, nUser);
}

int STREVO_ResetSourceBufFlag(long nPort)
{
    if (!CPlayManager::validPort(nPort))
        return 0;
    // The record is looked up, not made: without a registered source buffer callback there is no
    // flag to reset, and the answer is 0.
    CCallback *callback = table().callback(nPort);
    return callback && callback->GetCBStatus(CB_SOURCEBUF) ? callback->ResetSourceBufFlag() : 0;
}

int STREVO_InputStdH264Data(long, STDH264_PACKET_INFO *)
{
    return 0;
}

int STREVO_ResetBuffer(long nPort, unsigned long nBufType)
{
    return onPlayer(nPort, [&](CPlayer &player) { return player.ResetBuffer(nBufType); });
}

unsigned long STREVO_GetBufferValue(long nPort, unsigned long nBufType)
{
    return onPlayer(nPort, [&](CPlayer &player) { return player.GetBufferValue(nBufType); });
}

// Play control

int STREVO_Play(long nPort, void *hWnd)
{
    if (!CPlayManager::validPort(nPort))
        return 0;
    int answer = 0;
    {
        const PortGuard lock(nPort);
        // needSource must come before creates, which would make a source and so hide that nothing
        // was opened on this port.
        if (!lock || !needSource(nPort) || !creates(nPort))
            return 0;
        CPlayer *player = table().player(nPort);
        CCallback *callback = table().callback(nPort);
        // Armed before the play thread runs: armed after, a low water it saw at once would
        // be reported a second time.
        if (callback)
            callback->ArmSourceBuf();
        player->setCallbacks(callback);
        player->setStreamOpenMode(static_cast<int>(table().streamOpenMode(nPort).load()));
        answer = player->Start(hWnd);
        // Only a failed start whose source is gone is marked as an order error here; other
        // failures get no code at this point.
        if (!answer && !table().dataSource(nPort))
            table().setLastError(nPort, STREVO_ORDER_ERROR);
    }
    return answer;
}

int STREVO_Stop(long nPort)
{
    // A callback thread could get the lock and then wait in destroyPlayer for its own end, so the
    // self check comes first.
    if (!CPlayManager::validPort(nPort) || waitsForItself(nPort))
        return 0;
    // The lambda ignores the player it is given; the lookup serves to answer 0 with an order error
    // when there is nothing to stop. The source is not closed, so STREVO_Play can start again.
    return withLockedPlayer(nPort, [&](CPlayer &) {
        const Stopping stopping(nPort);
        return table().destroyPlayer(nPort);
    });
}

int STREVO_Pause(long nPort, unsigned long nPause)
{
    return withLockedPlayer(nPort, [&](CPlayer &player) { return player.Pause(nPause); });
}

int STREVO_Fast(long nPort)
{
    return withLockedPlayer(nPort, [&](CPlayer &player) { return player.PlayFast(); });
}

int STREVO_Slow(long nPort)
{
    return withLockedPlayer(nPort, [&](CPlayer &player) { return player.PlaySlow(); });
}

// Locked, so that a step made from inside a callback cannot meet a stop of the port.
int STREVO_NextFrame(long nPort)
{
    return withLockedPlayer(nPort, [&](CPlayer &player) { return player.PlayOnebyone(); });
}

int STREVO_PrevFrame(long nPort)
{
    return withLockedPlayer(nPort, [&](CPlayer &player) { return player.PlayBackOne(); });
}

int STREVO_Back(long nPort)
{
    return onPlayer(nPort, [&](CPlayer &player) { return player.PlayBack(); });
}

int STREVO_SetPlayPos(long nPort, float fRelativePos)
{
    return onPlayer(nPort, [&](CPlayer &player) { return player.SetPlayPos(fRelativePos); });
}

float STREVO_GetPlayPos(long nPort)
{
    return onPlayer(nPort, [&](CPlayer &player) { return player.GetPlayPos(); });
}

int STREVO_SetPlayedTimeEx(long nPort, unsigned long nTime)
{
    CPlayer *player = needPlayer(nPort);
    if (!player || !needSource(nPort))
        return 0;
    return player->SetPlayTime(nTime);
}

unsigned long STREVO_GetPlayedTimeEx(long nPort)
{
    return onPlayer(nPort, [&](CPlayer &player) { return static_cast<unsigned long>(player.GetPlayedTimeEX()); });
}

unsigned long STREVO_GetPlayedTime(long nPort)
{
    return onPlayer(nPort, [&](CPlayer &player) { return static_cast<unsigned long>(player.GetPlayedTime()); });
}

int STREVO_SetCurrentFrameNum(long nPort, unsigned long nFrameNum)
{
    return onPlayer(nPort, [&](CPlayer &player) { return player.SetCurrentFrameNum(static_cast<int64_t>(nFrameNum)); });
}

long STREVO_GetCurrentFrameNum(long nPort)
{
    return onPlayer(nPort, [&](CPlayer &player) { return player.GetCurFrameNum(); });
}

long STREVO_GetPlayedFrames(long nPort)
{
    return onPlayer(nPort, [&](CPlayer &player) { return player.GetPlayedFrames(); });
}

long STREVO_GetPlayFPS(long nPort)
{
    return onPlayer(nPort, [&](CPlayer &player) { return player.GetFrameRate(); });
}

int STREVO_SetPlayFPS(long, long)
{
    return 0;
}

long STREVO_GetCurTimeStamp(long nPort)
{
    // The source is tested under the same lock closeSource holds while it destroys source and
    // player, so it cannot vanish between the test and the call.
    return withLockedPlayer(nPort, [&](CPlayer &player) { return needSource(nPort) ? player.GetCurTimeStamp() : 0; });
}

int STREVO_OnlyIFrame(long nPort, bool bOnly)
{
    return onPlayer(nPort, [&](CPlayer &player) { return player.SetPlayOnlyIFram(bOnly); });
}

int STREVO_AdjustFluency(long nPort, int level)
{
    // Level 1 is stored as 7, 4 as 4 and 7 as 1. The range test comes after creates, so a refused
    // level still leaves the port with its objects.
    if (!creates(nPort) || level < 1 || level > 7)
        return 0;
    table().fluency(nPort) = 8 - level;
    return 1;
}

int STREVO_AdjustFluencyEx(long nPort, int)
{
    return CPlayManager::validPort(nPort) ? 1 : 0;
}

int STREVO_SetDisplayBuf(long nPort, unsigned long nNum)
{
    // Checked before onMade, so a refused count makes no objects on the port.
    if (nNum < 6 || nNum > 50)
        return 0;
    return onMade(nPort, &CPlayManager::player,
                  [&](CPlayer &player) { return player.SetImgBufCount(static_cast<int>(nNum)); });
}

long STREVO_GetDisplayBuf(long nPort)
{
    // Asking makes a player if the port has none, so the count can be read before play starts.
    return onMade(nPort, &CPlayManager::player, [](CPlayer &player) { return player.GetImgBufCount(); });
}

int STREVO_SetTimerType(long nPort, unsigned long nTimerType)
{
    return onMade(nPort, &CPlayManager::player, [&](CPlayer &player) {
        // Type 1 is kept and each other value becomes 2, so 0 and 7 both select 2.
        player.setTimerType(nTimerType == 1 ? 1 : 2);
        return 1;
    });
}

int STREVO_GetTimerType(long nPort, unsigned long *pTimerType)
{
    CPlayer *player = needPlayer(nPort);
    if (!player || !pTimerType)
        return 0;
    *pTimerType = static_cast<unsigned long>(player->timerType());
    return 1;
}

int STREVO_StartDataRecord(long nPort, char *sFileName, long nType)
{
    if (nType < 0 || nType > 4)
        return 0;
    return onMade(nPort, &CPlayManager::player, [&](CPlayer &player) { return player.StartDataRecord(sFileName, nType); });
}

int STREVO_StopDataRecord(long nPort)
{
    return onPlayer(nPort, [&](CPlayer &player) { return player.StopDataRecord(); });
}

// Pictures and display

int STREVO_SetDecCallBack(long nPort, DecCBFun decCBFun)
{
    return registerCallback(nPort, &CCallback::SetDecCallBack, decCBFun);
}

int STREVO_SetDecCBStream(long nPort, unsigned long nStream)
{
    return onMade(nPort, &CPlayManager::player,
                  [&](CPlayer &player) { return player.SetDecCBType(static_cast<int>(nStream)); });
}

int STREVO_SetDisplayCallBack(long nPort, DisplayCBFun displayCBFun, long nUser)
{
    return registerCallback(nPort, &CCallback::SetDisplayCallBack, displayCBFun, nUser);
}

int STREVO_SetDemuxCallBack(long nPort, DemuxCBFun demuxCBFun, long nUser)
{
    return registerCallback(nPort, &CCallback::SetDemuxCallBack, demuxCBFun, nUser);
}

int STREVO_SetImageSizeChangeCallBack(long nPort, ImageSizeChangeCBFun imageSizeChange, long nUser)
{
    return registerCallback(nPort, &CCallback::SetEncChangeCallBack, imageSizeChange, nUser);
}

int STREVO_SetImageSizeChangeMsg(long nPort, void *hWnd, unsigned int nMsg)
{
    return storeMessage(nPort, &CPlayManager::sizeChangeMessage, hWnd, nMsg);
}

int STREVO_GetPictureSize(long nPort, long *pWidth, long *pHeight)
{
    CPlayer *player = needPlayer(nPort);
    if (!player || !pWidth || !pHeight)
        return 0;
    return player->GetPictureSize(pWidth, pHeight);
}

int STREVO_SetColor(long nPort, unsigned long, long nBrightness, long nContrast, long nSaturation, long nHue)
{
    return onPlayer(nPort, [&](CPlayer &player) { return player.SetColor(nBrightness, nContrast, nSaturation, nHue); });
}

int STREVO_GetColor(long nPort, unsigned long, long *pBrightness, long *pContrast, long *pSaturation, long *pHue)
{
    CPlayer *player = needPlayer(nPort);
    if (!player || !pBrightness || !pContrast || !pSaturation || !pHue)
        return 0;
    return player->GetColor(pBrightness, pContrast, pSaturation, pHue);
}

int STREVO_ConvertToBmpFile(unsigned char *pBuf, long nSize, long nWidth, long nHeight, char *sFileName,
                            char *pBmpBuf)
{
    std::FILE *file = nullptr;
    // A buffer takes precedence: when pBmpBuf is given, sFileName is not looked at and file stays
    // null. The buffer must have room for the whole image, as its size is not passed in.
    if (!pBmpBuf) {
        if (!sFileName)
            return 0;
        file = std::fopen(sFileName, "wb");
        if (!file)
            return 0;
    }
    std::vector<uint8_t> image;
    // The sides are tested as long values before they are cast to int, so a huge value is refused
    // instead of being cut to a small one.
    const bool converted = pBuf && nSize > 0 && nWidth > 0 && nHeight > 0 && nWidth <= CBmpConverter::kMaxSide
                           && nHeight <= CBmpConverter::kMaxSide
                           && CBmpConverter::convert(pBuf, static_cast<size_t>(nSize), static_cast<int>(nWidth),
                                                     static_cast<int>(nHeight), &image);
    if (!converted) {
        if (file)
            std::fclose(file);
        return 0;
    }
    if (pBmpBuf) {
        std::memcpy(pBmpBuf, image.data(), image.size());
        return 1;
    }
    // fclose stands first in the condition, so the file is closed even after a short write. Its
    // result counts too, because buffered bytes may fail to reach the disk just then.
    const bool written = std::fwrite(image.data(), 1, image.size(), file) == image.size();
    return std::fclose(file) == 0 && written ? 1 : 0;
}

int STREVO_CatchPic(long nPort, char *sFileName, long nType)
{
    CPlayer *player = needPlayer(nPort);
    if (!player || !sFileName)
        return 0;
    SYUVData snapshot;
    // The first picture may not be decoded yet right after a start, so the call asks every 20 ms
    // for up to two seconds, about 100 tries, and blocks its thread meanwhile. steady_clock keeps
    // the limit right when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!player->GetLastFrame(&snapshot)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (nType != 0)
        return 0;
    return STREVO_ConvertToBmpFile(const_cast<uint8_t *>(snapshot.data()), snapshot.size(), snapshot.width(),
                                   snapshot.height(), sFileName, nullptr);
}

int STREVO_CatchPicBuf(long nPort, char *pBuf, long nBufSize, long *pWidth, long *pHeight, long nRaw)
{
    if (!CPlayManager::validPort(nPort) || !pBuf)
        return 0;
    CPlayer *player = needPlayer(nPort);
    if (!player)
        return 0;
    // One try with no waiting, unlike STREVO_CatchPic: before the first picture the answer is 0.
    SYUVData snapshot;
    if (!player->GetLastFrame(&snapshot) || snapshot.width() == 0 || snapshot.height() == 0)
        return 0;
    // Bytes of a 4:2:0 picture: a full luma plane plus two chroma planes of a quarter each. 352 x
    // 288 gives 152064.
    const long n = static_cast<long>(snapshot.width()) * snapshot.height() * 3 / 2;
    if (nRaw) {
        // Width and height are written before the room is tested, so a call with a small buffer
        // can be used to learn the size and is then repeated with enough room.
        if (pWidth)
            *pWidth = snapshot.width();
        if (pHeight)
            *pHeight = snapshot.height();
        if (nBufSize < n)
            return 0;
        std::memcpy(pBuf, snapshot.data(), static_cast<size_t>(n));
        return static_cast<int>(n);
    }
    long width = 0, height = 0;
    player->GetPictureSize(&width, &height);
    if (pWidth)
        *pWidth = width;
    if (pHeight)
        *pHeight = height;
    const size_t needed = CBmpConverter::imageSize(snapshot.width(), snapshot.height());
    // A negative size is refused before the cast, which would turn it into a huge one. On success
    // the function answers the byte count, not 1.
    if (needed == 0 || nBufSize < 0 || static_cast<size_t>(nBufSize) < needed)
        return 0;
    std::vector<uint8_t> image;
    if (!CBmpConverter::convert(snapshot.data(), static_cast<size_t>(snapshot.size()), snapshot.width(),
                                snapshot.height(), &image))
        return 0;
    std::memcpy(pBuf, image.data(), image.size());
    return static_cast<int>(image.size());
}

int STREVO_RenderYUV420(long nPort, unsigned char *pYuv, int nWidth, int nHeight)
{
    return withLockedPlayer(nPort, [&](CPlayer &player) {
        player.renderPicture(pYuv, nWidth, nHeight);
        return 1;
    });
}

int STREVO_SetOsdTex(long nPort, OSD_INFO_TXT *pOsdInfo)
{
    if (!CPlayManager::validPort(nPort) || !pOsdInfo)
        return 0;
    // The display is taken straight from the table, so a port without one answers 0 and no error
    // is stored.
    CDisplay *display = table().display(nPort);
    return display ? display->SetOsdTex(*pOsdInfo) : 0;
}

int STREVO_DeleteOsdTex(long nPort, int nId)
{
    if (!CPlayManager::validPort(nPort))
        return 0;
    CDisplay *display = table().display(nPort);
    return display ? display->DeleteOsdTex(nId) : 0;
}

int STREVO_SetOverlayMode(long nPort, int bOverlay, unsigned long colorKey)
{
    // The setters make the display when it is missing; the getters below do not, and answer 0 with
    // an order error.
    return onMade(nPort, &CPlayManager::display,
                  [&](CDisplay &display) { return display.SetOverlayMode(bOverlay, colorKey); });
}

int STREVO_GetOverlayMode(long nPort)
{
    CDisplay *display = needDisplay(nPort);
    return display ? display->GetOverlayMode() : 0;
}

unsigned long STREVO_GetColorKey(long nPort)
{
    CDisplay *display = needDisplay(nPort);
    return display ? display->GetColorKey() : 0;
}

int STREVO_SetDisplayType(long nPort, long nType)
{
    return onMade(nPort, &CPlayManager::display, [&](CDisplay &display) { return display.SetDisplayType(nType); });
}

long STREVO_GetDisplayType(long nPort)
{
    // The type is set on the display but read through the player, so this answers 0 until a player
    // exists.
    return onPlayer(nPort, [&](CPlayer &player) { return player.GetDisplayType(); });
}

int STREVO_SetDisplayRegion(long nPort, unsigned long nRegionNum, RECT *, void *, int)
{
    if (nRegionNum > 15 || !creates(nPort))
        return 0;
    return 1;
}

int STREVO_RefreshPlay(long nPort)
{
    return CPlayManager::validPort(nPort) ? 1 : 0;
}

int STREVO_RefreshPlayEx(long nPort, unsigned long)
{
    return CPlayManager::validPort(nPort) ? 1 : 0;
}

int STREVO_RigisterDrawFun(long nPort, DrawCBFun drawFun, long nUser)
{
    return registerCallback(nPort, &CCallback::SetDrawCallback, drawFun, nUser);
}

int STREVO_SetVerifyCallBack(long nPort, unsigned long nBeginTime, unsigned long nEndTime, VerifyCBFun verifyFun,
                             long nUser)
{
    return registerCallback(nPort, &CCallback::SetVerifyCallBack, nBeginTime, nEndTime, verifyFun, nUser);
}

int STREVO_SetPicQuality(long nPort, int bHighQuality)
{
    if (!CPlayManager::validPort(nPort))
        return 0;
    table().pictureQuality(nPort) = bHighQuality;
    return 1;
}

int STREVO_GetPictureQuality(long nPort, int *bHighQuality)
{
    if (!CPlayManager::validPort(nPort) || !bHighQuality)
        return 0;
    *bHighQuality = table().pictureQuality(nPort);
    return 1;
}

int STREVO_SetParam(long nPort, PLAY_PARAM_TYPE, void *)
{
    if (!CPlayManager::validPort(nPort))
        return 0;
    const PortGuard lock(nPort);
    if (!lock)
        return 0;
    if (!table().player(nPort) || !table().display(nPort)) {
        table().setLastError(nPort, STREVO_ORDER_ERROR);
        return 0;
    }
    return 1;
}

int STREVO_SetInfoFrameCallBack(long nPort, InfoFrameCBFun, long)
{
    return needPlayer(nPort) ? 1 : 0;
}

int STREVO_SetInfoFrameCallBack_V2(long nPort, InfoFrameCBFun, long)
{
    return needPlayer(nPort) ? 1 : 0;
}

// Sound

int STREVO_PlaySound(long nPort)
{
    if (!creates(nPort))
        return 0;
    const PortGuard lock(nPort);
    if (!lock)
        return 0;
    int previous = -1;
    {
        // Sound is either exclusive to one port or shared by several; a port in the shared list
        // blocks this call. The lock covers the bookkeeping alone and is released before the
        // players are switched.
        std::lock_guard<std::mutex> sound(table().soundLock());
        if (!table().sharedSound().empty())
            return 0;
        previous = table().exclusiveSoundPort();
        table().setExclusiveSoundPort(static_cast<int>(nPort));
    }
    // The former port is silenced first; asking twice for the same port does not switch it off in
    // between.
    if (previous >= 0 && previous != nPort)
        switchSound(table().player(previous), 0);
    switchSound(table().player(nPort), 1);
    return 1;
}

int STREVO_StopSound()
{
    int port = -1;
    {
        std::lock_guard<std::mutex> sound(table().soundLock());
        if (!table().sharedSound().empty())
            return 0;
        port = table().exclusiveSoundPort();
        // A port below 0 means that no port has the exclusive sound, which counts as success.
        if (port < 0)
            return 1;
        if (!table().player(port))
            return 0;
        table().setExclusiveSoundPort(-1);
    }
    switchSound(table().player(port), 0);
    return 1;
}

int STREVO_PlaySoundShare(long nPort)
{
    CPlayer *player = needPlayer(nPort);
    if (!player)
        return 0;
    {
        std::lock_guard<std::mutex> sound(table().soundLock());
        // The counterpart of the test in STREVO_PlaySound: no sharing while one port has exclusive
        // sound. The search below keeps a port from being listed twice.
        if (table().exclusiveSoundPort() >= 0)
            return 0;
        auto &shared = table().sharedSound();
        if (std::find(shared.begin(), shared.end(), static_cast<int>(nPort)) == shared.end())
            shared.push_back(static_cast<int>(nPort));
    }
    return switchSound(player, 1);
}

int STREVO_StopSoundShare(long nPort)
{
    CPlayer *player = needPlayer(nPort);
    if (!player)
        return 0;
    switchSound(player, 0);
    std::lock_guard<std::mutex> sound(table().soundLock());
    auto &shared = table().sharedSound();
    // Removing a port that is not listed changes nothing and still answers 1. Once the list is
    // empty, STREVO_PlaySound is possible again.
    shared.erase(std::remove(shared.begin(), shared.end(), static_cast<int>(nPort)), shared.end());
    return 1;
}

int STREVO_SetVolume(long nPort, unsigned short nVolume)
{
    CDisplay *display = needDisplay(nPort);
    if (!display)
        return 0;
    // 0 to 1000 is the range; above it the error is STREVO_PARA_OVER, not the order error.
    if (nVolume > 1000) {
        table().setLastError(nPort, STREVO_PARA_OVER);
        return 0;
    }
    return display->SetVolume(nVolume);
}

int STREVO_GetVolume(long nPort)
{
    CDisplay *display = needDisplay(nPort);
    return display ? display->GetVolume() : 0;
}

int STREVO_AdjustWaveAudio(long nPort, long nCoefficient)
{
    CPlayer *player = needPlayer(nPort);
    // Values out of range answer 0 without an error code, unlike in STREVO_SetVolume.
    if (!player || nCoefficient < -100 || nCoefficient > 100)
        return 0;
    return player->SetCoefficient(nCoefficient);
}

int STREVO_SetAudioCallBack(long nPort, AudioCBFun audioCBFun, long nUser)
{
    return registerCallback(nPort, &CCallback::SetAudioCallBack, audioCBFun, nUser);
}

int STREVO_StartAudioCapture(AudioCaptureCBFun, long, long, long, long)
{
    // Capture belongs to no port, so it borrows the lock of port 0, a number STREVO_GetPort does
    // not hand out.
    const PortGuard lock(0);
    if (!lock)
        return 0;
    table().audioCaptureCreated = true;
    return 0;
}

int STREVO_StopAudioCapture()
{
    const PortGuard lock(0);
    return lock && table().audioCaptureCreated ? 1 : 0;
}

// Conversion

int STREVO_ConvertFile(const char *sSource, const char *sTarget, long nType, ConvertProgressCBFun progress,
                       unsigned long nUser)
{
    if (!sSource || !sTarget || nType < 0 || nType > 4)
        return 0;
    // Type 2 alone reaches the converter; the other types in range answer 1 with no file touched.
    if (nType != 2)
        return 1;
    return table().converter()->ConvertFile(sSource, sTarget, progress, static_cast<long>(nUser));
}
