/*
 * Supplies the player with bytes from a recorded file or from a ring of live data; m_mode decides
 * which. Open finds the format, picks a builder and starts a thread that fills m_index, and once
 * m_indexComplete is raised, frames and times can be turned into file offsets. An index given to
 * SetIndexInfo before Open spares the scan and the thread. In stream mode InputData fills the ring
 * and Read empties it under m_ringLock, with told ends dividing the bytes and the epoch telling
 * old ones from new.
 */
#include "CDataManager.h"

#include <algorithm>
#include <cstring>

#include "AutoLock.h"
#include "AviStreamOperation.h"
#include "ByteOrder.h"
#include "NewStreamFileOpr.h"
#include "PsStreamFileOpr.h"
#include "PortThread.h"
#include "StdStreamFileOpr.h"

// m_builder borrows one of the four owned builders and is set from the start, so Close and the
// destructor can call it without a null test.
CDataManager::CDataManager(long port)
    : m_privateBuilder(new NewStreamFileOpr)
    , m_framedBuilder(new StdStreamFileOpr)
    , m_aviBuilder(new AviStreamOperation)
    , m_programBuilder(new PsStreamFileOpr)
    , m_port(port)
{
    m_builder = m_privateBuilder.get();
}

// The index thread works on this object's members, so the builder is told to end and the thread
// waited for before they are destroyed.
CDataManager::~CDataManager()
{
    m_builder->EndCreateIndex();
    WaitForSingleObjectEx(&m_indexThread, -1);
}

void CDataManager::SetIndexReadyCallback(IndexReadyFn fn, void *context)
{
    m_indexReady = fn;
    m_indexReadyContext = context;
}

void CDataManager::fireIndexReady()
{
    if (m_indexReady)
        m_indexReady(m_indexReadyContext, m_port);
}

void CDataManager::chooseBuilder(int code)
{
    if (code == kFormatPrivate)
        m_builder = m_privateBuilder.get();
    else if (code == kFormatFramed)
        m_builder = m_framedBuilder.get();
    else if (code == kFormatAvi)
        m_builder = m_aviBuilder.get();
    else if (code == kFormatProgram)
        m_builder = m_programBuilder.get();
}

// Slides a four-byte window over the first 2 MiB and returns the code of the first deciding
// marker, setting m_dataStart on the way. F0 and B6 are just remembered until the loop is over.
int CDataManager::scanFormat()
{
    std::vector<uint8_t> head(kScanBytes);
    const int64_t got = m_file.readInto(0, head.data(), head.size());
    if (got < 0)
        return kFormatUnknown;
    int code = kFormatUnknown;
    bool haveF0 = false;
    uint64_t f0At = 0;
    bool haveB6 = false;
    uint32_t reg = 0xFFFFFFFFu;
    for (int64_t i = 0; i < got && code == kFormatUnknown; ++i) {
        reg = (reg << 8) | head[size_t(i)];
        // The window needs four bytes before it can match, and p is where they began: 00 00 01 BA
        // at offsets 10 to 13 matches at i = 13 and gives p = 10.
        if (i < 3)
            continue;
        const uint64_t p = uint64_t(i - 3);
        switch (reg) {
        case 0x000001F0:
            if (!haveF0) {
                haveF0 = true;
                f0At = p;
            }
            break;
        case 0x000001B6:
            haveB6 = true;
            break;
        case 0x000001FA:
        case 0x000001FB:
        case 0x000001FC:
        case 0x000001FD:
            code = kFormatPrivate;
            m_dataStart = p;
            break;
        case 0x000001F2:
            code = kFormatF2;
            m_dataStart = p;
            break;
        case 0x000001BA:
            // A program stream begins with a pack header.
            code = kFormatProgram;
            m_dataStart = p;
            break;
        case fourCC('R', 'I', 'F', 'F'):
            code = kFormatAvi;
            m_dataStart = 0;
            break;
        case fourCC('T', 'Q', 'A', 'V'):
            code = kFormatFramed;
            m_dataStart = p;
            break;
        case 0x3026B275:
            code = kFormatAsf;
            m_dataStart = p;
            break;
        default:
            break;
        }
    }
    // The first F0 wins over the start set in the loop: F0 at 0 and FA at 40 give the private
    // format with data from 0.
    if (haveF0)
        m_dataStart = f0At;
    if (haveB6 && code == kFormatUnknown) {
        code = kFormatAsf;
        m_dataStart = 0;
    }
    return code;
}

// SetIndexInfo has no file to compare with, so the offsets are held against the file size here,
// before reading can be moved to them.
bool CDataManager::importedIndexFits(int64_t fileSize) const
{
    if (m_dataStart > uint64_t(fileSize))
        return false;
    for (size_t i = 0; i < m_index.size(); ++i) {
        // The end entry may point at the end of the file itself.
        if (m_index[i].fileOffset > uint64_t(fileSize))
            return false;
        if (i > 0 && (m_index[i].fileOffset < m_index[i - 1].fileOffset
                      || m_index[i].frameNumber < m_index[i - 1].frameNumber))
            return false;
    }
    return true;
}

int CDataManager::Open(long port, const char *path)
{
    if (!path || std::strlen(path) > kMaxPath)
        return 0;
    if (m_mode == kModeFile)
        Close();
    m_path = path;
    if (!m_file.open(path))
        return 0;
    const int64_t size = m_file.size();
    if (!m_file.isRegularFile() || size < kMinFileSize || size > kMaxFileSize) {
        m_file.close();
        return 0;
    }
    m_dataEnd = size;
    m_mode = kModeFile;
    m_port = port;
    m_aviHeaderGiven = false;

    // The held index already brings dates, frame total, data start and format code. The callback
    // then runs on the caller's thread, before Open returns.
    if (m_indexComplete) {
        if (importedIndexFits(size)) {
            chooseBuilder(m_formatCode);
            m_totalTime = uint64_t(GetTimeInterVal(m_endDate, m_beginDate));
            m_readOffset = m_dataStart;
            fireIndexReady();
            return 3;
        }
        // An index that does not fit this file is dropped and the file scanned instead.
        m_indexComplete = false;
        ResetIndex();
        m_formatCode = kFormatUnknown;
    }

    m_beginDate = m_endDate = 0;
    m_dataStart = 0;
    m_formatCode = scanFormat();
    chooseBuilder(m_formatCode);
    uint64_t quickFrames = 0;
    m_builder->GetFileInfo(m_file.fd(), &quickFrames, &m_beginDate, &m_endDate);
    m_totalFrames = quickFrames;
    m_totalTime = uint64_t(GetTimeInterVal(m_endDate, m_beginDate));
    // Started after the fields above are set, because CreateIndex copies them first. Reading need
    // not wait for the index.
    CreateThreadEx(&m_indexThread, 0, &CDataManager::ThreadProcCreateIndex, this, 0, nullptr);
    m_readOffset = m_dataStart;
    return 3;
}

void *CDataManager::ThreadProcCreateIndex(void *self)
{
    auto *source = static_cast<CDataManager *>(self);
    const strevo::WorkerThreadScope worker(source->m_port);
    // The flag goes up after m_index is filled, and lookup tests it first, so a search meets a
    // finished list. On failure no callback comes.
    if (source->CreateIndex() == 0) {
        source->m_indexComplete = true;
        source->fireIndexReady();
    }
    return nullptr;
}

int CDataManager::CreateIndex()
{
    // The builder gets copies, so a failed run leaves the quick figures from Open in place.
    // m_index itself is passed directly.
    int64_t dataEnd = m_dataEnd;
    uint64_t totalFrames = m_totalFrames;
    _DATETIME begin = m_beginDate;
    _DATETIME end = m_endDate;
    const int result = m_builder->CreateIndex(m_path.c_str(), m_dataStart, m_index, &totalFrames, &begin, &end, &dataEnd);
    // Reads stop at the data end: past the file they would fail for ever.
    const int64_t size = m_file.size();
    // Taken over even on failure. A builder's end of 5000 in a 4096-byte file becomes 4096;
    // without a known size the builder's value stands.
    m_dataEnd = size >= 0 ? std::min(dataEnd, size) : dataEnd;
    if (result == 0) {
        m_totalFrames = totalFrames;
        m_beginDate = begin;
        m_endDate = end;
        m_totalTime = uint64_t(GetTimeInterVal(m_endDate, m_beginDate));
    }
    return result;
}

int CDataManager::ResetIndex()
{
    m_index.clear();
    m_totalFrames = 0;
    return 1;
}

int CDataManager::Close()
{
    if (m_mode != kModeFile)
        return 0;
    m_builder->EndCreateIndex();
    // CreateIndex asks m_file for its size after the builder returns, so the thread must be gone
    // before the file is closed.
    WaitForSingleObjectEx(&m_indexThread, -1);
    m_file.close();
    return 1;
}

int CDataManager::ReOpen()
{
    m_readOffset = m_dataStart;
    return 1;
}

float CDataManager::GetPos() const
{
    const int64_t end = m_dataEnd;
    if (end == 0 || uint64_t(end) <= m_dataStart)
        return 0.0f;
    return float(double(m_readOffset - m_dataStart) / double(uint64_t(end) - m_dataStart));
}

// The inverse of GetPos, for x from 0 to 1: with data from 100 to 1100, 0.25 gives offset 350. A
// float holds 24 significant bits, so in large files the offset is approximate, and it need not
// fall on a frame.
int CDataManager::SetPos(float x)
{
    const int64_t end = m_dataEnd;
    const float span = float(end > int64_t(m_dataStart) ? uint64_t(end) - m_dataStart : 0);
    m_readOffset = m_dataStart + uint64_t(span * x);
    return 1;
}

uint64_t CDataManager::GetTotalFrames() const
{
    return m_mode == kModeFile ? m_totalFrames.load() : 0;
}

uint64_t CDataManager::GetFileTotalTime() const
{
    return m_mode == kModeFile ? m_totalTime.load() : 0;
}

// Finds the entry whose key is at or below the value while the next key is above it: for key
// frames 0, 25 and 50, value 30 gives 25. A value in no such gap, such as 70, gets the last entry.
// Of entries with equal keys the last one is taken.
const _INDEX_INFO *CDataManager::chooseEntry(uint64_t value, uint64_t kind, size_t *at) const
{
    if (m_index.empty())
        return nullptr;
    auto key = [&](const _INDEX_INFO &e) -> uint64_t {
        if (kind == 1)
            return e.frameNumber;
        // A date before the beginning counts as time 0; a negative difference would become a huge
        // unsigned key.
        const int64_t ms = GetTimeInterVal(e.dateTime, m_beginDate) * 1000;
        return ms > 0 ? uint64_t(ms) : 0;
    };
    size_t chosen = m_index.size() - 1;
    for (size_t i = 0; i + 1 < m_index.size(); ++i) {
        if (key(m_index[i]) <= value && key(m_index[i + 1]) > value) {
            chosen = i;
            break;
        }
    }
    *at = chosen;
    return &m_index[chosen];
}

void CDataManager::fillPos(const _INDEX_INFO &entry, FRAME_POS *pos) const
{
    pos->nFilePos = int64_t(entry.fileOffset);
    pos->nFrameNum = int64_t(entry.frameNumber);
    pos->nFrameTime = GetTimeInterVal(entry.dateTime, m_beginDate) * 1000;
}

int CDataManager::lookup(uint64_t value, uint64_t kind, size_t *at) const
{
    if (m_mode != kModeFile || !m_indexComplete)
        return kNoAnswer;
    if (kind == 1 && value > m_totalFrames)
        return kNoAnswer;
    if (kind != 1 && kind != 2)
        return kOtherKind;
    return chooseEntry(value, kind, at) ? kFound : kNoAnswer;
}

int CDataManager::GetKeyFramePos(uint64_t value, uint64_t kind, FRAME_POS *pos, int *rate) const
{
    size_t at = 0;
    const int found = lookup(value, kind, &at);
    // With a finished index, an unknown kind returns 1 although *pos and *rate were not written.
    if (found != kFound)
        return found == kOtherKind ? 1 : 0;
    if (!pos)
        return 0;
    fillPos(m_index[at], pos);
    if (rate)
        *rate = int(m_index[at].rate);
    return 1;
}

int CDataManager::GetNextKeyFramePos(uint64_t value, uint64_t kind, FRAME_POS *pos) const
{
    size_t at = 0;
    const int found = lookup(value, kind, &at);
    if (found != kFound)
        return found == kOtherKind ? 1 : 0;
    if (!pos || at + 1 >= m_index.size())
        return 0;
    fillPos(m_index[at + 1], pos);
    return 1;
}

int64_t CDataManager::GetPlayedTime(uint64_t value, bool byFrame) const
{
    if (m_index.empty() || !m_indexComplete)
        return 0;
    size_t at = m_index.size() - 1;
    if (byFrame) {
        chooseEntry(value, 1, &at);
    } else {
        for (size_t i = 0; i + 1 < m_index.size(); ++i)
            if (m_index[i].fileOffset <= value && m_index[i + 1].fileOffset > value) {
                at = i;
                break;
            }
    }
    // The last entry also stands for values that fall in no gap; both give the full duration.
    if (at + 1 >= m_index.size())
        return GetTimeInterVal(m_endDate, m_beginDate);
    const _INDEX_INFO &a = m_index[at];
    const int64_t base = GetTimeInterVal(a.dateTime, m_beginDate);
    if (!byFrame)
        return base;
    const _INDEX_INFO &b = m_index[at + 1];
    const int64_t frames = int64_t(b.frameNumber) - int64_t(a.frameNumber);
    if (frames <= 0)
        return base;
    // Multiplying before dividing keeps the fraction: from frame 100 at 4 to frame 200 at 8, frame
    // 150 gives 4 + 4 * 50 / 100 = 6.
    return base + GetTimeInterVal(b.dateTime, a.dateTime) * (int64_t(value) - int64_t(a.frameNumber)) / frames;
}

// Moves reading to the key frame at or before the frame and returns that key frame's number: with
// key frames 0, 25 and 50, frame 30 returns 25. If no gap holds the frame, the read offset stays.
int64_t CDataManager::SetCurrentFrameNum(uint64_t frame)
{
    if (m_mode != kModeFile || !m_indexComplete || frame >= m_totalFrames)
        return -1;
    for (size_t i = 0; i + 1 < m_index.size(); ++i) {
        if (m_index[i].frameNumber <= frame && m_index[i + 1].frameNumber > frame) {
            m_readOffset = m_index[i].fileOffset;
            return int64_t(m_index[i].frameNumber);
        }
    }
    return -1;
}

int64_t CDataManager::GetFrameEndPos(uint64_t frame)
{
    FRAME_POS key {};
    if (!GetKeyFramePos(frame, 1, &key))
        return 0;
    return m_builder->GetFrameEndPos(m_file.fd(), uint64_t(key.nFrameNum), uint64_t(key.nFilePos), frame);
}

// ReadOneFrame keeps to this limit, while Read goes on to m_dataEnd. It begins as 0, so
// ReadOneFrame gives nothing until it is set.
int CDataManager::SetEndPos(uint64_t offset)
{
    m_readLimit = offset;
    return 1;
}

// When reading of an AVI file begins past its start, puts the file's header in front of the data,
// once per Open. Returns the number of bytes placed.
int CDataManager::placeAviHeader(uint8_t *buffer, int length)
{
    if (m_formatCode != kFormatAvi || m_aviHeaderGiven)
        return 0;
    if (m_readOffset == 0) {
        // Reading from the start gives the header with the data.
        m_aviHeaderGiven = true;
        return 0;
    }
    const int header = m_builder->GetAVIHeaderLen();
    // The header must leave at least one byte of room, as the callers read length minus header
    // bytes after it.
    if (header <= 0 || header >= length)
        return 0;
    const int64_t got = m_file.readInto(0, buffer, size_t(header));
    if (got != header)
        return 0;
    m_aviHeaderGiven = true;
    return header;
}

int CDataManager::readFile(uint8_t *buffer, int length)
{
    const int header = placeAviHeader(buffer, length);
    if (int64_t(m_readOffset) >= m_dataEnd) {
        // A file still being written has grown: read on.
        const int64_t size = m_file.size();
        // Growth is taken up when it exceeds 2048 bytes: with an end of 10000, a size of 12049
        // counts and 12048 does not.
        if (size > m_dataEnd + 2048)
            m_dataEnd = size;
        if (int64_t(m_readOffset) >= m_dataEnd)
            return header;
    }
    const uint64_t available = uint64_t(m_dataEnd - int64_t(m_readOffset));
    const uint64_t want = std::min<uint64_t>(available, uint64_t(length - header));
    const int64_t got = m_file.readInto(m_readOffset, buffer + header, size_t(want));
    if (got == 0 && header == 0) {
        // The file ended before its data end (it was cut while playing): that is the end.
        const int64_t size = m_file.size();
        if (size >= 0 && int64_t(m_readOffset) >= size) {
            m_dataEnd = size;
            return 0;
        }
    }
    // An empty read that the file size does not explain is an error, unless a header was placed,
    // which is then returned alone.
    if (got < 0 || (got == 0 && header == 0))
        return -1;
    m_readOffset += uint64_t(got);
    return header + int(got);
}

// The buffer must hold 65536 bytes. Reading stops at m_readLimit: from 100000 with a limit of
// 120000 it asks for 20000 bytes. A failed read gives no -1 here, unlike in readFile.
int CDataManager::ReadOneFrame(uint8_t *buffer)
{
    if (m_mode != kModeFile || m_readOffset >= m_readLimit)
        return 0;
    const int total = 65536;
    const int header = placeAviHeader(buffer, total);
    const uint64_t want = std::min<uint64_t>(m_readLimit - m_readOffset, uint64_t(total - header));
    const int64_t got = m_file.readInto(m_readOffset, buffer + header, size_t(want));
    if (got <= 0)
        return header;
    m_readOffset += uint64_t(got);
    return header + int(got);
}

int CDataManager::Read(uint8_t *buffer, int length, uint64_t *epoch)
{
    if (!buffer || length <= 0)
        return 0;
    if (m_mode == kModeFile)
        return readFile(buffer, length);
    if (m_mode == kModeStream)
        return readStream(buffer, length, epoch);
    return -3;
}

int CDataManager::GetIndexInfo(uint8_t *buffer, unsigned long *length) const
{
    if (m_mode != kModeFile || !length || !m_indexComplete)
        return 0;
    // The length is reported before the buffer is tested, so a call with a null buffer asks for
    // the size: three entries need 32 + 3 * 40 = 152 bytes.
    const unsigned long needed = kIndexHead + kIndexEntry * m_index.size();
    const unsigned long room = *length;
    *length = needed;
    if (!buffer || room < needed)
        return 0;
    // An entry fills 36 of its 40 bytes; clearing first gives the other four a fixed value.
    std::memset(buffer, 0, needed);
    putLe32(buffer, m_beginDate);
    putLe32(buffer + 4, m_endDate);
    const uint64_t frames = m_totalFrames;
    std::memcpy(buffer + 8, &frames, 8);
    std::memcpy(buffer + 16, &m_dataStart, 8);
    const uint64_t code = uint32_t(m_formatCode);
    std::memcpy(buffer + 24, &code, 8);
    uint8_t *p = buffer + kIndexHead;
    for (const _INDEX_INFO &e : m_index) {
        std::memcpy(p, &e.fileOffset, 8);
        std::memcpy(p + 8, &e.frameSize, 8);
        std::memcpy(p + 16, &e.frameNumber, 8);
        std::memcpy(p + 24, &e.rate, 8);
        putLe32(p + 32, e.dateTime);
        p += kIndexEntry;
    }
    return 1;
}

int CDataManager::SetIndexInfo(const uint8_t *data, unsigned long length)
{
    if (!data || !m_index.empty() || length < kIndexHead + kIndexEntry)
        return 0;
    const size_t entries = (length - kIndexHead) / kIndexEntry;
    uint64_t code = 0;
    std::memcpy(&code, data + 24, 8);
    if (code > kFormatProgram)
        return 0;
    // Built aside, so a refused import leaves the held state as it was.
    IndexList imported(entries);
    for (size_t k = 0; k < entries; ++k) {
        const uint8_t *p = data + kIndexHead + kIndexEntry * k;
        _INDEX_INFO &e = imported[k];
        std::memcpy(&e.fileOffset, p, 8);
        std::memcpy(&e.frameSize, p + 8, 8);
        std::memcpy(&e.frameNumber, p + 16, 8);
        std::memcpy(&e.rate, p + 24, 8);
        e.dateTime = le32(p + 32);
        // Entries go forward in the file and in frame numbers, or the index is no index.
        if (k > 0 && (e.fileOffset < imported[k - 1].fileOffset || e.frameNumber < imported[k - 1].frameNumber))
            return 0;
    }
    m_index = std::move(imported);
    m_beginDate = le32(data);
    m_endDate = le32(data + 4);
    uint64_t frames = 0;
    std::memcpy(&frames, data + 8, 8);
    m_totalFrames = frames;
    std::memcpy(&m_dataStart, data + 16, 8);
    m_formatCode = int(code);
    m_indexComplete = true;
    return 1;
}

int CDataManager::OpenStream(const uint8_t *, unsigned long, unsigned long size)
{
    if (size < kMinRing || size > kMaxRing)
        return 0;
    AutoLock lock(m_ringLock);
    m_ring.reset(new uint8_t[size]());
    m_ringSize = size;
    m_written = m_read = 0;
    m_streamIn = m_streamOut = 0;
    m_ends.clear();
    ++m_epoch;
    m_mode = kModeStream;
    return 1;
}

int CDataManager::InputData(const uint8_t *data, unsigned long length)
{
    AutoLock lock(m_ringLock);
    // Takes all bytes or none. m_written may run past the ring size while m_read stays below it,
    // and their difference is the unread count: in a ring of 100, written 130 and read 60 leave 30
    // free.
    if (!m_ring || !data || length > m_ringSize || m_ringSize - (m_written - m_read) < length)
        return 0;
    // A block that crosses the ring's end is split: 20 bytes at 90 in a ring of 100 go as 10 and
    // 10.
    const uint64_t at = m_written % m_ringSize;
    const uint64_t first = std::min<uint64_t>(length, m_ringSize - at);
    std::memcpy(m_ring.get() + at, data, size_t(first));
    std::memcpy(m_ring.get(), data + first, size_t(length - first));
    m_written += length;
    m_streamIn += length;
    return 1;
}

int CDataManager::readStream(uint8_t *buffer, int length, uint64_t *epoch)
{
    AutoLock lock(m_ringLock);
    // Taken under the same lock as the bytes, so a reset cannot come between the two.
    if (epoch)
        *epoch = m_epoch;
    uint64_t unread = m_written - m_read;
    // Bytes behind the next told end are held back. A result of 0 can therefore mean an end or an
    // empty ring; AtEnd tells which.
    if (!m_ends.empty())
        unread = std::min(unread, m_ends.front() - m_streamOut);
    if (!m_ring || unread == 0)
        return 0;
    const uint64_t n = std::min<uint64_t>(unread, uint64_t(length));
    m_streamOut += n;
    const uint64_t toEnd = m_ringSize - m_read;
    if (n < toEnd) {
        std::memcpy(buffer, m_ring.get() + m_read, size_t(n));
        m_read += n;
    } else {
        std::memcpy(buffer, m_ring.get() + m_read, size_t(toEnd));
        std::memcpy(buffer + toEnd, m_ring.get(), size_t(n - toEnd));
        m_read = n - toEnd;
        // Both counters drop by one ring length, which keeps the unread count right: in a ring of
        // 100, reading 30 from 90 with 130 written leaves read 20 and written 30.
        m_written -= m_ringSize;
    }
    return int(n);
}

int CDataManager::CloseStream()
{
    if (m_mode != kModeStream)
        return 0;
    AutoLock lock(m_ringLock);
    m_ring.reset();
    m_ringSize = 0;
    m_written = m_read = 0;
    m_streamIn = m_streamOut = 0;
    m_ends.clear();
    ++m_epoch;
    return 1;
}

unsigned long CDataManager::GetBuffSize()
{
    AutoLock lock(m_ringLock);
    return m_mode == kModeStream ? (unsigned long)m_ringSize : 0;
}

unsigned long CDataManager::GetBufferRemain()
{
    AutoLock lock(m_ringLock);
    return m_mode == kModeStream ? (unsigned long)(m_written - m_read) : 0;
}

int CDataManager::ResetRemainData()
{
    if (m_mode != kModeStream)
        return 0;
    AutoLock lock(m_ringLock);
    m_written = m_read = 0;
    m_streamIn = m_streamOut = 0;
    m_ends.clear();
    ++m_epoch;
    m_formatCode = kFormatUnknown;
    return 1;
}

// Ends are kept as stream counts, because the ring counters are set back at each wrap. After 500
// bytes, an end, 300 bytes and an end, m_ends holds 500 and 800.
int CDataManager::MarkEnd()
{
    if (m_mode != kModeStream)
        return 0;
    AutoLock lock(m_ringLock);
    if (!m_ring)
        return 0;
    // Two ends with nothing between are one.
    if (m_ends.empty() || m_ends.back() != m_streamIn)
        m_ends.push_back(m_streamIn);
    return 1;
}

bool CDataManager::AtEnd()
{
    AutoLock lock(m_ringLock);
    return !m_ends.empty() && m_ends.front() == m_streamOut;
}

// Does nothing until the end is reached, so an early call cannot lose an end still to come.
void CDataManager::TakeEnd()
{
    AutoLock lock(m_ringLock);
    if (!m_ends.empty() && m_ends.front() == m_streamOut)
        m_ends.pop_front();
}

bool CDataManager::EndPending()
{
    AutoLock lock(m_ringLock);
    return !m_ends.empty();
}

// A value above the one Read gave means the stream was reset, closed or opened again since.
uint64_t CDataManager::Epoch()
{
    AutoLock lock(m_ringLock);
    return m_epoch;
}
