// Live page commands that reach a simulated recorder: reboot, alarm output, PTZ with its
// speed and tour points, opening a channel and a whole group.
#include <QElapsedTimer>
#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QSignalSpy>
#include <functional>
#include <memory>

#include "ModalAnswerer.h"
#include "Typing.h"
#include "SkinShots.h"
#include "VideoWnd/CDeviceTree.h"
#include "VideoWnd/CDeviceTreeWidget.h"
#include "VideoWnd/CDisplayWidget.h"
#include "VideoWnd/CRealPlayWidget.h"
#include "VideoWnd/VideoWndTypes.h"
#include "core/CGlobalData.h"
#include "LiveFixture.h"
#include "facade/tests/ModelFixture.h"
#include "platform/tulmoclient/TulmoTest.h"
#include "platform/tulmoclient/tests/LinkLog.h"
#include "widgets/FancyMessageBox.h"
#include "VideoWnd/CVideoWnd.h"
#include "VideoWnd/CVideoWidget.h"
#include "VideoWnd/CVideoFrame.h"
#include "VideoWnd/QSubWidget.h"
#include "devices/CDeviceEditDlg.h"
#include "devices/DeviceEdits.h"
#include <cstring>

using namespace tarvik::test;

namespace {

int addedRowOf(QStandardItemModel *list, long device);
QString statusText(CRealPlayWidget *page, int window);

class LiveDevsimTest : public DevsimModelTest
{
protected:
    LiveDevsimTest()
        : DevsimModelTest(2, 4)
    {
    }
    void TearDown() override
    {
        m_page.reset();
        forgetLiveWindows();
        for (long device : m_devices) {
            for (int c = 0; c < 4; ++c)
                CGlobalData::Instance()->RemoveRealPlayReconnectItem(device, c);
        }
        ModalAnswerer::instance().resetAnswer();
        DevsimModelTest::TearDown();
    }
    CRealPlayWidget *page()
    {
        m_page = std::make_unique<CRealPlayWidget>(nullptr, 0);
        return m_page.get();
    }
    long simulated(int k, long group = 0)
    {
        const long id = addSimulated(k, group);
        m_devices << id;
        return id;
    }
    static QString notice() { return FancyMessageBox::Instance()->text(); }
    // 1 while the live page's tree shows the channel playing; its row goes while the device is away.
    int playingInDeviceTree(long device, int channel) const
    {
        QStandardItem *item = deviceItem(ModelDeviceTree, device);
        QStandardItem *row = item ? item->child(channel) : nullptr;
        return row ? row->data(RolePlaying).toInt() : 0;
    }
    int addedRow(long device) const { return addedRowOf(model(ModelAddedDeviceList), device); }
    // The device "sim 1" in windows 0 and 1 of the page: they say `state` under its name, and so
    // does its row in the device list.
    void expectStateShown(CRealPlayWidget *p, long id, const QString &state) const
    {
        for (int window = 0; window < 2; ++window)
            EXPECT_EQ(statusText(p, window), "sim 1\n" + state) << window;
        const int row = addedRow(id);
        ASSERT_GE(row, 0);
        EXPECT_EQ(rowTexts(ModelAddedDeviceList, row).value(6), state);
    }
    static bool bothPlaying(CRealPlayWidget *p, long id)
    {
        return p->displayWidget()->IsChannelPlaying(id, 0) && p->displayWidget()->IsChannelPlaying(id, 1);
    }
    // Channels 0 and 1 of the device in windows 0 and 1 of the page; true once both play.
    bool openTwoWindows(CRealPlayWidget *p, long id)
    {
        for (int channel = 0; channel < 2; ++channel) {
            p->SetActiveWndNo(channel);
            p->onRealPlay(id, channel, 1, 1);
        }
        return waitFor([&] { return bothPlaying(p, id); });
    }
    QString ptz(int channel = 0) { return m_devsim.control(QString("ptz 1 %1").arg(channel)); }

    std::unique_ptr<CRealPlayWidget> m_page;
    QList<long> m_devices;
};

TEST_F(LiveDevsimTest, RebootAsksFirstAndTheRecorderComesBack)
{
    const long id = simulated(1);
    CRealPlayWidget *p = page();
    ModalAnswerer::instance().setAnswerText("No");
    p->onRebootDevice(id);
    EXPECT_TRUE(m_devsim.control("status 1").startsWith("OK connections=1")) << "still connected";

    ModalAnswerer::instance().setAnswerText("Yes");
    p->onRebootDevice(id);
    ASSERT_TRUE(waitFor([&] { return notice() == "Reboot device success"; }, 15000));
    EXPECT_TRUE(waitOnline(id, true, 15000));
    const QStringList asked = ModalAnswerer::instance().takeSeenTexts();
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_TRUE(asked.last().contains("Are you sure to restart device:sim 1 ?")) << asked.last().toStdString();
}

TEST_F(LiveDevsimTest, AlarmOutputReachesTheRecorder)
{
    const long id = simulated(1);
    CRealPlayWidget *p = page();
    p->deviceTreeWidget()->deviceTree()->onDeviceOperation(CDeviceTree::CmdAlarmOut, id, 1, Triggered_Menu);
    EXPECT_TRUE(waitFor([&] { return notice() == "Manual alarm success"; }));
}

TEST_F(LiveDevsimTest, PtzCommandsCarryTheSpeedAndStopOnRelease)
{
    const long id = simulated(1);
    CRealPlayWidget *p = page();
    ASSERT_EQ(TulmoTest_BindWindow(0, id, 0, 0), 1);
    const auto pan = [&] {
        const QString report = ptz();
        return report.section("pan=", 1).section(' ', 0, 0).toInt();
    };
    const auto settle = [&](int expected) { return waitFor([&] { return pan() == expected; }); };
    p->onPTZControl(PTZ_RIGHT, 1);
    EXPECT_TRUE(settle(5)) << ptz().toStdString();
    p->onPTZControl(PTZ_RIGHT, 0); // the release stops: no further step
    p->onPTZControl(PTZ_SET_SPEED, 8);
    EXPECT_EQ(p->GetPtzSpeed(), 8);
    p->onPTZControl(22, 1);
    p->onPTZControl(99, 1);
    p->onPTZControl(PTZ_RIGHT, 1);
    EXPECT_TRUE(settle(13)) << ptz().toStdString();
}

TEST_F(LiveDevsimTest, APointTourIsBuiltAndRunsOnTheCamera)
{
    const long id = simulated(1);
    CRealPlayWidget *p = page();
    ASSERT_EQ(TulmoTest_BindWindow(0, id, 0, 0), 1);
    p->onPTZControl(PTZ_SET_PRESET, 3);
    p->onPTZControl(PTZ_RIGHT, 1);
    p->onPTZControl(PTZ_RIGHT, 0);
    p->onPTZControl(PTZ_SET_PRESET, 4);
    ASSERT_TRUE(waitFor([&] { return ptz().contains("presets=3,4"); })) << ptz().toStdString();
    p->onCruiseControl(PTZ_TOUR_ADD_PRESET, 2, 3, 10);
    p->onCruiseControl(PTZ_TOUR_ADD_PRESET, 2, 4, 99);
    ASSERT_TRUE(waitFor([&] { return ptz().contains("tours=2:3/10,4/99"); })) << ptz().toStdString();
    p->onPTZControl(PTZ_START_TOUR, 2);
    EXPECT_TRUE(waitFor([&] { return ptz().contains("running=2"); })) << ptz().toStdString();
    p->onCruiseControl(PTZ_TOUR_CLEAR, 2, 0, 0);
    EXPECT_TRUE(waitFor([&] { return ptz().contains("running=0") && ptz().contains("tours= "); }))
        << ptz().toStdString();
}

TEST_F(LiveDevsimTest, AGroupOpensDeviceAfterDeviceWithoutHoldingTheInterface)
{
    const long group = addGroup("Yard");
    const long first = simulated(1, group);
    const long second = simulated(2, group);
    ASSERT_TRUE(waitFor([&] { return m_facade->getDevChannelOnLineNum(first) == 4
                                     && m_facade->getDevChannelOnLineNum(second) == 4; }));
    CRealPlayWidget *p = page();
    p->SetRealPreviewWndCount(9);
    QElapsedTimer clock;
    clock.start();
    p->deviceTreeWidget()->deviceTree()->onDeviceOperation(CDeviceTree::CmdAutoPlaySub, group, 0, Triggered_Menu);
    EXPECT_EQ(p->pendingGroupDevices(), 1) << "the second device waits for the timer";
    REAL_PLAY_INFO entry;
    ASSERT_TRUE(CGlobalData::Instance()->GetRealPlayingDeviceInfoByWndNo(0, &entry));
    EXPECT_EQ(entry.lDeviceID, first);
    EXPECT_EQ(entry.nStream, 1);
    ASSERT_TRUE(waitFor([&] { return CGlobalData::Instance()->GetRealPlayingDeviceInfoByWndNo(7, &entry); }));
    EXPECT_EQ(entry.lDeviceID, second);
    EXPECT_EQ(entry.nChannel, 3);
    EXPECT_GE(clock.elapsed(), 90) << "paced";
    EXPECT_EQ(p->GetActiveWndNo(), 8);
}

} // namespace

namespace {

// The row of a device in the device list.
int addedRowOf(QStandardItemModel *list, long device)
{
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->item(row, 0) && list->item(row, 0)->data(RoleId).toLongLong() == device)
            return row;
    }
    return -1;
}

QString statusText(CRealPlayWidget *page, int window)
{
    CVideoWnd *grid = page->displayWidget()->grid();
    CVideoWidget *cell = grid->GetVideoWidget(grid->GetHWND(window));
    return cell ? cell->surface()->message() : QString();
}

// How often the facade gave the device's link `status`, of what the spy on
// updateDeviceDisconnectStatus caught.
int timesSaid(const QSignalSpy &status, long device, int result)
{
    int n = 0;
    for (const QList<QVariant> &args : status)
        n += args.at(0).toLongLong() == device && args.at(1).toInt() == result ? 1 : 0;
    return n;
}

} // namespace

// A recorder that goes away leaves its windows saying so; it comes back with another password,
// its login is refused and they still say so; once the operator has typed the new password in
// the device's record, its windows reopen in their own cells as after a reconnect.
TEST_F(LiveDevsimTest, WindowsOfALostRecorderSaySoAndReopenOnceItsNewPasswordIsGiven)
{
    const long id = simulated(1);
    CRealPlayWidget *p = page();
    CDisplayWidget *display = p->displayWidget();
    ASSERT_TRUE(openTwoWindows(p, id));
    EXPECT_EQ(statusText(p, 0), QString());

    m_devsim.kill();
    ASSERT_TRUE(waitFor([&] { return !display->IsChannelPlaying(id, 0) && !display->IsChannelPlaying(id, 1); }, 20000));
    for (int window = 0; window < 2; ++window)
        EXPECT_EQ(statusText(p, window), "sim 1\nOffline, reconnecting...") << window;
    EXPECT_EQ(statusText(p, 2), QString()) << "an idle window says nothing";

    m_devsim.options().password = QStringLiteral("changed");
    ASSERT_TRUE(m_devsim.restart()) << m_devsim.error().toStdString();
    QSignalSpy refused(m_facade, &CGlobalLogic::updateDeviceDisconnectStatus);
    ASSERT_TRUE(waitFor([&] {
        for (const QList<QVariant> &args : refused) {
            if (args.at(0).toLongLong() == id && args.at(1).toInt() == Tulmo_Err_InvalidPassword)
                return true;
        }
        return false;
    }, 20000)) << "the old password is refused";
    // The refusal is said where the operator looks, as an offline device is; nothing reconnects
    // by itself.
    for (int window = 0; window < 2; ++window)
        EXPECT_EQ(statusText(p, window), "sim 1\nInvalid Password") << window;
    saveShot(display->grab(), "LiveDevsim-invalid-password-cells.png");
    const int row = addedRow(id);
    ASSERT_GE(row, 0);
    EXPECT_EQ(rowTexts(ModelAddedDeviceList, row).value(6), "Invalid Password");
    EXPECT_EQ(rowTexts(ModelAddedDeviceList, row).value(9), "0") << "no connection is counted";

    Tulmo_DeviceInfo record = deviceRecord(id);
    std::strncpy(record.password, "changed", sizeof record.password - 1);
    ASSERT_GE(tarvik::devices::editDevice(id, &record), 0);
    ASSERT_TRUE(waitFor([&] { return display->IsChannelPlaying(id, 0) && display->IsChannelPlaying(id, 1); }, 20000))
        << "the windows reopen with the new password";
    for (int window = 0; window < 2; ++window) {
        EXPECT_EQ(display->GetVideoParam(window), id | (long(window) << 24)) << "in its own cell";
        EXPECT_EQ(statusText(p, window), QString()) << window;
    }
}

// The recorder comes back with another device key (replaced, or someone in its place): its
// windows, its row in the device list and the client log say that its identity changed and is
// not trusted, the operator is told once; an edit keeps refusing it, and only "Trust the new key"
// in its edit dialog, after a question that shows both keys, lets it in and reopens its windows.
TEST_F(LiveDevsimTest, AChangedDeviceKeyIsSaidEverywhereAndTrustedOnlyOnRequest)
{
    const long id = simulated(1);
    CRealPlayWidget *p = page();
    CDisplayWidget *display = p->displayWidget();
    ASSERT_TRUE(openTwoWindows(p, id));

    m_devsim.kill();
    ASSERT_TRUE(waitFor([&] { return !display->IsChannelPlaying(id, 0); }, 20000));
    ASSERT_TRUE(QFile::remove(m_devsim.stateDir() + "/device-1/host.key"));
    QSignalSpy status(m_facade, &CGlobalLogic::updateDeviceDisconnectStatus);
    ASSERT_TRUE(m_devsim.restart()) << m_devsim.error().toStdString();
    const auto refusals = [&] { return timesSaid(status, id, Tulmo_Err_DeviceKeyChanged); };
    ASSERT_TRUE(waitFor([&] { return refusals() == 1; }, 20000)) << "the new key is refused";
    const QString said = "Device identity changed, not trusted";
    expectStateShown(p, id, said);
    QString pinned, shown;
    ASSERT_TRUE(m_facade->changedDeviceKey(id, &pinned, &shown));
    EXPECT_NE(pinned, shown);
    QList<LogRow> logged;
    ASSERT_TRUE(waitFor([&] {
        logged.clear();
        for (const LogRow &r : storedLogs("operateLogInfo", 0)) {
            if (r.value("Info").toString().contains("Login refused"))
                logged << r;
        }
        return !logged.isEmpty();
    })) << "the client log keeps the refusal";
    const QString line = logged.first().value("Info").toString();
    EXPECT_TRUE(line.contains(pinned) && line.contains(shown)) << line.toStdString();
    ASSERT_TRUE(waitFor([&] { return notice().contains("Trust the new key"); })) << notice().toStdString();
    EXPECT_EQ(notice(), "sim 1: " + said + ". Check the device, then choose \"Trust the new key\" in its edit dialog");
    saveShot(display->grab(), "LiveDevsim-untrusted-cells.png");

    // A rename logs in again with the pin as it was: refused again, and not told again.
    FancyMessageBox::Instance()->setText(QString());
    Tulmo_DeviceInfo record = deviceRecord(id);
    std::strncpy(record.name, "sim 1", sizeof record.name - 1);
    ASSERT_GE(tarvik::devices::editDevice(id, &record), 0);
    ASSERT_TRUE(waitFor([&] { return refusals() == 2; }, 20000)) << "an edit keeps the pin";
    processEvents(300);
    EXPECT_EQ(notice(), QString()) << "told once";

    // "Trust the new key": the question shows both keys; "No" trusts nothing, "Yes" the key shown.
    CDeviceEditDlg dialog(nullptr);
    dialog.setDeviceID(int(id));
    dialog.iniDlg();
    dialog.show();
    QPushButton *trust = nullptr;
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == "Trust the new key")
            trust = button;
    }
    ASSERT_NE(trust, nullptr);
    ASSERT_TRUE(trust->isVisible());
    saveShot(dialog.grab(), "LiveDevsim-edit-dialog-untrusted.png");
    ModalAnswerer::instance().setAnswerText("No");
    ModalAnswerer::instance().takeSeenTexts();
    trust->click();
    QStringList asked = ModalAnswerer::instance().takeSeenTexts();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains(pinned) && asked.first().contains(shown)) << asked.first().toStdString();
    processEvents(500);
    EXPECT_FALSE(display->IsChannelPlaying(id, 0)) << "\"No\" trusts nothing";
    ASSERT_TRUE(trust->isVisible());
    ModalAnswerer::instance().setAnswerText("Yes");
    ModalAnswerer::instance().grabNextBox(QString(TARVIK_TEST_ARTIFACT_DIR) + "/LiveDevsim-trust-question.png");
    trust->click();
    ASSERT_EQ(ModalAnswerer::instance().takeSeenTexts().size(), 1);
    EXPECT_FALSE(trust->isVisible());
    ASSERT_TRUE(waitFor([&] { return bothPlaying(p, id); }, 20000)) << "the windows reopen once the key is trusted";
    for (int window = 0; window < 2; ++window)
        EXPECT_EQ(statusText(p, window), QString()) << window;
    EXPECT_FALSE(m_facade->changedDeviceKey(id, &pinned, &shown));
}

// A recorder added by its UUID comes back at its place with another key (replaced, or someone in
// its place): its windows and its row in the device list say that a different key answers for its
// UUID, the client log keeps it and the operator is told, once however many reconnects meet the
// key; nothing offers to trust it. With its own key back its windows play again in their own cells
// and the list says Connected.
TEST_F(LiveDevsimTest, ADifferentKeyAnsweringForARecordersUuidIsSaidOnceUntilItsOwnKeyIsBack)
{
    const long id = m_facade->addDevice(0, 4, QString(), 0, "TVRK51A001", "admin", "", "sim 1", 0, 1, 0, 1);
    ASSERT_GT(id, 0);
    m_devices << id;
    ASSERT_TRUE(waitOnline(id));
    CRealPlayWidget *p = page();
    CDisplayWidget *display = p->displayWidget();
    ASSERT_TRUE(openTwoWindows(p, id));
    const QByteArray key = m_devsim.hostKey(1);
    ASSERT_FALSE(key.isEmpty());

    LinkLog log;
    QSignalSpy status(m_facade, &CGlobalLogic::updateDeviceDisconnectStatus);
    const auto otherKeys = [&] { return timesSaid(status, id, Tulmo_Err_OtherKeyForUuid); };
    const auto logged = [&] {
        int n = 0;
        for (const LogRow &r : storedLogs("operateLogInfo", 0))
            n += r.value("Info").toString().startsWith("another key answers for its UUID") ? 1 : 0;
        return n;
    };
    FancyMessageBox::Instance()->setText(QString());
    ASSERT_TRUE(m_devsim.restartWithKey(1)) << m_devsim.error().toStdString();
    ASSERT_TRUE(waitFor([&] { return otherKeys() == 1; }, 20000));
    const QString text = "A different key answers for this UUID";
    expectStateShown(p, id, text);
    ASSERT_TRUE(waitFor([&] { return logged() == 1; })) << "the client log keeps it";
    EXPECT_EQ(notice(), "sim 1: a device answering for its UUID shows a different key. If the device was replaced, "
                        "remove it and add it again");
    QString pinned, shown;
    EXPECT_FALSE(m_facade->changedDeviceKey(id, &pinned, &shown)) << "no key to trust";
    saveShot(display->grab(), "LiveDevsim-uuid-other-key-cells.png");

    // The reconnect goes on and meets the key again; nothing more is said.
    FancyMessageBox::Instance()->setText(QString());
    const QString met = QStringLiteral("TulmoClient: device %1: the device key of").arg(id);
    const int rounds = log.lines(met).size();
    ASSERT_TRUE(waitFor([&] { return log.lines(met).size() >= rounds + 3; }, 30000));
    processEvents(300);
    EXPECT_EQ(otherKeys(), 1);
    EXPECT_EQ(logged(), 1);
    EXPECT_EQ(notice(), QString()) << "told once";
    expectStateShown(p, id, text);

    ASSERT_TRUE(m_devsim.restartWithKey(1, key)) << m_devsim.error().toStdString();
    ASSERT_TRUE(waitFor([&] { return bothPlaying(p, id); }, 20000)) << "its own key reopens the windows";
    for (int window = 0; window < 2; ++window) {
        EXPECT_EQ(display->GetVideoParam(window), id | (long(window) << 24)) << "in its own cell";
        EXPECT_EQ(statusText(p, window), QString()) << window;
    }
    EXPECT_EQ(rowTexts(ModelAddedDeviceList, addedRow(id)).value(6), "Connected");
}

namespace {

// The OK of the device's edit dialog, with the password the operator typed (none: as read).
void okInEditDialog(long device, const QString *password = nullptr)
{
    CDeviceEditDlg dialog(nullptr);
    dialog.setDeviceID(int(device));
    dialog.show();
    if (password)
        typeText(dialog.findChild<QLineEdit *>(QStringLiteral("Password")), *password);
    QAbstractButton *ok = nullptr;
    for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
        if (button->text() == QLatin1String("OK"))
            ok = button;
    }
    ASSERT_NE(ok, nullptr);
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace

// OK in the device's edit dialog with nothing changed leaves its cells playing; a wrong password
// there closes them with the reason, and the right one reopens them in their own cells, as
// after a lost device.
TEST_F(LiveDevsimTest, OkInEditDeviceTouchesNoCellUnlessTheLoginChanges)
{
    const long id = simulated(1, addGroup("Yard"));
    ASSERT_NE(deviceItem(ModelDeviceTree, id), nullptr);
    CRealPlayWidget *p = page();
    CDisplayWidget *display = p->displayWidget();
    ASSERT_TRUE(openTwoWindows(p, id));
    const auto playingInTree = [&](int channel) { return playingInDeviceTree(id, channel); };
    QSignalSpy closed(m_facade, &CGlobalLogic::closeVideoRsp);
    QSignalSpy links(m_facade, &CGlobalLogic::updateDeviceDisconnectStatus);

    okInEditDialog(id);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitFor([&] { return !links.isEmpty(); })) << "the login is looked at again";
    processEvents(500);
    EXPECT_TRUE(closed.isEmpty()) << "no cell closed";
    EXPECT_TRUE(bothPlaying(p, id));
    EXPECT_EQ(playingInTree(0), 1);
    EXPECT_EQ(playingInTree(1), 1);
    EXPECT_EQ(m_devsim.control("status 1"), "OK connections=1 sessions=1") << "the session is kept";

    const QString wrong = QStringLiteral("wrong");
    okInEditDialog(id, &wrong);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitFor([&] {
        return statusText(p, 0) == "sim 1\nInvalid Password" && statusText(p, 1) == "sim 1\nInvalid Password";
    }, 20000)) << statusText(p, 0).toStdString();
    EXPECT_FALSE(display->IsChannelPlaying(id, 0));
    EXPECT_FALSE(display->IsChannelPlaying(id, 1));
    EXPECT_EQ(playingInTree(0), 0);
    saveShot(display->grab(), "LiveDevsim-edit-wrong-password-cells.png");

    const QString right;
    okInEditDialog(id, &right);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitFor([&] { return bothPlaying(p, id); }, 20000)) << "the right password reopens them";
    for (int window = 0; window < 2; ++window) {
        EXPECT_EQ(display->GetVideoParam(window), id | (long(window) << 24)) << "in its own cell";
        EXPECT_EQ(statusText(p, window), QString()) << window;
    }
    EXPECT_TRUE(waitFor([&] { return playingInTree(0) == 1 && playingInTree(1) == 1; }));
}

// The device's account "guest" holds the live right of channels 1 and 2 and no other right of
// the live page: what it refuses (-15) is said where the operator asked, and nothing happens on
// the device. The cells of refused channels say so, whether opened one by one or with the whole
// device; the clock, PTZ and talk give their notices.
TEST_F(LiveDevsimTest, WhatTheDevicesAccountMayNotDoIsSaidWhereItWasAsked)
{
    const long id = m_facade->addDevice(0, 0, m_devsim.address(1), m_devsim.port(), "", "guest", "", "yard", 0, 1, 0, 1);
    ASSERT_GT(id, 0);
    m_devices << id;
    ASSERT_TRUE(waitOnline(id));
    CRealPlayWidget *p = page();
    p->resize(1280, 800);
    p->show();
    CDisplayWidget *display = p->displayWidget();
    // A cell names the channel as the device list does at the time.
    const auto refusedText = [&](int channel) {
        return "yard " + CModelManager::Instance()->GetChannelNameByIDAndChannelNo(id, channel) + "\nNo power";
    };

    for (int channel : {0, 2}) {
        p->SetActiveWndNo(channel);
        p->onRealPlay(id, channel, 1, 1);
    }
    ASSERT_TRUE(waitFor([&] { return statusText(p, 2) == refusedText(2); })) << statusText(p, 2).toStdString();
    EXPECT_TRUE(waitFor([&] { return display->IsChannelPlaying(id, 0); })) << "channel 1 is the guest's";
    EXPECT_EQ(statusText(p, 0), QString());
    EXPECT_FALSE(display->IsChannelPlaying(id, 2));
    EXPECT_EQ(playingInDeviceTree(id, 2), 0);
    // Something else opened in the cell ends what it said.
    p->SetActiveWndNo(2);
    p->onRealPlay(id, 1, 1, 1);
    EXPECT_TRUE(waitFor([&] { return display->IsChannelPlaying(id, 1) && statusText(p, 2).isEmpty(); }));

    p->SetActiveWndNo(4);
    p->deviceTreeWidget()->deviceTree()->onDeviceOperation(CDeviceTree::CmdOpenAllSub, id, -1, Triggered_Menu);
    ASSERT_TRUE(waitFor([&] { return statusText(p, 6) == refusedText(2) && statusText(p, 7) == refusedText(3); }))
        << statusText(p, 6).toStdString() << " / " << statusText(p, 7).toStdString();
    EXPECT_TRUE(waitFor([&] { return display->IsChannelPlaying(id, 0) && display->IsChannelPlaying(id, 1); }));
    saveShot(p->grab(), "LiveDevsim-refused-channels.png");

    const QString still = ptz();
    struct Case
    {
        const char *what;
        std::function<void()> ask;
        const char *notice;
    };
    const Case cases[] = {
        {"the clock set", [&] { p->deviceTreeWidget()->deviceTree()->onDeviceOperation(CDeviceTree::CmdSyncTime, id, -1, Triggered_Menu); },
         "Sync time failed,No power"},
        {"the group's clocks set", [&] { p->onSyncDeviceTimeByGroup(0); }, "Sync time failed,yard: No power"},
        {"PTZ", [&] {
             p->SetActiveWndNo(4);
             p->onPTZControl(PTZ_RIGHT, 1);
         },
         "PTZ control failed,No power"},
        {"talk", [&] { p->deviceTreeWidget()->deviceTree()->onDeviceOperation(CDeviceTree::CmdTalk, id, -1, Triggered_Menu); },
         "Open Talk Failed,No power"},
    };
    for (const Case &c : cases) {
        FancyMessageBox::showMessage(QStringLiteral("before"));
        c.ask();
        EXPECT_TRUE(waitFor([&] { return notice() == c.notice; })) << c.what << ": " << notice().toStdString();
    }
    EXPECT_EQ(ptz(), still) << "the camera did not move";
    EXPECT_TRUE(m_devsim.control("media 1").contains(" talking=0 ")) << m_devsim.control("media 1").toStdString();
    EXPECT_EQ(CGlobalData::Instance()->GetTalkingDeviceID(), -1);
}

namespace {

// The stall bound short, so that the device is asked for a stalled stream again within the test.
class LiveStallTest : public LiveDevsimTest
{
protected:
    QByteArray moreSettings() const override { return "[Media]\nStallMs=3000\n"; }
};

} // namespace

// A stalled stream says so in its cell within seconds, over no picture, and the tree goes on
// showing the channel open in its stream, as its waiting cell is; the cell stays so while the
// device is asked for the stream again, and plays once the data comes back.
TEST_F(LiveStallTest, AStalledStreamSaysSoInItsCellAndPlaysAgainWhenDataComesBack)
{
    const long id = simulated(1, addGroup("Yard"));
    ASSERT_NE(deviceItem(ModelDeviceTree, id), nullptr);
    CRealPlayWidget *p = page();
    CDisplayWidget *display = p->displayWidget();
    ASSERT_TRUE(openTwoWindows(p, id));
    const auto playingInTree = [&](int channel) { return playingInDeviceTree(id, channel); };
    const QString said[] = {QStringLiteral("sim 1 CAM01\nNo video data, waiting..."),
                            QStringLiteral("sim 1 CAM02\nNo video data, waiting...")};
    QSignalSpy closed(m_facade, &CGlobalLogic::closeVideoRsp);
    CVideoWnd *grid = display->grid();
    CVideoFrame *frame = grid->GetVideoWidget(grid->GetHWND(0))->surface()->frame();
    ASSERT_TRUE(waitFor([&] { return frame->hasPicture(); }));
    ASSERT_TRUE(waitFor([&] { return playingInTree(0) == 1 && playingInTree(1) == 1; }));

    ASSERT_EQ(m_devsim.control("stall 1"), "OK");
    ASSERT_TRUE(waitFor([&] { return statusText(p, 0) == said[0] && statusText(p, 1) == said[1]; }, 8000))
        << statusText(p, 0).toStdString();
    const auto treeAgrees = [&] {
        for (int channel = 0; channel < 2; ++channel) {
            QStandardItem *row = deviceItem(ModelDeviceTree, id)->child(channel);
            EXPECT_EQ(row->data(RolePlaying).toInt(), 1) << "channel " << channel << " is open in its cell";
            EXPECT_EQ(row->data(RoleStream).toInt(), 1) << "channel " << channel << " in the stream it was opened in";
        }
    };
    treeAgrees();
    EXPECT_FALSE(frame->hasPicture()) << "the last picture is not shown as live";
    saveShot(display->grab(), "LiveDevsim-stalled-cells.png");
    // Past the stall bound twice: asked again, still the stream's cell, still saying so.
    processEvents(2 * 3000 + 500);
    EXPECT_TRUE(closed.isEmpty());
    EXPECT_TRUE(bothPlaying(p, id)) << "the cells keep their channel";
    for (int window = 0; window < 2; ++window)
        EXPECT_EQ(statusText(p, window), said[window]) << window;
    treeAgrees();

    ASSERT_EQ(m_devsim.control("thaw 1"), "OK");
    ASSERT_TRUE(waitFor([&] { return statusText(p, 0).isEmpty() && statusText(p, 1).isEmpty(); }, 8000))
        << statusText(p, 0).toStdString();
    EXPECT_TRUE(waitFor([&] { return playingInTree(0) == 1 && playingInTree(1) == 1; }));
    for (int window = 0; window < 2; ++window)
        EXPECT_EQ(display->GetVideoParam(window), id | (long(window) << 24)) << "in its own cell";
    EXPECT_TRUE(closed.isEmpty());
}
