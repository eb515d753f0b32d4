#include "CXmlDecoderPreProgramManager.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <tinyxml.h>

#include "core/XmlDocumentFile.h"
#include "platform/common/SaveFileWrite.h"

namespace {

// Element and attribute names of the scheme file.
constexpr char kRoot[] = "PPRPROGRAM";
constexpr char kProgram[] = "PROGRAM";
constexpr char kWindow[] = "WND";
constexpr char kGlobal[] = "GLOBAL";
constexpr char kId[] = "id";
constexpr char kName[] = "name";
constexpr char kUsed[] = "used";
constexpr char kDevId[] = "devID";
constexpr char kLeft[] = "left";
constexpr char kTop[] = "top";
constexpr char kRight[] = "right";
constexpr char kBottom[] = "bottom";
constexpr char kIndex[] = "index";

const struct
{
    int code;
    const char *text;
} kResults[] = {
    {CXmlDecoderPreProgramManager::Success, "Success"},
    {CXmlDecoderPreProgramManager::InvalidParam, "Invalid Param"},
    {CXmlDecoderPreProgramManager::FileError, "The file could not be loaded, parsed or saved"},
    {CXmlDecoderPreProgramManager::NoRoot, "The document has no root element PPRPROGRAM"},
    {CXmlDecoderPreProgramManager::MissingNumber, "A number attribute is missing"},
    {CXmlDecoderPreProgramManager::MissingText, "A text attribute is missing"},
};

// A box's edges stay within this distance of the wall: QRect works out a box's width, height and
// emptiness in int, which edges near the ends of int overflow.
constexpr int kEdgeLimit = INT_MAX / 4;

// The C library's unsigned conversion kept in 32 bits, so "-5" reads as -5 and "abc" as 0.
int decimal32(const char *text)
{
    return int(quint32(std::strtoul(text, nullptr, 10)));
}

QByteArray local8Bit(const QString &text)
{
    return text.toLocal8Bit();
}

} // namespace

QString CXmlDecoderPreProgramManager::resultText(int code)
{
    for (const auto &result : kResults) {
        if (result.code == code)
            return QString::fromLatin1(result.text);
    }
    return QStringLiteral("Unknown result %1").arg(code);
}

QString CXmlDecoderPreProgramManager::filePath(const QString &userFolder)
{
    return userFolder + QStringLiteral("/DecoderXml.xml");
}

CXmlDecoderPreProgramManager::~CXmlDecoderPreProgramManager()
{
    clear();
}

void CXmlDecoderPreProgramManager::clear()
{
    qDeleteAll(m_schemes);
    m_schemes.clear();
}

// ---------------------------------------------------------------- the file

int CXmlDecoderPreProgramManager::loadFile(const char *path)
{
    if (!path)
        return InvalidParam;
    clear();
    m_path = QFile::decodeName(path);
    TiXmlDocument document;
    QString error;
    if (!readXmlDocument(m_path, &document, &error)) {
        // Whatever is there stays for the first save to keep aside.
        m_unreadLeft = true;
        return FileError;
    }
    return parseXmlInside(document);
}

int CXmlDecoderPreProgramManager::saveFile()
{
    if (m_path.isEmpty())
        return m_lastSave = InvalidParam;
    // The store lacks what the last load left unread; the old file keeps it.
    if (m_unreadLeft) {
        if (keepUnreadFile() != Success)
            return m_lastSave = FileError;
        m_unreadLeft = false;
    }
    TiXmlDocument document;
    packetXmlInside(document);
    QString error;
    if (!writeXmlDocument(document, m_path, &error)) {
        qWarning().noquote() << "decoder schemes not saved to" << m_path << ':' << error;
        return m_lastSave = FileError;
    }
    return m_lastSave = Success;
}

int CXmlDecoderPreProgramManager::keepUnreadFile() const
{
    QFile old(m_path);
    if (!QFileInfo(m_path).isFile())
        return Success; // nothing was there to lose
    QSaveFile backup(m_path + QStringLiteral(".bak"));
    if (!old.open(QIODevice::ReadOnly) || !backup.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qWarning().noquote() << "decoder schemes not kept aside:" << old.errorString() << backup.errorString();
        return FileError;
    }
    const QByteArray content = old.readAll();
    if (old.error() != QFile::NoError || !tarvik::writeAll(backup, content) || !backup.commit()) {
        qWarning().noquote() << "decoder schemes not kept aside:" << old.errorString() << backup.errorString();
        return FileError;
    }
    return Success;
}

// ---------------------------------------------------------------- the document

int CXmlDecoderPreProgramManager::parseXmlInside(TiXmlDocument &document)
{
    bool stopped = false;
    const int result = readPrograms(document, &stopped);
    m_unreadLeft = result != Success || stopped;
    // An index not above a stored id would give a new scheme an id already stored.
    if (!m_schemes.isEmpty() && m_index <= m_schemes.lastKey() && m_schemes.lastKey() < INT_MAX)
        m_index = m_schemes.lastKey() + 1;
    return result;
}

int CXmlDecoderPreProgramManager::readPrograms(const TiXmlDocument &document, bool *stopped)
{
    const TiXmlElement *root = document.FirstChildElement(kRoot);
    if (!root)
        return NoRoot;
    for (const TiXmlElement *element = root->FirstChildElement(kProgram); element;
         element = element->NextSiblingElement(kProgram)) {
        const int result = readProgram(element, stopped);
        if (result != Success || *stopped)
            return result;
        const TiXmlElement *global = root->FirstChildElement(kGlobal);
        if (!global) {
            m_index = 1;
        } else {
            const char *index = global->Attribute(kIndex);
            if (!index)
                return MissingNumber;
            m_index = decimal32(index);
        }
    }
    return Success;
}

int CXmlDecoderPreProgramManager::readProgram(const TiXmlElement *element, bool *stopped)
{
    auto scheme = std::make_unique<PREPROGRAM>();
    const char *id = element->Attribute(kId);
    if (!id)
        return MissingNumber;
    const char *name = element->Attribute(kName);
    if (!name)
        return MissingText;
    const char *used = element->Attribute(kUsed);
    if (!used)
        return MissingNumber;
    if (!*name) {
        *stopped = true;
        return Success;
    }
    scheme->id = decimal32(id);
    scheme->used = decimal32(used) != 0;
    scheme->name = QString::fromLocal8Bit(name);

    for (const TiXmlElement *wnd = element->FirstChildElement(kWindow); wnd; wnd = wnd->NextSiblingElement(kWindow)) {
        auto window = std::make_unique<DECODER_WND>();
        const char *devId = wnd->Attribute(kDevId);
        if (!devId)
            return MissingText;
        window->devID = qint64(decimal32(devId));
        const char *windowName = wnd->Attribute(kName);
        if (!windowName)
            return MissingText;
        window->name = QString::fromLocal8Bit(windowName);
        int edges[4];
        const char *edgeNames[4] = {kLeft, kTop, kRight, kBottom};
        for (int i = 0; i < 4; ++i) {
            const char *edge = wnd->Attribute(edgeNames[i]);
            if (!edge)
                return MissingNumber;
            edges[i] = std::clamp(decimal32(edge), -kEdgeLimit, kEdgeLimit);
        }
        window->rect.setCoords(edges[0], edges[1], edges[2], edges[3]);
        scheme->windows.append(window.release());
    }
    delete m_schemes.value(scheme->id);
    m_schemes.insert(scheme->id, scheme.get());
    scheme.release();
    return Success;
}

int CXmlDecoderPreProgramManager::packetXmlInside(TiXmlDocument &document)
{
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    auto *root = new TiXmlElement(kRoot);
    for (const PREPROGRAM *scheme : qAsConst(m_schemes)) {
        auto *program = new TiXmlElement(kProgram);
        program->SetAttribute(kId, scheme->id);
        program->SetAttribute(kName, local8Bit(scheme->name).constData());
        program->SetAttribute(kUsed, scheme->used ? 1 : 0);
        for (const DECODER_WND *window : scheme->windows) {
            if (window->rect.isNull() || window->devID < 0)
                continue;
            auto *wnd = new TiXmlElement(kWindow);
            wnd->SetAttribute(kDevId, QByteArray::number(window->devID).constData());
            wnd->SetAttribute(kName, local8Bit(window->name).constData());
            wnd->SetAttribute(kLeft, window->rect.left());
            wnd->SetAttribute(kTop, window->rect.top());
            wnd->SetAttribute(kRight, window->rect.right());
            wnd->SetAttribute(kBottom, window->rect.bottom());
            program->LinkEndChild(wnd);
        }
        root->LinkEndChild(program);
    }
    auto *global = new TiXmlElement(kGlobal);
    global->SetAttribute(kIndex, m_index);
    root->LinkEndChild(global);
    document.LinkEndChild(root);
    return Success;
}

// ---------------------------------------------------------------- schemes

PREPROGRAM *CXmlDecoderPreProgramManager::GetPreProgram(const QString &name)
{
    QMutexLocker locker(&m_lock);
    for (PREPROGRAM *scheme : qAsConst(m_schemes)) {
        if (scheme->name == name)
            return scheme;
    }
    return nullptr;
}

PREPROGRAM *CXmlDecoderPreProgramManager::GetPreProgram(int id)
{
    QMutexLocker locker(&m_lock);
    return m_schemes.value(id);
}

bool CXmlDecoderPreProgramManager::IsNameExist(const QString &name)
{
    return GetPreProgram(name) != nullptr;
}

PREPROGRAM *CXmlDecoderPreProgramManager::AddPreProgram(const QString &name)
{
    QString freeName = name;
    for (int n = 1; IsNameExist(freeName); ++n)
        freeName = QStringLiteral("%1 %2").arg(name, QString::number(n));

    auto *scheme = new PREPROGRAM;
    QMutexLocker locker(&m_lock);
    // Ids wrap rather than overflow, and never take one that is stored.
    while (m_schemes.contains(m_index))
        m_index = int(quint32(m_index) + 1);
    scheme->id = m_index;
    m_index = int(quint32(m_index) + 1);
    scheme->name = freeName;
    m_schemes.insert(scheme->id, scheme);
    return scheme;
}

bool CXmlDecoderPreProgramManager::DelPreProgram(int id)
{
    QMutexLocker locker(&m_lock);
    PREPROGRAM *scheme = m_schemes.take(id);
    if (!scheme)
        return false;
    delete scheme;
    saveFile(); // its code stays readable as lastSaveResult()
    return true;
}
