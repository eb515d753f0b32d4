// The user's map file: creation, ids, positions, picture places, UTF-8 attributes, picture
// deletion inside the picture folder only, and saves that fail without losing anything.
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

#include "E-Map/CMapScene.h"
#include "MapFixture.h"
#include "widgets/FancyMessageBox.h"

using namespace maptest;

namespace {

// Lists Value() of the direct children in document order; grandchildren are left out. Every node
// type takes a place, so the declaration in front of MapInfo counts as a child of the document. A
// node without children gives an empty list, and the node itself must not be null.
QStringList childNames(const TiXmlNode *node)
{
    QStringList names;
    for (const TiXmlNode *child = node->FirstChild(); child; child = child->NextSibling())
        names << QString::fromUtf8(child->Value());
    return names;
}

// Reads the id attribute whatever the element is called, so it serves for Map elements and also
// for NextMap, where the result is the number the next map will get.
QString mapIdOf(const TiXmlElement *map)
{
    return MapFile::attribute(map, MapFile::kId);
}

// The null parent puts the map directly under Maps. newMap builds the element from the document's
// next id and addMap hands back the element inside the document's tree, which belongs to the
// document. The result is null when the map is refused, as happens once the ids have run out. The
// picture path points nowhere, since these tests read only the attribute and not the picture.
TiXmlElement *addTopMap(TiXmlDocument *document, const QString &name)
{
    return MapFile::addMap(document, nullptr, MapFile::newMap(document, name, "/nowhere/" + name + ".png"));
}

} // namespace

TEST(MapFileTest, ANewUsersFileHoldsOnlyTheDeclarationAnEmptyMapsAndNextMapOne)
{
    MapFolder folder;
    // The file has to be missing at this point, otherwise load would read an existing one and the
    // creation would go untested.
    ASSERT_FALSE(QFileInfo::exists(folder.mapFile()));
    auto document = MapFile::load(folder.mapFile());
    ASSERT_TRUE(document);
    // The picture folder is made by a call of its own, and it starts out empty.
    EXPECT_TRUE(MapFile::makePictureFolder(folder.user));
    EXPECT_TRUE(QFileInfo(folder.pictures()).isDir());
    EXPECT_TRUE(QDir(folder.pictures()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    // What is on disk, read back by a fresh parser.
    TiXmlDocument written;
    ASSERT_TRUE(written.LoadFile(QFile::encodeName(folder.mapFile()).constData()));
    // The comparison covers order as well as content: the declaration first, then MapInfo, and no
    // third node beside them.
    EXPECT_EQ(childNames(&written), QStringList({"", "MapInfo"}));
    const TiXmlDeclaration *declaration = written.FirstChild()->ToDeclaration();
    ASSERT_TRUE(declaration);
    EXPECT_STREQ(declaration->Version(), "1.0");
    EXPECT_STREQ(declaration->Encoding(), "UTF-8");
    EXPECT_STREQ(declaration->Standalone(), "");
    const TiXmlElement *info = written.FirstChildElement("MapInfo");
    EXPECT_EQ(childNames(info), QStringList({"Maps", "NextMap"}));
    // Maps is present but has no child of any kind, not even a comment or text.
    EXPECT_EQ(info->FirstChildElement("Maps")->FirstChild(), nullptr);
    EXPECT_STREQ(info->FirstChildElement("NextMap")->Attribute("id"), "1");
    // No attribute follows the first one, so id is the sole attribute of NextMap.
    EXPECT_EQ(info->FirstChildElement("NextMap")->FirstAttribute()->Next(), nullptr);
    // save takes the document without a path, so the document itself has to know the file it came
    // from.
    EXPECT_EQ(MapFile::documentPath(document.get()), folder.mapFile());
}

// Ids are drawn from the counter in NextMap and not from the maps present. With maps 1 and 2 the
// counter stands at 3; once map 2 is gone, the highest id plus one would give 2 again, while the
// counter still gives 3.
TEST(MapFileTest, MapIdsComeFromNextMapAndAreNeverGivenTwice)
{
    MapFolder folder;
    auto document = MapFile::load(folder.mapFile());
    ASSERT_TRUE(document);
    TiXmlElement *first = addTopMap(document.get(), "Hall");
    TiXmlElement *second = addTopMap(document.get(), "Yard");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(mapIdOf(first), "1");
    EXPECT_EQ(mapIdOf(second), "2");
    // addTopMap passes no position, and newMap then writes 0:0 instead of leaving the attribute
    // out.
    EXPECT_EQ(MapFile::attribute(first, MapFile::kPos), "0:0");
    EXPECT_EQ(MapFile::attribute(second, MapFile::kPos), "0:0");
    EXPECT_EQ(mapIdOf(MapFile::nextMap(document.get())), "3");
    ASSERT_TRUE(MapFile::save(document.get()));

    // The order of attributes as written: id, pos, name, image.
    QStringList attributes;
    for (const TiXmlAttribute *a = first->FirstAttribute(); a; a = a->Next())
        attributes << a->Name();
    EXPECT_EQ(attributes, QStringList({"id", "pos", "name", "image"}));

    // Map 2 removed through its scene; the next map still gets 3.
    {
        // The block ends the scene's life before the document is edited further. clearXml takes
        // the map's element out of the document, so `second` is not used after this point.
        CMapScene scene(nullptr, false, false);
        scene.initScene(second);
        scene.clearXml();
    }
    // One Map left under Maps shows that the removal reached the document and not just the scene.
    EXPECT_EQ(childNames(MapFile::maps(document.get())), QStringList({"Map"}));
    TiXmlElement *third = addTopMap(document.get(), "Roof");
    EXPECT_EQ(mapIdOf(third), "3");
    EXPECT_EQ(mapIdOf(MapFile::nextMap(document.get())), "4");
    ASSERT_TRUE(MapFile::save(document.get()));

    // A second load builds a separate tree from the file, so the ids and the counter checked below
    // come from what was written, including the gap where 2 used to be.
    auto reloaded = MapFile::load(folder.mapFile());
    ASSERT_TRUE(reloaded);
    QStringList ids;
    for (const TiXmlElement *map = MapFile::maps(reloaded.get())->FirstChildElement("Map"); map;
         map = map->NextSiblingElement("Map"))
        ids << mapIdOf(map);
    EXPECT_EQ(ids, QStringList({"1", "3"}));
    EXPECT_EQ(mapIdOf(MapFile::nextMap(reloaded.get())), "4");
}

// Position (-40, 25) becomes the text "-40:25" in the file and the same point again after a
// reload, so the sign survives both ways.
TEST(MapFileTest, NestedMapPositionRoundTripsThroughTheFile)
{
    MapFolder folder;
    auto document = MapFile::load(folder.mapFile());
    TiXmlElement *hall = addTopMap(document.get(), "Hall");
    // With an element as parent the new map goes inside that map instead of directly under Maps.
    TiXmlElement *room = MapFile::addMap(document.get(), hall,
                                         MapFile::newMap(document.get(), "Room", "/nowhere/Room.png", QPoint(-40, 25)));
    ASSERT_TRUE(room);
    EXPECT_EQ(room->Parent(), hall);
    EXPECT_EQ(MapFile::attribute(room, MapFile::kPos), "-40:25");
    ASSERT_TRUE(MapFile::save(document.get()));
    auto reloaded = MapFile::load(folder.mapFile());
    // The pointers `hall` and `room` belong to the first document, so the nested map is looked up
    // again in the reloaded one: Maps, then Hall, then Room.
    const TiXmlElement *read = MapFile::maps(reloaded.get())->FirstChildElement("Map")->FirstChildElement("Map");
    ASSERT_TRUE(read);
    EXPECT_EQ(MapFile::readPos(read), QPoint(-40, 25));
}

// Each half is read for itself, and a half that is missing or no number counts as 0 without
// spoiling the other: "3:x" gives (3, 0) and ":5" gives (0, 5). A third part is not simply cut
// off: "-1:-2:9" gives (-1, 0), so y is 0 and not -2.
TEST(MapFileTest, PositionTextsWithMissingPartsReadAsZero)
{
    const struct
    {
        const char *text;
        QPoint pos;
    } cases[] = {
        {"12:7", {12, 7}}, {"-40:25", {-40, 25}}, {"", {0, 0}},      {"12", {12, 0}},
        {":5", {0, 5}},    {"a:b", {0, 0}},       {"3:x", {3, 0}},  {"-1:-2:9", {-1, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MapFile::parsePos(c.text), c.pos) << c.text;
    EXPECT_EQ(MapFile::posText(QPoint(-40, 25)), "-40:25");
    // An element that has no pos attribute at all reads as the origin, the same as an empty text.
    TiXmlElement bare("Camera");
    EXPECT_EQ(MapFile::readPos(&bare), QPoint(0, 0));
}

TEST(MapFileTest, PictureTargetTakesTheNameAndTheExtensionOfTheFileNameOnly)
{
    const QString folder = "/users/admin/maps";
    const struct
    {
        const char *name;
        const char *chosen;
        const char *target; // empty: refused
    } cases[] = {
        {"Hall", "/pictures/floor.plan.png", "/users/admin/maps/Hall.png"},
        {"Floor 2", "/pictures/f.jpg", "/users/admin/maps/Floor 2.jpg"},
        {"Hall", "/pictures/plan", "/users/admin/maps/Hall"},
        // A dot in a folder name is no extension.
        {"Hall", "/pictures/a.b/plan", "/users/admin/maps/Hall"},
        {"Hall", "/pictures/../x.d/../plan.bmp", "/users/admin/maps/Hall.bmp"},
        {"a.b", "/p/c.png", "/users/admin/maps/a.b.png"},
        {"../x", "/p/c.png", ""},
        {"a/b", "/p/c.png", ""},
        {"a\\b", "/p/c.png", ""},
        {".", "/p/c.png", ""},
        {"..", "/p/c.png", ""},
        {"", "/p/c.png", ""},
        {"tab\there", "/p/c.png", ""},
    };
    // Names go through fromUtf8 on both sides. An empty target compares equal to whatever empty or
    // null QString pictureTarget returns, since Qt treats the two as equal in a comparison.
    for (const auto &c : cases)
        EXPECT_EQ(MapFile::pictureTarget(folder, QString::fromUtf8(c.name), c.chosen), QString::fromUtf8(c.target))
            << c.name << " " << c.chosen;

    // The map keeps that full path in its image attribute.
    MapFolder maps;
    auto document = MapFile::load(maps.mapFile());
    const QString target = MapFile::pictureTarget(maps.pictures(), "Hall", "/pictures/floor.plan.png");
    EXPECT_EQ(target, maps.user + "/maps/Hall.png");
    // The new element is held by a smart pointer until addMap takes it; here it is never added, so
    // it goes away with `hall` and the document keeps no trace of it.
    auto hall = MapFile::newMap(document.get(), "Hall", target);
    EXPECT_EQ(MapFile::attribute(hall.get(), MapFile::kImage), target);
}

// A camera id joins device and channel with an underscore, so device 12 and channel 3 give "12_3",
// and parseCameraId takes it apart again. Parts that are missing or no number read as 0, so "12"
// means device 12, channel 0.
TEST(MapFileTest, CamerasKindsAndIds)
{
    auto camera = MapFile::newCamera(MapFile::cameraId(12, 3));
    QStringList attributes;
    for (const TiXmlAttribute *a = camera->FirstAttribute(); a; a = a->Next())
        attributes << QString("%1=%2").arg(a->Name(), a->Value());
    // The list is exact in content and order, which also shows that a new camera carries no pos
    // attribute yet.
    EXPECT_EQ(attributes, QStringList({"id=12_3", "type=1", "direction=0"}));

    const struct
    {
        const char *id;
        long device;
        int channel;
    } ids[] = {{"12_3", 12, 3}, {"12", 12, 0}, {"_4", 0, 4}, {"x_y", 0, 0}, {"7_", 7, 0}};
    for (const auto &c : ids) {
        // Both outputs start at -1, a value no case expects, so an output that parseCameraId left
        // unwritten would show up.
        long device = -1;
        int channel = -1;
        MapFile::parseCameraId(c.id, &device, &channel);
        EXPECT_EQ(device, c.device) << c.id;
        EXPECT_EQ(channel, c.channel) << c.id;
    }

    const struct
    {
        const char *element;
        MapFile::ItemKind kind;
        int icon;
    } kinds[] = {
        {"Map", MapFile::ItemKind::Map, 0},           {"Camera", MapFile::ItemKind::Camera, 1},
        {"Device", MapFile::ItemKind::Device, 1},     {"AlarmDev", MapFile::ItemKind::AlarmDev, 0},
        {"Door", MapFile::ItemKind::Other, 0},        {"camera", MapFile::ItemKind::Other, 0},
    };
    for (const auto &k : kinds) {
        // The kind follows from the tag name alone and the case of its letters counts: "Camera" is
        // a camera, "camera" falls under Other. Icon kind 1 belongs to Camera and Device, the
        // other tags in the table get 0.
        TiXmlElement element(k.element);
        EXPECT_EQ(MapFile::kindOf(&element).kind, k.kind) << k.element;
        EXPECT_EQ(MapFile::kindOf(&element).iconKind, k.icon) << k.element;
    }
}

TEST(MapFileTest, AttributesAreWrittenAndReadAsUtf8)
{
    MapFolder folder;
    auto document = MapFile::load(folder.mapFile());
    const QString name = QString::fromUtf8("Küche 地图");
    addTopMap(document.get(), name);
    ASSERT_TRUE(MapFile::save(document.get()));
    // The raw bytes are searched before anything is parsed. A reload alone would also pass if the
    // characters had been written in an escaped form that the parser turns back.
    EXPECT_TRUE(fileBytes(folder.mapFile()).contains(name.toUtf8()));
    auto reloaded = MapFile::load(folder.mapFile());
    EXPECT_EQ(MapFile::attribute(MapFile::maps(reloaded.get())->FirstChildElement("Map"), MapFile::kName), name);
}

// A file cut off in the middle of a tag gives a null document, unlike a missing file, for which
// load creates a fresh one. Treating the two alike would replace the user's damaged but perhaps
// recoverable file with an empty map.
TEST(MapFileTest, AFileThatCannotBeParsedGivesNoDocumentAndStaysAsItIs)
{
    MapFolder folder;
    const QByteArray broken = "<?xml version=\"1.0\"?>\n<MapInfo><Maps><Map id=\"1\"";
    // The path is relative to the application folder and names the same file as folder.mapFile(),
    // here the map file of the user admin.
    ASSERT_TRUE(folder.app.writeFile("data/users/admin/map.xml", broken));
    EXPECT_FALSE(MapFile::load(folder.mapFile()));
    EXPECT_EQ(fileBytes(folder.mapFile()), broken);
}

// A picture is removed when it really lies below the picture folder, at whatever depth. The result
// is false for anything else: paths outside, the folder itself, a file that does not exist, and an
// empty path.
TEST(MapFileTest, PicturesAreDeletedOnlyInsideThePictureFolder)
{
    MapFolder folder;
    ASSERT_TRUE(MapFile::makePictureFolder(folder.user));
    const QString inside = folder.picture("data/users/admin/maps/Hall.png");
    const QString nested = folder.picture("data/users/admin/maps/old/Room.png");
    const QString outside = folder.picture("pictures/plan.png");
    const QString neighbour = folder.picture("data/users/admin/mapsold/x.png"); // shares the folder's prefix
    const QString link = folder.pictures() + "/link.png";
    // The link lies inside the folder while its target lies outside, so looking at the link's own
    // path would not be enough to tell the two apart.
    ASSERT_TRUE(QFile::link(outside, link));
    // The four steps up lead from maps through admin, users and data to the application folder, so
    // this path begins with the picture folder's text but names the same file as `outside`.
    const QString sneaky = folder.pictures() + "/../../../../pictures/plan.png";

    const struct
    {
        QString path;
        bool removed;
    } cases[] = {
        {outside, false}, {neighbour, false}, {link, false}, {sneaky, false}, {folder.pictures(), false},
        {folder.pictures() + "/gone.png", false}, {QString(), false}, {inside, true}, {nested, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(MapFile::removePicture(c.path, folder.pictures()), c.removed) << c.path.toStdString();
        // A file must still exist exactly when it was not removed; gone.png is excepted because it
        // was never there. The empty path names no file, so it is left out.
        if (!c.path.isEmpty())
            EXPECT_EQ(QFileInfo::exists(c.path), !c.removed && c.path != folder.pictures() + "/gone.png")
                << c.path.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(outside));
    // QFileInfo::exists follows links, so the loop has only shown that the target is still there.
    // This checks the link entry itself.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST(MapFileTest, AFailedSaveReportsAndKeepsTheEditForTheNextSave)
{
    MapFolder folder;
    auto document = MapFile::load(folder.mapFile());
    ASSERT_TRUE(document);
    // load has already written the new user's file, so these bytes are the state without any map,
    // and the successful save at the end has to differ from them.
    const QByteArray before = fileBytes(folder.mapFile());
    addTopMap(document.get(), "Hall");

    // Tests may run as root, where modes stop nothing: a folder takes the file's place.
    ASSERT_TRUE(QFile::remove(folder.mapFile()));
    // A directory of that name cannot be opened or replaced as a file, whatever rights the process
    // has.
    ASSERT_TRUE(QDir().mkdir(folder.mapFile()));
    // The message box is one shared instance that keeps its text, so it is cleared first; the text
    // found later then comes from this save.
    FancyMessageBox::Instance()->setText(QString());
    QString error;
    // save reports through its result and the error text, while saveOrNotify shows the message box
    // itself. Both must fail the same way here.
    EXPECT_FALSE(MapFile::save(document.get(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(MapFile::saveOrNotify(document.get()));
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "The map could not be saved!");
    EXPECT_TRUE(QFileInfo(folder.mapFile()).isDir());
    // The map added before the failure is still in memory with its id, so a later save can write
    // it.
    EXPECT_EQ(mapIdOf(MapFile::maps(document.get())->FirstChildElement("Map")), "1");
    // No side file is left behind in the user's folder.
    EXPECT_EQ(QDir(folder.user).entryList(QDir::Files), QStringList());

    // rmdir works on empty directories only, so its success also shows that the failed saves put
    // nothing inside.
    ASSERT_TRUE(QDir().rmdir(folder.mapFile()));
    EXPECT_TRUE(MapFile::saveOrNotify(document.get()));
    EXPECT_NE(fileBytes(folder.mapFile()), before);
    auto reloaded = MapFile::load(folder.mapFile());
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(MapFile::attribute(MapFile::maps(reloaded.get())->FirstChildElement("Map"), MapFile::kName), "Hall");
}

// Ids run out at the largest number: the map that would take it is added, none after it.
TEST(MapFileTest, NoMapIsAddedOnceTheIdsHaveRunOut)
{
    // A map that takes id n moves NextMap on to n + 1, so an id can be given only while a larger
    // one still fits. Starting at 2147483646, the first map takes it and NextMap becomes
    // 2147483647; the second map is refused and NextMap stays there.
    const struct
    {
        const char *next;
        QStringList added; // the ids the next two maps get, empty once refused
        const char *nextAfter;
    } cases[] = {
        {"2147483646", {"2147483646", ""}, "2147483647"},
        {"2147483647", {"", ""}, "2147483647"},
        {"99", {"99", "100"}, "101"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.next);
        MapFolder folder;
        auto document = folder.document(QByteArray("<MapInfo><Maps/><NextMap id=\"") + c.next + "\"/></MapInfo>");
        ASSERT_TRUE(document);
        QStringList added;
        for (const char *name : {"One", "Two"}) {
            // A refused map comes back as null and is noted as an empty text, so the list keeps
            // one entry per attempt and can be compared with the table.
            const TiXmlElement *map = addTopMap(document.get(), name);
            added << (map ? mapIdOf(map) : QString());
        }
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(MapFile::attribute(MapFile::nextMap(document.get()), MapFile::kId), c.nextAfter);
    }
}

// TinyXML takes an unquoted attribute that begins a multi-byte character, and prints it into a file
// it then refuses: such a save would lose the whole map, so it fails and the file stays.
TEST(MapFileTest, ASaveThatWouldNotReadBackFailsAndTheFileStays)
{
    // The damaged attribute sits once in an unknown element and once in a camera inside an
    // ordinary map, so the refusal does not depend on which element carries it.
    const QByteArray bodies[] = {
        "<MapInfo><Maps><C r=\xde/></Maps><NextMap id=\"3\"/></MapInfo>",
        "<MapInfo><Maps><Map id=\"1\" name=\"Hall\"><Camera id=\"1_0\" pos=\xc3/></Map></Maps>"
        "<NextMap id=\"3\"/></MapInfo>",
    };
    for (const QByteArray &body : bodies) {
        SCOPED_TRACE(body.toStdString());
        MapFolder folder;
        auto document = folder.document(body);
        ASSERT_TRUE(document);
        const QByteArray before = fileBytes(folder.mapFile());
        // The edit gives the save something new to write; without a change, unchanged bytes would
        // prove little.
        ASSERT_TRUE(addTopMap(document.get(), "Added"));
        QString error;
        EXPECT_FALSE(MapFile::save(document.get(), &error));
        // The text tells this refusal apart from a save that failed because the file could not be
        // written.
        EXPECT_TRUE(error.contains("would not read back")) << error.toStdString();
        EXPECT_EQ(fileBytes(folder.mapFile()), before);
        EXPECT_TRUE(MapFile::load(folder.mapFile())) << "the map is still there";
    }
}

// A file that loads complete is saved so that it loads complete again with every map in it, or
// not saved at all. TinyXML reads a byte-order mark and prints none, and prints a declaration as
// it read it: a version whose byte is no UTF-8 text took the quote after it along.
TEST(MapFileTest, AFileThatLoadsIsSavedSoThatItLoadsAgainWithItsMapsOrNotAtAll)
{
    const QByteArray mark = "\xEF\xBB\xBF";
    const QByteArray brokenVersion = "<?xml version=\"1.\xC4\" encoding=\"UTF-8\" ?>\n";
    const QByteArray soundVersion = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
    // Holds a camera and a nested map below Hall, so the checks after the reload can tell whether
    // deeper levels came through as well as the top-level names.
    const QByteArray hall = "<MapInfo><Maps><Map id=\"1\" pos=\"0:0\" name=\"Hall\" image=\"\">"
                            "<Camera id=\"12_0\" type=\"1\" direction=\"0\" pos=\"5:6\"/>"
                            "<Map id=\"2\" pos=\"-40:25\" name=\"Room\" image=\"\"/></Map></Maps>"
                            "<NextMap id=\"3\"/></MapInfo>\n";
    const struct
    {
        const char *what;
        QByteArray file;
        QStringList maps; // the names of the top-level maps after "Added" was saved; empty when refused
        const char *version; // of the saved file's declaration
    } cases[] = {
        {"a mark and a version with a byte that is no UTF-8 text, no map", mark + brokenVersion +
             "<MapInfo>\n    <Maps />\n    <NextMap id=\"1\" />\n</MapInfo>\n", {"Added"}, "1.0"},
        {"a mark and that version, maps in it", mark + brokenVersion + hall, {"Hall", "Added"}, "1.0"},
        {"a mark and a sound declaration", mark + soundVersion + hall, {"Hall", "Added"}, "1.0"},
        {"another sound version, kept", "<?xml version=\"1.1\" encoding=\"UTF-8\" ?>\n" + hall, {"Hall", "Added"}, "1.1"},
        // A byte that is no UTF-8 text takes the next character along, so each save would
        // escape the ampersand once more: the name would never read back as it was saved.
        {"a name whose byte that is no UTF-8 text takes an escaped ampersand along", soundVersion +
             "<MapInfo><Maps><Map id=\"1\" name=\"a\xC4&amp;b\"/></Maps><NextMap id=\"2\"/></MapInfo>\n", {}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MapFolder folder;
        ASSERT_TRUE(folder.app.writeFile("data/users/admin/map.xml", c.file));
        auto document = MapFile::load(folder.mapFile());
        // Each file has to load and count as complete first, so that a refusal further down comes
        // from the save and not from the loading or from an incomplete map.
        ASSERT_TRUE(document);
        ASSERT_TRUE(MapFile::isComplete(document.get()));
        ASSERT_TRUE(addTopMap(document.get(), "Added"));
        // Read after the map was added, so it is the advanced number: a file with NextMap 3 gives
        // Added the id 3 and has 4 here. The reloaded file must hold the same number.
        const QString next = MapFile::attribute(MapFile::nextMap(document.get()), MapFile::kId);
        QString error;
        const bool saved = MapFile::save(document.get(), &error);
        // An empty list of maps stands for a refused save, since each accepted case has at least
        // Added in it.
        EXPECT_EQ(saved, !c.maps.isEmpty()) << error.toStdString();
        if (!saved) {
            EXPECT_TRUE(error.contains("would not read back")) << error.toStdString();
            EXPECT_EQ(fileBytes(folder.mapFile()), c.file);
            auto again = MapFile::load(folder.mapFile());
            ASSERT_TRUE(again);
            EXPECT_TRUE(MapFile::isComplete(again.get()));
            // After a refusal the file is still the input, without Added and with its old
            // declaration, so the checks below do not apply to it.
            continue;
        }
        auto again = MapFile::load(folder.mapFile());
        ASSERT_TRUE(again);
        ASSERT_TRUE(MapFile::isComplete(again.get()));
        EXPECT_EQ(MapFile::attribute(MapFile::nextMap(again.get()), MapFile::kId), next);
        QStringList names;
        for (const TiXmlElement *map = MapFile::maps(again.get())->FirstChildElement("Map"); map;
             map = map->NextSiblingElement("Map"))
            names << MapFile::attribute(map, MapFile::kName);
        EXPECT_EQ(names, c.maps);
        // The first case has no Hall, and looking for a camera in its first map would find none.
        if (c.maps.contains("Hall")) {
            const TiXmlElement *first = MapFile::maps(again.get())->FirstChildElement("Map");
            EXPECT_EQ(MapFile::readPos(first->FirstChildElement("Camera")), QPoint(5, 6));
            EXPECT_EQ(MapFile::readPos(first->FirstChildElement("Map")), QPoint(-40, 25));
        }
        // The declaration must still be the first node. A version that is no UTF-8 text is
        // replaced by 1.0, while a sound one is kept, as 1.1 shows.
        const TiXmlDeclaration *declaration = again->FirstChild()->ToDeclaration();
        ASSERT_TRUE(declaration);
        EXPECT_STREQ(declaration->Version(), c.version);
        EXPECT_STREQ(declaration->Encoding(), "UTF-8");
        // Saved again unchanged, the file stays byte for byte as it is.
        const QByteArray written = fileBytes(folder.mapFile());
        // Saves the reloaded document and not the one edited before, so it shows that the written
        // form is stable: loading and saving it changes nothing more.
        EXPECT_TRUE(MapFile::save(again.get()));
        EXPECT_EQ(fileBytes(folder.mapFile()), written);
    }
}

// A document counts as complete when MapInfo is there and NextMap holds a number. Without them no
// new id can be given, so edits are refused as a whole, while the maps present can still be looked
// at.
TEST(MapFileTest, AnIncompleteDocumentIsShownButRefusesEveryEditAndIsNotWritten)
{
    const struct
    {
        const char *what;
        QByteArray body;
    } cases[] = {
        {"no NextMap", "<MapInfo><Maps><Map id=\"1\" name=\"Hall\" pos=\"0:0\"><Camera id=\"12_0\" pos=\"5:5\"/>"
                       "</Map></Maps></MapInfo>\n"},
        {"NextMap without a number", "<MapInfo><Maps><Map id=\"1\" name=\"Hall\"><Camera id=\"12_0\"/></Map></Maps>"
                                     "<NextMap id=\"x\"/></MapInfo>\n"},
        {"no MapInfo", "<Other><Maps><Map id=\"1\"><Camera id=\"12_0\"/></Map></Maps><NextMap id=\"2\"/></Other>\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MapFolder folder;
        // Loading succeeds for an incomplete file, in contrast to one that cannot be parsed;
        // isComplete is what tells the two usable states apart.
        auto document = folder.document(c.body);
        ASSERT_TRUE(document);
        const QByteArray before = fileBytes(folder.mapFile());
        EXPECT_FALSE(MapFile::isComplete(document.get()));
        EXPECT_FALSE(MapFile::newMap(document.get(), "Yard", "/x.png"));

        // What there is, is shown.
        TiXmlElement *hall = document->RootElement()->FirstChildElement("Maps")->FirstChildElement("Map");
        CMapScene scene(nullptr, true, false);
        scene.initScene(hall);
        ASSERT_EQ(scene.getItems().size(), 1);

        FancyMessageBox::Instance()->setText(QString());
        auto camera = MapFile::newCamera("12_1");
        // The refused camera is still owned by the smart pointer here, and the user is told
        // through the message box.
        EXPECT_FALSE(scene.setMapitem(camera.get(), 3, 4));
        EXPECT_EQ(FancyMessageBox::Instance()->text(), "The map file is incomplete, the map can not be changed!");
        // The refusal shows in both places that have to agree: the scene keeps its item and the
        // document keeps the Camera element.
        scene.removeItem(QString("12_0"));
        EXPECT_EQ(scene.getItems().size(), 1);
        EXPECT_TRUE(hall->FirstChildElement("Camera"));
        // The result is true although nothing is written, so true must not be read as proof of a
        // write. The body stands on one line and TinyXML would print it indented, so a rewrite
        // would change the bytes.
        EXPECT_TRUE(MapFile::saveOrNotify(document.get()));
        EXPECT_EQ(fileBytes(folder.mapFile()), before);
    }
}
