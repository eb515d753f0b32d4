// The digital channel page against a simulated recorder whose digital channels log into the other
// simulated devices: the channels it lists, entries edited, added and deleted through the remote
// channel dialog, single and multiple link, the channel switch and "All", the save that reaches the
// recorder with the channel states that follow; and the record's odd values, which go back as
// they came unless the operator picks an item.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

#include "AlarmPageFixture.h"
#include "ConfigFixture.h"
#include "ModalAnswerer.h"
#include "Typing.h"
#include "devconfig/channels/CDigitalChannelConfig.h"
#include "devconfig/channels/CDigitalChannelStatusConfig.h"
#include "devconfig/channels/CRemoteChannelDlg.h"
#include "facade/CModelManager.h"
#include "facade/tests/FacadeFixture.h"
#include "widgets/CMyIpAddrEdit.h"
#include "widgets/FancyMessageBox.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::ModalAnswerer;
using tarvik::test::processEvents;
using tarvik::test::typeText;
using tarvik::test::waitFor;

namespace {

// Button numbers passed to openPage() as its third argument: the first leads to the page under
// test, the second to the page that lists the channels' connection states.
constexpr int kDigitalButton = 40;
constexpr int kStatusButton = 42;

// Reads one column of a table top to bottom. Each cell must hold an item, since item() gives null
// for a cell that has none and the result is used at once.
QStringList column(const QStandardItemModel *model, int c)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->item(r, c)->text();
    return out;
}

// Reads the boxes of column 0 top to bottom. Only a fully checked box counts as true; a partly
// checked one would read false.
QList<bool> checks(const QStandardItemModel *model)
{
    QList<bool> out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << (model->item(r, 0)->checkState() == Qt::Checked);
    return out;
}

QString address(const tagTulmo_NetDecorderConfigV3 &e)
{
    return QString::fromLatin1(e.IPAddress);
}

} // namespace

// Starts one simulated recorder and three cameras, and gives the tests two views of the same
// record: record() and block() reach into the page's own buffer, while stored() asks the recorder
// what it holds. A typical test opens the page, writes odd values into the buffer, calls reload()
// so that the widgets show them, acts through the form and then checks the buffer. A test that
// saves through applyAndWait() compares with stored() as well.
class DigitalChannelPageTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        // Qt can queue or record a signal argument of type char * only when the type is registered
        // under this name, so this comes before any spy or login.
        qRegisterMetaType<char *>("char*");
        ModalAnswerer::instance().start();
        // The models hear the logins and each channel's state.
        CModelManager::Instance();
        // The model manager is created before this call and before the simulator starts; one
        // created later would miss the first logins.
        m_facade->updateDeviceList();
        Devsim::Options options = Devsim::withoutVideo();
        options.devices = 4;
        options.channels = 1;
        options.profiles.insert(1, Devsim::Profile::recorder(0, 4, 1, 4));
        // Devices 2 to 4 are the cameras that the recorder's channels log into; device 1 is the
        // recorder, which the tests reach as m_devices[0].
        for (int k = 2; k <= 4; ++k)
            options.profiles.insert(k, Devsim::Profile::camera());
        startDevsim(options);
    }
    void TearDown() override
    {
        // The handler set by answerDialog() captures this fixture, so it is dropped before the
        // base class takes the rest down.
        ModalAnswerer::instance().setDialogHandler(nullptr);
        ConfigTest::TearDown();
    }

    // Opens the page for the whole recorder with -1, or bound to one channel counted from 0, so 1
    // shows as "2". The result is null when the page does not open; the helpers below use m_page
    // unchecked, so each test asserts on the result first.
    CDigitalChannelConfig *open(int channel = -1)
    {
        m_page = openPage<CDigitalChannelConfig>(m_devices[0], channel, kDigitalButton);
        if (m_page)
            processEvents(50);
        return m_page;
    }
    Ui_CDigitalChannelConfig *ui() { return m_page->form(); }
    QStandardItemModel *rows() { return m_page->model(); }
    // A reference into the page's live buffer, not a copy. A write here reaches the widgets only
    // through reload() or when the page next loads that channel, but a save can send it straight
    // away.
    DIGIT_CHANNEL_CONFIG_INFO &record() { return *m_page->record(); }
    // Counts from 0 while the page's channel list counts from 1: block(0) is the channel shown as
    // "1".
    tagTulmo_NetDecorderConfigAll_V3 &block(int c) { return record().ChannelConfigs[c]; }
    // The page's load over its buffer as it stands, as a repeated answer runs it.
    void reload() { m_page->onUpdateConfig(63, m_devices[0], CConfigPageBase::_commonInfo.nChannel, nullptr, 1); }

    // An entry into device k with the account it takes, or with another password.
    tagTulmo_NetDecorderConfigV3 entry(int k, const char *name, const char *password = nullptr) const
    {
        tagTulmo_NetDecorderConfigV3 e;
        // Clears the whole structure, padding included, because the tests compare entries byte by
        // byte with memcmp.
        std::memset(&e, 0, sizeof e);
        e.EntryEnable = 1;
        std::strcpy(e.LoginUser, "admin");
        // The temporary byte array lives until the end of this statement, so its pointer is still
        // good while strcpy reads it.
        std::strcpy(e.LoginPassword, password ? password : m_devsim->options().password.toLatin1().constData());
        std::strcpy(e.IPAddress, qPrintable(m_devsim->address(k)));
        e.PortNum = m_devsim->port();
        std::strcpy(e.CfgName, name);
        // A mark in bytes that the tests never set through the dialog: finding it again after an
        // edit proves that the entry was changed in place and not built anew from the form.
        e.reserved348[7] = 0x4D;
        return e;
    }

    // Runs the dialog that the next action opens: waits for the recorder's remote-channel
    // answer, lets `edit` fill the form, presses OK (or Cancel when `edit` says false).
    void answerDialog(std::function<bool(Ui_CRemoteChannelDlg *)> edit)
    {
        // A new spy for each dialog starts at zero, so an answer to an earlier dialog is not taken
        // for this one's. It must be connected before the dialog opens, or an early answer would
        // be missed.
        m_filled.reset(new QSignalSpy(m_page, &CDigitalChannelConfig::updateDigRemoteChannelConfig));
        // `edit` is captured by value because this function returns before the dialog opens. The
        // handler stays set until the next answerDialog() or TearDown(), so call this before the
        // action that opens the dialog.
        ModalAnswerer::instance().setDialogHandler([this, edit](QWidget *w) {
            auto *d = qobject_cast<CRemoteChannelDlg *>(w);
            if (!d)
                return false;
            EXPECT_TRUE(waitFor([&] { return m_filled->count() >= 1; }));
            processEvents(30);
            if (edit(d->form()))
                d->onbtnOK();
            else
                d->onbtnCancel();
            return true;
        });
    }

    // The default column 1 lies beside the check box and only selects the row; pass column 0 for a
    // click on the box itself.
    void clickRow(int row, int column = 1) { m_page->onClickedRow(rows()->index(row, column)); }
    // Changes only the item's state and does not tell the page of a click. In single link a test
    // follows it with clickRow(row, 0), which makes the page settle the other boxes and the entry
    // in use.
    void setChecked(int row, bool on) { rows()->item(row, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }
    void selectChannel(const QString &text) { ui()->comboBoxChannel->setCurrentText(text); }

    // Five entries in channel 1, the fourth in use.
    void fiveEntries()
    {
        // Devices repeat as 2, 3, 4, 2, 3 because of j % 3. ActiveEntry counts from 1 with 0 for
        // none, so 4 means slot index 3 and the fourth row comes up checked. Slots from index 5 on
        // are left as they were.
        tagTulmo_NetDecorderConfigAll_V3 &b = block(0);
        const char *names[] = {"e1", "e2", "e3", "e4", "e5"};
        for (int j = 0; j < 5; ++j)
            b.Entries[j] = entry(2 + j % 3, names[j]);
        b.LinkMode = 0;
        b.ActiveEntry = 4;
        reload();
    }

    DIGIT_CHANNEL_CONFIG_INFO stored()
    {
        // Asks for the record by the same type number that reload() uses and with channel -1, the
        // whole recorder. It shows what arrived at the device, which the page's buffer cannot
        // prove.
        const QByteArray bytes = deviceRecord(m_devices[0], 63, -1);
        DIGIT_CHANNEL_CONFIG_INFO out;
        std::memcpy(&out, bytes.constData(), qMin(size_t(bytes.size()), sizeof out));
        return out;
    }

    CDigitalChannelConfig *m_page = nullptr;
    // A member and not a local, since the dialog handler reads it after answerDialog() has
    // returned.
    std::unique_ptr<QSignalSpy> m_filled;
};

TEST_F(DigitalChannelPageTest, TheRecorderShowsWholeAndByOneDigitalChannel)
{
    ASSERT_NE(open(), nullptr);
    // "All" plus the recorder's four digital channels. Under "All" the page shows the first
    // channel's entries and settings.
    EXPECT_EQ(ui()->comboBoxChannel->count(), 5);
    EXPECT_EQ(ui()->comboBoxChannel->currentText(), "All");
    EXPECT_TRUE(ui()->comboBoxChannel->isEnabled());
    EXPECT_EQ(column(rows(), 0), QStringList({"1"}));
    EXPECT_EQ(column(rows(), 1), QStringList({"Remote 2-1"}));
    EXPECT_EQ(column(rows(), 2), QStringList({"IPC"}));
    EXPECT_EQ(column(rows(), 3), QStringList({"127.0.0.2"}));
    EXPECT_EQ(column(rows(), 4), QStringList({"1"}));
    EXPECT_EQ(checks(rows()), QList<bool>({true})) << "single link on its first entry";
    EXPECT_EQ(ui()->comboBoxMode->currentIndex(), 0);
    EXPECT_TRUE(ui()->checkBoxEnable->isChecked());
    EXPECT_EQ(ui()->comboBoxDecode->count(), 7);
    EXPECT_EQ(ui()->comboBoxDecode->currentIndex(), 0);
    EXPECT_FALSE(ui()->comboBoxTime->isHidden());
    EXPECT_TRUE(ui()->checkBoxSync->isHidden());
    EXPECT_EQ(ui()->comboBoxTime->currentIndex(), 2);
    EXPECT_TRUE(ui()->toolButtonAdd->isEnabled());

    // The second digital channel tours through two devices.
    ASSERT_NE(open(1), nullptr);
    // A page bound to one channel shows that channel and locks the choice.
    EXPECT_FALSE(ui()->comboBoxChannel->isEnabled());
    EXPECT_EQ(ui()->comboBoxChannel->currentText(), "2");
    EXPECT_EQ(ui()->comboBoxMode->currentIndex(), 1);
    EXPECT_EQ(column(rows(), 3), QStringList({"127.0.0.3", "127.0.0.4"}));
    // In multiple link each box shows its own entry's EntryEnable, so several can be checked; in
    // single link only the entry named by ActiveEntry is.
    EXPECT_EQ(checks(rows()), QList<bool>({true, true}));
    EXPECT_EQ(ui()->lineEditTourTime->text(), "20");
    EXPECT_FALSE(ui()->lineEditTourTime->isHidden());
    EXPECT_TRUE(ui()->checkBoxSynResolution->isHidden());
    EXPECT_EQ(ui()->comboBoxTime->currentIndex(), 1);
    EXPECT_EQ(ui()->comboBoxDecode->currentIndex(), 2);
}

TEST_F(DigitalChannelPageTest, EditAddAndDeleteReachTheRecorderAndItsChannelStates)
{
    ASSERT_NE(open(), nullptr);
    fiveEntries();
    ASSERT_EQ(rows()->rowCount(), 5);
    EXPECT_EQ(checks(rows()), QList<bool>({false, false, false, true, false}));

    // Edit the first entry: its row and its slot, nothing else.
    answerDialog([](Ui_CRemoteChannelDlg *f) {
        f->lineEditCfgName->setText(QStringLiteral("gate"));
        return true;
    });
    // The call returns only after the handler has closed the dialog, so the row and the slot can
    // be checked at once without waiting.
    m_page->onDoubleClickedRow(rows()->index(0, 1));
    EXPECT_EQ(rows()->item(0, 1)->text(), "gate");
    EXPECT_STREQ(block(0).Entries[0].CfgName, "gate");
    EXPECT_EQ(block(0).Entries[0].reserved348[7], 0x4D) << "the entry's other bytes travel";
    // A cancelled dialog changes nothing.
    answerDialog([](Ui_CRemoteChannelDlg *f) {
        f->lineEditCfgName->setText(QStringLiteral("never"));
        return false;
    });
    m_page->onDoubleClickedRow(rows()->index(1, 1));
    EXPECT_EQ(rows()->item(1, 1)->text(), "e2");

    // Delete the second of five: the later slots move up, the entry in use follows.
    const tagTulmo_NetDecorderConfigAll_V3 before = block(0);
    // `before` is a copy, not a reference, as the delete rewrites the block in place.
    clickRow(1);
    ui()->toolButtonDelete->click();
    EXPECT_EQ(column(rows(), 0), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(column(rows(), 1), QStringList({"gate", "e3", "e4", "e5"}));
    // Old slots 2, 3 and 4 must now lie byte for byte in slots 1, 2 and 3; the vacated slot 4 and
    // those after it must be all zero.
    for (int j = 1; j < 4; ++j)
        EXPECT_EQ(std::memcmp(&block(0).Entries[j], &before.Entries[j + 1], sizeof before.Entries[j]), 0) << j;
    const tagTulmo_NetDecorderConfigV3 zero{};
    for (int j = 4; j < 32; ++j)
        EXPECT_EQ(std::memcmp(&block(0).Entries[j], &zero, sizeof zero), 0) << j;
    // The entry in use, e4, moved from slot index 3 to 2. ActiveEntry counts from 1 and so goes
    // from 4 to 3, while rememberedSlot() counts from 0 and gives 2.
    EXPECT_EQ(block(0).ActiveEntry, 3);
    EXPECT_EQ(m_page->rememberedSlot(0), 2);
    EXPECT_EQ(checks(rows()), QList<bool>({false, false, true, false}));
    // Deleting clears the selection, so a second press of Delete cannot take the row that moved
    // into its place.
    EXPECT_EQ(m_page->selectedRow(), -1);
    ui()->toolButtonDelete->click();
    EXPECT_EQ(rows()->rowCount(), 4) << "nothing selected, nothing deleted";

    // Add one after the last.
    answerDialog([this](Ui_CRemoteChannelDlg *f) {
        f->lineEditCfgName->setText(QStringLiteral("added"));
        f->lineEditIPAddress->setText(QStringLiteral("127.0.0.4"));
        f->lineEditPortNum->setText(QString::number(m_devsim->port()));
        f->lineEditUserName->setText(QStringLiteral("admin"));
        f->lineEditPassword->setText(m_devsim->options().password);
        f->lineEditRemoteChannel->setText(QStringLiteral("1"));
        return true;
    });
    ui()->toolButtonAdd->click();
    EXPECT_EQ(column(rows(), 1), QStringList({"gate", "e3", "e4", "e5", "added"}));
    EXPECT_EQ(address(block(0).Entries[4]), "127.0.0.4");

    // The second channel's entry in use logs in with a wrong password.
    selectChannel(QStringLiteral("2"));
    // The page stays on channel 2 until the save. Under "All" the save would copy channel 1 over
    // the others, and the wrong password would be lost.
    EXPECT_EQ(column(rows(), 3), QStringList({"127.0.0.3", "127.0.0.4"}));
    answerDialog([](Ui_CRemoteChannelDlg *f) {
        f->lineEditPassword->setText(QStringLiteral("wrong"));
        return true;
    });
    m_page->onDoubleClickedRow(rows()->index(0, 1));

    QSignalSpy refreshed(CModelManager::Instance(), &CModelManager::getDecoderStatus);
    // Waits until the second channel, index 1 here, is known as connected before saving. Only then
    // does the later change to 0 prove that the save caused it.
    ASSERT_TRUE(waitFor([&] { return CModelManager::Instance()->getDecoderStatusByIDAndChannelNo(m_devices[0], 1) == 1; }));
    EXPECT_TRUE(applyAndWait(ui()->toolButtonApply).endsWith(QStringLiteral("Save Config Success")));
    const DIGIT_CHANNEL_CONFIG_INFO &sent = record();
    const DIGIT_CHANNEL_CONFIG_INFO back = stored();
    // `sent` still refers to the page's buffer, so this compares what the page holds with what the
    // recorder stored, channel by channel.
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(std::memcmp(&back.ChannelConfigs[c], &sent.ChannelConfigs[c], sizeof sent.ChannelConfigs[c]), 0) << c;
    EXPECT_STREQ(back.ChannelConfigs[1].Entries[0].LoginPassword, "wrong");
    EXPECT_EQ(back.ChannelConfigs[0].ActiveEntry, 3);
    EXPECT_TRUE(waitFor([&] { return refreshed.count() >= 1; })) << "the decoder status is asked again";
    EXPECT_TRUE(waitFor([&] { return CModelManager::Instance()->getDecoderStatusByIDAndChannelNo(m_devices[0], 1) == 0; }));
    EXPECT_EQ(CModelManager::Instance()->getDecoderStatusByIDAndChannelNo(m_devices[0], 0), 1);

    auto *status = openPage<CDigitalChannelStatusConfig>(m_devices[0], -1, kStatusButton);
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(waitFor([&] { return status->model()->rowCount() == 4; }));
    EXPECT_EQ(column(status->model(), 3), QStringList({"Connected", "LoginFailed", "Connected", "Connected"}));
    EXPECT_EQ(column(status->model(), 1), QStringList({"1920x1080", "UnKnown", "1920x1080", "1920x1080"}));

    // A device cut off the network is offline to the channels that log into it.
    m_devsim->control(QStringLiteral("cut 4"));
    status = openPage<CDigitalChannelStatusConfig>(m_devices[0], -1, kStatusButton);
    ASSERT_NE(status, nullptr);
    // The state arrives some time after the page opens. value(2) gives an empty string while the
    // list is shorter than three rows, so the wait can look early.
    EXPECT_TRUE(waitFor([&] { return column(status->model(), 3).value(2) == "Offline"; }));
    EXPECT_EQ(column(status->model(), 3), QStringList({"Connected", "LoginFailed", "Offline", "Connected"}));
    m_devsim->control(QStringLiteral("thaw 4"));
}

TEST_F(DigitalChannelPageTest, SingleLinkKeepsOneCheckedRow)
{
    ASSERT_NE(open(), nullptr);
    fiveEntries();
    // Two boxes are checked at this point, rows 2 and 3; the click on the box then clears row 3
    // and puts row 2's slot in use, index 2, stored as 3.
    setChecked(2, true);
    clickRow(2, 0);
    EXPECT_EQ(checks(rows()), QList<bool>({false, false, true, false, false}));
    EXPECT_EQ(block(0).ActiveEntry, 3);
    EXPECT_EQ(m_page->rememberedSlot(0), 2);
    clickRow(4);
    EXPECT_EQ(block(0).ActiveEntry, 3) << "a click beside the boxes picks nothing";
    // Clearing the only checked box leaves no entry in use: 0 in the record, -1 as the remembered
    // slot.
    setChecked(2, false);
    clickRow(2, 0);
    EXPECT_EQ(checks(rows()), QList<bool>({false, false, false, false, false}));
    EXPECT_EQ(block(0).ActiveEntry, 0);
    EXPECT_EQ(m_page->rememberedSlot(0), -1);
}

TEST_F(DigitalChannelPageTest, MultipleLinkTakesTheBoxesAndTheTourTime)
{
    ASSERT_NE(open(), nullptr);
    fiveEntries();
    // One entry is switched off in the record before the mode changes, so the boxes after the
    // switch can only match if they are read from EntryEnable and not from ActiveEntry.
    block(0).Entries[1].EntryEnable = 0;
    block(0).TourTime = 40;
    ui()->comboBoxMode->setCurrentIndex(1);
    EXPECT_EQ(checks(rows()), QList<bool>({true, false, true, true, true}));
    EXPECT_EQ(ui()->lineEditTourTime->text(), "40");
    EXPECT_FALSE(ui()->lineEditTourTime->isHidden());
    // No click follows these two changes: in multiple link the boxes are read when the page saves.
    setChecked(0, false);
    setChecked(1, true);
    // A time out of its range stays as typed, also once left, and is refused by name.
    for (const char *typed : {"700", "5", ""}) {
        SCOPED_TRACE(typed);
        typeText(ui()->lineEditTourTime, QString::fromLatin1(typed));
        EXPECT_EQ(ui()->lineEditTourTime->text(), QLatin1String(typed));
        // Emitted by hand to stand for leaving the field, as the page may react to that signal and
        // must not correct the text.
        emit ui()->lineEditTourTime->editingFinished();
        EXPECT_EQ(ui()->lineEditTourTime->text(), QLatin1String(typed));
        // Declared inside the loop so that its count starts at zero for each typed value: one
        // above the range, one below it and one empty.
        tarvik::test::SaveWatch sent(m_page);
        m_page->onSaveConfig();
        EXPECT_EQ(sent.count, 0);
        EXPECT_EQ(FancyMessageBox::Instance()->text(), "TourTime: enter a number from 10 to 600.");
        EXPECT_EQ(block(0).TourTime, 40) << "the block keeps its time";
    }
    typeText(ui()->lineEditTourTime, QStringLiteral("45"));
    m_page->onSaveConfig();
    EXPECT_EQ(block(0).LinkMode, 1);
    EXPECT_EQ(block(0).TourTime, 45);
    // Box 0 was cleared and box 1 checked above; the other three keep the 1 that entry() gave
    // them.
    const int enabled[] = {0, 1, 1, 1, 1};
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(block(0).Entries[j].EntryEnable, enabled[j]) << j;

    // A channel without entries keeps its tour time.
    for (auto &e : block(2).Entries)
        std::memset(&e, 0, sizeof e);
    block(2).LinkMode = 1;
    // 77 differs from the 45 put into the field below, so a save that wrote the field back would
    // show.
    block(2).TourTime = 77;
    selectChannel(QStringLiteral("3"));
    ASSERT_EQ(rows()->rowCount(), 0);
    ui()->lineEditTourTime->setText(QStringLiteral("45"));
    m_page->onSaveConfig();
    EXPECT_EQ(block(2).TourTime, 77);
}

TEST_F(DigitalChannelPageTest, TheChannelSwitchWritesBackAndAllMakesEveryChannelChannelOne)
{
    ASSERT_NE(open(), nullptr);
    // Under All nothing is written back on leaving it.
    ui()->checkBoxEnable->setChecked(false);
    selectChannel(QStringLiteral("2"));
    EXPECT_EQ(block(0).ChannelEnable, 1);
    // From one channel to another the first is written back.
    ui()->checkBoxEnable->setChecked(false);
    // Item 5 stands for the sixth priority level, 60 here, and that value goes into the record,
    // not the index. The time mode is stored as its index, and TimeSync follows it: mode 0 gives
    // 0.
    ui()->comboBoxDecode->setCurrentIndex(5);
    ui()->comboBoxTime->setCurrentIndex(0);
    selectChannel(QStringLiteral("3"));
    EXPECT_EQ(block(1).ChannelEnable, 0);
    EXPECT_EQ(record().DecodePriority[1], 60u);
    EXPECT_EQ(record().TimeMode[1], 0);
    EXPECT_EQ(block(1).TimeSync, 0);
    // Channel 3 keeps its enable: the unchecked box left over from channel 2 is loaded anew and
    // not carried across.
    EXPECT_EQ(block(2).ChannelEnable, 1);
    // From a channel to All, no write-back.
    ui()->comboBoxDecode->setCurrentIndex(6);
    // Item 6 was picked for channel 3 just before, yet its priority stays at the stored 30.
    selectChannel(QStringLiteral("All"));
    EXPECT_EQ(record().DecodePriority[2], 30u);

    ui()->comboBoxDecode->setCurrentIndex(3);
    ui()->comboBoxTime->setCurrentIndex(3);
    EXPECT_TRUE(applyAndWait(ui()->toolButtonApply).endsWith(QStringLiteral("Save Config Success")));
    const DIGIT_CHANNEL_CONFIG_INFO back = stored();
    // Saving under "All" copies the first channel's block over the other three, and the priority
    // and time mode shown go to all four. That is why channel 4 then logs into 127.0.0.2.
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(std::memcmp(&back.ChannelConfigs[c], &back.ChannelConfigs[0], sizeof back.ChannelConfigs[0]), 0);
        EXPECT_EQ(back.DecodePriority[c], 40u);
        EXPECT_EQ(back.TimeMode[c], 3);
    }
    EXPECT_EQ(address(back.ChannelConfigs[3].Entries[0]), "127.0.0.2");
    EXPECT_EQ(back.DigitalChannelCount, 4) << "the recorder's header stays its own";
}

// An operator who only looks sends nothing: under "All" no channel becomes a copy of the first,
// and a channel bound alone goes back untouched too. The first change is what makes a save.
TEST_F(DigitalChannelPageTest, LookingAndPressingOkSendsNothing)
{
    const DIGIT_CHANNEL_CONFIG_INFO before = stored();
    // The first two channels must differ to begin with; if they were equal, a wrongly made copy
    // would go unnoticed.
    ASSERT_NE(std::memcmp(&before.ChannelConfigs[0], &before.ChannelConfigs[1], sizeof before.ChannelConfigs[0]), 0);
    QSignalSpy saved(frame(), &CDeviceConfigWidget::notifySaveConfigResult);
    const struct
    {
        int bound;
        const char *shown;
    } cases[] = {{-1, "All"}, {1, "2"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        ASSERT_NE(open(c.bound), nullptr);
        ASSERT_EQ(ui()->comboBoxChannel->currentText(), QLatin1String(c.shown));
        if (c.bound == -1) {
            // Looking at another channel and coming back is no edit either.
            selectChannel(QStringLiteral("3"));
            selectChannel(QStringLiteral("All"));
        }
        EXPECT_FALSE(m_page->edited());
        QSignalSpy back(m_page, &CDigitalChannelConfig::returnToMainPanel);
        ui()->toolButtonApply->click();
        ui()->toolButtonOK->click();
        // One return for the two presses: Apply stays on the page and OK leaves it, though neither
        // has anything to send.
        EXPECT_EQ(back.count(), 1);
        // Gives a save sent by mistake a second to be answered before the count is checked.
        processEvents(1000);
        EXPECT_EQ(saved.count(), 0);
    }
    const DIGIT_CHANNEL_CONFIG_INFO after = stored();
    EXPECT_EQ(std::memcmp(&after, &before, sizeof before), 0);

    ASSERT_NE(open(), nullptr);
    ui()->checkBoxSynResolution->click();
    EXPECT_TRUE(m_page->edited());
    EXPECT_TRUE(applyAndWait(ui()->toolButtonApply).endsWith(QStringLiteral("Save Config Success")));
    EXPECT_EQ(saved.count(), 1);
    const DIGIT_CHANNEL_CONFIG_INFO copied = stored();
    EXPECT_EQ(std::memcmp(&copied.ChannelConfigs[3], &copied.ChannelConfigs[0], sizeof copied.ChannelConfigs[0]), 0)
        << "an edit under All goes to every channel";
}

// Values no item shows go back as they came, and as the operator picks once he does.
TEST_F(DigitalChannelPageTest, StoredValuesNoItemShowsGoBackUnchanged)
{
    ASSERT_NE(open(), nullptr);
    // Expected items in the table below fit one rule: the first level that is not below the stored
    // value. Rising, 40 gives item 3, and 99 lies above all levels, so none is shown. Falling, 60
    // is above the highest level, 50, and 30 gives item 0, because 50 already reaches it.
    const unsigned int ascending[7] = {10, 20, 30, 40, 50, 60, 70};
    const unsigned int falling[7] = {50, 40, 30, 20, 10, 5, 1};
    const struct
    {
        const unsigned int *levels;
        unsigned int value;
        int shown;
    } priorities[] = {{ascending, 10, 0}, {ascending, 40, 3}, {ascending, 99, -1}, {falling, 60, -1}};
    for (const auto &p : priorities) {
        SCOPED_TRACE(p.value);
        std::memcpy(record().PriorityLevels, p.levels, sizeof record().PriorityLevels);
        record().DecodePriority[0] = 30;   // a level shown for the channel before
        record().DecodePriority[1] = p.value;
        reload();
        // Channel 1 is shown first so that an item is selected; channel 2 must then show its own
        // item or none, and not keep this one.
        selectChannel(QStringLiteral("1"));
        EXPECT_EQ(ui()->comboBoxDecode->currentIndex(), p.levels == ascending ? 2 : 0);
        selectChannel(QStringLiteral("2"));
        EXPECT_EQ(ui()->comboBoxDecode->currentIndex(), p.shown);
        m_page->onSaveConfig();
        // With no item shown the save must leave the stored value alone: 99 stays 99. With an item
        // shown, the value written is that item's level, which equals the stored one in these
        // cases.
        EXPECT_EQ(record().DecodePriority[1], p.shown < 0 ? p.value : p.levels[p.shown]);
        ui()->comboBoxDecode->setCurrentIndex(4);
        m_page->onSaveConfig();
        EXPECT_EQ(record().DecodePriority[1], p.levels[4]);
    }

    // The last case above left the falling levels in the record, so the rising ones are put back.
    std::memcpy(record().PriorityLevels, ascending, sizeof ascending);
    block(1).LinkMode = 5;
    record().TimeMode[1] = 7;
    // TimeSync is normally derived from the time mode. With mode 7, which no item shows, there is
    // nothing to derive it from and it must stay 0; picking mode 2 below sets it to 1.
    block(1).TimeSync = 0;
    reload();
    selectChannel(QStringLiteral("2"));
    EXPECT_EQ(ui()->comboBoxMode->currentIndex(), -1);
    EXPECT_EQ(ui()->comboBoxTime->currentIndex(), -1);
    EXPECT_FALSE(ui()->lineEditTourTime->isHidden()) << "shown as multiple link";
    m_page->onSaveConfig();
    EXPECT_EQ(block(1).LinkMode, 5);
    EXPECT_EQ(record().TimeMode[1], 7);
    EXPECT_EQ(block(1).TimeSync, 0);
    ui()->comboBoxMode->setCurrentIndex(0);
    ui()->comboBoxTime->setCurrentIndex(2);
    m_page->onSaveConfig();
    EXPECT_EQ(block(1).LinkMode, 0);
    EXPECT_EQ(record().TimeMode[1], 2);
    EXPECT_EQ(block(1).TimeSync, 1);
}

// A channel with a free slot between used ones: each row edits, deletes and is checked on its own
// slot; Add goes after the last used slot.
TEST_F(DigitalChannelPageTest, ASlotHoleLosesNoEntry)
{
    ASSERT_NE(open(), nullptr);
    // The reference stays good through the whole test, since reload() loads from this same buffer
    // and does not replace it.
    tagTulmo_NetDecorderConfigAll_V3 &b = block(0);
    b.Entries[0] = entry(2, "first");
    std::memset(&b.Entries[1], 0, sizeof b.Entries[1]);
    b.Entries[1].CfgName[0] = 'x';   // a free slot, whatever else it holds
    b.Entries[2] = entry(3, "third");
    b.ActiveEntry = 3;
    reload();
    // The first column shows the slot number, not the row number, so the second row reads "3".
    // ActiveEntry 3 means slot index 2, which is that row.
    EXPECT_EQ(column(rows(), 0), QStringList({"1", "3"}));
    EXPECT_EQ(checks(rows()), QList<bool>({false, true}));

    answerDialog([](Ui_CRemoteChannelDlg *f) {
        f->lineEditCfgName->setText(QStringLiteral("third edited"));
        return true;
    });
    m_page->onDoubleClickedRow(rows()->index(1, 1));
    EXPECT_STREQ(b.Entries[2].CfgName, "third edited");
    // A write by row number would have landed in this free slot; its empty address shows that the
    // edit went to the row's own slot.
    EXPECT_EQ(b.Entries[1].IPAddress[0], 0);

    answerDialog([this](Ui_CRemoteChannelDlg *f) {
        f->lineEditCfgName->setText(QStringLiteral("fourth"));
        f->lineEditIPAddress->setText(QStringLiteral("127.0.0.4"));
        f->lineEditUserName->setText(QStringLiteral("admin"));
        f->lineEditPassword->setText(m_devsim->options().password);
        return true;
    });
    ui()->toolButtonAdd->click();
    // The new entry takes slot 4, after the last used one, although slot 2 is free.
    EXPECT_EQ(column(rows(), 0), QStringList({"1", "3", "4"}));
    EXPECT_STREQ(b.Entries[3].CfgName, "fourth");

    setChecked(0, true);
    clickRow(0, 0);
    EXPECT_EQ(b.ActiveEntry, 1);
    // Row 1 belongs to slot 3, so checking it stores 3 and not 2.
    setChecked(1, true);
    clickRow(1, 0);
    EXPECT_EQ(b.ActiveEntry, 3);
    EXPECT_EQ(checks(rows()), QList<bool>({false, true, false}));

    clickRow(0);
    ui()->toolButtonDelete->click();
    // Deleting slot 1 moves all later slots up by one, the free one included. The hole is now slot
    // 1, the two entries are slots 2 and 3, and the entry in use goes from 3 to 2.
    EXPECT_EQ(column(rows(), 0), QStringList({"2", "3"}));
    EXPECT_EQ(column(rows(), 1), QStringList({"third edited", "fourth"}));
    EXPECT_STREQ(b.Entries[1].CfgName, "third edited");
    EXPECT_STREQ(b.Entries[2].CfgName, "fourth");
    EXPECT_EQ(b.Entries[3].IPAddress[0], 0);
    EXPECT_EQ(b.ActiveEntry, 2);

    ui()->comboBoxMode->setCurrentIndex(1);
    setChecked(0, false);
    setChecked(1, true);
    // Switching the mode back writes the boxes into the entries at once, without a save, and each
    // box goes to its row's slot: row 0 to index 1, row 1 to index 2.
    ui()->comboBoxMode->setCurrentIndex(0);
    EXPECT_EQ(b.Entries[1].EntryEnable, 0);
    EXPECT_EQ(b.Entries[2].EntryEnable, 1);
    EXPECT_EQ(b.Entries[0].CfgName[0], 'x') << "the free slot's bytes stay";
}

// What the record holds at its edges: channel counts, device types, a full channel; a failed read
// and answers that are not the page's.
TEST_F(DigitalChannelPageTest, TheRecordsEdgesAndForeignAnswers)
{
    ASSERT_NE(open(), nullptr);
    // The count is held to 1 through 64, and "All" is added only when there is more than one
    // channel: 70 becomes 64 and gives 65 items, while 0 and -3 give a single item.
    const struct
    {
        int count;
        int items;
    } counts[] = {{70, 65}, {64, 65}, {1, 1}, {0, 1}, {-3, 1}};
    for (const auto &c : counts) {
        SCOPED_TRACE(c.count);
        record().DigitalChannelCount = c.count;
        reload();
        EXPECT_EQ(ui()->comboBoxChannel->count(), c.items);
    }
    // The loop ended on a count of -3, so the oversized one is set again to see that the list and
    // the save both stop at the last of the 64 blocks.
    record().DigitalChannelCount = 70;
    reload();
    EXPECT_EQ(ui()->comboBoxChannel->itemText(63), "64");
    m_page->onSaveConfig();
    EXPECT_EQ(std::memcmp(&block(63), &block(0), sizeof block(0)), 0) << "All reaches the last block";

    record().DigitalChannelCount = 4;
    const int types[] = {0, 1, 2, 3, 4, 5, 6, -1, 9};
    const char *texts[] = {"IPC", "DVR", "HVR", "IPC", "NVR", "IPC", "", "", ""};
    // Fills all 32 slots so that Add has no place left. The first nine then get the types under
    // test; a type without a name shows as empty text.
    for (int j = 0; j < 32; ++j)
        block(0).Entries[j] = entry(2, "any");
    for (int j = 0; j < 9; ++j)
        block(0).Entries[j].DevType = types[j];
    reload();
    for (int j = 0; j < 9; ++j)
        EXPECT_EQ(rows()->item(j, 2)->text(), QLatin1String(texts[j])) << types[j];
    EXPECT_EQ(rows()->rowCount(), 32);
    EXPECT_FALSE(ui()->toolButtonAdd->isEnabled()) << "no slot left";
    clickRow(31);
    ui()->toolButtonDelete->click();
    EXPECT_TRUE(ui()->toolButtonAdd->isEnabled());

    // Another device's, channel's or type's answer changes nothing.
    selectChannel(QStringLiteral("2"));
    const QStringList shown = column(rows(), 3);
    // Each of these three calls differs from the page's own answer in one argument: the device,
    // the channel or the record type.
    m_page->onUpdateConfig(63, m_devices[1], -1, nullptr, 1);
    m_page->onUpdateConfig(63, m_devices[0], 2, nullptr, 1);
    m_page->onUpdateConfig(64, m_devices[0], -1, nullptr, 1);
    EXPECT_EQ(ui()->comboBoxChannel->currentText(), "2");
    EXPECT_EQ(column(rows(), 3), shown);

    // A failed read of an empty buffer greys the page; Cancel still leaves.
    std::memset(m_page->record(), 0, sizeof(DIGIT_CHANNEL_CONFIG_INFO));
    char empty[] = "";
    m_page->onUpdateConfig(63, m_devices[0], -1, empty, 0);
    // The page itself must stay enabled, because disabling a widget in Qt disables its children
    // too, and Cancel would go with it. The other controls are therefore switched off one by one.
    EXPECT_TRUE(m_page->isEnabled());
    for (QWidget *w : std::initializer_list<QWidget *>{ui()->tableViewNetConfigList, ui()->toolButtonAdd,
                                                        ui()->toolButtonDelete, ui()->toolButtonApply,
                                                        ui()->toolButtonOK, ui()->comboBoxMode, ui()->checkBoxEnable})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(ui()->toolButtonCancel->isEnabled());
    QSignalSpy back(m_page, &CDigitalChannelConfig::returnToMainPanel);
    ui()->toolButtonCancel->click();
    EXPECT_EQ(back.count(), 1);
}

// An entry of device type 3 in use fixes the time mode; a recorder that shields time sync keeps
// the sync box off whatever the channel's enable says.
TEST_F(DigitalChannelPageTest, ALockedEntryAndAShieldedSyncHoldTheTimeControls)
{
    ASSERT_NE(open(), nullptr);
    // The type matters only through the entry in use, here the first. On load the locked list
    // still shows the stored mode; only a change of the link mode moves it to item 3.
    block(0).Entries[0].DevType = 3;
    record().TimeMode[0] = 1;
    reload();
    EXPECT_FALSE(ui()->comboBoxTime->isEnabled());
    EXPECT_EQ(ui()->comboBoxTime->currentIndex(), 1) << "the stored mode on display";
    ui()->comboBoxMode->setCurrentIndex(1);
    EXPECT_FALSE(ui()->comboBoxTime->isEnabled());
    EXPECT_EQ(ui()->comboBoxTime->currentIndex(), 3) << "Zone Time after a mode switch";

    // Without a valid time mode list the page shows the sync box in place of the list. The entry's
    // type is put back to 0, so the lock tested above cannot be what keeps the box off.
    record().TimeModeListValid = 0;
    record().TimeSyncShielded = 1;
    block(0).Entries[0].DevType = 0;
    reload();
    EXPECT_TRUE(ui()->comboBoxTime->isHidden());
    EXPECT_FALSE(ui()->checkBoxSync->isHidden());
    EXPECT_FALSE(ui()->checkBoxSync->isEnabled());
    // Switching the channel off and on again turns its controls back on, as the link mode shows
    // below; the sync box must be left out of that.
    ui()->checkBoxEnable->setChecked(false);
    ui()->checkBoxEnable->setChecked(true);
    EXPECT_FALSE(ui()->checkBoxSync->isEnabled());
    EXPECT_TRUE(ui()->comboBoxMode->isEnabled());
}
