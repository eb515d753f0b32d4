/*
 * Compresses 16-bit samples to one A-law byte each.
 */
#include "G711.h"

namespace tlink {

quint8 linearToALaw(qint16 sample)
{
    // 13-bit magnitude, segment by the position of its highest bit, four mantissa bits.
    int value = sample >> 3;
    quint8 sign = 0x80;
    if (value < 0) {
        sign = 0;
        // This maps -32768 to 4095, the same magnitude as 32767, which still fits segment 7.
        value = -value - 1;
    }
    int segment = 0;
    for (int limit = 0x1F; value > limit && segment < 8; limit = (limit << 1) | 1)
        ++segment;
    quint8 code;
    if (segment >= 8)
        code = 0x7F;
    else if (segment < 2)
        code = quint8((segment << 4) | ((value >> 1) & 0x0F));
    else
        code = quint8((segment << 4) | ((value >> segment) & 0x0F));
    // Sample 1000 has magnitude 125 and segment 2, giving 0x2F, with the sign 0xAF, and finally
    // 0xFA.
    return quint8((code | sign) ^ 0x55);
}

QByteArray encodeALaw(const qint16 *samples, int count)
{
    QByteArray out(count, '\0');
    for (int i = 0; i < count; ++i)
        out[i] = char(linearToALaw(samples[i]));
    return out;
}

} // namespace tlink
