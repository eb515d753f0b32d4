#pragma once
// Reading the live windows saved at exit ("preview.xml" in the user's folder): the file is
// outside input, so every value is checked before a page or a window is opened from it.
#include <QList>
#include <QString>

#include "core/CGlobalData.h"

// Live windows of a live page: page n holds windows 64n to 64n + 63.
constexpr int kPreviewWindowsPerPage = 64;

// One "page" element of the file, as read and checked.
struct ResumePreviewPage
{
    int pageNo = 0;
    int windowCount = 0; // 0: the page keeps its own layout
    QList<REAL_PLAY_INFO> videos;
};

// folder + "/preview.xml".
QString previewFile(const QString &folder);

// Reads and checks a whole file. Pages 0 to 3 once each, window counts 0 to 64, windows
// inside their page, integers in range, device ids as 64-bit numbers. On false, *error
// says why and *pages is untouched.
bool readResumePreview(const QString &path, QList<ResumePreviewPage> *pages, QString *error);
