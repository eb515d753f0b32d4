/*
 * Builds frames and splits a received byte stream back into them. append() collects bytes in
 * m_buffer and next() takes one frame at a time by moving m_offset, so a caller appends and then
 * calls next() until it no longer returns Ready.
 */
#include "CFrameDecoder.h"

#include <QtEndian>

void writeHeader(char *h, quint16 command, quint32 session, quint32 sequence, quint32 payloadLength)
{
    // next() and CFrameSeal rely on these offsets.
    qToLittleEndian(tlink::Magic, h);
    qToLittleEndian(tlink::Version, h + 4);
    qToLittleEndian(command, h + 6);
    qToLittleEndian(session, h + 8);
    qToLittleEndian(sequence, h + 12);
    qToLittleEndian(payloadLength, h + 16);
}

QByteArray encodeFrame(quint16 command, quint32 session, quint32 sequence, const QByteArray &payload)
{
    QByteArray frame(tlink::HeaderSize, '\0');
    writeHeader(frame.data(), command, session, sequence, quint32(payload.size()));
    frame.append(payload);
    return frame;
}

void CFrameDecoder::append(const char *data, int size)
{
    if (m_malformed)
        return;
    if (m_offset > 0) {
        // With 70 bytes buffered and two frames of 30 taken, the last 10 move to the front.
        m_buffer.remove(0, m_offset);
        m_offset = 0;
    }
    m_buffer.append(data, size);
}

CFrameDecoder::Status CFrameDecoder::next(LinkFrame *frame)
{
    if (m_malformed)
        return Malformed;
    if (pending() < tlink::HeaderSize)
        return NeedMore;
    const char *h = m_buffer.constData() + m_offset;
    const quint32 magic = qFromLittleEndian<quint32>(h);
    const quint16 version = qFromLittleEndian<quint16>(h + 4);
    const quint32 length = qFromLittleEndian<quint32>(h + 16);
    // The header is judged before the payload has arrived, so an excessive length fails at once
    // instead of waiting for more data. The limit also keeps the later conversion to int in range.
    if (magic != tlink::Magic)
        m_error = QStringLiteral("bad frame magic");
    else if (version != tlink::Version)
        m_error = QStringLiteral("unknown frame version %1").arg(version);
    else if (length > quint32(tlink::MaxPayload))
        m_error = QStringLiteral("frame of %1 bytes is above the limit").arg(length);
    if (!m_error.isEmpty()) {
        m_malformed = true;
        m_buffer.clear();
        m_offset = 0;
        return Malformed;
    }
    // Nothing has been consumed yet, so the next call reads the same header again.
    if (pending() - tlink::HeaderSize < qint64(length))
        return NeedMore;
    frame->command = qFromLittleEndian<quint16>(h + 6);
    frame->session = qFromLittleEndian<quint32>(h + 8);
    frame->sequence = qFromLittleEndian<quint32>(h + 12);
    frame->payload = m_buffer.mid(m_offset + tlink::HeaderSize, int(length));
    m_offset += tlink::HeaderSize + int(length);
    if (m_offset == m_buffer.size()) {
        m_buffer.clear();
        m_offset = 0;
    }
    return Ready;
}

bool CFrameDecoder::decodeDatagram(const QByteArray &datagram, LinkFrame *frame, QString *error)
{
    CFrameDecoder decoder;
    decoder.append(datagram);
    const Status status = decoder.next(frame);
    // With bytes left over, the frame is already filled in although the result is false, so
    // callers must go by the return value.
    if (status == Ready && decoder.pending() == 0)
        return true;
    *error = status == Malformed ? decoder.error() : QStringLiteral("datagram is not one whole frame");
    return false;
}
