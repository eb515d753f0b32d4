#pragma once
// Index builder of MPEG program streams: walks the packs and packets and cuts the video into
// access units as the program stream reader does, so that frame numbers agree with playback.
#include "IFileOperator.h"

class PsStreamFileOpr : public IFileOperator
{
public:
    int CreateIndex(const char *path, uint64_t startOffset, IndexList &index, uint64_t *totalFrames,
                    _DATETIME *beginDate, _DATETIME *endDate, int64_t *dataEnd) override;
    // Seeks decode from key frames; frame ends are not looked up in these files.
    int64_t GetFrameEndPos(int, uint64_t, uint64_t, uint64_t) override { return -1; }
    void GetFileInfo(int, uint64_t *, _DATETIME *, _DATETIME *) override {}
};
