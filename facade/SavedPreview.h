#pragma once
// The live windows saved at exit ("preview.xml" in the user's folder) for the next start, and
// the logged-in user's folder and settings. User-interface thread only.
#include <QList>
#include <QMap>
#include <QString>

#include "ResumePreviewFile.h"
#include "core/CGlobalData.h"

struct Tulmo_UserInfo;

// Appends each entry to the list of its page (window / 64); the caller frees the lists.
void splitRealPlayInfoByPage(QList<REAL_PLAY_INFO *> entries, QMap<int, QList<REAL_PLAY_INFO *> *> &pages);

// Writes folder + "/preview.xml" from the global data: the live pages recorded as shown, with
// their window counts and the videos playing in them. The old file is replaced only by a
// complete new one. False when it could not be written.
bool save_resume_preview(const QString &folder);

// The logged-in client user's record, read from the facade.
Tulmo_UserInfo loggedInUser();
// The user's folder below the application folder, whether it exists or not; empty, with *error
// set when given, for a name that gives no folder.
QString userFolderPath(const Tulmo_UserInfo &user, QString *error = nullptr);
// The same folder, created when missing; empty for a name that gives no folder.
QString userFolderOf(const Tulmo_UserInfo &user);
// A boolean of the user's own config.ini; false when the folder is empty or the key absent.
bool userSetting(const QString &userFolder, const char *key);
// Writes preview.xml of the logged-in user when "Monitor/ResumePreview" is on; before a restart.
bool saveResumePreviewOfLoggedInUser();
