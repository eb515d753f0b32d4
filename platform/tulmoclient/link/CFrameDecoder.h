#pragma once
// Splits a byte stream into link frames. A bad magic or version, or a payload above the limit,
// makes the stream malformed for good: its connection must be closed.
#include <QByteArray>
#include <QString>

#include "LinkProtocol.h"

struct LinkFrame
{
    quint16 command = 0;
    quint32 session = 0;
    quint32 sequence = 0;
    QByteArray payload;

    bool isAnswer() const { return (command & tlink::AnswerBit) != 0; }
    quint16 request() const { return quint16(command & ~tlink::AnswerBit); }
};

QByteArray encodeFrame(quint16 command, quint32 session, quint32 sequence, const QByteArray &payload);
// The header alone, into HeaderSize bytes at `to`.
void writeHeader(char *to, quint16 command, quint32 session, quint32 sequence, quint32 payloadLength);

class CFrameDecoder
{
public:
    enum Status { NeedMore, Ready, Malformed };

    void append(const char *data, int size);
    void append(const QByteArray &data) { append(data.constData(), data.size()); }
    // Takes the next whole frame out of what was appended.
    Status next(LinkFrame *frame);
    QString error() const { return m_error; }
    // One datagram holding exactly one frame.
    static bool decodeDatagram(const QByteArray &datagram, LinkFrame *frame, QString *error);

    // Bytes appended but not yet taken as frames.
    int pending() const { return m_buffer.size() - m_offset; }

private:
    QByteArray m_buffer;
    int m_offset = 0;   // frames before it are taken; compacted once per append, not per frame
    QString m_error;
    bool m_malformed = false;
};
