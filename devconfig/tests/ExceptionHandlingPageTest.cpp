// The exception handling page: the events a device offers, what each event shows, the record
// channels of a network abort, and what Apply writes into the one entry shown.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>

#include "AlarmPageFixture.h"
#include "widgets/FancyMessageBox.h"
#include "Typing.h"
#include "devconfig/alarms/CExceptionHandling.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CExceptionHandling.h"

using tarvik::test::AlarmPageTest;
using tarvik::test::Devsim;
using tarvik::test::SaveWatch;
using tarvik::test::typeText;

namespace {

// The panel button that opens this page through openPage, and the record type used both for the
// direct onUpdateConfig call and for reading the device's stored record.
constexpr int kAbnormalButton = 22;
constexpr int kType = 46;
constexpr int kAutoRebootAbility = 167;
using R = ABNORMAL_ALARM_CONFIG_INFO;

// The reference points into the entry itself, so writing through it changes the record. Four bytes
// stand before the linkage in an ordinary entry; the low space entry keeps its int limit at bytes
// 4 to 7, which pushes its linkage to offset 8, and callers must pass that 8 themselves.
tagTulmo_AlarmLinkage &linkageOf(unsigned char *entry, int offset = 4)
{
    return *reinterpret_cast<tagTulmo_AlarmLinkage *>(entry + offset);
}

// A record with the given events present, each entry's switches telling them apart.
R presentEvents(const QByteArray &present)
{
    // The entries are filled whether or not their event is present, so a test can vary the present
    // bytes alone. `present` must hold at least five bytes, because five are copied from it.
    R r;
    std::memset(&r, 0, sizeof r);
    r.beep = r.sendEmail = r.phoneAlarm = 1;
    // One copy sets five neighbouring header bytes starting at ipConflictPresent.
    std::memcpy(&r.ipConflictPresent, present.constData(), 5);
    r.storageMissing[0] = 1;
    linkageOf(r.storageMissing).buzzer = 1;
    r.storageLowSpace[0] = 1;
    const int limit = 15;
    // The limit is copied bytewise because the entry is a plain byte array with no typed field for
    // it.
    std::memcpy(r.storageLowSpace + 4, &limit, 4);
    linkageOf(r.storageLowSpace, 8).showMessage = 1;
    r.storageFailure[0] = 1;
    linkageOf(r.storageFailure).sendEmail = 1;
    // Byte 2564 of the failure entry is the auto reboot switch, far behind the entry's linkage.
    r.storageFailure[2564] = 1;
    // The enable byte of this entry stays 0, so IP conflict is the one event shown with Enable
    // unchecked.
    linkageOf(r.ipConflict).phoneReport = 1;
    r.netDisconnect[0] = 1;
    return r;
}

} // namespace

class ExceptionHandlingPageTest : public AlarmPageTest
{
protected:
    // The common info is static and shared by the config pages, so it has to be set before the
    // page handles the update, and its device and channel match the 5 and -1 passed below. The
    // record goes straight into the page's own buffer, which is why the update carries no data
    // pointer.
    static void load(CExceptionHandling &page, const R &record, int analog = 4)
    {
        CConfigPageBase::_commonInfo.lDeviceID = 5;
        CConfigPageBase::_commonInfo.nChannel = -1;
        CConfigPageBase::_commonInfo.nAnalogChnNum = analog;
        *page.record() = record;
        page.onUpdateConfig(kType, 5, -1, nullptr, 1);
    }

    // Saves and returns a copy of the record as the save left it. The count of one makes a refused
    // save fail here instead of letting the caller compare bytes that were not sent.
    static QByteArray sent(CExceptionHandling &page)
    {
        SaveWatch spy(&page);
        page.onSaveConfig();
        EXPECT_EQ(spy.count, 1);
        return bytesOf(*page.record());
    }
};

TEST_F(ExceptionHandlingPageTest, TheListOffersThePresentEvents)
{
    // Header bytes 5 to 9: IP conflict, network abort, storage failure, low space, missing.
    struct Case
    {
        const char *name;
        // Built with an explicit length of 5: several values contain zero bytes, and a plain
        // string literal would end at the first of them.
        QByteArray present;
        QStringList offered;
    };
    // The offered order differs from the header order: the storage events come first as missing,
    // low space, failure, and IP conflict and network abort follow. A present byte of 2 lists its
    // event just as 1 does.
    const Case cases[] = {
        {"all five", QByteArray("\1\1\1\1\1", 5),
         {"Storage Device Not Exist", "Storage Space Lack Alarm", "Storage Failure", "IP Conflict", "Network Abort"}},
        {"network abort alone", QByteArray("\0\1\0\0\0", 5), {"Network Abort"}},
        {"storage only", QByteArray("\0\0\1\1\1", 5), {"Storage Device Not Exist", "Storage Space Lack Alarm", "Storage Failure"}},
        {"any value counts", QByteArray("\2\0\0\0\0", 5), {"IP Conflict"}},
        {"none", QByteArray(5, '\0'), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new page for each case, so no item of the previous list can be mistaken for one of
        // this case.
        CExceptionHandling page;
        load(page, presentEvents(c.present));
        EXPECT_EQ(items(page.form()->comboBoxExceptionHandlingEvent), c.offered);
        // An empty combo box has index -1; otherwise the first offered event is selected without a
        // user action.
        EXPECT_EQ(page.form()->comboBoxExceptionHandlingEvent->currentIndex(), c.offered.isEmpty() ? -1 : 0);
    }
}

TEST_F(ExceptionHandlingPageTest, EachEventShowsItsOwnRowsAndSwitchesLoseUnappliedEdits)
{
    CExceptionHandling page;
    load(page, presentEvents(QByteArray(5, '\1')));
    Ui::CExceptionHandling *ui = page.form();
    QComboBox *events = ui->comboBoxExceptionHandlingEvent;
    // The expected values follow from presentEvents. Index 1, low space, has enable and
    // showMessage set, giving {true, false, true, false}. Index 3, IP conflict, has phoneReport
    // set, yet its phone row is expected hidden, as are the e-mail rows of both network events,
    // although the header supports both.
    struct Case
    {
        int index;
        bool lowerLimit;
        bool email;
        bool phone;
        bool checked[4];        // enable, buzzer, screen tip, send e-mail
    };
    const Case cases[] = {
        {0, false, true, true, {true, true, false, false}},
        {1, true, true, true, {true, false, true, false}},
        {2, false, true, true, {true, false, false, true}},
        {3, false, false, false, {false, false, false, false}},
        {4, false, false, false, {true, false, false, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        events->setCurrentIndex(c.index);
        // isHidden is asked rather than isVisible because the page itself is not shown: isVisible
        // would be false for every child, whatever the page decided for its row.
        EXPECT_EQ(!ui->lineEditLowerLimit->isHidden(), c.lowerLimit);
        EXPECT_EQ(!ui->checkBoxSendEmail->isHidden(), c.email);
        EXPECT_EQ(!ui->checkBoxPMS->isHidden(), c.phone);
        EXPECT_TRUE(ui->checkBoxWriteLog->isHidden());
        EXPECT_FALSE(ui->checkBoxBusser->isHidden());
        EXPECT_EQ(ui->checkBoxEnable->isChecked(), c.checked[0]);
        EXPECT_EQ(ui->checkBoxBusser->isChecked(), c.checked[1]);
        EXPECT_EQ(ui->checkBoxScreenTip->isChecked(), c.checked[2]);
        EXPECT_EQ(ui->checkBoxSendEmail->isChecked(), c.checked[3]);
    }

    // Storage failure edited, then IP conflict and back, unapplied: the stored values again.
    events->setCurrentIndex(2);
    // The stored failure entry has buzzer 0 and e-mail 1, and the two clicks turn both round.
    // Returning to the event must bring back 0 and 1, read from the record again.
    ui->checkBoxBusser->click();
    ui->checkBoxSendEmail->click();
    events->setCurrentIndex(3);
    events->setCurrentIndex(2);
    EXPECT_FALSE(ui->checkBoxBusser->isChecked());
    EXPECT_TRUE(ui->checkBoxSendEmail->isChecked());
    EXPECT_EQ(linkageOf(page.record()->storageFailure).buzzer, 0) << "nothing reached the record";
}

TEST_F(ExceptionHandlingPageTest, LowerLimitAndAutoReboot)
{
    for (bool ability : {false, true}) {
        SCOPED_TRACE(ability);
        SDK_SystemFunction functions;
        std::memset(&functions, 0, sizeof functions);
        functions.ability[kAutoRebootAbility] = ability;
        // `functions` lives for one pass of the loop while the pointer to it is static, so the
        // earlier pointer is kept and put back at the end of the pass. The checks in between are
        // EXPECTs, which carry on after a failure, so the restore is still reached.
        SDK_SystemFunction *bound = CConfigPageBase::_commonInfo.pSystemFunction;
        CConfigPageBase::_commonInfo.pSystemFunction = &functions;
        CExceptionHandling page;
        R record = presentEvents(QByteArray(5, '\1'));
        load(page, record);
        Ui::CExceptionHandling *ui = page.form();

        ui->comboBoxExceptionHandlingEvent->setCurrentIndex(1);
        EXPECT_EQ(ui->lineEditLowerLimit->text(), QStringLiteral("15"));
        // Typing an empty text clears the stored 15. An empty limit must not pass as 0, which is
        // itself a valid value, as the save after it shows.
        typeText(ui->lineEditLowerLimit, QString());
        {
            // The block ends this watch before sent() sets up its own on the same page.
            SaveWatch spy(&page);
            page.onSaveConfig();
            EXPECT_EQ(spy.count, 0) << "an emptied limit is refused";
            EXPECT_EQ(FancyMessageBox::Instance()->text(), QStringLiteral("Lower Limit: enter a number from 0 to 99."));
        }
        typeText(ui->lineEditLowerLimit, QStringLiteral("0"));
        QByteArray bytes = sent(page);
        int limit = -1;
        // Bytes 4 to 7 of the low space entry, the place presentEvents wrote 15 to.
        std::memcpy(&limit, bytes.constData() + offsetof(R, storageLowSpace) + 4, 4);
        EXPECT_EQ(limit, 0);
        typeText(ui->lineEditLowerLimit, QStringLiteral("150"));
        // The field accepts 150 while typing; the range is checked at the save, which shows the
        // same notice as for the empty field.
        EXPECT_EQ(ui->lineEditLowerLimit->text(), QStringLiteral("150")) << "as typed";
        {
            SaveWatch spy(&page);
            page.onSaveConfig();
            EXPECT_EQ(spy.count, 0) << "0 to 99 only";
            EXPECT_EQ(FancyMessageBox::Instance()->text(), QStringLiteral("Lower Limit: enter a number from 0 to 99."));
        }
        typeText(ui->lineEditLowerLimit, QStringLiteral("15"));

        ui->comboBoxExceptionHandlingEvent->setCurrentIndex(2);
        EXPECT_EQ(!ui->checkBoxAutoReboot->isHidden(), ability);
        EXPECT_TRUE(ui->checkBoxAutoReboot->isChecked());
        // The stored byte was 1. It must become 0 in both passes, so the save reads the box even
        // when the missing ability hides its row.
        ui->checkBoxAutoReboot->setChecked(false);
        bytes = sent(page);
        EXPECT_EQ(bytes.at(offsetof(R, storageFailure) + 2564), 0) << "written shown or not";
        CConfigPageBase::_commonInfo.pSystemFunction = bound;
    }
}

TEST_F(ExceptionHandlingPageTest, NetworkAbortRecordChannels)
{
    // Network abort is the one event present, so it is selected at once and no index has to be
    // set.
    R record = presentEvents(QByteArray("\0\1\0\0\0", 5));
    // Both header bytes are needed for the record channel row: the next test sets functionByte24
    // without isIpc and finds the row hidden.
    record.functionByte24 = 1;
    record.isIpc = 1;
    tagTulmo_AlarmLinkage &channels = linkageOf(record.netDisconnect);
    const unsigned char stored[] = {1, 0, 1, 0};
    std::memcpy(channels.recordChannels, stored, 4);
    // With four channels the mask bytes from the fifth on belong to no listed channel. They start
    // as 0x5a so that the zeros expected after the save must have been written by it.
    std::memset(channels.recordChannels + 4, 0x5a, 124);

    CExceptionHandling page;
    load(page, record, 4);
    Ui::CExceptionHandling *ui = page.form();
    EXPECT_FALSE(ui->comboBoxRecordChannel->isHidden());
    EXPECT_TRUE(ui->checkBoxScreenTip->isHidden()) << "a camera";
    // An enabled channel carries " Enable" behind its name, so the mask 1, 0, 1, 0 marks Channel1
    // and Channel3.
    EXPECT_EQ(items(ui->comboBoxRecordChannel),
              QStringList({"Channel1 Enable", "Channel2", "Channel3 Enable", "Channel4"}));
    EXPECT_TRUE(ui->checkBoxEnableRecord->isChecked());
    // The box acts on the channel currently selected, here index 0. Its text and its item data
    // change together and the mask turns from 1, 0, 1, 0 to 0, 0, 1, 0.
    ui->checkBoxEnableRecord->click();
    EXPECT_EQ(ui->comboBoxRecordChannel->itemText(0), QStringLiteral("Channel1"));
    EXPECT_FALSE(ui->comboBoxRecordChannel->itemData(0).toBool());
    const QByteArray bytes = sent(page);
    // The channel mask is the first field of the linkage, so it starts 4 bytes into the entry and
    // runs for 4 + 124 = 128 bytes.
    const int at = offsetof(R, netDisconnect) + 4;
    EXPECT_EQ(bytes.mid(at, 4), QByteArray("\0\0\1\0", 4));
    EXPECT_EQ(bytes.mid(at + 4, 124), QByteArray(124, '\0'));

    // More channels than a mask holds: the list stops at 128.
    load(page, record, 300);
    // A longer list would have entries without a mask byte behind them, and a save would write
    // past the mask.
    EXPECT_EQ(ui->comboBoxRecordChannel->count(), 128);
    // `record` is the test's own copy and still holds the first mask, so loading it again undoes
    // the click on Channel1.
    EXPECT_EQ(sent(page).mid(at, 4), QByteArray("\1\0\1\0", 4));
}

TEST_F(ExceptionHandlingPageTest, AHiddenRecordRowKeepsTheFetchedChannels)
{
    R withList = presentEvents(QByteArray("\0\1\0\0\0", 5));
    withList.functionByte24 = 1;
    withList.isIpc = 1;
    R recorder = presentEvents(QByteArray("\0\1\0\0\0", 5));
    recorder.functionByte24 = 1;
    // All 128 bytes get a value other than 0 or 1, so a mask rebuilt from check states would not
    // match.
    std::memset(linkageOf(recorder.netDisconnect).recordChannels, 0x21, 128);

    CExceptionHandling page;
    // The order matters. The first record fills the combo box with four channels; the second hides
    // the row, and the list left behind must not be written over its mask.
    load(page, withList, 4);
    load(page, recorder, 4);
    EXPECT_TRUE(page.form()->comboBoxRecordChannel->isHidden());
    EXPECT_FALSE(page.form()->checkBoxScreenTip->isHidden());
    const QByteArray bytes = sent(page);
    EXPECT_EQ(bytes.mid(offsetof(R, netDisconnect) + 4, 128), QByteArray(128, char(0x21)));
}

TEST_F(ExceptionHandlingPageTest, ACameraHidesScreenTipAndStillWritesIt)
{
    startOne(Devsim::Profile::camera());
    auto *page = openPage<CExceptionHandling>(m_devices[0], -1, kAbnormalButton);
    ASSERT_NE(page, nullptr);
    Ui::CExceptionHandling *ui = page->form();
    // Low space is the first event this camera profile offers, so no event is chosen before the
    // Apply.
    EXPECT_EQ(ui->comboBoxExceptionHandlingEvent->currentText(), QStringLiteral("Storage Space Lack Alarm"));
    EXPECT_TRUE(ui->checkBoxScreenTip->isHidden());
    // The hidden box still holds the stored value, which is how the save can send showMessage back
    // as 1.
    EXPECT_TRUE(ui->checkBoxScreenTip->isChecked());
    EXPECT_TRUE(ui->checkBoxBusser->isHidden()) << "a camera has no buzzer";
    EXPECT_TRUE(applyAndWait(ui->toolButtonApply).startsWith(QStringLiteral("Exception")));
    // Read from the simulated device, not from the page, so it proves that the value travelled.
    const QByteArray stored = deviceRecord(m_devices[0], kType, -1);
    // The extra 8 is where the linkage starts in the low space entry.
    EXPECT_EQ(stored.at(offsetof(R, storageLowSpace) + 8 + offsetof(tagTulmo_AlarmLinkage, showMessage)), 1);
}

TEST_F(ExceptionHandlingPageTest, NoEventListedSendsNothing)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    R none = presentEvents(QByteArray(5, '\0'));
    // The second device keeps a record without present events; the first answers with its own,
    // which lists all five.
    options.kept.append({2, kType, -1, bytesOf(none)});
    startDevsim(options);

    auto *page = openPage<CExceptionHandling>(m_devices[0], -1, kAbnormalButton);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->form()->comboBoxExceptionHandlingEvent->count(), 5);
    page = openPage<CExceptionHandling>(m_devices[1], -1, kAbnormalButton);
    ASSERT_NE(page, nullptr);
    // The five events of the first device must be gone, not merely deselected.
    EXPECT_EQ(page->form()->comboBoxExceptionHandlingEvent->count(), 0);
    SaveWatch sent(page);
    page->form()->toolButtonApply->click();
    // OK still returns to the panel although there is nothing to save.
    page->form()->toolButtonOK->click();
    EXPECT_TRUE(showsPanel());
    EXPECT_EQ(sent.count, 0);
    EXPECT_EQ(frame()->pendingSaveCount(), 0);
    EXPECT_EQ(deviceRecord(m_devices[1], kType, -1), bytesOf(none));
}
