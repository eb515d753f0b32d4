// The map file from arbitrary bytes: loaded as the map page loads it, every element read as the
// page reads it, the picture place of every map checked to stay in the picture folder, and, in a
// document that can be changed, a map added, saved and loaded again with its ids still apart.
#include <QPoint>
#include <QString>
#include <cstdint>
#include <tinyxml.h>
#include <vector>

#include "E-Map/MapFile.h"
#include "FuzzSupport.h"

namespace {

void readElement(const TiXmlElement *element, const QString &pictures)
{
    const MapFile::KindInfo &kind = MapFile::kindOf(element);
    if (!MapFile::hasId(element))
        return;
    const QString id = MapFile::attribute(element, MapFile::kId);
    (void)MapFile::readPos(element);
    if (kind.kind == MapFile::ItemKind::Camera) {
        long device = 0;
        int channel = 0;
        MapFile::parseCameraId(id, &device, &channel);
    }
    if (kind.kind == MapFile::ItemKind::Map) {
        const QString target = MapFile::pictureTarget(pictures, MapFile::attribute(element, MapFile::kName),
                                                      MapFile::attribute(element, MapFile::kImage));
        if (!target.isEmpty()
            && (!target.startsWith(pictures + QLatin1Char('/')) || target.mid(pictures.size() + 1).contains('/')))
            __builtin_trap();
    }
}

// Every element below the document, without recursion: a file may nest deeper than a stack.
void readAll(const TiXmlDocument &document, const QString &pictures)
{
    std::vector<const TiXmlElement *> open;
    for (const TiXmlElement *e = document.FirstChildElement(); e; e = e->NextSiblingElement())
        open.push_back(e);
    while (!open.empty()) {
        const TiXmlElement *element = open.back();
        open.pop_back();
        readElement(element, pictures);
        for (const TiXmlElement *child = element->FirstChildElement(); child; child = child->NextSiblingElement())
            open.push_back(child);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    tarvik::test::quietMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = tarvik::test::fuzzInputFile(data, size, QStringLiteral("map.xml"));
    std::unique_ptr<TiXmlDocument> document = MapFile::load(path);
    if (!document)
        return 0;
    const QString pictures = MapFile::pictureFolderOf(document.get());
    readAll(*document, pictures);
    if (!MapFile::isComplete(document.get()))
        return 0;

    TiXmlElement *added = MapFile::addMap(document.get(), nullptr,
                                          MapFile::newMap(document.get(), QStringLiteral("Added"), QString(), QPoint(1, 2)));
    if (!added)
        return 0;
    const QString given = MapFile::attribute(added, MapFile::kId);
    const QString next = MapFile::attribute(MapFile::nextMap(document.get()), MapFile::kId);
    bool givenNumber = false, nextNumber = false;
    if (next.toLongLong(&nextNumber) <= given.toLongLong(&givenNumber) || !givenNumber || !nextNumber)
        __builtin_trap(); // the next map would take an id given already
    if (!MapFile::save(document.get()))
        return 0;
    std::unique_ptr<TiXmlDocument> again = MapFile::load(path);
    if (!again || !MapFile::isComplete(again.get())
        || MapFile::attribute(MapFile::nextMap(again.get()), MapFile::kId) != next)
        __builtin_trap();
    return 0;
}
