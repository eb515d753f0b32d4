#pragma once
// A file index builder: a quick look at a recorded file's first and last key frames, a full scan
// listing every key frame, and the end of a given frame for stepping.
#include <atomic>
#include <cstdint>
#include <vector>

#include "PackedDateTime.h"

// One key frame of a recorded file's index (five 8-byte fields).
struct _INDEX_INFO
{
    uint64_t fileOffset = 0;
    uint64_t frameSize = 0;
    uint64_t frameNumber = 0;
    uint64_t rate = 0;
    _DATETIME dateTime = 0;
    uint32_t padding = 0;
};
static_assert(sizeof(_INDEX_INFO) == 40, "_INDEX_INFO is five 8-byte fields");

using IndexList = std::vector<_INDEX_INFO>;

class IFileOperator
{
public:
    IFileOperator() = default;
    IFileOperator(const IFileOperator &) = delete;
    IFileOperator &operator=(const IFileOperator &) = delete;

    // 0 on success, 1 on failure or when told to stop. dataEnd may be lowered (or, for the
    // private format, moved to where a cut frame would end).
    virtual int CreateIndex(const char *path, uint64_t startOffset, IndexList &index, uint64_t *totalFrames,
                            _DATETIME *beginDate, _DATETIME *endDate, int64_t *dataEnd) = 0;
    virtual int GetAVIHeaderLen() { return 0; }
    // The offset just after the wanted frame, counted from a key frame; failures per builder.
    virtual int64_t GetFrameEndPos(int fd, uint64_t keyFrameNumber, uint64_t keyFrameOffset, uint64_t wanted) = 0;
    virtual void EndCreateIndex() { m_run = 0; }
    virtual void GetFileInfo(int fd, uint64_t *totalFrames, _DATETIME *beginDate, _DATETIME *endDate) = 0;
    virtual ~IFileOperator() = default;

    bool running() const { return m_run != 0; }

private:
    std::atomic<int> m_run {1};
};
