// The Record Settings page as it shows what is stored: the user's ranges, the record disks
// found under the volume root, the window list and a window's plan, the storage settings, and
// Home's entry that opens it.
#include <QGridLayout>
#include <QGroupBox>

#include "RecordSettingsFixture.h"
#include "widgets/CButtonPanel.h"
#include "shell/CHomeWidget.h"
#include "shell/CMainTabBar.h"
#include "shell/CTarvikMainWidget.h"

using namespace recordsettingstest;

namespace {

// Adds only a suite name. The tests prepare files, folders or stored values first and then open
// the page to see how it shows them.
class RecordSettingsPageTest : public RecordSettingsTest
{
};

// Runs the defaults first, because the keys written for the second case stay in the user's file.
TEST_F(RecordSettingsPageTest, RangesComeFromTheUsersFileOrTheDefaults)
{
    const struct
    {
        const char *name;
        QList<QPair<QString, int>> keys;
        int minReserve, maxReserve, minPacket, maxPacket;
        const char *reserveLabel;
        const char *packetLabel;
    } cases[] = {
        {"no Record keys", {}, 5000, 5000000, 5, 120, "5000-5000000(MB)", "5-120(minute)"},
        {"the user's own",
         {{"Record/MinLeaveSpace", 1024}, {"Record/MaxLeaveSpace", 8192}, {"Record/MinPackageTime", 10},
          {"Record/MaxPackageTime", 30}},
         1024, 8192, 10, 30, "1024-8192(MB)", "10-30(minute)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto &key : c.keys)
            user(key.first, key.second);
        // Opened after the keys are written, and anew for each case, so that the ranges come from
        // the file as it is now.
        page();
        EXPECT_EQ(reserve()->minimum(), c.minReserve);
        EXPECT_EQ(reserve()->maximum(), c.maxReserve);
        EXPECT_EQ(packet()->minimum(), c.minPacket);
        EXPECT_EQ(packet()->maximum(), c.maxPacket);
        EXPECT_EQ(packet()->singleStep(), 5);
        EXPECT_EQ(part<QLabel>("labelReseveSpace")->text(), c.reserveLabel);
        EXPECT_EQ(part<QLabel>("labelPacketTime")->text(), c.packetLabel);
        // A value beyond the range is pulled to its bound, never kept.
        reserve()->setValue(c.maxReserve + 1);
        EXPECT_EQ(reserve()->value(), c.maxReserve);
        m_page.reset();
    }
}

// The page tries each volume with a folder named snvrtest. Ten usable volumes get boxes, and an
// eleventh that already has such a folder gets none.
TEST_F(RecordSettingsPageTest, EveryWritableVolumeGetsABoxInRowsOfNine)
{
    QStringList names;
    for (int i = 0; i < 10; ++i)
        names << QStringLiteral("Vol%1").arg(i);
    volumes(names);
    // Makes the volume "Taken" and the folder inside it in one go, as mkpath creates the whole
    // path.
    volumes({"Taken/snvrtest"});
    page();

    const auto &boxes = m_page->diskBoxes();
    ASSERT_EQ(boxes.size(), 10);
    EXPECT_FALSE(boxes.contains(diskPath("Taken"))) << "a volume already holding the test folder";
    auto *grid = part<QGroupBox>("gridGroupBox");
    auto *layout = qobject_cast<QGridLayout *>(grid->layout());
    ASSERT_NE(layout, nullptr);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        QCheckBox *box = boxes.value(diskPath(names.at(i)));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), names.at(i));
        // The layout gives positions by item index, so the box's index is looked up first. Volume
        // 9, the tenth, must then be in row 1, column 0.
        const int at = layout->indexOf(box);
        int row = -1, column = -1, rows = 0, columns = 0;
        layout->getItemPosition(at, &row, &column, &rows, &columns);
        EXPECT_EQ(row, i / 9);
        EXPECT_EQ(column, i % 9);
        // The probe leaves nothing behind.
        EXPECT_FALSE(QDir(volumeRoot() + "/" + names.at(i) + "/snvrtest").exists());
    }
    EXPECT_TRUE(QDir(volumeRoot() + "/Taken/snvrtest").exists()) << "someone else's folder stays";
}

// A root that does not exist must give an empty page rather than an error, just like a root
// without folders.
TEST_F(RecordSettingsPageTest, AMissingVolumeRootGivesNoBoxes)
{
    global("Record/VolumeRoot", m_folder.filePath("nowhere"));
    page();
    EXPECT_TRUE(m_page->diskBoxes().isEmpty());
}

TEST_F(RecordSettingsPageTest, ThePageSaysWhereItLooksForDisksAndWhereRecordingsGoWithoutOne)
{
    // Where recordings go when there is no disk to choose; the user's own folder is part of the
    // expected text.
    const QString records = m_folder.filePath("data/users/admin/records");
    // The order matters: "nothing mounted" has to run before the USB folder is made, since the
    // root is shared and the folder stays. The last case moves the root elsewhere and so finds
    // nothing again.
    const struct
    {
        const char *name;
        QString root;
        QStringList volumes;
        QString says;
    } cases[] = {
        {"nothing mounted", volumeRoot(), {},
         "No volume is mounted under " + volumeRoot()
             + " (\"Record/VolumeRoot\" in config.ini): there is no record disk to choose. Recordings go to " + records
             + "."},
        {"a volume mounted", volumeRoot(), {"USB"},
         "Record disks are the volumes under " + volumeRoot() + " (\"Record/VolumeRoot\" in config.ini)."},
        {"no such folder", m_folder.filePath("nowhere"), {},
         "No volume is mounted under " + m_folder.filePath("nowhere")
             + " (\"Record/VolumeRoot\" in config.ini): there is no record disk to choose. Recordings go to " + records
             + "."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        global("Record/VolumeRoot", c.root);
        volumes(c.volumes);
        page();
        auto *says = part<QLabel>("labelDiskRoot");
        EXPECT_EQ(says->text(), c.says);
        // isVisibleTo asks whether the label would be seen if the page is, so a label that was
        // filled in but left hidden fails here.
        EXPECT_TRUE(says->isVisibleTo(m_page.get()));
        m_page.reset();
    }
}

TEST_F(RecordSettingsPageTest, ASecondShowReturnsToAllWithTheFirstWindowsPlan)
{
    // Seconds of the day: 600 to 1200 is 0:10 to 0:20, and 7200 to 9000 is 2:00 to 2:30. The two
    // plans differ in every value checked, so the page cannot show one for the other unnoticed.
    store(plan(0, true, 600, 1200));
    store(plan(6, false, 7200, 9000));
    page();
    // "All" and 25 windows. The text counts from 1 and the data from 0, so the entry at index 7
    // reads "7" and stands for window 6.
    ASSERT_EQ(windows()->count(), 26);
    EXPECT_EQ(windows()->itemText(0), "All");
    EXPECT_EQ(windows()->itemData(0).toInt(), -1);
    for (int n = 0; n < 25; ++n) {
        EXPECT_EQ(windows()->itemText(n + 1), QString::number(n + 1));
        EXPECT_EQ(windows()->itemData(n + 1).toInt(), n);
    }
    // "All" shows window 0.
    EXPECT_EQ(m_page->currentWindowKey(), -1);
    EXPECT_TRUE(enable()->isChecked());
    EXPECT_EQ(start()->time(), QTime(0, 10, 0));

    windows()->setCurrentIndex(7);
    EXPECT_EQ(m_page->currentWindowKey(), 6);
    EXPECT_FALSE(enable()->isChecked());
    EXPECT_EQ(start()->time(), QTime(2, 0, 0));
    EXPECT_EQ(end()->time(), QTime(2, 30, 0));

    // The page is the same object throughout, so the choice of window 6 and its plan must be
    // dropped by the show itself.
    leaveAndReturn();
    EXPECT_EQ(windows()->currentIndex(), 0);
    EXPECT_EQ(m_page->currentWindowKey(), -1);
    EXPECT_TRUE(enable()->isChecked());
    EXPECT_EQ(start()->time(), QTime(0, 10, 0));
    EXPECT_EQ(end()->time(), QTime(0, 20, 0));
}

// With "every day" on, all seven boxes must appear checked even if the stored days are all 0. With
// it off, the boxes follow the stored days one by one.
TEST_F(RecordSettingsPageTest, APlanShowsItsTimesAndDays)
{
    // The length is given because the bytes contain zeros; without it QByteArray would end at the
    // first of them.
    const QByteArray mondayFriday("\1\0\0\0\1\0\0", 7);
    // 86399 is 23:59:59, the last second of the day. 45296 is 12 * 3600 + 34 * 60 + 56, so
    // 12:34:56, and 45297 is one second later, which shows that seconds are not rounded away.
    const struct
    {
        const char *name;
        RecordPlanUnit stored;
        QTime start, end;
        bool everyDay;
        QList<bool> days;
    } cases[] = {
        {"every day off, Monday and Friday", plan(3, true, 0, 86399, false, mondayFriday), QTime(0, 0), QTime(23, 59, 59),
         false, {true, false, false, false, true, false, false}},
        {"every day on whatever the days hold", plan(3, true, 3600, 86399, true, QByteArray(7, 0)), QTime(1, 0),
         QTime(23, 59, 59), true, {true, true, true, true, true, true, true}},
        {"every day off, no day", plan(3, false, 45296, 45297, false, QByteArray(7, 0)), QTime(12, 34, 56),
         QTime(12, 34, 57), false, {false, false, false, false, false, false, false}},
    };
    page();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store(c.stored);
        // The list is moved away and back because setting the index it already has sends no
        // change. From the second case on it stands at 4, and the newly stored plan would not be
        // loaded.
        windows()->setCurrentIndex(1);
        windows()->setCurrentIndex(4); // window 3
        EXPECT_EQ(start()->time(), c.start);
        EXPECT_EQ(end()->time(), c.end);
        EXPECT_EQ(part<QCheckBox>("m_ckbEveryDay")->isChecked(), c.everyDay);
        QList<bool> shown;
        for (QCheckBox *day : dayBoxes())
            shown << day->isChecked();
        EXPECT_EQ(shown, c.days);
    }
}

// Writes the settings straight to the store and opens a new page for each case. A stored packet
// time of 0 lies below the range and is shown as its minimum, 5, and a stored disk without a box
// is simply not checked.
TEST_F(RecordSettingsPageTest, StorageSettingsAreShownAsStored)
{
    volumes({"A", "B", "C"});
    const struct
    {
        const char *name;
        int reserve, packet;
        bool overwrite;
        QStringList disks;
        int shownPacket;
        QStringList checked;
    } cases[] = {
        {"a packet time of 0 shows the minimum", 6000, 0, false, {}, 5, {}},
        {"overwrite and two disks", 5000, 60, true, {"B", "C"}, 60, {"B", "C"}},
        {"a stored disk that is not mounted", 7000, 30, false, {"Gone"}, 30, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordSettings s;
        s.reserveSpace = c.reserve;
        s.packetTime = c.packet;
        s.overwrite = c.overwrite;
        // Stored with the closing slash of diskPath(), the same form as the keys of the boxes; the
        // page finds the box to check by this path.
        for (const QString &d : c.disks)
            s.disks.push_back(diskPath(d).toStdString());
        ASSERT_GT(Tulmo_Client_SetRecordSettings(&s), 0);
        page();
        EXPECT_EQ(reserve()->value(), c.reserve);
        EXPECT_EQ(packet()->value(), c.shownPacket);
        EXPECT_EQ(overwrite()->isChecked(), c.overwrite);
        // The two radio buttons must be opposites, so both are checked for each value of the
        // overwrite flag.
        EXPECT_EQ(stop()->isChecked(), !c.overwrite);
        QStringList checked;
        const auto &boxes = m_page->diskBoxes();
        // Collected in the order of the keys, which puts B before C as the case expects.
        for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
            if (it.value()->isChecked())
                checked << it.value()->text();
        }
        EXPECT_EQ(checked, c.checked);
        m_page.reset();
    }
}

TEST_F(RecordSettingsPageTest, HomesEntryOpensThePage)
{
    {
        // The window lives in an inner block, so it and the page it shows are gone before the page
        // manager is taken down below.
        CTarvikMainWidget window(nullptr, {}, MainWidgetSub);
        window.show();
        QAbstractButton *entry = window.homeWidget()->panel(PanelGeneral)->button(FW_RecordSettings);
        ASSERT_NE(entry, nullptr);
        QTest::mouseClick(entry, Qt::LeftButton);
        // The cast gives null both when no page was opened and when a different one was, so the
        // assertion below covers the two.
        auto *opened = qobject_cast<CRecordSettings *>(window.currentPage());
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->objectName(), "MainWidget_CRecordSettingsWidget");
        EXPECT_TRUE(window.tabBar()->hasTab(FW_RecordSettings));
        // Counts the list of a page opened through the entry: "All" and 25 windows, the same as
        // for a page the tests build themselves.
        EXPECT_EQ(opened->findChild<QComboBox *>("comboBoxWindow")->count(), 26);
    }
    CFuncWidgetManager::Uninstance();
}

} // namespace
