// The disk manager page and its partition dialog: the device's disks listed, and every disk
// operation sent as one control block, with the reread or the reboot that follows it.
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "ModalAnswerer.h"
#include "facade/tests/FacadeFixture.h"
#include "devconfig/system/CDiskConfig.h"
#include "devconfig/system/CDiskPartitionWidget.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CDiskConfig.h"
#include "ui_CDiskPartitionWidget.h"

using tarvik::test::ConfigTest;
using tarvik::test::ModalAnswerer;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

const char kFormatQuestion[] =
    "This Operation Will Clear All Video Record In the Storage Equipment, Click OK to Continue, Click Cancel to Suspend";

// Copies the raw record into a struct, so the caller doesn't depend on how the byte array is
// aligned. The array must hold at least sizeof(STORAGEDEVICEINFO_CONFIG) bytes, because memcpy
// reads that many without asking the array for its length.
STORAGEDEVICEINFO_CONFIG disksOf(const QByteArray &record)
{
    STORAGEDEVICEINFO_CONFIG r;
    std::memcpy(&r, record.constData(), sizeof r);
    return r;
}

// What the operations change: each disk's partitions with their use and sizes.
QString diskLayout(const QByteArray &record)
{
    // Both counts come from the device, so they are clamped to the 8 disks and 4 partitions the
    // loops may index. Disk number 2 with one partition of use 0, 1000 MB total, 400 MB free and
    // state 0 gives "disk 2: 0/1000/400/0;". The times are left out, so two records that differ
    // only there compare equal.
    const STORAGEDEVICEINFO_CONFIG r = disksOf(record);
    QString text;
    for (int d = 0; d < qBound(0, r.diskCount, 8); ++d) {
        text += QStringLiteral("disk %1:").arg(r.disks[d].number);
        for (int p = 0; p < qBound(0, r.disks[d].partitionCount, 4); ++p) {
            const Tulmo_DiskPartition &part = r.disks[d].partitions[p];
            text += QStringLiteral(" %1/%2/%3/%4").arg(part.use).arg(part.totalMB).arg(part.freeMB).arg(part.state);
        }
        text += QLatin1Char(';');
    }
    return text;
}

// Reads the display text of each column, so a test can compare a whole row in one expectation and
// see the full row when it fails.
QStringList rowTexts(const QStandardItemModel *model, int row)
{
    QStringList texts;
    for (int c = 0; c < model->columnCount(); ++c)
        texts << model->index(row, c).data().toString();
    return texts;
}

// The first column holds the "disk-partition" labels, which makes this list enough to check which
// rows exist and in what order.
QStringList firstColumn(const QStandardItemModel *model)
{
    QStringList texts;
    for (int r = 0; r < model->rowCount(); ++r)
        texts << model->index(r, 0).data().toString();
    return texts;
}

// Sends a real mouse click through the table's viewport, so the selection is made by the page's
// own click handling. The row must exist in the model.
void clickRow(CDiskConfig *page, int row)
{
    QTableView *table = page->form()->tableViewDisk;
    const QModelIndex index = table->model()->index(row, 1);
    // Scrolling comes first because visualRect() answers in viewport coordinates: a row outside
    // the visible part would give a point the click can't hit.
    table->scrollTo(index);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(index).center());
}

} // namespace

// Serves two kinds of test: load() fills a page built on the stack from a record written in the
// test, while openDiskPage() opens the page for a simulated device and lets operations travel
// there and back.
class DiskConfigTest : public ConfigTest
{
protected:
    // The answerer is a single object shared by the tests, so its handler, answer and seen texts
    // are reset here. The handlers capture locals of the test body by reference, and those are
    // gone by now; the handler is therefore dropped before the base class tears down.
    void TearDown() override
    {
        ModalAnswerer::instance().setDialogHandler(nullptr);
        ModalAnswerer::instance().resetAnswer();
        ModalAnswerer::instance().takeSeenTexts();
        ConfigTest::TearDown();
    }

    // Opens the page with -1 for the channel, the same value the tests use when they read the
    // record back with deviceRecord(). The callers assert that the result is not null before using
    // it.
    CDiskConfig *openDiskPage(long device)
    {
        return openPage<CDiskConfig>(device, -1, 30);
    }

    // A page on its own, filled from a record the test writes.
    void load(CDiskConfig &page, const std::function<void(STORAGEDEVICEINFO_CONFIG &)> &edit)
    {
        // _commonInfo is static, so it is shared by the pages. Device and channel must match the 5
        // and -1 given to onUpdateConfig() below.
        CConfigPageBase::_commonInfo.lDeviceID = 5;
        CConfigPageBase::_commonInfo.nChannel = -1;
        // Starting from zeros means a test writes only the fields it is about, and a second load
        // leaves nothing of the first.
        std::memset(page.record(), 0, sizeof(STORAGEDEVICEINFO_CONFIG));
        // Both abilities are switched on before edit runs, so a test can still turn them off.
        page.record()->snapSupported = 1;
        page.record()->diskOperationsSupported = 1;
        edit(*page.record());
        // The data pointer is null: the page takes its rows from its own record(), which must be
        // filled before this call.
        page.onUpdateConfig(36, 5, -1, nullptr, 1);
    }

    // The notice the page shows for its save result, noted before anything later replaces it.
    void noteResultNotice()
    {
        // Call this after the page is open. Directly connected slots run in the order they were
        // connected, so a handler connected during opening has already shown its notice when this
        // one reads it.
        QObject::connect(frame(), &CDeviceConfigWidget::updateSaveOpertionStorageInfoResult, &m_context,
                         [this] { m_resultNotices << notice(); });
    }

    // Receiver of the connection above. When the fixture is destroyed this object goes too, and Qt
    // drops the lambda that captured the fixture.
    QObject m_context;
    // One entry for each save result, in order of arrival. Waiting for it to become non-empty is
    // how the tests know the device has answered.
    QStringList m_resultNotices;
};

// Sizes stay in MB up to 1023 and turn to GB with two decimals from 1024, so 1536 / 1024 gives
// "1.50GB". Times are only padded and joined: the fields are not checked against a calendar, which
// keeps an odd device time readable instead of blank.
TEST_F(DiskConfigTest, SizeAndTimeTexts)
{
    const struct
    {
        // 64 bits are needed for the summary row: 8 disks of 4 partitions at 2147483647 MB add up
        // to 68719476704, far beyond an int. Divided by 1024 that is 67108863.97.
        qint64 mb;
        const char *text;
    } sizes[] = {{0, "0MB"},         {1023, "1023MB"},      {1024, "1.00GB"},
                 {1536, "1.50GB"},   {953869, "931.51GB"},  {qint64(8) * 4 * 2147483647, "67108863.97GB"}};
    for (const auto &c : sizes)
        EXPECT_EQ(CDiskConfig::sizeText(c.mb), QLatin1String(c.text)) << c.mb;

    const struct
    {
        // The fourth and the last value are the ones timeText() doesn't read; the last case sets
        // both to 7 and neither shows in the text.
        Tulmo_TimeEntry entry;
        const char *text;
    } times[] = {
        {{2024, 3, 5, 0, 14, 7, 9, 0}, "2024-03-05 14:07:09"},
        {{0, 0, 0, 0, 0, 0, 0, 0}, "0000-00-00 00:00:00"},
        {{2023, 2, 29, 0, 10, 0, 0, 0}, "2023-02-29 10:00:00"},   // no such day
        {{2024, 13, 1, 0, 0, 0, 0, 0}, "2024-13-01 00:00:00"},
        {{2024, 6, 1, 0, 24, 0, 0, 0}, "2024-06-01 24:00:00"},    // no such hour
        {{2024, 12, 31, 7, 23, 59, 59, 7}, "2024-12-31 23:59:59"}, // the unread fields change nothing
    };
    for (const auto &c : times)
        EXPECT_EQ(CDiskConfig::timeText(c.entry), QLatin1String(c.text)) << c.text;
}

// Use 4 sets the picture size and the other uses tried here add to the record size. In the third
// case 1000 + 700 gives 1700 for the record and 300 for the picture. Snapshot sizes replace each
// other instead of adding, so 100 followed by 250 gives 250.
TEST_F(DiskConfigTest, PartitionPresetsCountEveryPartitionOfTheDisk)
{
    const struct
    {
        const char *name;
        // Kept apart from the length of the partition list, so a case can claim more partitions
        // than the struct holds, or fewer than none. The sizes 1, 2, 4 and 8 add to 15 only if
        // each is counted exactly once.
        int count;
        QVector<QPair<int, int>> partitions;   // use, total
        int record;
        int picture;
    } cases[] = {
        {"record and snapshot", 2, {{0, 8000}, {4, 2000}}, 8000, 2000},
        {"no snapshot partition", 1, {{0, 5000}}, 5000, 0},
        {"use 5 counts for the record", 3, {{0, 1000}, {5, 700}, {4, 300}}, 1700, 300},
        {"the last snapshot wins", 3, {{4, 100}, {3, 1000}, {4, 250}}, 1000, 250},
        {"a count above 4 is 4", 9, {{0, 1}, {0, 2}, {0, 4}, {0, 8}}, 15, 0},
        {"a negative count is none", -3, {{0, 1}}, 0, 0},
    };
    for (const auto &c : cases) {
        Tulmo_DiskEntry disk;
        std::memset(&disk, 0, sizeof disk);
        disk.partitionCount = c.count;
        for (int p = 0; p < c.partitions.size(); ++p) {
            disk.partitions[p].use = c.partitions[p].first;
            disk.partitions[p].totalMB = c.partitions[p].second;
        }
        // Starting at -1 shows that partitionPresets() writes both results even where the answer
        // is 0.
        int record = -1, picture = -1;
        CDiskConfig::partitionPresets(disk, &record, &picture);
        EXPECT_EQ(record, c.record) << c.name;
        EXPECT_EQ(picture, c.picture) << c.name;
    }
}

// The two edits share one disk size: typing in one sets the other to what is left. Typing 9000 of
// 10000 leaves 1000. OK then checks the range and the 1024 MB minimum, and a refusal leaves the
// dialog open with a notice.
TEST_F(DiskConfigTest, PartitionDialogKeepsTheSumAndRefusesSmallPartitions)
{
    const struct
    {
        const char *edit;      // "record" or "picture"
        const char *typed;
        const char *record;    // what the two edits show afterwards
        const char *picture;
        const char *refusal;   // OK's notice for a size beyond the disk, or null
    } cases[] = {
        // Digits only: a sign or a letter does not enter. A size beyond the disk stays as typed,
        // leaves the other partition nothing, and OK names it.
        {"record", "9000", "9000", "1000", nullptr},
        {"record", "12000", "12000", "0", "Record Partition: enter a number from 0 to 10000."},
        {"record", "-5", "5", "9995", nullptr},
        {"record", "abc", "8000", "2000", nullptr},
        {"record", "0", "0", "10000", nullptr},
        {"record", "10000", "10000", "0", nullptr},
        {"picture", "3000", "7000", "3000", nullptr},
        {"picture", "10001", "0", "10001", "Picture Partition: enter a number from 0 to 10000."},
        {"picture", "-1", "9999", "1", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
        CDiskPartitionWidget dialog;
        // The three sizes are plain members the owner sets before show(); the edits are expected
        // to hold them once the dialog is up.
        dialog.nRecordPartitionSize = 8000;
        dialog.nPicturePartitionSize = 2000;
        dialog.nDiskSize = 10000;
        dialog.show();
        Ui::CDiskPartitionWidget *ui = dialog.form();
        EXPECT_EQ(ui->lineEditRecordPartition->text(), QStringLiteral("8000")) << "consistent presets stay";
        EXPECT_EQ(ui->lineEditPicturePartition->text(), QStringLiteral("2000"));
        QLineEdit *edit = QByteArray(c.edit) == "record" ? ui->lineEditRecordPartition : ui->lineEditPicturePartition;
        // With the old text selected, the first accepted key replaces it. For "-5" the sign is
        // dropped and 5 replaces 8000, leaving 9995. For "abc" no key is accepted, so 8000 stays.
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(ui->lineEditRecordPartition->text(), QLatin1String(c.record));
        EXPECT_EQ(ui->lineEditPicturePartition->text(), QLatin1String(c.picture));
        // Only a size within the disk keeps the sum at 10000. For 12000 the other edit stops at 0,
        // so that sum is not checked and the case goes on to OK's refusal.
        if (!c.refusal) {
            EXPECT_EQ(dialog.nRecordPartitionSize + dialog.nPicturePartitionSize, 10000) << "the sizes fill the disk";
            continue;
        }
        // Clears the notice, so a text left by an earlier case can't satisfy the comparison below.
        FancyMessageBox::showMessage(QString());
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        ui->toolButtonOK->click();
        EXPECT_EQ(accepted.count(), 0);
        EXPECT_EQ(notice(), QLatin1String(c.refusal));
        EXPECT_EQ(edit->text(), QLatin1String(c.typed)) << "the refusal keeps what was typed";
    }

    // The limit lies between 1023 and 1024 and holds for both partitions. A picture size of 0 is
    // refused as well, so this dialog doesn't accept a disk without a snapshot partition.
    const struct
    {
        int record;
        int picture;
        bool accepted;
        const char *notice;
    } oks[] = {{1024, 1024, true, nullptr},
               {1023, 1025, false, "Record partition size can not be less than 1G"},
               {1025, 1023, false, "Snap partition size can not be less than 1G"},
               {2048, 0, false, "Snap partition size can not be less than 1G"}};
    for (const auto &c : oks) {
        SCOPED_TRACE(c.record);
        CDiskPartitionWidget dialog;
        dialog.nRecordPartitionSize = c.record;
        dialog.nPicturePartitionSize = c.picture;
        // The disk is exactly as large as both presets together, which keeps the range check out
        // of play and leaves the minimum size to decide.
        dialog.nDiskSize = c.record + c.picture;
        FancyMessageBox::showMessage(QString());
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        dialog.show();
        dialog.form()->toolButtonOK->click();
        EXPECT_EQ(accepted.count(), c.accepted ? 1 : 0);
        EXPECT_EQ(dialog.isVisible(), !c.accepted) << "a refused size keeps the dialog open";
        if (c.notice)
            EXPECT_EQ(notice(), QLatin1String(c.notice));
    }
    CDiskPartitionWidget dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("BoxDialog_CDiskPartitionWidget"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Partiton"));
    dialog.show();
    dialog.form()->toolButtonCancel->click();
    // 0 is QDialog::Rejected, which tells the owner not to read the sizes.
    EXPECT_EQ(dialog.result(), 0);
}

// A row's label is the disk number plus one and the partition's index plus one, so number 4 with
// index 0 reads "5-1". A partition left out doesn't renumber those after it: with index 1 skipped,
// the next row is still "5-3".
TEST_F(DiskConfigTest, TableRowsFollowTheRecord)
{
    CDiskConfig page;
    load(page, [](STORAGEDEVICEINFO_CONFIG &r) {
        r.diskCount = 2;
        r.disks[0].number = 4;   // the device numbers its disks its own way
        r.disks[0].partitionCount = 3;
        // The third value is the total in MB, the fourth the free MB and the fifth the state,
        // where 0 shows as "Normal" and 7 as "Error". The two groups after them are the start and
        // end times.
        r.disks[0].partitions[0] = {2, 0, 1536, 1023, 0, 0, {2024, 3, 5, 0, 14, 7, 9, 0}, {}, {}};
        r.disks[0].partitions[1] = {5, 0, 9999, 9999, 0, 0, {}, {}, {}};
        r.disks[0].partitions[2] = {3, 0, 1024, 0, 7, 0, {}, {}, {}};
        r.disks[1].number = 0;
        r.disks[1].partitionCount = 1;
        r.disks[1].partitions[0] = {4, 0, 512, 100, 0, 0, {}, {}, {}};
    });
    // The page refills this same model on each load, so the pointer stays usable for the later
    // loads in this test.
    QStandardItemModel *model = page.model();
    ASSERT_EQ(model->rowCount(), 4) << "use 5 is not listed";
    // Totals are 1536 + 1024 + 512 = 3072 MB, which is 3.00GB. Free space is 1023 + 0 + 100 = 1123
    // MB, shown as 1.10GB. Counting the 9999 MB of use 5 would change both.
    EXPECT_EQ(rowTexts(model, 0), QStringList({"All", "--", "", "3.00GB", "1.10GB", "", ""}))
        << "nor counted in the sums";
    EXPECT_EQ(rowTexts(model, 1),
              QStringList({"5-1", "Unknow", "Normal", "1.50GB", "1023MB", "2024-03-05 14:07:09", "0000-00-00 00:00:00"}));
    EXPECT_EQ(rowTexts(model, 2), QStringList({"5-3", "Redundant", "Error", "1.00GB", "0MB", "0000-00-00 00:00:00",
                                               "0000-00-00 00:00:00"}));
    EXPECT_EQ(rowTexts(model, 3).mid(0, 2), QStringList({"1-1", "Snapshot"}));
    // The first column's items carry what a click needs: the disk's position in the record under
    // UserRole + 1 and the partition's index under UserRole + 2. The summary row has -1 for the
    // position.
    EXPECT_EQ(model->item(0, 0)->data(Qt::UserRole + 1).toInt(), -1);
    EXPECT_EQ(model->item(2, 0)->data(Qt::UserRole + 1).toInt(), 0);
    EXPECT_EQ(model->item(2, 0)->data(Qt::UserRole + 2).toInt(), 2);
    EXPECT_EQ(model->item(3, 0)->data(Qt::UserRole + 1).toInt(), 1);
    EXPECT_FALSE(model->item(1, 3)->isEditable());
    EXPECT_EQ(model->item(1, 3)->textAlignment(), Qt::AlignCenter);

    // A click on "5-3" selects disk number 4, its third partition and the disk's place in the record.
    page.onClickedTableViewDisk(model->index(2, 4));
    // The click was on column 4 while the roles sit on column 0, so the handler must go by the
    // row. Number and position are different things: number 4 is how the device names the disk,
    // position 0 is its index in the record's array.
    EXPECT_EQ(page.selectedDiskNumber(), 4);
    EXPECT_EQ(page.selectedPartition(), 2);
    EXPECT_EQ(page.selectedDiskPosition(), 0);
    page.onClickedTableViewDisk(model->index(3, 0));
    EXPECT_EQ(page.selectedDiskPosition(), 1);
    page.onClickedTableViewDisk(model->index(0, 0));
    EXPECT_EQ(page.selectedDiskNumber(), -1) << "the summary row selects nothing";
    EXPECT_EQ(page.selectedDiskPosition(), -1);

    // A second load rebuilds the table from the start, leaving only the summary row.
    load(page, [](STORAGEDEVICEINFO_CONFIG &) {});
    EXPECT_EQ(rowTexts(model, 0), QStringList({"All", "--", "", "0MB", "0MB", "", ""})) << "no disks";
    EXPECT_EQ(model->rowCount(), 1);

    // The counts claim 12 disks of 9 partitions, but the arrays hold 8 and 4. That gives 32 rows
    // of 1024 MB under the summary, hence 32.00GB.
    load(page, [](STORAGEDEVICEINFO_CONFIG &r) {
        r.diskCount = 12;
        for (Tulmo_DiskEntry &disk : r.disks) {
            disk.partitionCount = 9;
            for (Tulmo_DiskPartition &p : disk.partitions)
                p.totalMB = 1024;
        }
    });
    EXPECT_EQ(model->rowCount(), 1 + 8 * 4) << "counts beyond the record's room are clamped";
    EXPECT_EQ(model->index(0, 3).data().toString(), QStringLiteral("32.00GB"));
}

// Two separate switches: snapSupported shows or hides the snapshot button, and
// diskOperationsSupported enables or disables the seven operations. The table and Cancel stay
// usable in either case.
TEST_F(DiskConfigTest, AbilityBytesGateTheButtons)
{
    CDiskConfig page;
    Ui::CDiskConfig *ui = page.form();
    const QList<QToolButton *> operations{ui->toolButtonRWDisk,     ui->toolButtonSnapshotDisk, ui->toolButtonReadOnlyDisk,
                                          ui->toolButtonRedundantDisk, ui->toolButtonFormat,   ui->toolButtonRecover,
                                          ui->toolButtonPartition};
    load(page, [](STORAGEDEVICEINFO_CONFIG &r) {
        r.snapSupported = 0;
        r.diskOperationsSupported = 0;
    });
    // isHidden() is asked because the page is not shown in this test: isVisible() would be false
    // for each button whatever the ability says.
    EXPECT_TRUE(ui->toolButtonSnapshotDisk->isHidden());
    for (QToolButton *b : operations)
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(ui->tableViewDisk->isEnabled());
    EXPECT_TRUE(ui->toolButtonCancel->isEnabled());

    // Anything but zero counts as supported, so 3 works like 1. The other ability is on again
    // because load() sets it before this edit.
    load(page, [](STORAGEDEVICEINFO_CONFIG &r) { r.snapSupported = 3; });
    EXPECT_FALSE(ui->toolButtonSnapshotDisk->isHidden());
    for (QToolButton *b : operations)
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    EXPECT_EQ(page.objectName(), QStringLiteral("DeviceConfigWidget_CDiskConfig"));
    EXPECT_EQ(ui->toolButtonCancel->objectName(), QStringLiteral("NormalControlButton"));
}

// A result is taken only when its device and type match the page, here 5 and 36. Result 1 is the
// only one here that leads to a reread. Result -100 is also a success, but its wording comes from
// the operation in the page's control block: 3 for a format, 2 for partitioning.
TEST_F(DiskConfigTest, SaveResultsChooseTheirNoticeAndWhatFollows)
{
    CDiskConfig page;
    load(page, [](STORAGEDEVICEINFO_CONFIG &) {});
    QSignalSpy reread(&page, &CDiskConfig::getConfigByRefush);
    const struct
    {
        long device;
        int type;
        int operation;
        int result;
        const char *notice;
        bool rereads;
    } cases[] = {
        {5, 36, 0, 1, "Save success", true},
        {5, 36, 0, 0, "Save config failed!", false},   // the device's unknown error
        {5, 36, 3, -100, "Format has finished!", false},
        {5, 36, 2, -100, "Partition success,Need to reboot!", false},
        {5, 36, 0, -100, "Save success!", false},
        {5, 36, 1, -100, "Save success!", false},
        {5, 36, 0, -15, "No power", false},
        {5, 36, 0, -4, "Timeout", false},
        {5, 36, 0, -7, "Save config failed!", false},
        {6, 36, 0, 1, "", false},    // another device's result
        {5, 39, 0, 1, "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.result);
        // With the notice emptied first, the two foreign results at the end of the table prove
        // that the page stayed silent.
        FancyMessageBox::showMessage(QString());
        reread.clear();
        // The result itself doesn't say which operation it answers, so the page looks at the
        // control block still standing in its record.
        page.record()->control.operation = c.operation;
        page.onUpdateSaveOpertionStorageInfoResult(c.device, 3, c.type, c.result);
        EXPECT_EQ(notice(), QLatin1String(c.notice));
        EXPECT_EQ(reread.count(), c.rereads ? 1 : 0);
    }
}

TEST_F(DiskConfigTest, ListsTheDevicesDisks)
{
    startDevsim(1, 2);
    CDiskConfig *page = openDiskPage(m_devices[0]);
    ASSERT_NE(page, nullptr);
    QStandardItemModel *model = page->model();
    // The labels jump from 1 to 3 because the second disk has number 2. Position and number differ
    // here, so code that mixes them up is caught.
    EXPECT_EQ(firstColumn(model), QStringList({"All", "1-1", "1-2", "3-1", "3-2"}));
    EXPECT_EQ(rowTexts(model, 0), QStringList({"All", "--", "", "2792.84GB", "1899.41GB", "", ""}));
    EXPECT_EQ(rowTexts(model, 1).mid(0, 6),
              QStringList({"1-1", "Read/Wirte", "Normal", "878.91GB", "439.45GB", "2024-01-01 00:00:00"}));
    EXPECT_EQ(rowTexts(model, 2).mid(0, 2), QStringList({"1-2", "Snapshot"}));
    EXPECT_EQ(rowTexts(model, 4),
              QStringList({"3-2", "Read Only", "Normal", "464.84GB", "11.72GB", "2023-06-01 08:00:00",
                           "2023-12-31 23:59:59"}));
    EXPECT_EQ(model->item(4, 0)->data(Qt::UserRole + 1).toInt(), 1) << "the second entry of the record";
}

// The whole path of one operation: the click selects, the button asks, the save goes out, result 1
// starts a reread and the rebuilt table drops the selection.
TEST_F(DiskConfigTest, ReadOnlyChangesTheDeviceAndRereadsTheTable)
{
    startDevsim(1, 2);
    const long device = m_devices[0];
    CDiskConfig *page = openDiskPage(device);
    ASSERT_NE(page, nullptr);
    clickRow(page, 3);   // 3-1: the first partition of the record's second disk
    ASSERT_EQ(page->selectedDiskNumber(), 2);
    ASSERT_EQ(page->selectedDiskPosition(), 1);
    noteResultNotice();
    // Drains texts seen while the page was opening, so the list after the click holds only this
    // operation's question.
    ModalAnswerer::instance().takeSeenTexts();
    QTest::mouseClick(page->form()->toolButtonReadOnlyDisk, Qt::LeftButton);
    EXPECT_EQ(ModalAnswerer::instance().takeSeenTexts(),
              QStringList({"This Operation will Set the Storage Equipment Read Only, All the Video Record will not be "
                           "Covered, Are You Sure to Execute?"}));
    // Answer and reread arrive through the event loop, so the test waits for the cell to change
    // instead of reading it right after the click.
    ASSERT_TRUE(waitFor([&] { return page->model()->index(3, 1).data().toString() == QStringLiteral("Read Only"); }))
        << "the table is read again";
    // Taken from the noted list because the reread may have replaced the notice on screen by now.
    EXPECT_EQ(m_resultNotices, QStringList({"Save success"}));
    EXPECT_EQ(page->selectedDiskNumber(), -1) << "the rebuild clears the selection";
    EXPECT_EQ(page->selectedDiskPosition(), -1);
    const STORAGEDEVICEINFO_CONFIG stored = disksOf(deviceRecord(device, 36, -1));
    // Use 1 is what the table shows as "Read Only". Checking disks[0] as well shows that the
    // operation followed the selection and not the first entry.
    EXPECT_EQ(stored.disks[1].partitions[0].use, 1);
    EXPECT_EQ(stored.disks[0].partitions[0].use, 0) << "the other disk is untouched";
}

TEST_F(DiskConfigTest, TheDevicesUnknownErrorIsNoSuccess)
{
    startDevsim(1, 2);
    const long device = m_devices[0];
    CDiskConfig *page = openDiskPage(device);
    ASSERT_NE(page, nullptr);
    clickRow(page, 3);
    ASSERT_EQ(page->selectedDiskNumber(), 2);
    noteResultNotice();
    // Created after the page has opened, so the count starts with this save and not with the first
    // read.
    QSignalSpy reread(page, &CDiskConfig::getConfigByRefush);
    // Must be in place before the click, or the save would meet a device that accepts it.
    ASSERT_EQ(m_devsim->control(QStringLiteral("refuse 1 0 save")), QStringLiteral("OK"));
    QTest::mouseClick(page->form()->toolButtonReadOnlyDisk, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !m_resultNotices.isEmpty(); }));
    EXPECT_EQ(m_resultNotices, QStringList({"Save config failed!"}));
    // Something that must not happen can't be waited for, so the event loop runs on for a while to
    // let a late reread show up.
    processEvents(500);
    EXPECT_EQ(reread.count(), 0) << "nothing to read again";
    EXPECT_EQ(page->selectedDiskNumber(), 2) << "the selection stays";
    EXPECT_EQ(page->model()->index(3, 1).data().toString(), QStringLiteral("Read/Wirte"));
    EXPECT_EQ(disksOf(deviceRecord(device, 36, -1)).disks[1].partitions[0].use, 0);
}

TEST_F(DiskConfigTest, FormatFinishesAndRebootsWithoutAsking)
{
    startDevsim(1, 2);
    const long device = m_devices[0];
    CDiskConfig *page = openDiskPage(device);
    ASSERT_NE(page, nullptr);
    // Starts watching before the button is pressed, so a quick restart can't slip past between the
    // click and the wait.
    tarvik::test::OfflineWatch restart(m_facade);
    clickRow(page, 1);
    ModalAnswerer::instance().takeSeenTexts();
    QTest::mouseClick(page->form()->toolButtonFormat, Qt::LeftButton);
    noteResultNotice();
    ASSERT_TRUE(waitFor([&] { return !m_resultNotices.isEmpty(); }));
    EXPECT_EQ(m_resultNotices, QStringList({"Format has finished!"}));
    ASSERT_TRUE(restart.waitRestarted(device)) << "the device restarts at once";
    // Read only after the restart, so a restart question asked on the way would be in this list
    // too.
    EXPECT_EQ(ModalAnswerer::instance().takeSeenTexts(), QStringList({kFormatQuestion}))
        << "the format's own question, and no restart question";
    const STORAGEDEVICEINFO_CONFIG stored = disksOf(deviceRecord(device, 36, -1));
    // An empty partition has as much free as total space. The second partition keeps its 53000 MB
    // free, which shows that a format works on one partition and not on the whole disk.
    EXPECT_EQ(stored.disks[0].partitions[0].freeMB, stored.disks[0].partitions[0].totalMB) << "formatted";
    EXPECT_EQ(stored.disks[0].partitions[1].freeMB, 53000) << "only the selected partition";
}

TEST_F(DiskConfigTest, PartitionDialogSplitsTheDisk)
{
    startDevsim(1, 2);
    const long device = m_devices[0];
    CDiskConfig *page = openDiskPage(device);
    ASSERT_NE(page, nullptr);
    tarvik::test::OfflineWatch restart(m_facade);
    QStringList presets;
    // The handler runs while the mouse click below is still being processed, so presets is filled
    // when that call returns. Returning false for other modals leaves them to the answerer's usual
    // reply, which the confirmation question needs.
    ModalAnswerer::instance().setDialogHandler([&](QWidget *modal) {
        auto *dialog = qobject_cast<CDiskPartitionWidget *>(modal);
        if (!dialog)
            return false;
        presets << dialog->form()->lineEditRecordPartition->text() << dialog->form()->lineEditPicturePartition->text();
        // setText() alone moves the other edit as typing does. The disk has 900000 + 53869 =
        // 953869 MB, so 700000 leaves 253869 for the pictures, the value checked in the stored
        // record.
        dialog->form()->lineEditRecordPartition->setText(QStringLiteral("700000"));
        dialog->form()->toolButtonOK->click();
        return true;
    });
    noteResultNotice();
    // Row 2 is the snapshot partition "1-2". Partitioning concerns the whole disk, so the presets
    // are the same as from "1-1".
    clickRow(page, 2);
    ModalAnswerer::instance().takeSeenTexts();
    QTest::mouseClick(page->form()->toolButtonPartition, Qt::LeftButton);
    EXPECT_EQ(presets, QStringList({"900000", "53869"}));
    EXPECT_EQ(ModalAnswerer::instance().takeSeenTexts(), QStringList({"Are You Sure to Execute?"}));
    ASSERT_TRUE(waitFor([&] { return !m_resultNotices.isEmpty(); }));
    EXPECT_EQ(m_resultNotices, QStringList({"Partition success,Need to reboot!"}));
    ASSERT_TRUE(restart.waitRestarted(device));
    EXPECT_TRUE(ModalAnswerer::instance().takeSeenTexts().isEmpty()) << "no restart question";
    const STORAGEDEVICEINFO_CONFIG stored = disksOf(deviceRecord(device, 36, -1));
    // Asserted before the partitions are read, since the lines after it only make sense with two
    // of them.
    ASSERT_EQ(stored.disks[0].partitionCount, 2);
    EXPECT_EQ(stored.disks[0].partitions[0].totalMB, 700000);
    EXPECT_EQ(stored.disks[0].partitions[1].totalMB, 253869);
    EXPECT_EQ(stored.disks[0].partitions[1].use, 4);
}

TEST_F(DiskConfigTest, OperationsNeedAPartitionAndAWritableDisk)
{
    startDevsim(1, 2);
    const long device = m_devices[0];
    CDiskConfig *page = openDiskPage(device);
    ASSERT_NE(page, nullptr);
    // Taken before the first click, so the comparison at the end covers every button press in this
    // test.
    const QByteArray before = deviceRecord(device, 36, -1);
    int dialogs = 0;
    // Counts dialogs without handling them, so a dialog that opens against the rule is noticed and
    // still gets the usual reply.
    ModalAnswerer::instance().setDialogHandler([&](QWidget *) {
        ++dialogs;
        return false;
    });
    ModalAnswerer::instance().takeSeenTexts();
    Ui::CDiskConfig *ui = page->form();
    // -1 stands for a page where nothing has been clicked yet and 0 for the summary row. Neither
    // selects a disk, so both must end in the same notice.
    for (int row : {-1, 0}) {
        if (row >= 0)
            clickRow(page, row);
        for (QToolButton *b : {ui->toolButtonRWDisk, ui->toolButtonFormat, ui->toolButtonRecover, ui->toolButtonPartition}) {
            FancyMessageBox::showMessage(QString());
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_EQ(notice(), QStringLiteral("Please select a storage!")) << row << " " << b->text().toStdString();
        }
    }
    // 3-1 is writable, but its disk holds a read-only partition.
    clickRow(page, 3);
    // The rule looks at the whole disk: the selected 3-1 is read/write, but 3-2 on the same disk
    // is read only, and that is enough to refuse.
    QTest::mouseClick(ui->toolButtonPartition, Qt::LeftButton);
    EXPECT_EQ(notice(), QStringLiteral("Just read the disk can not be partitioned"));
    processEvents(200);
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(ModalAnswerer::instance().takeSeenTexts().isEmpty()) << "nothing was asked";
    EXPECT_EQ(frame()->pendingSaveCount(), 0) << "nothing was sent";
    // Compares layouts and not raw bytes, so only use, sizes and state decide, and other fields of
    // the record may differ.
    EXPECT_EQ(diskLayout(deviceRecord(device, 36, -1)), diskLayout(before));
}
