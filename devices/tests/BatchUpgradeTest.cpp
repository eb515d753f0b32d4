// The batch upgrade page: choosing the file, the devices and the group filter, per-device stages
// from the facade's progress messages, and a real batch against three simulated recorders.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include "DevicesFixture.h"
#include "ModalAnswerer.h"
#include "devices/CBatchUpgradeWidget.h"
#include "platform/tulmoclient/TulmoTest.h"
#include "widgets/CItemProcessbarDelegate.h"

using namespace tarvik::test;

namespace {

// What a page and its rows show; shared by both fixtures.
struct PageView
{
    CBatchUpgradeWidget *page = nullptr;
    QStandardItemModel *rows = nullptr;

    QAbstractButton *upgrade() const { return buttonWithText(page, "Upgrade"); }
    QAbstractButton *browse() const { return buttonWithText(page, "Browse"); }
    QLineEdit *path() const { return child<QLineEdit>(page, "lineEditUpgradeFilePath"); }
    QComboBox *groups() const { return child<QComboBox>(page, "comboBoxGroup"); }
    QCheckBox *selectAll() const { return child<QCheckBox>(page, "checkBoxSelectAll"); }
    QTableView *table() const { return child<QTableView>(page, "tableViewDeviceUpgrade"); }

    int row(long device) const
    {
        QStandardItem *first = CModelManager::Instance()->findDeviceItem(ModelUpgradeList, device);
        return first ? first->row() : -1;
    }
    QString stage(long device) const { return rows->index(row(device), 5).data().toString(); }
    int progress(long device) const { return rows->index(row(device), 5).data(Qt::UserRole).toInt(); }
    QString result(long device) const { return rows->index(row(device), 6).data().toString(); }
    void check(long device, bool on) const
    {
        rows->item(row(device), 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    bool checked(long device) const { return rows->item(row(device), 0)->checkState() == Qt::Checked; }
    bool shown(long device) const { return !table()->isRowHidden(row(device)); }
};

void postProgress(long device, int percent, int stage, int result)
{
    ASSERT_EQ(TulmoTest_PostMessage(Tulmo_Msg_Config, Tulmo_Cfg_UpgradeProgress, device, 2, percent,
                                    reinterpret_cast<const char *>(quintptr(stage)), -1,
                                    reinterpret_cast<const char *>(quintptr(result)), -1, (unsigned long)(device)),
              1);
    spin(0);
}

class BatchUpgradeTest : public DevicesTest
{
protected:
    void destroyWidgets() override { m_page.reset(); }
    void makePage()
    {
        m_page = std::make_unique<CBatchUpgradeWidget>();
        m_page->resize(1023, 577);
        m_page->show();
        v.page = m_page.get();
        v.rows = model(ModelUpgradeList);
    }
    // A firmware file below the application folder.
    QString firmware(const QString &name = "firmware.bin")
    {
        const QString path = m_folder.filePath(name);
        m_folder.writeFile(name, "TVRKFW" + QByteArray(4096, '\x5a'));
        return path;
    }

    std::unique_ptr<CBatchUpgradeWidget> m_page;
    PageView v;
};

TEST_F(BatchUpgradeTest, PageFrameAndTable)
{
    addDevice("Door", "127.0.0.1");
    makePage();
    EXPECT_EQ(m_page->objectName(), "MainWidget_CBatchUpgradeWidget");
    EXPECT_EQ(v.upgrade()->objectName(), "CommonToolButton");
    EXPECT_EQ(v.browse()->objectName(), "CommonToolButton");
    EXPECT_FALSE(v.path()->isEnabled());
    EXPECT_EQ(v.table()->model(), v.rows);
    EXPECT_NE(qobject_cast<CItemProcessbarDelegate *>(v.table()->itemDelegateForColumn(5)), nullptr);
    EXPECT_EQ(v.table()->selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_FALSE(child<QCheckBox>(m_page.get(), "checkBoxSelectAllIPC")->isVisible());
    EXPECT_EQ(v.groups()->currentText(), "All");
    const int w = v.table()->width() - 30;
    EXPECT_EQ(v.table()->columnWidth(0), 30);
    EXPECT_EQ(v.table()->columnWidth(1), 4 * w / 19);
    EXPECT_EQ(v.table()->columnWidth(5), 5 * w / 19);
}

TEST_F(BatchUpgradeTest, FileChoiceAndStartChecks)
{
    const long door = addDevice("Door", "127.0.0.1");
    makePage();

    v.upgrade()->click();
    EXPECT_EQ(notice(), "Please select one upgrade file");

    // Paths of exactly 256 and of 257 characters.
    QTemporaryDir base;
    const QString folder = base.path() + "/" + QString(120, QLatin1Char('d'));
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto fileOfLength = [&](int length) {
        const QString path = folder + "/" + QString(length - folder.size() - 1, QLatin1Char('f'));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    };
    const QString fits = fileOfLength(256);
    const QString tooLong = fileOfLength(257);
    answerFileDialog(fits);
    v.browse()->click();
    EXPECT_EQ(v.path()->text(), fits);
    answerFileDialog(tooLong);
    v.browse()->click();
    EXPECT_EQ(notice(), "The upgrade file path is too long!");
    EXPECT_EQ(v.path()->text(), fits);
    answerFileDialog(QString());
    v.browse()->click();
    EXPECT_EQ(v.path()->text(), fits);

    v.upgrade()->click();
    EXPECT_EQ(notice(), "Please select one device");
    EXPECT_TRUE(v.stage(door).isEmpty());
    EXPECT_TRUE(v.upgrade()->isEnabled());
}

TEST_F(BatchUpgradeTest, EachStageShowsOnItsDeviceRow)
{
    const long door = addDevice("Door", "127.0.0.1");
    const long yard = addDevice("Yard", "127.0.0.2");
    makePage();
    answerFileDialog(firmware());
    v.browse()->click();
    v.check(door, true);
    v.check(yard, true);
    v.upgrade()->click();
    EXPECT_FALSE(v.upgrade()->isEnabled());
    EXPECT_EQ(m_page->upgradeDevices(), (QList<long>{door, yard}));
    EXPECT_EQ(v.stage(yard), "Waiting For Upgrade");
    EXPECT_EQ(v.progress(yard), 0);
    // Both devices are offline; their real progress follows the posted one here.
    ASSERT_TRUE(waitFor([&] { return v.upgrade()->isEnabled(); }));

    struct Case
    {
        int percent, stage, result;
        const char *text; // null: the row stays as it was
        int value;
        const char *reason;
    };
    const Case cases[] = {
        {0, 2, 0, "Start Upgrade", 0, nullptr},
        {45, 3, 0, "Downloading", 450, nullptr},
        {60, 4, 0, "SendData", 600, nullptr},
        {80, 5, 0, "Upgrading", 800, nullptr},
        {90, 6, 0, nullptr, 0, nullptr},
        {90, 7, 0, nullptr, 0, nullptr},
        {90, -3, 0, nullptr, 0, nullptr},
        {0, 0, -11806, "Upgrade Failed", CItemProcessbarDelegate::kFailed, "Update part fail"},
        {100, 1, 1, "Upgrade Success", 1000, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stage);
        const QString before = v.stage(yard);
        const int beforeValue = v.progress(yard);
        postProgress(yard, c.percent, c.stage, c.result);
        EXPECT_EQ(v.stage(yard), c.text ? QString::fromLatin1(c.text) : before);
        EXPECT_EQ(v.progress(yard), c.text ? c.value : beforeValue);
        if (c.reason)
            EXPECT_EQ(v.result(yard), QString::fromLatin1(c.reason));
        if (c.stage == 0)
            EXPECT_EQ(notice(), "Device:127.0.0.2 Upgrade Failed");
        if (c.stage == 1)
            EXPECT_EQ(notice(), "Device:127.0.0.2 Upgrade Success");
    }
    EXPECT_NE(v.stage(door), "Upgrade Success") << "other rows stay as they are";
    postProgress(door + yard + 50, 10, 3, 0); // a device without a row

    v.upgrade()->setEnabled(false);
    postProgress(-1, 0, 9, 0);
    EXPECT_TRUE(v.upgrade()->isEnabled()) << "the end of a batch re-enables Upgrade whatever it says";
}

TEST_F(BatchUpgradeTest, GroupFilterAndSelectAll)
{
    const long lobby = addGroup("Lobby");
    const long a = addDevice("Lobby 1", "127.0.0.1", lobby);
    const long b = addDevice("Lobby 2", "127.0.0.2", lobby);
    const long d = addDevice("Door", "127.0.0.3");
    makePage();
    ASSERT_EQ(v.groups()->count(), 3);

    v.groups()->setCurrentIndex(v.groups()->findText("Lobby"));
    EXPECT_TRUE(v.shown(a) && v.shown(b));
    EXPECT_FALSE(v.shown(d));
    v.selectAll()->setChecked(true);
    EXPECT_TRUE(v.checked(a) && v.checked(b));
    EXPECT_FALSE(v.checked(d)) << "only shown rows";

    // The default group's row is not checked, so Select All goes off and unchecks what it shows.
    v.groups()->setCurrentIndex(v.groups()->findText("Default Group"));
    EXPECT_FALSE(v.selectAll()->isChecked());
    EXPECT_TRUE(v.checked(a) && v.checked(b)) << "hidden rows keep their check";

    v.path()->setText(firmware());
    v.upgrade()->click();
    EXPECT_EQ(m_page->upgradeDevices(), (QList<long>{a, b})) << "checked rows hidden by the filter go too";
    ASSERT_TRUE(waitFor([&] { return v.upgrade()->isEnabled(); }));

    // A refresh keeps "All" on "All", and any other choice at its position.
    v.groups()->setCurrentIndex(v.groups()->count() - 1);
    addGroup("Garage");
    m_page->hide();
    m_page->show();
    EXPECT_EQ(v.groups()->currentText(), "All");
    EXPECT_EQ(v.groups()->count(), 4);
    v.groups()->setCurrentIndex(1);
    m_page->hide();
    m_page->show();
    EXPECT_EQ(v.groups()->currentIndex(), 1);
    EXPECT_TRUE(v.shown(a) && !v.shown(d));
}

TEST_F(BatchUpgradeTest, StartThatFailsSaysSoAndReEnablesUpgrade)
{
    const long door = addDevice("Door", "127.0.0.1");
    makePage();
    v.path()->setText(firmware());
    v.check(door, true);
    Tulmo_Client_UnInit(); // the library refuses every call from here on
    v.upgrade()->click();
    EXPECT_EQ(m_page->upgradeDevices(), QList<long>{door});
    EXPECT_EQ(notice(), "Upgrade Failed: Unknow Error");
    EXPECT_TRUE(v.upgrade()->isEnabled()) << "no end message comes for a batch that never started";
}

class BatchUpgradeDevsimTest : public DevsimTest
{
protected:
    BatchUpgradeDevsimTest()
        : DevsimTest(3)
    {
    }
    void destroyWidgets() override { m_page.reset(); }
    std::unique_ptr<CBatchUpgradeWidget> m_page;
};

TEST_F(BatchUpgradeDevsimTest, ThreeRecordersRunToTheEndWithOneFailing)
{
    const long ids[] = {addOnline(1), addOnline(2), addOnline(3)};
    m_page = std::make_unique<CBatchUpgradeWidget>();
    m_page->show();
    PageView v{m_page.get(), model(ModelUpgradeList)};
    m_folder.writeFile("fw/firmware.bin", "TVRKFW" + QByteArray(300 * 1024, '\x11'));
    answerFileDialog(m_folder.filePath("fw/firmware.bin"));
    v.browse()->click();
    v.selectAll()->setChecked(true);

    QMap<long, QList<int>> seen; // progress values each row went through
    QObject::connect(v.rows, &QAbstractItemModel::dataChanged, [&](const QModelIndex &from, const QModelIndex &) {
        if (from.column() == 5)
            seen[v.rows->index(from.row(), 0).data(RoleId).toLongLong()] << from.data(Qt::UserRole).toInt();
    });
    ASSERT_EQ(m_devsim.control("refuse 2 -11806"), "OK");
    v.upgrade()->click();
    EXPECT_FALSE(v.upgrade()->isEnabled());
    ASSERT_TRUE(waitFor([&] { return v.upgrade()->isEnabled(); }, 60000)) << "the batch's end message";

    for (long id : {ids[0], ids[2]}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(v.stage(id), "Upgrade Success");
        EXPECT_EQ(v.progress(id), 1000);
        EXPECT_EQ(v.result(id), "");
        const QList<int> values = seen.value(id);
        EXPECT_TRUE(std::any_of(values.begin(), values.end(), [](int p) { return p > 0 && p < 1000; }))
            << "progress between start and end";
    }
    EXPECT_EQ(v.stage(ids[1]), "Upgrade Failed");
    EXPECT_EQ(v.progress(ids[1]), CItemProcessbarDelegate::kFailed);
    EXPECT_EQ(v.result(ids[1]), "Update part fail");
}

} // namespace
