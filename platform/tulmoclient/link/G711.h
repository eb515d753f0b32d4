#pragma once
// G.711 A-law encoding of 16-bit samples, for the talk audio of both sides of the link.
#include <QByteArray>
#include <QtGlobal>

namespace tlink {

quint8 linearToALaw(qint16 sample);
// The A-law code of silence.
constexpr char ALawSilence = char(0xD5);
QByteArray encodeALaw(const qint16 *samples, int count);

} // namespace tlink
