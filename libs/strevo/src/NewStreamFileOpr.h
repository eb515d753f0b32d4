#pragma once
// Index builder of the private frame format: steps from frame header to frame header.
#include "IFileOperator.h"

class NewStreamFileOpr : public IFileOperator
{
public:
    int CreateIndex(const char *path, uint64_t startOffset, IndexList &index, uint64_t *totalFrames,
                    _DATETIME *beginDate, _DATETIME *endDate, int64_t *dataEnd) override;
    int64_t GetFrameEndPos(int fd, uint64_t keyFrameNumber, uint64_t keyFrameOffset, uint64_t wanted) override;
    void GetFileInfo(int fd, uint64_t *totalFrames, _DATETIME *beginDate, _DATETIME *endDate) override;
};
