/*
 * Groups the playing videos by page, builds an XML tree from the shown pages and writes it in one
 * step. The remaining functions find the logged-in user's folder and read settings there;
 * saveResumePreviewOfLoggedInUser chains them, so that user, folder and setting are settled before
 * the file is written.
 */
#include "SavedPreview.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <cstring>
#include <tinyxml.h>

#include "core/CMainIni.h"
#include "core/XmlDocumentFile.h"
#include "CGlobalLogic.h"
#include "core/LogCategories.h"
#include "core/TextField.h"

namespace {

constexpr int kWindowsPerPage = kPreviewWindowsPerPage;
constexpr int kLivePages = CGlobalData::kLivePages;

} // namespace

void splitRealPlayInfoByPage(QList<REAL_PLAY_INFO *> entries, QMap<int, QList<REAL_PLAY_INFO *> *> &pages)
{
    for (REAL_PLAY_INFO *entry : qAsConst(entries)) {
        // operator[] inserts a null pointer for a page met for the first time, and the reference
        // lets the new list be stored in the map. Window 130 goes to page 130 / 64 = 2.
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
    // LinkEndChild hands each node to its parent, so the document frees the whole tree.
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
        // A shown page without videos has no list here, yet its element is written, so its window
        // count is kept.
        const QList<REAL_PLAY_INFO *> *videos = byPage.value(page);
        for (const REAL_PLAY_INFO *entry : videos ? *videos : QList<REAL_PLAY_INFO *>()) {
            qCDebug(lcStartup) << "----->>>>>  Real_Play_Info" << page << entry->nWnd << entry->lDeviceID;
            auto *monitor = new TiXmlElement("Monitor");
            monitor->SetAttribute("WndNo", entry->nWnd);
            // TinyXML's integer attributes are ints, too narrow for a large device id, so the id
            // is written as text.
            monitor->SetAttribute("DeviceID", QByteArray::number(qulonglong(entry->lDeviceID)).constData());
            monitor->SetAttribute("Channel", entry->nChannel);
            monitor->SetAttribute("Stream", entry->nStream);
            // Recording and sound are written as off, whatever the entry holds.
            monitor->SetAttribute("Record", 0);
            monitor->SetAttribute("Audio", 0);
            pageElement->LinkEndChild(monitor);
        }
    }
    // Frees the lists, not the entries they point to.
    qDeleteAll(byPage);

    // Written aside and renamed, so a full disk or a crash keeps the last good file.
    QString error;
    if (!writeXmlDocument(document, previewFile(folder), &error)) {
        qWarning() << "saved live windows not written:" << previewFile(folder) << error;
        return false;
    }
    return true;
}

Tulmo_UserInfo loggedInUser()
{
    Tulmo_UserInfo user;
    std::memset(&user, 0, sizeof user);
    CGlobalLogic::Instance()->getCurrentUser(&user);
    return user;
}

QString userFolderPath(const Tulmo_UserInfo &user, QString *error)
{
    return CMainIni::userFolder(tarvik::fieldText(user.name), error);
}

QString userFolderOf(const Tulmo_UserInfo &user)
{
    QString error;
    const QString folder = userFolderPath(user, &error);
    if (folder.isEmpty())
        qWarning().noquote() << "no user folder for" << tarvik::fieldText(user.name) << ':' << error;
    // A first login has no folder yet; the user's files are written into it at exit.
    else if (!QDir().mkpath(folder))
        qWarning().noquote() << "cannot create the user folder" << folder;
    // The path is returned even when mkpath failed, so a non-empty result does not prove that the
    // folder exists.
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
    // An empty folder makes userSetting false, which keeps save_resume_preview from aiming at
    // "/preview.xml" in the root directory. The result is false both when the setting is off and
    // when the write failed.
    return userSetting(folder, "Monitor/ResumePreview") && save_resume_preview(folder);
}
