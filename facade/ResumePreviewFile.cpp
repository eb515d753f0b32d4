/*
 * Parses the file into a tree, then walks its pages and their monitors, passing each attribute
 * through one range check. The first bad value ends the reading with a message in *error, which
 * must not be null. Pages collect in a local list that replaces the caller's only after the last
 * one has passed, so a half-read file does not reach the caller.
 */
#include "ResumePreviewFile.h"

#include <QFile>
#include <climits>
#include <tinyxml.h>

#include "core/XmlDocumentFile.h"

namespace {

constexpr int kWindowsPerPage = kPreviewWindowsPerPage;
constexpr int kLivePages = CGlobalData::kLivePages;
// Four pages of 64 videos take some 30 KB; anything far larger is no file of ours.
constexpr qint64 kMaxFileSize = 1 << 20;

// An attribute as a decimal integer in [low, high]; a missing one reads 0 as it always did.
bool readNumber(const TiXmlElement *element, const char *name, qint64 low, qint64 high, qint64 *value,
                QString *error)
{
    const char *text = element->Attribute(name);
    if (!text) {
        *value = 0;
        // Zero must itself be in range: a Monitor of page 2 without WndNo fails, as its windows
        // start at 128, while one of page 0 reads as window 0.
        if (low <= 0 && 0 <= high)
            return true;
        *error = QStringLiteral("\"%1\" missing in \"%2\"").arg(QLatin1String(name), QLatin1String(element->Value()));
        return false;
    }
    bool ok = false;
    const qint64 number = QByteArray(text).toLongLong(&ok, 10);
    // ok is false for text that is not wholly a decimal number, such as "12a" or "0x10", and for a
    // number beyond 64 bits.
    if (!ok || number < low || number > high) {
        *error = QStringLiteral("\"%1\"=\"%2\" in \"%3\" is not a number from %4 to %5")
                     .arg(QLatin1String(name), QString::fromUtf8(text), QLatin1String(element->Value()))
                     .arg(low)
                     .arg(high);
        return false;
    }
    *value = number;
    return true;
}

bool readPage(const TiXmlElement *element, ResumePreviewPage *page, QString *error)
{
    // Detach and Actived must be integers when present, but their values are dropped.
    qint64 pageNo = 0, count = 0, unused = 0;
    if (!readNumber(element, "PageNo", 0, kLivePages - 1, &pageNo, error)
        || !readNumber(element, "WndCount", 0, kWindowsPerPage, &count, error)
        || !readNumber(element, "Detach", INT_MIN, INT_MAX, &unused, error)
        || !readNumber(element, "Actived", INT_MIN, INT_MAX, &unused, error))
        return false;
    page->pageNo = int(pageNo);
    page->windowCount = int(count);
    // Page 2 holds windows 128 to 191, so a window number that belongs to another page is refused.
    const qint64 firstWindow = pageNo * kWindowsPerPage;
    for (const TiXmlElement *monitor = element->FirstChildElement("Monitor"); monitor;
         monitor = monitor->NextSiblingElement("Monitor")) {
        qint64 window = 0, device = 0, channel = 0, stream = 0, record = 0, audio = 0;
        if (!readNumber(monitor, "WndNo", firstWindow, firstWindow + kWindowsPerPage - 1, &window, error)
            || !readNumber(monitor, "DeviceID", 0, LONG_MAX, &device, error)
            || !readNumber(monitor, "Channel", INT_MIN, INT_MAX, &channel, error)
            || !readNumber(monitor, "Stream", INT_MIN, INT_MAX, &stream, error)
            || !readNumber(monitor, "Record", INT_MIN, INT_MAX, &record, error)
            || !readNumber(monitor, "Audio", INT_MIN, INT_MAX, &audio, error))
            return false;
        REAL_PLAY_INFO video;
        // The ranges checked above make these narrowing casts lossless.
        video.lDeviceID = long(device);
        video.nChannel = int(channel);
        video.nWnd = int(window);
        video.nStream = int(stream);
        video.bRecord = record != 0;
        video.bAudio = audio != 0;
        page->videos.append(video);
    }
    return true;
}

} // namespace

QString previewFile(const QString &folder)
{
    return folder + QStringLiteral("/preview.xml");
}

bool readResumePreview(const QString &path, QList<ResumePreviewPage> *pages, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    // The size is checked before readAll, so an oversized file is not loaded into memory.
    if (file.size() > kMaxFileSize) {
        *error = QStringLiteral("larger than %1 bytes").arg(kMaxFileSize);
        return false;
    }
    TiXmlDocument document;
    QString parseError;
    if (!parseXmlDocument(file.readAll(), &document, TIXML_ENCODING_UTF8, &parseError)) {
        *error = QStringLiteral("not XML: %1").arg(parseError);
        return false;
    }
    const TiXmlElement *root = document.RootElement();
    if (!root || root->ValueStr() != "preview") {
        *error = QStringLiteral("no root element \"preview\"");
        return false;
    }
    QList<ResumePreviewPage> read;
    bool seen[kLivePages] = {};
    for (const TiXmlElement *element = root->FirstChildElement("page"); element;
         element = element->NextSiblingElement("page")) {
        ResumePreviewPage page;
        if (!readPage(element, &page, error))
            return false;
        // readPage has already limited pageNo to the live pages, so the index stays inside the
        // array.
        if (seen[page.pageNo]) {
            *error = QStringLiteral("page %1 twice").arg(page.pageNo);
            return false;
        }
        seen[page.pageNo] = true;
        read.append(page);
    }
    *pages = read;
    // A root without any page is no error: it gives true and an empty list.
    return true;
}
