#pragma once
// Payload fields: little-endian integers and length-prefixed byte strings. The reader never reads
// past its payload; once a field is missing or too long it stays failed.
#include <QByteArray>

class CPayloadWriter
{
public:
    CPayloadWriter &i32(qint32 value);
    CPayloadWriter &i64(qint64 value);
    CPayloadWriter &bytes(const QByteArray &value);
    const QByteArray &data() const { return m_data; }

private:
    QByteArray m_data;
};

class CPayloadReader
{
public:
    explicit CPayloadReader(const QByteArray &data) : m_data(data) {}

    qint32 i32();
    qint64 i64();
    // A byte string of at most maxSize bytes.
    QByteArray bytes(int maxSize);
    // Everything not read yet.
    QByteArray rest();
    bool ok() const { return !m_failed; }
    bool atEnd() const { return m_offset == m_data.size(); }

private:
    bool take(int size, const char **at);

    QByteArray m_data;
    int m_offset = 0;
    bool m_failed = false;
};
