#include "SavedPreview.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <climits>
#include <cstring>
#include <tinyxml.h>

#include "core/CMainIni.h"
#include "core/XmlDocumentFile.h"
#include "CGlobalLogic.h"
#include "core/LogCategories.h"

namespace {

constexpr int kWindowsPerPage = 64;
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
        if (low <= 0 && 0 <= high)
            return true;
        *error = QStringLiteral("\"%1\" missing in \"%2\"").arg(QLatin1String(name), QLatin1String(element->Value()));
        return false;
    }
    bool ok = false;
    const qint64 number = QByteArray(text).toLongLong(&ok, 10);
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
    qint64 pageNo = 0, count = 0, unused = 0;
    if (!readNumber(element, "PageNo", 0, kLivePages - 1, &pageNo, error)
        || !readNumber(element, "WndCount", 0, kWindowsPerPage, &count, error)
        || !readNumber(element, "Detach", INT_MIN, INT_MAX, &unused, error)
        || !readNumber(element, "Actived", INT_MIN, INT_MAX, &unused, error))
        return false;
    page->pageNo = int(pageNo);
    page->windowCount = int(count);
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

void splitRealPlayInfoByPage(QList<REAL_PLAY_INFO *> entries, QMap<int, QList<REAL_PLAY_INFO *> *> &pages)
{
    for (REAL_PLAY_INFO *entry : qAsConst(entries)) {
        QList<REAL_PLAY_INFO *> *&list = pages[entry->nWnd / kWindowsPerPage];
        if (!list)
            list = new QList<REAL_PLAY_INFO *>;
        list->append(entry);
    }
}

bool save_resume_preview(const QString &folder)
{
    qCDebug(lcStartup) << "----->>>>>  Real_Play_Info save before";
    CGlobalData *data = CGlobalData::Instance();
    QMap<int, QList<REAL_PLAY_INFO *> *> byPage;
    splitRealPlayInfoByPage(data->GetRealPlayingList(), byPage);

    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    auto *root = new TiXmlElement("preview");
    document.LinkEndChild(root);
    for (int page = 0; page < kLivePages; ++page) {
        qCDebug(lcStartup) << "----->>>>>  Real_Play_Info" << page;
        if (!data->IsRealWingetShowed(page))
            continue;
        auto *pageElement = new TiXmlElement("page");
        pageElement->SetAttribute("PageNo", page);
        pageElement->SetAttribute("WndCount", data->GetRealWidgetPlayWndCount(page));
        pageElement->SetAttribute("Detach", 0);
        pageElement->SetAttribute("Actived", 0);
        root->LinkEndChild(pageElement);
        const QList<REAL_PLAY_INFO *> *videos = byPage.value(page);
        for (const REAL_PLAY_INFO *entry : videos ? *videos : QList<REAL_PLAY_INFO *>()) {
            qCDebug(lcStartup) << "----->>>>>  Real_Play_Info" << page << entry->nWnd << entry->lDeviceID;
            auto *monitor = new TiXmlElement("Monitor");
            monitor->SetAttribute("WndNo", entry->nWnd);
            monitor->SetAttribute("DeviceID", QByteArray::number(qulonglong(entry->lDeviceID)).constData());
            monitor->SetAttribute("Channel", entry->nChannel);
            monitor->SetAttribute("Stream", entry->nStream);
            monitor->SetAttribute("Record", 0);
            monitor->SetAttribute("Audio", 0);
            pageElement->LinkEndChild(monitor);
        }
    }
    qDeleteAll(byPage);

    // Written aside and renamed, so a full disk or a crash keeps the last good file.
    QString error;
    if (!writeXmlDocument(document, previewFile(folder), &error)) {
        qWarning() << "saved live windows not written:" << previewFile(folder) << error;
        return false;
    }
    return true;
}

bool readResumePreview(const QString &path, QList<ResumePreviewPage> *pages, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    if (file.size() > kMaxFileSize) {
        *error = QStringLiteral("larger than %1 bytes").arg(kMaxFileSize);
        return false;
    }
    const QByteArray content = file.readAll();
    TiXmlDocument document;
    document.Parse(content.constData(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error()) {
        *error = QStringLiteral("not XML: %1 (line %2)")
                     .arg(QString::fromUtf8(document.ErrorDesc()))
                     .arg(document.ErrorRow());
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
        if (seen[page.pageNo]) {
            *error = QStringLiteral("page %1 twice").arg(page.pageNo);
            return false;
        }
        seen[page.pageNo] = true;
        read.append(page);
    }
    *pages = read;
    return true;
}

Tulmo_UserInfo loggedInUser()
{
    Tulmo_UserInfo user;
    std::memset(&user, 0, sizeof user);
    CGlobalLogic::Instance()->getCurrentUser(&user);
    return user;
}

QString userFolderOf(const Tulmo_UserInfo &user)
{
    const QString name = QString::fromLocal8Bit(user.name, int(strnlen(user.name, sizeof user.name)));
    QString error;
    const QString folder = CMainIni::userFolder(name, &error);
    if (folder.isEmpty())
        qWarning().noquote() << "no user folder for" << name << ':' << error;
    // A first login has no folder yet; the user's files are written into it at exit.
    else if (!QDir().mkpath(folder))
        qWarning().noquote() << "cannot create the user folder" << folder;
    return folder;
}

bool userSetting(const QString &userFolder, const char *key)
{
    if (userFolder.isEmpty())
        return false;
    return CMainIni::readSetting(userFolder + QStringLiteral("/config.ini"), QLatin1String(key), false).toBool();
}

bool saveResumePreviewOfLoggedInUser()
{
    const QString folder = userFolderOf(loggedInUser());
    return userSetting(folder, "Monitor/ResumePreview") && save_resume_preview(folder);
}
