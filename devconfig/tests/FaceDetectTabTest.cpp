// The face detection tab: what it shows and hides for a record and a device, the checks of its
// save and the bytes it leaves, the area dialog it opens on a picture; then in the intelligent
// alarm page against a simulated recorder, its area drawn on the channel's snapshot and saved.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>

#include "DetectionTabFixture.h"
#include "ModalAnswerer.h"
#include "RecordBytes.h"
#include "devconfig/CDeviceConfigPanel.h"
#include "devconfig/alarms/CAlarmPeriod.h"
#include "devconfig/detection/CChannelEnableCombo.h"
#include "devconfig/detection/CFaceDetectConfig.h"
#include "devconfig/detection/CFaceDetectSelectAreaConfig.h"
#include "devconfig/detection/CIntelligentAlarmConfig.h"
#include "facade/tests/FacadeFixture.h"
#include "MouseDrive.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::ModalAnswerer;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

using L = tagTulmo_AlarmLinkage;

// The limits themselves pass: 10 and 3000 for the alarm output, 10 and 300 for recording. The
// texts are compared with the notice character by character.
const char kAlarmOutShort[] = "The time of alarmout delay must be more than the 10!";
const char kAlarmOutLong[] = "The time of alarmout delay must be less than the 3000!";
const char kRecordShort[] = "The time of record delay must be more than the 10!";
const char kRecordLong[] = "The time of record delay must be less than the 300!";
// On the 0..8192 scale this starts a quarter across and an eighth down and spans half of each
// side. The simulated device is expected to hold the same area on channel 2.
const tagTulmo_FaceRect kStored{2048, 1024, 4096, 4096};

bool sameRect(const tagTulmo_FaceRect &a, const tagTulmo_FaceRect &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Returns a reference into the caller's buffer, which must be a full record: nothing here checks
// its length.
Tulmo_FaceCheckEntry &entryOf(char *record)
{
    return *reinterpret_cast<Tulmo_FaceCheckEntry *>(record + Tulmo_DetectionEntryOffset);
}

// Reads through constData, so looking at a shared array does not detach it. The reference ends
// with the array: used on a temporary it is good for that one statement, otherwise the caller has
// to hold the array.
const Tulmo_FaceCheckEntry &entryOf(const QByteArray &record)
{
    return *reinterpret_cast<const Tulmo_FaceCheckEntry *>(record.constData() + Tulmo_DetectionEntryOffset);
}

tagTulmo_FaceRect rectOf(const QByteArray &record)
{
    tagTulmo_FaceRect rect;
    // Copied out, so the result stays usable after the array is gone.
    std::memcpy(&rect, record.constData() + Tulmo_FaceRectOffset, sizeof rect);
    return rect;
}

// Support flags set, the counts, detection on with the stored area, delays accepted.
QByteArray faceRecord(int channels = 4, int outputs = 2)
{
    QByteArray bytes(int(sizeof(FACE_CHECK_ALARM_CONFIG_INFO)), '\0');
    auto *head = reinterpret_cast<tagTulmo_DetectionHead *>(bytes.data());
    // The first six bytes are support flags. Tests clear single ones by index: byte 0 for the
    // phone report, byte 1 for recording.
    std::memset(head, 1, 6);
    head->analogChannels = channels;
    head->alarmOutputs = outputs;
    Tulmo_FaceCheckEntry &e = entryOf(bytes.data());
    e.enable = 1;
    std::memcpy(e.faceRect, &kStored, sizeof kStored);
    // The record delay of 30 and the alarm output delay of 120 lie inside their limits, so a save
    // of an unchanged record goes through and each test breaks just the value it is about.
    e.linkage.interval = 30;
    e.linkage.recordDelay = 30;
    e.linkage.alarmOutDelay = 120;
    return bytes;
}

L &linkageOf(QByteArray &bytes)
{
    // data() detaches an array that is shared, so writes through the reference change this array
    // and no copy taken earlier.
    return entryOf(bytes.data()).linkage;
}

// A drag across the dialog's picture, from a quarter to three quarters of the label.
void dragAcross(CFaceDetectSelectAreaConfig *dialog)
{
    QLabel *label = dialog->findChild<QLabel *>(QStringLiteral("labelArea"));
    // The mouse helper works in dialog coordinates; adding the label's position keeps the press
    // inside the picture. Starting a quarter down gives y near 2048, while kStored has 1024, so an
    // area drawn this way cannot equal the stored one.
    const QPoint at = label->pos();
    mouse::drag(dialog, at + QPoint(label->width() / 4, label->height() / 4),
                {QPoint(label->width() / 2, label->height() / 2)});
}

} // namespace

class FaceTabTest : public tarvik::test::DetectionTabTest<CFaceDetectConfig>
{
protected:
    void TearDown() override
    {
        // The handler captures locals of the test body by reference. They are gone by now, so it
        // has to be removed before the base class closes any windows.
        ModalAnswerer::instance().setDialogHandler(nullptr);
        tarvik::test::DetectionTabTest<CFaceDetectConfig>::TearDown();
    }
    QString picture()
    {
        QImage image(QSize(640, 480), QImage::Format_RGB32);
        image.fill(QColor(90, 60, 30));
        // The file lives in the test's own folder and is a real image, since the dialog ignores
        // files it cannot read.
        const QString path = m_folder.filePath(QStringLiteral("snapshot.png"));
        EXPECT_TRUE(image.save(path));
        return path;
    }
    tagTulmo_FaceRect dialogRect() const
    {
        // Starts as zeros, so a dialog that wrote nothing would not be taken for one holding
        // kStored.
        tagTulmo_FaceRect rect{};
        m_tab->areaDialog()->getFaceInfo(&rect);
        return rect;
    }
};

TEST_F(FaceTabTest, LoadShowsTheRecordAndTheSensitivityStaysHidden)
{
    const CFaceDetectConfig::Form &f = m_tab->form();
    EXPECT_EQ(m_tab->objectName(), QStringLiteral("DeviceConfigWidget_CFaceDetectConfig"));
    EXPECT_EQ(f.comboBoxSensitivity->count(), 6);
    EXPECT_TRUE(f.comboBoxSensitivity->isHidden());
    EXPECT_TRUE(f.label->isHidden());
    // The page around the tab brings its own Apply and OK, which the device tests below use.
    for (QToolButton *own : {f.toolButtonApply, f.toolButtonOK, f.toolButtonCancel})
        EXPECT_TRUE(own->isHidden()) << qPrintable(own->objectName());
    EXPECT_EQ(f.toolButtonDetectAreaSetting->objectName(), QStringLiteral("NormalControlButton"));
    EXPECT_TRUE(m_tab->areaDialog()->isHidden());

    QByteArray bytes = faceRecord();
    linkageOf(bytes).interval = 45;
    // Mask index 2 is the third channel, hence "Channel3 Enable" at item 2.
    linkageOf(bytes).recordChannels[2] = 1;
    load(bytes);
    EXPECT_TRUE(f.checkBoxEnable->isChecked());
    EXPECT_EQ(f.lineEditInterval->text(), QStringLiteral("45"));
    EXPECT_TRUE(sameRect(dialogRect(), kStored)) << "the dialog holds the record's area";
    // Loading a record hands the dialog its area but no picture; that comes with a snapshot.
    EXPECT_TRUE(m_tab->areaDialog()->picturePath().isEmpty());
    EXPECT_EQ(m_tab->recordSet()->combo()->itemText(2), QStringLiteral("Channel3 Enable"));

    // The button opens nothing itself. It emits catchPicture, and the dialog appears when a
    // picture is handed back through onUpdateCapturePic.
    QSignalSpy asked(m_tab.get(), &CFaceDetectConfig::catchPicture);
    f.toolButtonDetectAreaSetting->click();
    EXPECT_EQ(asked.count(), 1);

    // Loaded again: the next record's area replaces what the dialog held.
    tagTulmo_FaceRect drawn{1, 2, 3, 4};
    // Puts another area into the dialog as a drawing would, so the reload has something to
    // replace.
    m_tab->areaDialog()->initFaceInfo(&drawn, QString());
    load(bytes);
    EXPECT_TRUE(sameRect(dialogRect(), kStored));
}

TEST_F(FaceTabTest, DelayChecksStopTheSaveBeforeTheAreaIsWritten)
{
    // The alarm output delay is checked before the record delay: in the last case, 3001 and 9,
    // both are out of range and the notice is the alarm output's.
    const struct
    {
        int alarmOut;
        int record;
        const char *notice;   // null: sent
    } cases[] = {
        {9, 30, kAlarmOutShort},   {10, 30, nullptr},  {3000, 30, nullptr}, {3001, 30, kAlarmOutLong},
        {120, 9, kRecordShort},    {120, 10, nullptr}, {120, 300, nullptr}, {120, 301, kRecordLong},
        {3001, 9, kAlarmOutLong},
    };
    // The negative height must reach the record as it is, just as the dialog stores a drag
    // upwards.
    tagTulmo_FaceRect drawn{100, 200, 3000, -400};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "alarm out " << c.alarmOut << ", record " << c.record);
        QByteArray bytes = faceRecord();
        linkageOf(bytes).alarmOutDelay = c.alarmOut;
        linkageOf(bytes).recordDelay = c.record;
        load(bytes);
        m_tab->form().lineEditInterval->setText(QStringLiteral("77"));
        // Comes after load, because loading replaces the dialog's area with the record's.
        m_tab->areaDialog()->initFaceInfo(&drawn, QString());
        // The message box is one shared instance; without clearing it, a notice from the previous
        // case would still be there in a case that expects none.
        FancyMessageBox::Instance()->setText(QString());
        EXPECT_EQ(save(), c.notice == nullptr);
        EXPECT_EQ(notice(), c.notice ? QString::fromLatin1(c.notice) : QString());
        // The interval is 77 even in refused cases: the fields go into the buffer first, the
        // delays are checked next and the area is copied last. A refused save therefore leaves a
        // buffer that is partly changed.
        EXPECT_EQ(entryOf(buffer()).linkage.interval, 77) << "written before any check";
        EXPECT_TRUE(sameRect(rectOf(buffer()), c.notice ? kStored : drawn)) << "the area is written last";
    }
}

TEST_F(FaceTabTest, HiddenRowsKeepOrCheckTheirFetchedBytes)
{
    // No alarm outputs: the row is hidden and its mask, enable byte and delay go back as fetched,
    // even a delay no check would pass.
    QByteArray bytes = faceRecord(4, 0);
    L &l = linkageOf(bytes);
    l.alarmOutChannels[0] = 1;
    // 3 is neither off nor the usual on value of 1, so a mask rebuilt from a list of check states
    // would show up as a difference.
    l.alarmOutChannels[5] = 3;
    l.alarmOutOn = 1;
    // 0 is under the limit of 10 and would be refused if the row were visible.
    l.alarmOutDelay = 0;
    load(bytes);
    EXPECT_TRUE(child<QWidget>("comboBoxAlarmOutChannel")->isHidden());
    EXPECT_TRUE(child<QWidget>("lineEditAlarmOutDelay")->isHidden());
    ASSERT_TRUE(save());
    // Held in a local because `sent` below refers into it; a reference into the temporary that
    // buffer() may return would end with its statement.
    const QByteArray sentBytes = buffer();
    const L &sent = entryOf(sentBytes).linkage;
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(sent.alarmOutChannels), Tulmo_LinkageMaskSize),
              QByteArray(reinterpret_cast<const char *>(l.alarmOutChannels), Tulmo_LinkageMaskSize));
    EXPECT_EQ(sent.alarmOutOn, 1);
    EXPECT_EQ(sent.alarmOutDelay, 0);

    // No recording: the row is hidden but its stored delay still blocks every save.
    for (int delay : {9, 301}) {
        // One value just outside each end of 10 to 300. Unlike the alarm output delay above, this
        // one is checked although its row is hidden, and the notice names a field the user does
        // not see.
        SCOPED_TRACE(delay);
        bytes = faceRecord();
        bytes[1] = 0;
        linkageOf(bytes).recordDelay = delay;
        load(bytes);
        EXPECT_TRUE(child<QWidget>("lineEditRecordDelay")->isHidden());
        FancyMessageBox::Instance()->setText(QString());
        EXPECT_FALSE(save());
        EXPECT_EQ(notice(), QString::fromLatin1(delay < 10 ? kRecordShort : kRecordLong));
    }
}

TEST_F(FaceTabTest, SwitchesFollowTheHeadAndTheDevice)
{
    // Both switches are set to 1 so that the save below can prove that hiding a row does not clear
    // its value.
    QByteArray bytes = faceRecord();
    linkageOf(bytes).showMessage = 1;
    linkageOf(bytes).buzzer = 1;
    bytes[0] = 0;   // no phone report
    // The device reports that it has no buzzer, yet this tab is expected to show the buzzer row
    // all the same.
    load(bytes, 2, {Tulmo_Ability_NoBuzzer});
    EXPECT_TRUE(child<QWidget>("comboBoxShowMessage")->isHidden()) << "an IP camera";
    EXPECT_TRUE(child<QWidget>("labelShowMessage")->isHidden());
    EXPECT_FALSE(child<QWidget>("comboBoxBuzzer")->isHidden()) << "the buzzer always shows here";
    EXPECT_FALSE(child<QWidget>("comboBoxSendEmail")->isHidden());
    EXPECT_TRUE(child<QWidget>("comboBoxPhoneReport")->isHidden());
    ASSERT_TRUE(save());
    EXPECT_EQ(entryOf(buffer()).linkage.showMessage, 1) << "saved back as fetched";
    EXPECT_EQ(entryOf(buffer()).linkage.buzzer, 1);
    // faceRecord leaves this byte at 0, so the 1 is put there by the tab and does not come from
    // the fetched record.
    EXPECT_EQ(entryOf(buffer()).linkage.ptzOn, 1);
}

TEST_F(FaceTabTest, UncheckedEnableGreysEveryControlButTheBox)
{
    QByteArray bytes = faceRecord();
    // 2 is binary 10. The lowest bit decides whether detection is on, so a value other than zero
    // is not enough.
    entryOf(bytes.data()).enable = 2;   // only bit 1: off
    load(bytes);
    const CFaceDetectConfig::Form &f = m_tab->form();
    EXPECT_FALSE(f.checkBoxEnable->isChecked());
    const QList<QWidget *> controls{f.toolButtonDetectAreaSetting, f.toolButtonPeriodSetting, f.lineEditInterval,
                                    m_tab->recordSet()->combo(), m_tab->recordSet()->checkBox(),
                                    f.lineEditAlarmOutDelay, f.comboBoxPTZActionOpr, f.comboBoxSendEmail, f.labelTour};
    // The tab's own controls follow the argument, while the two dialogs must stay enabled in
    // either state.
    const auto expectControls = [&](bool enabled) {
        for (QWidget *w : controls)
            EXPECT_EQ(w->isEnabled(), enabled) << qPrintable(w->objectName());
        // Windows of their own: disabled, an opened one could not be closed.
        EXPECT_TRUE(m_tab->areaDialog()->isEnabled());
        EXPECT_TRUE(m_tab->period()->isEnabled());
    };
    EXPECT_TRUE(f.checkBoxEnable->isEnabled());
    expectControls(false);
    f.checkBoxEnable->setChecked(true);
    expectControls(true);

    // A failed read of a record that had detection on: all but the box, until the next answer.
    load(faceRecord(), 0, {}, 0);
    // The greying runs the other way round here: the controls stay as the record had them and the
    // enable box itself is locked. The next successful load frees it again.
    EXPECT_FALSE(f.checkBoxEnable->isEnabled());
    expectControls(true);
    load(faceRecord());
    EXPECT_TRUE(f.checkBoxEnable->isEnabled());
}

TEST_F(FaceTabTest, PictureOpensTheDialogOnTheRecordsAreaOnlyWhileTheTabShows)
{
    load(faceRecord());
    const QString path = picture();
    // The number of areas collected so far tells the handler which opening it is answering.
    QList<tagTulmo_FaceRect> opened;
    int ignoredInside = 0;
    // First opening: draw and close with OK; second: look and cancel; third: draw and cancel.
    ModalAnswerer::instance().setDialogHandler([&](QWidget *window) {
        auto *dialog = qobject_cast<CFaceDetectSelectAreaConfig *>(window);
        if (!dialog)
            return false;
        // Taken before anything is drawn, so it is the area the dialog was opened with.
        opened << dialog->faceRect();
        EXPECT_EQ(dialog->picturePath(), path);
        EXPECT_FALSE(dialog->findChild<QLabel *>(QStringLiteral("labelArea"))->pixmap(Qt::ReturnByValue).isNull());
        // A picture while the dialog is open opens nothing more.
        m_tab->onUpdateCapturePic(path);
        // Reached once per opening if the nested call returns. A second dialog opened by that call
        // would come back into this handler and make `opened` longer than the sizes asserted
        // below.
        ++ignoredInside;
        if (opened.size() != 2)
            dragAcross(dialog);
        dialog->findChild<QToolButton *>(opened.size() == 1 ? "toolButtonOK" : "toolButtonCancel")->click();
        return true;
    });

    // The record is loaded but the tab is not shown yet, so it is the visibility alone that stops
    // this picture.
    m_tab->onUpdateCapturePic(path);
    EXPECT_TRUE(opened.isEmpty()) << "a tab not shown ignores pictures";
    m_tab->resize(910, 604);
    m_tab->show();
    processEvents(20);
    // Now the tab is visible, but showing it has put it in wait for a record, which the load below
    // supplies.
    m_tab->onUpdateCapturePic(path);
    EXPECT_TRUE(opened.isEmpty()) << "a tab waiting for its record ignores pictures";
    load(faceRecord());

    // The dialog is modal and the handler closes it, so by the time this returns the drawing has
    // been made and accepted.
    m_tab->onUpdateCapturePic(path);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(sameRect(opened[0], kStored));
    // OK leaves the drawing in the dialog, but nothing has been saved into the record yet. That is
    // why the second opening starts from kStored again.
    const tagTulmo_FaceRect drawn = dialogRect();
    EXPECT_FALSE(sameRect(drawn, kStored));

    m_tab->onUpdateCapturePic(path);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(sameRect(opened[1], kStored)) << "reopened before a save: the record's area again";

    m_tab->onUpdateCapturePic(path);
    ASSERT_EQ(opened.size(), 3);
    // Three openings and three ignored pictures: not one was answered with a dialog inside a
    // dialog.
    EXPECT_EQ(ignoredInside, 3);
    EXPECT_TRUE(sameRect(dialogRect(), kStored)) << "Cancel drops the drawing";
    // The area accepted in the first opening is lost as well, since each later opening loaded the
    // record's area over it.
    ASSERT_TRUE(save());
    EXPECT_TRUE(sameRect(rectOf(buffer()), kStored)) << "and the save sends the record's area";
}

// The tab in the intelligent alarm page, the device simulated with live video for snapshots.
class FaceTabDeviceTest : public ConfigTest
{
protected:
    void TearDown() override
    {
        // Here too the handler refers to locals of the finished test, so it goes before the base
        // class shuts down the frame.
        ModalAnswerer::instance().setDialogHandler(nullptr);
        ConfigTest::TearDown();
    }
    // Function 29 on the device and channel with the face tab brought to the front and answered.
    CFaceDetectConfig *openFaceTab(long device, int channel)
    {
        CDeviceConfigWidget *f = frame();
        openFromPanel(device, channel, 29);
        f->onFunctionSelected(29);
        m_container = qobject_cast<CIntelligentAlarmConfig *>(f->currentPage());
        EXPECT_NE(m_container, nullptr);
        if (!m_container || !m_container->faceDetect())
            return nullptr;
        // Brought to the front before waiting, since a tab that is not shown ignores pictures.
        m_container->tabWidget()->setCurrentWidget(m_container->faceDetect());
        EXPECT_TRUE(waitForAnswer(m_container->faceDetect()));
        return m_container->faceDetect();
    }
    // With the blur tab as well, or the face tab alone.
    static Devsim::Options faceDevice(bool video, bool blur)
    {
        Devsim::Options options = video ? Devsim::Options() : Devsim::withoutVideo();
        options.devices = 1;
        options.channels = 4;
        Devsim::Profile profile;
        profile.alarmOutputs = 2;
        // The first ability is switched by `blur`, which gives the page a second tab or leaves the
        // face tab alone. The first test needs the second tab to switch to, the other needs the
        // face tab to be current by itself.
        profile.setAbility(31, blur).setAbility(180);
        options.profiles.insert(1, profile);
        return options;
    }

    CIntelligentAlarmConfig *m_container = nullptr;
};

TEST_F(FaceTabDeviceTest, AreaDrawnOnTheSnapshotReachesTheDeviceAndNothingElseChanges)
{
    // Live video is needed because the area dialog opens on a snapshot taken from it.
    startDevsim(faceDevice(true, true));
    const long device = m_devices[0];
    // An even channel: detection on, so the area's button is enabled.
    CFaceDetectConfig *tab = openFaceTab(device, 2);
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->form().checkBoxEnable->isChecked());
    const QByteArray before = deviceRecord(device, CFaceDetectConfig::Type, 2);
    // A second channel of the same device, read before the save to show afterwards that it was
    // left alone.
    const QByteArray otherChannel = deviceRecord(device, CFaceDetectConfig::Type, 0);
    ASSERT_EQ(before.size(), int(sizeof(FACE_CHECK_ALARM_CONFIG_INFO)));
    EXPECT_TRUE(sameRect(rectOf(before), kStored));
    EXPECT_TRUE(sameRect(tab->areaDialog()->faceRect(), kStored)) << "the dialog holds the device's area";
    EXPECT_EQ(tab->form().lineEditInterval->text(), QStringLiteral("30"));

    QStringList opened;
    QString path;
    QPoint shownStart, shownEnd;
    ModalAnswerer::instance().setDialogHandler([&](QWidget *window) {
        auto *dialog = qobject_cast<CFaceDetectSelectAreaConfig *>(window);
        if (!dialog)
            return false;
        opened << dialog->objectName();
        path = dialog->picturePath();
        // Both corners are read before the drag, because a saved drag resets them.
        shownStart = dialog->storedStart();
        shownEnd = dialog->storedEnd();
        dragAcross(dialog);
        dialog->findChild<QToolButton *>(QStringLiteral("toolButtonOK"))->click();
        return true;
    });
    // Used in the failure text below, to tell a snapshot that did not come from one the tab
    // ignored.
    QSignalSpy pictures(frame(), &CDeviceConfigWidget::updateCapturePic);
    tab->form().toolButtonDetectAreaSetting->click();
    // The click returns before the snapshot exists; taking it and opening the dialog happen in the
    // event loop this wait runs.
    ASSERT_TRUE(waitFor([&] { return !opened.isEmpty(); }, 20000))
        << "no dialog over a snapshot; pictures " << pictures.count() << ", tab shown " << tab->isVisible()
        << ", enabled " << tab->isEnabled();
    EXPECT_EQ(opened, QStringList{QStringLiteral("BoxDialog_CFaceDetectSelectAreaConfig")});
    EXPECT_TRUE(QFile::exists(path)) << qPrintable(path);
    QLabel *label = tab->areaDialog()->findChild<QLabel *>(QStringLiteral("labelArea"));
    QPoint start, end;
    // The expected corners are computed with the label's real size, so the check does not depend
    // on the snapshot's resolution.
    CAreaDrawDialog::toLabel(kStored, label->size(), &start, &end);
    EXPECT_EQ(shownStart, start) << "the device's area on the picture";
    EXPECT_EQ(shownEnd, end);
    // The area accepted with OK; the device must hold exactly these bytes after Apply.
    const tagTulmo_FaceRect drawn = tab->areaDialog()->faceRect();
    EXPECT_FALSE(sameRect(drawn, kStored));

    EXPECT_EQ(applyAndWait(m_container->applyButton()), QStringLiteral(" Save Config Success"));
    const QByteArray after = deviceRecord(device, CFaceDetectConfig::Type, 2);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(sameRect(rectOf(after), drawn));
    const auto record = [](const QByteArray &bytes) {
        return *reinterpret_cast<const FACE_CHECK_ALARM_CONFIG_INFO *>(bytes.constData());
    };
    // Every byte that changed has to lie inside the area, from its offset up to but not including
    // offset + size. This also shows that loading and saving the tab alters no other field of this
    // record.
    for (int at : tarvik::test::differingBytes(record(before), record(after))) {
        EXPECT_GE(at, Tulmo_FaceRectOffset) << "byte " << at;
        EXPECT_LT(at, Tulmo_FaceRectOffset + int(sizeof(tagTulmo_FaceRect))) << "byte " << at;
    }
    EXPECT_EQ(deviceRecord(device, CFaceDetectConfig::Type, 0), otherChannel);

    // A picture while another tab is current opens nothing here.
    m_container->tabWidget()->setCurrentIndex(0);
    processEvents(50);
    // Emits the frame's signal with the file already there, so no new snapshot is needed. The
    // count of openings stays at 1 because the face tab is no longer current.
    emit frame()->updateCapturePic(path);
    processEvents(100);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(FaceTabDeviceTest, ApplyBeforeTheTabsAnswerSendsNothing)
{
    // Neither video nor the blur tab: the face tab is then the page's current tab, and it is its
    // own fetch that gets delayed.
    startDevsim(faceDevice(false, false));
    const long device = m_devices[0];
    CFaceDetectConfig *tab = openFaceTab(device, 0);
    ASSERT_NE(tab, nullptr);
    const QByteArray stored = deviceRecord(device, CFaceDetectConfig::Type, 0);
    CDeviceConfigWidget *f = frame();
    f->onReturnMainPanel();
    // Earlier reads have to be finished before the delay is set, so that the fetch made on
    // reopening is the one held back.
    ASSERT_TRUE(waitFor([&] { return f->pendingReadCount() == 0 && f->panel()->isEnabled(); }));
    ASSERT_EQ(m_devsim->control(QStringLiteral("delay 1 2500")), QStringLiteral("OK"));
    f->onFunctionSelected(29);
    ASSERT_EQ(m_container->tabWidget()->currentWidget(), tab) << "its fetch is the one delayed";
    QSignalSpy handed(tab, &CConfigPageBase::saveConfig);
    // Clears the shared message box, so the notice checked below must come from this Apply.
    FancyMessageBox::showMessage(QString());
    EXPECT_FALSE(m_container->applyButton()->isEnabled());
    EXPECT_FALSE(m_container->okButton()->isEnabled());
    // Behind the grey button the save still refuses.
    m_container->onApply();
    EXPECT_EQ(handed.count(), 0);
    EXPECT_EQ(f->pendingSaveCount(), 0);
    EXPECT_EQ(notice(), QStringLiteral("Save Config The settings shown were not read from this device: nothing was saved"));
    // Waits for the delayed answer, so the last comparison also covers a save that might have been
    // held back until the record arrived.
    ASSERT_TRUE(waitFor([&] { return f->pendingReadCount() == 0; }, 8000));
    EXPECT_EQ(deviceRecord(device, CFaceDetectConfig::Type, 0), stored);
}
