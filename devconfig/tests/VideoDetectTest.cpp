// The video detect container and its camera masking and video loss tabs against a simulated
// recorder: the tab row by the ability bytes, edits read back from the device, a level no item
// shows, refused and unread saves, the enable rule, foreign answers and the unedited round trip.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <initializer_list>
#include <gtest/gtest.h>

#include "AlarmLinkageFixture.h"
#include "ConfigFixture.h"
#include "ModalAnswerer.h"
#include "devconfig/CDeviceConfigPanel.h"
#include "devconfig/alarms/CAlarmLinkageEditor.h"
#include "devconfig/alarms/CCheckGroupWidget.h"
#include "devconfig/alarms/CPTZActivationEditor.h"
#include "devconfig/alarms/CVDBlindDetect.h"
#include "devconfig/alarms/CVDMotionDetect.h"
#include "devconfig/alarms/CVDVideoLoss.h"
#include "devconfig/alarms/CVideoDetectConfig.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CVDBlindDetect.h"
#include "ui_CVDVideoLoss.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::ModalAnswerer;
using tarvik::test::OwnedRange;
using tarvik::test::RoundTrip;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

constexpr int kVideoDetect = 23;
const QString kNotRead =
    QStringLiteral("Save Config The settings shown were not read from this device: nothing was saved");
const QString kMaskingSaved = QStringLiteral("Camera Masking Save Config Success");
const QString kLossSaved = QStringLiteral("Video Loss Detect Save Config Success");

const Tulmo_ShelterAlarmEntry &masking(const QByteArray &record)
{
    return *reinterpret_cast<const Tulmo_ShelterAlarmEntry *>(record.constData() + Tulmo_DetectionEntryOffset);
}

const Tulmo_VideoLossAlarmEntry &loss(const QByteArray &record)
{
    return *reinterpret_cast<const Tulmo_VideoLossAlarmEntry *>(record.constData() + Tulmo_DetectionEntryOffset);
}

// The button of channel `index` (0-based) of a channel group.
QToolButton *channelButton(CCheckGroupWidget *group, int index)
{
    for (QToolButton *button : group->findChildren<QToolButton *>(QStringLiteral("CheckButton"))) {
        if (button->text() == QString::number(index + 1))
            return button;
    }
    return nullptr;
}

QStringList captions(const QTabWidget *tabs)
{
    QStringList list;
    for (int i = 0; i < tabs->count(); ++i)
        list << tabs->tabText(i);
    return list;
}

bool sameSheet(const tagTulmo_WorkSheet &a, const tagTulmo_WorkSheet &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

class VideoDetectTest : public ConfigTest
{
protected:
    CVideoDetectConfig *container() { return qobject_cast<CVideoDetectConfig *>(frame()->pageOfFunction(kVideoDetect)); }

    // The container for the device and channel from the home panel, its first tab read.
    CVideoDetectConfig *open(long device, int channel)
    {
        auto *page = qobject_cast<CVideoDetectConfig *>(openFromPanel(device, channel, kVideoDetect));
        EXPECT_NE(page, nullptr) << "no Video Detect button";
        if (page && page->tabWidget()->count() > 0) {
            auto *tab = qobject_cast<CConfigPageBase *>(page->tabWidget()->currentWidget());
            EXPECT_TRUE(tab && waitForAnswer(tab)) << "the first tab's record never arrived";
        }
        return page;
    }

    // Back to the home panel with its read done, a control command for the tab's read, and the
    // container shown again.
    void reopen(const char *command)
    {
        CDeviceConfigWidget *f = frame();
        f->onReturnMainPanel();
        ASSERT_TRUE(waitFor([&] { return f->pendingReadCount() == 0 && f->panel()->isEnabled(); }));
        if (command)
            ASSERT_EQ(m_devsim->control(QLatin1String(command)), QStringLiteral("OK"));
        f->onFunctionSelected(kVideoDetect);
    }
};

TEST_F(VideoDetectTest, TabsFollowTheAbilityBytes)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 3;
    Devsim::Profile none;
    none.abilityClear = {13, 14, 15};
    none.abilitySet = {23};   // the home panel still offers the function
    Devsim::Profile maskingOnly;
    maskingOnly.abilityClear = {13, 15};
    options.profiles.insert(1, none);
    options.profiles.insert(2, maskingOnly);
    startDevsim(options);
    CDeviceConfigWidget *f = frame();

    CVideoDetectConfig *c = open(m_devices[0], -1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->tabWidget()->count(), 0);
    expectIdleWithoutTabs(c, kVideoDetect);

    ASSERT_EQ(open(m_devices[1], -1), c);
    EXPECT_EQ(captions(c->tabWidget()), QStringList({"Camera Masking"}));
    EXPECT_EQ(c->tabWidget()->currentIndex(), 0);
    EXPECT_EQ(c->motionDetect(), nullptr);
    EXPECT_EQ(c->videoLoss(), nullptr);
    CVDBlindDetect *blind = c->blindDetect();
    ASSERT_NE(blind, nullptr);

    ASSERT_EQ(open(m_devices[2], -1), c);
    EXPECT_EQ(captions(c->tabWidget()), QStringList({"Motion Detect", "Camera Masking", "Video Loss"}));
    EXPECT_EQ(c->tabWidget()->currentIndex(), 0);
    EXPECT_EQ(c->blindDetect(), blind) << "a tab is made once";
    ASSERT_NE(c->motionDetect(), nullptr);
    ASSERT_NE(c->videoLoss(), nullptr);
    EXPECT_EQ(c->tabWidget()->widget(0), c->motionDetect());
    c->tabWidget()->setCurrentIndex(2);
    EXPECT_TRUE(waitForAnswer(c->videoLoss())) << "a tab switched to reads its record";

    // The picture comes back to the motion tab, which opens its region dialog over it.
    c->tabWidget()->setCurrentIndex(0);
    ASSERT_TRUE(waitForAnswer(c->motionDetect()));
    QStringList opened;
    ModalAnswerer::instance().setDialogHandler([&](QWidget *window) {
        opened << window->objectName();
        return false;
    });
    emit f->updateCapturePic(QStringLiteral("/no/such/picture.jpg"));
    ModalAnswerer::instance().setDialogHandler(nullptr);
    EXPECT_EQ(opened, QStringList({"BoxDialog_CJQAreaSelect"})) << "entry 0 has human detection on";
    QSignalSpy asked(c, &CVideoDetectConfig::catchPicture);
    emit c->motionDetect()->catchPicture();
    EXPECT_EQ(asked.count(), 1);

    // A device with fewer tabs after: the row shrinks, the made tabs stay.
    CVDVideoLoss *videoLoss = c->videoLoss();
    ASSERT_EQ(open(m_devices[1], -1), c);
    EXPECT_EQ(captions(c->tabWidget()), QStringList({"Camera Masking"}));
    EXPECT_EQ(c->videoLoss(), videoLoss);
}

TEST_F(VideoDetectTest, MaskingTabSavesItsEditsAndKeepsALevelNoItemShows)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 1;
    Devsim::Profile profile;
    profile.abilityClear = {13};
    profile.alarmOutputs = 2;
    profile.setInt(48, 1, offsetof(SHELTER_ALARM_CONFIG_INFO, blind) + offsetof(Tulmo_ShelterAlarmEntry, sensitivity), 9);
    options.profiles.insert(1, profile);
    startDevsim(options);
    const long device = m_devices[0];

    CVideoDetectConfig *c = open(device, 0);
    ASSERT_NE(c, nullptr);
    CVDBlindDetect *tab = c->blindDetect();
    ASSERT_EQ(c->tabWidget()->currentWidget(), tab);
    Ui::CVDBlindDetect *ui = tab->form();
    const QByteArray before = deviceRecord(device, 48, 0);
    EXPECT_TRUE(ui->checkBoxEnable->isChecked());
    EXPECT_EQ(ui->comboBoxSensitivity->currentIndex(), masking(before).sensitivity - 1);
    EXPECT_EQ(ui->comboBoxSensitivity->count(), 6);
    EXPECT_EQ(ui->lineEditRecordDelay->text(), QString::number(masking(before).linkage.recordDelay));

    ui->comboBoxSensitivity->setCurrentIndex(4);
    channelButton(ui->alarmOutFrame, 1)->click();
    channelButton(ui->recordFrame, 2)->click();
    ui->lineEditRecordDelay->setText(QStringLiteral("45"));
    ui->lineEditAlarmOutDelay->setText(QStringLiteral("100"));
    EXPECT_EQ(applyAndWait(c->applyButton()), kMaskingSaved);

    const QByteArray after = deviceRecord(device, 48, 0);
    const Tulmo_ShelterAlarmEntry &e = masking(after);
    EXPECT_EQ(e.enable, 1);
    EXPECT_EQ(e.sensitivity, 5);
    EXPECT_EQ(e.linkage.alarmOutChannels[0], 1);
    EXPECT_EQ(e.linkage.alarmOutChannels[1], 1);
    EXPECT_EQ(e.linkage.alarmOutOn, 1);
    EXPECT_EQ(e.linkage.recordChannels[0], 1);
    EXPECT_EQ(e.linkage.recordChannels[2], 1);
    EXPECT_EQ(e.linkage.recordDelay, 45);
    EXPECT_EQ(e.linkage.alarmOutDelay, 100);
    EXPECT_TRUE(sameSheet(e.linkage.workSheet, masking(before).linkage.workSheet));
    EXPECT_EQ(std::memcmp(after.constData(), before.constData(), Tulmo_DetectionEntryOffset), 0)
        << "the head is the device's";

    // Channel 1 holds a level no item shows: none is selected and it goes back as it came.
    ASSERT_EQ(open(device, 1), c);
    EXPECT_EQ(ui->comboBoxSensitivity->currentIndex(), -1);
    EXPECT_EQ(applyAndWait(c->applyButton()), kMaskingSaved);
    EXPECT_EQ(masking(deviceRecord(device, 48, 1)).sensitivity, 9);
    ui->comboBoxSensitivity->setCurrentIndex(1);
    EXPECT_EQ(applyAndWait(c->applyButton()), kMaskingSaved);
    EXPECT_EQ(masking(deviceRecord(device, 48, 1)).sensitivity, 2);
    EXPECT_EQ(masking(deviceRecord(device, 48, 0)).sensitivity, 5) << "another channel's entry stays";
}

TEST_F(VideoDetectTest, VideoLossTabSavesOnLargeRecordersAndWithoutAlarmOutputs)
{
    const struct
    {
        const char *name;
        int channels;
        int outputs;
    } cases[] = {{"80 channels", 80, 2}, {"no alarm outputs", 4, 0}};
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    for (int i = 0; i < 2; ++i) {
        Devsim::Profile profile;
        profile.abilityClear = {13, 14};
        profile.analog = cases[i].channels;
        profile.alarmOutputs = cases[i].outputs;
        options.profiles.insert(i + 1, profile);
    }
    startDevsim(options);
    for (int i = 0; i < 2; ++i) {
        const auto &k = cases[i];
        SCOPED_TRACE(k.name);
        const long device = m_devices[i];
        CVideoDetectConfig *c = open(device, 0);
        ASSERT_NE(c, nullptr);
        CVDVideoLoss *tab = c->videoLoss();
        ASSERT_EQ(c->tabWidget()->currentWidget(), tab);
        Ui::CVDVideoLoss *ui = tab->form();
        const QByteArray before = deviceRecord(device, 49, 0);

        EXPECT_EQ(ui->labelAlarmOut->isVisible(), k.outputs > 0);
        EXPECT_EQ(ui->lineEditAlarmOutDelay->isVisible(), k.outputs > 0);
        EXPECT_EQ(ui->recordFrame->count(), k.channels);
        const int ptzItems = qMin(k.channels, 64);
        ASSERT_EQ(ui->comboBoxPTZActivitionChannel->count(), ptzItems);

        channelButton(ui->recordFrame, k.channels - 1)->click();
        ui->comboBoxPTZActivitionChannel->setCurrentIndex(ptzItems - 1);
        ui->comboBoxPTZActionOpr->setCurrentIndex(CPTZActivationEditor::Preset);
        ui->lineEditPTZActivitionParam->clear();
        QTest::keyClicks(ui->lineEditPTZActivitionParam, QStringLiteral("7"));
        ui->comboBoxSendEmail->setCurrentIndex(1);
        EXPECT_EQ(applyAndWait(c->applyButton()), kLossSaved);

        const QByteArray after = deviceRecord(device, 49, 0);
        const Tulmo_VideoLossAlarmEntry &e = loss(after);
        EXPECT_EQ(e.linkage.recordChannels[k.channels - 1], 1);
        EXPECT_EQ(e.linkage.recordChannels[0], 1);
        EXPECT_EQ(e.linkage.ptz[ptzItems - 1].action, CPTZActivationEditor::Preset);
        EXPECT_EQ(e.linkage.ptz[ptzItems - 1].number, 7);
        EXPECT_EQ(e.linkage.ptz[0].action, loss(before).linkage.ptz[0].action);
        EXPECT_EQ(e.linkage.sendEmail, 1);
        EXPECT_EQ(e.linkage.ptzOn, 1);
        EXPECT_EQ(e.linkage.alarmOutOn, k.outputs > 0 ? 1 : 0);
        EXPECT_EQ(e.linkage.alarmOutDelay, loss(before).linkage.alarmOutDelay) << "checked while hidden, kept";
        EXPECT_TRUE(sameSheet(e.linkage.workSheet, loss(before).linkage.workSheet)) << "the PTZ pairs end before it";
        EXPECT_EQ(std::memcmp(after.constData(), before.constData(), Tulmo_DetectionEntryOffset), 0);
    }
}

TEST_F(VideoDetectTest, RefusedAndUnreadSavesSendNothing)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 1;
    Devsim::Profile profile;
    profile.abilityClear = {13};
    options.profiles.insert(1, profile);
    startDevsim(options);
    const long device = m_devices[0];
    CDeviceConfigWidget *f = frame();

    CVideoDetectConfig *c = open(device, 0);
    ASSERT_NE(c, nullptr);
    CVDBlindDetect *tab = c->blindDetect();
    Ui::CVDBlindDetect *ui = tab->form();
    QSignalSpy handed(tab, &CConfigPageBase::saveConfig);
    const QByteArray stored = deviceRecord(device, 48, 0);

    // A delay the check refuses: its notice, nothing sent, and OK keeps the tab.
    ui->lineEditRecordDelay->setText(QStringLiteral("5"));
    FancyMessageBox::showMessage(QString());
    c->applyButton()->click();
    EXPECT_EQ(notice(), QStringLiteral("The time of record delay must be more than the 10!"));
    EXPECT_EQ(f->pendingSaveCount(), 0);
    EXPECT_EQ(handed.count(), 0);
    EXPECT_EQ(deviceRecord(device, 48, 0), stored);
    FancyMessageBox::showMessage(QString());
    c->okButton()->click();
    EXPECT_EQ(notice(), QStringLiteral("The time of record delay must be more than the 10!"));
    EXPECT_EQ(f->currentPage(), static_cast<QWidget *>(c));
    EXPECT_EQ(ui->lineEditRecordDelay->text(), QStringLiteral("5"));
    EXPECT_EQ(f->pendingSaveCount(), 0);

    const auto expectRefused = [&](const char *why) {
        SCOPED_TRACE(why);
        FancyMessageBox::showMessage(QString());
        EXPECT_FALSE(c->applyButton()->isEnabled());
        EXPECT_FALSE(c->okButton()->isEnabled());
        // Behind the grey button the save still refuses.
        c->onApply();
        EXPECT_EQ(notice(), kNotRead);
        EXPECT_EQ(handed.count(), 0);
        EXPECT_EQ(f->pendingSaveCount(), 0);
    };
    // A new binding whose answer is still on its way: the tab holds channel 0's record.
    emit f->bindDeviceChannel(device, 1);
    reopen("delay 1 2500");
    expectRefused("answer pending");
    ASSERT_TRUE(waitForAnswer(tab));
    reopen("refuse 1 -15");
    ASSERT_TRUE(waitFor([&] { return f->pendingReadCount() == 0; }));
    expectRefused("read refused");

    // Unchecked, everything but the box is disabled, and the save still goes with enable 0.
    ASSERT_EQ(open(device, 0), c);
    ASSERT_TRUE(ui->checkBoxEnable->isChecked());
    ui->checkBoxEnable->setChecked(false);
    for (QWidget *w : std::initializer_list<QWidget *>{ui->comboBoxSensitivity, ui->lineEditRecordDelay,
                                                       ui->toolButtonPeriodSetting, ui->recordFrame,
                                                       ui->comboBoxPTZActivitionChannel, ui->comboBoxSendEmail, ui->label})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(ui->checkBoxEnable->isEnabled());
    EXPECT_EQ(applyAndWait(c->applyButton()), kMaskingSaved);
    const QByteArray saved = deviceRecord(device, 48, 0);
    EXPECT_EQ(masking(saved).enable, 0);
    EXPECT_EQ(masking(saved).sensitivity, masking(stored).sensitivity);
    EXPECT_EQ(masking(saved).linkage.recordDelay, masking(stored).linkage.recordDelay);
    ui->checkBoxEnable->setChecked(true);
    EXPECT_TRUE(ui->comboBoxSensitivity->isEnabled());
}

TEST_F(VideoDetectTest, AnswersForAnotherChannelOrDeviceChangeNothing)
{
    startDevsim(Devsim::withoutVideo());
    const long device = m_devices[0];
    CVideoDetectConfig *c = open(device, 0);
    ASSERT_NE(c, nullptr);
    c->tabWidget()->setCurrentIndex(1);
    ASSERT_TRUE(waitForAnswer(c->blindDetect()));
    c->tabWidget()->setCurrentIndex(2);
    ASSERT_TRUE(waitForAnswer(c->videoLoss()));

    const struct
    {
        const char *name;
        long device;
        int channel;
    } foreign[] = {{"another channel", device, 1}, {"the whole device", device, -1}, {"another device", device + 1000, 0}};
    for (CConfigPageBase *tab : std::initializer_list<CConfigPageBase *>{c->blindDetect(), c->videoLoss()}) {
        SCOPED_TRACE(tab->metaObject()->className());
        auto *delay = tab->findChild<QLineEdit *>(QStringLiteral("lineEditRecordDelay"));
        auto *enable = tab->findChild<QCheckBox *>(QStringLiteral("checkBoxEnable"));
        ASSERT_TRUE(delay && enable);
        const QString shownDelay = delay->text();
        const bool shownEnable = enable->isChecked();
        // What a foreign answer would bring, written where the tab reads.
        char *record = tab->recordBuffer();
        const int linkageAt = tab->configType() == 48 ? Tulmo_ShelterLinkageOffset : Tulmo_VideoLossLinkageOffset;
        CAlarmLinkageEditor::linkageAt(record, linkageAt)->recordDelay = 277;
        record[Tulmo_DetectionEntryOffset] = shownEnable ? 0 : 1;
        for (const auto &k : foreign) {
            SCOPED_TRACE(k.name);
            tab->onUpdateConfig(tab->configType(), k.device, k.channel, record, 1);
            EXPECT_EQ(delay->text(), shownDelay);
            EXPECT_EQ(enable->isChecked(), shownEnable);
        }
        tab->onUpdateConfig(tab->configType() == 48 ? 49 : 48, device, 0, record, 1);
        EXPECT_EQ(delay->text(), shownDelay) << "nor another type";
        tab->onUpdateConfig(tab->configType(), device, 0, record, 1);
        EXPECT_EQ(delay->text(), QStringLiteral("277")) << "its own answer does";
    }
}

class VideoDetectRoundTripTest : public VideoDetectTest
{
protected:
    ::testing::AssertionResult trip(CConfigPageBase *page, int linkageOffset, QVector<OwnedRange> own)
    {
        const int digital = 48, analog = 32, outputs = 4;
        RoundTrip t;
        t.page = page;
        t.type = page->configType();
        t.channel = 0;
        t.owned = {OwnedRange::keptInt32(offsetof(tagTulmo_DetectionHead, digitalChannels), digital),
                   OwnedRange::keptInt32(offsetof(tagTulmo_DetectionHead, analogChannels), analog),
                   OwnedRange::keptInt32(offsetof(tagTulmo_DetectionHead, alarmOutputs), outputs),
                   OwnedRange::kept(0, QByteArray(6, 1), QByteArray(6, 1))};
        t.owned += own;
        t.owned += tarvik::test::alarmLinkageRanges(linkageOffset, CAlarmLinkageEditor::channelCount(digital, analog),
                                                    outputs);
        return uneditedRoundTrip(t);
    }
};

TEST_F(VideoDetectRoundTripTest, MaskingRecordGoesBackAsReceivedApartFromItsOwnFields)
{
    // A level from the device goes back as it came, whether an item shows it or not.
    EXPECT_TRUE(trip(new CVDBlindDetect(frame()), Tulmo_ShelterLinkageOffset,
                     {OwnedRange::flag(Tulmo_DetectionEntryOffset),
                      OwnedRange::same(Tulmo_DetectionEntryOffset + offsetof(Tulmo_ShelterAlarmEntry, sensitivity), 4)}));
}

TEST_F(VideoDetectRoundTripTest, VideoLossRecordGoesBackAsReceivedApartFromItsOwnFields)
{
    EXPECT_TRUE(trip(new CVDVideoLoss(frame()), Tulmo_VideoLossLinkageOffset,
                     {OwnedRange::flag(Tulmo_DetectionEntryOffset)}));
}
