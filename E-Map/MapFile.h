#pragma once
// The user's electronic map: the file map.xml and the picture folder maps/ in the user's folder.
// Every place, element, attribute, id and save of that file goes through here.
// User-interface thread only.
#include <QPoint>
#include <QString>
#include <memory>

class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;

namespace MapFile {

// Element names.
inline constexpr char kMapInfo[] = "MapInfo";
inline constexpr char kMaps[] = "Maps";
inline constexpr char kNextMap[] = "NextMap";
inline constexpr char kMap[] = "Map";
inline constexpr char kCamera[] = "Camera";
inline constexpr char kDevice[] = "Device";
inline constexpr char kAlarmDev[] = "AlarmDev";

// Attribute names.
inline constexpr char kId[] = "id";
inline constexpr char kPos[] = "pos";
inline constexpr char kName[] = "name";
inline constexpr char kImage[] = "image";
inline constexpr char kType[] = "type";
inline constexpr char kDirection[] = "direction";

// What an element of a map stands for, by its name.
enum class ItemKind { Map, Camera, Device, AlarmDev, Other };

struct KindInfo
{
    const char *element;
    ItemKind kind;
    int iconKind; // label items: 1 the camera icon, 0 the alarm icon
};
const KindInfo &kindOf(const TiXmlElement *element);

// ---- places ----
// The folder of the logged-in client user; empty for a user name that gives no folder.
QString userFolder();
QString mapFilePath(const QString &userFolder);   // + "/map.xml"
QString pictureFolder(const QString &userFolder); // + "/maps"
// Creates the picture folder with every missing folder above it.
bool makePictureFolder(const QString &userFolder);
// The picture folder beside the file a node's document was loaded from; empty without one.
QString pictureFolderOf(const TiXmlNode *node);

// Where a map's picture is copied: the picture folder, the map name, and the extension of the
// chosen file's name (its text from the last "." on; none without a "."). Empty for a name that
// could leave the folder: empty, ".", "..", or holding "/", "\" or a control character.
QString pictureTarget(const QString &pictureFolder, const QString &mapName, const QString &chosenFile);

// Deletes a map's picture: only a regular file whose real path lies inside the picture folder.
// Anything else (a link, a folder, a file elsewhere, nothing) is left alone; false then.
bool removePicture(const QString &imagePath, const QString &pictureFolder);

// ---- the document ----
// A new document: the declaration, MapInfo holding an empty Maps and NextMap with id "1".
std::unique_ptr<TiXmlDocument> newDocument(const QString &path);
// Reads the file at path, first writing a new one when none exists. Null when the file cannot
// be read or parsed (it is left as it is).
std::unique_ptr<TiXmlDocument> load(const QString &path);
QString documentPath(const TiXmlDocument *document);

TiXmlElement *mapInfo(const TiXmlDocument *document);
TiXmlElement *maps(const TiXmlDocument *document);
TiXmlElement *nextMap(const TiXmlDocument *document);
// MapInfo with Maps and a NextMap holding a number: only such a document can be changed.
bool isComplete(const TiXmlDocument *document);
// True, with a notice, when the node belongs to a document that cannot be changed.
bool editRefused(const TiXmlNode *node);

// Attribute values are UTF-8, as the declaration says.
QString attribute(const TiXmlElement *element, const char *name);
void setAttribute(TiXmlElement *element, const char *name, const QString &value);
bool hasId(const TiXmlElement *element);

// Positions: "x:y"; a missing attribute, colon or number gives 0 for that coordinate.
QPoint parsePos(const QString &text);
QString posText(const QPoint &pos);
QPoint readPos(const TiXmlElement *element);
void writePos(TiXmlElement *element, const QPoint &pos);

// Camera ids: device id and channel (from 0) joined by "_"; a missing part reads as 0.
QString cameraId(long device, int channel);
void parseCameraId(const QString &id, long *device, int *channel);
// A new Camera element: id, type "1", direction "0"; its pos is written when it is placed.
std::unique_ptr<TiXmlElement> newCamera(const QString &id);

// A new Map element with the id NextMap gives (null when the document cannot be changed).
std::unique_ptr<TiXmlElement> newMap(const TiXmlDocument *document, const QString &name,
                                     const QString &image, const QPoint &pos = QPoint());
// Appends a new map to Maps (parent null) or to a map, and advances NextMap, so that no id is
// ever given twice. Returns the element, now owned by the document; null when refused (the
// document cannot be changed, or NextMap has reached the last number).
TiXmlElement *addMap(TiXmlDocument *document, TiXmlElement *parent, std::unique_ptr<TiXmlElement> map);

// Writes the whole document to the file it came from, through a side file and a rename, so a
// failed save leaves the previous file whole. A document that cannot be changed is not written.
// Nor is one whose text would not read back as the same document (false then); where only its
// declaration stands in the way, the file gets a map file's own (version 1.0, UTF-8).
bool save(const TiXmlDocument *document, QString *error = nullptr);
// save(), and on failure the notice that the map could not be saved. Every save point uses this.
bool saveOrNotify(const TiXmlDocument *document);

} // namespace MapFile
