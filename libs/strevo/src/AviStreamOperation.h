#pragma once
// Index builder of AVI files: reads the frame rate and the "movi" list from the header and the
// key frames from the "idx1" index.
#include "IFileOperator.h"

class AviStreamOperation : public IFileOperator
{
public:
    int CreateIndex(const char *path, uint64_t startOffset, IndexList &index, uint64_t *totalFrames,
                    _DATETIME *beginDate, _DATETIME *endDate, int64_t *dataEnd) override;
    int GetAVIHeaderLen() override { return m_headerLength; }
    int64_t GetFrameEndPos(int fd, uint64_t keyFrameNumber, uint64_t keyFrameOffset, uint64_t wanted) override;
    void GetFileInfo(int, uint64_t *, _DATETIME *, _DATETIME *) override {}

    // Where the header scan looks for "movi": other writers put it after their own padding.
    static constexpr size_t kHeaderScan = 1024 * 1024;

private:
    std::atomic<int> m_headerLength {0};
};
