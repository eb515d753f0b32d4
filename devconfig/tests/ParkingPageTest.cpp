// The parking detection page against a simulated recorder: what a channel's entry shows and
// enables, what a save changes and keeps, the area dialog over the channel's captured picture,
// and the channels the record has no entry for.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <cstring>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "ModalAnswerer.h"
#include "devconfig/detection/CCarParkingConfig.h"
#include "devconfig/detection/CCoverArea.h"
#include "devconfig/detection/CDistrictSetDisplay.h"
#include "facade/tests/FacadeFixture.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::ModalAnswerer;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

// The function number under which the panel and the frame find this page.
constexpr int kFunction = 26;
// The record type used to read the device's copy and to address answers to the page.
constexpr int kType = 345;
// Bytes of one channel's entry in the record, so channel 5 covers 5 * 144 = 720 to 863.
constexpr int kEntry = 144;
// Compared with the whole notice text, so the leading space belongs to it.
const QString kSaved = QStringLiteral(" Save Config Success");

// Views the bytes in place, without a copy or a check. The record must outlive the reference,
// which is why callers keep it in a named variable, and the channel must have an entry in it.
const tagTulmo_ParkingEntry &entryOf(const QByteArray &record, int channel)
{
    return reinterpret_cast<const PARKING_DETECT_CONFIG_INFO *>(record.constData())->channels[channel];
}

// Offsets where two records differ.
QVector<int> changed(const QByteArray &a, const QByteArray &b)
{
    // The offsets are in ascending order, so first() and last() enclose every difference. Bytes
    // past the end of the shorter record are not compared.
    QVector<int> at;
    for (int i = 0; i < qMin(a.size(), b.size()); ++i) {
        if (a[i] != b[i])
            at << i;
    }
    return at;
}

// Options for a simulated device with the plate detection ability and the given number of
// channels. Video is needed only by the test that opens the dialog over a captured picture.
Devsim::Options parkingDevice(int channels, bool video)
{
    Devsim::Options options = video ? Devsim::Options() : Devsim::withoutVideo();
    options.devices = 1;
    options.channels = channels;
    Devsim::Profile profile;
    profile.setAbility(Tulmo_Ability_PlateDetect);
    options.profiles.insert(1, profile);
    return options;
}

} // namespace

// The tests share the page of one frame: opening another channel shows the same widget with that
// channel's entry, so a test must finish with one channel's controls before it opens the next.
class ParkingPageTest : public ConfigTest
{
protected:
    void TearDown() override
    {
        // The handler is held by a single shared object and refers to local variables of the test
        // body, which are gone by now. It is removed before the base class takes the rest down.
        ModalAnswerer::instance().setDialogHandler(nullptr);
        ConfigTest::TearDown();
    }

    CCarParkingConfig *open(int channel) { return openPage<CCarParkingConfig>(m_devices[0], channel, kFunction); }
};

// Goes through channels whose entries differ: 1 has detection off, 2 has it on, 5 is edited while
// off, and 3 holds numbers that the boxes cannot show. Each save is judged by reading the record
// back from the device, not by what the page shows.
TEST_F(ParkingPageTest, EntryShowsEnablesAndSavesOnlyItsOwnBytes)
{
    startDevsim(parkingDevice(8, false));
    const long device = m_devices[0];

    // Channel 1 does not detect: only the switch and the buttons are usable.
    CCarParkingConfig *page = open(1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("DeviceConfig_PARKING_LOT_DETECT"));
    EXPECT_TRUE(page->isEnabled());
    // The controls that follow the detection switch. The city box is left out because it stays
    // disabled in both states.
    const QList<QWidget *> settings{page->areaButton(), page->provinceBox(), page->maxEdit(), page->minEdit(),
                                    page->saveLogBox()};
    EXPECT_FALSE(page->enableBox()->isChecked());
    for (QWidget *w : settings)
        EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
    for (QWidget *w : QList<QWidget *>{page->enableBox(), page->applyButton(), page->okButton(), page->cancelButton()})
        EXPECT_TRUE(w->isEnabled()) << qPrintable(w->objectName());
    EXPECT_FALSE(page->cityBox()->isEnabled());
    // The switch takes effect at once, with nothing saved or read again.
    page->enableBox()->setChecked(true);
    for (QWidget *w : settings)
        EXPECT_TRUE(w->isEnabled()) << qPrintable(w->objectName());
    EXPECT_FALSE(page->cityBox()->isEnabled()) << "the city is never edited";
    page->enableBox()->setChecked(false);
    EXPECT_FALSE(page->provinceBox()->isEnabled());

    // Channel 2: its own entry in the controls and in the dialog's copy.
    page = open(2);
    // Kept in a variable because e2 points into its bytes.
    const QByteArray fetched = deviceRecord(device, kType, 2);
    const tagTulmo_ParkingEntry &e2 = entryOf(fetched, 2);
    EXPECT_TRUE(page->enableBox()->isChecked());
    EXPECT_FALSE(page->saveLogBox()->isChecked());
    // The stored number is used directly as the box's index, for the province below too.
    EXPECT_EQ(page->cityBox()->currentIndex(), e2.param.city);
    EXPECT_EQ(page->cityBox()->currentText(), QStringLiteral("C"));
    EXPECT_EQ(page->provinceBox()->currentIndex(), e2.param.province);
    EXPECT_EQ(page->provinceBox()->count(), 36);
    EXPECT_EQ(page->provinceBox()->itemText(0), QString::fromUtf8("\xe5\x85\xa8\xe5\x9b\xbd"));
    EXPECT_EQ(page->maxEdit()->text(), QString::number(e2.param.maxPlate));
    EXPECT_EQ(page->minEdit()->text(), QString::number(e2.param.minPlate));
    // The dialog gets the channel's whole parameter block when the entry is shown, before anyone
    // opens it.
    EXPECT_EQ(std::memcmp(&page->areaDialog()->workingCopy(), &e2.param, sizeof(e2.param)), 0);
    EXPECT_EQ(page->areaDialog()->countBox()->currentText(), QString::number(e2.param.areaCount));

    // Channel 5, its detection off: what the disabled fields hold is saved as it stands (a
    // negative number too), unchecked; only bytes 720 to 863 change, the device's own bytes at 2
    // and 140 of the entry among them kept. (Typed numbers: NumericFieldsTest.)
    page = open(5);
    const QByteArray before = deviceRecord(device, kType, 5);
    page->maxEdit()->setText(QStringLiteral("0"));
    page->minEdit()->setText(QStringLiteral("-7"));
    // Flipped rather than set, so the value changes whichever way the device had it.
    page->saveLogBox()->setChecked(!page->saveLogBox()->isChecked());
    page->provinceBox()->setCurrentIndex(9);
    EXPECT_EQ(applyAndWait(page->applyButton()), kSaved);
    const QByteArray after = deviceRecord(device, kType, 5);
    // Compares the full records, so a byte changed in another channel's entry would show up here
    // too.
    const QVector<int> at = changed(before, after);
    ASSERT_FALSE(at.isEmpty());
    EXPECT_GE(at.first(), 5 * kEntry);
    EXPECT_LE(at.last(), 6 * kEntry - 1);
    const tagTulmo_ParkingEntry &was = entryOf(before, 5);
    const tagTulmo_ParkingEntry &is = entryOf(after, 5);
    EXPECT_EQ(is.param.maxPlate, 0);
    EXPECT_EQ(is.param.minPlate, -7);
    EXPECT_EQ(is.param.province, 9);
    // The stored flag is 0 or 1, and the flip has to arrive as the opposite of what was there.
    EXPECT_EQ(is.saveLog, was.saveLog ? 0 : 1);
    EXPECT_EQ(std::memcmp(is.reserved2, was.reserved2, 2), 0);
    EXPECT_EQ(std::memcmp(is.reserved140, was.reserved140, 4), 0);
    EXPECT_EQ(is.param.reserved8, was.param.reserved8);
    EXPECT_EQ(std::memcmp(is.param.areas, was.param.areas, sizeof(is.param.areas)), 0);

    // Channel 3: a province of 40 and a city of 30 select nothing and go back as they came,
    // and its five places stay; a province picked is saved.
    page = open(3);
    EXPECT_EQ(page->provinceBox()->currentIndex(), -1);
    EXPECT_EQ(page->cityBox()->currentIndex(), -1);
    EXPECT_EQ(page->areaDialog()->countBox()->currentIndex(), -1);
    // Taken before the save, so the comparison after Apply covers the whole record and not only
    // the three odd numbers.
    const QByteArray odd = deviceRecord(device, kType, 3);
    EXPECT_EQ(applyAndWait(page->applyButton()), kSaved);
    EXPECT_EQ(deviceRecord(device, kType, 3), odd);
    EXPECT_EQ(entryOf(odd, 3).param.province, 40);
    EXPECT_EQ(entryOf(odd, 3).param.city, 30);
    EXPECT_EQ(entryOf(odd, 3).param.areaCount, 5);
    // With a province picked, the box has a selection and its index replaces the 40. The city box
    // still has none, so the 30 stays.
    page->provinceBox()->setCurrentIndex(1);
    EXPECT_EQ(applyAndWait(page->applyButton()), kSaved);
    const QByteArray pickedRecord = deviceRecord(device, kType, 3);
    const tagTulmo_ParkingEntry &picked = entryOf(pickedRecord, 3);
    EXPECT_EQ(picked.param.province, 1);
    EXPECT_EQ(picked.param.city, 30);
}

// Follows one place through the whole chain: the button asks for a picture, the picture opens the
// dialog, a drag and OK change the page's copy, and Apply sends it to the device. Two more
// openings then tell a confirmed change from a saved one.
TEST_F(ParkingPageTest, CapturedPictureOpensTheDialogAndAMovedPlaceReachesTheDevice)
{
    startDevsim(parkingDevice(4, true));
    const long device = m_devices[0];
    QStringList opened;
    QString path;
    QRect video;
    QRect moved;
    QRect reopened;
    // The first opening moves the middle place and confirms; the second moves it again and
    // confirms; the third only looks.
    ModalAnswerer::instance().setDialogHandler([&](QWidget *window) {
        auto *dialog = qobject_cast<CDistrictSetDisplay *>(window);
        // Other windows are reported as not handled and are not counted as openings.
        if (!dialog)
            return false;
        opened << dialog->objectName();
        CCoverArea *area = dialog->area(1);
        // Grabs the centre, away from the edge bands, so the area moves and keeps its size. Points
        // are held globally and mapped again for each event, because the area shifts under the
        // pointer during the drag.
        const auto drag = [area](const QPoint &by) {
            const QPoint global = area->mapToGlobal(QPoint(area->width() / 2, area->height() / 2));
            const auto send = [area](QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons held) {
                QMouseEvent event(type, area->mapFromGlobal(at), at, button, held, Qt::NoModifier);
                QApplication::sendEvent(area, &event);
            };
            send(QEvent::MouseMove, global, Qt::NoButton, Qt::NoButton);
            send(QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
            send(QEvent::MouseMove, global + by, Qt::NoButton, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, global + by, Qt::LeftButton, Qt::NoButton);
        };
        // The number of openings so far selects the step, so the entry has to be added to the list
        // before this line.
        if (opened.size() == 1) {
            path = dialog->picturePath();
            // A picture arriving while the dialog is open opens nothing more.
            emit frame()->updateCapturePic(path);
            // Gives a second dialog time to appear, which would add another name to the list
            // checked below, and lets the layout settle before the video area is read.
            processEvents(50);
            // Read while the dialog is open, because the expected stored value below is computed
            // over this same rectangle.
            video = dialog->getVideoArea();
            drag(QPoint(-40, -30));
            // Taken after the release and before OK, as the pixels that OK has to convert.
            moved = area->geometry();
            dialog->okButton()->click();
        } else if (opened.size() == 2) {
            drag(QPoint(25, 15));
            dialog->okButton()->click();
        } else {
            reopened = area->geometry();
            dialog->cancelButton()->click();
        }
        return true;
    });

    CCarParkingConfig *page = open(2);
    ASSERT_NE(page, nullptr);
    const QByteArray before = deviceRecord(device, kType, 2);
    const tagTulmo_ParkingEntry &stored = entryOf(before, 2);
    // At the first opening the places are positioned before the dialog has been laid out, so the
    // default 630 by 360 area applies.
    const QRect start = CDistrictSetDisplay::toPixels(stored.param.areas[1], QRect(10, 40, 630, 360));
    page->areaButton()->click();
    // The long limit leaves time for the capture, since the dialog opens only once a picture has
    // arrived.
    ASSERT_TRUE(waitFor([&] { return !opened.isEmpty(); }, 20000)) << "no dialog over a picture";
    EXPECT_EQ(opened, QStringList{QStringLiteral("CDistrictSetDisplay")});
    EXPECT_TRUE(QFile::exists(path)) << qPrintable(path);
    // An exact shift also shows that no bound stopped the drag and that the size stayed the same.
    EXPECT_EQ(moved, start.translated(-40, -30));
    EXPECT_EQ(video.width(), 630);

    EXPECT_EQ(applyAndWait(page->applyButton()), kSaved);
    const QByteArray after = deviceRecord(device, kType, 2);
    const tagTulmo_ParkingEntry &saved = entryOf(after, 2);
    const tagTulmo_PgsArea expected = CDistrictSetDisplay::toScale(moved, video);
    EXPECT_EQ(std::memcmp(&saved.param.areas[1], &expected, sizeof(expected)), 0)
        << saved.param.areas[1].x << "," << saved.param.areas[1].y;
    EXPECT_EQ(saved.param.areaCount, stored.param.areaCount);
    // Every other channel's entry must come back byte for byte, although the device receives the
    // record of all channels.
    for (int c = 0; c < Tulmo_ParkingChannels; ++c) {
        if (c != 2)
            EXPECT_EQ(std::memcmp(&entryOf(after, c), &entryOf(before, c), kEntry), 0) << "entry " << c;
    }

    // Confirmed but not saved, the places of the next opening are the record's again.
    page->areaButton()->click();
    // The second opening confirms a move by (25, 15), but Apply is not pressed afterwards.
    ASSERT_TRUE(waitFor([&] { return opened.size() == 2; }, 20000));
    page->areaButton()->click();
    ASSERT_TRUE(waitFor([&] { return opened.size() == 3; }, 20000));
    // Matches the place from the first save, so the second move was dropped when the dialog was
    // filled again.
    EXPECT_EQ(reopened, CDistrictSetDisplay::toPixels(saved.param.areas[1], video)) << "on the laid-out picture now";

    // A picture while another page shows opens nothing.
    frame()->onReturnMainPanel();
    emit frame()->updateCapturePic(path);
    processEvents(100);
    EXPECT_EQ(opened.size(), 3);
}

// Channels count from 0 here and from 1 in the notice, so channel 64 is announced as 65. With 72
// channels, 64 and 70 exist on the device but have no entry in the record; -1 stands for the whole
// device.
TEST_F(ParkingPageTest, ChannelsWithoutAnEntryShowTheNoticeAndSendNothing)
{
    startDevsim(parkingDevice(72, false));
    const long device = m_devices[0];
    CDeviceConfigWidget *f = frame();
    int dialogs = 0;
    // Counts every modal window, whatever its type, and answers none.
    ModalAnswerer::instance().setDialogHandler([&](QWidget *) {
        ++dialogs;
        return false;
    });
    // Taken from the frame before any channel is opened, so the spies below also see a request
    // made by the first opening.
    auto *page = qobject_cast<CCarParkingConfig *>(f->pageOfFunction(kFunction));
    ASSERT_NE(page, nullptr);
    // The spies store signal arguments as variants, which needs this pointer type registered.
    qRegisterMetaType<char *>("char*");
    QSignalSpy fetches(page, &CConfigPageBase::getConfig);
    QSignalSpy saves(page, &CConfigPageBase::saveConfig);
    QSignalSpy pictures(page, &CCarParkingConfig::catchPicture);

    const struct
    {
        int channel;
        const char *notice;
    } cases[] = {{64, "Channel 65 has no parking detection settings"},
                 {70, "Channel 71 has no parking detection settings"},
                 {-1, "Parking detection is set for each channel"}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.channel);
        if (k.channel >= 0) {
            ASSERT_EQ(openFromPanel(device, k.channel, kFunction), page);
        } else {
            // The panel offers no button for the whole device; the page is shown directly.
            openFromPanel(device, -1, 17);
            f->onFunctionSelected(kFunction);
            ASSERT_EQ(f->currentPage(), page);
        }
        // Leaves time for a read that should not happen; the spies are checked after the loop, for
        // all three cases together.
        processEvents(200);
        EXPECT_FALSE(page->overlay()->isVisible());
        EXPECT_TRUE(page->noticeLabel()->isVisible());
        EXPECT_TRUE(page->noticeLabel()->isEnabled());
        EXPECT_TRUE(page->cancelButton()->isEnabled()) << "the way back";
        for (QWidget *w : QList<QWidget *>{page->enableBox(), page->areaButton(), page->provinceBox(), page->cityBox(),
                                           page->maxEdit(), page->minEdit(), page->saveLogBox(), page->applyButton(),
                                           page->okButton()})
            EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
        EXPECT_TRUE(page->maxEdit()->text().isEmpty()) << "no values of another channel";
        EXPECT_EQ(page->provinceBox()->currentIndex(), -1);
        EXPECT_TRUE(page->noticeLabel()->text().startsWith(QLatin1String(k.notice))) << qPrintable(page->noticeLabel()->text());
        // The buttons are disabled, so the slots are called directly. A picture and a successful
        // answer for this very channel follow, and none of the four may open, send or unlock
        // anything.
        page->onSaveConfig();
        page->onAreaSet();
        emit f->updateCapturePic(QStringLiteral("/no/picture.jpg"));
        emit f->updateConfig(kType, device, k.channel, page->recordBuffer(), 1);
        processEvents(100);
        EXPECT_FALSE(page->applyButton()->isEnabled());
    }
    EXPECT_EQ(fetches.count(), 0);
    EXPECT_EQ(saves.count(), 0);
    EXPECT_EQ(pictures.count(), 0);
    EXPECT_EQ(dialogs, 0);
    // The record buffer must hold nothing but zeros: no entry of another channel and nothing from
    // the answer sent in the loop.
    const QByteArray zero(int(sizeof(PARKING_DETECT_CONFIG_INFO)), '\0');
    EXPECT_EQ(QByteArray(page->recordBuffer(), page->recordLength()), zero);

    // Back on a channel with an entry, the page reads it again.
    CCarParkingConfig *shown = open(4);
    ASSERT_EQ(shown, page);
    EXPECT_FALSE(page->noticeLabel()->isVisible());
    // Exactly one read in the whole test: none for the three cases above and one for channel 4.
    EXPECT_EQ(fetches.count(), 1);
    EXPECT_TRUE(page->enableBox()->isChecked());
}

// Starts from a good read of channel 2, so the page holds valid values when the faulty answers
// arrive. Neither answer may replace them or lead to a save.
TEST_F(ParkingPageTest, AnswerCutShortIsAFailedReadAndALongerOneIsDropped)
{
    startDevsim(parkingDevice(4, false));
    const long device = m_devices[0];
    CCarParkingConfig *page = open(2);
    ASSERT_NE(page, nullptr);
    const QByteArray onDevice = deviceRecord(device, kType, 2);

    // Cut short: the read failed, the settings the buffer holds stay usable by the enable rule,
    // and Apply sends nothing.
    ASSERT_EQ(m_devsim->control(QStringLiteral("short 1 40")), QStringLiteral("OK"));
    frame()->onUpdateCurrentConfigPage();
    // Both are needed: the read has to be finished, and the page has to be usable again even
    // though it failed.
    ASSERT_TRUE(waitFor([&] { return frame()->pendingReadCount() == 0 && page->isEnabled(); }));
    EXPECT_TRUE(notice().startsWith(QStringLiteral(" Get Config "))) << qPrintable(notice());
    EXPECT_FALSE(page->applyButton()->isEnabled());
    EXPECT_TRUE(page->cancelButton()->isEnabled());
    EXPECT_TRUE(page->provinceBox()->isEnabled()) << "the entry's switch is on";
    // A real edit, so that an Apply which did go through would change the device's record.
    page->maxEdit()->setText(QStringLiteral("999"));
    const int saves = frame()->pendingSaveCount();
    // Called directly because the button is disabled; the slot itself has to refuse.
    page->onApply();
    EXPECT_EQ(frame()->pendingSaveCount(), saves) << "nothing went to the device";
    EXPECT_EQ(deviceRecord(device, kType, 2), onDevice);

    // Longer than the page's record: dropped, the page waits for its own answer.
    qRegisterMetaType<char *>("char*");
    // Holds back the device's own answer, so the one posted below arrives first.
    ASSERT_EQ(m_devsim->control(QStringLiteral("delay 1 2500")), QStringLiteral("OK"));
    frame()->onUpdateCurrentConfigPage();
    QSignalSpy updates(frame(), &CDeviceConfigWidget::updateConfig);
    // The front part is the correct record and only the length is wrong, so the 16 extra bytes are
    // the sole reason to drop it.
    QByteArray longer = onDevice + QByteArray(16, 'L');
    tarvik::test::postAnswer(device, 2, kType, &longer, longer.size(), 1);
    processEvents(300);
    // The frame drops the answer before any page is told, and the page stays disabled because its
    // read is still open.
    EXPECT_EQ(updates.count(), 0);
    EXPECT_FALSE(page->isEnabled());
    ASSERT_TRUE(waitForAnswer(page));
    // The device's number is back in place of the 999 typed earlier, so the delayed answer was
    // taken as usual.
    EXPECT_EQ(page->maxEdit()->text(), QString::number(entryOf(onDevice, 2).param.maxPlate));
}
