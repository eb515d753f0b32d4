// The exported stream parser functions: a handle is one H264StreamParser.
#include "H264StreamParser.h"
#include "StrevoParser.h"

namespace {
H264StreamParser *parserOf(void *handle)
{
    return static_cast<H264StreamParser *>(handle);
}
} // namespace

extern "C" {

void *H264_PARSER_Create(int)
{
    // The caller owns the object until it passes the handle to H264_PARSER_Destroy.
    return new H264StreamParser;
}

void *H264_PARSER_CreateEx(void)
{
    return H264_PARSER_Create(0);
}

int H264_PARSER_Destroy(void *handle)
{
    // Deleting null does nothing, so a null handle also answers 0.
    delete parserOf(handle);
    return 0;
}

int H264_PARSER_InputData(void *handle, const unsigned char *data, int length)
{
    if (!handle)
        return -1;
    return parserOf(handle)->ParseData(data, length);
}

H264_FRAME_INFO *H264_PARSER_GetNextFrame(void *handle)
{
    if (!handle)
        return nullptr;
    // Null can mean no frame as well as no handle.
    return parserOf(handle)->GetNextFrame();
}

H264_FRAME_INFO *H264_PARSER_GetNextKeyFrame(void *)
{
    return nullptr;
}

int H264_PARSER_Reset(void *)
{
    // The parser is left as it was; CStreamReader::Reset casts the handle and calls the parser's
    // own Reset instead.
    return -1;
}

int H264_PARSER_GetStreamType(void *handle)
{
    if (!handle)
        return -1;
    return parserOf(handle)->GetStreamType();
}

} // extern "C"
