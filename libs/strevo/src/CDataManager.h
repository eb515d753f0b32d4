#pragma once
// The byte source of one port: a recorded file with its key-frame index (file mode) or a ring
// buffer that the caller fills with live bytes (stream mode).
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "COSThread.h"
#include "CritSec.h"
#include "FileReader.h"
#include "IFileOperator.h"
#include "Strevo.h"

class AviStreamOperation;
class NewStreamFileOpr;
class PsStreamFileOpr;
class StdStreamFileOpr;

class CDataManager
{
public:
    enum Mode { kModeNone = -1, kModeFile = 0, kModeStream = 1 };
    // File format codes found at the start of a file (exported with the index).
    enum FormatCode { kFormatUnknown = 0, kFormatPrivate = 1, kFormatF2 = 3, kFormatAsf = 4, kFormatFramed = 5,
                      kFormatAvi = 6, kFormatProgram = 7 };
    static constexpr size_t kMaxPath = 319;
    static constexpr int64_t kMinFileSize = 1025;
    static constexpr int64_t kMaxFileSize = 4294967294LL;
    static constexpr size_t kScanBytes = 2 * 1024 * 1024;
    static constexpr size_t kMinRing = 51200;
    static constexpr size_t kMaxRing = 102400000;
    static constexpr size_t kIndexHead = 32;
    static constexpr size_t kIndexEntry = 40;

    // Fired on the index thread when the index is complete (and at Open of an imported index).
    using IndexReadyFn = void (*)(void *context, long port);

    explicit CDataManager(long port);
    ~CDataManager();
    CDataManager(const CDataManager &) = delete;
    CDataManager &operator=(const CDataManager &) = delete;

    void SetIndexReadyCallback(IndexReadyFn fn, void *context);

    // File mode.
    int Open(long port, const char *path);
    int IsIndexCreated() const { return m_indexComplete ? 1 : 0; }
    int CreateIndex();
    int ResetIndex();
    int Close();
    int ReOpen();
    float GetPos() const;
    int SetPos(float x);
    uint64_t GetTotalFrames() const;
    uint64_t GetFileTotalTime() const;
    int GetKeyFramePos(uint64_t value, uint64_t kind, FRAME_POS *pos, int *rate = nullptr) const;
    int GetNextKeyFramePos(uint64_t value, uint64_t kind, FRAME_POS *pos) const;
    int64_t GetPlayedTime(uint64_t value, bool byFrame) const;
    int64_t SetCurrentFrameNum(uint64_t frame);
    int64_t GetFrameEndPos(uint64_t frame);
    int SetEndPos(uint64_t offset);
    int ReadOneFrame(uint8_t *buffer);
    // *length: the buffer's size on input, the length the export needs on output.
    int GetIndexInfo(uint8_t *buffer, unsigned long *length) const;
    int SetIndexInfo(const uint8_t *data, unsigned long length);

    // Stream mode.
    int OpenStream(const uint8_t *header, unsigned long headerLength, unsigned long size);
    int InputData(const uint8_t *data, unsigned long length);
    int CloseStream();
    unsigned long GetBuffSize();
    unsigned long GetBufferRemain();
    // Drops the unread bytes and the ends told in them; bytes read before carry an older epoch.
    int ResetRemainData();
    // The caller's data ended after the bytes given so far: reading stops there until the end
    // was taken (TakeEnd), and goes on with what came after it.
    int MarkEnd();
    // Every byte before the next told end has been read.
    bool AtEnd();
    void TakeEnd();
    // An end was told that was not taken yet.
    bool EndPending();
    uint64_t Epoch();

    // Both modes: bytes read, 0 at the end, -1 on a read error, -3 in neither mode. For a stream,
    // *epoch (when given) gets the epoch of the bytes.
    int Read(uint8_t *buffer, int length, uint64_t *epoch = nullptr);

    int GetMode() const { return m_mode; }
    int formatCode() const { return m_formatCode; }
    uint64_t dataStart() const { return m_dataStart; }
    int64_t dataEnd() const { return m_dataEnd; }
    uint64_t readOffset() const { return m_readOffset; }
    _DATETIME beginDate() const { return m_beginDate; }
    _DATETIME endDate() const { return m_endDate; }
    const IndexList &index() const { return m_index; }
    long port() const { return m_port; }

private:
    static void *ThreadProcCreateIndex(void *self);
    void chooseBuilder(int code);
    int scanFormat();
    const _INDEX_INFO *chooseEntry(uint64_t value, uint64_t kind, size_t *at) const;
    void fillPos(const _INDEX_INFO &entry, FRAME_POS *pos) const;
    enum Lookup { kNoAnswer, kOtherKind, kFound };
    int lookup(uint64_t value, uint64_t kind, size_t *at) const;
    bool importedIndexFits(int64_t fileSize) const;
    int placeAviHeader(uint8_t *buffer, int length);
    int readFile(uint8_t *buffer, int length);
    int readStream(uint8_t *buffer, int length, uint64_t *epoch);
    void fireIndexReady();

    FileReader m_file;
    std::string m_path;
    // Written by the index thread while the player asks.
    std::atomic<uint64_t> m_totalFrames {0};
    std::atomic<uint64_t> m_totalTime {0};
    uint64_t m_readOffset = 0;
    std::atomic<int64_t> m_dataEnd {0};
    uint64_t m_readLimit = 0;
    IndexList m_index;
    _DATETIME m_beginDate = 0;
    _DATETIME m_endDate = 0;
    uint64_t m_dataStart = 0;

    IFileOperator *m_builder;
    std::unique_ptr<NewStreamFileOpr> m_privateBuilder;
    std::unique_ptr<StdStreamFileOpr> m_framedBuilder;
    std::unique_ptr<AviStreamOperation> m_aviBuilder;
    std::unique_ptr<PsStreamFileOpr> m_programBuilder;

    std::unique_ptr<uint8_t[]> m_ring;
    uint64_t m_ringSize = 0;
    uint64_t m_written = 0;
    uint64_t m_read = 0;
    // Bytes taken and read since the stream was opened or reset, which the told ends count in.
    uint64_t m_streamIn = 0;
    uint64_t m_streamOut = 0;
    std::deque<uint64_t> m_ends;
    uint64_t m_epoch = 0;
    CritSec m_ringLock; // InputData and Read share the counters

    int m_mode = kModeNone;
    int m_formatCode = kFormatUnknown;
    COSThread m_indexThread;
    bool m_aviHeaderGiven = false;
    long m_port;
    std::atomic<bool> m_indexComplete {false};
    IndexReadyFn m_indexReady = nullptr;
    void *m_indexReadyContext = nullptr;
};
