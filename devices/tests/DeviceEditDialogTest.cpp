// The add and edit device dialog: the rules applied while typing, the switch of rows by login
// type, every check of the save and what the save writes into the client store.
#include <QApplication>
#include <QAbstractItemView>
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QValidator>
#include <gtest/gtest.h>

#include "DevicesFixture.h"
#include "core/CMainIni.h"
#include "devices/CCapsLockTipsLineEdit.h"
#include "devices/CDeviceEditDlg.h"
#include "core/TextField.h"

using namespace tarvik::test;
using tarvik::fieldText;

namespace {

// The sign is a single QChar, so Euro[0] is the whole character, and a name of n signs has n
// characters but 3n bytes. NameLengthCountsBytes relies on that gap.
const QString Euro = QString::fromUtf8("\xE2\x82\xAC"); // three bytes in UTF-8

// The fixture drives one real dialog through its widgets, found by object name or button text, and
// then reads the client store to see what was written. A test that calls open several times reuses
// the same dialog, so state left over from one opening would show up in the next.
class DeviceEditDialogTest : public DevicesTest
{
protected:
    // Drops the dialog when the base fixture tears its widgets down. Resetting an empty pointer
    // does nothing, so a test that built no dialog can pass through here too.
    void destroyWidgets() override { m_dialog.reset(); }

    // The dialog gets no parent, so m_dialog is its only owner. Calling this again destroys the
    // earlier dialog, and widget pointers taken from that one are then dangling.
    void make()
    {
        m_dialog = std::make_unique<CDeviceEditDlg>(nullptr);
    }
    // Opens the dialog for a stored device, or for adding when id is -1. It builds the dialog on
    // first use, so settings a test wants to see in the form must be loaded before the first call.
    void open(long id)
    {
        if (!m_dialog)
            make();
        // show() does nothing on a widget that is already visible. Hiding first makes each opening
        // a real one, with the id set before the form appears.
        m_dialog->hide();
        m_dialog->setDeviceID(int(id));
        m_dialog->show();
    }
    QLineEdit *field(const char *name) const { return child<QLineEdit>(m_dialog.get(), name); }
    QComboBox *box(const char *name) const { return child<QComboBox>(m_dialog.get(), name); }
    QLabel *label(const char *name) const { return child<QLabel>(m_dialog.get(), name); }
    QAbstractButton *button(const QString &text) const { return buttonWithText(m_dialog.get(), text); }
    // Fills an add form that passes every check.
    void fillValid(const QString &name, const QString &address)
    {
        field("DeviceName")->setText(name);
        field("IPorDomain")->setText(address);
    }
    // "Save And Continue": true when the device was written and the form is back at its start.
    bool saveAndContinue()
    {
        // The outcome is read from the list of added devices, because click() returns nothing. A
        // refused save leaves the count as it was, and the result is then false.
        const int before = model(ModelAddedDeviceList)->rowCount();
        button("Save And Continue")->click();
        return model(ModelAddedDeviceList)->rowCount() == before + 1;
    }
    // Reads the id kept under RoleId in the first column of the last row, which relies on new
    // devices being appended. With an empty list it returns 0. After a refused save it still names
    // the previous device, so callers check the save first.
    long lastAdded() const
    {
        QStandardItemModel *added = model(ModelAddedDeviceList);
        return added->rowCount() ? long(added->item(added->rowCount() - 1, 0)->data(RoleId).toLongLong()) : 0;
    }
    // Asks the field's validator about a text without putting it into the field. validate() takes
    // text and cursor by non-const reference, hence the by-value parameter and the local pos. The
    // edit must have a validator, as the pointer is used unchecked.
    QValidator::State check(QLineEdit *edit, QString text) const
    {
        int pos = text.size();
        return edit->validator()->validate(text, pos);
    }

    // Empty until the first open or make.
    std::unique_ptr<CDeviceEditDlg> m_dialog;
};

TEST_F(DeviceEditDialogTest, FrameAndAddModeStart)
{
    // The file sets a port, a user and a password that all differ from what the form shows
    // elsewhere in these tests, so each expectation below tells which source won: 8000 here
    // against 34567 from the vendor.
    m_folder.writeFile("config.ini", "[DeviceLink]\nAutoLogin=false\n[DefaultDeviceInfo]\nDefaultPort=8000\n"
                                     "DefaultUser=operator\nDefaultPwd=p4ss\n");
    // Must run after the file is written and before the dialog is built, otherwise the form would
    // start from the settings loaded earlier.
    CMainIni::initData();
    open(-1);
    EXPECT_EQ(m_dialog->objectName(), "BoxDialog_CDeviceEditDlg");
    // QMargins takes left, top, right and bottom, so the 38 pixels are at the top and the other
    // three sides have 6.
    EXPECT_EQ(m_dialog->contentsMargins(), QMargins(6, 38, 6, 6));
    EXPECT_EQ(m_dialog->windowTitle(), "Add Device");
    EXPECT_TRUE(button("Save And Continue")->isVisible());
    EXPECT_EQ(button("OK")->objectName(), "CommonToolButton");
    EXPECT_EQ(label("labelAddr")->text(), "IP:");
    EXPECT_FALSE(label("labelCloudID")->isVisible());
    EXPECT_EQ(label("labelCloudID")->text(), "CloudID");
    EXPECT_FALSE(box("comboBoxVendor")->isVisible()) << "one vendor: no choice to show";
    // The vendor's port replaces the setting's; user and password come from the settings.
    EXPECT_EQ(field("Port")->text(), "34567");
    EXPECT_EQ(field("UserName")->text(), "operator");
    EXPECT_EQ(field("Password")->text(), "p4ss");
    // The cast proves that the field is the caps lock aware class and not a plain QLineEdit. The
    // assertion stops the test before the pointer is used.
    auto *password = qobject_cast<CCapsLockTipsLineEdit *>(field("Password"));
    ASSERT_NE(password, nullptr);
    EXPECT_FALSE(password->getCapsLockOn());
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    QStringList entries;
    // Text and data are checked together because the login type is the item's data and not its
    // index: Domain is the second entry but carries 6, CloudID is the third and carries 2.
    for (int i = 0; i < box("LoginType")->count(); ++i)
        entries << box("LoginType")->itemText(i) + "=" + box("LoginType")->itemData(i).toString();
    EXPECT_EQ(entries, (QStringList{"IP=0", "Domain=6", "CloudID=2"}));
}

TEST_F(DeviceEditDialogTest, NameLengthCountsBytes)
{
    open(-1);
    struct Case
    {
        QString name;
        bool accepted;
    };
    // fill() without a size keeps the length given to the constructor. The border lies between 63
    // bytes, which pass, and 64, although the notice names 64 as the limit. A count of characters
    // would wrongly let the 22 signs through.
    const Case cases[] = {
        {QString(22, QChar()).fill(Euro[0]), false}, // 66 bytes
        {QString(21, QChar()).fill(Euro[0]), true},  // 63 bytes
        {QString(63, QLatin1Char('a')), true},
    };
    // Each case gets its own address, since an address that is already stored is refused with a
    // notice of its own and would hide the result for the name.
    int address = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        fillValid(c.name, QStringLiteral("10.0.0.%1").arg(address++));
        // Read before the save, because an accepted save empties the form. It shows that the field
        // holds the whole text, so a refusal comes from the save and not from a shortened name.
        EXPECT_EQ(field("DeviceName")->text(), c.name);
        EXPECT_EQ(saveAndContinue(), c.accepted);
        if (!c.accepted)
            EXPECT_EQ(notice(), "Device name Maximum character limit is 64");
        else
            EXPECT_EQ(fieldText(device(lastAdded()).name), c.name);
    }
}

// A long name is not cut to the field's room in silence: the save refuses it with its reason,
// as renaming in the list does, and every refusal puts the operator into the field at fault.
TEST_F(DeviceEditDialogTest, ALongNameOrABadPortIsRefusedInItsField)
{
    open(-1);
    // QApplication::focusWidget() reports a widget of the active window only, so without this the
    // focus checks below could get null.
    QApplication::setActiveWindow(m_dialog.get());
    const QString pasted(270, QLatin1Char('n'));
    fillValid(pasted, QStringLiteral("10.0.0.9"));
    EXPECT_EQ(field("DeviceName")->text(), pasted) << "the field keeps what was pasted";
    // Focus starts in a field that is not at fault. Finding it in the name field afterwards
    // therefore proves that the refusal moved it.
    field("UserName")->setFocus();
    EXPECT_FALSE(saveAndContinue());
    EXPECT_EQ(notice(), "Device name Maximum character limit is 64");
    EXPECT_EQ(QApplication::focusWidget(), field("DeviceName"));

    // An empty port and port 0 are both refused with the same general notice. 34567 shows that the
    // rest of the form is in order, so the port alone caused the refusals.
    const struct
    {
        const char *port;
        bool accepted;
    } ports[] = {{"", false}, {"0", false}, {"34567", true}};
    int n = 0;
    for (const auto &p : ports) {
        SCOPED_TRACE(p.port);
        ++n;
        fillValid(QStringLiteral("Gate %1").arg(n), QStringLiteral("10.0.1.%1").arg(n));
        field("Port")->setText(QLatin1String(p.port));
        // As above, the focus is placed outside the field under test, here in the name, so that
        // the move to Port can be seen.
        field("DeviceName")->setFocus();
        EXPECT_EQ(saveAndContinue(), p.accepted);
        if (!p.accepted) {
            EXPECT_EQ(notice(), "Invalid Param");
            EXPECT_EQ(QApplication::focusWidget(), field("Port"));
        }
    }

    // setText on the address does not fill in the name, unlike typing, so the name is still empty
    // when the save runs.
    fillValid(QString(), QStringLiteral("10.0.2.1"));
    field("Port")->setText("34567");
    EXPECT_FALSE(saveAndContinue());
    EXPECT_EQ(notice(), "Device name is Empty!");
    EXPECT_EQ(QApplication::focusWidget(), field("DeviceName"));
}

TEST_F(DeviceEditDialogTest, ForbiddenCharactersNeverStayInTheName)
{
    open(-1);
    QLineEdit *name = field("DeviceName");
    // Nine characters are tried one at a time, and the name is set back to "Gate" each round so
    // that one failure cannot spoil the next.
    for (const char c : QByteArray("?\\/*\"<>|'")) {
        SCOPED_TRACE(c);
        name->setText("Gate");
        // A key event goes through the path an operator's typing takes. The expected text is the
        // old name: the character is dropped and nothing else in the field changes.
        QTest::keyClick(name, c);
        EXPECT_EQ(name->text(), "Gate");
        EXPECT_EQ(notice(), QString::fromLatin1("Device name can't contains ?\\/*\"<>|'"));
    }
    // The counterpart to the loop: a blank and a digit are let through. setText left the cursor at
    // the end, so they land after "Gate".
    QTest::keyClicks(name, " 2");
    EXPECT_EQ(name->text(), "Gate 2");
}

TEST_F(DeviceEditDialogTest, SaveChecksByLoginType)
{
    open(-1);
    struct Case
    {
        int loginType;
        const char *address;
        const char *cloudId;
        const char *user;
        const char *refusal; // null: written
    };
    const Case cases[] = {
        {0, "", "", "admin", "Input IP!"},
        {0, "1.2.3", "", "admin", "IP format is incorrect !"},
        {0, "1.2.3.256", "", "admin", "IP format is incorrect !"},
        {6, "ab", "", "admin", "The length of the domain name can not be less than 3!"},
        {6, "abc", "", "admin", nullptr},
        {2, "", "0123456789A", "admin", "Wrong serial format!"},
        {2, "", "0123456789AB", "admin", nullptr},
        {0, "10.1.1.1", "", "", "User name is Empty!"},
        {0, "10.1.1.1", "", "admin", nullptr},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.loginType) + " " + c.address + " " + c.cloudId);
        m_dialog->setCurLoginType(c.loginType);
        // The number grows with refused cases too, so no name is used twice and a name clash
        // cannot stand in for the refusal under test.
        field("DeviceName")->setText(QStringLiteral("Device %1").arg(++n));
        field("IPorDomain")->setText(c.address);
        field("CloudID")->setText(c.cloudId);
        // Set on each round, because a written device puts the user name back to its default while
        // a refused one leaves the last value standing.
        field("UserName")->setText(c.user);
        const bool written = saveAndContinue();
        EXPECT_EQ(written, c.refusal == nullptr);
        if (c.refusal) {
            EXPECT_EQ(notice(), c.refusal);
            EXPECT_EQ(field("IPorDomain")->text(), c.address) << "fields stay as typed";
            continue;
        }
        // The record is read back from the store, as the form is already empty by now.
        const Tulmo_DeviceInfo stored = device(lastAdded());
        if (c.loginType == 2) {
            // The form takes the 12 characters alone, and the stored serial has "_000000000000"
            // added behind them.
            EXPECT_EQ(fieldText(stored.serial), "0123456789AB_000000000000");
            EXPECT_EQ(stored.loginType, 2);
        } else {
            EXPECT_EQ(fieldText(stored.address), c.address);
            EXPECT_EQ(stored.loginType, 0) << "a domain is stored by address";
            EXPECT_EQ(stored.analogChannels, 1);
            EXPECT_EQ(stored.deviceType, 2);
        }
    }
}

TEST_F(DeviceEditDialogTest, VendorChoiceSetsPortRowsAndWhatIsPassed)
{
    open(-1);
    // By default the vendor box is hidden. With this value it shows six entries, in the fixed
    // order checked below.
    m_dialog->setVendorCap(0x7F);
    QComboBox *vendor = box("comboBoxVendor");
    QStringList names;
    for (int i = 0; i < vendor->count(); ++i)
        names << vendor->itemText(i);
    EXPECT_EQ(names, (QStringList{"ZK", "HK", "DH", "Onvif", "Quon", "iCatch"}));
    EXPECT_TRUE(vendor->isVisible());

    // A port typed by hand must not survive a change of vendor, so a value that belongs to none of
    // the vendors is put in first.
    field("Port")->setText("1234");
    vendor->setCurrentIndex(vendor->findText("HK"));
    EXPECT_EQ(field("Port")->text(), "8000") << "also after the operator edited the port";
    EXPECT_FALSE(box("comboBoxDeviceType")->isVisible());

    vendor->setCurrentIndex(vendor->findText("Onvif"));
    EXPECT_EQ(field("Port")->text(), "80");
    EXPECT_TRUE(box("comboBoxDeviceType")->isVisible());
    EXPECT_TRUE(field("lineEditChannelNum")->isVisible());
    QComboBox *type = box("comboBoxDeviceType");
    type->setCurrentIndex(type->findText("IPC"));
    // The range for the channel number depends on the device type: an IPC refuses 2, a DVR takes
    // up to 64. The refusals are tested as "not Acceptable", which leaves open whether the
    // validator says Intermediate or Invalid.
    EXPECT_NE(check(field("lineEditChannelNum"), "2"), QValidator::Acceptable);
    type->setCurrentIndex(type->findText("DVR"));
    EXPECT_EQ(check(field("lineEditChannelNum"), "64"), QValidator::Acceptable);
    EXPECT_NE(check(field("lineEditChannelNum"), "65"), QValidator::Acceptable);

    field("lineEditChannelNum")->setText("8");
    fillValid("Onvif DVR", "10.2.0.1");
    // An assertion, because after a failed save lastAdded would name some other device and the
    // checks below would be about the wrong record.
    ASSERT_TRUE(saveAndContinue());
    Tulmo_DeviceInfo stored = device(lastAdded());
    // The stored vendor is not the position in the box: Onvif is at index 3 and is stored as 1, DH
    // is at index 2 and is stored as 3.
    EXPECT_EQ(stored.vendor, 1);
    EXPECT_EQ(stored.analogChannels, 8);
    EXPECT_EQ(stored.deviceType, 0);

    // The vendor is chosen before the form is filled. Its port, 37777, is left untouched and must
    // reach the store.
    vendor->setCurrentIndex(vendor->findText("DH"));
    fillValid("DH camera", "10.2.0.2");
    // The same 8 that was stored for the Onvif recorder is entered again, so that a stored 1
    // proves the field was ignored for this vendor.
    field("lineEditChannelNum")->setText("8");
    ASSERT_TRUE(saveAndContinue());
    stored = device(lastAdded());
    EXPECT_EQ(stored.vendor, 3);
    EXPECT_EQ(stored.port, 37777);
    EXPECT_EQ(stored.analogChannels, 1) << "other vendors pass one channel";
    EXPECT_EQ(stored.deviceType, 2);
}

TEST_F(DeviceEditDialogTest, NameFollowsTheTypedAddressOnlyWhileAdding)
{
    open(-1);
    // Both pointers are used to the end of the test. That works because open keeps the same dialog
    // even when it switches from adding to editing.
    QLineEdit *address = field("IPorDomain");
    QLineEdit *name = field("DeviceName");
    QTest::keyClicks(address, "192.168.1.10");
    EXPECT_EQ(name->text(), "192.168.1.10");
    QTest::keyClick(address, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), "192.168.1.10");
    QTest::keyClick(address, '0');
    EXPECT_EQ(name->text(), "192.168.1.10");
    QTest::keyClick(address, '0');
    EXPECT_EQ(name->text(), "192.168.1.100");

    // A name the operator chose does not match the address, so typing a new address must leave it
    // alone.
    name->setText("Gate");
    address->clear();
    QTest::keyClicks(address, "10.0.0.1");
    EXPECT_EQ(name->text(), "Gate");

    // The device is stored while the dialog is still open for adding. The open that follows loads
    // it and turns the form to editing, where the name stays put.
    const long id = addDevice("Stored", "10.0.0.9");
    open(id);
    address->clear();
    QTest::keyClicks(address, "10.0.0.99");
    EXPECT_EQ(name->text(), "Stored");
}

TEST_F(DeviceEditDialogTest, SaveAndContinueStartsAgainForTheNextDevice)
{
    const long lobby = addGroup("Lobby");
    open(-1);
    // The id is matched against the items' data. QVariant has no constructor for long, so passing
    // it without the cast would be ambiguous.
    box("Group")->setCurrentIndex(box("Group")->findData(qlonglong(lobby)));
    fillValid("First", "10.3.0.1");
    // Port, password and group are given values other than the defaults, so that the checks after
    // the save can tell a form that was reset from one that was left alone.
    field("Port")->setText("4000");
    field("Password")->setText("secret");
    ASSERT_TRUE(saveAndContinue());
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_EQ(device(lastAdded()).groupId, lobby);
    EXPECT_EQ(device(lastAdded()).port, 4000);
    EXPECT_EQ(field("DeviceName")->text(), "");
    EXPECT_EQ(field("IPorDomain")->text(), "");
    EXPECT_EQ(field("Port")->text(), "34567");
    EXPECT_EQ(field("UserName")->text(), "admin");
    EXPECT_EQ(field("Password")->text(), "");
    EXPECT_EQ(box("Group")->currentIndex(), 0);
}

TEST_F(DeviceEditDialogTest, EditShowsTheRowsOfTheStoredLoginType)
{
    struct Case
    {
        long id;
        const char *addressLabel; // null: the address row is hidden
        const char *entry;
        bool port, cloudId, ipv6;
    };
    // 300 is more than an IPv4 part can hold, so the dialog shows this one as a domain. Domains
    // are stored with the login type of addresses, and the text is what tells them apart.
    const long domain = addDevice("Odd", "10.0.0.300");
    const long ip = addDevice("Plain", "10.0.0.30");
    const long cloud = m_facade->addDevice(0, 2, QString(), 34567, "0123456789AB_000000000000", "admin", "", "Cloud",
                                           0, 1, 2, 1);
    const long ipv6 = addDevice("Six", "fe80::1");
    // The cases run on one dialog, so each opening must also bring back rows that the one before
    // had hidden, as when CloudID follows IP.
    const Case cases[] = {
        {domain, "Domain:", "Domain", true, false, false},
        {ip, "IP:", "IP", true, false, false},
        {cloud, nullptr, "CloudID", false, true, false},
        {ipv6, nullptr, nullptr, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        open(c.id);
        EXPECT_EQ(m_dialog->windowTitle(), "Edit Device");
        EXPECT_FALSE(button("Save And Continue")->isVisible());
        EXPECT_EQ(field("IPorDomain")->isVisible(), c.addressLabel != nullptr);
        if (c.addressLabel)
            EXPECT_EQ(label("labelAddr")->text(), c.addressLabel);
        if (c.entry)
            EXPECT_EQ(box("LoginType")->currentText(), c.entry);
        EXPECT_EQ(field("Port")->isVisible(), c.port);
        EXPECT_EQ(field("CloudID")->isVisible(), c.cloudId);
        EXPECT_EQ(field("lineEditIPV6Address")->isVisible(), c.ipv6);
    }
    // The dialog still shows the last case here. Going from this IPv6 device back to adding must
    // restore the address and port rows and the "IP:" label.
    EXPECT_EQ(field("lineEditIPV6Address")->text(), "fe80::1");
    EXPECT_EQ(field("DeviceName")->text(), "Six");
    open(-1);
    EXPECT_TRUE(field("IPorDomain")->isVisible());
    EXPECT_TRUE(field("Port")->isVisible());
    EXPECT_EQ(label("labelAddr")->text(), "IP:");
}

TEST_F(DeviceEditDialogTest, EditWritesTheFormAndKeepsWhatNoEntryShows)
{
    const long lobby = addGroup("Lobby");
    const long plain = addDevice("Plain", "10.0.0.30");
    open(plain);
    field("DeviceName")->setText("Renamed");
    // Switches the form to a domain before the address is set. The store still gets login type 0,
    // as it does when a domain is added.
    m_dialog->setCurLoginType(6);
    field("IPorDomain")->setText("cam.example");
    field("Port")->setText("4001");
    box("Group")->setCurrentIndex(box("Group")->findData(qlonglong(lobby)));
    button("OK")->click();
    EXPECT_FALSE(m_dialog->isVisible());
    Tulmo_DeviceInfo stored = device(plain);
    EXPECT_EQ(fieldText(stored.name), "Renamed");
    EXPECT_EQ(fieldText(stored.address), "cam.example");
    EXPECT_EQ(stored.loginType, 0);
    EXPECT_EQ(stored.port, 4001);
    EXPECT_EQ(stored.groupId, lobby);
    EXPECT_EQ(model(ModelAddedDeviceList)->item(0, 1)->text(), "Renamed") << "the list shows the edit";

    // A vendor of the search and a login by UUID have no entries; an edit keeps both.
    const long searched = addDevice("Found", "10.0.0.31", 0, 8);
    // Login type 4 with the UUID in the serial argument. The box offers only 0, 6 and 2, so the
    // form has no entry to show for it.
    const long uuid = m_facade->addDevice(0, 4, QString(), 34567, "UUID-1234", "admin", "", "By UUID", 0, 1, 2, 1);
    // Only the name is changed in each round. Vendor and login type must come through the save
    // from the stored record, since the form cannot supply them.
    for (long id : {searched, uuid}) {
        SCOPED_TRACE(id);
        open(id);
        field("DeviceName")->setText("Edited " + QString::number(id));
        button("OK")->click();
        EXPECT_EQ(fieldText(device(id).name), "Edited " + QString::number(id));
    }
    EXPECT_EQ(device(searched).vendor, 8);
    EXPECT_EQ(device(uuid).loginType, 4);
    EXPECT_EQ(fieldText(device(uuid).serial), "UUID-1234");

    // A device whose login type is left alone (-1) keeps it and its serial.
    Tulmo_DeviceInfo alone = device(plain);
    // The record is a copy of the stored one, so writing it back changes just the login type and
    // the serial.
    alone.loginType = -1;
    tarvik::copyTextField(alone.serial, "SERIAL-9");
    ASSERT_GE(m_facade->editDevice(plain, &alone), 0);
    open(plain);
    // Text placed in the cloud id field must not replace the serial of a device whose login type
    // is -1.
    field("CloudID")->setText("OTHER");
    button("OK")->click();
    EXPECT_EQ(device(plain).loginType, -1);
    EXPECT_EQ(fieldText(device(plain).serial), "SERIAL-9");
}

TEST_F(DeviceEditDialogTest, RefusalsNameTheirReason)
{
    addDevice("Taken", "10.0.0.1");
    open(-1);
    // One thing clashes at a time: first the name is taken and the address free, then the other
    // way round, so each notice has a single cause.
    fillValid("Taken", "10.0.0.2");
    field("Port")->setText(QString::number(m_port));   // the port the fixture's devices have
    EXPECT_FALSE(saveAndContinue());
    EXPECT_EQ(notice(), "Device Name Is Exist");
    fillValid("Other", "10.0.0.1");
    field("Port")->setText(QString::number(m_port));
    EXPECT_FALSE(saveAndContinue());
    EXPECT_EQ(notice(), "Device IP Is Exist");

    // The same clashes while editing another device: the dialog stays, nothing is written.
    const long other = addDevice("Other", "10.0.0.3");
    // In each row the device keeps one value of its own, its address or its name, which must not
    // count as a clash with itself. A taken name is worded differently here than when adding,
    // while the notice for a taken address is the same.
    const struct
    {
        const char *name, *address, *refusal;
    } edits[] = {{"Taken", "10.0.0.3", "Device is exist!"}, {"Other", "10.0.0.1", "Device IP Is Exist"}};
    for (const auto &e : edits) {
        SCOPED_TRACE(e.refusal);
        // Loads the stored values again, so the second round does not start from the refused input
        // of the first.
        open(other);
        fillValid(e.name, e.address);
        field("Port")->setText(QString::number(m_port));
        button("OK")->click();
        EXPECT_EQ(notice(), e.refusal);
        EXPECT_TRUE(m_dialog->isVisible());
        EXPECT_EQ(fieldText(device(other).name), "Other");
        EXPECT_EQ(fieldText(device(other).address), "10.0.0.3");
    }
}

TEST_F(DeviceEditDialogTest, FailedReadClearsTheFormAndSavesNothing)
{
    const long id = addDevice("Plain", "10.0.0.30");
    open(id);
    ASSERT_EQ(field("DeviceName")->text(), "Plain");
    // No device has this id. A good device was opened just before, so any value the failed read
    // left standing would be visible.
    open(id + 50);
    EXPECT_EQ(notice(), "Read Device Info Error!");
    EXPECT_EQ(field("DeviceName")->text(), "") << "nothing of the device shown before";
    EXPECT_EQ(field("IPorDomain")->text(), "");
    EXPECT_FALSE(field("DeviceName")->isEnabled());
    EXPECT_FALSE(button("OK")->isEnabled());
    EXPECT_TRUE(button("Cancel")->isEnabled());
    // Return normally saves. With the form disabled it must neither close the dialog nor store a
    // device.
    QTest::keyClick(m_dialog.get(), Qt::Key_Return);
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_EQ(model(ModelAddedDeviceList)->rowCount(), 1);
    button("Cancel")->click();
    EXPECT_FALSE(m_dialog->isVisible());
    open(id);
    EXPECT_TRUE(field("DeviceName")->isEnabled()) << "the next opening starts enabled";
}

TEST_F(DeviceEditDialogTest, ReturnSavesAndEscapeDoesNothing)
{
    open(-1);
    fillValid("Keyed", "10.4.0.1");
    // A QDialog closes on Escape by default, but this one must stay open so that typed input is
    // not lost.
    QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(m_dialog->isVisible());
    field("IPorDomain")->setFocus();
    // The key goes to the line edit and not to the dialog itself, which shows that Return saves
    // while the cursor is in a field.
    QTest::keyClick(field("IPorDomain"), Qt::Key_Return);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(fieldText(device(lastAdded()).name), "Keyed");
}

TEST_F(DeviceEditDialogTest, FieldValidators)
{
    open(-1);
    struct Case
    {
        const char *field;
        int loginType; // for the address field
        const char *text;
        QValidator::State state;
    };
    // Invalid means the keystroke is refused, Intermediate that the text may still grow into a
    // good one. The save has its own rules: it writes the domain "abc", although "camera" is only
    // Intermediate here.
    const Case cases[] = {
        {"lineEditIPV6Address", 0, "::1", QValidator::Acceptable},
        {"lineEditIPV6Address", 0, "fe80::1%en0", QValidator::Acceptable},
        {"lineEditIPV6Address", 0, "::ffff:192.168.1.1", QValidator::Acceptable},
        {"lineEditIPV6Address", 0, "2001:db8:0:0:0:0:2:1", QValidator::Acceptable},
        {"lineEditIPV6Address", 0, "::ffff:192.168.1.256", QValidator::Invalid},
        {"lineEditIPV6Address", 0, "12345::", QValidator::Invalid},
        {"IPorDomain", 6, "a_b", QValidator::Invalid},
        {"IPorDomain", 6, "a b", QValidator::Invalid},
        {"IPorDomain", 6, "camera", QValidator::Intermediate},
        {"IPorDomain", 6, "cam.example.org", QValidator::Acceptable},
        {"IPorDomain", 0, "1.2.3", QValidator::Intermediate},
        {"IPorDomain", 0, "1.2.3.4", QValidator::Acceptable},
        {"IPorDomain", 0, "1.2.3.400", QValidator::Invalid},
        {"Port", 0, "65535", QValidator::Acceptable},
        {"Port", 0, "65536", QValidator::Intermediate}, // typed, never acceptable
        {"CloudID", 0, "0a1B2c", QValidator::Acceptable},
        {"CloudID", 0, "xyz", QValidator::Invalid},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        // The address field has different rules for IP and for domain, so the login type must be
        // set before its validator is asked. The other fields are listed with 0.
        m_dialog->setCurLoginType(c.loginType);
        EXPECT_EQ(check(field(c.field), QString::fromLatin1(c.text)), c.state);
    }
    EXPECT_EQ(field("CloudID")->maxLength(), 16);
    EXPECT_EQ(field("Port")->maxLength(), 5);
}

TEST_F(DeviceEditDialogTest, GroupListWidthFollowsTheLongestName)
{
    open(-1);
    EXPECT_EQ(box("Group")->view()->minimumWidth(), 250);
    // Names of one repeated letter give exact lengths. 26 characters widen the list from 250 to
    // 350 pixels, and 56 to 650, with the shorter group still present. The list is filled at each
    // opening, hence the open after each new group.
    addGroup(QString(26, QLatin1Char('g')));
    open(-1);
    EXPECT_EQ(box("Group")->view()->minimumWidth(), 350);
    addGroup(QString(56, QLatin1Char('h')));
    open(-1);
    EXPECT_EQ(box("Group")->view()->minimumWidth(), 650);
    // The default group stays first however many groups are added, which is why index 0 stands for
    // it after a save.
    EXPECT_EQ(box("Group")->itemText(0), "Default Group");
}

} // namespace
