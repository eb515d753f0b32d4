/*
 * Format queries are answered from a fixed list first, then from QMimeData.
 */
#include "MyMimeData.h"

MyMimeData::MyMimeData()
    : m_formats({QStringLiteral("mydata"), QStringLiteral("id")})
{
}

bool MyMimeData::hasFormat(const QString &mimeType) const
{
    return m_formats.contains(mimeType) || QMimeData::hasFormat(mimeType);
}
