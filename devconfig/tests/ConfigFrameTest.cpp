// The configuration frame: its stack and function ids, binding decisions, the answer filter with
// its size checks and relays, and saves matched to what was sent.
#include <QSet>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "facade/tests/FacadeFixture.h"
#include "ModalAnswerer.h"
#include "devconfig/CDeviceConfigPanel.h"
#include "devconfig/CDeviceConfigWidget.h"
#include "devconfig/detection/CDVRHumanDetect.h"
#include "devconfig/encode/CEncodeConfig.h"
#include "devconfig/encode/CEncodeMediaConfig.h"
#include "platform/tulmoclient/ConfigTypes.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CButtonPanel.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::TestMessage;
using tarvik::test::postAnswer;
using tarvik::test::postSaved;
using tarvik::test::waitFor;

namespace {

QString className(const QWidget *page)
{
    return page ? QString::fromLatin1(page->metaObject()->className()) : QString();
}

} // namespace

class ConfigFrameTest : public ConfigTest
{
};

TEST_F(ConfigFrameTest, StackHoldsThePanelAndEveryPageInOrder)
{
    CDeviceConfigWidget *f = frame();
    EXPECT_EQ(f->objectName(), QStringLiteral("MainWidget_CDeviceConfigWidget"));
    EXPECT_TRUE(f->currentPage() == f->panel());
    EXPECT_EQ(f->deviceTree()->maximumWidth(), 200);
    const QStringList order{"CNetworkConfig", "CEncodeConfig", "COutputModeConfig", "CCameraParamConfig", "CPTZConfig",
                            "CSystemVersion", "cuartconfig", "CSystemConfig", "CExceptionHandling",
                            "CVideoDetectConfig", "CAlarmInputConfig", "CAlarmOutputConfig", "CVideoAnalyseConfig",
                            "CDVRHumanDetect", "CFaceMotionDetectConfig", "CCarParkingConfig",
                            "CIntelligentAlarmConfig", "CDiskConfig", "CRecordConfig", "CSnapConfig",
                            "CSnapScheduleConfig", "CUserManagerConfig", "CResumeDefaultConfig",
                            "COtherToolFunctionConfig", "CDigitalChannelConfig", "CDigitalChannelStatusConfig",
                            "CChannelModeConfig"};
    QStringList seen;
    for (QWidget *page : f->pages())
        seen << className(page);
    EXPECT_EQ(seen, order);
}

TEST_F(ConfigFrameTest, FunctionIdsShowTheirPagesAndPagesReturnToThePanel)
{
    CDeviceConfigWidget *f = frame();
    const struct
    {
        int id;
        const char *page;
    } map[] = {{17, "CNetworkConfig"},    {18, "CEncodeConfig"},        {19, "CPTZConfig"},
               {20, "CCameraParamConfig"}, {21, "cuartconfig"},          {22, "CExceptionHandling"},
               {23, "CVideoDetectConfig"}, {51, "CVideoDetectConfig"},   {24, "CVideoAnalyseConfig"},
               {25, "CFaceMotionDetectConfig"}, {26, "CCarParkingConfig"}, {27, "CAlarmInputConfig"},
               {28, "CAlarmOutputConfig"}, {29, "CIntelligentAlarmConfig"}, {30, "CDiskConfig"},
               {31, "CRecordConfig"},      {32, "CSnapConfig"},          {33, "CSystemConfig"},
               {34, "CSystemVersion"},     {36, "CUserManagerConfig"},   {37, "CResumeDefaultConfig"},
               {38, "COtherToolFunctionConfig"}, {40, "CDigitalChannelConfig"}, {41, "CChannelModeConfig"},
               {42, "CDigitalChannelStatusConfig"}, {43, "COutputModeConfig"}, {52, "CSnapScheduleConfig"},
               {54, "CDVRHumanDetect"}};
    for (const auto &entry : map) {
        SCOPED_TRACE(entry.id);
        f->onFunctionSelected(entry.id);
        EXPECT_EQ(className(f->currentPage()), QLatin1String(entry.page));
    }
    for (int id : {16, 35, 39, 44, 45, 50, 53, 55, -1}) {
        f->onFunctionSelected(id);
        EXPECT_EQ(className(f->currentPage()), QStringLiteral("CDVRHumanDetect")) << id << " shows nothing";
    }
    auto *human = qobject_cast<CDVRHumanDetect *>(f->currentPage());
    ASSERT_NE(human, nullptr);
    emit human->returnToMainPanel();
    EXPECT_TRUE(f->currentPage() == f->panel());

    f->onFunctionSelected(30);
    f->show();
    EXPECT_TRUE(f->currentPage() == f->panel()) << "coming back to the tab always shows the home panel";
}

TEST_F(ConfigFrameTest, BindingDecidesWhichPageStays)
{
    const long big = addOfflineDevice(16, 0, 0, 0);
    const long small = addOfflineDevice(2, 0, 0, 0);
    const long otherSmall = addOfflineDevice(1, 1, 0, 0);
    const long camera = addOfflineDevice(1, 0, 2, 0);
    const long foreign = addOfflineDevice(1, 0, 0, 3);
    CDeviceConfigWidget *f = frame();
    QSignalSpy changed(f, &CDeviceConfigWidget::deviceChanged);
    struct Case
    {
        const char *name;
        long fromDevice;
        int fromChannel;
        int function;
        long device;
        int channel;
        bool staysOnPage;
    };
    const Case cases[] = {
        {"a channel of a 16-channel recorder", small, 0, 18, big, 3, false},
        {"channel 0 of a small device of the same type", small, 0, 18, otherSmall, 0, true},
        {"a device item (channel -1)", small, 0, 18, otherSmall, -1, false},
        {"the bound pair again", small, 0, 18, small, 0, true},
        {"a vendor the frame cannot configure", small, 0, 18, foreign, 0, false},
        {"another device type on the digital channel page", small, 0, 40, camera, 0, false},
        {"the same type on the digital channel page", small, 0, 40, otherSmall, 0, true},
        {"any change on the snapshot page", small, 0, 32, otherSmall, 0, false},
        {"any change on the snapshot schedule page", small, 0, 52, small, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        f->onBindDeviceChannel(c.fromDevice, c.fromChannel);
        f->onFunctionSelected(c.function);
        QWidget *page = f->currentPage();
        changed.clear();
        f->onBindDeviceChannel(c.device, c.channel);
        EXPECT_EQ(f->currentPage() == page, c.staysOnPage);
        EXPECT_EQ(f->currentDevice(), c.device);
        EXPECT_EQ(f->currentChannel(), c.channel);
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.first().at(0).toLongLong(), c.device);
    }
}

TEST_F(ConfigFrameTest, TheFramesOwnBindSignalReachesFrameThenPanel)
{
    const long small = addOfflineDevice(2, 0, 0, 0);
    CDeviceConfigWidget *f = frame();
    emit f->bindDeviceChannel(small, 1);
    EXPECT_EQ(f->currentDevice(), small);
    EXPECT_EQ(f->panel()->boundDevice(), small);
    EXPECT_EQ(CConfigPageBase::_commonInfo.lDeviceID, small);
    EXPECT_EQ(CConfigPageBase::_commonInfo.nChannel, 1);
    EXPECT_EQ(CConfigPageBase::_commonInfo.nAnalogChnNum, 2);

    f->onUpdateDeviceDisconnectStatus(small + 100, 0);
    EXPECT_EQ(f->currentDevice(), small) << "another device's disconnection changes nothing";
    f->onUpdateDeviceDisconnectStatus(small, 0);
    EXPECT_EQ(f->currentDevice(), 0);
    EXPECT_TRUE(f->currentPage() == f->panel());
    EXPECT_FALSE(f->panel()->group(ConfigPanelGeneral)->isEnabled());
}

// A device that stops answering: its page's read times out and leaves nothing to save; the link's
// loss unbinds the frame, and the device's return binds it again, so that the panel's tiles work
// and the page reads the device once more.
TEST_F(ConfigFrameTest, ADeviceThatComesBackIsBoundAgain)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 1;
    startDevsim(options);
    const long device = m_devices[0];
    CDeviceConfigWidget *f = frame();
    CDeviceConfigPanel *panel = f->panel();
    f->show();
    emit f->bindDeviceChannel(device, -1);
    ASSERT_TRUE(waitFor([&] { return f->pendingReadCount() == 0 && panel->isEnabled(); }));

    ASSERT_EQ(m_devsim->control(QStringLiteral("freeze 1")), QStringLiteral("OK"));
    panel->group(ConfigPanelGeneral)->button(18)->click();
    auto *encode = qobject_cast<CEncodeConfig *>(f->currentPage());
    ASSERT_NE(encode, nullptr);
    ASSERT_TRUE(waitFor([&] { return notice() == QStringLiteral("Encode Get Config Timeout"); }, 15000));
    EXPECT_TRUE(encode->mediaTab()->isEnabled()) << "no overlay once the read has failed";
    EXPECT_FALSE(encode->applyButton()->isEnabled()) << "nothing was read, nothing can be saved";
    EXPECT_FALSE(encode->okButton()->isEnabled());
    EXPECT_TRUE(encode->cancelButton()->isEnabled());

    ASSERT_TRUE(waitFor([&] { return f->currentDevice() == 0; }, 30000)) << "the loss was never noticed";
    EXPECT_TRUE(f->currentPage() == panel);
    EXPECT_FALSE(panel->group(ConfigPanelGeneral)->isEnabled());

    ASSERT_EQ(m_devsim->control(QStringLiteral("thaw 1")), QStringLiteral("OK"));
    ASSERT_TRUE(waitFor([&] { return f->currentDevice() == device; }, 15000)) << "not bound again";
    EXPECT_EQ(f->currentChannel(), -1);
    ASSERT_TRUE(waitFor([&] { return f->pendingReadCount() == 0 && panel->isEnabled(); }))
        << "the panel never read the device again";
    for (ConfigPanelType group : {ConfigPanelGeneral, ConfigPanelAlarm, ConfigPanelStorage, ConfigPanelTool})
        EXPECT_TRUE(panel->group(group)->isEnabled()) << group;
    ASSERT_TRUE(panel->isButtonShown(18));

    panel->group(ConfigPanelGeneral)->button(18)->click();
    ASSERT_TRUE(f->currentPage() == encode);
    ASSERT_TRUE(waitFor([&] { return f->recordIsCurrent(encode->mediaTab()->recordBuffer()); }));
    EXPECT_TRUE(encode->applyButton()->isEnabled());
    EXPECT_TRUE(encode->okButton()->isEnabled());
}

TEST_F(ConfigFrameTest, AnswerFilterSizeChecksAndRelays)
{
    const long device = addOfflineDevice(2, 0, 0, 0);
    CDeviceConfigWidget *f = frame();
    f->onBindDeviceChannel(device, 0);
    // The panel's own fetch fails at once: past it before the spies.
    ASSERT_TRUE(waitFor([f] { return f->pendingReadCount() == 0; }));

    QSignalSpy updates(f, &CDeviceConfigWidget::updateConfig);
    QSignalSpy failures(f, &CDeviceConfigWidget::notifyUpdateConfigResult);
    QSignalSpy ddns(f, &CDeviceConfigWidget::updateDDNSStatus);
    QSignalSpy wifi(f, &CDeviceConfigWidget::getSeviceWifiDevices);
    QSignalSpy remote(f, &CDeviceConfigWidget::updateDigRemoteChannelConfig);
    QSignalSpy search(f, &CDeviceConfigWidget::updateDigRemoteChannelSearchDevice);
    QSignalSpy exported(f, &CDeviceConfigWidget::updateDeviceExportConfig);
    QSignalSpy users(f, &CDeviceConfigWidget::updateUserManagerInfo);
    struct Case
    {
        const char *name;
        long device;
        int channel;
        int type;
        int size;       // -2: no record at all
        int length;
        int result;
        int updates;    // updateConfig signals, and the result they carry
        int updateResult;
        int failures;
        QSignalSpy *relay;
    };
    const Case cases[] = {
        {"the bound pair, the right size", device, 0, 2, 3024, 3024, 1, 1, 1, 0, nullptr},
        {"another device", device + 1, 0, 2, 3024, 3024, 1, 0, 0, 0, nullptr},
        {"another channel", device, 1, 2, 3024, 3024, 1, 0, 0, 0, nullptr},
        {"one byte short", device, 0, 2, 3023, 3023, 1, 0, 0, 0, nullptr},
        {"one byte long", device, 0, 2, 3025, 3025, 1, 0, 0, 0, nullptr},
        {"far too short", device, 0, 2, 3000, 3000, 1, 0, 0, 0, nullptr},
        {"no size check", device, 0, 71, 4696, 4696, 1, 1, 1, 0, nullptr},
        {"no size check, and short of a record that is saved back", device, 0, 71, 100, 100, 1, 1, 0, 1, nullptr},
        {"a negative length", device, 0, 71, 100, -5, 1, 0, 0, 0, nullptr},
        {"no record", device, 0, 2, -2, 3024, 1, 0, 0, 0, nullptr},
        {"a failed answer", device, 0, 39, -2, 0, -3, 1, 0, 1, nullptr},
        {"alarm inputs with -1", device, 0, 50, 166952, 166952, -1, 1, 1, 0, nullptr},
        {"DDNS status, even failed", device, 0, 9, 44, 44, 0, 0, 0, 0, &ddns},
        {"Wi-Fi networks", device, 0, 22, 4484, 4484, 1, 0, 0, 0, &wifi},
        {"a remote channel of another channel", device, 3, 64, 216, 216, 1, 0, 0, 0, &remote},
        {"the recorder's search with channel -1", device, -1, 65, 16, -1, 1, 0, 0, 0, &search},
        {"account refresh", device, 0, 62, 721972, 721972, 1, 0, 0, 0, &users},
        {"export", device, 0, 69, 65608, 65608, 1, 1, 1, 0, &exported},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (QSignalSpy *spy : {&updates, &failures, &ddns, &wifi, &remote, &search, &exported, &users})
            spy->clear();
        const QByteArray record(c.size < 0 ? 0 : c.size, '\x11');
        postAnswer(c.device, c.channel, c.type, c.size == -2 ? nullptr : &record, c.length, c.result);
        EXPECT_EQ(updates.count(), c.updates);
        if (c.updates)
            EXPECT_EQ(updates.first().at(4).toInt(), c.updateResult);
        EXPECT_EQ(failures.count(), c.failures);
        for (QSignalSpy *spy : {&ddns, &wifi, &remote, &search, &exported, &users})
            EXPECT_EQ(spy->count(), spy == c.relay ? 1 : 0);
    }
    ASSERT_EQ(search.count(), 0);
    const QByteArray list(16, '\x22');
    postAnswer(device, -1, 65, &list, -1, 1);
    ASSERT_EQ(search.count(), 1);
    EXPECT_EQ(search.first().at(5).toInt(), -1) << "the search relay carries its own length";
}

TEST_F(ConfigFrameTest, SavesAreMatchedToWhatWasSent)
{
    startDevsim(1, 2);
    const long device = m_devices[0];
    CDeviceConfigWidget *f = frame();
    QSignalSpy saved(f, &CDeviceConfigWidget::notifySaveConfigResult);
    QSignalSpy storage(f, &CDeviceConfigWidget::updateSaveOpertionStorageInfoResult);
    QSignalSpy imported(f, &CDeviceConfigWidget::updateDeviceImportConfigResult);
    QSignalSpy email(f, &CDeviceConfigWidget::updateNetEmailTestResult);
    tarvik::test::OfflineWatch restart(m_facade);

    QByteArray record(16, '\0');
    f->onSaveDeviceConfig(20, record.data(), record.size());
    EXPECT_EQ(f->pendingSaveCount(), 0) << "nothing goes out without a bound device";
    EXPECT_TRUE(notice().contains(QStringLiteral("No device is selected"))) << qPrintable(notice());

    f->onBindDeviceChannel(device, -1);
    postSaved(device, -1, 20, 1);
    EXPECT_EQ(saved.count(), 0) << "a result nobody asked for is ignored";

    f->onSaveDeviceConfig(20, record.data(), record.size());
    ASSERT_TRUE(waitFor([&] { return saved.count() == 1; }));
    EXPECT_EQ(saved.first().at(1).toInt(), 1);
    postSaved(device, -1, 20, 1);
    EXPECT_EQ(saved.count(), 1) << "each save has one result";

    QByteArray test(716, '\0');
    EXPECT_EQ(f->saveDeviceConfigDirect(device, -1, 6, test.data(), test.size()), 1);
    ASSERT_TRUE(waitFor([&] { return email.count() == 1; }));
    EXPECT_EQ(saved.count(), 1) << "the e-mail test result goes to its relay only";

    // A frozen device answers nothing: the results the test posts are the only ones for now.
    QByteArray disks = deviceRecord(device, 36, -1);
    QByteArray exportRecord(65608, '\0');
    ASSERT_EQ(m_devsim->control(QStringLiteral("freeze 1")).left(2), QStringLiteral("OK"));
    f->onSaveDeviceConfig(36, disks.data(), disks.size());
    f->saveDeviceConfigDirect(device, -1, 69, exportRecord.data(), exportRecord.size());
    postSaved(device, -1, 36, -100);
    postSaved(device, -1, 69, -100);
    ASSERT_EQ(storage.count(), 1);
    EXPECT_EQ(storage.first().at(3).toInt(), -100);
    ASSERT_EQ(imported.count(), 1);
    EXPECT_EQ(imported.first().at(3).toInt(), -100);
    // The device's own late answers, which match no save any more.
    QSignalSpy late(m_facade, &CGlobalLogic::deviceConfigSaved);
    const auto lateAnswered = [&] {
        QSet<int> types;
        for (const QList<QVariant> &answer : qAsConst(late)) {
            if (answer.at(0).toLongLong() == device)
                types.insert(answer.at(2).toInt());
        }
        return types.contains(36) && types.contains(69);
    };
    ASSERT_EQ(m_devsim->control(QStringLiteral("thaw 1")).left(2), QStringLiteral("OK"));
    ASSERT_TRUE(waitFor(lateAnswered, 15000)) << "the device answered both saves";
    EXPECT_EQ(storage.count(), 1) << "the late real answers match no save any more";
    EXPECT_EQ(imported.count(), 1);
    EXPECT_TRUE(tarvik::test::ModalAnswerer::instance().takeSeenTexts().isEmpty())
        << "neither asks to restart";
    EXPECT_EQ(saved.count(), 1);
    // The maintenance page has the device restart after an import answered -100.
    ASSERT_TRUE(restart.waitRestarted(device));
    f->onBindDeviceChannel(device, -1);   // the restart unbound the frame

    QByteArray names(Tulmo_OutputModeSize, 'x');
    f->onSaveDeviceConfig(42, names.data(), names.size());
    ASSERT_TRUE(waitFor([&] { return notice() == QStringLiteral("channel name is too long"); }));
    EXPECT_EQ(saved.count(), 1) << "a name too long has its own notice only";
    EXPECT_EQ(f->pendingSaveCount(), 0);
}

TEST_F(ConfigFrameTest, PicturesGoToTheRuleThatAskedThenToEveryone)
{
    startDevsim(1, 1);
    CDeviceConfigWidget *f = frame();
    f->onBindDeviceChannel(m_devices[0], 0);
    ASSERT_TRUE(waitFor([f] { return f->pendingReadCount() == 0; }));
    QSignalSpy rule(f, &CDeviceConfigWidget::updateRuleCapturePic);
    QSignalSpy plain(f, &CDeviceConfigWidget::updateCapturePic);
    f->onCatchRulePicture(4);
    f->onCapturePictureByDeviceConfig(9, 0, 0, QStringLiteral("/tmp/a.jpg"));
    f->onCapturePictureByDeviceConfig(9, 0, 0, QStringLiteral("/tmp/b.jpg"));
    ASSERT_EQ(rule.count(), 1);
    EXPECT_EQ(rule.first().at(1).toInt(), 4);
    ASSERT_EQ(plain.count(), 1);
    EXPECT_EQ(plain.first().at(0).toString(), QStringLiteral("/tmp/b.jpg"));
    // The device's own picture comes after the ones above: the rule took its picture already.
    ASSERT_TRUE(waitFor([&] { return plain.count() == 2; }, 15000));
    EXPECT_EQ(rule.count(), 1);
}

// A rule's snapshot that fails, at the device or at once, answers no rule: the next snapshot, an
// ordinary one, reaches everyone.
TEST_F(ConfigFrameTest, AFailedRulePictureLeavesTheNextPictureToEveryone)
{
    startDevsim(1, 1);
    const long online = m_devices[0];
    const long offline = addOfflineDevice(1, 0, 0, 0);
    CDeviceConfigWidget *f = frame();
    QSignalSpy rule(f, &CDeviceConfigWidget::updateRuleCapturePic);
    QSignalSpy plain(f, &CDeviceConfigWidget::updateCapturePic);
    QSignalSpy failed(m_facade, &CGlobalLogic::capturePictureByDeviceConfigFailed);
    const struct
    {
        const char *what;
        long device;
        const char *control;
    } cases[] = {{"the device refuses the stream", online, "refuse 1 -1"}, {"the device is offline", offline, nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        rule.clear();
        plain.clear();
        f->onBindDeviceChannel(c.device, 0);
        ASSERT_TRUE(waitFor([f] { return f->pendingReadCount() == 0; }));
        if (c.control) {
            ASSERT_EQ(m_devsim->control(QLatin1String(c.control)), QStringLiteral("OK"));
            const int before = failed.count();
            f->onCatchRulePicture(4);
            ASSERT_TRUE(waitFor([&] { return failed.count() == before + 1; }, 10000));
        } else {
            f->onCatchRulePicture(4);
        }
        f->onBindDeviceChannel(online, 0);
        ASSERT_TRUE(waitFor([f] { return f->pendingReadCount() == 0; }));
        f->onCatchPicture();
        ASSERT_TRUE(waitFor([&] { return plain.count() == 1; }, 15000));
        EXPECT_EQ(rule.count(), 0);
    }
}
