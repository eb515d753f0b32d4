#pragma once
// A recorder of parsed frames into a file of its kind.
#include "StrevoParser.h"

class DecodeConver
{
public:
    virtual int start(const char *path) = 0;
    virtual int stop() = 0;
    virtual int proc(H264_FRAME_INFO *frame) = 0;
    virtual ~DecodeConver() = default;
};
