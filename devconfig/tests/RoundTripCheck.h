#pragma once
// The unedited round trip of a configuration page: a record on a pseudo-random background is kept
// on the simulated device, the page shows it and is saved unedited, and what the page hands to
// the frame's save must be the background, apart from the fields the page owns, which must hold
// what the page makes of them.
#include <QByteArray>
#include <QVector>
#include <functional>

#include "Devsim.h"

class CConfigPageBase;

namespace tarvik::test {

struct OwnedRange
{
    using Expected = std::function<QByteArray(const QByteArray &background)>;
    OwnedRange() = default;
    OwnedRange(int offset, int length, Expected expected, QByteArray stored = QByteArray())
        : offset(offset)
        , length(length)
        , expected(std::move(expected))
        , stored(std::move(stored))
    {
    }

    int offset = 0;
    int length = 0;
    // What the page must send there, from what the background holds there.
    Expected expected;

    // The page writes these bytes whatever it read.
    static OwnedRange fixed(int offset, const QByteArray &bytes);
    static OwnedRange int32(int offset, qint32 value);
    // A flag byte the page writes back as 0 or 1 from its bit 0.
    static OwnedRange flag(int offset);
    // Bytes the page may rewrite but must send back as it read them.
    static OwnedRange same(int offset, int length);
    // The device keeps `stored` here in place of the background (a count the page sizes its
    // controls by, a value its save accepts), and the page must send `sent`.
    static OwnedRange kept(int offset, const QByteArray &stored, const QByteArray &sent);
    static OwnedRange keptInt32(int offset, qint32 value);   // kept and sent back as it is

    QByteArray stored;   // what the device keeps here; empty: the background
};

struct RoundTrip
{
    CConfigPageBase *page = nullptr;          // the page whose save is checked
    int type = 0;
    int channel = -1;                         // the channel bound
    int recordChannel = -2;                   // the channel the record is kept under; -2: the bound one
    int recordType = 0;                       // the type the device keeps it under (one record of two types); 0: type
    std::function<void()> show;               // shows the page from the frame; default: the page shows again
    std::function<void()> apply;              // saves it unedited; default: page->onSaveConfig()
    QVector<OwnedRange> owned;
    Devsim::Options devsim = Devsim::withoutVideo();   // device 1 is the one bound
    quint32 seed = 0;                         // 0: a fresh one (TARVIK_ROUNDTRIP_SEED sets it)
};

} // namespace tarvik::test
