#pragma once
// The play graph's hold on one parser handle; every call forwards to the exported function of the
// same role, but for the reset and the flush, which the exported interface does not offer.
#include "FramePiece.h"
#include "StrevoParser.h"

class CStreamReader
{
public:
    CStreamReader() = default;
    ~CStreamReader();
    CStreamReader(const CStreamReader &) = delete;
    CStreamReader &operator=(const CStreamReader &) = delete;

    // Replaces any handle held before; 0 on success, -1 when no handle could be made.
    int create(int unused);
    int ParseData(const unsigned char *data, int length);
    // Drops what the parser holds of an old position; the format stays detected.
    int Reset(int, int);
    void Flush();
    // A frame whose header or body has not all arrived.
    bool holdsPartialFrame() const;
    // How much of its access unit the frame last given holds (cut by the end of the data).
    FramePiece lastPiece() const;
    H264_FRAME_INFO *GetNextFrame();
    H264_FRAME_INFO *GetNextKeyFrame();
    int GetStreamType() const;

private:
    void *m_handle = nullptr;
};
