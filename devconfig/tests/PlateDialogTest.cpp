// The plate region table as the dialog builds it, and the plate dialog's prefix, width and
// region controls and its area drawn over a picture, over the record it holds.
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "TempAppFolder.h"
#include "devconfig/detection/CLPRConfig.h"
#include "facade/tests/FacadeFixture.h"
#include "widgets/FancyMessageBox.h"
#include "MouseDrive.h"
#include "ui_CLPRConfig.h"

using tarvik::test::processEvents;

namespace {

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// A plate record whose every byte but the dialog's own fields carries a marker.
tagTulmo_PlateDetectCfg markedRecord(int province, int city, int most, int least)
{
    tagTulmo_PlateDetectCfg cfg;
    auto *bytes = reinterpret_cast<unsigned char *>(&cfg);
    // Marker bytes rise by one from 0x80 and wrap to 0 after 0xff. The dialog's own fields are
    // stored after the loop, because the loop writes over the whole structure.
    for (int i = 0; i < int(sizeof cfg); ++i)
        bytes[i] = static_cast<unsigned char>(0x80 + i);
    cfg.province = province;
    cfg.city = city;
    cfg.maxWidth = most;
    cfg.minWidth = least;
    // The area counts in units of 8192 to the full picture: x at an eighth, y at a quarter, half
    // the width and a quarter of the height.
    cfg.area = {1024, 2048, 4096, 2048};
    return cfg;
}

// Compares the bytes from the first offset up to, but not including, the second, so neighbouring
// ranges such as 0 to 32 and 32 to 48 join without overlap.
bool sameBytes(const tagTulmo_PlateDetectCfg &a, const tagTulmo_PlateDetectCfg &b, int from, int to)
{
    return std::memcmp(reinterpret_cast<const char *>(&a) + from, reinterpret_cast<const char *>(&b) + from,
                       size_t(to - from)) == 0;
}

QStringList rowsOf(const QComboBox *box)
{
    QStringList rows;
    for (int i = 0; i < box->count(); ++i)
        rows << box->itemText(i);
    return rows;
}

// Each test gets a new dialog, since gtest builds the fixture anew for every test. The message box
// is one shared instance instead, so its text is cleared before each test and a notice from an
// earlier one can't be taken for a new one.
class PlateDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { FancyMessageBox::Instance()->setText(QString()); }

    tagTulmo_PlateDetectCfg held()
    {
        tagTulmo_PlateDetectCfg out;
        // The filler makes a byte that getPlateInfo leaves unwritten show up as 0xee instead of
        // matching by chance.
        std::memset(&out, 0xee, sizeof out);
        dialog.getPlateInfo(&out);
        return out;
    }
    Ui::CLPRConfig *ui() const { return dialog.form(); }

    CLPRConfig dialog;
};

} // namespace

// Samples nine regions in detail and then walks the whole table for the rules that hold in every
// region.
TEST_F(PlateDialogTest, RegionTableHoldsTheListsInLetterOrder)
{
    const struct
    {
        int code;
        int count;
        std::vector<int> letterIndexes;   // the first ones, in entry order
        char lastLetter;
        int lastIndex;
        const char *firstText;
        const char *lastText;
    } cases[] = {
        {0, 6, {0, 1, 2, 4, 5, 6}, 'G', 6, "北京市", "远郊区县"},
        {2, 5, {0, 1, 2, 3, 16}, 'S', 16, "上海市", "崇明、长兴、横沙三岛, 不准上陆地"},
        {6, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 'V', 19, "广州市", "揭阳市"},
        {14, 16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 'R', 15, "乌鲁木齐市", "和田行署"},
        {29, 20, {0, 1, 2}, 'V', 19, "成都市", "凉山彝族"},
        {30, 4, {0, 1, 2, 3}, 'D', 3, "银川市", "固原行署"},
        {31, 1, {0}, 'A', 0, "总部", "总部"},
        {35, 1, {0}, 'A', 0, "南京军区", "南京军区"},
        {41, 1, {0}, 'A', 0, "大使馆", "大使馆"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        const LicensePlateLetterCode &r = dialog.region(c.code);
        // Stops the test on a wrong count, because the checks below index the cities by the
        // expected count.
        ASSERT_EQ(r.cityCount, c.count);
        for (size_t i = 0; i < c.letterIndexes.size(); ++i) {
            EXPECT_EQ(r.cities[i].letterIndex, c.letterIndexes[i]) << "entry " << i;
            EXPECT_EQ(r.cities[i].letter, plateregions::Letters[c.letterIndexes[i]]) << "entry " << i;
        }
        EXPECT_EQ(r.cities[c.count - 1].letter, c.lastLetter);
        EXPECT_EQ(r.cities[c.count - 1].letterIndex, c.lastIndex);
        EXPECT_STREQ(r.cities[0].cityName, c.firstText);
        EXPECT_STREQ(r.cities[c.count - 1].cityName, c.lastText);
    }
    // Code 0's fourth entry is the city at E; the special classes are named as their entry.
    EXPECT_STREQ(dialog.region(0).cities[3].cityName, "北京市");
    EXPECT_EQ(dialog.region(0).cities[3].letter, 'E');
    EXPECT_STREQ(dialog.region(14).abbreviation, "新");
    EXPECT_STREQ(dialog.region(14).name, "新疆维吾尔自治区");
    EXPECT_STREQ(dialog.region(41).abbreviation, "使");

    // The texts with a trailing space keep it, byte for byte.
    const struct
    {
        int code;
        int entry;
        const char *bytes;
    } spaced[] = {{11, 12, "\xe9\xbb\x91\xe6\xb2\xb3\xe5\x9c\xb0\xe5\x8c\xba\xe8\xa1\x8c\x20"},
                  {13, 11, "\xe8\x81\x8a\xe5\x9f\x8e\xe8\xa1\x8c\xe7\xbd\xb2\x20"},
                  {18, 7, "\xe8\x8d\x86\xe9\x97\xa8\xe5\xb8\x82\x20"}};
    for (const auto &s : spaced)
        EXPECT_STREQ(dialog.region(s.code).cities[s.entry].cityName, s.bytes) << s.code;

    // Every record's code is its index; the entries past its count are all zero.
    const LicensePlateCityCode zero{};
    int entries = 0;
    for (int code = 0; code < PlateRegionCount; ++code) {
        const LicensePlateLetterCode &r = dialog.region(code);
        EXPECT_EQ(r.code, code);
        EXPECT_GE(r.cityCount, 1) << code;
        // The sum covers the regions that the cases above don't sample. It notices an entry lost
        // or added there, though not a loss in one region balanced by a gain in another.
        entries += r.cityCount;
        // Code that walks all the letter slots can rely on the unused ones being empty, whatever
        // the region's count is.
        for (int i = r.cityCount; i < PlateLetterCount; ++i)
            EXPECT_EQ(std::memcmp(&r.cities[i], &zero, sizeof zero), 0) << code << " entry " << i;
    }
    EXPECT_EQ(entries, 358 + 11) << "the entry counts of the 42 regions";
}

// Follows a new dialog that was never given a record: first its defaults, then two picks that show
// how a row in the city list turns into the stored letter index.
TEST_F(PlateDialogTest, NewDialogShowsTheFirstRegionAndStoresThePickedCity)
{
    EXPECT_EQ(dialog.windowTitle(), "Plate Area and Config");
    EXPECT_EQ(ui()->comboBoxProvinceName->count(), PlateProvinceCount) << "the special classes are not offered";
    EXPECT_EQ(ui()->comboBoxProvinceName->currentText(), utf8("北京市_京"));
    // The row's data carries the region code, and for the offered regions the code equals the row.
    // The tests rely on this when they select a region by its number.
    EXPECT_EQ(ui()->comboBoxProvinceName->itemData(30).toInt(), 30);
    EXPECT_EQ(rowsOf(ui()->comboBoxCityName),
              QStringList({utf8("北京市_A"), utf8("出租车以及营运车辆_B"), utf8("北京市_C"), utf8("北京市_E"),
                           utf8("北京市_F"), utf8("远郊区县_G")}));
    EXPECT_EQ(ui()->labellabelLicensePlatePrefixShow->text(), utf8("京A"));
    EXPECT_EQ(ui()->lineEditMaxWidth->text(), "160");
    EXPECT_EQ(ui()->lineEditMinWidth->text(), "100");
    for (QWidget *hidden : QList<QWidget *>{ui()->checkBoxEnable, ui()->labellabelLicensePlateType,
                                            ui()->comboBoxlabelLicensePlateType, ui()->toolButtonApply})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();

    // An OK on untouched controls stores what is shown, so a dialog without a record yields region
    // 0, the letter A and the default widths.
    dialog.onOK();
    EXPECT_EQ(held().province, 0);
    EXPECT_EQ(held().city, 0);
    EXPECT_EQ(held().maxWidth, 160);
    EXPECT_EQ(held().minWidth, 100);

    // Region 0 has no city at D, so its rows 0 to 5 stand for the letter indexes 0, 1, 2, 4, 5 and
    // 6. Row 3 is therefore E and is stored as 4.
    ui()->comboBoxCityName->setCurrentIndex(3);
    EXPECT_EQ(ui()->labellabelLicensePlatePrefixShow->text(), utf8("京E"));
    dialog.onOK();
    EXPECT_EQ(held().city, 4) << "the letter index, not the row";

    // Changing the region refills the city list, so the city has to be picked afterwards. In
    // region 2 the last of the five rows is the letter S, stored as 16.
    ui()->comboBoxProvinceName->setCurrentIndex(2);
    EXPECT_EQ(ui()->comboBoxCityName->count(), 5);
    ui()->comboBoxCityName->setCurrentIndex(4);
    EXPECT_EQ(ui()->labellabelLicensePlatePrefixShow->text(), utf8("沪S"));
    dialog.onOK();
    EXPECT_EQ(held().province, 2);
    EXPECT_EQ(held().city, 16);
}

TEST_F(PlateDialogTest, WidthsOutsideTheRangeStoreNothingAndKeepTheDialogOpen)
{
    // Both widths have to lie between 50 and 250, limits included, and the maximum may equal the
    // minimum but not fall below it. So 250 with 50 and 120 with 120 are stored, while 251, 49,
    // the pair 150 and 200, an empty text and 1x0 are refused.
    const struct
    {
        const char *most;
        const char *least;
        bool stored;
    } cases[] = {
        {"250", "50", true},  {"120", "120", true}, {"251", "100", false}, {"160", "49", false},
        {"49", "49", false},  {"250", "251", false}, {"150", "200", false}, {"", "100", false},
        {"160", "", false},   {"1x0", "100", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.most) + " / " + c.least);
        FancyMessageBox::Instance()->setText(QString());
        tagTulmo_PlateDetectCfg given = markedRecord(5, 3, 200, 90);
        dialog.initPlateInfo(&given, QString());
        // Region and city are changed together with the widths to show that a refusal holds them
        // back too. The dialog has to check the widths before it writes any field.
        ui()->comboBoxProvinceName->setCurrentIndex(7);
        ui()->comboBoxCityName->setCurrentIndex(2);
        ui()->lineEditMaxWidth->setText(QString::fromLatin1(c.most));
        ui()->lineEditMinWidth->setText(QString::fromLatin1(c.least));
        // Accepted is 1 and Rejected is 0, so -1 shows afterwards whether the dialog was finished
        // at all.
        dialog.setResult(-1);
        // A dialog that was never shown is invisible anyway, so it has to be open for the
        // visibility check after OK to mean something.
        dialog.show();
        dialog.onOK();
        EXPECT_EQ(dialog.isVisible(), !c.stored) << "open for the operator to mend the widths";
        EXPECT_EQ(dialog.result(), c.stored ? QDialog::Accepted : -1);
        // Closes the dialog that a refused case leaves open, so that the next case starts from the
        // same state as the first.
        dialog.hide();
        const tagTulmo_PlateDetectCfg after = held();
        if (c.stored) {
            EXPECT_EQ(FancyMessageBox::Instance()->text(), QString());
            EXPECT_EQ(after.maxWidth, QString::fromLatin1(c.most).toInt());
            EXPECT_EQ(after.minWidth, QString::fromLatin1(c.least).toInt());
            EXPECT_EQ(after.province, 7);
            EXPECT_EQ(after.city, 2);
        } else {
            EXPECT_EQ(FancyMessageBox::Instance()->text(), "MaxWidth or MinWidth error.");
            EXPECT_EQ(std::memcmp(&after, &given, sizeof given), 0) << "bytes 0, 4, 144 and 148 as given";
            EXPECT_EQ(ui()->lineEditMaxWidth->text(), QString::fromLatin1(c.most)) << "the rejected text stays";
        }
    }
    // Cancel stores nothing and closes, whatever the widths say.
    for (const char *most : {"200", "300"}) {
        // With the minimum at 60, OK would accept 200 and refuse 300. Cancel has to close in both
        // cases, which shows that it doesn't run the width check.
        SCOPED_TRACE(most);
        tagTulmo_PlateDetectCfg given = markedRecord(1, 1, 180, 60);
        dialog.initPlateInfo(&given, QString());
        ui()->lineEditMaxWidth->setText(QLatin1String(most));
        dialog.show();
        ui()->toolButtonCancel->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(held().maxWidth, 180);
    }
}

// Changes each field the dialog has controls for and then compares the ranges between those
// fields, so a write that spills over into a neighbour is found.
TEST_F(PlateDialogTest, BytesTheDialogDoesNotOwnComeBackAsGiven)
{
    tagTulmo_PlateDetectCfg given = markedRecord(9, 2, 230, 70);
    dialog.initPlateInfo(&given, QString());
    ui()->comboBoxProvinceName->setCurrentIndex(29);
    // Region 29 has 20 cities without a gap in the letters, so row 19 is also letter index 19, the
    // V.
    ui()->comboBoxCityName->setCurrentIndex(19);
    ui()->lineEditMaxWidth->setText("240");
    ui()->lineEditMinWidth->setText("60");
    dialog.onOK();
    const tagTulmo_PlateDetectCfg after = held();
    // The region and city take up bytes 0 to 8, the area 32 to 48 and the two widths 144 to 152.
    // The ranges compared here are what lies between and after them, plus the area, which no drag
    // has touched.
    EXPECT_TRUE(sameBytes(after, given, 8, 32));
    EXPECT_TRUE(sameBytes(after, given, 48, 144));
    EXPECT_TRUE(sameBytes(after, given, 152, 156));
    EXPECT_TRUE(sameBytes(after, given, 32, 48)) << "no rectangle was drawn";
    EXPECT_EQ(after.province, 29);
    EXPECT_EQ(after.city, 19);
    EXPECT_EQ(after.maxWidth, 240);
    EXPECT_EQ(after.minWidth, 60);

    // A null record changes nothing but the path.
    dialog.initPlateInfo(nullptr, QStringLiteral("/nowhere/picture.jpg"));
    // The previous values stay held, so a caller can hand over a picture alone without losing the
    // settings. The path is kept even though no such picture is loaded.
    EXPECT_EQ(std::memcmp(&after, &dialog.heldRecord(), sizeof after), 0);
    EXPECT_EQ(dialog.picturePath(), "/nowhere/picture.jpg");
}

TEST_F(PlateDialogTest, EachRunStartsFromTheRecordItWasGiven)
{
    // A run that leaves other values behind...
    ui()->comboBoxProvinceName->setCurrentIndex(6);
    ui()->comboBoxCityName->setCurrentIndex(10);
    ui()->lineEditMaxWidth->setText("210");
    ui()->lineEditMinWidth->setText("55");
    // The widths 210 and 55 are in range, so this run really stores its values and there is
    // something that could carry over.
    dialog.onOK();

    // ...does not carry into the next channel's.
    tagTulmo_PlateDetectCfg given = markedRecord(5, 3, 200, 90);
    dialog.initPlateInfo(&given, QString());
    EXPECT_EQ(ui()->comboBoxProvinceName->currentText(), utf8("安徽省_皖"));
    EXPECT_EQ(ui()->comboBoxCityName->currentText(), utf8("淮南市_D"));
    EXPECT_EQ(ui()->labellabelLicensePlatePrefixShow->text(), utf8("皖D"));
    EXPECT_EQ(ui()->lineEditMaxWidth->text(), "200");
    EXPECT_EQ(ui()->lineEditMinWidth->text(), "90");
    dialog.onOK();
    // The whole structure is compared, so reading the record into the controls and writing it back
    // must not alter a single byte, the markers included.
    EXPECT_EQ(std::memcmp(&given, &dialog.heldRecord(), sizeof given), 0) << "an untouched OK writes what was held";
}

// A record may hold a region or city that the lists don't offer. Each case opens on such a record,
// confirms it untouched and then picks a real row, after which the picked value has to be stored.
TEST_F(PlateDialogTest, HeldValuesNoRowCarriesStayUntilARowIsPicked)
{
    // The reasons differ: 35 exists in the table but is not offered, 77 is in no table entry,
    // region 0 has nothing at index 3, the letter D, and in the last two cases the city index
    // matches no row of its region.
    const struct
    {
        const char *name;
        int province;
        int city;
        bool provinceRow;   // the province combo has a row for it
    } cases[] = {
        {"a special plate class", 35, 0, false},
        {"an unknown region", 77, 5, false},
        {"a letter the region has no city for", 0, 3, true},
        {"a letter index past the list", 4, 23, true},
        {"a negative city", 2, -1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous run had a region and city of its own selected.
        ui()->comboBoxProvinceName->setCurrentIndex(12);
        ui()->comboBoxCityName->setCurrentIndex(1);
        tagTulmo_PlateDetectCfg given = markedRecord(c.province, c.city, 150, 80);
        dialog.initPlateInfo(&given, QString());
        // An index of -1 leaves the combo without a selection. Staying on row 12 from the previous
        // run would show a region that this record doesn't hold.
        EXPECT_EQ(ui()->comboBoxProvinceName->currentIndex(), c.provinceRow ? c.province : -1);
        EXPECT_EQ(ui()->comboBoxCityName->currentIndex(), -1);
        EXPECT_EQ(ui()->labellabelLicensePlatePrefixShow->text(), QString());
        // With no row selected there is nothing to store, so OK has to leave the held number
        // alone. Writing the combo's -1 or falling back to the first row would change the record
        // without the operator picking anything.
        dialog.onOK();
        EXPECT_EQ(held().province, c.province);
        EXPECT_EQ(held().city, c.city);

        // A picked row is written.
        if (c.provinceRow) {
            // The region stays as it was and only a city is picked. In region 0 row 1 is the
            // letter B, so the held city goes from 3 to 1.
            ui()->comboBoxCityName->setCurrentIndex(1);
            dialog.onOK();
            EXPECT_EQ(held().province, c.province);
            EXPECT_EQ(held().city, dialog.region(c.province).cities[1].letterIndex);
        } else {
            // Picking a region fills the city list and selects its first city, so the prefix shows
            // the letter A and OK stores city 0 without a separate pick.
            ui()->comboBoxProvinceName->setCurrentIndex(3);
            EXPECT_EQ(ui()->labellabelLicensePlatePrefixShow->text(), utf8("渝A"));
            dialog.onOK();
            EXPECT_EQ(held().province, 3);
            EXPECT_EQ(held().city, 0);
        }
    }
}

TEST_F(PlateDialogTest, AreaDraggedOnThePictureGoesIntoTheHeldRecordOnly)
{
    tarvik::test::TempAppFolder folder;
    QImage image(QSize(800, 600), QImage::Format_RGB32);
    image.fill(QColor(90, 90, 90));
    const QString path = folder.filePath(QStringLiteral("plate.png"));
    ASSERT_TRUE(image.save(path));

    tagTulmo_PlateDetectCfg given = markedRecord(5, 3, 200, 90);
    // An empty path comes first, to show that the repaint timer starts with a picture and not with
    // the record.
    dialog.initPlateInfo(&given, QString());
    EXPECT_EQ(dialog.repaintTimerId(), 0) << "no picture yet";
    dialog.initPlateInfo(&given, path);
    dialog.show();
    processEvents(20);
    QLabel *label = ui()->labelPicture;
    // The picture is 800 by 600, so the height becomes 540 * 600 / 800 = 405. The test stops here
    // on another size, because the pixel values below are worked out from this one.
    ASSERT_EQ(label->size(), QSize(540, 405)) << "the label's width kept, its height from the picture";
    EXPECT_FALSE(label->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_NE(dialog.repaintTimerId(), 0);
    // The held area (1024, 2048, 4096, 2048) on the label, truncated.
    EXPECT_EQ(dialog.storedStart(), QPoint(67, 101));
    EXPECT_EQ(dialog.storedEnd(), QPoint(67 + 270, 101 + 101));

    const QPoint at = label->mapTo(&dialog, QPoint(0, 0));
    // The drag starts a tenth of the way across and a fifth of the way down. It ends 270 pixels
    // further right and 162 further down, which is half the width and two fifths of the height.
    const QPoint from = at + QPoint(54, 81);
    const QPoint to = at + QPoint(324, 243);
    mouse::send(&dialog, QEvent::MouseButtonPress, from, dialog.mapToGlobal(from), Qt::LeftButton, Qt::LeftButton);
    mouse::send(&dialog, QEvent::MouseMove, to, dialog.mapToGlobal(to), Qt::NoButton, Qt::LeftButton);
    mouse::send(&dialog, QEvent::MouseButtonRelease, to, dialog.mapToGlobal(to), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(dialog.isDrawing());
    EXPECT_EQ(held().area.x, 819) << "the drag is held at once";
    // Cancel drops it, OK after the same drag keeps it.
    ui()->toolButtonCancel->click();
    // The drag had already changed the held record, so Cancel has to put back the record from the
    // last initPlateInfo and can't just close the window.
    EXPECT_TRUE(sameBytes(held(), given, 0, 156)) << "as given";
    // Shown again without a new initPlateInfo, so this run works on the record that Cancel
    // restored and on the picture already loaded.
    dialog.show();
    processEvents(20);
    mouse::send(&dialog, QEvent::MouseButtonPress, from, dialog.mapToGlobal(from), Qt::LeftButton, Qt::LeftButton);
    mouse::send(&dialog, QEvent::MouseMove, to, dialog.mapToGlobal(to), Qt::NoButton, Qt::LeftButton);
    mouse::send(&dialog, QEvent::MouseButtonRelease, to, dialog.mapToGlobal(to), Qt::LeftButton, Qt::NoButton);
    ui()->toolButtonOK->click();

    const tagTulmo_PlateDetectCfg after = held();
    // The pixels are scaled to 8192 and cut off, not rounded: 54 * 8192 / 540 = 819.2 gives 819,
    // and the height 162 * 8192 / 405 = 3276.8 gives 3276.
    EXPECT_EQ(after.area.x, 819);
    EXPECT_EQ(after.area.y, 1638);
    EXPECT_EQ(after.area.width, 4096);
    EXPECT_EQ(after.area.height, 3276);
    EXPECT_TRUE(sameBytes(after, given, 0, 32)) << "region, city and the device's bytes as given";
    EXPECT_TRUE(sameBytes(after, given, 48, 156)) << "widths and the device's bytes as given";
}
