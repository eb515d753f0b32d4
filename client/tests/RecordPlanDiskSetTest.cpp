// The record plan's Disk Set tab over a temporary volume root whose volume sizes the test sets:
// the settings shown and saved, the disk table, the chosen disks text and Save's checks.
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMap>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

#include "ModalAnswerer.h"
#include "core/CMainIni.h"
#include "client/CRecordPlanDiskSetWidget.h"
#include "facade/tests/FacadeFixture.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CRecordPlanDiskSetWidget.h"

namespace {

using tarvik::test::ModalAnswerer;

// Unsigned 64-bit, so that products with a volume's size in GB do not overflow.
constexpr unsigned long long GB = 1ull << 30;
const char kTooSmall[] = "The space is more than every disk space!Sure to Save?";

// Sizes of one simulated volume in whole GB; fakeSpace() adds the odd bytes on top.
struct FakeVolume
{
    unsigned long long totalGB;
    unsigned long long usedGB;
    unsigned long long freeGB;
    bool readOnly;
};
// Keyed by folder name. It is global because fakeSpace() is a free function that gets no fixture,
// so SetUp and TearDown both clear it to keep tests apart.
QMap<QString, FakeVolume> g_volumes;

bool fakeSpace(const QString &path, tarvik::VolumeSpace *space)
{
    // The last part of the path is the volume's name, as in A for a folder A under the volume
    // root.
    const QString name = QDir(path).dirName();
    // False means the size cannot be read, and such a folder gets no row in the table.
    if (!g_volumes.contains(name))
        return false;
    const FakeVolume v = g_volumes.value(name);
    // Part of a GB more than the whole figure: the table shows whole GB.
    space->total = v.totalGB * GB + GB / 3;
    space->used = v.usedGB * GB + GB / 2;
    // One byte short of the next GB: a volume given 33 free GB holds almost 34, so a table that
    // rounded instead of cutting off would show the wrong figure.
    space->free = v.freeGB * GB + GB - 1;
    space->readOnly = v.readOnly;
    return true;
}

// Fixture that points the tab at a folder of its own and replaces the query for volume sizes.
// Volumes and stored settings must be in place before tab(), because showing the tab reads them.
class RecordPlanDiskSetTest : public tarvik::test::FacadeTest
{
protected:
    void SetUp() override
    {
        CMainIni::_bInit = false;
        FacadeTest::SetUp();
        ASSERT_TRUE(loginAdmin());
        ASSERT_TRUE(QDir().mkpath(volumeRoot()));
        // Makes the tab list the folders of the test instead of the real disks of the machine.
        CMainIni::writeSetting(CMainIni::globalSettingsFile(), QStringLiteral("Record/VolumeRoot"), volumeRoot());
        CMainIni::_bInit = false;
        // The query is shared by the whole process, so the real one is kept here and put back in
        // TearDown.
        m_saved = CRecordPlanDiskSetWidget::spaceQuery();
        CRecordPlanDiskSetWidget::spaceQuery() = &fakeSpace;
        g_volumes.clear();
        // notice() returns whatever the shared box showed last; without this, a success text from
        // an earlier test could satisfy this one.
        FancyMessageBox::Instance()->setText(QString());
    }
    void TearDown() override
    {
        ModalAnswerer::instance().resetAnswer();
        ModalAnswerer::instance().takeSeenTexts();
        // The tab goes first, while the replaced query and its volumes are still there.
        m_tab.reset();
        CRecordPlanDiskSetWidget::spaceQuery() = m_saved;
        g_volumes.clear();
        FancyMessageBox::Instance()->setText(QString());
        FacadeTest::TearDown();
        CMainIni::_bInit = false;
    }

    QString volumeRoot() const { return m_folder.filePath("volumes"); }
    // Creates the folder and records its size. Both are needed: the folder makes the volume
    // appear, the entry makes its size readable.
    void volume(const QString &name, const FakeVolume &v)
    {
        ASSERT_TRUE(QDir().mkpath(volumeRoot() + "/" + name));
        g_volumes.insert(name, v);
    }
    CRecordPlanDiskSetWidget *tab()
    {
        m_tab = std::make_unique<CRecordPlanDiskSetWidget>();
        m_tab->resize(900, 560);
        m_tab->show();
        return m_tab.get();
    }
    Ui::CRecordPlanDiskSetWidget *form() const { return m_tab->form(); }
    QStandardItemModel *table() const { return m_tab->model(); }
    QStringList row(int r) const
    {
        QStringList texts;
        // Column 0 holds only the check box and is read through checked().
        for (int c = 1; c < 6; ++c)
            texts << table()->item(r, c)->text();
        return texts;
    }
    void check(int r, bool on) const { table()->item(r, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }
    bool checked(int r) const { return table()->item(r, 0)->checkState() == Qt::Checked; }
    // Clicks OK and returns how often the question about too little space came up. Earlier texts
    // are dropped first, so the count belongs to this click alone.
    int save()
    {
        ModalAnswerer::instance().takeSeenTexts();
        form()->toolButtonOK->click();
        return int(ModalAnswerer::instance().takeSeenTexts().join('|').count(QString::fromUtf8(kTooSmall)));
    }
    static QString notice() { return FancyMessageBox::Instance()->text(); }

    CRecordPlanDiskSetWidget::SpaceQuery m_saved = nullptr;
    std::unique_ptr<CRecordPlanDiskSetWidget> m_tab;
};

TEST_F(RecordPlanDiskSetTest, AFreshUserFileShowsTheDefaults)
{
    volume("A", {100, 20, 80, false});
    tab();
    EXPECT_EQ(form()->lineEditDiskReserveSpace->value(), 5);
    EXPECT_EQ(form()->lineEditPackageTime->value(), 60);
    EXPECT_TRUE(form()->checkBoxOverwrite->isChecked());
    EXPECT_EQ(form()->lineEditAlarmRecordTime->value(), 10);
    ASSERT_EQ(table()->rowCount(), 1);
    EXPECT_FALSE(checked(0));
    EXPECT_EQ(table()->columnCount(), 6);
    EXPECT_EQ(table()->headerData(5, Qt::Horizontal).toString(), "Remaining Percentage(%)");
}

TEST_F(RecordPlanDiskSetTest, AStoredValueOutsideItsRangeShowsAndSavesTheNearestEnd)
{
    volume("A", {100, 20, 80, false});
    // 5 lies below the range of 10 to 60 and 500 above the range of 10 to 120. The setters store
    // both as they are, and the tab does the limiting.
    CMainIni::SetRecordPlanFilePacketTime(5);
    CMainIni::SetRecordPlanAlarmRecordDelayTime(500);
    tab();
    EXPECT_EQ(form()->lineEditPackageTime->value(), 10);
    EXPECT_EQ(form()->lineEditAlarmRecordTime->value(), 120);
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(notice(), "Save Success");
    EXPECT_EQ(CMainIni::GetRecordPlanFilePacketTime(), 10);
    EXPECT_EQ(CMainIni::GetRecordPlanAlarmRecordDelayTime(), 120);
}

TEST_F(RecordPlanDiskSetTest, ANumberOutOfItsRangeStaysAsTypedAndIsRefusedByNameBeforeAnyWrite)
{
    volume("A", {100, 20, 80, false});
    tab();
    const struct
    {
        // A pointer to a member of the form lets one loop drive three different boxes.
        CNumberSpinBox *Ui::CRecordPlanDiskSetWidget::*box;
        const char *keys;
        const char *notice;
    } cases[] = {
        {&Ui::CRecordPlanDiskSetWidget::lineEditPackageTime, "500", "File Packet Time: enter a number from 10 to 60."},
        {&Ui::CRecordPlanDiskSetWidget::lineEditPackageTime, "", "File Packet Time: enter a number from 10 to 60."},
        {&Ui::CRecordPlanDiskSetWidget::lineEditAlarmRecordTime, "5", "Alarm Record Time: enter a number from 10 to 120."},
        {&Ui::CRecordPlanDiskSetWidget::lineEditDiskReserveSpace, "600", "Disk Reserve Space: enter a number from 0 to 500."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        QSpinBox *box = form()->*c.box;
        const int before = box->value();
        box->setFocus();
        box->selectAll();
        // The old number has to be deleted by hand for the empty case, where keyClicks() types
        // nothing and so would not replace the selection.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QString::fromLatin1(c.keys));
        EXPECT_EQ(box->findChild<QLineEdit *>()->text(), QLatin1String(c.keys)) << "shown as typed";
        EXPECT_EQ(save(), 0);
        EXPECT_EQ(notice(), QLatin1String(c.notice));
        EXPECT_EQ(m_tab->focusWidget(), box);
        // 60, 10 and 5 are the defaults, so one refused field must hold back the other settings
        // too.
        EXPECT_EQ(CMainIni::GetRecordPlanFilePacketTime(), 60) << "nothing is stored";
        EXPECT_EQ(CMainIni::GetRecordPlanAlarmRecordDelayTime(), 10);
        EXPECT_EQ(CMainIni::GetRecordPlanDiskReserveSpace(), 5);
        // A valid number again, so that the next case can be refused only for its own box.
        box->setValue(before);
    }
}

TEST_F(RecordPlanDiskSetTest, WithNoDiskSaveAsksFirst)
{
    // A disk chosen earlier that no longer exists: the volume root is empty here.
    CMainIni::SetRecordPlanDiskNo(QStringLiteral("A"));
    tab();
    ASSERT_EQ(table()->rowCount(), 0);
    form()->lineEditDiskReserveSpace->setValue(42);
    ModalAnswerer::instance().setAnswerText("No");
    EXPECT_EQ(save(), 1);
    EXPECT_EQ(CMainIni::GetRecordPlanDiskReserveSpace(), 5) << "No saves nothing";
    EXPECT_EQ(CMainIni::GetRecordPlanDiskNo(), "A");
    EXPECT_NE(notice(), "Save Success");

    ModalAnswerer::instance().setAnswerText("Yes");
    EXPECT_EQ(save(), 1);
    EXPECT_EQ(CMainIni::GetRecordPlanDiskReserveSpace(), 42);
    // No row is checked, so saving also clears the old choice.
    EXPECT_EQ(CMainIni::GetRecordPlanDiskNo(), "");
    EXPECT_EQ(notice(), "Save Success");
}

TEST_F(RecordPlanDiskSetTest, TheQuestionComesOnlyWhenEveryDiskIsTooSmall)
{
    struct Case
    {
        const char *what;
        unsigned long long firstFree;
        unsigned long long secondFree;
        int asked;
    };
    // The reserve is left at its default of 5. Free space of 5 does not exceed it and 6 does. The
    // fake volume really holds almost 6 GB in the first case, so the comparison must use whole GB.
    const QList<Case> cases{
        {"one disk still has room", 100, 3, 0},
        {"both at most the reserve", 5, 3, 1},
        {"one just above the reserve", 6, 5, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        g_volumes.clear();
        volume("A", {200, 200 - c.firstFree, c.firstFree, false});
        volume("B", {200, 200 - c.secondFree, c.secondFree, false});
        tab();
        ASSERT_EQ(table()->rowCount(), 2);
        // If the question comes, No leaves the settings unchanged for the next case.
        ModalAnswerer::instance().setAnswerText("No");
        EXPECT_EQ(save(), c.asked);
    }
}

TEST_F(RecordPlanDiskSetTest, TheChosenDisksAreTheCheckedRowsByExactName)
{
    volume("A", {100, 10, 90, false});
    volume("B", {100, 10, 90, false});
    volume("C", {100, 10, 90, false});
    tab();
    ASSERT_EQ(table()->rowCount(), 3);
    check(0, true);
    check(2, true);
    // Names are joined with commas in row order, whatever order they were checked in.
    EXPECT_EQ(m_tab->getSelectDiskInfo(), "A,C");
    check(1, true);
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(CMainIni::GetRecordPlanDiskNo(), "A,B,C");

    CMainIni::SetRecordPlanDiskNo(QStringLiteral("a,B"));
    // Hiding and showing makes the tab read the stored choice again.
    m_tab->hide();
    m_tab->show();
    EXPECT_FALSE(checked(0)) << "a is not A";
    EXPECT_TRUE(checked(1));
    EXPECT_FALSE(checked(2));
    EXPECT_EQ(m_tab->getSelectDiskInfo(), "B");
}

TEST_F(RecordPlanDiskSetTest, TheTableShowsWholeGigabytesAndSkipsEmptyOrLockedDisks)
{
    volume("A", {100, 67, 33, false});
    // Zero whole GB, although the fake query still adds a fraction. A volume is left out by its
    // size in GB, not by its bytes.
    volume("Empty", {0, 0, 0, false});
    volume("Locked", {50, 10, 40, true});
    volume("Gone", {1, 0, 1, false});
    g_volumes.remove("Gone"); // its size cannot be read
    CMainIni::SetRecordPlanDiskNo(QStringLiteral("A,Locked"));
    tab();
    // Of four folders, Empty and Gone are left out. Locked keeps its row but cannot be checked.
    ASSERT_EQ(table()->rowCount(), 2);
    EXPECT_EQ(row(0), (QStringList{"A", "100", "67", "33", "33"}));
    // The last column is free space as a share of the total: 40 of 50 is 80.
    EXPECT_EQ(row(1), (QStringList{"Locked", "50", "10", "40", "80"}));
    EXPECT_TRUE(checked(0));
    EXPECT_TRUE(table()->item(0, 0)->isEnabled());
    EXPECT_FALSE(checked(1)) << "a locked disk is never chosen";
    EXPECT_FALSE(table()->item(1, 0)->isEnabled());
    EXPECT_FALSE(table()->item(0, 1)->isEditable());
    EXPECT_EQ(save(), 0);
    // Locked was in the stored choice and drops out on Save, because only checked rows are
    // written.
    EXPECT_EQ(CMainIni::GetRecordPlanDiskNo(), "A");
}

} // namespace
