// The live page's device and group commands, PTZ, tours and saved views.
#include "CRealPlayWidget.h"

#include <QApplication>
#include <QMessageBox>
#include <algorithm>
#include <iterator>
#include <vector>

#include "CAddViewProjectDlg.h"
#include "CDisplayWidget.h"
#include "CSystemState.h"
#include "CVToolBtnPanel.h"
#include "PtzCommandTable.h"
#include "VideoWndTypes.h"
#include "core/CGlobalData.h"
#include "facade/CGlobalLogic.h"
#include "facade/RecordDefaults.h"
#include "core/TextField.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"

namespace {

// Ascending order matters: onPlayDevice takes the first count that is large enough and falls back
// to the last, 25, when none is.
constexpr int kWindowCounts[] = {1, 4, 6, 8, 9, 16, 25};
// Both the size of the array onAutoRealPlayByGroup hands over and the limit on what it reads back.
constexpr int kMaxGroupDevices = 512;
// What one more channel costs in resident memory, by stream.
constexpr long kMainStreamCostMB = 40;
// With 100 MB left, dividing by these costs gives 2 main-stream or 6 sub-stream channels.
constexpr long kSubStreamCostMB = 15;

// Results of createViewProject that onViewSaved tells apart.
constexpr int kErrNoVideo = -23;
constexpr int kErrNameExists = -33;

// A lookup result above 0 counts as found. The record starts from defaults, so the name is read
// from initialised memory even when the lookup fails.
QString deviceName(long device, bool *found)
{
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    *found = CGlobalLogic::Instance()->getDeviceInfo(device, &record) > 0;
    return tarvik::fieldText(record.name);
}

} // namespace

void CRealPlayWidget::onPlayDevice(long lDeviceID, int stream)
{
    CGlobalLogic *facade = CGlobalLogic::Instance();
    // The active number already includes m_nBaseWnd, so the base is added to the layout size, not
    // to this number, in the comparisons below.
    const int active = m_nActiveWnd;
    int shown = m_pDisplayWidget->getWindowMode();
    long online = facade->getDevChannelOnLineNum(lDeviceID);

    // Signed: above the limit the cap is below zero and must not wrap into a large count.
    const long used = long(CSystemState::getMemoryStatus());
    const long cap = (kMemoryLimitMB - used) / (stream == 0 ? kMainStreamCostMB : kSubStreamCostMB);
    const QString memoryNotice = tr("The remaining memory is not enough to open all channels of the device!");
    if (cap <= 0 && online > 0) {
        // Nothing may open: leave what plays now as it is.
        FancyMessageBox::showMessage(memoryNotice);
        return;
    }

    // With base 0, window 2 active, 5 channels online and 4 windows shown, 7 windows are needed
    // and the layout grows to 8.
    if (online + active >= shown + m_nBaseWnd) {
        const auto fits = std::find_if(std::begin(kWindowCounts), std::end(kWindowCounts),
                                       [&](int m) { return m + m_nBaseWnd >= online + active; });
        emit emitChangeWindowMode(fits != std::end(kWindowCounts) ? *fits : kWindowCounts[std::size(kWindowCounts) - 1]);
        // Read again, because the layout may have changed in answer to the signal and the calls
        // below need the size now in force.
        shown = m_pDisplayWidget->getWindowMode();
    }
    // With 12 channels online and a cap of 5, 5 is passed on and the notice explains the rest.
    if (cap < online) {
        online = cap;
        FancyMessageBox::showMessage(memoryNotice);
    }

    // Stopping comes after the memory check above, so a refused request does not interrupt what
    // the device already plays.
    facade->stopDevice(lDeviceID);
    const int started = facade->playDevice(lDeviceID, active, shown, int(online), stream, m_nBaseWnd);
    // Moves on to the window after the last one started, so the next device of a group continues
    // there. If that window would lie outside the layout, the active one stays: 4 started from
    // window 0 of 4 leaves 0 active.
    if (started > 0 && active + started < m_nBaseWnd + shown)
        SetActiveWndNo(active + started);
}

void CRealPlayWidget::onStopDevice(long lDeviceID)
{
    CGlobalLogic::Instance()->stopDevice(lDeviceID);
}

// Adds to the queue instead of replacing it: a second group requested while the first is still
// opening follows it, on the timer already running.
void CRealPlayWidget::onAutoRealPlayByGroup(long group, int stream)
{
    std::vector<Tulmo_DeviceInfo> records(kMaxGroupDevices, tarvik::defaultDeviceInfo());
    // Carries the capacity in and the number of records out. A failed call is turned into 0, and
    // the clamp keeps the loop inside the array whatever comes back.
    int count = kMaxGroupDevices;
    if (CGlobalLogic::Instance()->GetLocalDeviceList(group, records.data(), &count) <= 0)
        count = 0;
    for (int i = 0; i < std::clamp(count, 0, kMaxGroupDevices); ++i)
        m_groupPlayQueue.append({records[size_t(i)].deviceId, records[size_t(i)].online, stream});
    // Paced by the timer, so the interface keeps answering while a large group opens.
    if (!m_groupPlayQueue.isEmpty() && !m_groupPlayTimer.isActive()) {
        // The first device opens at once instead of waiting for a timer interval.
        onGroupPlayStep();
        m_groupPlayTimer.start();
    }
}

// Takes one device per call. The timer is stopped by the tick that finds the queue empty, one tick
// after the last device.
void CRealPlayWidget::onGroupPlayStep()
{
    if (m_groupPlayQueue.isEmpty()) {
        m_groupPlayTimer.stop();
        return;
    }
    const GroupPlay next = m_groupPlayQueue.takeFirst();
    // The online count is the one recorded when the group was queued; a device without any uses up
    // its step and opens nothing.
    if (next.online > 0)
        onPlayDevice(next.device, next.stream);
}

void CRealPlayWidget::onRebootDevice(long lDeviceID)
{
    // The name lookup doubles as the check that the device exists: an unknown device ends here
    // without a question.
    bool found = false;
    const QString name = deviceName(lDeviceID, &found);
    if (!found || !hasRight(Tulmo_Right_DeviceConfig))
        return;
    const int answer = QMessageBox::question(QApplication::activeWindow(), tr("Prompt"),
                                             tr("Are you sure to restart device:") + name + QStringLiteral(" ?"),
                                             tr("Yes"), tr("No"), QString(), 0, -1);
    // The answer is the index of the button, Yes being 0, so anything else leaves the device
    // alone.
    if (answer != 0)
        return;
    const int result = CGlobalLogic::Instance()->rebootDevice(lDeviceID);
    if (result < 0)
        FancyMessageBox::showMessage(CGlobalLogic::parseError(result));
}

void CRealPlayWidget::onSynDeviceTime(long lDeviceID)
{
    const int result = CGlobalLogic::Instance()->synDeviceTime(lDeviceID);
    // Here 0 counts as a failure too, whereas the restart and alarm output commands report
    // negative results only.
    if (result < 1)
        FancyMessageBox::showMessage(tr("Sync time failed") + QLatin1Char(',') + CGlobalLogic::parseError(result));
}

void CRealPlayWidget::onSyncDeviceTimeByGroup(long lGroupID)
{
    CGlobalLogic *facade = CGlobalLogic::Instance();
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    QStringList failed;
    // The same record is refilled at each step, so its id and name must be used before moving on.
    // A device that fails is noted and the loop goes on.
    for (long more = facade->GetFirstDeviceInfo(&record, lGroupID); more > 0;
         more = facade->GetNextDeviceInfo(&record, lGroupID)) {
        const int result = facade->synDeviceTime(record.deviceId);
        if (result < 1)
            failed << tarvik::fieldText(record.name) + QStringLiteral(": ") + CGlobalLogic::parseError(result);
    }
    // One notice for the group: a second would replace the first.
    if (!failed.isEmpty())
        FancyMessageBox::showMessage(tr("Sync time failed") + QLatin1Char(',') + failed.join(QStringLiteral(", ")));
}

void CRealPlayWidget::onDevAlarmOut(long lDeviceID, int nChannel)
{
    if (!hasRight(Tulmo_Right_AlarmConfig))
        return;
    const int result = CGlobalLogic::Instance()->deviceAlarmOut(lDeviceID, nChannel);
    if (result < 0)
        FancyMessageBox::showMessage(CGlobalLogic::parseError(result));
}

// Works as a switch, with one device talking at a time. If 7 is talking, asking for 7 stops it and
// stores -1; asking for 9 stops 7 before 9 is started.
void CRealPlayWidget::onTalk(long device)
{
    if (!hasRight(Tulmo_Right_Monitor))
        return;
    CGlobalData *data = CGlobalData::Instance();
    CGlobalLogic *facade = CGlobalLogic::Instance();
    const int talking = data->GetTalkingDeviceID();
    if (DEVICE_INFO *current = data->GetDevice(talking)) {
        facade->stopTalk(talking);
        current->bTalking = false;
        if (device == talking) {
            data->SetTalkingDeviceID(-1);
            return;
        }
    }
    if (DEVICE_INFO *next = data->GetDevice(device)) {
        facade->startTalk(device);
        next->bTalking = true;
        data->SetTalkingDeviceID(int(device));
    }
}

void CRealPlayWidget::onRemoveGroup(long group)
{
    if (!hasRight(Tulmo_Right_DeviceManger))
        return;
    CGlobalLogic *facade = CGlobalLogic::Instance();
    // Zeroed first, so the question shows an empty name instead of stray bytes if the record is
    // not filled in.
    Tulmo_DeviceGroupInfo info = tarvik::zeroed<Tulmo_DeviceGroupInfo>();
    facade->getGroupInfo(group, &info);
    const int answer = CMessageBox::question(
        this, tr("Prompt"), tr("Are you sure to remove group:") + tarvik::fieldText(info.name) + QStringLiteral(" ?"),
        tr("Yes"), tr("No"), QString(), 0, -1);
    if (answer == 0)
        facade->removeGroup(group);
}

void CRealPlayWidget::onLoginDevice(long lDeviceID)
{
    if (hasRight(Tulmo_Right_DeviceManger))
        CGlobalLogic::Instance()->loginDevice(lDeviceID);
}

void CRealPlayWidget::onLogoutDevice(long lDeviceID)
{
    if (hasRight(Tulmo_Right_DeviceManger))
        CGlobalLogic::Instance()->logoutDevice(lDeviceID);
}

void CRealPlayWidget::onPTZControl(int command, int value)
{
    // The speed is just remembered and goes out with later commands, so no right is needed to set
    // it.
    if (command == PTZ_SET_SPEED) {
        m_nPtzSpeed = value;
        return;
    }
    PtzClientCommand out;
    if (!toClientPtzCommand(command, value, &out) || !hasRight(Tulmo_Right_PTZ))
        return;
    // The display area names the window the command belongs to: a release goes to the window
    // whose camera the press started, even when another window became active meanwhile.
    const int window = m_pDisplayWidget->ptzWindow();
    // A negative window means the display area names none, and the active window is used.
    const int result = CGlobalLogic::Instance()->ptzControl(window >= 0 ? window : m_nActiveWnd, out.command,
                                                           m_nPtzSpeed, out.param);
    // This relies on the order of the command values: any command numbered between these two also
    // has its result passed to the display area.
    if (command >= PTZ_TOUR_ADD_PRESET && command <= PTZ_TOUR_CLEAR)
        m_pDisplayWidget->onCruiseResult(command, result);
}

void CRealPlayWidget::onCruiseControl(int command, int tour, int preset, int stay)
{
    // Tour, preset and stay are packed into the single value onPTZControl accepts, so tour
    // commands pass the same rights check and window choice.
    onPTZControl(command, packTourPoint(tour, preset, stay));
}

// Detaches the touring page from the layout signal; the tour itself is ended by the facade's own
// stopTour. The cast gives null when no page is set, so calling this without a tour does no harm.
void CRealPlayWidget::stopTour()
{
    CGlobalLogic *facade = CGlobalLogic::Instance();
    if (auto *page = qobject_cast<CRealPlayWidget *>(facade->m_pTouringPage))
        disconnect(facade, &CGlobalLogic::tourChangeWindowMode, page, &CRealPlayWidget::emitChangeWindowMode);
    facade->m_pTouringPage = nullptr;
}

void CRealPlayWidget::onTriggerFunction(int command)
{
    CGlobalLogic *facade = CGlobalLogic::Instance();
    if (command == CVToolBtnPanel::FunctionSaveView) {
        // The dialog can live on the stack because exec returns only once it is closed.
        CAddViewProjectDlg dialog(nullptr);
        connect(&dialog, &CAddViewProjectDlg::viewSaved, this, &CRealPlayWidget::onViewSaved);
        dialog.exec();
        return;
    }
    if (command != CVToolBtnPanel::FunctionTour)
        return;
    // The tour state belongs to the shared facade, so this command also ends a tour that another
    // page started.
    if (facade->isTouring()) {
        const int result = facade->stopTour();
        stopTour();
        // Reports whether the tour still runs: a stop that did not succeed keeps the status on.
        emit emitUpdateTourStatus(result <= 0);
        return;
    }
    const int group = m_pToolPanel->getTourGroupID();
    // With -1 there is no single group to look into, so the groups are counted instead of one
    // group's projects.
    const int count = group == -1 ? facade->getTourGroupCount() : facade->getTourProjectCountByGroupID(group);
    if (count <= 0) {
        FancyMessageBox::showMessage(tr("No tour projects"));
        emit emitUpdateTourStatus(false);
        return;
    }
    const int result = facade->startTour(m_nBaseWnd, group);
    // The old connection goes before the new one is made; otherwise a second tour from the same
    // page would forward each layout change twice.
    stopTour();
    facade->m_pTouringPage = this;
    connect(facade, &CGlobalLogic::tourChangeWindowMode, this, &CRealPlayWidget::emitChangeWindowMode);
    emit emitUpdateTourStatus(result > 0);
}

void CRealPlayWidget::onViewSaved(QString name)
{
    // Held in a variable so the bytes behind constData stay alive during the call.
    const QByteArray local = name.toLocal8Bit();
    const int result =
        CGlobalLogic::Instance()->createViewProject(local.constData(), m_nBaseWnd, m_pDisplayWidget->getWindowMode());
    if (result > 0)
        FancyMessageBox::showMessage(tr("View is added success"));
    else if (result == kErrNoVideo)
        FancyMessageBox::showMessage(tr("Edd view error,no video"));
    else if (result == kErrNameExists)
        FancyMessageBox::showMessage(tr("Edd view error,name is exist"));
}

void CRealPlayWidget::onPlayView(int id)
{
    CGlobalLogic *facade = CGlobalLogic::Instance();
    tagTulmo_ViewProjectInfo view = tarvik::zeroed<tagTulmo_ViewProjectInfo>();
    // Checked before anything is stopped, so an unreadable view leaves the current pictures
    // playing.
    if (facade->getViewProjectInfo(id, &view) <= 0) {
        FancyMessageBox::showMessage(tr("Read view info error"));
        return;
    }
    // Covers all the page's windows, including those the current layout does not show.
    for (int i = 0; i < kWindows; ++i)
        facade->stopRealPlayByWnd(m_nBaseWnd + i, 0);
    emit emitChangeWindowMode(view.windowCount);
    for (int i = 0; i < kWindows; ++i) {
        const Tulmo_WindowBinding &entry = view.windows[i];
        // Only the lowest bit marks a window as used. Entry i goes to window m_nBaseWnd + i, so
        // the view opens on this page whichever page saved it.
        if (!(entry.bound & 1))
            continue;
        // The loop above cleared this page's windows only; the channel may still be playing in
        // another one.
        facade->stopRealPlay(entry.deviceId, entry.channel);
        facade->startRealPlay(entry.deviceId, entry.channel, m_nBaseWnd + i, entry.stream);
    }
}
