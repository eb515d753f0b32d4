// The "Encode Config" page against the simulated recorder and IP camera: what the stream tab
// shows, the bit-rate queries and answers, the limit check after a resolution change, the smart
// and profile lists, and what a save sends back.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "facade/CModelManager.h"
#include "facade/tests/FacadeFixture.h"
#include "ModalAnswerer.h"
#include "SimEncodeRecord.h"
#include "devconfig/CDeviceConfigPanel.h"
#include "widgets/CButtonPanel.h"
#include "devconfig/encode/CEncodeConfig.h"
#include "devconfig/encode/CEncodeMediaConfig.h"
#include "devconfig/encode/CMultiChannelConfig.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "platform/tulmoclient/TulmoTest.h"
#include "ui_CEncodeMediaConfig.h"
#include "ui_CMultiChannelConfig.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::ModalAnswerer;
using tarvik::test::waitFor;

namespace {

// The button's id in the panel's general group. openFromPanel takes it, and the failed-read test
// clicks that button itself.
constexpr int kEncodeConfig = 18;
// These indexes count from 0 while the simulator's profiles in startDevices count from 1, so
// profile 1 is m_devices[0].
constexpr int kRecorder = 0;   // index into m_devices
constexpr int kCamera = 1;
// With four local channels, 5 - 4 = 1 is its digital index. The channel's own settings are
// remoteEncode[1][5]: digital index first, channel number second.
constexpr int kDigitalOwn = 5;   // the recorder's second digital channel: its own element

// Unnamed bytes of the record the page must send back as they came.
const struct Marker
{
    // Counted in bytes from the start of the record of type 41. Where the position lies inside a
    // block it is written as base plus distance: 3880656 + 396 * 1 + 50 is byte 50 of local
    // channel 1's element.
    int offset;
    // Two digits a byte, so strlen / 2 is the number of bytes a test has to compare.
    const char *hex;
} kMarkers[] = {
    {12, "5a"},                                   // the third H.265 flag
    {200, "a1a2a3a4"},                            // the digital channels' states
    {20000, "b1b2b3b4"},                          // the digital channels' configuration
    {1898192 + 77, "c1c2c3"},                     // the remote devices' simple settings
    {3880656 + 396 * 1 + 50, "d1d2"},             // another local channel's element
    {3880656 + 264 + 8, "e1e2e3e4"},              // the channel's own snapshot format
    {3880656 + 44 + 4, "f1f2f3f4"},               // the channel's second main format
    {2258640 + 100, "9192"},                      // a digital element
    {3906000 + 8, "8182"},                        // the normal configuration's copy
    {3912624 + 10, "7172"},                       // the watermark record
    {3916744 + 2, "6162"},                        // the command block before the remote preview
    {3916760 + 8, "5152"},                        // unused bytes of the remote-preview stream
};

// The texts come in list order, so comparing with an expected QStringList checks the order and the
// absence of further entries as well as the texts.
QStringList items(const QComboBox *b)
{
    QStringList out;
    for (int i = 0; i < b->count(); ++i)
        out << b->itemText(i);
    return out;
}

// The result points into the array's own buffer: the bytes must be a whole record, and the array
// must outlive the pointer. That is why the tests keep a read record in a named variable, or copy
// the field they want within the same expression.
const ENCODE_CONFIG_INFO *asRecord(const QByteArray &bytes)
{
    return reinterpret_cast<const ENCODE_CONFIG_INFO *>(bytes.constData());
}

// Four bytes in the host's byte order. The copy avoids reading through a cast pointer, so the
// offset needs no alignment.
int intAt(const QByteArray &bytes, int offset)
{
    int v;
    std::memcpy(&v, bytes.constData() + offset, 4);
    return v;
}

// The ranges where two records differ, as "offset+length".
QStringList differences(const QByteArray &a, const QByteArray &b)
{
    // Both arrays must have the same length, as the loop runs to a's size and indexes b with it;
    // the save test asserts this before the call.
    QStringList out;
    for (int i = 0; i < a.size();) {
        if (a[i] == b[i]) {
            ++i;
            continue;
        }
        // j runs to the end of the unequal stretch. For bytes 1 2 3 4 against 1 9 9 4 the result
        // is "1+2". An edited int whose upper bytes stay equal gives a range shorter than four,
        // and neighbouring edits merge into one, so callers must test whether a range lies inside
        // a field, not whether it equals the field.
        int j = i;
        while (j < a.size() && a[j] != b[j])
            ++j;
        out << QStringLiteral("%1+%2").arg(i).arg(j - i);
        i = j;
    }
    return out;
}

} // namespace

// Adds two steps to the base fixture: startDevices sets up the simulated pair, then open brings up
// the tab and returns once the device has answered. A test that needs other devices calls
// startDevsim itself and may still use open. Queries are logged from outside the tab through its
// signals, so logQueries is called after open when the opening should not count.
class StreamEncodeTabTest : public ConfigTest
{
protected:
    // Device 1 a recorder of 4 local and 4 digital channels (PAL, the digital channels reachable
    // through it), device 2 an IP camera (NTSC) with the H.265X ability.
    void startDevices(const std::function<void(Devsim::Profile &)> &recorder = {})
    {
        Devsim::Options options = Devsim::withoutVideo();
        options.devices = 2;
        Devsim::Profile rec = Devsim::Profile::recorder(4, 4, 1, 2);
        rec.setAbility(146);
        // The markers go into the record for whichever channel is read, so a test can look for
        // them in any channel's copy.
        for (const Marker &m : kMarkers)
            rec.setBytes(41, Devsim::Profile::AnyChannel, m.offset, QByteArray::fromHex(m.hex));
        if (recorder)
            recorder(rec);
        // The map stores a copy of the profile, so the test's hook has to run before this line. It
        // also runs after the markers are planted: an element written whole by a test, as for
        // channel 1 in the unlisted-values test, replaces the marker inside it.
        options.profiles.insert(1, rec);
        options.profiles.insert(2, Devsim::Profile::camera().setAbility(197));
        // The models list the devices and ask for the digital channels' sources.
        CModelManager::Instance();
        m_facade->updateDeviceList();
        startDevsim(options);
    }

    // Opens "Encode Config" on a channel and waits for the record and both lists' answers.
    CEncodeMediaConfig *open(int device, int channel)
    {
        // The panel offers a digital channel's settings once its source is known to be there.
        if (device == kRecorder && channel >= 4)
            EXPECT_TRUE(waitFor([&] {
                // Channels 0 to 3 are the recorder's local ones and skip this wait, as does -1 for
                // the device itself. Opening channel 4 or 5 before its status is 1 would ask the
                // panel for settings it does not offer yet.
                return CModelManager::Instance()->getDecoderStatusByIDAndChannelNo(m_devices[device], channel) == 1;
            }));
        // The device's values of both streams follow the record.
        int valueLists = 0;
        // Serves as the connection's context. It is destroyed before valueLists when open()
        // returns, which ends the connection, so a later signal cannot write to a counter that no
        // longer exists.
        QObject counting;
        // Connected before the page is opened, so an answer that comes quickly is still counted.
        QObject::connect(frame(), &CDeviceConfigWidget::updateQualifiedRate, &counting, [&] { ++valueLists; });
        m_page = qobject_cast<CEncodeConfig *>(openFromPanel(m_devices[device], channel, kEncodeConfig));
        // ASSERT_NE cannot be used here because it returns without a value. The failure is
        // recorded and a null pointer handed back, which the caller's own ASSERT_NE turns into the
        // end of the test.
        EXPECT_NE(m_page, nullptr) << "no Encode Config page";
        if (!m_page)
            return nullptr;
        CEncodeMediaConfig *tab = m_page->mediaTab();
        // The waits follow the order of the exchange: first the record, then one list of values
        // for each of the two streams. A test that began between them would have its lists
        // refilled under its hands.
        EXPECT_TRUE(waitForAnswer(tab)) << "the record never arrived";
        EXPECT_TRUE(waitFor([&] { return valueLists == 2; })) << "the device's bit rates never came";
        EXPECT_TRUE(tab->form()->comboBoxBitRateMain->count() > 0 && tab->form()->comboBoxBitRateExtra->count() > 0)
            << "the bit-rate lists never filled";
        return tab;
    }

    // Counts the tab's queries as they are sent, with the mark the limit check's own selection
    // puts into its value array (read while the query is emitted: the array is reused).
    struct QueryLog
    {
        // Stream 0.
        int main = 0;
        int extra = 0;
        // Counts marked queries of either stream. They are already in main or extra, so total()
        // leaves this one out.
        int marked = 0;
        int total() const { return main + extra; }
    };
    // The connections last as long as the tab does, so log must stay valid while the tab can still
    // send queries.
    void logQueries(CEncodeMediaConfig *tab, QueryLog *log)
    {
        // Shared by both signals, whose arguments differ in number: each adapter below picks out
        // the stream and the value array and passes those on.
        auto count = [log](int stream, int *values) {
            (stream == 0 ? log->main : log->extra)++;
            // The pointer is tested first because the array is optional. Element 7 has to be read
            // inside the slot, since by the time the test looks at the log the array may hold
            // another query's numbers.
            if (values && values[7] == 1)
                log->marked++;
        };
        QObject::connect(tab, &CEncodeMediaConfig::getCodeStearmValue, tab,
                         [count](char *, int, int stream, int *values) { count(stream, values); });
        // Frame-rate changes go out through a signal of their own, with a second char * before the
        // stream number. Without this connection the log would miss them.
        QObject::connect(tab, &CEncodeMediaConfig::getCodeStreamValueByFrameChanged, tab,
                         [count](char *, int, char *, int stream, int *values) { count(stream, values); });
    }

    // Null until a page has been opened. open() sets it on each call, and the test for a channel
    // past the record sets it directly.
    CEncodeConfig *m_page = nullptr;
};

// Expected values are taken from the served bytes where possible, so a change of the simulator's
// default element does not break these checks, while the list texts are spelled out.
TEST_F(StreamEncodeTabTest, TheRecordersChannelShowsWhatTheDeviceHolds)
{
    startDevices();
    // Read before the page opens, so it is the device's state and independent of anything the tab
    // does to its own copy.
    const QByteArray served = deviceRecord(m_devices[kRecorder], 41, 0);
    CEncodeMediaConfig *tab = open(kRecorder, 0);
    ASSERT_NE(tab, nullptr);
    Ui::CEncodeMediaConfig *ui = tab->form();
    EXPECT_EQ(m_page->tabWidget()->tabText(0), QStringLiteral("Media"));
    // An address comparison: the tab edits in place inside its own record, and channel 0 is the
    // first local element there.
    EXPECT_EQ(tab->streamElement(), &tab->record()->local[0]);

    const SDK_CONFIG_ENCODE &element = asRecord(served)->local[0];
    EXPECT_EQ(items(ui->comboBoxCompressionMain), QStringList({"H.264", "H.265"}));
    EXPECT_EQ(ui->comboBoxCompressionMain->currentText(), QStringLiteral("H.264"));
    // The extra stream has no compression choice of its own on this recorder; it follows the main
    // list by position, as the locking test checks with H.265.
    EXPECT_TRUE(ui->comboBoxCompressionExtra->isHidden());
    EXPECT_EQ(items(ui->comboBoxResolutionMain), QStringList({"D1", "CIF", "720P", "1080P"}));
    EXPECT_EQ(ui->comboBoxResolutionMain->currentText(), QStringLiteral("1080P"));
    EXPECT_EQ(items(ui->comboBoxResolutionExtra), QStringList({"D1", "CIF", "QCIF"}));
    EXPECT_EQ(ui->comboBoxResolutionExtra->currentText(), QStringLiteral("D1"));
    // Quality is stored from 1 and the list counts from 0, so a stored 6 is index 5.
    EXPECT_EQ(ui->comboBoxQualityMain->currentIndex(), element.main[0].video.quality - 1);
    EXPECT_EQ(ui->comboBoxQualityExtra->currentIndex(), element.extra[0].video.quality - 1);
    // One entry for each rate from 1 up to the record's maximum, so entry i stands for i + 1
    // frames per second.
    EXPECT_EQ(ui->comboBoxFPSMain->count(), asRecord(served)->maxMainFrameRate);
    EXPECT_EQ(ui->comboBoxFPSMain->currentText(), QString::number(element.main[0].video.frameRate));
    EXPECT_EQ(ui->comboBoxFPSExtra->currentText(), QString::number(element.extra[0].video.frameRate));
    // Stored as the index itself: 0 is CBR and 1 is VBR.
    EXPECT_EQ(ui->comboBoxStreamCtrlMain->currentIndex(), element.main[0].video.bitRateControl);
    EXPECT_EQ(ui->comboBoxIFrameInterMain->currentText(), QString::number(element.main[0].video.gop));
    EXPECT_EQ(ui->comboBoxIFrameInterExtra->currentText(), QString::number(element.extra[0].video.gop));
    EXPECT_TRUE(ui->checkBoxVideoMain->isChecked());
    EXPECT_FALSE(ui->checkBoxVideoMain->isEnabled()) << "the main video is always on";
    EXPECT_TRUE(ui->checkBoxVideoExtra->isChecked());

    // Both lists come from the answers after the fetch: the device's six values for the stored
    // format, on the stored bit rate; one that is none of them stands among them as its own item.
    EXPECT_EQ(items(ui->comboBoxBitRateMain), QStringList({"1024", "2048", "3072", "4096", "6144", "8192"}));
    EXPECT_EQ(ui->comboBoxBitRateMain->currentText(), QStringLiteral("4096"));
    // Six values from the device plus the stored 512, which is none of them and is put in its
    // numeric place between 460 and 614.
    EXPECT_EQ(items(ui->comboBoxBitRateExtra), QStringList({"307", "460", "512", "614", "921", "1228", "1536"}));
    EXPECT_EQ(ui->comboBoxBitRateExtra->currentText(), QStringLiteral("512")) << "the stored rate";

    // The recorder's own kind: one smart switch, three profiles on the stored one, remote preview.
    EXPECT_FALSE(ui->labelSmartH264Enable->isHidden());
    EXPECT_EQ(items(ui->comboBoxSmartH264V2Main), QStringList({"Close", "H264+"}));
    EXPECT_TRUE(ui->comboBoxSmartH264V2Extra->isHidden());
    EXPECT_EQ(items(ui->comboBoxStaticEncodeMain), QStringList({"baseline", "main profile", "high profile"}));
    // The stored profile is the high one, third in the list.
    EXPECT_EQ(ui->comboBoxStaticEncodeMain->currentIndex(), 2);
    EXPECT_FALSE(ui->btnSet->isHidden());
    EXPECT_FALSE(ui->labelRemote->isHidden());
}

// The check that follows a resolution change sends queries itself. If their answers started it
// again, the tab and the device would go on exchanging queries without end; the counts below pin
// that down.
TEST_F(StreamEncodeTabTest, AResolutionChangeRunsTheLimitCheckOnceOnItsAnswer)
{
    startDevices();
    CEncodeMediaConfig *tab = open(kRecorder, 0);
    ASSERT_NE(tab, nullptr);
    Ui::CEncodeMediaConfig *ui = tab->form();
    // Spy and log both start empty after open(), so equal counts later mean that each query sent
    // since then has been answered.
    QSignalSpy answers(frame(), &CDeviceConfigWidget::updateEncodeBitRateValue);
    QueryLog log;
    logQueries(tab, &log);

    ui->comboBoxResolutionMain->setCurrentIndex(ui->comboBoxResolutionMain->findText("720P"));
    // Tested before the event loop runs again: the handler sends its query at once, while the
    // check waits for the answer.
    EXPECT_EQ(log.total(), 1) << "one query for the change";
    EXPECT_EQ(log.main, 1);
    EXPECT_TRUE(tab->limitCheckPending());
    // 11 is the stored code of 720P. The record copy changes with the list, before the device has
    // answered, because the query is made from it.
    EXPECT_EQ(tab->streamElement()->main[0].video.resolution, 11);

    // The answer fills the main list and runs the check, whose own queries are answered too
    // without running it again.
    ASSERT_TRUE(waitFor([&] { return answers.count() >= 1 && log.total() > 1 && answers.count() == log.total(); }));
    EXPECT_EQ(items(ui->comboBoxBitRateMain), QStringList({"1024", "1536", "2048", "2560", "3072", "4096"}));
    // The mark in element 7 is set by the check's own selection, so one marked query means one run
    // of the check.
    EXPECT_EQ(log.marked, 1) << "the check selected the extra resolution once";
    EXPECT_FALSE(tab->limitCheckPending());
    // The new main resolution leaves the extra list as it was, and the check's own selection ends
    // on the same entry.
    EXPECT_EQ(items(ui->comboBoxResolutionExtra), QStringList({"D1", "CIF", "QCIF"}));
    EXPECT_EQ(ui->comboBoxResolutionExtra->currentText(), QStringLiteral("D1"));
    const int sent = log.total();
    // Gives a repeated check 200 ms to show itself. A loop would raise the total above the number
    // noted just before.
    tarvik::test::processEvents(200);
    EXPECT_EQ(log.total(), sent) << "no query after the check's answers";
    EXPECT_EQ(answers.count(), sent);

    // A list answer does not run a pending check; only the next query answer does.
    ui->comboBoxResolutionExtra->setCurrentIndex(ui->comboBoxResolutionExtra->findText("CIF"));
    EXPECT_TRUE(tab->limitCheckPending());
    // The first check has already marked one query, so the second is measured against this count.
    const int markedBefore = log.marked;
    // The list ends at the first zero, so two values count. The stored rate of 512 is none of them
    // and becomes the third entry.
    const qint32 fetched[6] = {100, 200, 0, 0, 0, 0};
    // Called as a slot, with stream 1 for the extra stream, while the answer to the resolution
    // query is still outstanding. A check started by this list would work with values that do not
    // belong to the new resolution.
    tab->onUpdateQualifiedRate(1, const_cast<char *>(reinterpret_cast<const char *>(fetched)));
    EXPECT_TRUE(tab->limitCheckPending());
    EXPECT_EQ(items(ui->comboBoxBitRateExtra), QStringList({"100", "200", "512"})) << "and the stored rate";
    EXPECT_EQ(ui->comboBoxBitRateExtra->currentText(), QStringLiteral("512"));
    // Both conditions are needed: the check clears its flag on the first answer, but the queries
    // it sends itself still have to be answered before the count of marks is final.
    ASSERT_TRUE(waitFor([&] { return answers.count() == log.total() && !tab->limitCheckPending(); }));
    EXPECT_EQ(log.marked, markedBefore + 1);
    // 3 is the stored code of CIF.
    EXPECT_EQ(tab->streamElement()->extra[0].video.resolution, 3);
}

// A read that fails fills nothing: every list stays grey, and the tab asks the device nothing
// for a record that is not the device's.
TEST_F(StreamEncodeTabTest, AFailedReadLeavesEveryListGreyAndAsksNothing)
{
    // The tab is first opened with a good record, so it holds filled lists and a bound channel
    // from before. The failed read that follows has to take these out of use, which a tab never
    // filled would not show.
    startDevices();
    CEncodeMediaConfig *tab = open(kRecorder, 0);
    ASSERT_NE(tab, nullptr);
    CDeviceConfigWidget *f = frame();
    // Emits the signal itself instead of click(), so the handler runs whatever the button's
    // enabled state.
    emit m_page->cancelButton()->clicked();
    // The refusal set up below must meet the new read, so no earlier read may be pending when it
    // is switched on.
    ASSERT_TRUE(waitFor([&] { return f->pendingReadCount() == 0 && f->panel()->isEnabled(); }));
    QueryLog log;
    logQueries(tab, &log);
    ASSERT_EQ(m_devsim->control(QStringLiteral("refuse 1 -4")), QStringLiteral("OK"));
    // Clicked directly because open() expects a record and two value lists, and would report
    // failures here.
    f->panel()->group(ConfigPanelGeneral)->button(kEncodeConfig)->click();
    ASSERT_TRUE(f->currentPage() == m_page);
    // The tab itself has to be enabled again before the loop below. A child of a disabled widget
    // reports itself disabled, so the checks on the boxes would pass without proving anything.
    ASSERT_TRUE(waitFor([&] { return f->pendingReadCount() == 0 && tab->isEnabled(); }));
    EXPECT_EQ(notice(), QStringLiteral("Encode Get Config Timeout"));
    EXPECT_FALSE(tab->isLoaded());
    for (const QComboBox *box : tab->findChildren<QComboBox *>())
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    // Setting the index from code works on a disabled box too and still emits the change, so the
    // tab's handler has to notice for itself that it holds no loaded record.
    tab->form()->comboBoxQualityMain->setCurrentIndex(0);
    tarvik::test::processEvents(200);
    EXPECT_EQ(log.total(), 0);
}

// The steps build on each other: each block starts from the control, smart mode and compression
// the one before it left.
TEST_F(StreamEncodeTabTest, StreamControlAndSmartModeLockTheirLists)
{
    startDevices();
    CEncodeMediaConfig *tab = open(kRecorder, 0);
    ASSERT_NE(tab, nullptr);
    Ui::CEncodeMediaConfig *ui = tab->form();
    QueryLog log;
    logQueries(tab, &log);

    // Main and extra go through the same steps, so a handler wired to the wrong stream's widgets
    // fails in one of the rounds.
    for (int stream = 0; stream < 2; ++stream) {
        SCOPED_TRACE(stream);
        QComboBox *ctrl = stream == 0 ? ui->comboBoxStreamCtrlMain : ui->comboBoxStreamCtrlExtra;
        QComboBox *rate = stream == 0 ? ui->comboBoxBitRateMain : ui->comboBoxBitRateExtra;
        QComboBox *quality = stream == 0 ? ui->comboBoxQualityMain : ui->comboBoxQualityExtra;
        // A reference into the tab's record, not a copy, so the checks after each change read the
        // current value.
        const SDK_VIDEO_FORMAT &video = stream == 0 ? tab->streamElement()->main[0].video
                                                    : tab->streamElement()->extra[0].video;
        // CBR fixes the rate and leaves quality to the encoder, so only the rate list is open; VBR
        // below is the reverse.
        ctrl->setCurrentIndex(0);
        EXPECT_TRUE(rate->isEnabled()) << "CBR";
        EXPECT_FALSE(quality->isEnabled());
        EXPECT_EQ(video.bitRateControl, 0);
        ctrl->setCurrentIndex(1);
        EXPECT_FALSE(rate->isEnabled()) << "VBR";
        EXPECT_TRUE(quality->isEnabled());
        EXPECT_EQ(video.bitRateControl, 1);
    }
    // Two changes of control on each stream, one query each. A change on one stream does not ask
    // for the other.
    EXPECT_EQ(log.main, 2);
    EXPECT_EQ(log.extra, 2);

    // The recorder's one switch locks both streams.
    ui->comboBoxStreamCtrlMain->setCurrentIndex(0);
    // The main stream was put on CBR just before, so the VBR found below is the smart mode's doing
    // and not a leftover of the loop.
    ui->comboBoxSmartH264V2Main->setCurrentIndex(1);
    // One switch sets the interval to 2 on both streams and locks it there.
    for (QComboBox *b : {ui->comboBoxIFrameInterMain, ui->comboBoxIFrameInterExtra}) {
        EXPECT_EQ(b->currentText(), QStringLiteral("2"));
        EXPECT_FALSE(b->isEnabled());
    }
    for (QComboBox *b : {ui->comboBoxStreamCtrlMain, ui->comboBoxStreamCtrlExtra}) {
        EXPECT_EQ(b->currentText(), QStringLiteral("VBR"));
        EXPECT_FALSE(b->isEnabled());
    }
    // Follows from the forced VBR, under which the rate list is closed.
    EXPECT_FALSE(ui->comboBoxBitRateMain->isEnabled());
    EXPECT_FALSE(ui->comboBoxBitRateExtra->isEnabled());
    // The forced control is written to the tab's record as well, so a save sends what the lists
    // show.
    EXPECT_EQ(tab->streamElement()->main[0].video.bitRateControl, 1);
    // Switching the mode off unlocks the lists but does not bring back the CBR from before. The
    // control stays on VBR, and so the rate list stays closed.
    ui->comboBoxSmartH264V2Main->setCurrentIndex(0);
    EXPECT_TRUE(ui->comboBoxIFrameInterMain->isEnabled());
    EXPECT_TRUE(ui->comboBoxStreamCtrlExtra->isEnabled());
    EXPECT_FALSE(ui->comboBoxBitRateMain->isEnabled()) << "still VBR";

    // H.265 changes the smart items and keeps the mode by its number.
    ui->comboBoxSmartH264V2Main->setCurrentIndex(1);
    ui->comboBoxCompressionMain->setCurrentIndex(ui->comboBoxCompressionMain->findText("H.265"));
    EXPECT_EQ(items(ui->comboBoxSmartH264V2Main), QStringList({"Close", "H265+"}));
    // Index 1 was "H264+" and is now "H265+": the list is refilled for the new codec and the
    // number selects the matching entry.
    EXPECT_EQ(ui->comboBoxSmartH264V2Main->currentIndex(), 1);
    EXPECT_EQ(tab->streamElement()->main[0].video.codec, 8);
    EXPECT_EQ(tab->streamElement()->extra[0].video.codec, 8) << "the extra stream follows by position";
    // One flag per stream, main first. In the record's bytes these are offsets 10 and 11, which
    // the save test reads back.
    EXPECT_EQ(tab->record()->h265[0], 1);
    EXPECT_EQ(tab->record()->h265[1], 1);

    // The extra video switch takes the extra stream's lists and its audio with it.
    ui->checkBoxAudioExtra->setChecked(true);
    // The audio box was ticked first, as its being cleared along with the video could not be seen
    // otherwise.
    ui->checkBoxVideoExtra->setChecked(false);
    EXPECT_FALSE(ui->checkBoxAudioExtra->isChecked());
    EXPECT_EQ(tab->streamElement()->extra[0].videoEnabled, 1) << "the record changes only on save";
    // The element type has to be spelled out: the pointers are to different widget classes, so the
    // compiler could not deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->checkBoxAudioExtra, ui->comboBoxResolutionExtra,
                                                       ui->comboBoxFPSExtra, ui->comboBoxQualityExtra})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    ui->checkBoxVideoExtra->setChecked(true);
    // Lists that the smart mode locks are left out. It is still switched on here, so the extra
    // stream's interval and control stay closed whatever the video switch does.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->checkBoxAudioExtra, ui->comboBoxResolutionExtra,
                                                       ui->comboBoxFPSExtra, ui->comboBoxQualityExtra})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(ui->comboBoxBitRateExtra->isEnabled()) << "VBR";
}

// Compares the whole record byte for byte before and after a save with four edits. Whatever
// differs must lie in an area that belongs to one of them.
TEST_F(StreamEncodeTabTest, ASaveChangesOnlyWhatTheOperatorEdited)
{
    startDevices();
    const long recorder = m_devices[kRecorder];
    const int channel = 2;
    const QByteArray before = deviceRecord(recorder, 41, channel);
    // Makes sure the markers were served in the first place; otherwise finding them after the save
    // would say nothing about it.
    for (const Marker &m : kMarkers)
        ASSERT_EQ(before.mid(m.offset, int(std::strlen(m.hex)) / 2), QByteArray::fromHex(m.hex)) << m.offset;
    CEncodeMediaConfig *tab = open(kRecorder, channel);
    ASSERT_NE(tab, nullptr);
    Ui::CEncodeMediaConfig *ui = tab->form();
    // Four edits that reach different parts of the record: the element and the H.265 flags, the
    // element alone, the smart switch with what it forces on the element, and the profile entry
    // with its position.
    ui->comboBoxCompressionMain->setCurrentIndex(ui->comboBoxCompressionMain->findText("H.265"));
    ui->comboBoxQualityExtra->setCurrentIndex(5);
    ui->comboBoxSmartH264V2Main->setCurrentIndex(1);
    ui->comboBoxStaticEncodeMain->setCurrentIndex(0);
    EXPECT_EQ(applyAndWait(m_page->applyButton()), QStringLiteral("Encode Save Config Success"));

    const QByteArray after = deviceRecord(recorder, 41, channel);
    ASSERT_EQ(after.size(), before.size());
    // Elements are 396 bytes each, so channel 2 covers 3880656 + 792 = 3881448 up to 3881844. The
    // marker offsets lie outside that range and outside the other areas allowed below.
    const int element = 3880656 + 396 * channel;
    // Profile entries are 24 bytes apart, which puts channel 2 at 3914400. Eight bytes of it may
    // change, two ints.
    const int profile = 3914352 + 24 * channel;
    for (const QString &range : differences(before, after)) {
        const int at = range.section('+', 0, 0).toInt();
        // One past the last changed byte, so a range fits a field when end is not above the
        // field's own end.
        const int end = at + range.section('+', 1, 1).toInt();
        const bool inElement = at >= element && end <= element + 396;
        // Offsets 10 and 11, the flags of the two streams. If both change they come as the single
        // range "10+2", with an end of 12.
        const bool flags = at >= 10 && end <= 12;
        const bool profileEntry = at >= profile && end <= profile + 8;
        const bool position = at >= 3915892 && end <= 3915896;
        // One byte per channel, so the range must be exactly one long; a longer one would reach
        // into a neighbour's switch.
        const bool smart = at == 3915912 + channel && end == at + 1;
        EXPECT_TRUE(inElement || flags || profileEntry || position || smart) << "changed: " << range.toStdString();
    }
    const SDK_CONFIG_ENCODE &saved = asRecord(after)->local[channel];
    EXPECT_EQ(saved.main[0].video.codec, 8);
    // Index 5 is stored as 6.
    EXPECT_EQ(saved.extra[0].video.quality, 6);
    EXPECT_EQ(saved.main[0].video.gop, 2) << "the smart mode's";
    EXPECT_EQ(after[10], 1);
    EXPECT_EQ(after[11], 1);
    EXPECT_EQ(after[3915912 + channel], 1);
    // The entry holds the index plus 1 while the position field on the next line holds the index
    // itself: baseline, index 0, gives 1 and 0.
    EXPECT_EQ(intAt(after, profile), 1);
    EXPECT_EQ(intAt(after, 3915892), 0);
    for (const Marker &m : kMarkers)
        EXPECT_EQ(after.mid(m.offset, int(std::strlen(m.hex)) / 2), QByteArray::fromHex(m.hex)) << m.offset;
    EXPECT_EQ(std::memcmp(&asRecord(after)->local[channel].third, &asRecord(before)->local[channel].third,
                          sizeof saved.third),
              0)
        << "the snapshot formats pass through";
}

// A stored bit rate that none of the device's values is shows as it is and goes back as it came,
// save after save, until the operator picks another; a change that asks the device again takes
// the list's value for that stream only. What the list shows is what is saved.
TEST_F(StreamEncodeTabTest, AnUnpickedBitRateGoesBackAsStored)
{
    startDevices();
    const long recorder = m_devices[kRecorder];
    // Reads the record from the simulator on each call, so it reports what the device holds after
    // a save and not what the tab shows.
    const auto savedRate = [&](int stream) {
        const QByteArray record = deviceRecord(recorder, 41, 0);
        const SDK_CONFIG_ENCODE &e = asRecord(record)->local[0];
        return (stream == 0 ? e.main[0] : e.extra[0]).video.bitRate;
    };
    // The rest depends on 512 being stored, since that is a rate the device does not list for this
    // format.
    ASSERT_EQ(savedRate(1), 512);
    // The second round opens a record that the first save has written, so a rate altered by saving
    // would show up there.
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save);
        CEncodeMediaConfig *tab = open(kRecorder, 0);
        ASSERT_NE(tab, nullptr);
        ASSERT_EQ(tab->form()->comboBoxBitRateExtra->currentText(), QStringLiteral("512"));
        EXPECT_EQ(applyAndWait(m_page->applyButton()), QStringLiteral("Encode Save Config Success"));
        EXPECT_EQ(savedRate(1), 512);
        EXPECT_EQ(savedRate(0), 4096);
    }

    CEncodeMediaConfig *tab = open(kRecorder, 0);
    ASSERT_NE(tab, nullptr);
    Ui::CEncodeMediaConfig *ui = tab->form();
    // A quality change asks the device for the main stream's values again.
    QSignalSpy answers(frame(), &CDeviceConfigWidget::updateEncodeBitRateValue);
    // Picks an index different from the present one, because setting the same index emits nothing
    // and no query would go out.
    ui->comboBoxQualityMain->setCurrentIndex(ui->comboBoxQualityMain->currentIndex() == 0 ? 1 : 0);
    ASSERT_TRUE(waitFor([&] { return answers.count() == 1; }));
    // Taken from the list instead of written out as a number: the rule under test is that the
    // saved rate is the shown one, whichever the device offers.
    const int listed = ui->comboBoxBitRateMain->currentText().toInt();
    EXPECT_EQ(applyAndWait(m_page->applyButton()), QStringLiteral("Encode Save Config Success"));
    EXPECT_EQ(savedRate(0), listed);
    EXPECT_EQ(savedRate(1), 512) << "the extra stream was not asked again";

    // The operator picks one of the device's values; the next show has it among them.
    QComboBox *extra = ui->comboBoxBitRateExtra;
    // Setting an index from code does not emit activated(), which Qt sends for a user's choice.
    // The next line emits it by hand, so that the tab takes this as the operator's pick.
    extra->setCurrentIndex(extra->findText(QStringLiteral("921")));
    emit extra->activated(extra->currentIndex());
    EXPECT_EQ(applyAndWait(m_page->applyButton()), QStringLiteral("Encode Save Config Success"));
    EXPECT_EQ(savedRate(1), 921);
    tab = open(kRecorder, 0);
    ASSERT_NE(tab, nullptr);
    // Six entries again: 512 stood in the list only as the stored rate, and 921 is one of the
    // device's own values.
    EXPECT_EQ(items(tab->form()->comboBoxBitRateExtra), QStringList({"307", "460", "614", "921", "1228", "1536"}));
    EXPECT_EQ(tab->form()->comboBoxBitRateExtra->currentText(), QStringLiteral("921"));

    // A record read anew shows its stored rate alone until the device's values for it come:
    // nothing of the list before, which a save meanwhile would send.
    QByteArray record = deviceRecord(recorder, 41, 0);
    // Hands the tab a record directly, as a finished read would, and the list is checked before
    // the event loop runs again, so no value list can have come in between.
    emit frame()->updateConfig(41, recorder, 0, record.data(), 1);
    EXPECT_EQ(items(tab->form()->comboBoxBitRateExtra), QStringList({"921"}));
}

TEST_F(StreamEncodeTabTest, StoredValuesNoEntryShowsGoBackUnchanged)
{
    // Channel 1 holds a compression the device does not offer (MJPG), an I-frame interval of 20,
    // a stream control of 3 and a bit rate the answers do not list.
    SDK_CONFIG_ENCODE odd = SimEncodeRecord::defaultElement();
    // Each of these values lacks an entry in its list. The box then has no selection, and a save
    // that took its index or text would write a value the device never held.
    odd.main[0].video.codec = 5;
    odd.main[0].video.gop = 20;
    odd.extra[0].video.bitRateControl = 3;
    const int element = 3880656 + 396 * 1;
    // The frame-rate maxima are a corrupt record's: far too many, and none.
    startDevices([&](Devsim::Profile &p) {
        // Replaces channel 1's element whole, including the marker planted in it.
        p.setBytes(41, Devsim::Profile::AnyChannel, element,
                   QByteArray(reinterpret_cast<const char *>(&odd), int(sizeof odd)));
        // Offset 28 holds the main stream's largest frame rate and 32 the extra stream's.
        p.setInt(41, Devsim::Profile::AnyChannel, 28, 100000000);
        p.setInt(41, Devsim::Profile::AnyChannel, 32, 0);
    });
    CEncodeMediaConfig *tab = open(kRecorder, 1);
    ASSERT_NE(tab, nullptr);
    Ui::CEncodeMediaConfig *ui = tab->form();
    // -1 means nothing is selected. On saving, that has to be read as "leave the stored value",
    // not as an index.
    EXPECT_EQ(ui->comboBoxCompressionMain->currentIndex(), -1) << "MJPG is not offered";
    EXPECT_EQ(ui->comboBoxIFrameInterMain->currentIndex(), -1);
    EXPECT_EQ(ui->comboBoxStreamCtrlExtra->currentIndex(), -1);
    // The list is held between 1 and 120 entries: 100000000 is cut to 120, so a broken record
    // cannot fill it without end.
    EXPECT_EQ(ui->comboBoxFPSMain->count(), 120);
    EXPECT_EQ(ui->comboBoxFPSMain->currentText(), QStringLiteral("25"));
    // A maximum of 0 still gives one entry, so the list is never left empty.
    EXPECT_EQ(items(ui->comboBoxFPSExtra), QStringList({"1"}));

    QSignalSpy answers(frame(), &CDeviceConfigWidget::updateEncodeBitRateValue);
    // A real edit, so the save has something to change and the untouched fields can be seen to
    // survive beside it.
    ui->comboBoxQualityMain->setCurrentIndex(0);
    ASSERT_TRUE(waitFor([&] { return answers.count() == 1; }));
    // An answer that lists nothing empties the extra list: the stored bit rate stays.
    const qint32 none[6] = {0, 0, 0, 0, 0, 0};
    // Stream 1 is the extra one. With the first value 0 no entry is added, and a rate taken from
    // the empty list's text would be 0.
    tab->onUpdateEncodeBitRateValue(1, const_cast<char *>(reinterpret_cast<const char *>(none)), 0);
    EXPECT_EQ(ui->comboBoxBitRateExtra->count(), 0);
    EXPECT_EQ(applyAndWait(m_page->applyButton()), QStringLiteral("Encode Save Config Success"));

    const QByteArray savedRecord = deviceRecord(m_devices[kRecorder], 41, 1);
    const SDK_CONFIG_ENCODE &saved = asRecord(savedRecord)->local[1];
    EXPECT_EQ(saved.main[0].video.codec, 5);
    EXPECT_EQ(saved.main[0].video.gop, 20);
    EXPECT_EQ(saved.extra[0].video.bitRateControl, 3);
    // Compared with the element as it was planted, so the check holds for whatever rate the
    // default element carries.
    EXPECT_EQ(saved.extra[0].video.bitRate, odd.extra[0].video.bitRate);
    EXPECT_EQ(saved.main[0].video.quality, 1) << "the one edit";
}

// A digital channel has two places in the tab's record: the element it shows and saves, and a slot
// that the bit-rate query reads. An edit has to reach both.
TEST_F(StreamEncodeTabTest, ADigitalChannelEditsItsOwnElementAndTheQuerySlot)
{
    startDevices();
    const QByteArray served = deviceRecord(m_devices[kRecorder], 41, kDigitalOwn);
    // The digital index, 1, which is the first subscript of the channel's own element.
    const int d = kDigitalOwn - 4;
    CEncodeMediaConfig *tab = open(kRecorder, kDigitalOwn);
    ASSERT_NE(tab, nullptr);
    Ui::CEncodeMediaConfig *ui = tab->form();
    // For channel 5 the second subscript is the channel number. Channel 4, at the end of this
    // test, gets 0 instead, so the subscript cannot be worked out from the digital index alone.
    EXPECT_EQ(tab->subIndex(), kDigitalOwn);
    EXPECT_EQ(tab->streamElement(), &tab->record()->remoteEncode[d][kDigitalOwn]);
    const SDK_CONFIG_ENCODE &own = asRecord(served)->remoteEncode[d][kDigitalOwn];
    EXPECT_EQ(ui->comboBoxResolutionMain->currentText(), QStringLiteral("720P"));
    EXPECT_EQ(ui->comboBoxCompressionMain->currentText(), QStringLiteral("H.265"));
    EXPECT_EQ(ui->comboBoxFPSMain->currentText(), QString::number(own.main[0].video.frameRate));
    // The lists are the device's answers for the element's own formats (H.265 720P at 20 fps),
    // with the element's own rate among them.
    EXPECT_EQ(items(ui->comboBoxBitRateMain),
              QStringList({"532", "798", "1064", "1331", "1596", "2048", "2129"}));
    EXPECT_EQ(ui->comboBoxBitRateMain->currentText(), QString::number(own.main[0].video.bitRate));

    QSignalSpy answers(frame(), &CDeviceConfigWidget::updateEncodeBitRateValue);
    ui->comboBoxQualityMain->setCurrentIndex(0);
    // Here the first subscript is the channel number 5, not the digital index 1, so this is a
    // different element from the one being edited.
    const SDK_CONFIG_ENCODE &slot = tab->record()->remoteEncode[kDigitalOwn][kDigitalOwn];
    EXPECT_EQ(std::memcmp(&slot.main[0].video, &tab->streamElement()->main[0].video, sizeof(SDK_VIDEO_FORMAT)), 0)
        << "the query slot holds the changed format";
    EXPECT_EQ(tab->streamElement()->main[0].video.quality, 1);
    ASSERT_TRUE(waitFor([&] { return answers.count() == 1; }));
    // The earlier 2048 is gone. The stored rate is added to the list that follows a read; the
    // answer to a query brings the device's six values alone.
    EXPECT_EQ(items(ui->comboBoxBitRateMain), QStringList({"532", "798", "1064", "1331", "1596", "2129"}));

    // A frame-rate change asks with the format just before it.
    ui->comboBoxFPSMain->setCurrentIndex(9);
    // Index 9 is the tenth entry, hence 10.
    EXPECT_EQ(tab->streamElement()->main[0].video.frameRate, 10);
    ASSERT_TRUE(waitFor([&] { return answers.count() == 2; }));
    // Half of each value before, rounded down, as the rate went from 20 to 10 frames per second:
    // 532 becomes 266 and 1331 becomes 665.
    EXPECT_EQ(items(ui->comboBoxBitRateMain), QStringList({"266", "399", "532", "665", "798", "1064"}));

    // The channel before it edits element 0 of its remote device.
    CEncodeMediaConfig *first = open(kRecorder, 4);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->subIndex(), 0);
    // Digital index 0 and sub-index 0, so both subscripts differ from those of channel 5.
    EXPECT_EQ(first->streamElement(), &first->record()->remoteEncode[0][0]);
    EXPECT_EQ(first->form()->comboBoxResolutionMain->currentText(), QStringLiteral("1080P"));
}

// Unlike the recorder, the camera keeps a smart mode for each stream, and its profile entries
// carry a value that is saved next to the number.
TEST_F(StreamEncodeTabTest, TheCameraOffersItsProfilesAndASmartModePerStream)
{
    startDevices();
    const QByteArray served = deviceRecord(m_devices[kCamera], 41, 0);
    CEncodeMediaConfig *tab = open(kCamera, 0);
    ASSERT_NE(tab, nullptr);
    Ui::CEncodeMediaConfig *ui = tab->form();
    EXPECT_FALSE(ui->labelStaticEncode->isHidden());
    EXPECT_EQ(items(ui->comboBoxStaticEncodeMain), QStringList({"baseline", "main profile", "high profile"}));
    EXPECT_EQ(ui->comboBoxStaticEncodeMain->currentText(), QStringLiteral("main profile"));
    // The item's data is what goes into the second int of the profile entry. The recorder's items
    // carry a negative number instead.
    EXPECT_EQ(ui->comboBoxStaticEncodeMain->currentData().toInt(), 41);
    EXPECT_EQ(ui->comboBoxFPSMain->count(), 30) << "NTSC";
    EXPECT_EQ(asRecord(served)->videoStandard, 1);
    EXPECT_EQ(items(ui->comboBoxCompressionMain), QStringList({"H.265X", "H.265"})) << "the H.265X ability";
    // The set that smartItems lists for form 2, codec 7 and the ability, as in the table test
    // below.
    EXPECT_EQ(items(ui->comboBoxSmartH264V2Main), QStringList({"Close", "H265x"}));
    EXPECT_FALSE(ui->comboBoxSmartH264V2Extra->isHidden());
    // The index is 0 with the switch off and the mode plus 1 with it on, so mode 0 is entry 1.
    EXPECT_EQ(ui->comboBoxSmartH264V2Main->currentIndex(), 1) << "switch on, mode 0";
    EXPECT_EQ(ui->comboBoxSmartH264V2Extra->currentIndex(), 0);
    EXPECT_FALSE(ui->comboBoxStreamCtrlMain->isEnabled()) << "the main stream's smart mode locks it";
    EXPECT_TRUE(ui->comboBoxStreamCtrlExtra->isEnabled()) << "only its own stream";
    EXPECT_TRUE(ui->btnSet->isHidden()) << "no remote preview";

    ui->comboBoxStaticEncodeMain->setCurrentIndex(2);
    ui->comboBoxSmartH264V2Extra->setCurrentIndex(1);
    EXPECT_EQ(applyAndWait(m_page->applyButton()), QStringLiteral("Encode Save Config Success"));
    const QByteArray after = deviceRecord(m_devices[kCamera], 41, 0);
    // High profile is index 2, stored as 3; the value beside it, four bytes on, is the item's
    // data, 40.
    EXPECT_EQ(intAt(after, 3914352), 3);
    EXPECT_EQ(intAt(after, 3914352 + 4), 40);
    EXPECT_EQ(after[3915976], 1) << "main switch";
    // The two switches are neighbouring bytes. The main one was already on, so this is the byte
    // the edit turned on.
    EXPECT_EQ(after[3915976 + 1], 1) << "extra switch";
    // Entry 1 means switch on with mode 0, so the mode stays 0 after the edit.
    EXPECT_EQ(intAt(after, 3915976 + 8), 0);
}

// Follows one value, the preview quality, through the dialog, the tab's record and the device, for
// a cancelled, an accepted and a refused edit.
TEST_F(StreamEncodeTabTest, RemotePreviewChangesOnlyTheTabsCopyUntilApply)
{
    startDevices();
    ModalAnswerer::instance().start();
    const long recorder = m_devices[kRecorder];
    // A copy: the record read here is a temporary that is gone after this statement.
    const SDK_MultiChannelEncode stored = asRecord(deviceRecord(recorder, 41, 0))->multiChannelEncode;
    CEncodeMediaConfig *tab = open(kRecorder, 0);
    ASSERT_NE(tab, nullptr);
    // Returns false for a widget that is not the preview dialog and true once it has been
    // answered. Index 5 is stored as quality 6.
    auto pickBest = [](QWidget *w) {
        auto *d = qobject_cast<CMultiChannelConfig *>(w);
        if (!d)
            return false;
        d->form()->comboBoxQuality->setCurrentIndex(5);
        d->form()->btnOK->click();
        return true;
    };
    // Installed before the click, because a modal dialog keeps the click from returning until
    // something closes it. It is removed afterwards so that it does not answer a later dialog.
    ModalAnswerer::instance().setDialogHandler(pickBest);
    tab->form()->btnSet->click();
    ModalAnswerer::instance().setDialogHandler(nullptr);
    // OK in the dialog writes to the tab's record; the next line shows that the device still has
    // its old value.
    EXPECT_EQ(tab->record()->multiChannelEncode.quality, 6);
    EXPECT_EQ(asRecord(deviceRecord(recorder, 41, 0))->multiChannelEncode.quality, stored.quality) << "not saved";

    m_page->cancelButton()->click();
    EXPECT_TRUE(frame()->currentPage() == frame()->panel());
    tab = open(kRecorder, 0);
    ASSERT_NE(tab, nullptr);
    // Opening reads the record anew, so the edit given up with Cancel does not come back.
    EXPECT_EQ(tab->record()->multiChannelEncode.quality, stored.quality) << "the abandoned edit is gone";

    ModalAnswerer::instance().setDialogHandler(pickBest);
    tab->form()->btnSet->click();
    ModalAnswerer::instance().setDialogHandler(nullptr);
    // Connected before the click so that the result cannot be missed. The page goes back on the
    // device's answer, not on the click.
    QSignalSpy saved(frame(), &CDeviceConfigWidget::notifySaveConfigResult);
    m_page->okButton()->click();
    ASSERT_TRUE(waitFor([&] { return saved.count() == 1; }));
    EXPECT_TRUE(frame()->currentPage() == frame()->panel()) << "OK goes back once the device accepted";
    EXPECT_EQ(asRecord(deviceRecord(recorder, 41, 0))->multiChannelEncode.quality, 6);

    // A save refused on the spot keeps the tab with its edit, and the failure is told.
    tab = open(kRecorder, 0);
    ASSERT_NE(tab, nullptr);
    // Index 0 would be stored as quality 1, the value the last check of this test looks for on the
    // device.
    tab->form()->comboBoxQualityMain->setCurrentIndex(0);
    // Set after the tab has opened and directly before the save, so the failure meets this save's
    // call.
    TulmoTest_FailNext("Tulmo_Client_SetDeviceConfig", Tulmo_Err_InvalidParam);
    // The spy still holds the accepted save. Without clearing it the count would be 2 after this
    // one.
    saved.clear();
    m_page->okButton()->click();
    ASSERT_TRUE(waitFor([&] { return saved.count() == 1; }));
    EXPECT_FALSE(frame()->currentPage() == frame()->panel()) << "a refused save keeps the tab";
    EXPECT_EQ(tab->form()->comboBoxQualityMain->currentIndex(), 0) << "with the operator's edit";
    EXPECT_TRUE(tab->isEnabled());
    // Takes the failure back, so that nothing of it is left for calls that come later.
    TulmoTest_FailNext(nullptr, 0);
    EXPECT_TRUE(notice().startsWith(QStringLiteral("Encode Save Config"))) << notice().toStdString();
    EXPECT_NE(notice(), QStringLiteral("Encode Save Config Success"));
    EXPECT_NE(asRecord(deviceRecord(recorder, 41, 0))->local[0].main[0].video.quality, 1) << "nothing saved";
}

TEST_F(StreamEncodeTabTest, AnswersForAnotherDeviceLeaveTheListsAlone)
{
    startDevices();
    CEncodeMediaConfig *tab = open(kRecorder, 0);
    ASSERT_NE(tab, nullptr);
    Ui::CEncodeMediaConfig *ui = tab->form();
    // Noted before any foreign answer arrives. The lists must equal these afterwards.
    const QStringList mainBefore = items(ui->comboBoxBitRateMain);
    const QStringList extraBefore = items(ui->comboBoxBitRateExtra);

    // The camera's own answers arrive while the tab is bound to the recorder: a query answer and,
    // after a fetch of its record, a list answer per stream.
    const long camera = m_devices[kCamera];
    int queried = 0, listed = 0;
    // Listens to the facade, where answers for any device pass, not to the tab. The test can so
    // tell that an answer has really arrived and was ignored, instead of merely being late.
    QObject::connect(m_facade, &CGlobalLogic::deviceConfigGetEncodeBitRateValue, tab,
                     [&](long device, int, int, char *, int) { queried += device == camera || device == m_devices[kRecorder]; });
    QObject::connect(m_facade, &CGlobalLogic::getQualifiedRate, tab,
                     [&](long device, int, int, char *) { listed += device == camera; });
    QByteArray record = deviceRecord(camera, 41, 0);
    auto *edit = reinterpret_cast<ENCODE_CONFIG_INFO *>(record.data());
    // Other resolutions than before, so the answers carry other rates; lists taken over by mistake
    // would then differ from the ones noted.
    edit->local[0].main[0].video.resolution = 3;
    edit->local[0].extra[0].video.resolution = 4;
    // The array must live until the answers have come, and so does the fetch buffer below: both
    // requests return at once and are answered later.
    int values[32] = {};
    ASSERT_GT(m_facade->getCodeStreamValue(camera, 0, record.data(), 0, 0, values), 0);
    ASSERT_GT(m_facade->getCodeStreamValue(camera, 0, record.data(), 0, 1, values), 0);
    QByteArray fetched(record.size(), '\0');
    // The value lists follow a fetch of the record, so the camera's record has to be read to bring
    // them about.
    ASSERT_GT(m_facade->getDeviceConfig(camera, 0, 41, fetched.data(), fetched.size(), -1), 0);
    // One answer per stream of each kind: two to the queries and two lists.
    ASSERT_TRUE(waitFor([&] { return queried == 2 && listed == 2; }));
    EXPECT_EQ(items(ui->comboBoxBitRateMain), mainBefore);
    EXPECT_EQ(items(ui->comboBoxBitRateExtra), extraBefore);

    // The same for another channel of the bound device.
    const long recorder = m_devices[kRecorder];
    QByteArray own = deviceRecord(recorder, 41, 1);
    // Channel 1 gets the changed resolution while the tab shows channel 0, so the device matches
    // and the channel is all that tells the answer apart.
    reinterpret_cast<ENCODE_CONFIG_INFO *>(own.data())->local[1].main[0].video.resolution = 3;
    ASSERT_GT(m_facade->getCodeStreamValue(recorder, 1, own.data(), 1, 0, values), 0);
    // The third query answer, counted because the lambda accepts the recorder as well as the
    // camera.
    ASSERT_TRUE(waitFor([&] { return queried == 3; }));
    EXPECT_EQ(items(ui->comboBoxBitRateMain), mainBefore);
}

// Uses a plain device with two channels in place of the fixture's pair, so the recorder's extras
// are absent.
TEST_F(StreamEncodeTabTest, TheDeviceItselfShowsItsFirstChannel)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 1;
    options.channels = 2;
    startDevsim(options);
    // -1 opens the page on the device, not on a channel. The tab turns that into channel 0 and its
    // first element.
    CEncodeMediaConfig *tab = open(0, -1);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->channel(), 0);
    EXPECT_EQ(tab->streamElement(), &tab->record()->local[0]);
    EXPECT_EQ(tab->form()->comboBoxBitRateMain->currentText(), QStringLiteral("4096"));
    EXPECT_TRUE(tab->form()->btnSet->isHidden()) << "no remote preview";
    EXPECT_TRUE(tab->form()->comboBoxSmartH264V2Main->isHidden());
    EXPECT_TRUE(tab->form()->comboBoxStaticEncodeMain->isHidden());

    // The device answers the queries of the device itself.
    QSignalSpy answers(frame(), &CDeviceConfigWidget::updateEncodeBitRateValue);
    tab->form()->comboBoxResolutionMain->setCurrentIndex(tab->form()->comboBoxResolutionMain->findText("D1"));
    // At least one, not exactly one: a resolution change also runs the limit check, which sends
    // queries of its own.
    ASSERT_TRUE(waitFor([&] { return answers.count() >= 1; }));
    EXPECT_EQ(items(tab->form()->comboBoxBitRateMain), QStringList({"512", "768", "1024", "1536", "2048", "2560"}));
}

// The tab must not form an element address past the end of the array, so it has none at all here,
// and neither edits nor saves may go out.
TEST_F(StreamEncodeTabTest, AChannelPastTheRecordIsRefusedAndSendsNothing)
{
    // 70 local channels: channel 66 has no element in a record of 64.
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 1;
    options.channels = 70;
    startDevsim(options);
    // Opened without open(), which waits for two value lists that never come for a channel without
    // an element.
    m_page = qobject_cast<CEncodeConfig *>(openFromPanel(m_devices[0], 66, kEncodeConfig));
    ASSERT_NE(m_page, nullptr);
    CEncodeMediaConfig *tab = m_page->mediaTab();
    QueryLog log;
    logQueries(tab, &log);
    ASSERT_TRUE(waitForAnswer(tab));
    // As in the failed read, the tab has to be enabled before a box's own disabled state means
    // anything.
    ASSERT_TRUE(waitFor([&] { return tab->isEnabled(); }));
    EXPECT_EQ(tab->streamElement(), nullptr);
    EXPECT_FALSE(tab->form()->comboBoxResolutionMain->isEnabled());
    EXPECT_EQ(notice(), QStringLiteral("The device's encode record has no settings for this channel"));
    int saves = 0;
    // Counts the tab's save request, so the check sees whether one was made at all and not just
    // whether the device took it.
    QObject::connect(tab, &CConfigPageBase::saveConfig, tab, [&saves] { ++saves; });
    m_page->applyButton()->click();
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(log.total(), 0);
}

// ---- tables

TEST(StreamEncodeTables, SmartItemSets)
{
    struct Case
    {
        // 0 offers no smart mode, so its set is empty; 1 and 2 are two kinds of device with
        // different sets.
        int form;
        // 8 is H.265. For form 2 without the ability, -1 gives the same set as 7.
        int codec;
        // The ability changes the texts and, for form 2 and codec 7, also the number of entries:
        // three without it, two with it.
        bool h265x;
        QStringList texts;
    } const cases[] = {
        {2, 8, true, {"Close", "H265+", "H265AI"}}, {2, 8, false, {"Close", "H265+", "H265++"}},
        {2, 7, true, {"Close", "H265x"}},           {2, 7, false, {"Close", "H264+", "H265x"}},
        {2, -1, false, {"Close", "H264+", "H265x"}}, {1, 8, true, {"Close", "H265+"}},
        {1, 8, false, {"Close", "H265+"}},           {1, 7, true, {"Close", "H265X"}},
        {1, 0, false, {"Close", "H264+"}},           {0, 7, false, {}},
    };
    for (const Case &c : cases) {
        QStringList texts;
        int data = 0;
        for (const CEncodeMediaConfig::Item &item : CEncodeMediaConfig::smartItems(c.form, c.codec, c.h265x)) {
            texts << item.text;
            // The tab keeps the chosen mode by its number when the codec changes, so number and
            // position must not drift apart.
            EXPECT_EQ(item.data, data++) << "data is the position";
        }
        EXPECT_EQ(texts, c.texts) << c.form << " " << c.codec << " " << c.h265x;
    }
}

TEST(StreamEncodeTables, ProfileMasks)
{
    struct Case
    {
        // One bit for each profile: 1 baseline, 2 main, 4 high; 5 is therefore baseline and high.
        // Outside 1 to 7 nothing is offered, not even for -1, which has all three bits set.
        int mask;
        QStringList texts;
        // The stored position is kept where the list is long enough. With a single entry, position
        // 1 does not exist and 0 is selected.
        int selection;   // with a stored position of 1
    } const cases[] = {
        {0, {}, 1},
        {1, {"baseline"}, 0},
        {2, {"main profile"}, 0},
        {4, {"high profile"}, 0},
        {3, {"baseline", "main profile"}, 1},
        {5, {"baseline", "high profile"}, 1},
        {6, {"main profile", "high profile"}, 1},
        {7, {"baseline", "main profile", "high profile"}, 1},
        {8, {}, 1},
        {-1, {}, 1},
    };
    for (const Case &c : cases) {
        QStringList texts;
        for (const CEncodeMediaConfig::Item &item : CEncodeMediaConfig::profileItems(false, c.mask)) {
            texts << item.text;
            EXPECT_LT(item.data, 0) << "no values but a camera's";
        }
        EXPECT_EQ(texts, c.texts) << c.mask;
        // An empty list has no entry to select, so the selection is not checked for it.
        if (!c.texts.isEmpty())
            EXPECT_EQ(CEncodeMediaConfig::profileSelection(c.mask, 1), c.selection) << c.mask;
    }
    // For a camera the mask is ignored: 0 would otherwise give an empty list.
    QVector<int> values;
    for (const CEncodeMediaConfig::Item &item : CEncodeMediaConfig::profileItems(true, 0))
        values << item.data;
    EXPECT_EQ(values, QVector<int>({51, 41, 40})) << "a camera's, whatever the mask";
}

TEST(StreamEncodeTables, ShowStoredRate)
{
    const QStringList device{"307", "460", "614", "921"};
    struct Case
    {
        // Inserted where it belongs by number, not by text: 4096 goes after 921, though as text it
        // would stand before 460.
        int stored;
        QStringList device;
        QStringList texts;
        int selected;
    } const cases[] = {
        {614, device, device, 2},
        {512, device, {"307", "460", "512", "614", "921"}, 2},
        {100, device, {"100", "307", "460", "614", "921"}, 0},
        {4096, device, {"307", "460", "614", "921", "4096"}, 4},
        {512, {}, {"512"}, 0},
    };
    for (const Case &c : cases) {
        QComboBox list;
        list.addItems(c.device);
        // Puts the selection on the last entry, so a case passes only if the function moves it to
        // the stored rate itself. On an empty list this is -1.
        list.setCurrentIndex(list.count() - 1);
        CEncodeMediaConfig::showStoredRate(&list, c.stored);
        EXPECT_EQ(items(&list), c.texts) << c.stored;
        EXPECT_EQ(list.currentIndex(), c.selected) << c.stored;
        EXPECT_EQ(list.currentText(), QString::number(c.stored));
    }
}

TEST(StreamEncodeTables, AddBitRateComb)
{
    // The function is a member, so it needs an object, but no page, device or record behind it.
    CEncodeMediaConfig tab;
    QComboBox list;
    struct Case
    {
        // Entries are taken up to the first value that is not positive: {64, -1, 128, 0, 0, 0}
        // gives 64 alone, and a leading 0 gives an empty list.
        qint32 values[6];
        // These cases fit a choice of the first entry not below this rate, or the last if there is
        // none: 250 selects 300, 900 selects 600, and -4 the first.
        int current;
        QStringList texts;
        int selected;
    } const cases[] = {
        {{100, 200, 300, 400, 500, 600}, 300, {"100", "200", "300", "400", "500", "600"}, 2},
        {{100, 200, 300, 400, 500, 600}, 250, {"100", "200", "300", "400", "500", "600"}, 2},
        {{100, 200, 300, 400, 500, 600}, 900, {"100", "200", "300", "400", "500", "600"}, 5},
        {{100, 200, 300, 400, 500, 600}, -4, {"100", "200", "300", "400", "500", "600"}, 0},
        {{100, 200, 0, 400, 500, 600}, 150, {"100", "200"}, 1},
        {{64, -1, 128, 0, 0, 0}, 900, {"64"}, 0},
        {{0, 200, 300, 400, 500, 600}, 300, {}, -1},
    };
    // The same list serves all cases, so each call has to remove the entries of the one before.
    for (const Case &c : cases) {
        // A copy, because the function takes a plain int pointer and the cases are const.
        int values[6];
        std::memcpy(values, c.values, sizeof values);
        tab.addBitRateComb(&list, values, c.current);
        EXPECT_EQ(items(&list), c.texts) << c.current;
        EXPECT_EQ(list.currentIndex(), c.selected) << c.current;
    }
    // The last case left the list empty, so this entry is the only one. A missing value array must
    // not clear it, and a missing list must be tolerated.
    list.addItem(QStringLiteral("kept"));
    tab.addBitRateComb(&list, nullptr, 0);
    tab.addBitRateComb(nullptr, nullptr, 0);
    EXPECT_EQ(items(&list), QStringList({"kept"})) << "no values: untouched";
}
