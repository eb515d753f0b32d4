// The plate detection tab: the plate settings it hands the plate dialog at every answer and
// takes back last when it saves, the rows its record's head shows, and, against a simulated
// recorder, the plate dialog opened on the channel's picture from the intelligent alarm page.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include "ConfigFixture.h"
#include "DetectionTabFixture.h"
#include "ModalAnswerer.h"
#include "devconfig/alarms/CAlarmPeriod.h"
#include "devconfig/detection/CChannelEnableCombo.h"
#include "devconfig/detection/CIntelligentAlarmConfig.h"
#include "devconfig/detection/CLPRConfig.h"
#include "devconfig/detection/CLPRDetectConfig.h"
#include "facade/tests/FacadeFixture.h"
#include "devconfig/detection/PictureArea.h"
#include "widgets/FancyMessageBox.h"
#include "MouseDrive.h"
#include "ui_CLPRConfig.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::ModalAnswerer;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

// Byte offset of the plate settings inside a whole record: where the entry starts plus where
// plateDetect lies in that entry. The tests use it to cut the settings out of a raw record and to
// tell whether a changed byte belongs to them.
constexpr int kPlateAt = Tulmo_DetectionEntryOffset + int(offsetof(Tulmo_PlateCheckEntry, plateDetect));
constexpr int kPlateSize = int(sizeof(tagTulmo_PlateDetectCfg));
const QString kSaved = QStringLiteral(" Save Config Success");

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// Offsets where two records differ.
QVector<int> changed(const QByteArray &a, const QByteArray &b)
{
    QVector<int> at;
    // The comparison stops at the shorter record, so an empty result says that the common bytes
    // agree and says nothing about a difference in length.
    for (int i = 0; i < qMin(a.size(), b.size()); ++i) {
        if (a[i] != b[i])
            at << i;
    }
    return at;
}

// Returns a reference into the bytes of the record, not a copy. When the argument is a temporary,
// the reference may be used only within the same full expression.
const tagTulmo_PlateDetectCfg &plateOf(const QByteArray &record)
{
    return reinterpret_cast<const Tulmo_PlateCheckEntry *>(record.constData() + Tulmo_DetectionEntryOffset)
        ->plateDetect;
}

} // namespace

// Two ways of testing share this fixture. The first three tests build bytes with record(), pass
// them to load() and read the outcome from buffer() or recordBuffer(). The last one starts a
// simulated recorder and reaches the tab through openPlateTab(), and its local variable tab hides
// the method of that name.
class PlateDetectTabTest : public tarvik::test::DetectionTabTest<CLPRDetectConfig>
{
protected:
    void SetUp() override
    {
        DetectionTabTest::SetUp();
        // Qt has to know a pointer type such as char * by name before it can carry it as an
        // argument of a queued signal or record it in a signal spy.
        qRegisterMetaType<char *>("char*");
    }
    void TearDown() override
    {
        // The handler set by the last test captures that test's local variables by reference,
        // while the answerer is a shared instance that outlives them. It is cleared before the
        // base class tears down, so no window that shows up there can call into variables that are
        // gone.
        ModalAnswerer::instance().setDialogHandler(nullptr);
        DetectionTabTest::TearDown();
    }

    // A plate record of `channels` channels and `outputs` alarm outputs whose delays a save
    // accepts, detection on, and plate settings with markers in the device's own bytes.
    static QByteArray record(int channels, int outputs)
    {
        QByteArray bytes(int(sizeof(PLATE_CHECK_ALARM_CONFIG_INFO)), '\0');
        auto *r = reinterpret_cast<PLATE_CHECK_ALARM_CONFIG_INFO *>(bytes.data());
        // The counts are stored after this fill, so they win over the ones wherever the two
        // overlap. RowsFollowTheHeadAndHiddenRowsKeepTheirRules later clears hddRecord to get a
        // head without recording.
        std::memset(&r->head, 1, 6);
        r->head.analogChannels = channels;
        r->head.alarmOutputs = outputs;
        auto *e = reinterpret_cast<Tulmo_PlateCheckEntry *>(r->plateCheck);
        e->enable = 1;
        auto *plate = reinterpret_cast<unsigned char *>(&e->plateDetect);
        // Each byte is one higher than the byte before it, so settings copied from a shifted
        // offset don't match. The named fields have to be written after this loop, or the markers
        // would overwrite them.
        for (int i = 0; i < kPlateSize; ++i)
            plate[i] = static_cast<unsigned char>(0x30 + i);
        e->plateDetect.province = 5;
        e->plateDetect.city = 3;
        e->plateDetect.maxWidth = 200;
        e->plateDetect.minWidth = 90;
        // The save demands a record delay above 10, so 30 passes. A test that wants a refused save
        // lowers this value itself.
        e->linkage.recordDelay = 30;
        e->linkage.alarmOutDelay = 60;
        return bytes;
    }
    CLPRDetectConfig *tab() const { return m_tab.get(); }
    Ui::CLPRConfig *dialogForm() const { return tab()->plateDialog()->form(); }

    // The intelligent alarm page bound to `channel` of the first device, on its plate tab with
    // that channel's answer.
    CLPRDetectConfig *openPlateTab(int channel)
    {
        CDeviceConfigWidget *f = frame();
        // The panel opens function 17 first, which brings up the frame for this device and
        // channel. Function 29 is then selected on the frame directly.
        openFromPanel(m_devices[0], channel, 17);
        // Function 29 has no panel button.
        f->onFunctionSelected(29);
        auto *page = qobject_cast<CIntelligentAlarmConfig *>(f->currentPage());
        // The fatal ASSERT macros work only in functions returning void, so a failure is noted
        // here and reported to the caller as a null pointer, which the caller has to check.
        EXPECT_NE(page, nullptr);
        if (!page || !page->plateDetect())
            return nullptr;
        EXPECT_EQ(page->tabWidget()->currentWidget(), page->plateDetect());
        // Without this wait a test could read or edit the controls before the channel's record has
        // arrived, and the answer would then overwrite its edits.
        EXPECT_TRUE(waitForAnswer(page->plateDetect()));
        return page->plateDetect();
    }

};

// Three rounds over the same stored record: an accepted save, a refused save and a reload. Each
// checks the dialog's held record and the tab's buffer separately, since the two are meant to
// differ between the dialog's OK and the save.
TEST_F(PlateDetectTabTest, EveryAnswerReplacesTheDialogsCopyAndASaveTakesItBackLast)
{
    const QByteArray stored = record(4, 2);
    load(stored);
    CLPRConfig *dialog = tab()->plateDialog();
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_EQ(std::memcmp(&dialog->heldRecord(), stored.constData() + kPlateAt, kPlateSize), 0);
    EXPECT_EQ(dialogForm()->comboBoxProvinceName->currentText(), utf8("安徽省_皖"));
    EXPECT_EQ(dialogForm()->comboBoxCityName->currentText(), utf8("淮南市_D"));
    EXPECT_EQ(dialogForm()->lineEditMaxWidth->text(), "200");

    // The dialog's change reaches the buffer only with the save.
    dialogForm()->comboBoxCityName->setCurrentIndex(0);
    dialogForm()->lineEditMinWidth->setText("120");
    // OK moves the controls into the dialog's held record and no further. The widths 200 and 120
    // pass its range check, so from here the dialog holds city 0 while the buffer still holds city
    // 3.
    dialog->onOK();
    EXPECT_EQ(plateOf(buffer()).city, 3);
    ASSERT_TRUE(save());
    EXPECT_EQ(plateOf(buffer()).city, 0);
    EXPECT_EQ(plateOf(buffer()).minWidth, 120);
    // Comparing the whole structure covers the marker bytes as well, so a save that copied only
    // the edited fields over wrong neighbours would fail here.
    EXPECT_EQ(std::memcmp(&plateOf(buffer()), &dialog->heldRecord(), kPlateSize), 0);

    // A save a delay check stops takes nothing from the dialog.
    load(stored);
    dialogForm()->lineEditMaxWidth->setText("150");
    // The widths 150 and 90 are acceptable, so the dialog really holds 150 now. Otherwise the
    // buffer's 200 further down would prove nothing about the refused save.
    dialog->onOK();
    tab()->form().lineEditRecordDelay->setText("5");
    EXPECT_FALSE(save());
    EXPECT_EQ(notice(), "The time of record delay must be more than the 10!");
    EXPECT_EQ(plateOf(buffer()).maxWidth, 200);

    // A reload before a save discards what the dialog holds.
    load(stored);
    EXPECT_EQ(dialog->heldRecord().maxWidth, 200);
    EXPECT_EQ(dialogForm()->lineEditMaxWidth->text(), "200");
    ASSERT_TRUE(save());
    EXPECT_EQ(std::memcmp(&plateOf(buffer()), stored.constData() + kPlateAt, kPlateSize), 0);
}

TEST_F(PlateDetectTabTest, RowsFollowTheHeadAndHiddenRowsKeepTheirRules)
{
    const CLPRDetectConfig::Form &f = tab()->form();
    // One channel, no alarm outputs, no recording: the tour, alarm-output and record rows hide.
    QByteArray bytes = record(1, 0);
    auto *r = reinterpret_cast<PLATE_CHECK_ALARM_CONFIG_INFO *>(bytes.data());
    // The six ones written by record() had switched recording on in the head. Clearing this one
    // flag hides the record row and leaves the other flags as they were.
    r->head.hddRecord = 0;
    auto *e = reinterpret_cast<Tulmo_PlateCheckEntry *>(r->plateCheck);
    e->linkage.alarmOutChannels[0] = 1;
    e->linkage.alarmOutChannels[5] = 1;
    e->linkage.alarmOutOn = 1;
    e->linkage.alarmOutDelay = 0;
    // Below the limit on purpose: the row that shows this delay is hidden, yet the save still
    // reads and checks its line edit.
    e->linkage.recordDelay = 5;
    load(bytes, 2);
    EXPECT_TRUE(tab()->tourSet()->combo()->isHidden());
    EXPECT_TRUE(f.labelTour->isHidden());
    EXPECT_TRUE(tab()->alarmOutSet()->combo()->isHidden());
    EXPECT_TRUE(f.lineEditAlarmOutDelay->isHidden());
    EXPECT_TRUE(f.labelRecord->isHidden());
    EXPECT_TRUE(tab()->recordSet()->checkBox()->isHidden());
    // The head announces a single channel, so the channel lists have one row each, even in the
    // record row that is hidden.
    EXPECT_EQ(tab()->recordSet()->combo()->count(), 1);
    EXPECT_EQ(tab()->snapshotSet()->combo()->count(), 1);
    EXPECT_EQ(f.comboBoxPTZActivitionChannel->count(), 1);
    EXPECT_TRUE(f.comboBoxShowMessage->isHidden()) << "a camera has no message to show";
    EXPECT_FALSE(f.comboBoxBuzzer->isHidden());
    // What this tab never shows.
    for (QWidget *w : QList<QWidget *>{f.label, f.comboBoxSensitivity, f.toolButtonApply, f.toolButtonOK,
                                       f.toolButtonCancel})
        EXPECT_TRUE(w->isHidden()) << qPrintable(w->objectName());
    EXPECT_EQ(f.comboBoxSensitivity->count(), 6);
    EXPECT_EQ(f.toolButtonLprSetting->objectName(), "NormalControlButton");
    EXPECT_EQ(f.toolButtonPeriodSetting->objectName(), "NormalControlButton");
    EXPECT_FALSE(f.label_3->isHidden());

    // The hidden record row's stored delay still stops every save.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The second attempt shows that a refusal leaves the bad delay in place and doesn't let
        // the next save through.
        EXPECT_FALSE(save());
        EXPECT_EQ(notice(), "The time of record delay must be more than the 10!");
    }
    // The hidden line edit still takes text, and the save reads it. The value 300 also doesn't fit
    // in one byte, so a store cut to a byte would come back as 44.
    f.lineEditRecordDelay->setText("300");
    ASSERT_TRUE(save());
    const auto *saved = reinterpret_cast<const Tulmo_PlateCheckEntry *>(tab()->recordBuffer() + Tulmo_DetectionEntryOffset);
    EXPECT_EQ(saved->linkage.recordDelay, 300);
    // Without outputs their mask, on-byte and delay go back as loaded.
    EXPECT_EQ(saved->linkage.alarmOutChannels[5], 1);
    EXPECT_EQ(saved->linkage.alarmOutOn, 1);
    EXPECT_EQ(saved->linkage.alarmOutDelay, 0);
    // The loaded record had 0 here, because record() zeroes the linkage apart from the two delays.
    // The 1 therefore comes from the save itself.
    EXPECT_EQ(saved->linkage.ptzOn, 1);
}

TEST_F(PlateDetectTabTest, DetectionOffLeavesOnlyItsSwitchAndTheWindowsUsable)
{
    QByteArray bytes = record(4, 2);
    // The value 2 is not zero but has bit 0 clear, so the check box stays unchecked only if the
    // tab tests that bit and not the whole byte.
    reinterpret_cast<Tulmo_PlateCheckEntry *>(bytes.data() + Tulmo_DetectionEntryOffset)->enable = 2;   // bit 0 off
    load(bytes);
    const CLPRDetectConfig::Form &f = tab()->form();
    EXPECT_FALSE(f.checkBoxEnable->isChecked());
    EXPECT_TRUE(f.checkBoxEnable->isEnabled());
    for (QWidget *w : QList<QWidget *>{f.toolButtonLprSetting, f.toolButtonPeriodSetting, f.lineEditInterval,
                                       tab()->recordSet()->combo(), tab()->recordSet()->checkBox(),
                                       f.comboBoxPTZActivitionChannel, f.comboBoxBuzzer})
        EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
    // Disabling a Qt widget disables its child widgets too, so switching off a whole tab would
    // take child dialogs with it. The controls are therefore expected to be disabled while the
    // dialogs stay usable.
    EXPECT_TRUE(tab()->plateDialog()->isEnabled()) << "a dialog that could not be closed";
    EXPECT_TRUE(tab()->period()->isEnabled());
    f.checkBoxEnable->setChecked(true);
    EXPECT_TRUE(f.toolButtonLprSetting->isEnabled());
    ASSERT_TRUE(save());
    // The save writes the byte anew: 2 becomes 1. Setting bit 0 in the loaded value would have
    // given 3.
    EXPECT_EQ(tab()->recordBuffer()[Tulmo_DetectionEntryOffset], 1);
}

// The record as devsim serves channel 0 and 1: region 5 city 3 widths 200 and 90, region 16
// city 6 widths 180 and 60; channel 2 holds a special plate class (region 35).
TEST_F(PlateDetectTabTest, PlateDialogOnTheChannelsPictureSendsOnlyThePlateEdits)
{
    Devsim::Options options;   // with video: the snapshot is a real picture
    options.devices = 1;
    options.channels = 4;
    Devsim::Profile profile;
    profile.setAbility(Tulmo_Ability_PlateDetectMode);
    options.profiles.insert(1, profile);
    startDevsim(options);
    const long device = m_devices[0];

    // What the dialog showed when it opened, copied out as values because the dialog is changed
    // and closed before the test compares them.
    struct Seen
    {
        QString province, city, prefix, maxWidth, minWidth, picture;
        bool pixmap = false;
    };
    QList<Seen> seen;
    // The step each run performs inside the open dialog. The handler captures it by reference, so
    // assigning a new function here changes the next run without setting the handler again.
    std::function<void(CLPRConfig *)> act;
    ModalAnswerer::instance().setDialogHandler([&](QWidget *window) {
        auto *dialog = qobject_cast<CLPRConfig *>(window);
        if (!dialog)
            return false;
        // Gives the new dialog time to lay itself out and show its picture. The label's size and
        // position, which the drag relies on, are read after this.
        processEvents(50);
        Ui::CLPRConfig *ui = dialog->form();
        // Recorded before act runs, so the entry holds the values the dialog opened with and not
        // the edits made in it.
        seen << Seen{ui->comboBoxProvinceName->currentText(), ui->comboBoxCityName->currentText(),
                     ui->labellabelLicensePlatePrefixShow->text(), ui->lineEditMaxWidth->text(),
                     ui->lineEditMinWidth->text(), dialog->picturePath(),
                     !ui->labelPicture->pixmap(Qt::ReturnByValue).isNull()};
        if (act)
            act(dialog);
        return true;
    });
    const auto runDialog = [&](CLPRDetectConfig *tab) {
        const int before = seen.size();
        tab->form().toolButtonLprSetting->click();
        // The end of a run is recognised by the list growing by one entry, not by the click
        // returning, since the dialog needs the channel's picture before it can open.
        return waitFor([&] { return seen.size() == before + 1; }, 20000);
    };

    // Channel 0: another city and other widths.
    CLPRDetectConfig *tab = openPlateTab(0);
    ASSERT_NE(tab, nullptr);
    auto *page = qobject_cast<CIntelligentAlarmConfig *>(frame()->currentPage());
    const QByteArray before = deviceRecord(device, CLPRDetectConfig::Type, 0);
    QSize label;
    act = [&label](CLPRConfig *dialog) {
        dialog->form()->comboBoxCityName->setCurrentIndex(8);
        dialog->form()->lineEditMaxWidth->setText("220");
        dialog->form()->lineEditMinWidth->setText("75");
        // A drag over the picture from (100, 50) to (300, 150) of the label.
        QLabel *picture = dialog->form()->labelPicture;
        // The label's size is kept for the checks after the dialog has closed, because the
        // expected area depends on how large the picture was shown.
        label = picture->size();
        // The events go to the dialog and not to the label, so the points on the picture are moved
        // into the dialog's coordinates first.
        const QPoint at = picture->mapTo(dialog, QPoint(0, 0));
        const QPoint from = at + QPoint(100, 50);
        const QPoint to = at + QPoint(300, 150);
        mouse::send(dialog, QEvent::MouseButtonPress, from, dialog->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton);
        mouse::send(dialog, QEvent::MouseMove, to, dialog->mapToGlobal(to), Qt::NoButton, Qt::LeftButton);
        mouse::send(dialog, QEvent::MouseButtonRelease, to, dialog->mapToGlobal(to), Qt::LeftButton, Qt::NoButton);
        dialog->form()->toolButtonOK->click();
    };
    ASSERT_TRUE(runDialog(tab)) << "no dialog over a picture";
    EXPECT_EQ(seen[0].province, utf8("安徽省_皖"));
    EXPECT_EQ(seen[0].city, utf8("淮南市_D"));
    EXPECT_EQ(seen[0].prefix, utf8("皖D"));
    EXPECT_EQ(seen[0].maxWidth, "200");
    EXPECT_EQ(seen[0].minWidth, "90");
    EXPECT_FALSE(seen[0].picture.isEmpty());
    EXPECT_TRUE(seen[0].pixmap) << "the channel's picture is shown";
    // OK in the dialog changes only what the dialog holds. Apply saves the tab and sends the
    // record, and only then can the device's copy differ.
    EXPECT_EQ(applyAndWait(page->applyButton()), kSaved);
    const QByteArray after = deviceRecord(device, CLPRDetectConfig::Type, 0);
    for (int at : changed(before, after))
        EXPECT_TRUE(at >= kPlateAt && at < kPlateAt + kPlateSize) << "byte " << at << " changed";
    EXPECT_EQ(plateOf(after).province, 5);
    EXPECT_EQ(plateOf(after).city, 8) << "the ninth city of the region, at J";
    EXPECT_EQ(plateOf(after).maxWidth, 220);
    EXPECT_EQ(plateOf(after).minWidth, 75);
    using PictureArea::toScale;
    // The drag is 300 - 100 = 200 pixels wide and 150 - 50 = 100 high. Each value is scaled by the
    // label's own width or height, so the test doesn't depend on the size of the picture.
    EXPECT_EQ(plateOf(after).area.x, toScale(100, label.width()));
    EXPECT_EQ(plateOf(after).area.y, toScale(50, label.height()));
    EXPECT_EQ(plateOf(after).area.width, toScale(200, label.width()));
    EXPECT_EQ(plateOf(after).area.height, toScale(100, label.height()));
    EXPECT_NE(plateOf(after).area.x, plateOf(before).area.x);

    // Channel 1 shows its own values, not what the last run left.
    act = [](CLPRConfig *dialog) { dialog->form()->toolButtonCancel->click(); };
    // The page hands back the same tab object for the other channel, so anything the first run
    // left in its dialog could show up here.
    ASSERT_EQ(openPlateTab(1), tab);
    EXPECT_FALSE(tab->form().toolButtonLprSetting->isEnabled()) << "detection is off on odd channels";
    // This only enables the button for the run. Nothing is applied afterwards, so the device keeps
    // detection off on this channel.
    tab->form().checkBoxEnable->setChecked(true);
    ASSERT_TRUE(runDialog(tab));
    EXPECT_EQ(seen[1].province, utf8("浙江省_浙"));
    EXPECT_EQ(seen[1].city, utf8("金华市_G"));
    EXPECT_EQ(seen[1].maxWidth, "180");
    EXPECT_EQ(seen[1].minWidth, "60");

    // Channel 2's special class survives an untouched OK and Apply.
    ASSERT_EQ(openPlateTab(2), tab);
    const QByteArray third = deviceRecord(device, CLPRDetectConfig::Type, 2);
    act = [](CLPRConfig *dialog) { dialog->form()->toolButtonOK->click(); };
    ASSERT_TRUE(runDialog(tab));
    EXPECT_EQ(seen[2].province, QString()) << "no row offers region 35";
    EXPECT_EQ(applyAndWait(page->applyButton()), kSaved);
    const QByteArray thirdAfter = deviceRecord(device, CLPRDetectConfig::Type, 2);
    EXPECT_EQ(plateOf(thirdAfter).province, 35);
    // The drawn area has to survive as well. Converting it to label pixels and back would lose
    // precision: on a label 540 pixels wide, 1024 becomes 67 and returns as 1016.
    EXPECT_EQ(changed(third, thirdAfter), QVector<int>()) << "every byte as the device served it";

    // A picture while the page shows no plate tab opens nothing.
    frame()->onReturnMainPanel();
    // The path is that of a picture the first run really showed, so a missing file can't be the
    // reason why no dialog opens.
    emit frame()->updateCapturePic(seen[0].picture);
    // No signal tells that a dialog did not open, so the test gives it a fixed time and then
    // checks that the count is still three.
    processEvents(100);
    EXPECT_EQ(seen.size(), 3);
}
