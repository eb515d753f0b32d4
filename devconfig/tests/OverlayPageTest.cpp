// The overlay page against a simulated recorder and camera: the captured preview, where the
// titles, OSD lines and masks stand, what a save sends back, which controls each device and
// channel get, the name check, the output resolution and the device's name refusal.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "ModalAnswerer.h"
#include "devconfig/record/CChannelNameSet.h"
#include "devconfig/record/COSDInfoLineEdit.h"
#include "devconfig/record/COsdInfoDlg.h"
#include "devconfig/record/COsdInfoWidget.h"
#include "devconfig/record/COutputModeConfig.h"
#include "devconfig/record/COverplayOSDWidget.h"
#include "devconfig/record/CRegionalCoverageWidget.h"
#include "devconfig/record/OverlayLayout.h"
#include "facade/CModelManager.h"
#include "core/TextField.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "platform/tulmoclient/TulmoClient.h"
#include "widgets/FancyMessageBox.h"
#include "MouseDrive.h"
#include "ui_COutputModeConfig.h"

using namespace tarvik::overlay;
using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::ModalAnswerer;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

constexpr int kOverlay = 43;       // the panel's "Overlay"
// These count from 0, while the simulator's profiles count from 1: m_devices[0] is the device set
// up with profiles.insert(1, ...).
constexpr int kRecorder = 0;       // indexes into m_devices
constexpr int kCamera = 1;
constexpr int kShortRecorder = 2;  // its record counts no digital channels

// The reference points into the byte array's own buffer. The array must outlive it and be at least
// as long as the structure; nothing is checked here.
const OUTPUT_MODE_CONFIG_INFO &info(const QByteArray &record)
{
    return *reinterpret_cast<const OUTPUT_MODE_CONFIG_INFO *>(record.constData());
}
// The channel indexes the record's slots directly, so only 0 to 63 are valid. Like info(), the
// result lives only as long as the record.
const ChannelOverlayBlock &blockOf(const QByteArray &record, int channel)
{
    return *reinterpret_cast<const ChannelOverlayBlock *>(info(record).channels[channel]);
}
const Tulmo_OSDInfoConfig &osdOf(const QByteArray &record, int channel)
{
    return reinterpret_cast<const tagTulmo_OSDInfoConfigAll *>(info(record).osdInfo)->channels[channel];
}
// Copies the four bytes out instead of casting the pointer, so the offset needs no alignment. The
// value is read in the host's byte order.
int intAt(const QByteArray &record, int offset)
{
    int value = 0;
    std::memcpy(&value, record.constData() + offset, 4);
    return value;
}

} // namespace

// Pure arithmetic of the page.
TEST(OverlayLayout, TimeTextFollowsTheDeviceFormats)
{
    // The cases pin the codes. Date 0 is year-month-day, 1 month-day-year, 2 day-month-year;
    // separator 0 is ".", 1 "-", 2 "/". Numbers are not padded. An unknown separator joins the
    // parts with nothing, giving "202437", and unknown date and time formats give empty texts, so
    // only the joining space remains.
    const struct
    {
        int year, month, day, hour, minute, second, dateFormat, separator, timeFormat;
        const char *text;
    } cases[] = {
        {2024, 3, 7, 13, 5, 9, 2, 1, 1, "7-3-2024 1:5:9 PM"},
        {2024, 3, 7, 12, 0, 0, 2, 1, 1, "7-3-2024 12:0:0 AM"},
        {2024, 3, 7, 0, 30, 0, 0, 0, 0, "2024.3.7 0:30:0"},
        {2024, 12, 31, 23, 59, 59, 1, 2, 0, "12/31/2024 23:59:59"},
        {2024, 3, 7, 13, 5, 9, 3, 1, 2, "" " "},
        {2024, 3, 7, 13, 5, 9, 0, 7, 0, "202437 13:5:9"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = dateText(c.year, c.month, c.day, c.dateFormat, c.separator) + QLatin1Char(' ')
            + timeText(c.hour, c.minute, c.second, c.timeFormat);
        EXPECT_EQ(text.toStdString(), c.text);
    }
}

TEST(OverlayLayout, MappingPlacesAndTakesBack)
{
    // The offset is value * extent / 8192, held between 0 and extent - estimate. 8192 on 650
    // pixels gives 650, and an 80 pixel title pulls it back to 570. With an estimate of 800 the
    // right limit is -150; it is applied after the lower limit of 0, so the result goes negative.
    const struct
    {
        int value, extent, estimate, offset;
    } places[] = {
        {8192, 650, 80, 570},    // a 10-byte title at the right edge
        {-100, 650, 80, 0},
        {4096, 650, 80, 325},
        {8192, 500, 24, 476},
        {4096, 650, 800, -150},  // wider than the area: the right limit wins
        {1, 650, 0, 0},          // truncated toward zero
    };
    for (const auto &p : places) {
        SCOPED_TRACE(p.value);
        EXPECT_EQ(placeOffset(p.value, p.extent, p.estimate), p.offset);
    }
    // The way back is (pixel - origin) * 8192 / extent. One pixel from the origin is 8192 / 650 =
    // 12.6, stored as 12. Pixels left of the origin are not limited: -5 gives -63.
    const struct
    {
        int pixel, origin, extent, value;
    } back[] = {
        {10, 10, 650, 0}, {660, 10, 650, 8192}, {335, 10, 650, 4096}, {11, 10, 650, 12}, {5, 10, 650, -63},
    };
    for (const auto &b : back) {
        SCOPED_TRACE(b.pixel);
        EXPECT_EQ(toRecord(b.pixel, b.origin, b.extent), b.value);
    }
    // Both ways truncate: a place comes back at most one pixel up or left of where it was.
    for (int pixel = 0; pixel <= 650; pixel += 13) {
        // For example, pixel 13 becomes 163 (from 163.84), and 163 comes back as 12 (from 12.93).
        // The origin of 7 must cancel out, because toPreview() returns an offset within the area.
        const int back = toPreview(toRecord(pixel + 7, 7, 650), 650);
        EXPECT_TRUE(back == pixel || back == pixel - 1) << pixel << " came back as " << back;
    }
}

// Tests call startDevices() first and then open(), which sets the page that ui() and
// expectedPlace() work on. What a device has stored is read back with deviceRecord() and
// devsimNames() and not taken from the page.
class OverlayPageTest : public ConfigTest
{
protected:
    // Device 1 a recorder of 4 local and 4 digital channels, device 2 a network camera, device 3
    // a recorder like the first whose record counts no digital channels. With the models the
    // panel offers digital channels, but they also ask the device on every save.
    void startDevices(const std::function<void(Devsim::Profile &)> &recorder = {}, bool models = false)
    {
        Devsim::Options options;
        options.devices = 3;
        Devsim::Profile rec = Devsim::Profile::recorder(4, 4, 1, 3);
        // The callback changes only the first recorder, and must run before the profile is put
        // into the options, which take their own copy.
        if (recorder)
            recorder(rec);
        options.profiles.insert(1, rec);
        options.profiles.insert(2, Devsim::Profile::camera());
        options.profiles.insert(3, Devsim::Profile::recorder(4, 4, 3, 3).setInt(42, -1, Tulmo_OutputModeDigitalCount, 0));
        // Instance() is called for its effect; the returned pointer is not needed. The models are
        // set up before the simulator starts.
        if (models) {
            CModelManager::Instance();
            m_facade->updateDeviceList();
        }
        startDevsim(options);
    }

    COutputModeConfig *open(int device, int channel)
    {
        // Channels 0 to 3 are the recorder's local ones, from 4 on they are digital. Opening a
        // digital channel first waits until the models report decoder status 1 for it, so a test
        // that opens one must start its devices with models.
        if (channel >= 4)
            EXPECT_TRUE(waitFor([&] {
                return CModelManager::Instance()->getDecoderStatusByIDAndChannelNo(m_devices[device], channel) == 1;
            }));
        m_page = openPage<COutputModeConfig>(m_devices[device], channel, kOverlay);
        return m_page;
    }

    // Needs a successful open() before it: the page is dereferenced unchecked.
    Ui::CEncodeOverlayConfig *ui() const { return m_page->form(); }

    // Where the page puts a title or the OSD block of this record's channel.
    QPoint expectedPlace(const OverlayItem &item, int bytes, int height) const
    {
        // The width is estimated at 8 pixels a byte, so "CAM01" counts as 40 and its left edge can
        // go no further than 610 of 650. The limits come from placeOffset() itself, whose numbers
        // MappingPlacesAndTakesBack checks on their own.
        const QRect area = m_page->getVideoArea();
        return area.topLeft()
            + QPoint(placeOffset(item.left, area.width(), 8 * bytes), placeOffset(item.top, area.height(), height));
    }

    QByteArray devsimNames(int device)
    {
        QByteArray names(Tulmo_ChannelNameBufferSize, '\0');
        // The spy can record the signal's char* argument only if the type is registered. The spy
        // itself must exist before the request, or a quick answer would be missed.
        qRegisterMetaType<char *>("char*");
        QSignalSpy answered(m_facade, &CGlobalLogic::updateChannelNames);
        EXPECT_EQ(Tulmo_Client_GetChannelName(m_devices[device], names.data()), 1);
        // The models ask for names too while a device is configured: the answer is the one
        // that filled this buffer.
        EXPECT_TRUE(waitFor([&] {
            for (const QList<QVariant> &args : answered) {
                // Argument 1 is the buffer that was filled, and its address tells our answer from
                // the others. The array is neither copied nor resized while waiting, so data()
                // keeps returning the address given to the request.
                if (args.size() > 1 && *static_cast<char *const *>(args.at(1).constData()) == names.data())
                    return true;
            }
            return false;
        }));
        return names;
    }

    void TearDown() override
    {
        // A test that stops at a fatal assertion never reaches its own reset. Its handler may hold
        // references to the test's locals, so it must be gone before anything else can open a
        // dialog.
        ModalAnswerer::instance().setDialogHandler({});
        ConfigTest::TearDown();
    }

    // The last result of open(), null before the first call.
    COutputModeConfig *m_page = nullptr;
};

TEST_F(OverlayPageTest, PreviewShowsTheCapturedPictureUnderTheRecordsPlaces)
{
    startDevices();
    // The spy is set up before the page opens, so that the first picture's signal, whose argument
    // is the image's path, is not missed.
    QSignalSpy pictures(frame(), &CDeviceConfigWidget::updateCapturePic);
    ASSERT_NE(open(kRecorder, 0), nullptr);
    ASSERT_TRUE(waitFor([&] { return pictures.count() > 0 && !ui()->Video->pixmap(Qt::ReturnByValue).isNull(); }));
    const QImage shown = ui()->Video->pixmap(Qt::ReturnByValue).toImage();
    const QImage captured(pictures.last().at(0).toString());
    ASSERT_FALSE(captured.isNull());
    EXPECT_EQ(shown.size(), QSize(650, 500));
    // The comparison is pixel by pixel, so the expected picture is scaled in the same way
    // (stretched, without smoothing), and both are brought to one format because images of
    // different formats do not compare equal.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
              captured.scaled(650, 500, Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(QImage::Format_RGB32));
    // Colour bars, not an empty picture.
    EXPECT_NE(shown.pixel(40, 300), shown.pixel(610, 300));

    const QByteArray record = deviceRecord(m_devices[kRecorder], 42, 0);
    const ChannelOverlayBlock &block = blockOf(record, 0);
    const Tulmo_OSDInfoConfig &osd = osdOf(record, 0);
    const QRect area = m_page->getVideoArea();
    EXPECT_EQ(area.size(), QSize(650, 500));
    QWidget *title = m_page->titleWidget(0);
    QWidget *time = m_page->titleWidget(1);
    QWidget *lines = m_page->titleWidget(2);
    ASSERT_TRUE(title && time && lines);
    // The estimate uses the byte length of the title text stored in the channel's block, not the
    // size of the widget that is shown.
    EXPECT_EQ(title->pos(), expectedPlace(block.channelTitle, int(strlen(block.titleText)), 24));
    EXPECT_EQ(static_cast<COverplayOSDWidget *>(title)->getName(), QStringLiteral("CAM01"));
    const QString timeText = static_cast<COverplayOSDWidget *>(time)->getName();
    // The device's date, day-month-year with "-" as its general settings say.
    const QByteArray generalRecord = deviceRecord(m_devices[kRecorder], 39, -1);
    const auto *general = reinterpret_cast<const GENERAL_CONFIG_INFO *>(generalRecord.constData());
    // Only the date and the space after it are compared, since the time of day may run on between
    // filling the page and reading the record.
    EXPECT_TRUE(timeText.startsWith(dateText(general->year, general->month, general->day, 2, 1) + QLatin1Char(' ')))
        << qPrintable(timeText);
    EXPECT_EQ(time->pos(), expectedPlace(block.timeTitle, timeText.toLocal8Bit().size(), 24));
    // The block's width is estimated here from its second line, and its height is four times a
    // title's 24 pixels.
    EXPECT_EQ(lines->pos(), expectedPlace(osd.position, int(strlen(osd.lines[1])), 96));
    EXPECT_EQ(lines->height(), 96);
    for (QWidget *w : {title, time, lines})
        EXPECT_TRUE(w->isVisible());

    CRegionalCoverageWidget *mask = m_page->maskWidget(0);
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->isVisible());
    const OverlayItem &m = block.masks[0];
    // A mask stores its right and bottom edges, not its size. Each edge is converted by itself and
    // then subtracted, which can differ from converting the size: edges 12 and 13 map to pixels 0
    // and 1, a width of 1, while their difference of 1 would map to 0.
    EXPECT_EQ(mask->geometry(), QRect(area.x() + toPreview(m.left, 650), area.y() + toPreview(m.top, 500),
                                      toPreview(m.right, 650) - toPreview(m.left, 650),
                                      toPreview(m.bottom, 500) - toPreview(m.top, 500)));
    EXPECT_FALSE(m_page->maskWidget(1)->isVisible()) << "a switched-off mask";
    EXPECT_TRUE(ui()->checkBoxReginMaskOverLay->isChecked());
    EXPECT_TRUE(ui()->toolButtonAddReginMask->isEnabled());

    // Leaving the page drops the picture.
    m_page->hide();
    // The label drops its pixmap on hiding, so a page shown again cannot present an old picture as
    // the current one.
    EXPECT_TRUE(ui()->Video->pixmap(Qt::ReturnByValue).isNull());
}

TEST_F(OverlayPageTest, SaveSendsTheEditedOverlayOnceAndTheDeviceKeepsIt)
{
    startDevices();
    ASSERT_NE(open(kRecorder, 0), nullptr);
    const QByteArray before = deviceRecord(m_devices[kRecorder], 42, 0);
    const QRect area = m_page->getVideoArea();

    // Drag the channel title by (60, 40).
    QWidget *title = m_page->titleWidget(0);
    const QPoint start = title->pos();
    // The way points are measured from the press and do not add up: the last one, (60, 40), is the
    // whole distance moved.
    mouse::drag(title, QPoint(5, 5), {QPoint(30, 20), QPoint(60, 40)});
    ASSERT_EQ(title->pos(), start + QPoint(60, 40));
    // Add a mask (the first hidden one, mask 1) and close mask 0.
    ui()->toolButtonAddReginMask->click();
    ASSERT_TRUE(m_page->maskWidget(1)->isVisible());
    // setArea() takes page coordinates, so the preview's corner is added. Inside the preview the
    // mask runs from 130 to 195 and from 100 to 150, the pixels that the expected record values
    // below start from.
    m_page->maskWidget(1)->setArea(QRect(area.x() + 130, area.y() + 100, 65, 50));
    m_page->maskWidget(0)->closeButton()->click();
    ASSERT_FALSE(m_page->maskWidget(0)->isVisible());
    // A new name and new OSD lines, through the line dialog.
    ui()->lineEditChannelName->setText(QStringLiteral("Front gate"));
    ModalAnswerer::instance().setDialogHandler([](QWidget *w) {
        auto *dialog = qobject_cast<COsdInfoDlg *>(w);
        if (!dialog)
            return false;
        dialog->edits().value(0)->setText(QStringLiteral("Dock 7"));
        dialog->edits().value(2)->setText(QStringLiteral("Keep clear"));
        dialog->findChild<QToolButton *>(QStringLiteral("btnOK"))->click();
        return true;
    });
    ui()->btnSetOsd->click();
    ModalAnswerer::instance().setDialogHandler({});

    QSignalSpy saved(frame(), &CDeviceConfigWidget::notifySaveConfigResult);
    m_page->applyButton()->click();
    ASSERT_TRUE(waitFor([&] { return saved.count() > 0; }));
    // The wait goes on after the first result, so that a second save would have time to show up in
    // the count.
    processEvents(500);
    EXPECT_EQ(saved.count(), 1) << "one save for one Apply";
    EXPECT_EQ(saved.first().at(1).toInt(), 1);

    const QByteArray after = deviceRecord(m_devices[kRecorder], 42, 0);
    const ChannelOverlayBlock &block = blockOf(after, 0);
    // 8192 / 500 + 1 = 17. One pixel down is 16.4 record units and one across 12.6, so 17 covers
    // the truncation on both axes.
    const int step = Scale / 500 + 1;   // one pixel of the coarser axis
    EXPECT_NEAR(block.channelTitle.left, toRecord(start.x() + 60, area.x(), 650), step);
    EXPECT_NEAR(block.channelTitle.top, toRecord(start.y() + 40, area.y(), 500), step);
    // The shift is checked apart from the absolute place: 60 pixels are 60 * 8192 / 650 = 756
    // units.
    EXPECT_NEAR(block.channelTitle.left, blockOf(before, 0).channelTitle.left + 60 * Scale / 650, step);
    // The unmoved title is compared exactly, without the tolerance: it must not pass through
    // pixels at all.
    EXPECT_EQ(block.timeTitle.left, blockOf(before, 0).timeTitle.left) << "the time title stayed";
    EXPECT_EQ(block.timeTitle.top, blockOf(before, 0).timeTitle.top);
    EXPECT_EQ(block.masks[0].enable, 0) << "the closed mask";
    EXPECT_EQ(block.masks[1].enable, 1);
    EXPECT_NEAR(block.masks[1].left, 130 * Scale / 650, step);
    EXPECT_NEAR(block.masks[1].bottom, 150 * Scale / 500, step);
    EXPECT_STREQ(info(after).channelNames.names[0], "Front gate");
    const Tulmo_OSDInfoConfig &osd = osdOf(after, 0);
    EXPECT_STREQ(osd.lines[0], "Dock 7");
    EXPECT_STREQ(osd.lines[1], "North yard");
    EXPECT_STREQ(osd.lines[2], "Keep clear");
    EXPECT_EQ(osd.position.enable, 1);
    EXPECT_EQ(osd.position.display, 1);
    EXPECT_EQ(intAt(after, Tulmo_OutputModeOsdBitmapParameter), 4);
    // Each bitmap starts with its width and height as two integers, followed by the rows at one
    // bit a pixel. A width divisible by 8 makes every row a whole number of bytes, hence width *
    // height / 8. The loop's "block" hides the channel block of the same name.
    for (int block : {int(Tulmo_OutputModeTitleBitmap), int(Tulmo_OutputModeOsdBitmap)}) {
        SCOPED_TRACE(block);
        const int width = intAt(after, block);
        const int height = intAt(after, block + 4);
        EXPECT_GT(width, 0);
        EXPECT_EQ(width % 8, 0);
        EXPECT_EQ(height, block == Tulmo_OutputModeTitleBitmap ? 24 : 96);
        const QByteArray rows = after.mid(block + 8, width * height / 8);
        // Both zero and non-zero bytes must occur: rows of zeros would be a blank bitmap, rows
        // without zeros a filled one.
        EXPECT_GT(rows.count('\0'), 0);
        EXPECT_LT(rows.count('\0'), rows.size()) << "ink in the rows";
    }
    EXPECT_EQ(after.mid(Tulmo_OutputModeDecoders, Tulmo_OutputModeClock - Tulmo_OutputModeDecoders),
              before.mid(Tulmo_OutputModeDecoders, Tulmo_OutputModeClock - Tulmo_OutputModeDecoders))
        << "the digital channels' blocks travel as they are";
    // Without this the comparison above would prove little, since a range of zeros would also
    // match if a save cleared it.
    EXPECT_NE(before.mid(Tulmo_OutputModeDecoders, 64 * int(sizeof(SDK_NetDigitChnConfig))).count('\0'),
              64 * int(sizeof(SDK_NetDigitChnConfig)))
        << "markers";
    // The name must have reached the device's separate name list too, not only the names inside
    // record 42.
    EXPECT_STREQ(devsimNames(kRecorder).constData(), "Front gate");

    // Opened again, the page stands where it was left.
    m_page = nullptr;
    ASSERT_NE(open(kRecorder, 0), nullptr);
    // Saving and reading back each truncate, so an axis can lose a pixel; two pixels in all are
    // allowed.
    EXPECT_LE((m_page->titleWidget(0)->pos() - (start + QPoint(60, 40))).manhattanLength(), 2);
    EXPECT_EQ(ui()->lineEditChannelName->text(), QStringLiteral("Front gate"));
    EXPECT_FALSE(m_page->maskWidget(0)->isVisible());
    EXPECT_TRUE(m_page->maskWidget(1)->isVisible());
}

// Saves that move nothing send every position back as it was read, however often they run; an
// item the operator moves is converted once and then stays.
TEST_F(OverlayPageTest, UnmovedItemsKeepTheirPlacesOverSaves)
{
    // Places that the preview's pixels cannot hold exactly.
    const struct
    {
        int offset;
        int value;
    } places[] = {
        {offsetof(ChannelOverlayBlock, channelTitle) + offsetof(OverlayItem, left), 4000},
        {offsetof(ChannelOverlayBlock, channelTitle) + offsetof(OverlayItem, top), 3001},
        {offsetof(ChannelOverlayBlock, timeTitle) + offsetof(OverlayItem, left), 3003},
        {offsetof(ChannelOverlayBlock, timeTitle) + offsetof(OverlayItem, top), 5005},
        {offsetof(OverlayItem, left), 1001},
        {offsetof(OverlayItem, top), 2003},
        {offsetof(OverlayItem, right), 5001},
        {offsetof(OverlayItem, bottom), 6007},
    };
    const int osd = Tulmo_OutputModeOsdInfo;
    startDevices([&](Devsim::Profile &p) {
        for (const auto &place : places)
            p.setInt(42, -1, Tulmo_OutputModeChannelBlocks + place.offset, place.value);
        p.setInt(42, -1, osd + offsetof(OverlayItem, left), 4001);
        p.setInt(42, -1, osd + offsetof(OverlayItem, top), 3002);
    });
    const QByteArray first = deviceRecord(m_devices[kRecorder], 42, 0);
    const ChannelOverlayBlock before = blockOf(first, 0);
    const OverlayItem osdBefore = osdOf(first, 0).position;
    // These make sure that the profile's values really arrived; otherwise the later comparisons
    // would say nothing about saving.
    ASSERT_EQ(before.channelTitle.left, 4000);
    ASSERT_EQ(osdBefore.left, 4001);
    ASSERT_EQ(before.masks[0].enable, 1);

    QPoint moved;
    // Each round opens the page anew, so it starts from what the previous save stored. A small
    // loss for each save would show by the third round at the latest.
    for (int save = 0; save < 3; ++save) {
        SCOPED_TRACE(save);
        m_page = nullptr;
        ASSERT_NE(open(kRecorder, 0), nullptr);
        if (save == 0) {
            // The time title moves by (30, 20), once.
            QWidget *time = m_page->titleWidget(1);
            const QPoint start = time->pos();
            mouse::drag(time, QPoint(5, 5), {QPoint(15, 10), QPoint(30, 20)});
            ASSERT_EQ(time->pos(), start + QPoint(30, 20));
            const QRect area = m_page->getVideoArea();
            // The expected value is taken from the widget's place before the save. Rounds two and
            // three do not move the title and must send this same number again.
            moved = QPoint(toRecord(time->pos().x(), area.x(), 650), toRecord(time->pos().y(), area.y(), 500));
        }
        EXPECT_TRUE(applyAndWait(m_page->applyButton()).contains(QStringLiteral("Success")));
        const QByteArray after = deviceRecord(m_devices[kRecorder], 42, 0);
        const ChannelOverlayBlock &block = blockOf(after, 0);
        for (const auto &place : places) {
            // The time title's two values are left out here because the drag changes them; they
            // are compared with "moved" below.
            if (place.offset == int(offsetof(ChannelOverlayBlock, timeTitle) + offsetof(OverlayItem, left))
                || place.offset == int(offsetof(ChannelOverlayBlock, timeTitle) + offsetof(OverlayItem, top)))
                continue;
            int value = 0;
            std::memcpy(&value, reinterpret_cast<const char *>(&block) + place.offset, 4);
            EXPECT_EQ(value, place.value) << "at " << place.offset;
        }
        EXPECT_EQ(block.masks[0].enable, 1);
        EXPECT_EQ(osdOf(after, 0).position.left, 4001);
        EXPECT_EQ(osdOf(after, 0).position.top, 3002);
        EXPECT_EQ(QPoint(block.timeTitle.left, block.timeTitle.top), moved) << "the moved title, converted once";
    }
}

TEST_F(OverlayPageTest, EachDeviceAndChannelGetsItsControls)
{
    // The models are needed here because channel 5 is digital and open() waits for its decoder.
    startDevices({}, true);
    enum G { Shown, Hidden };
    const struct
    {
        // The rows depend on their order: the last one expects what the row before it left on the
        // page. The letters name the sets of controls, and both camera rows share set A, so a
        // camera shows the same controls bound by channel or as a whole.
        const char *what;
        int device;
        int channel;
        G name, nameDialog, titles, osd, device_, resolution;
    } cases[] = {
        {"C: recorder's local channel", kRecorder, 0, Shown, Hidden, Shown, Shown, Hidden, Hidden},
        {"D: recorder's digital channel", kRecorder, 5, Shown, Hidden, Hidden, Hidden, Hidden, Hidden},
        {"B: recorder itself", kRecorder, -1, Hidden, Shown, Hidden, Hidden, Shown, Shown},
        {"A: camera's channel", kCamera, 0, Shown, Hidden, Shown, Shown, Shown, Hidden},
        {"A: camera itself", kCamera, -1, Shown, Hidden, Shown, Shown, Shown, Hidden},
        // E keeps what the last fill showed: here case C of the same kind of recorder.
        {"C: before E", kShortRecorder, 0, Shown, Hidden, Shown, Shown, Hidden, Hidden},
        {"E: a channel past the record's counts", kShortRecorder, 5, Shown, Hidden, Shown, Shown, Hidden, Hidden},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(open(c.device, c.channel), nullptr);
        // isHidden() tells whether the widget itself was hidden, whatever its parents do.
        // isVisible() would also turn false when an ancestor is not shown.
        const auto shown = [](QWidget *w) { return !w->isHidden(); };
        const auto check = [&](std::initializer_list<QWidget *> group, G expected, const char *name) {
            for (QWidget *w : group)
                EXPECT_EQ(shown(w), expected == Shown) << name << " " << qPrintable(w->objectName());
        };
        check({ui()->label, ui()->lineEditChannelName}, c.name, "name");
        check({ui()->label_2, ui()->toolButtonChannelNameSetting}, c.nameDialog, "name dialog");
        check({ui()->checkBoxEnableChannel, ui()->checkBoxEnableTime, ui()->checkBoxReginMaskOverLay,
               ui()->toolButtonAddReginMask},
              c.titles, "titles");
        check({ui()->checkBoxOsd, ui()->btnSetOsd}, c.osd, "osd");
        check({ui()->label_4, ui()->horizontalSliderTransparency, ui()->label_5, ui()->checkBoxRecordStatus,
               ui()->checkBoxAlarmStatus, ui()->checkBoxAntiShake},
              c.device_, "device");
        check({ui()->label_3, ui()->comboBoxResolution}, c.resolution, "resolution");
        // A page without titles need not have created the widget, so null is accepted; one that
        // exists must be hidden.
        if (c.titles == Hidden && m_page->titleWidget(0))
            EXPECT_TRUE(m_page->titleWidget(0)->isHidden());
        if (c.titles == Hidden && m_page->maskWidget(0))
            EXPECT_TRUE(m_page->maskWidget(0)->isHidden());
    }
    // The recorder's stored numbers pick their item.
    ASSERT_NE(open(kRecorder, -1), nullptr);
    EXPECT_EQ(ui()->comboBoxResolution->count(), 3);
    EXPECT_EQ(ui()->comboBoxResolution->currentText(), QStringLiteral("1280*1024"));
    // The camera bound as a whole edits its own channel 0.
    ASSERT_NE(open(kCamera, -1), nullptr);
    EXPECT_EQ(ui()->lineEditChannelName->text(), QStringLiteral("CAM01"));
    ASSERT_NE(m_page->titleWidget(0), nullptr);
    // The whole camera is bound as channel -1, yet its title must stand where block 0 says. A
    // place calculated from any other slot would not match.
    const QByteArray record = deviceRecord(m_devices[kCamera], 42, -1);
    EXPECT_EQ(m_page->titleWidget(0)->pos(),
              expectedPlace(blockOf(record, 0).channelTitle, int(strlen(blockOf(record, 0).titleText)), 24));
}

TEST_F(OverlayPageTest, NameCheckUndoesUnsupportedCharacters)
{
    startDevices();
    ASSERT_NE(open(kRecorder, 1), nullptr);
    QLineEdit *edit = ui()->lineEditChannelName;
    ASSERT_EQ(edit->text(), QStringLiteral("CAM02"));
    // This is an accepted name, and it becomes the text that a refused insertion must go back to.
    edit->setText(QStringLiteral("Yard"));
    // The ideographs take 13 * 3 = 39 bytes, which would fit by themselves. Together with the 4 of
    // "Yard" they make 43, one over the limit of 42.
    const struct
    {
        const char *typed;
        const char *notice;
    } cases[] = {
        {"\"", "Unsupport character"},
        {"\\", "Unsupport character"},
        {"\xe9\x97\xa8\xe9\x97\xa8\xe9\x97\xa8\xe9\x97\xa8\xe9\x97\xa8\xe9\x97\xa8\xe9\x97\xa8\xe9\x97\xa8\xe9\x97\xa8"
         "\xe9\x97\xa8\xe9\x97\xa8\xe9\x97\xa8\xe9\x97\xa8",
         ""},   // 13 characters of 3 bytes: over 42 bytes, undone without a word
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Clears the notice, so that the check below cannot pass on the text left by the case
        // before, which the silent case relies on.
        FancyMessageBox::showMessage(QString());
        edit->setCursorPosition(edit->text().size());
        edit->insert(QString::fromUtf8(c.typed));
        // The whole insertion is taken back, not cut to what would fit as the OSD line edit does.
        EXPECT_EQ(edit->text(), QStringLiteral("Yard"));
        EXPECT_EQ(notice().toStdString(), c.notice);
    }
    // The title follows an accepted name.
    EXPECT_EQ(static_cast<COverplayOSDWidget *>(m_page->titleWidget(0))->getName(), QStringLiteral("Yard"));
}

TEST_F(OverlayPageTest, OutputResolutionChangesOnlyWhenPicked)
{
    startDevices([](Devsim::Profile &p) {
        // 800*600, which no name offers; 40 names counted, the first filling its 10 bytes.
        p.setInt(42, -1, Tulmo_OutputModeResolution + 4, 800).setInt(42, -1, Tulmo_OutputModeResolution, 600);
        // The count says more than the block holds. Only the first name is overwritten here, so
        // the second is still the device's own "1280*1024".
        p.setInt(42, -1, Tulmo_OutputModeResolutions, 40);
        p.setBytes(42, -1, Tulmo_OutputModeResolutions + 4, "1234567890");
        // The first number of the settings is the transparency. 100 lies below the slider's least
        // value of 128.
        p.setInt(42, -1, Tulmo_OutputModeSettings, 100);
    });
    ASSERT_NE(open(kRecorder, -1), nullptr);
    QComboBox *combo = ui()->comboBoxResolution;
    ASSERT_EQ(combo->count(), 32) << "the record holds 32 names";
    EXPECT_EQ(combo->itemText(0), QStringLiteral("1234567890"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("1280*1024"));
    // A transparency below the slider's range shows as it is and goes out at the slider's least.
    EXPECT_EQ(ui()->horizontalSliderTransparency->value(), 128);
    EXPECT_EQ(ui()->label_5->text(), QStringLiteral("100"));
    // Changes a setting that has nothing to do with the resolution, so the save below must carry
    // it out and still leave 800*600 alone.
    ui()->checkBoxRecordStatus->setChecked(true);

    EXPECT_EQ(applyAndWait(m_page->applyButton()).contains(QStringLiteral("Success")), true);
    QByteArray after = deviceRecord(m_devices[kRecorder], 42, -1);
    const auto *output = reinterpret_cast<const Tulmo_OutputResolution *>(info(after).command127);
    EXPECT_EQ(output->first, 800) << "the monitor output is not changed behind the operator's back";
    EXPECT_EQ(output->second, 600);
    const auto *settings = reinterpret_cast<const Tulmo_OutputDisplaySettings *>(info(after).command82);
    EXPECT_EQ(settings->transparency, 128);
    EXPECT_EQ(settings->recordStatus, 1);
    EXPECT_EQ(settings->alarmStatus, 1);
    EXPECT_EQ(settings->antiShake, 1);

    // The operator picks 1280*1024.
    combo->setCurrentIndex(1);
    // QComboBox emits activated() only when the user chooses an item, not on setCurrentIndex(), so
    // the test sends it itself. Without it the page would see no choice by the operator.
    emit combo->activated(1);
    applyAndWait(m_page->applyButton());
    after = deviceRecord(m_devices[kRecorder], 42, -1);
    output = reinterpret_cast<const Tulmo_OutputResolution *>(info(after).command127);
    EXPECT_EQ(output->first, 1280);
    EXPECT_EQ(output->second, 1024);
}

TEST(OverlayLayout, ResolutionNamesStayInTheirBlock)
{
    Tulmo_OutputResolutionList list{};
    list.count = 40;
    // Ten characters fill the name's field and leave no room for a terminator, so reading must
    // stop at the field's size and not run into the next name.
    std::memcpy(list.names[0], "1234567890", 10);
    std::strcpy(list.names[1], "1920*1080");
    std::memset(list.names[31], 'x', 10);
    const QStringList names = resolutionNames(list);
    // The count of 40 is limited to 32. Names 2 to 30 are empty and still listed, so an index in
    // the list stays the index in the record.
    ASSERT_EQ(names.size(), 32);
    EXPECT_EQ(names[0], QStringLiteral("1234567890"));
    EXPECT_EQ(names[31], QStringLiteral("xxxxxxxxxx"));
    list.count = -3;
    EXPECT_TRUE(resolutionNames(list).isEmpty());
    // A name matches when the current text begins with it. "1920*1080" and "1920*108" both begin
    // "1920*1080", and the later one, index 1, is returned; no match gives -1.
    const struct
    {
        QStringList names;
        const char *current;
        int match;
    } cases[] = {
        {{"1920*1080", "1280*1024"}, "1920*1080", 0},
        {{"1920*1080", "1920*108"}, "1920*1080", 1},   // the last that fits wins
        {{"1920*1080", "1280*1024"}, "800*600", -1},
        {{"1920*1080"}, "1920*10800", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.current);
        EXPECT_EQ(matchResolution(c.names, QLatin1String(c.current)), c.match);
    }
    int first = -1, second = -1;
    splitResolution(QStringLiteral("1280*1024"), &first, &second);
    EXPECT_EQ(first, 1280);
    EXPECT_EQ(second, 1024);
    // The variables still hold 1280 and 1024, so the zeros show that text without two numbers
    // overwrites both results and does not leave them as they were.
    splitResolution(QStringLiteral("VGA"), &first, &second);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
}

TEST_F(OverlayPageTest, RefusedNameShowsOnlyTheFramesNotice)
{
    startDevices();
    QSignalSpy pictures(frame(), &CDeviceConfigWidget::updateCapturePic);
    ASSERT_NE(open(kRecorder, 0), nullptr);
    // The device refuses its next request: that must be the save, not the picture's stream nor
    // what the models ask for whenever a device is being configured.
    ASSERT_TRUE(waitFor([&] { return pictures.count() > 0; }));
    // The first wait sees the picture arrive, this one sees its stream closed. Only then is the
    // preview done talking to the device.
    ASSERT_TRUE(waitFor([&] { return m_devsim->control(QStringLiteral("media 1")).contains(QLatin1String("streams=0")); }));
    // The null slot cuts every connection of this signal to the models, so that they send no
    // request that could use up the refusal.
    QObject::disconnect(m_facade, &CGlobalLogic::deviceConnected, CModelManager::Instance(), nullptr);
    QSignalSpy passed(frame(), &CDeviceConfigWidget::notifySaveConfigResult);
    // Armed only after the background traffic has ended, because a single request is refused, with
    // code -40. The save must be the next one sent.
    ASSERT_EQ(m_devsim->control(QStringLiteral("refuse 1 -40")).toStdString(), "OK");
    FancyMessageBox::showMessage(QString());
    m_page->applyButton()->click();
    ASSERT_TRUE(waitFor([&] { return !notice().isEmpty(); }));
    EXPECT_EQ(notice(), QStringLiteral("channel name is too long"));
    // Gives a second notice time to replace the first, so the repeated check proves that the
    // frame's text is the one that stays.
    processEvents(300);
    EXPECT_EQ(notice(), QStringLiteral("channel name is too long"));
    EXPECT_EQ(passed.count(), 0) << "the page's own save notice stays away";
}

TEST_F(OverlayPageTest, AllChannelNamesGoOutWithOkAndCancelSendsNothing)
{
    startDevices();
    ASSERT_NE(open(kRecorder, -1), nullptr);
    int rows = 0;
    // Catches "rows" by reference, so the handler is reset right after the click that opens the
    // dialog, while the variable still exists.
    ModalAnswerer::instance().setDialogHandler([&](QWidget *w) {
        auto *dialog = qobject_cast<CChannelNameSet *>(w);
        if (!dialog)
            return false;
        rows = dialog->edits().size();
        EXPECT_GE(dialog->width(), 550);
        dialog->edits().value(2)->setText(QStringLiteral("Loading bay"));
        dialog->edits().value(6)->setText(QStringLiteral("Lobby"));
        dialog->accept();
        return true;
    });
    ui()->toolButtonChannelNameSetting->click();
    ModalAnswerer::instance().setDialogHandler({});
    // Four local and four digital channels. Row 6, edited above, is the third digital one, so both
    // kinds of channel are covered.
    EXPECT_EQ(rows, 8) << "every local and digital channel";

    QSignalSpy back(m_page, &COutputModeConfig::returnToMainPanel);
    QSignalSpy saved(frame(), &CDeviceConfigWidget::notifySaveConfigResult);
    m_page->okButton()->click();
    ASSERT_TRUE(waitFor([&] { return saved.count() > 0; }));
    // OK differs from Apply by this signal: it is sent once, and it has come by the time the
    // save's result is seen.
    EXPECT_EQ(back.count(), 1) << "OK goes back once the device accepted";
    const QByteArray names = devsimNames(kRecorder);
    // The buffer holds one slot of fixed size for each channel, so channel 2 starts at twice that
    // size. Channel 0 was not edited and must keep "CAM01".
    EXPECT_STREQ(names.constData() + 2 * Tulmo_ChannelNameSize, "Loading bay");
    EXPECT_STREQ(names.constData() + 6 * Tulmo_ChannelNameSize, "Lobby");
    EXPECT_STREQ(names.constData(), "CAM01");

    m_page = nullptr;
    ASSERT_NE(open(kRecorder, -1), nullptr);
    ui()->checkBoxAntiShake->setChecked(false);
    m_page->cancelButton()->click();
    processEvents(300);
    // The spy has been counting since the OK above, so 1 means that Cancel added nothing.
    EXPECT_EQ(saved.count(), 1) << "Cancel saves nothing";
    EXPECT_EQ(reinterpret_cast<const Tulmo_OutputDisplaySettings *>(
                  info(deviceRecord(m_devices[kRecorder], 42, -1)).command82)->antiShake, 1);
}

// Channels past the record's 64 slots have nothing of their own there: no per-channel control
// shows, and a save leaves every byte as it came.
TEST(OverlayPageSlots, ChannelWithoutSlotEditsNothingOfItsOwn)
{
    // 64 is the first channel past the slots and 1000 lies far beyond them. The camera case shows
    // that the limit holds for both kinds of device.
    const struct
    {
        bool camera;
        int channel;
    } cases[] = {{false, 64}, {false, 1000}, {true, 64}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.channel);
        COutputModeConfig page;   // never shown: no frame to fetch through
        // The test fills the page's own record directly, in place of an answer from a device, and
        // then calls the page's update and save handlers itself.
        OUTPUT_MODE_CONFIG_INFO *record = page.record();
        record->ipc = c.camera;
        record->osdInfoSupported = 1;
        // The count is set above the channels tested, so they pass as existing local channels and
        // only the number of slots can keep the page from editing them.
        record->analogChannels = 2000;
        // 200 is above the slider's least value, so the save can write it back unchanged. A value
        // such as 100 would go out as 128 and break the comparison at the end.
        reinterpret_cast<Tulmo_OutputDisplaySettings *>(record->command82)->transparency = 200;
        reinterpret_cast<Tulmo_OutputResolutionList *>(record->command128)->count = 1;
        // The names have no terminator anywhere, so a write or a cut in any slot changes a byte
        // and shows in the comparison.
        std::memset(record->channelNames.names, 'n', sizeof(record->channelNames.names));
        // A deep copy, made after the record is filled and before the page sees it. The page goes
        // on working in the original buffer.
        const QByteArray before(reinterpret_cast<const char *>(record), Tulmo_OutputModeSize);
        // _commonInfo is static and shared by the pages, so it must name the device and channel
        // before the update, and is zeroed at the end of each case to keep them from later tests.
        CConfigPageBase::_commonInfo.lDeviceID = 7;
        CConfigPageBase::_commonInfo.nChannel = c.channel;
        page.onUpdateConfig(42, 7, c.channel, nullptr, 1);
        Ui::CEncodeOverlayConfig *ui = page.form();
        for (QWidget *w : {static_cast<QWidget *>(ui->lineEditChannelName), static_cast<QWidget *>(ui->checkBoxEnableChannel),
                           static_cast<QWidget *>(ui->toolButtonAddReginMask), static_cast<QWidget *>(ui->checkBoxOsd)})
            EXPECT_TRUE(w->isHidden()) << qPrintable(w->objectName());
        // The transparency belongs to the device and not to a channel, so the camera keeps this
        // control even for a channel without a slot. A recorder's channel does not show it.
        EXPECT_EQ(ui->horizontalSliderTransparency->isHidden(), !c.camera);
        QSignalSpy sent(&page, &CConfigPageBase::saveConfig);
        // The save must still go out exactly once: a channel without a slot keeps its page from
        // changing bytes, not from sending the record.
        page.onSaveConfig();
        ASSERT_EQ(sent.count(), 1);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(record), Tulmo_OutputModeSize), before);
        std::memset(&CConfigPageBase::_commonInfo, 0, sizeof CConfigPageBase::_commonInfo);
    }
}
