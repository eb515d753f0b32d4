/*
 * Wraps one parser handle, made by create and destroyed with the object. Calls that go through the
 * exported functions leave the null check to them, while those that cast the handle to
 * H264StreamParser check it here, so a reader without a handle still gives an answer.
 */
#include "CStreamReader.h"

#include "H264StreamParser.h"

CStreamReader::~CStreamReader()
{
    H264_PARSER_Destroy(m_handle);
}

int CStreamReader::create(int unused)
{
    // On the first call the handle is null, and destroying null does nothing.
    H264_PARSER_Destroy(m_handle);
    m_handle = H264_PARSER_Create(unused);
    return m_handle ? 0 : -1;
}

int CStreamReader::ParseData(const unsigned char *data, int length)
{
    return H264_PARSER_InputData(m_handle, data, length);
}

int CStreamReader::Reset(int, int)
{
    if (!m_handle)
        return -1;
    static_cast<H264StreamParser *>(m_handle)->Reset();
    return 0;
}

void CStreamReader::Flush()
{
    if (m_handle)
        static_cast<H264StreamParser *>(m_handle)->Flush();
}

bool CStreamReader::holdsPartialFrame() const
{
    return m_handle && static_cast<const H264StreamParser *>(m_handle)->holdsPartialFrame();
}

FramePiece CStreamReader::lastPiece() const
{
    return m_handle ? static_cast<const H264StreamParser *>(m_handle)->lastPiece() : FramePiece::Whole;
}

H264_FRAME_INFO *CStreamReader::GetNextFrame()
{
    return H264_PARSER_GetNextFrame(m_handle);
}

H264_FRAME_INFO *CStreamReader::GetNextKeyFrame()
{
    return H264_PARSER_GetNextKeyFrame(m_handle);
}

int CStreamReader::GetStreamType() const
{
    return H264_PARSER_GetStreamType(m_handle);
}
