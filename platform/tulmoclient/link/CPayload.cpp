/*
 * Writes payload fields in sequence and reads them back in the same order. Integers and byte
 * strings pass through take(), which checks the bytes left and advances m_offset; after a failure
 * reads return zero or empty, so a caller can read a group and ask ok() once.
 */
#include "CPayload.h"

#include <QtEndian>

CPayloadWriter &CPayloadWriter::i32(qint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    m_data.append(raw, 4);
    return *this;
}

CPayloadWriter &CPayloadWriter::i64(qint64 value)
{
    char raw[8];
    qToLittleEndian(value, raw);
    m_data.append(raw, 8);
    return *this;
}

CPayloadWriter &CPayloadWriter::bytes(const QByteArray &value)
{
    i32(value.size());
    m_data.append(value);
    return *this;
}

bool CPayloadReader::take(int size, const char **at)
{
    // Comparing with the bytes left avoids an overflow from adding size to m_offset. A negative
    // length from bytes() is also refused here.
    if (m_failed || size < 0 || size > m_data.size() - m_offset) {
        m_failed = true;
        return false;
    }
    *at = m_data.constData() + m_offset;
    m_offset += size;
    return true;
}

qint32 CPayloadReader::i32()
{
    const char *at = nullptr;
    return take(4, &at) ? qFromLittleEndian<qint32>(at) : 0;
}

qint64 CPayloadReader::i64()
{
    const char *at = nullptr;
    return take(8, &at) ? qFromLittleEndian<qint64>(at) : 0;
}

QByteArray CPayloadReader::bytes(int maxSize)
{
    const qint32 size = i32();
    if (size > maxSize) {
        m_failed = true;
        return QByteArray();
    }
    const char *at = nullptr;
    return take(size, &at) ? QByteArray(at, size) : QByteArray();
}

QByteArray CPayloadReader::rest()
{
    if (m_failed)
        return QByteArray();
    const QByteArray out = m_data.mid(m_offset);
    m_offset = m_data.size();
    return out;
}
