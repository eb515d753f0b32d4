// The saved live windows from arbitrary bytes: the file is read and checked, and what passes
// must hold what the checks promise, since the start-up opens pages and windows from it.
#include <QString>
#include <cstdint>

#include "FuzzSupport.h"
#include "facade/ResumePreviewFile.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    tarvik::test::quietMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = tarvik::test::fuzzInputFile(data, size, QStringLiteral("preview.xml"));
    QList<ResumePreviewPage> pages;
    QString error;
    if (!readResumePreview(path, &pages, &error)) {
        if (error.isEmpty() || !pages.isEmpty())
            __builtin_trap();
        return 0;
    }
    bool seen[CGlobalData::kLivePages] = {};
    for (const ResumePreviewPage &page : qAsConst(pages)) {
        if (page.pageNo < 0 || page.pageNo >= CGlobalData::kLivePages || seen[page.pageNo] || page.windowCount < 0
            || page.windowCount > kPreviewWindowsPerPage)
            __builtin_trap();
        seen[page.pageNo] = true;
        for (const REAL_PLAY_INFO &video : page.videos) {
            if (video.nWnd < 0 || video.nWnd / kPreviewWindowsPerPage != page.pageNo || video.lDeviceID < 0)
                __builtin_trap();
        }
    }
    return 0;
}
