#include "MapFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <climits>
#include <tinyxml.h>

#include "core/XmlDocumentFile.h"

namespace MapFile {

namespace {

const KindInfo kKinds[] = {
    {kMap, ItemKind::Map, 0},
    {kCamera, ItemKind::Camera, 1},
    {kDevice, ItemKind::Device, 1},
    {kAlarmDev, ItemKind::AlarmDev, 0},
};
// Elements of other names reach a map only by hand; they show the alarm icon.
const KindInfo kOther = {"", ItemKind::Other, 0};

int numberOr0(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

// What a save writes: TinyXML's printing of the document.
QByteArray printed(const TiXmlDocument &document)
{
    TiXmlPrinter printer;
    document.Accept(&printer);
    return QByteArray(printer.CStr(), int(printer.Size()));
}

// The text, read as load() reads the file, gives a document that prints as the same text.
bool readsBackAsItself(const QByteArray &text)
{
    TiXmlDocument again;
    return parseXmlDocument(text, &again, TIXML_DEFAULT_ENCODING) && printed(again) == text;
}

// A copy of the document whose only declaration is a map file's own, first.
std::unique_ptr<TiXmlDocument> withOwnDeclaration(const TiXmlDocument &document)
{
    auto copy = std::make_unique<TiXmlDocument>(document);
    for (TiXmlNode *node = copy->FirstChild(); node;) {
        TiXmlNode *next = node->NextSibling();
        if (node->ToDeclaration())
            copy->RemoveChild(node);
        node = next;
    }
    const TiXmlDeclaration declaration("1.0", "UTF-8", "");
    if (copy->FirstChild())
        copy->InsertBeforeChild(copy->FirstChild(), declaration);
    else
        copy->InsertEndChild(declaration);
    return copy;
}

} // namespace

const KindInfo &kindOf(const TiXmlElement *element)
{
    if (element) {
        for (const KindInfo &info : kKinds) {
            if (element->ValueStr() == info.element)
                return info;
        }
    }
    return kOther;
}

// ---------------------------------------------------------------- places

QString mapFilePath(const QString &userFolder)
{
    return userFolder + QStringLiteral("/map.xml");
}

QString pictureFolder(const QString &userFolder)
{
    return userFolder + QStringLiteral("/maps");
}

bool makePictureFolder(const QString &userFolder)
{
    return !userFolder.isEmpty() && QDir().mkpath(pictureFolder(userFolder));
}

QString pictureFolderOf(const TiXmlNode *node)
{
    const TiXmlDocument *document = node ? node->GetDocument() : nullptr;
    const QString path = documentPath(document);
    return path.isEmpty() ? QString() : pictureFolder(QFileInfo(path).absolutePath());
}

QString pictureTarget(const QString &pictureFolder, const QString &mapName, const QString &chosenFile)
{
    if (mapName.isEmpty() || mapName == QLatin1String(".") || mapName == QLatin1String(".."))
        return {};
    for (const QChar c : mapName) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return {};
    }
    // The extension comes from the file's own name, never from a folder above it.
    const QString fileName = QFileInfo(chosenFile).fileName();
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : fileName.mid(dot);
    return pictureFolder + QLatin1Char('/') + mapName + extension;
}

bool removePicture(const QString &imagePath, const QString &pictureFolder)
{
    if (imagePath.isEmpty() || pictureFolder.isEmpty())
        return false;
    const QFileInfo info(imagePath);
    if (info.isSymLink() || !info.isFile())
        return false;
    const QString real = info.canonicalFilePath();
    const QString root = QFileInfo(pictureFolder).canonicalFilePath();
    if (real.isEmpty() || root.isEmpty() || !real.startsWith(root + QLatin1Char('/'))) {
        qWarning().noquote() << "map picture outside the picture folder left alone:" << imagePath;
        return false;
    }
    return QFile::remove(real);
}

// ---------------------------------------------------------------- the document

std::unique_ptr<TiXmlDocument> newDocument(const QString &path)
{
    auto document = std::make_unique<TiXmlDocument>(QFile::encodeName(path).constData());
    document->LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    auto *info = new TiXmlElement(kMapInfo);
    info->LinkEndChild(new TiXmlElement(kMaps));
    auto *next = new TiXmlElement(kNextMap);
    next->SetAttribute(kId, "1");
    info->LinkEndChild(next);
    document->LinkEndChild(info);
    return document;
}

std::unique_ptr<TiXmlDocument> load(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QString error;
        if (!save(newDocument(path).get(), &error))
            qWarning().noquote() << "cannot create the map file" << path << ':' << error;
    }
    auto document = std::make_unique<TiXmlDocument>(QFile::encodeName(path).constData());
    QString error;
    if (!readXmlDocument(path, document.get(), &error)) {
        qWarning().noquote() << "cannot load the map file" << path << ':' << error;
        return nullptr;
    }
    return document;
}

QString documentPath(const TiXmlDocument *document)
{
    return document ? QFile::decodeName(document->Value()) : QString();
}

TiXmlElement *mapInfo(const TiXmlDocument *document)
{
    return document ? const_cast<TiXmlElement *>(document->FirstChildElement(kMapInfo)) : nullptr;
}

TiXmlElement *maps(const TiXmlDocument *document)
{
    TiXmlElement *info = mapInfo(document);
    return info ? info->FirstChildElement(kMaps) : nullptr;
}

TiXmlElement *nextMap(const TiXmlDocument *document)
{
    TiXmlElement *info = mapInfo(document);
    return info ? info->FirstChildElement(kNextMap) : nullptr;
}

bool isComplete(const TiXmlDocument *document)
{
    const TiXmlElement *next = nextMap(document);
    bool number = false;
    if (next)
        attribute(next, kId).toInt(&number);
    return maps(document) && number;
}

QString attribute(const TiXmlElement *element, const char *name)
{
    const char *value = element ? element->Attribute(name) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

void setAttribute(TiXmlElement *element, const char *name, const QString &value)
{
    if (element)
        element->SetAttribute(name, value.toUtf8().constData());
}

bool hasId(const TiXmlElement *element)
{
    return element && element->Attribute(kId);
}

QPoint parsePos(const QString &text)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return QPoint(numberOr0(text), 0);
    return QPoint(numberOr0(text.left(colon)), numberOr0(text.mid(colon + 1)));
}

QString posText(const QPoint &pos)
{
    return QString::asprintf("%d:%d", pos.x(), pos.y());
}

QPoint readPos(const TiXmlElement *element)
{
    return parsePos(attribute(element, kPos));
}

void writePos(TiXmlElement *element, const QPoint &pos)
{
    setAttribute(element, kPos, posText(pos));
}

QString cameraId(long device, int channel)
{
    return QStringLiteral("%1_%2").arg(device).arg(channel);
}

void parseCameraId(const QString &id, long *device, int *channel)
{
    const int underscore = id.indexOf(QLatin1Char('_'));
    bool ok = false;
    const long d = (underscore < 0 ? id : id.left(underscore)).toLong(&ok);
    if (device)
        *device = ok ? d : 0;
    if (channel)
        *channel = underscore < 0 ? 0 : numberOr0(id.mid(underscore + 1));
}

std::unique_ptr<TiXmlElement> newCamera(const QString &id)
{
    auto camera = std::make_unique<TiXmlElement>(kCamera);
    setAttribute(camera.get(), kId, id);
    camera->SetAttribute(kType, "1");
    camera->SetAttribute(kDirection, "0");
    return camera;
}

std::unique_ptr<TiXmlElement> newMap(const TiXmlDocument *document, const QString &name, const QString &image,
                                     const QPoint &pos)
{
    if (!isComplete(document))
        return nullptr;
    auto map = std::make_unique<TiXmlElement>(kMap);
    setAttribute(map.get(), kId, attribute(nextMap(document), kId));
    writePos(map.get(), pos);
    setAttribute(map.get(), kName, name);
    setAttribute(map.get(), kImage, image);
    return map;
}

TiXmlElement *addMap(TiXmlDocument *document, TiXmlElement *parent, std::unique_ptr<TiXmlElement> map)
{
    if (!map || !isComplete(document))
        return nullptr;
    TiXmlElement *next = nextMap(document);
    const int given = attribute(map.get(), kId).toInt();
    // The last number has no id after it: a further map would take one given already.
    if (given == INT_MAX)
        return nullptr;
    const int following = qMax(given + 1, attribute(next, kId).toInt());
    TiXmlElement *linked = (parent ? parent : maps(document))->LinkEndChild(map.release())->ToElement();
    next->SetAttribute(kId, QString::asprintf("%d", following).toUtf8().constData());
    return linked;
}

bool save(const TiXmlDocument *document, QString *error)
{
    const QString path = documentPath(document);
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("the document has no file");
        return false;
    }
    // Nothing in it was changed (every edit was refused), so the file stays as the user left it.
    if (!isComplete(document))
        return true;
    // The file is written only as the next load reads it back, or that load could lose the maps.
    // TinyXML prints a declaration's values as they were read, and no byte-order mark: read after
    // a mark, a version holding a byte that is no UTF-8 text takes the quote after it along, and
    // printed so it misreads the rest of the file. Such a document gets a map file's declaration.
    if (readsBackAsItself(printed(*document)))
        return writeXmlDocument(*document, path, error);
    const std::unique_ptr<TiXmlDocument> declared = withOwnDeclaration(*document);
    if (readsBackAsItself(printed(*declared)))
        return writeXmlDocument(*declared, path, error);
    if (error)
        *error = QStringLiteral("the map file would not read back as it is saved");
    return false;
}

} // namespace MapFile
