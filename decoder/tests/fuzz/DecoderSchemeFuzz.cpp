// The decoder scheme file from arbitrary bytes: loaded as the wall page loads it, a scheme added,
// the store saved and loaded again into a second store, which must hold what the first held
// (boxes never placed are not written) and the added scheme under an id no other scheme has.
#include <QMap>
#include <QRect>
#include <QString>
#include <QVector>
#include <cstdint>

#include "FuzzSupport.h"
#include "decoder/CXmlDecoderPreProgramManager.h"

namespace {

struct Box
{
    qint64 device;
    QRect rect;
    QString name;
    bool operator==(const Box &o) const { return device == o.device && rect == o.rect && name == o.name; }
};

struct Scheme
{
    QString name;
    bool used;
    QVector<Box> boxes;
    bool operator==(const Scheme &o) const { return name == o.name && used == o.used && boxes == o.boxes; }
};

// The schemes as a save keeps them.
QMap<int, Scheme> kept(CXmlDecoderPreProgramManager &store)
{
    QMap<int, Scheme> schemes;
    for (const PREPROGRAM *scheme : qAsConst(*store.GetPreProgramMap())) {
        Scheme s{scheme->name, scheme->used, {}};
        for (const DECODER_WND *window : scheme->windows) {
            if (!window->rect.isNull() && window->devID >= 0)
                s.boxes.append({window->devID, window->rect, window->name});
        }
        schemes.insert(scheme->id, s);
    }
    return schemes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    tarvik::test::quietMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = tarvik::test::fuzzInputFile(data, size, QStringLiteral("DecoderXml.xml"));
    const QByteArray native = QFile::encodeName(path);
    CXmlDecoderPreProgramManager store;
    store.loadFile(native.constData());
    const QMap<int, Scheme> before = kept(store);
    const PREPROGRAM *added = store.AddPreProgram(QStringLiteral("Scheme"));
    if (!added || before.contains(added->id) || store.GetPreProgram(added->id) != added)
        __builtin_trap();
    QMap<int, Scheme> expected = before;
    expected.insert(added->id, {added->name, added->used, {}});
    if (store.saveFile() != CXmlDecoderPreProgramManager::Success)
        return 0;

    CXmlDecoderPreProgramManager again;
    if (again.loadFile(native.constData()) != CXmlDecoderPreProgramManager::Success || kept(again) != expected)
        __builtin_trap();
    const PREPROGRAM *next = again.AddPreProgram(QStringLiteral("Scheme"));
    if (!next || expected.contains(next->id))
        __builtin_trap();
    return 0;
}
