// The device list page without recorders: its frame and settings, the rows and their buttons,
// removal, renaming in place, and export and import of the device list file.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include "DevicePageDriver.h"
#include "ModalAnswerer.h"
#include "core/CMainIni.h"
#include "platform/common/cipher/StringCipher.h"
#include "core/TextField.h"
#include "shell/CFuncWidgetManager.h"
#include "widgets/FancyMessageBox.h"

using namespace tarvik::test;
using tarvik::fieldText;

namespace {

// Tests the page against a real client store. Actions go through its buttons and tables, and the
// results are read both from the table and from the store, since a change could reach one without
// the other.
class DeviceListPageTest : public DevicePageTest<DevicesTest>
{
protected:    QString userSetting(const QString &key) const
    {
        // Reads the key from the settings file of the user admin. A key that was never written
        // gives an empty string, which the tests tell apart from a stored "false".
        return CMainIni::readSetting(CMainIni::userSettingsFile("admin"), key).toString();
    }
    // Renames the device's row in place as the operator would: double click, type, Return.
    void renameInPlace(long device, const QString &text)
    {
        // The row is looked up by device id at each call, so the helper does not depend on the
        // order of the table. Column 1 holds the name.
        const QModelIndex cell = d.added()->index(d.addedRow(device), 1);
        d.addedTable()->edit(cell);
        // The editor is a child of the table's viewport and exists only after edit() has opened
        // it.
        auto *editor = d.addedTable()->viewport()->findChild<QLineEdit *>();
        // A failed assertion leaves this helper only, and the calling test goes on. gtest allows
        // it here because the function returns void.
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt's item delegate queues the commit for Return, so events must be processed before the
        // new name, or its refusal, can be observed.
        spin(0);
    }
    // Sorted, so that the tests compare which devices are there and not the order in which the
    // list got them.
    QStringList addedNames() const
    {
        QStringList names;
        for (int row = 0; row < d.added()->rowCount(); ++row)
            names << d.added()->index(row, 1).data().toString();
        names.sort();
        return names;
    }
    // Leaves this application folder for a fresh one, as another installation would be.
    void moveToFreshFolder(const QByteArray &config = "[DeviceLink]\nAutoLogin=false\n")
    {
        // The order matters: the page's tables show models of the model manager, so the widgets go
        // first, then the models, then the logic. Swapped, a living widget would refer to
        // destroyed models.
        destroyWidgets();
        CModelManager::Uninstance();
        CGlobalLogic::Uninstance();
        // The first folder stays in place, so a file exported there can still be read after the
        // move.
        m_second = std::make_unique<TempAppFolder>();
        m_second->writeFile("config.ini", config);
        CMainIni::initData();
        // The pointers the fixture held belong to the destroyed instances and must be fetched anew
        // before anything uses them.
        m_facade = CGlobalLogic::Instance();
        m_models = CModelManager::Instance();
        QDir().mkpath(m_second->filePath("data/users/admin"));
        // The new folder starts without a session, so the user logs in again, here with an empty
        // password, before the device list is loaded and the page built.
        ASSERT_GT(m_facade->userLogin("admin", "", 0, ""), 0);
        m_facade->updateDeviceList();
        makePage();
    }

    // Null until a test moves. It is a member so that the folder lasts beyond the helper for the
    // rest of the test.
    std::unique_ptr<TempAppFolder> m_second;
};

TEST_F(DeviceListPageTest, FrameButtonsAndTables)
{
    addDevice("Door", "10.0.0.1");
    makePage();
    EXPECT_EQ(m_page->objectName(), "MainWidget_CDeviceManagerWidget");
    EXPECT_TRUE(m_page->acceptDrops());
    // These buttons must exist, carry the common style name and be visible. The ones checked after
    // the loop exist as well but stay hidden.
    for (const char *text : {"IPV4 Search", "Add", "Manual Add", "Add Group", "Remove", "BackUp", "Import"}) {
        SCOPED_TRACE(text);
        ASSERT_NE(d.button(text), nullptr);
        EXPECT_EQ(d.button(text)->objectName(), "CommonToolButton");
        EXPECT_TRUE(d.button(text)->isVisible());
    }
    EXPECT_FALSE(d.button("IPV6 Search")->isVisible());
    EXPECT_FALSE(d.button("Refresh Signal")->isVisible());
    EXPECT_FALSE(child<QCheckBox>(m_page.get(), "checkBoxShowAddedDevices")->isVisible());
    EXPECT_EQ(d.searchTable()->model(), d.searched());
    EXPECT_EQ(d.addedTable()->model(), d.added());
    EXPECT_EQ(d.searchTable()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(d.addedTable()->editTriggers(), QAbstractItemView::DoubleClicked);
    EXPECT_EQ(d.addedTable()->columnWidth(0), 25);
    EXPECT_EQ(d.searchTable()->columnWidth(0), 25);
    // The check box column takes 25 pixels and four columns share the rest. The integer division
    // drops up to 3 pixels, so a table of 628 pixels gives 603 / 4 = 150.
    const int each = (d.searchTable()->width() - 25) / 4;
    EXPECT_EQ(d.searchTable()->columnWidth(1), each);
    EXPECT_NE(DevicePageDriver::selectAll(d.searchTable()), nullptr);
    EXPECT_EQ(d.label("labelAllDevicesNum"), "1");

    // Counters follow devices added elsewhere when the page shows again.
    addDevice("Yard", "10.0.0.2");
    // Adding a device through the store does not promise new counters on a visible page, so hiding
    // and showing gives it the occasion to count again.
    m_page->hide();
    m_page->show();
    EXPECT_EQ(d.label("labelAllDevicesNum"), "2");
    EXPECT_EQ(d.label("labelOnlineNum"), "0");
}

// The added devices' columns take their shares of the table; on a narrow page a title its share
// leaves too little room for still shows whole, taking the room from the others, and then so do
// the rows where the others can spare it: the Connect column's state too, which the device's
// login sets after the page is laid out, whole text in its tooltip as well.
TEST_F(DeviceListPageTest, ColumnsKeepTheirSharesAndEveryTitleShowsWhole)
{
    const long door = addDevice("Door", "127.0.0.9");
    makePage();
    const QHeaderView *header = d.addedTable()->horizontalHeader();
    const QAbstractItemView *view = d.addedTable();
    // Indexed by column. Column 0 has a fixed width and no share, and the others add up to 28, the
    // divisor used below. With 975 pixels to share, column 4 gets 975 * 6 / 28 = 208 and column 1
    // gets 104.
    const int shares[] = {0, 3, 3, 3, 6, 2, 2, 2, 2, 2, 3};
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // What a title needs to show whole: its text inside the header's margins, and the sort mark.
    const auto needs = [&](int c) {
        // Only the section that carries the sort mark needs room for it, so the need of a column
        // changes with the sorting.
        const int mark = header->sortIndicatorSection() == c
            ? header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header)
            : 0;
        return header->fontMetrics().horizontalAdvance(d.added()->headerData(c, Qt::Horizontal).toString())
            + 2 * margin + mark;
    };
    // Checks the widths for the page's present size, and returns whether there was room for every
    // row's text in columns 1 to 9. A caller that expects such room can then insist on it.
    const auto expectFitted = [&] {
        const int room = d.addedTable()->width() - 25;
        bool sharesFit = true;
        for (int c = 1; c <= 10; ++c) {
            // The last column is counted with 20 pixels less than its share. With 975 pixels to
            // share that is 104 - 20 = 84.
            const int share = room * shares[c] / 28 - (c == 10 ? 20 : 0);
            // The page leaves a title some air beyond that (20 pixels, and a margin beside the mark).
            sharesFit = sharesFit && share >= needs(c) + 20 + margin && (c == 10 || share >= view->sizeHintForColumn(c));
            // Holds at each width tested, whether or not the shares fit: a title is not cut even
            // where the rows have to be.
            EXPECT_GE(d.addedTable()->columnWidth(c), needs(c))
                << d.added()->headerData(c, Qt::Horizontal).toString().toStdString();
        }
        // Where the columns have the room, no row's text is cut either ("Default Group").
        int rowsRoom = needs(10) + 20 + margin;
        // Adds up, per column, the larger of what its title and its widest row need. Column 10
        // went in with its title alone.
        for (int c = 1; c <= 9; ++c)
            rowsRoom += std::max(needs(c) + 20 + margin, view->sizeHintForColumn(c));
        // On a narrow page the rows may be cut, so their full width is demanded only where the sum
        // fits.
        if (rowsRoom <= room) {
            for (int c = 1; c <= 9; ++c)
                EXPECT_GE(d.addedTable()->columnWidth(c), view->sizeHintForColumn(c))
                    << d.added()->headerData(c, Qt::Horizontal).toString().toStdString();
        }
        // The last column stretches to the table's edge.
        if (sharesFit) {
            // Plain shares are expected only if no column had to take room from another. Column 10
            // is left out, as it absorbs what the rounding leaves over.
            for (int c = 1; c <= 9; ++c)
                EXPECT_EQ(d.addedTable()->columnWidth(c), room * shares[c] / 28) << c;
        }
        return rowsRoom <= room;
    };
    for (int width : {1016, 1260, 1800, 2600}) {
        SCOPED_TRACE(width);
        m_page->resize(width, 656);
        // The columns are measured after the events of the resize have been handled, not straight
        // after the call.
        spin(0);
        expectFitted();
    }
    EXPECT_EQ(d.addedTable()->columnWidth(0), 25);

    // Column 6 is Connect. The index can be kept through the loops because only data changes there
    // and no row is added or removed.
    const QModelIndex connect = d.added()->index(d.addedRow(door), 6);
    const struct
    {
        int result;
        const char *state;
    } refusals[] = {
        {-50, "Device identity changed, not trusted"},
        {-53, "A different key answers for this UUID"},
        {-7, "Invalid Password"},
    };
    for (const auto &refusal : refusals) {
        const QString state = refusal.state;
        for (int width : {1280, 1708, 1900}) {
            SCOPED_TRACE(state.toStdString() + " at " + std::to_string(width));
            // Status 0 replaces the long text of the round before, so the page is laid out without
            // it. The refusal then arrives on a finished layout, and the columns must adapt
            // without another resize.
            m_models->onDeviceStatusChanged(door, 0);
            m_page->resize(width, 656);
            spin(0);
            m_models->onDeviceStatusChanged(door, refusal.result);
            spin(0);
            ASSERT_EQ(connect.data().toString(), state);
            EXPECT_EQ(connect.data(Qt::ToolTipRole).toString(), state);
            // At the two larger widths the room must suffice, so a false return is a failure. At
            // 1280 only the titles are sure to be whole, and the result is ignored.
            if (width > 1280) {
                EXPECT_TRUE(expectFitted()) << "the other columns have the room";
                EXPECT_GE(d.addedTable()->columnWidth(6), view->sizeHintForColumn(6)) << "the state shows whole";
            } else {
                expectFitted();
            }
        }
    }
}

TEST_F(DeviceListPageTest, AutomaticAddressOptionIsWrittenOnlyWhenToggled)
{
    makePage();
    auto *option = child<QCheckBox>(m_page.get(), "checkBoxAutoModIP");
    EXPECT_FALSE(option->isChecked());
    // Empty means that the key is absent. A page that saved its default on opening would leave
    // "false" here.
    EXPECT_TRUE(userSetting("System/automodifyip").isEmpty()) << "opening the page writes nothing";
    option->setChecked(true);
    EXPECT_EQ(userSetting("System/automodifyip"), "true");
    // A new page has to read the option from the file. The check box is looked up again
    // afterwards, because the pointer above belongs to the earlier page.
    makePage();
    EXPECT_TRUE(child<QCheckBox>(m_page.get(), "checkBoxAutoModIP")->isChecked());
    child<QCheckBox>(m_page.get(), "checkBoxAutoModIP")->setChecked(false);
    EXPECT_EQ(userSetting("System/automodifyip"), "false");
}

TEST_F(DeviceListPageTest, RowButtonsByVendorAndLogin)
{
    const long own = addDevice("Own", "10.0.0.1");
    // The last argument is the vendor. A device of another vendor gets the edit button alone, with
    // fillers in the three remaining places.
    const long other = addDevice("Other maker", "10.0.0.2", 0, 3);
    makePage();
    // Rows of the page's start keep their buttons in line with fillers.
    EXPECT_EQ(d.actionButtons(own),
              (QStringList{"EditDeviceButton", "DimenCodeImageButton", "ModifyIpButton", "RefreshButton"}));
    EXPECT_EQ(d.actionButtons(other), (QStringList{"EditDeviceButton", "filler", "filler", "filler"}));
    EXPECT_EQ(d.rowButton(own, "EditDeviceButton")->size(), QSize(20, 20));
    // The status buttons exist from the start, but with nothing known about the disk the button is
    // disabled and only its tooltip speaks.
    QToolButton *disk = d.rowButton(own, "DiskStatusButton");
    ASSERT_NE(disk, nullptr);
    EXPECT_FALSE(disk->isEnabled());
    EXPECT_EQ(disk->toolTip(), "Disk status unkown");
    EXPECT_EQ(d.rowButton(own, "RecordStatusButton")->toolTip(), "Record status unkown");

    // Rows that arrive while the page is open are built differently: no fillers, and an edit
    // button of 22 pixels instead of 20.
    const long later = addDevice("Later", "10.0.0.3");
    const long laterOther = addDevice("Later other", "10.0.0.4", 0, 3);
    EXPECT_EQ(d.actionButtons(later),
              (QStringList{"EditDeviceButton", "DimenCodeImageButton", "ModifyIpButton", "RefreshButton"}));
    EXPECT_EQ(d.actionButtons(laterOther), QStringList{"EditDeviceButton"});
    EXPECT_EQ(d.rowButton(later, "EditDeviceButton")->size(), QSize(22, 22));
    EXPECT_EQ(d.rowButton(later, "RefreshButton")->size(), QSize(20, 20));

    // An address change needs a device of the maker's that the search found.
    QMetaObject::invokeMethod(m_page.get(), "onModifyIP", Q_ARG(int, int(laterOther)));
    // The slot was called by name because this row has no button for it. The refusal for the
    // vendor comes before the one for devices added by hand, which the next click meets.
    EXPECT_EQ(notice(), "This device isn't support Modify IP!");
    d.rowButton(later, "ModifyIpButton")->click();
    EXPECT_EQ(notice(), "Manually add device isn't support Modify IP!");
    // No serial: the code button does nothing.
    d.rowButton(later, "DimenCodeImageButton")->click();
    // The dialog exists as a child of the page from the start, so the check is that it stays
    // hidden and not that it is absent.
    EXPECT_FALSE(m_page->findChild<QDialog *>("BoxDialog_CShowDimenCode")->isVisible());
}

TEST_F(DeviceListPageTest, RemoveAsksAndTakesTheCheckedDevices)
{
    const long a = addDevice("A", "10.0.0.1");
    const long b = addDevice("B", "10.0.0.2");
    const long c = addDevice("C", "10.0.0.3");
    makePage();
    d.button("Remove")->click();
    EXPECT_EQ(notice(), "Please select a device.");
    // With nothing checked the page must answer by notice alone. A confirmation box would have
    // left its text with the answerer.
    EXPECT_TRUE(ModalAnswerer::instance().takeSeenTexts().isEmpty()) << "nothing was asked";

    DevicePageDriver::check(d.added(), d.addedRow(a), true);
    DevicePageDriver::check(d.added(), d.addedRow(c), true);
    // The answer is set before the click, as the question is modal and click() returns only after
    // it has been closed.
    ModalAnswerer::instance().setAnswerText("No");
    d.button("Remove")->click();
    EXPECT_EQ(d.added()->rowCount(), 3);
    ModalAnswerer::instance().setAnswerText("Yes");
    d.button("Remove")->click();
    // last() is needed because the question answered with No left its text in the same list.
    EXPECT_EQ(ModalAnswerer::instance().takeSeenTexts().last(), "Are you sure to remove the devices?");
    EXPECT_EQ(addedNames(), QStringList{"B"});
    // The device must be gone from the store and not only from the table: reading a removed id
    // gives a record without a valid device id.
    EXPECT_LE(device(a).deviceId, 0);
    EXPECT_EQ(fieldText(device(b).name), "B");
    EXPECT_EQ(d.label("labelAllDevicesNum"), "1");

    // B is the only row left, so selecting all checks just that one. After the removal the
    // header's box must be cleared, or devices added later would appear under a box that is still
    // checked.
    DevicePageDriver::selectAll(d.addedTable())->setChecked(true);
    d.button("Remove")->click();
    EXPECT_EQ(d.added()->rowCount(), 0);
    EXPECT_FALSE(DevicePageDriver::selectAll(d.addedTable())->isChecked());
}

TEST_F(DeviceListPageTest, RenameInPlaceChecksTheNameAndPutsTheStoredOneBack)
{
    const long door = addDevice("Door", "10.0.0.1");
    addDevice("Yard", "10.0.0.2");
    makePage();
    struct Case
    {
        QString typed;
        const char *refusal; // null: the name is written
    };
    // The cases build on each other: the first one renames the device, and the refused ones must
    // then leave "Front door" in place. 64 one-byte characters are refused, as in the edit dialog.
    const Case cases[] = {
        {"Front door", nullptr},
        {"a/b", "Device name can't contains ?\\/*\"<>|'"},
        {"", "Device name can't be Empty"},
        {QString(64, QLatin1Char('x')), "Device name Maximum character limit is 64"},
        {"Yard", "Device Name Is Exist"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Read from the store before each attempt, so a refusal is measured against the name valid
        // at that moment and not against the first one.
        const QString before = fieldText(device(door).name);
        renameInPlace(door, c.typed);
        if (c.refusal) {
            EXPECT_EQ(notice(), c.refusal);
            EXPECT_EQ(fieldText(device(door).name), before);
            EXPECT_EQ(d.addedText(door, 1), before) << "the stored name is back in the table";
        } else {
            EXPECT_EQ(fieldText(device(door).name), c.typed);
            EXPECT_EQ(d.addedText(door, 1), c.typed);
        }
    }
    {
        // The device's own name comes back from the editor and must not be taken for a clash with
        // an existing device.
        renameInPlace(door, "Front door"); // unchanged: nothing happens
        EXPECT_EQ(fieldText(device(door).name), "Front door");
    }
}

TEST_F(DeviceListPageTest, ManualAddAndAddGroupOpenTheirDialogs)
{
    makePage();
    // Both dialogs are modal and block the click that opens them. The handler therefore has to be
    // installed first, and it fills and closes each dialog from within.
    ModalAnswerer::instance().setDialogHandler([](QWidget *modal) {
        if (modal->objectName() == "BoxDialog_CDeviceEditDlg") {
            modal->findChild<QLineEdit *>("DeviceName")->setText("By hand");
            modal->findChild<QLineEdit *>("IPorDomain")->setText("10.9.0.1");
            // Return in the address field saves and closes the dialog, so the blocked click can
            // return.
            QTest::keyClick(modal->findChild<QLineEdit *>("IPorDomain"), Qt::Key_Return);
            return true;
        }
        if (modal->objectName() == "BoxDialog_CAddGroupDlg") {
            modal->findChild<QLineEdit *>()->setText("Garage");
            for (QAbstractButton *b : modal->findChildren<QAbstractButton *>())
                if (b->text() == "Save")
                    b->click();
            return true;
        }
        // Tells the answerer that this modal was not dealt with here.
        return false;
    });
    d.button("Manual Add")->click();
    EXPECT_EQ(addedNames(), QStringList{"By hand"});
    // The new row must have its buttons as well, and not only its text.
    EXPECT_EQ(d.actionButtons(d.added()->item(0, 0)->data(RoleId).toLongLong()).first(), "EditDeviceButton");
    d.button("Add Group")->click();
    Tulmo_DeviceGroupInfo garage{};
    EXPECT_GT(m_facade->getGroupInfo(QStringLiteral("Garage"), &garage), 0);
}

TEST_F(DeviceListPageTest, ExportThenImportIntoAFreshFolder)
{
    const long lobby = addGroup("Lobby");
    // The password is set on a copy of the stored record and written back with editDevice, so the
    // other fields stay as addDevice made them.
    Tulmo_DeviceInfo door = device(addDevice("Door", "10.0.0.1", lobby));
    tarvik::copyTextField(door.password, "door-pw");
    ASSERT_GE(m_facade->editDevice(door.deviceId, &door), 0);
    // A cloud device whose serial already carries its suffix. The import must recognise that and
    // not add a second one.
    m_facade->addDevice(0, 2, QString(), 34567, "0123456789AB_000000000000", "admin", "", "Cloud cam", 0, 1, 2, 1);
    makePage();

    const QString file = m_folder.filePath("export/devices.xml");
    // The folder is created first, since the export is given a path inside it.
    QDir().mkpath(m_folder.filePath("export"));
    answerFileDialog(file);
    d.button("BackUp")->click();
    EXPECT_EQ(notice(), "Successfully exported device congfig file!");
    EXPECT_TRUE(ModalAnswerer::instance().takeSeenTexts().join("").contains("passwords"))
        << "the operator was told the file holds passwords";
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray xml = written.readAll();
    EXPECT_TRUE(xml.contains("<DeviceManager>"));
    // The password must not appear in the file as plain text, although the import below gets it
    // back.
    EXPECT_FALSE(xml.contains("door-pw"));
    // The mask keeps the read bits of group and others, and both must be off because the file
    // holds passwords.
    EXPECT_EQ(written.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);

    moveToFreshFolder();
    answerFileDialog(file);
    d.button("Import")->click();
    EXPECT_EQ(notice(), "Successfully imported device config file!");
    EXPECT_EQ(addedNames(), (QStringList{"Cloud cam", "Door"}));
    Tulmo_DeviceGroupInfo group{};
    // The import creates the group by name in the new store, where its id may differ from lobby.
    // The device is therefore compared with the id found here.
    ASSERT_GT(m_facade->getGroupInfo(QStringLiteral("Lobby"), &group), 0);
    // Without this flag the test would pass even if no row were named "Door", as the checks inside
    // the branch would not run.
    bool sawDoor = false;
    for (int row = 0; row < d.added()->rowCount(); ++row) {
        const Tulmo_DeviceInfo imported = device(d.added()->item(row, 0)->data(RoleId).toLongLong());
        if (fieldText(imported.name) == "Door") {
            sawDoor = true;
            EXPECT_EQ(fieldText(imported.password), "door-pw");
            EXPECT_EQ(imported.groupId, group.groupId);
            EXPECT_EQ(fieldText(imported.address), "10.0.0.1");
        } else {
            EXPECT_EQ(fieldText(imported.serial), "0123456789AB_000000000000") << "the suffix is not doubled";
            EXPECT_EQ(imported.loginType, 2);
        }
    }
    EXPECT_TRUE(sawDoor);
}

TEST_F(DeviceListPageTest, ImportTakesDeviceElementsAndTellsOfForeignPasswords)
{
    // A password enciphered under another installation's key.
    const unsigned char otherKey[kStringCipherKeyLength] = {1, 2, 3, 4, 5, 6, 7, 8};
    char foreign[256] = {};
    // The cipher key is global state, so the order counts: their password is enciphered under the
    // other key, then initData puts this installation's key back before the second one is made and
    // the import runs.
    SetStringCipherKey(otherKey);
    EncryptStringEX("their-pw", foreign);
    char own[256] = {};
    CMainIni::initData(); // this installation's key again
    EncryptStringEX("own-pw", own);
    // The conversion from char pointers copies up to the first zero byte, so the zeroed ends of
    // the 256 byte buffers do not get into the file.
    const QByteArray ownHex(own), foreignHex(foreign);

    // Each element tries one rule: a port with a blank before and a letter behind, an element that
    // is not a Device, two devices sharing a group, a serial without its suffix, and a password
    // made under another key.
    const QByteArray xml = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DeviceManager>\n")
        + "<Device GroupName=\"Far\" Name=\"Cam 1\" IP=\"10.0.0.1\" SN=\"\" Port=\" 8000x\" UserName=\"admin\""
          " GroupID=\"0\" Password=\"" + ownHex + "\" LoginType=\"0\" Vendor=\"0\" DevcType=\"2\" ChanNum=\"1\"/>\n"
        + "<Camera Name=\"Not a device\" IP=\"10.0.0.9\" Port=\"34567\" UserName=\"admin\" LoginType=\"0\"/>\n"
        + "<Device GroupName=\"Yard\" Name=\"Cam 2\" IP=\"10.0.0.2\" Port=\"34567\" UserName=\"admin\" GroupID=\"5\""
          " LoginType=\"0\"/>\n"
        + "<Device GroupName=\"Yard\" Name=\"Cam 3\" IP=\"10.0.0.3\" Port=\"34567\" UserName=\"admin\" GroupID=\"5\""
          " LoginType=\"0\"/>\n"
        + "<Device Name=\"Cloud\" SN=\"0123456789AB\" UserName=\"admin\" GroupID=\"0\" LoginType=\"2\"/>\n"
        + "<Device Name=\"Foreign\" IP=\"10.0.0.4\" Port=\"34567\" UserName=\"admin\" GroupID=\"0\" Password=\""
        + foreignHex + "\" LoginType=\"0\"/>\n</DeviceManager>\n";
    m_folder.writeFile("import.xml", xml);
    makePage();
    answerFileDialog(m_folder.filePath("import.xml"));
    d.button("Import")->click();
    EXPECT_EQ(notice(), "Successfully imported device config file!");
    EXPECT_EQ(addedNames(), (QStringList{"Cam 1", "Cam 2", "Cam 3", "Cloud", "Foreign"}));
    // Taken after the import. The last text shown must name the device whose password could not be
    // used, so that the operator knows where to enter it again.
    const QStringList told = ModalAnswerer::instance().takeSeenTexts();
    ASSERT_FALSE(told.isEmpty());
    EXPECT_TRUE(told.last().contains("Foreign"));

    Tulmo_DeviceGroupInfo group{};
    EXPECT_LE(m_facade->getGroupInfo(QStringLiteral("Far"), &group), 0) << "group id 0 means the default group";
    ASSERT_GT(m_facade->getGroupInfo(QStringLiteral("Yard"), &group), 0);
    // Counts the devices in the found group. Two separate groups named "Yard" would leave one
    // device outside it and give 1.
    int inYard = 0;
    for (int row = 0; row < d.added()->rowCount(); ++row) {
        const Tulmo_DeviceInfo imported = device(d.added()->item(row, 0)->data(RoleId).toLongLong());
        const QString name = fieldText(imported.name);
        inYard += imported.groupId == group.groupId ? 1 : 0;
        if (name == "Cam 1") {
            EXPECT_EQ(imported.groupId, 0);
            // " 8000x" is read as 8000: the blank in front is skipped and the letter behind ends
            // the number.
            EXPECT_EQ(imported.port, 8000);
            EXPECT_EQ(fieldText(imported.password), "own-pw");
        }
        if (name == "Cloud")
            EXPECT_EQ(fieldText(imported.serial), "0123456789AB_000000000000");
        if (name == "Foreign")
            EXPECT_EQ(fieldText(imported.password), "");
    }
    EXPECT_EQ(inYard, 2) << "one group made for both devices";
}

TEST_F(DeviceListPageTest, FilesThatAreNoDeviceListImportNothing)
{
    makePage();
    struct Case
    {
        QByteArray content;
        bool success; // the success notice
    };
    // A file counts as a device list by its root element. The first case holds a well-formed
    // Device under another root and is turned down, while an empty DeviceManager is a valid list
    // of no devices and reports success.
    const Case cases[] = {
        {"<?xml version=\"1.0\"?><Devices><Device Name=\"X\" IP=\"10.0.0.1\" LoginType=\"0\"/></Devices>", false},
        {"this is not xml at all", false},
        {"<?xml version=\"1.0\"?><DeviceManager/>", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.content.constData());
        // Clears the notice of the round before. Otherwise a file that is turned down in silence
        // would seem to show an old text.
        FancyMessageBox::Instance()->clear();
        m_folder.writeFile("other.xml", c.content);
        answerFileDialog(m_folder.filePath("other.xml"));
        d.button("Import")->click();
        EXPECT_EQ(notice(), c.success ? "Successfully imported device config file!" : "");
        EXPECT_EQ(d.added()->rowCount(), 0);
    }
    FancyMessageBox::Instance()->clear();
    // An empty path is what QFileDialog gives when the operator cancels. Neither button may then
    // show a notice.
    answerFileDialog(QString());
    d.button("Import")->click();
    d.button("BackUp")->click();
    EXPECT_EQ(notice(), "");
    // New files cannot be created under /proc, not even by root, so the export fails on opening
    // its file whoever runs the test.
    answerFileDialog("/proc/tarvik-export.xml");
    d.button("BackUp")->click();
    EXPECT_EQ(notice(), "Failure exported device congfig file!");
}

} // namespace
