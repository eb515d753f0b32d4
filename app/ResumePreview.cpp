#include "ResumePreview.h"

#include <QDebug>
#include <QFile>

#include "facade/CGlobalLogic.h"
#include "facade/RecordDefaults.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CTarvikMainWidget.h"

namespace {

constexpr int kTourFunction = 2; // the live page's tour switch

} // namespace

int parse_resume_preview(const QString &folder, CTarvikMainWidget *window)
{
    const QString path = previewFile(folder);
    if (!QFile::exists(path))
        return 0;
    QList<ResumePreviewPage> pages;
    QString error;
    if (!readResumePreview(path, &pages, &error)) {
        qWarning().noquote() << "saved live windows ignored:" << path << error;
        return 0;
    }
    CGlobalData *data = CGlobalData::Instance();
    QList<long> devices;
    int shown = -1; // the last page reopened with videos
    for (const ResumePreviewPage &page : qAsConst(pages)) {
        if (!page.videos.isEmpty())
            shown = page.pageNo;
        const auto function = FunctionWidget(FW_RealPlay1 + page.pageNo);
        if (window) {
            window->onSelectedFuction(function);
            // A page saved without windows comes back empty, not with the layout it opens with.
            CFuncWidgetManager::setRealPreviewWndCount(CFuncWidgetManager::Instance()->findFuncWidget(function),
                                                       page.windowCount);
        }
        // Each video starts when its device connects.
        for (const REAL_PLAY_INFO &video : page.videos) {
            data->InsertNeedResumePreviewInfo(video.lDeviceID, video.nChannel, video.nWnd, video.nStream, video.bRecord,
                                              video.bAudio);
            if (!devices.contains(video.lDeviceID))
                devices.append(video.lDeviceID);
        }
    }
    // Each page opened came to the front in turn: the one left there may be an empty page
    // opened after the videos' own.
    if (window && shown >= 0)
        window->onSelectedFuction(FW_RealPlay1 + shown);
    // Stored devices log in as soon as the client does: those already connected start now.
    CGlobalLogic *facade = CGlobalLogic::Instance();
    for (long device : qAsConst(devices)) {
        Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
        if (facade->getDeviceInfo(device, &record) > 0 && record.online > 0)
            facade->onDeviceConnected(device);
    }
    return pages.size();
}

void parse_preview_start_tour(CTarvikMainWidget *window)
{
    if (!window)
        return;
    window->onSelectedFuction(FW_RealPlay1);
    // No tour runs at start-up, so the switch starts one.
    CFuncWidgetManager::triggerFunction(CFuncWidgetManager::Instance()->findFuncWidget(FW_RealPlay1), kTourFunction);
}
