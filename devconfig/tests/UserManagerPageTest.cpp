// The user manager page and its add-user and delete-group dialogs against a real simulated
// recorder: the table, the limits, the refusals that send nothing, the changes the device
// applies, the one refresh after a success, and results or answers of another binding.
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "ConfigFixture.h"
#include "LoopbackRelay.h"
#include "ModalAnswerer.h"
#include "Typing.h"
#include "core/CMainIni.h"
#include "platform/common/cipher/Md5.h"
#include "devconfig/account/CUserManagerAddGroup.h"
#include "devconfig/account/CUserManagerAddUser.h"
#include "devconfig/account/CUserManagerModifyPassword.h"
#include "devconfig/account/CUserManagerModifyUser.h"
#include "devconfig/account/CUserManagerSafeQuestion.h"
#include "devconfig/account/CUserManagerConfig.h"
#include "devconfig/account/CUserManagerDeleteGroup.h"
#include "facade/tests/FacadeFixture.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CUserManagerAddGroup.h"
#include "ui_CUserManagerAddUser.h"
#include "ui_CUserManagerModifyPassword.h"
#include "ui_CUserManagerModifyUser.h"
#include "ui_CUserManagerSafeQuestion.h"
#include "ui_CUserManagerConfig.h"
#include "ui_CUserManagerDeleteGroup.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::LoopbackRelay;
using tarvik::test::ModalAnswerer;
using tarvik::test::processEvents;
using tarvik::test::typeText;
using tarvik::test::waitFor;

namespace {

constexpr int kUserManager = 36;
// What a change tried without a current record answers. Tests compare it in full, so that another
// refusal cannot pass for this one.
const QString kNotRead =
    QStringLiteral("Save Config The settings shown were not read from this device: nothing was saved");

// Clears the field and copies at most N - 1 bytes, so the text stays terminated and the bytes
// behind it are zero. In a field of 32 a text of 40 bytes is cut to 31.
template <size_t N>
void put(char (&field)[N], const QByteArray &text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.constData(), size_t(qMin(int(N) - 1, text.size())));
}

// An account list as a device keeps it: "admin" and users u2.. in "user", groups "admin",
// "user" and spare1.. without users; `reported` users counted whatever the list holds.
QByteArray keptList(int users, int groups, int reported)
{
    // Starts as zeros, so counts and entries that are not set below read as empty. The struct is
    // laid over the byte array because the simulator is given raw record bytes.
    QByteArray bytes(int(sizeof(_USER_MANAGE_INFO)), '\0');
    auto *list = reinterpret_cast<_USER_MANAGE_INFO *>(bytes.data());
    for (const char *right : {"Monitor_01", "Replay_01", "SysInfo"})
        put(list->rightList[list->rightCount++], right);
    for (int g = 0; g < groups; ++g) {
        _USER_GROUP_INFO &group = list->groupList[g];
        // Numbering starts behind the two fixed groups: entry 2 is "spare1", so 6 groups end with
        // "spare4" and 49 with "spare47".
        put(group.groupName, g == 0 ? "admin" : g == 1 ? "user" : "spare" + QByteArray::number(g - 1));
        group.rightCount = g == 3 ? 0 : 2;   // spare2 has no rights
        // Both rights are written for "spare2" as well; its count of 0 alone says that it has
        // none.
        put(group.rights[0], "Monitor_01");
        put(group.rights[1], "SysInfo");
    }
    list->groupCount = groups;
    // Stops at the size of the array whatever the caller asks for, while the count stored below
    // may be larger.
    for (int u = 0; u < qMin(users, int(Tulmo_AccountMaxUsers)); ++u) {
        _USER_INFO &user = list->userList[u];
        // The number is the entry plus one, so entry 57, the last of 58 users, is "u58".
        put(user.userName, u == 0 ? "admin" : "u" + QByteArray::number(u + 1));
        put(user.groupName, u == 0 ? "admin" : "user");
        user.rightCount = 1;
        put(user.rights[0], "Monitor_01");
        user.reserved = u == 0;
    }
    // Kept apart from the number of entries filled, so that a list can claim 70 users and hold 60.
    list->userCount = reported;
    return bytes;
}

// Drives the modal dialog that is open: each step runs at every poll until it says it is done.
// A step that never ends rejects the dialog and fails the test, so nothing blocks.
class ModalScript
{
public:
    using Step = std::function<bool(QDialog *)>;
    // The handler captures this object, so the script must stay where it was made and live as long
    // as the dialog it drives. Tests create it as a local just before the click that opens the
    // dialog; the click returns once the dialog has closed.
    explicit ModalScript(std::vector<Step> steps)
        : m_steps(std::move(steps))
    {
        ModalAnswerer::instance().setDialogHandler([this](QWidget *modal) {
            auto *dialog = qobject_cast<QDialog *>(modal);
            // False tells the handler's caller that the script has not dealt with this widget.
            if (!dialog)
                return false;
            // Started at the first poll that sees a dialog, so the time before it opens does not
            // count. A finished step restarts it, which gives the next step its own 30 seconds.
            if (!m_clock.isValid())
                m_clock.start();
            // A bound for the device's answers on a loaded, sanitized run, not a time they must keep.
            if (m_clock.elapsed() > 30000) {
                ADD_FAILURE() << "the dialog is still open after step " << m_next;
                // Ends the dialog's event loop; without it the click that opened the dialog would
                // never return and the test would hang.
                dialog->reject();
                return true;
            }
            // After the last step the dialog ends on its own, on the device's answer.
            if (m_next < m_steps.size() && m_steps[m_next](dialog)) {
                ++m_next;
                m_clock.restart();
            }
            return true;
        });
    }
    // Takes the handler out again, since it would otherwise be called with a pointer to a
    // destroyed script.
    ~ModalScript() { ModalAnswerer::instance().setDialogHandler(nullptr); }
    // Equal to the number of steps only if the dialog stayed open long enough for the last one; a
    // dialog that closed early leaves the count short.
    size_t stepsDone() const { return m_next; }

private:
    std::vector<Step> m_steps;
    size_t m_next = 0;
    QElapsedTimer m_clock;
};

// Works on a copy because MD5Encrypt wants a writable pointer. It gets no length, so it relies on
// the zero that QByteArray keeps behind its data. The result is 8 raw bytes, not hex text.
QByteArray digestOf(const QByteArray &text)
{
    QByteArray bytes = text;
    signed char out[8] = {};
    MD5Encrypt(out, reinterpret_cast<unsigned char *>(bytes.data()));
    return QByteArray(reinterpret_cast<const char *>(out), 8);
}

QString notice()
{
    return FancyMessageBox::Instance()->text();
}

// Replaces the last message by a marker, so that a text left from an earlier step cannot satisfy a
// later check. A notice() of "-" afterwards means that nothing was shown since.
void clearNotice()
{
    FancyMessageBox::showMessage(QStringLiteral("-"));
}

// Holds its own copy of the text, since the step runs long after the call that made it has
// returned.
ModalScript::Step waitNotice(const QString &text)
{
    return [text](QDialog *) { return notice() == text; };
}

} // namespace

class UserManagerPageTest : public ConfigTest
{
protected:
    // Sets up four recorders that differ in what the tests need: 1 with the simulator's own four
    // accounts, 2 with 59 users and 49 groups, 3 with 58 users and odd groups, 4 with a count
    // above what its list holds. They must be described in full before startDevsim().
    void SetUp() override
    {
        ConfigTest::SetUp();
        Devsim::Options options = Devsim::withoutVideo();
        options.devices = 4;
        options.channels = 2;
        options.password = QStringLiteral("Owner-pw-1");
        options.kept.append({2, 54, -1, keptList(59, 49, 59)});
        // Device 3's last user belongs to a group that is gone, and its group "user" holds a right
        // the device does not list.
        QByteArray third = keptList(58, 6, 58);
        // The changes are made before the append. Afterwards the list in the options shares these
        // bytes, and writing through this pointer would bypass the copy on write.
        auto *list = reinterpret_cast<_USER_MANAGE_INFO *>(third.data());
        put(list->userList[57].groupName, "gone");
        put(list->groupList[1].rights[2], "Gone_01");
        // Raised from 2 to 3 so that the added right counts as held by the group; the name alone
        // would be ignored.
        list->groupList[1].rightCount = 3;
        options.kept.append({3, 54, -1, third});
        // Recorder 1 has both abilities and recorder 2 has 176 without 199, which gives the
        // safe-question window with and without its contact boxes. Recorder 3 gets neither here,
        // only the value behind its nine questions.
        options.profiles.insert(1, Devsim::Profile().setAbility(176).setAbility(199));
        options.profiles.insert(2, Devsim::Profile().setAbility(176).setAbility(199, false));
        options.profiles.insert(3, Devsim::Profile().setInt(75, -1, 0, 9));
        options.kept.append({4, 54, -1, keptList(60, 2, 70)});
        startDevsim(options);
        // The answerer is one shared object, so a "Yes" or "No" set by an earlier test would still
        // be in force here.
        ModalAnswerer::instance().resetAnswer();
    }
    void TearDown() override
    {
        ModalAnswerer::instance().resetAnswer();
        ConfigTest::TearDown();
    }

    // Devices are numbered from 1, as in the simulator's commands, while m_devices starts at 0.
    // Opening another device gives back the same page object with a new binding, which several
    // tests assert.
    CUserManagerConfig *open(int device, int channel = -1)
    {
        return openPage<CUserManagerConfig>(m_devices[device - 1], channel, kUserManager);
    }
    static QStringList column(const CUserManagerConfig *page, int column)
    {
        QStringList texts;
        for (int r = 0; r < page->model()->rowCount(); ++r)
            texts << page->model()->item(r, column)->text();
        return texts;
    }
    // Finds the row by the name in column 1, so tests do not depend on the order. The old
    // selection goes first, which leaves nothing selected when the user is missing. The assertion
    // ends this helper only; the calling test goes on.
    static void select(CUserManagerConfig *page, const QString &user)
    {
        page->form()->tableViewUser->clearSelection();
        const int row = column(page, 1).indexOf(user);
        ASSERT_GE(row, 0) << qPrintable(user);
        page->form()->tableViewUser->selectRow(row);
    }
    // Asks the device itself, not the page's copy. The pointer leads into m_list, which the next
    // call replaces, so whatever is needed longer must be copied first.
    const _USER_MANAGE_INFO *deviceList(int device)
    {
        m_list = deviceRecord(m_devices[device - 1], 54, -1);
        return reinterpret_cast<const _USER_MANAGE_INFO *>(m_list.constData());
    }
    // The names of the device's users, or of its groups.
    QStringList deviceNames(int device, bool groups)
    {
        const _USER_MANAGE_INFO *list = deviceList(device);
        QStringList names;
        // The count from the device is clamped before it is used as a loop bound: 70 users become
        // 60, a negative count becomes 0.
        const int count = groups ? Tulmo_AccountEntries(list->groupCount, Tulmo_AccountMaxGroups)
                                 : Tulmo_AccountEntries(list->userCount, Tulmo_AccountMaxUsers);
        for (int i = 0; i < count; ++i)
            names << QString::fromLocal8Bit(groups ? list->groupList[i].groupName : list->userList[i].userName);
        return names;
    }
    QStringList deviceUsers(int device) { return deviceNames(device, false); }
    QStringList deviceGroups(int device) { return deviceNames(device, true); }
    void control(const QString &command) { ASSERT_EQ(m_devsim->control(command), QStringLiteral("OK")); }
    // Looks at both counters in one poll because a successful save is followed by a read. The page
    // is at rest only when neither is under way.
    bool settled() { return waitFor([&] { return frame()->pendingReadCount() == 0 && frame()->pendingSaveCount() == 0; }); }

    QByteArray m_list;
};

TEST(UserManagerTablesTest, RightTextsAndListCounts)
{
    const STR_RIGHT_LANGUAGE table = account::rightLanguage();
    // Names and texts are two lists joined by index, so they must have the same length.
    ASSERT_EQ(table.rightNames.size(), 100);
    ASSERT_EQ(table.rightTexts.size(), 100);
    EXPECT_EQ(table.rightNames.indexOf(QStringLiteral("Monitor_32")), 45);
    const QString longest = QString(31, QLatin1Char('R'));
    // A right missing from the table is shown under its own name and not dropped; the last row
    // tries this with a name as long as a 32-byte field can hold.
    const struct
    {
        const char *name;
        QString right;
        QString shown;
    } rights[] = {
        {"a known key", QStringLiteral("PTZControl"), QStringLiteral("PTZControl")},
        {"a right the table does not know", QStringLiteral("FaceLibrary"), QStringLiteral("FaceLibrary")},
        {"a 31-byte name", longest, longest},
    };
    for (const auto &r : rights) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(account::rightDisplayText(table, r.right), r.shown);
    }
    STR_RIGHT_LANGUAGE translated = table;
    // Changes the text at the index of the name, which shows that the lookup goes from the name's
    // place in one list to the same place in the other.
    translated.rightTexts[table.rightNames.indexOf(QStringLiteral("PTZControl"))] = QStringLiteral("PTZ");
    EXPECT_EQ(account::rightDisplayText(translated, QStringLiteral("PTZControl")), QStringLiteral("PTZ"));

    const struct
    {
        int count;
        int read;
    } counts[] = {{70, 60}, {60, 60}, {0, 0}, {-1, 0}};
    for (const auto &c : counts)
        EXPECT_EQ(Tulmo_AccountEntries(c.count, Tulmo_AccountMaxUsers), c.read) << c.count;

    EXPECT_TRUE(account::fitsField(QString(31, QLatin1Char('a')), 32));
    // The field needs a byte for the terminating zero: 31 characters fit into 32, 32 do not. What
    // counts is bytes, so 11 euro signs of 3 bytes each are too long as well.
    EXPECT_FALSE(account::fitsField(QString(32, QLatin1Char('a')), 32));
    EXPECT_FALSE(account::fitsField(QString(11, QChar(0x20AC)), 32)) << "33 bytes in the local 8-bit form";
}

TEST_F(UserManagerPageTest, TableListsTheDeviceUsersAndHidesDefaultOnAChannel)
{
    // The third row goes back to channel -1, so "default" must reappear and not stay hidden from
    // the round before.
    const struct
    {
        int channel;
        QStringList users;
    } rows[] = {
        {-1, {"admin", "guest", "default", "operator"}},
        {0, {"admin", "guest", "operator"}},
        {-1, {"admin", "guest", "default", "operator"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.channel);
        // The page stays when a channel of a small recorder is bound, and reads for the channel.
        CUserManagerConfig *page = open(1);
        ASSERT_NE(page, nullptr);
        // Binds by the frame's own signal, the way a choice of device and channel reaches the
        // page, and then waits for the read which that starts.
        emit frame()->bindDeviceChannel(m_devices[0], row.channel);
        ASSERT_TRUE(waitForAnswer(page));
        ASSERT_EQ(page->channel(), row.channel);
        EXPECT_EQ(column(page, 1), row.users);
        // The numbers count the rows shown, not the entries of the list: with "default" left out,
        // "operator" is number 3 although it is the fourth entry.
        QStringList numbers;
        for (int n = 1; n <= row.users.size(); ++n)
            numbers << QString::number(n);
        EXPECT_EQ(column(page, 0), numbers) << "numbers without a gap";
        EXPECT_EQ(column(page, 2).first(), QStringLiteral("admin"));
        EXPECT_EQ(page->model()->item(1, 0)->toolTip(), QStringLiteral("guest"));
        EXPECT_EQ(page->model()->item(1, 0)->statusTip(), QStringLiteral("user"));
        EXPECT_TRUE(page->form()->toolButtonModPassword->isHidden());
        // Compared with the ability the page itself goes by, so the check holds whether or not the
        // bound device has it.
        EXPECT_EQ(page->form()->btnSafeQuestion->isHidden(), !CConfigPageBase::_commonInfo.ability(176));
        EXPECT_TRUE(page->form()->toolButtonAddUser->isEnabled());
        EXPECT_TRUE(page->form()->toolButtonDeleteUser->isEnabled());
        EXPECT_TRUE(page->form()->toolButtonDeleteGroup->isEnabled());
        EXPECT_TRUE(page->form()->toolButtonModUser->isEnabled());
        EXPECT_TRUE(page->form()->toolButtonAddGroup->isEnabled());
    }
}

TEST_F(UserManagerPageTest, LimitsCountTheListAsReceived)
{
    // 58 users are the most with which the dialog still opens; 59 are refused. The last device is
    // refused by its reported 70, although its table has 60 rows.
    const struct
    {
        const char *name;
        int device;
        int rows;
        bool opens;
    } rows[] = {
        {"59 users", 2, 59, false},
        {"58 users", 3, 58, true},
        {"70 reported, 60 listed", 4, 60, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CUserManagerConfig *page = open(row.device);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->model()->rowCount(), row.rows);
        bool opened = false;
        // Runs only if the dialog opens and closes it at once. When the page refuses, no dialog
        // appears, the click returns and `opened` stays false.
        ModalScript script({[&](QDialog *dialog) {
            opened = dialog == page->addUserDialog();
            dialog->reject();
            return true;
        }});
        clearNotice();
        page->form()->toolButtonAddUser->click();
        EXPECT_EQ(opened, row.opens);
        if (!row.opens)
            EXPECT_EQ(notice(), QStringLiteral("The number of users isn't more than 60 !"));
    }
    CUserManagerConfig *page = open(2);
    clearNotice();
    // Called directly on the device with 49 groups; the refusal has to come before a dialog opens,
    // as no script is there to close one.
    page->onAddGroup();
    EXPECT_EQ(notice(), QStringLiteral("The number of groups isn't more than 50 !")) << "49 groups";
}

TEST_F(UserManagerPageTest, DeleteUserRefusalsSendNothing)
{
    CUserManagerConfig *page = open(1);
    ASSERT_NE(page, nullptr);
    const struct
    {
        const char *name;
        QString user;   // empty: nothing selected
        QString notice;
    } rows[] = {
        {"nothing selected", QString(), QStringLiteral("Please Select One User!")},
        {"admin", QStringLiteral("admin"), QStringLiteral("Admin are not allowed to delete!")},
        {"answered No", QStringLiteral("guest"), QStringLiteral("-")},
    };
    // Holds for the whole table. The first two rows must be refused before the question is asked,
    // so the answer matters in the third alone.
    ModalAnswerer::instance().setAnswerText(QStringLiteral("No"));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        page->form()->tableViewUser->clearSelection();
        if (!row.user.isEmpty())
            select(page, row.user);
        clearNotice();
        // Taking the texts also empties the record, so the count after the click belongs to this
        // row.
        ModalAnswerer::instance().takeSeenTexts();
        page->form()->toolButtonDeleteUser->click();
        EXPECT_EQ(notice(), row.notice);
        EXPECT_EQ(frame()->pendingSaveCount(), 0);
        // A notice of "-" means that the page did not refuse by itself, so exactly one question
        // was seen; with a refusal there must be none.
        EXPECT_EQ(ModalAnswerer::instance().takeSeenTexts().size(), row.notice == QLatin1String("-") ? 1 : 0)
            << "the question only when the row may go";
    }
    EXPECT_EQ(deviceUsers(1), (QStringList{"admin", "guest", "default", "operator"}));

    // A user gone from the list since the row was shown.
    select(page, QStringLiteral("guest"));
    // Blanks entry 1 of the page's record while the table still shows "guest". The delete must
    // look the selected name up in the record and find nothing, rather than send the row's text.
    std::memset(page->record()->userList[1].userName, 0, Tulmo_AccountTextSize);
    clearNotice();
    page->onDeleteUser();
    EXPECT_EQ(notice(), QStringLiteral("Please Select One User!"));
    EXPECT_EQ(frame()->pendingSaveCount(), 0);
}

TEST_F(UserManagerPageTest, ChangesReachTheDeviceAndOneRefreshFollowsEachSuccess)
{
    CUserManagerConfig *page = open(1);
    ASSERT_NE(page, nullptr);
    // Counts the refresh signals of the frame. It is cleared before later steps so that each count
    // stands for one change.
    QSignalSpy refreshes(frame(), &CDeviceConfigWidget::updateUserManagerInfo);
    CUserManagerAddUser *dialog = page->addUserDialog();
    Ui::CUserManagerAddUser *ui = dialog->form();

    // "op2" in group "user" with two of its rights, then the same name again.
    auto fill = [&](const QString &name) {
        return [&, name](QDialog *) {
            typeText(ui->lineEditUserName, name);
            typeText(ui->lineEditUserPassword, QStringLiteral("Op2-pass"));
            typeText(ui->lineEditConfirmPassword, QStringLiteral("Op2-pass"));
            ui->comboBoxGroup->setCurrentIndex(ui->comboBoxGroup->findText(QStringLiteral("user")));
            EXPECT_EQ(dialog->rightsModel()->rowCount(), 6);
            // Checked and then unchecked, because setChecked(false) on a box that is already off
            // emits nothing and would leave the rights as they are.
            ui->checkBoxSelectAll->setChecked(true);
            ui->checkBoxSelectAll->setChecked(false);
            // Rows 0 and 4 of the rights of "user" are Monitor_01 and QueryLog, the two names
            // looked for on the device below.
            dialog->rightsModel()->item(0, 0)->setCheckState(Qt::Checked);
            dialog->rightsModel()->item(4, 0)->setCheckState(Qt::Checked);
            clearNotice();
            ui->toolButtonOK->click();
            return true;
        };
    };
    {
        ModalScript script({fill(QStringLiteral("op2"))});
        page->form()->toolButtonAddUser->click();
        // One step is enough: the dialog stays open until the device answers and closes itself on
        // success, so the notice is already there when the click returns.
        EXPECT_EQ(script.stepsDone(), 1u);
        EXPECT_EQ(notice(), QStringLiteral("Add User Success!")) << "the dialog closed on it";
    }
    // The refresh is a read of its own that follows the answer, so the table may be compared only
    // after it.
    ASSERT_TRUE(settled());
    EXPECT_EQ(refreshes.count(), 1);
    EXPECT_TRUE(column(page, 1).contains(QStringLiteral("op2"))) << "the refreshed table";
    const _USER_MANAGE_INFO *list = deviceList(1);
    // New accounts go to the end of the list, behind the four that the device started with.
    const _USER_INFO &op2 = list->userList[4];
    EXPECT_STREQ(op2.userName, "op2");
    EXPECT_STREQ(op2.groupName, "user");
    ASSERT_EQ(op2.rightCount, 2);
    EXPECT_STREQ(op2.rights[0], "Monitor_01");
    EXPECT_STREQ(op2.rights[1], "QueryLog");
    EXPECT_EQ(op2.sharable, 1);
    // The length is bounded by 32, so the check does not run on into the next field if there is no
    // zero. 8 bytes are the length of the digest.
    EXPECT_EQ(strnlen(op2.password, 32), 8u) << "the device lists the digest";
    EXPECT_STRNE(op2.password, "Op2-pass");

    {
        // The second step polls until the device's refusal is shown; the third then finds the
        // dialog open with its entries and has to close it, since a refusal does not.
        ModalScript script({fill(QStringLiteral("op2")), waitNotice(QStringLiteral("The User is Existing!")),
                            [&](QDialog *d) {
                                EXPECT_TRUE(d->isVisible()) << "the dialog stays open";
                                EXPECT_EQ(ui->lineEditUserName->text(), QStringLiteral("op2"));
                                EXPECT_EQ(ui->comboBoxGroup->currentText(), QStringLiteral("user"));
                                ui->toolButtonCancel->click();
                                return true;
                            }});
        refreshes.clear();
        page->form()->toolButtonAddUser->click();
        EXPECT_EQ(script.stepsDone(), 3u);
    }
    ASSERT_TRUE(settled());
    EXPECT_EQ(refreshes.count(), 0) << "no refresh after a failure";

    // Delete "guest".
    ModalAnswerer::instance().setAnswerText(QStringLiteral("Yes"));
    select(page, QStringLiteral("guest"));
    clearNotice();
    page->form()->toolButtonDeleteUser->click();
    // No dialog blocks until the answer here, so the test waits for the notice before it waits for
    // the refresh.
    ASSERT_TRUE(waitFor([] { return notice() == QLatin1String("Delete User Success!"); }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(refreshes.count(), 1);
    EXPECT_EQ(column(page, 1), (QStringList{"admin", "default", "operator", "op2"}));
    EXPECT_EQ(deviceUsers(1), column(page, 1));

    // A failed delete, of a user another client deleted meanwhile: no refresh.
    const _USER_MANAGE_INFO *before = deviceList(1);
    // Copied, because the pointer from deviceList() is good only until the next call. With "guest"
    // gone, "operator" has moved up to entry 2.
    _USER_INFO gone = before->userList[2];
    ASSERT_STREQ(gone.userName, "operator");
    // Sent past the page, directly through the facade, so the table still shows "operator" while
    // the device no longer has it.
    ASSERT_EQ(m_facade->saveDeviceConfig_By_Sync(m_devices[0], -1, 60, reinterpret_cast<char *>(&gone), sizeof gone),
              1);
    select(page, QStringLiteral("operator"));
    refreshes.clear();
    clearNotice();
    page->form()->toolButtonDeleteUser->click();
    ASSERT_TRUE(waitFor([] { return notice() == QLatin1String("Delete User Failed!"); }));
    // Checked right after the notice and before settled(), which would wait for a wrongly started
    // read to finish and so hide it.
    EXPECT_EQ(frame()->pendingReadCount(), 0);
    ASSERT_TRUE(settled());
    EXPECT_EQ(refreshes.count(), 0);

    // A group that still has users.
    {
        CUserManagerDeleteGroup *groups = page->deleteGroupDialog();
        ModalScript script({[&](QDialog *) {
                                // "user" still has members, so the refusal must come from the
                                // device; the dialog sends the request and waits for its answer.
                                groups->form()->comboBoxGroup->setCurrentIndex(1);
                                EXPECT_EQ(groups->form()->lineEditGroupName->text(), QStringLiteral("user"));
                                clearNotice();
                                groups->form()->toolButtonOK->click();
                                return true;
                            },
                            waitNotice(QStringLiteral("It exists Users in this Group!")), [&](QDialog *) {
                                EXPECT_EQ(groups->form()->comboBoxGroup->count(), 2) << "the list unchanged";
                                groups->form()->toolButtonCancel->click();
                                return true;
                            }});
        page->form()->toolButtonDeleteGroup->click();
        EXPECT_EQ(script.stepsDone(), 3u);
    }
    ASSERT_TRUE(settled());
    EXPECT_EQ(refreshes.count(), 0);
    EXPECT_EQ(deviceGroups(1), (QStringList{"admin", "user"}));

    // The new account logs in with its password (through a relay: the client keeps one device
    // per address and port).
    LoopbackRelay relay(m_devsim->address(1), m_devsim->port());
    ASSERT_TRUE(relay.start());
    // A login with the clear password shows that the digest stored on the device belongs to it,
    // which the length check above cannot tell.
    const long asOp2 = m_facade->addDevice(0, 0, relay.address(), relay.port(), QString(),
                                           QStringLiteral("op2"), QStringLiteral("Op2-pass"),
                                           QStringLiteral("as op2"), 0, 2, 0, 1);
    ASSERT_GT(asOp2, 0);
    EXPECT_TRUE(waitOnline(asOp2));
}

TEST_F(UserManagerPageTest, AddUserRefusesBadInputAndSendsNothing)
{
    CUserManagerConfig *page = open(1);
    ASSERT_NE(page, nullptr);
    CUserManagerAddUser *dialog = page->addUserDialog();
    Ui::CUserManagerAddUser *ui = dialog->form();
    // Filled without being shown, so the checks below can call the dialog's methods directly and
    // no modal loop is involved.
    ASSERT_EQ(dialog->setAddUserInfo(page->deviceId(), page->channel(), 55, page->record(),
                                     const_cast<STR_RIGHT_LANGUAGE *>(&page->rightLanguage())),
              1);
    // A missing list is answered with 0 and leaves the dialog as it was; the checks below still
    // find the groups of the call before.
    EXPECT_EQ(dialog->setAddUserInfo(0, 0, 55, nullptr, nullptr), 0);

    const QString nameRule =
        QStringLiteral("User name can not contain .[ ] %\\ can not begin with &, also can not be empty");
    // The name is judged after the blanks around it are taken off: "   " counts as empty and "
    // &op" as starting with "&". Inside a name "&" is allowed, while a double quote is refused as
    // well.
    const struct
    {
        QString name;
        bool passes;
    } names[] = {
        {QStringLiteral(" op "), true},    {QStringLiteral("   "), false},  {QStringLiteral("&op"), false},
        {QStringLiteral("o&p"), true},     {QStringLiteral("o.p"), false},  {QStringLiteral("o\"p"), false},
        {QStringLiteral("o[p"), false},    {QStringLiteral("op]"), false},  {QStringLiteral("o%p"), false},
        {QStringLiteral("o\\p"), false},   {QString(), false},              {QStringLiteral(" &op"), false},
    };
    for (const auto &n : names) {
        SCOPED_TRACE(qPrintable(n.name));
        clearNotice();
        EXPECT_EQ(dialog->isTrueName(n.name), n.passes);
        EXPECT_EQ(notice(), n.passes ? QStringLiteral("-") : nameRule);
    }

    // Typed key by key, as by a user; the field stops taking characters after the fifteenth.
    typeText(ui->lineEditUserName, QStringLiteral("abcdefghijklmnop"));
    EXPECT_EQ(ui->lineEditUserName->text(), QStringLiteral("abcdefghijklmno")) << "15 characters, not 16";

    // The rights of the chosen group, every one the device lists checked after a change.
    ASSERT_EQ(ui->comboBoxGroup->count(), 2);
    EXPECT_EQ(ui->comboBoxGroup->currentIndex(), 0);
    QStandardItemModel *rights = dialog->rightsModel();
    // The first group holds the 100 rights of the built-in table and, in row 100, one that the
    // table does not know.
    EXPECT_EQ(rights->rowCount(), 101);
    EXPECT_EQ(rights->item(100, 1)->text(), QStringLiteral("FaceLibrary")) << "shown as the device names it";
    EXPECT_EQ(rights->item(0, 1)->text(), QStringLiteral("Account"));
    ui->comboBoxGroup->setCurrentIndex(1);
    ASSERT_EQ(rights->rowCount(), 6);
    // Unchecks one right and leaves the group and comes back: the list is built anew with every
    // right checked, and the change made by hand is gone.
    rights->item(2, 0)->setCheckState(Qt::Unchecked);
    ui->comboBoxGroup->setCurrentIndex(0);
    ui->comboBoxGroup->setCurrentIndex(1);
    for (int r = 0; r < rights->rowCount(); ++r)
        EXPECT_EQ(rights->item(r, 0)->checkState(), Qt::Checked) << r;
    // The box does not follow the rows: it stays off even while all of them are checked, so it has
    // to be switched on before switching it off can clear them.
    EXPECT_FALSE(ui->checkBoxSelectAll->isChecked());
    ui->checkBoxSelectAll->setChecked(true);
    ui->checkBoxSelectAll->setChecked(false);
    for (int r = 0; r < rights->rowCount(); ++r)
        EXPECT_EQ(rights->item(r, 0)->checkState(), Qt::Unchecked) << r;

    // Each row passes the checks before the one it is meant for, so the notice shows which check
    // stopped it. The long texts count in bytes: 16 euro signs take 48, 25 umlauts take 50 in
    // UTF-8.
    const struct
    {
        const char *name;
        QString user;
        QString password;
        QString confirm;
        QString memo;
        bool selectAll;
        QString notice;
    } rows[] = {
        {"a bad name", QStringLiteral("a.b"), QString(), QString(), QString(), true, nameRule},
        {"passwords differ", QStringLiteral("op9"), QStringLiteral("Pw-1"), QStringLiteral("pw-1"), QString(), true,
         QStringLiteral("The Password is not the same with the Confirm Password !")},
        {"no right", QStringLiteral("op9"), QString(), QString(), QString(), false, QStringLiteral("Empty Authority")},
        {"a name too long as bytes", QString(11, QChar(0x20AC)), QString(), QString(), QString(), true,
         QStringLiteral("UserName is too long")},
        {"a password too long as bytes", QStringLiteral("op9"), QString(16, QChar(0x20AC)), QString(16, QChar(0x20AC)),
         QString(), true, QStringLiteral("User Password is too long")},
        {"a memo too long as bytes", QStringLiteral("op9"), QString(), QString(), QString(25, QChar(0xE4)), true,
         QStringLiteral("Memo is too long")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ui->lineEditUserName->setText(row.user);
        ui->lineEditUserPassword->setText(row.password);
        ui->lineEditConfirmPassword->setText(row.confirm);
        ui->lineEditDescribe->setText(row.memo);
        // Set to the opposite first, so that the second call is a change for certain and emits the
        // signal that sets the rights.
        ui->checkBoxSelectAll->setChecked(!row.selectAll);
        ui->checkBoxSelectAll->setChecked(row.selectAll);
        clearNotice();
        dialog->onbtnOK();
        EXPECT_EQ(notice(), row.notice);
        // None of the refusals may start a save; this is checked at once, before the event loop
        // could finish one.
        EXPECT_EQ(frame()->pendingSaveCount(), 0);
    }

    // Empty passwords pass; a name the device has comes back as existing, the dialog as it was.
    ModalScript script({[&](QDialog *) {
                            typeText(ui->lineEditUserName, QStringLiteral("guest"));
                            EXPECT_TRUE(ui->lineEditUserPassword->text().isEmpty());
                            // Opening the dialog through the button resets it: the texts of the
                            // last refused row are gone, "sharable" is on and "select all" off.
                            EXPECT_TRUE(ui->checkBoxSharable->isChecked());
                            EXPECT_FALSE(ui->checkBoxSelectAll->isChecked());
                            ui->checkBoxSelectAll->setChecked(true);
                            clearNotice();
                            ui->toolButtonOK->click();
                            return true;
                        },
                        waitNotice(QStringLiteral("The User is Existing!")), [&](QDialog *d) {
                            EXPECT_TRUE(d->isVisible());
                            EXPECT_EQ(ui->lineEditUserName->text(), QStringLiteral("guest"));
                            // Only the name is changed. The group, the rights and the empty
                            // passwords are still those of the refused attempt, and with them the
                            // second request goes through.
                            typeText(ui->lineEditUserName, QStringLiteral("nopass"));
                            clearNotice();
                            ui->toolButtonOK->click();
                            return true;
                        },
                        });
    page->form()->toolButtonAddUser->click();
    EXPECT_EQ(script.stepsDone(), 3u);
    EXPECT_EQ(notice(), QStringLiteral("Add User Success!"));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(deviceUsers(1).contains(QStringLiteral("nopass")));
}

TEST_F(UserManagerPageTest, NothingIsSentWithoutTheListOfThisShow)
{
    // The two ways to be without a list: a read that failed, after which the page is usable again,
    // and one still on its way, during which the page stays disabled.
    const struct
    {
        const char *name;
        QString command;
        bool pageEnabled;
    } rows[] = {
        {"the read refused", QStringLiteral("refuse 1 -15"), true},
        {"the answer delayed", QStringLiteral("delay 1 4000"), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Opened before the command is given, so the first read succeeds and fills the table. The
        // hide and show below then start the read that meets the refusal or the delay.
        CUserManagerConfig *page = open(1);
        ASSERT_NE(page, nullptr);
        control(row.command);
        page->hide();
        page->show();
        if (row.pageEnabled)
            ASSERT_TRUE(waitFor([&] { return page->isEnabled(); }));
        EXPECT_EQ(page->isEnabled(), row.pageEnabled);
        EXPECT_FALSE(page->form()->toolButtonAddUser->isEnabled() && page->isEnabled()) << "no way to the button";
        EXPECT_EQ(page->model()->rowCount(), 4) << "the table of the last good read";

        bool opened = false;
        // A guard: the step should never run, but if a dialog did open it is closed again and the
        // test fails on `opened` instead of hanging.
        ModalScript script({[&](QDialog *dialog) {
            opened = true;
            dialog->reject();
            return true;
        }});
        // With "Yes" in place the delete would go through if the question were all that held it
        // back, so the refusal must come from the missing list.
        ModalAnswerer::instance().setAnswerText(QStringLiteral("Yes"));
        select(page, QStringLiteral("guest"));
        clearNotice();
        // The slots are called directly because the buttons cannot be clicked in this state; the
        // refusal must not rest on the buttons alone.
        page->onDeleteUser();
        EXPECT_EQ(notice(), kNotRead);
        clearNotice();
        page->onAddUser();
        EXPECT_EQ(notice(), kNotRead);
        clearNotice();
        page->onDeleteGroup();
        EXPECT_EQ(notice(), kNotRead);
        EXPECT_FALSE(opened);
        EXPECT_EQ(frame()->pendingSaveCount(), 0);
        // Lets the delayed answer arrive within its own row, so that it cannot reach what comes
        // after.
        ASSERT_TRUE(settled());
    }
    EXPECT_EQ(deviceUsers(1), (QStringList{"admin", "guest", "default", "operator"}));
}

TEST_F(UserManagerPageTest, AnswersOfAnotherBindingChangeNothing)
{
    CUserManagerConfig *page = open(1);
    ASSERT_NE(page, nullptr);
    QSignalSpy refreshes(frame(), &CDeviceConfigWidget::updateUserManagerInfo);

    // The answer to a delete on device 1 arrives while device 3 is held.
    control(QStringLiteral("delay 1 2500 save"));
    ModalAnswerer::instance().setAnswerText(QStringLiteral("Yes"));
    select(page, QStringLiteral("guest"));
    clearNotice();
    page->onDeleteUser();
    ASSERT_EQ(frame()->pendingSaveCount(), 1);
    // The same page object is now bound to device 3, so the pending answer comes back to a page
    // that no longer holds device 1.
    ASSERT_EQ(open(3), page);
    ASSERT_EQ(page->model()->rowCount(), 58);
    ASSERT_TRUE(waitFor([&] { return frame()->pendingSaveCount() == 0; }));
    // The request itself is not taken back: device 1 has carried it out and is down from four
    // users to three. Just the page leaves the answer unused.
    EXPECT_EQ(deviceUsers(1).size(), 3) << "device 1 deleted its user";
    EXPECT_NE(notice(), QStringLiteral("Delete User Success!"));
    EXPECT_EQ(frame()->pendingReadCount(), 0) << "no refresh for the device no longer held";
    EXPECT_EQ(refreshes.count(), 0);
    EXPECT_EQ(page->model()->rowCount(), 58);

    // A late refresh of device 3 after device 2 is bound.
    control(QStringLiteral("delay 3 2500"));
    // Sends a read for device 3 whose answer arrives after device 2 has been read. If it were
    // taken, the table would fall from 59 rows to 58.
    page->onRefrush();
    ASSERT_EQ(open(2), page);
    ASSERT_TRUE(settled());
    EXPECT_EQ(page->model()->rowCount(), 59) << "device 2's list stays";
    EXPECT_EQ(page->record()->userCount, 59);
    // The late answer must not spoil the current state either, since changes on device 2 would
    // then be refused as not read.
    EXPECT_TRUE(frame()->recordIsCurrent(page->recordBuffer()));
}

TEST_F(UserManagerPageTest, DeleteGroupDialogDeletesTheGroupsChosen)
{
    CUserManagerConfig *page = open(3);
    ASSERT_NE(page, nullptr);
    CUserManagerDeleteGroup *dialog = page->deleteGroupDialog();
    Ui::CUserManagerDeleteGroup *ui = dialog->form();
    // Chooses by name and not by index, because the places shift after each delete.
    auto pick = [&](const QString &group) {
        return [&, group](QDialog *) {
            ui->comboBoxGroup->setCurrentIndex(ui->comboBoxGroup->findText(group));
            EXPECT_EQ(ui->lineEditGroupName->text(), group);
            clearNotice();
            ui->toolButtonOK->click();
            return true;
        };
    };
    // Each success refreshes the list, and until it is read again a change is refused, as for
    // an operator who clicks before the list came back.
    auto listAgain = [&](QDialog *) {
        return notice() == QStringLiteral("Delete Group Success!") && frame()->pendingReadCount() == 0;
    };
    // Filled inside the script while the dialog is open and compared after it has closed, when the
    // box may have been filled anew.
    QStringList shown;
    ModalScript script({[&](QDialog *) {
                            EXPECT_EQ(ui->comboBoxGroup->currentIndex(), 0);
                            EXPECT_EQ(ui->lineEditGroupName->text(), QStringLiteral("admin"));
                            EXPECT_TRUE(ui->lineEditDescribe->isHidden());
                            // The typed name and the chosen entry disagree on purpose: index 2 is
                            // "spare1", and that group must go, while "spare4" is deleted by the
                            // next step.
                            typeText(ui->lineEditGroupName, QStringLiteral("spare4"));
                            ui->comboBoxGroup->setCurrentIndex(2);
                            clearNotice();
                            ui->toolButtonOK->click();   // spare1 whatever the name field says
                            return true;
                        },
                        listAgain, pick(QStringLiteral("spare4")), listAgain, [&](QDialog *) {
                            EXPECT_EQ(ui->comboBoxGroup->currentIndex(), 0);
                            for (int i = 0; i < ui->comboBoxGroup->count(); ++i)
                                shown << ui->comboBoxGroup->itemText(i);
                            // The dialog stays open after a successful delete, so that several
                            // groups can be removed in turn, and has to be closed by Cancel.
                            ui->toolButtonCancel->click();
                            return true;
                        }});
    page->form()->toolButtonDeleteGroup->click();
    EXPECT_EQ(script.stepsDone(), 5u);
    ASSERT_TRUE(settled());
    // "spare2" must neither end the list nor be skipped because it has no rights; "spare4", two
    // places behind it, had to be found for the second delete.
    const QStringList left{"admin", "user", "spare2", "spare3"};
    EXPECT_EQ(shown, left) << "spare4 sat behind spare2, which has no rights";
    EXPECT_EQ(deviceGroups(3), left);

    // No group to send.
    _USER_MANAGE_INFO none = {};
    ASSERT_EQ(dialog->setAddUserInfo(page->deviceId(), page->channel(), 61, &none), 1);
    EXPECT_EQ(ui->comboBoxGroup->count(), 0);
    dialog->onbtnOK();
    EXPECT_EQ(frame()->pendingSaveCount(), 0);
}

// ---- changing users, groups and passwords

TEST_F(UserManagerPageTest, ModifyUserShowsEachUserAsStored)
{
    CUserManagerConfig *page = open(1);
    ASSERT_NE(page, nullptr);
    CUserManagerModifyUser *dialog = page->modifyUserDialog();
    Ui::CUserManagerModifyUser *ui = dialog->form();
    auto *rights = const_cast<STR_RIGHT_LANGUAGE *>(&page->rightLanguage());
    // Bound to channel 0 first, where "default" is left out. "operator" is then item 2 but entry 3
    // of the list, so a change has to go by the item data; the index would hit "default".
    ASSERT_EQ(dialog->setModifyUserInfo(page->deviceId(), 0, 57, page->record(), rights), 1);
    QStringList offered;
    for (int i = 0; i < ui->comboBoxUserName->count(); ++i)
        offered << ui->comboBoxUserName->itemText(i);
    EXPECT_EQ(offered, (QStringList{"admin", "guest", "operator"})) << "no \"default\" with a channel";
    EXPECT_EQ(ui->comboBoxUserName->itemData(2).toInt(), 3) << "item data is the entry";
    ASSERT_EQ(dialog->setModifyUserInfo(page->deviceId(), -1, 57, page->record(), rights), 1);
    EXPECT_EQ(ui->comboBoxUserName->count(), 4) << "\"default\" with channel -1";

    // "admin" comes twice, the second time after two users that are not locked, so that locking
    // and unlocking are both seen to work. The sharable flags differ from user to user, so a value
    // left from the user before would show.
    const struct
    {
        QString user;
        bool locked;
        bool sharable;
    } users[] = {
        {"admin", true, true}, {"guest", false, false}, {"default", false, true}, {"admin", true, true},
        {"operator", false, false},
    };
    for (const auto &u : users) {
        SCOPED_TRACE(qPrintable(u.user));
        ui->comboBoxUserName->setCurrentIndex(ui->comboBoxUserName->findText(u.user));
        // The dialog names the controls it locks for "admin"; the user box, the description and
        // Cancel are checked apart, since they must stay usable.
        for (QWidget *control : dialog->lockedForAdmin())
            EXPECT_EQ(control->isEnabled(), !u.locked) << qPrintable(control->objectName());
        EXPECT_TRUE(ui->comboBoxUserName->isEnabled());
        EXPECT_TRUE(ui->lineEditDescribe->isEnabled());
        EXPECT_TRUE(ui->toolButtonCancel->isEnabled());
        EXPECT_EQ(ui->lineEditUser->text(), u.user);
        EXPECT_EQ(ui->checkBoxSharable->isChecked(), u.sharable) << "the stored flag";
    }

    // "guest" in "user" holds Monitor_01 and Monitor_02: a group change checks those, whatever
    // was checked by hand.
    ui->comboBoxUserName->setCurrentIndex(1);
    ASSERT_EQ(ui->comboBoxGroup->currentText(), QStringLiteral("user"));
    QStandardItemModel *model = dialog->rightsModel();
    // Gives the rows that are checked, so that a failure shows which rights were wrong and not
    // just how many.
    auto checked = [&] {
        QList<int> rows;
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->item(r, 0)->checkState() == Qt::Checked)
                rows << r;
        }
        return rows;
    };
    EXPECT_EQ(checked(), (QList<int>{0, 1}));
    // Changes made by hand, one right added and one taken away, which must both be gone after the
    // group has been changed and changed back.
    model->item(4, 0)->setCheckState(Qt::Checked);
    model->item(0, 0)->setCheckState(Qt::Unchecked);
    // The first group lists all 101 rights of the device. The user's two are found there by name
    // in rows 14 and 15, although they were in rows 0 and 1 before.
    ui->comboBoxGroup->setCurrentIndex(0);
    EXPECT_EQ(model->rowCount(), 101);
    EXPECT_EQ(checked(), (QList<int>{14, 15})) << "Monitor_01 and Monitor_02 of the device's list";
    ui->comboBoxGroup->setCurrentIndex(1);
    EXPECT_EQ(checked(), (QList<int>{0, 1}));
    // Leaves no right checked, and OK is then refused before anything is sent.
    ui->checkBoxSelectAll->setChecked(true);
    ui->checkBoxSelectAll->setChecked(false);
    clearNotice();
    dialog->onbtnOK();
    EXPECT_EQ(notice(), QStringLiteral("Empty Authority"));
    EXPECT_EQ(frame()->pendingSaveCount(), 0);

    // A user of a group that is gone: no group, no rights, nothing sent.
    CUserManagerConfig *third = open(3);
    // The page is the same object, so the `rights` pointer taken from it at the start may still be
    // used.
    ASSERT_EQ(third, page);
    ASSERT_EQ(dialog->setModifyUserInfo(page->deviceId(), -1, 57, page->record(), rights), 1);
    // "u58" is the user whose group was renamed to "gone" in the list of device 3. Without a
    // matching group no entry is selected and the rights stay empty, so OK ends at the check for
    // rights.
    ui->comboBoxUserName->setCurrentIndex(ui->comboBoxUserName->findText(QStringLiteral("u58")));
    EXPECT_EQ(ui->comboBoxGroup->currentIndex(), -1);
    EXPECT_EQ(model->rowCount(), 0);
    clearNotice();
    dialog->onbtnOK();
    EXPECT_EQ(notice(), QStringLiteral("Empty Authority"));
    EXPECT_EQ(frame()->pendingSaveCount(), 0);
}

TEST_F(UserManagerPageTest, ModifyUserChangesOnlyWhatWasChanged)
{
    // A user with a password of its own, added behind the page.
    _USER_INFO keeper = {};
    put(keeper.userName, "keeper");
    put(keeper.groupName, "user");
    put(keeper.password, "Keep-pw-3");
    keeper.rightCount = 1;
    put(keeper.rights[0], "SysInfo");
    // Sent before the page is opened, so the page's first read already lists "keeper".
    ASSERT_EQ(m_facade->saveDeviceConfig_By_Sync(m_devices[0], -1, 55, reinterpret_cast<char *>(&keeper), sizeof keeper),
              1);
    CUserManagerConfig *page = open(1);
    ASSERT_NE(page, nullptr);
    CUserManagerModifyUser *dialog = page->modifyUserDialog();
    Ui::CUserManagerModifyUser *ui = dialog->form();
    // Chooses a user and presses Modify without touching anything else, so whatever differs on the
    // device afterwards was changed by the dialog itself.
    auto choose = [&](const QString &user) {
        return [&, user](QDialog *) {
            ui->comboBoxUserName->setCurrentIndex(ui->comboBoxUserName->findText(user));
            clearNotice();
            ui->toolButtonModify->click();
            return true;
        };
    };
    {
        ModalScript script({choose(QStringLiteral("keeper"))});
        page->form()->toolButtonModUser->click();
        EXPECT_EQ(script.stepsDone(), 1u);
    }
    EXPECT_EQ(notice(), QStringLiteral("Modify User Success!"));
    ASSERT_TRUE(settled());
    const _USER_INFO &stored = deviceList(1)->userList[4];
    EXPECT_STREQ(stored.userName, "keeper");
    EXPECT_EQ(stored.sharable, 0) << "an untouched Modify keeps the flag";
    EXPECT_EQ(stored.rightCount, 1);

    // A rename to a name another user has.
    {
        // The new name is taken by another account, which the device refuses; the dialog then
        // stays open until the script cancels it.
        ModalScript script({[&](QDialog *) {
                                ui->comboBoxUserName->setCurrentIndex(ui->comboBoxUserName->findText("operator"));
                                typeText(ui->lineEditUser, QStringLiteral("guest"));
                                clearNotice();
                                ui->toolButtonModify->click();
                                return true;
                            },
                            waitNotice(QStringLiteral("The User is Existing!")), [&](QDialog *d) {
                                EXPECT_TRUE(d->isVisible());
                                ui->toolButtonCancel->click();
                                return true;
                            }});
        page->form()->toolButtonModUser->click();
        EXPECT_EQ(script.stepsDone(), 3u);
    }

    // Move "guest" into "user" with one right: the refreshed table shows it.
    {
        ModalScript script({[&](QDialog *) {
            ui->comboBoxUserName->setCurrentIndex(ui->comboBoxUserName->findText("guest"));
            // Clears all rights and then checks row 5, which is SysInfo in the list of "user", so
            // that exactly one right is sent.
            ui->checkBoxSelectAll->setChecked(true);
            ui->checkBoxSelectAll->setChecked(false);
            dialog->rightsModel()->item(5, 0)->setCheckState(Qt::Checked);
            ui->toolButtonModify->click();
            return true;
        }});
        page->form()->toolButtonModUser->click();
    }
    ASSERT_TRUE(settled());
    // Looks up the row of "guest" by name and reads the group column of the same row, from the
    // table the refresh has filled.
    EXPECT_EQ(column(page, 2).at(column(page, 1).indexOf("guest")), QStringLiteral("user"));
    const _USER_INFO &guest = deviceList(1)->userList[1];
    ASSERT_EQ(guest.rightCount, 1);
    EXPECT_STREQ(guest.rights[0], "SysInfo");

    // The change carried no password: the old one still logs in.
    LoopbackRelay relay(m_devsim->address(1), m_devsim->port());
    ASSERT_TRUE(relay.start());
    // Logs in with the password given when the account was made. Had the Modify sent its empty
    // password as a new one, this login would fail.
    const long asKeeper = m_facade->addDevice(0, 0, relay.address(), relay.port(), QString(), QStringLiteral("keeper"),
                                              QStringLiteral("Keep-pw-3"), QStringLiteral("as keeper"), 0, 2, 0, 1);
    ASSERT_GT(asKeeper, 0);
    EXPECT_TRUE(waitOnline(asKeeper));
}

TEST_F(UserManagerPageTest, GroupDialogAddsAndChangesGroups)
{
    CUserManagerConfig *page = open(1);
    ASSERT_NE(page, nullptr);
    CUserManagerAddGroup *dialog = page->groupDialog();
    Ui::CUserManagerAddGroup *ui = dialog->form();
    QStandardItemModel *model = dialog->rightsModel();
    // Counts the checked rows. The model is the same object for both uses of the dialog, so the
    // lambda serves Add and Modify alike.
    auto checkedCount = [&] {
        int n = 0;
        for (int r = 0; r < model->rowCount(); ++r)
            n += model->item(r, 0)->checkState() == Qt::Checked ? 1 : 0;
        return n;
    };
    auto *rights = const_cast<STR_RIGHT_LANGUAGE *>(&page->rightLanguage());
    // As Add, the dialog offers every right of the device, all checked, with an empty name and
    // without the box of groups.
    ASSERT_EQ(dialog->setAddGroupInfo(page->deviceId(), -1, 56, page->record(), rights), 1);
    EXPECT_EQ(ui->toolButtonOK->text(), QStringLiteral("Add"));
    EXPECT_TRUE(ui->comboBoxGroupName->isHidden());
    EXPECT_TRUE(ui->lineEditGroup->text().isEmpty());
    EXPECT_EQ(model->rowCount(), 101);
    EXPECT_EQ(checkedCount(), 101);
    EXPECT_FALSE(ui->checkBoxSelectAll->isChecked());
    typeText(ui->lineEditGroup, QStringLiteral("abcdefghijklmnop"));
    EXPECT_EQ(ui->lineEditGroup->text().size(), 15);

    // The same dialog filled again as Modify: the button, the box of groups and the name field
    // must all change over.
    ASSERT_EQ(dialog->setAddGroupInfo(page->deviceId(), -1, 58, page->record(), rights), 1);
    EXPECT_EQ(ui->toolButtonOK->text(), QStringLiteral("Modify"));
    EXPECT_FALSE(ui->comboBoxGroupName->isHidden());
    EXPECT_EQ(ui->comboBoxGroupName->currentIndex(), 0);
    EXPECT_EQ(ui->lineEditGroup->text(), QStringLiteral("admin"));
    EXPECT_EQ(checkedCount(), 101);
    ui->comboBoxGroupName->setCurrentIndex(1);
    EXPECT_EQ(ui->lineEditGroup->text(), QStringLiteral("user"));
    // As Modify, the list still holds all 101 rights, but only the 6 of the chosen group are
    // checked, so rights can be added as well as taken away.
    EXPECT_EQ(checkedCount(), 6);
    EXPECT_EQ(model->item(14, 0)->checkState(), Qt::Checked) << "Monitor_01";

    // An existing name comes back refused, the dialog as it was; a rename sends both names.
    {
        ModalScript script({[&](QDialog *) {
                                typeText(ui->lineEditGroup, QStringLiteral("admin"));
                                clearNotice();
                                ui->toolButtonOK->click();
                                return true;
                            },
                            waitNotice(QStringLiteral("This Group is Existing!")), [&](QDialog *d) {
                                EXPECT_TRUE(d->isVisible());
                                EXPECT_EQ(ui->lineEditGroup->text(), QStringLiteral("admin"));
                                // After the refusal only the name is replaced, and the request is
                                // sent from the dialog that is still open.
                                typeText(ui->lineEditGroup, QStringLiteral("night"));
                                ui->toolButtonOK->click();
                                return true;
                            }});
        // The dialog was last filled as Modify; opening it through the page must turn it back to
        // Add, or this would rename a group.
        page->onAddGroup();
        EXPECT_EQ(script.stepsDone(), 3u);
    }
    EXPECT_EQ(notice(), QStringLiteral("Add Group Success!"));
    ASSERT_TRUE(settled());
    {
        ModalScript script({[&](QDialog *) {
            // Chosen by its old name and renamed in the field below; the device needs both names
            // to find the group and change it.
            ui->comboBoxGroupName->setCurrentIndex(ui->comboBoxGroupName->findText("user"));
            typeText(ui->lineEditGroup, QStringLiteral("staff"));
            ui->toolButtonOK->click();
            return true;
        }});
        page->form()->toolButtonModGroup->click();
    }
    EXPECT_EQ(notice(), QStringLiteral("Modify Group Success!"));
    ASSERT_TRUE(settled());
    // The renamed group keeps its place, and the added one stands at the end.
    EXPECT_EQ(deviceGroups(1), (QStringList{"admin", "staff", "night"}));
    EXPECT_EQ(column(page, 2).at(1), QStringLiteral("staff")) << "the device moved the group's users";

    // A right the device does not list is dropped when its group is saved.
    ASSERT_EQ(open(3), page);
    ASSERT_EQ(dialog->setAddGroupInfo(page->deviceId(), -1, 58, page->record(), rights), 1);
    ui->comboBoxGroupName->setCurrentIndex(1);
    // Device 3 lists three rights, and the group holds two of them and "Gone_01". That one has no
    // row to be checked, so 2 of 3 rows are checked and the save sends 2 rights.
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(checkedCount(), 2);
    dialog->onbtnOK();
    ASSERT_TRUE(settled());
    const _USER_GROUP_INFO &user = deviceList(3)->groupList[1];
    ASSERT_EQ(user.rightCount, 2);
    EXPECT_STREQ(user.rights[0], "Monitor_01");
    EXPECT_STREQ(user.rights[1], "SysInfo");
}

TEST_F(UserManagerPageTest, PasswordChangesAndTheSafeQuestionsAfterAdmin)
{
    CUserManagerConfig *page = open(1);
    ASSERT_NE(page, nullptr);
    CUserManagerModifyPassword *dialog = page->passwordDialog();
    Ui::CUserManagerModifyPassword *ui = dialog->form();
    ASSERT_EQ(dialog->setAddUserInfo(page->deviceId(), -1, 59, page->record()), 1);
    // A missing list gives -1 here, whereas the add-user dialog answers 0. The dialog is filled
    // once more afterwards, so the checks below start from a known state.
    EXPECT_EQ(dialog->setAddUserInfo(0, 0, 59, nullptr), -1);
    ASSERT_EQ(dialog->setAddUserInfo(page->deviceId(), -1, 59, page->record()), 1);
    // The two entries differ only in the case of one letter, so the comparison must be exact.
    typeText(ui->lineEditNewPassword, QStringLiteral("New-pw"));
    typeText(ui->lineEditConfirmPassword, QStringLiteral("new-pw"));
    clearNotice();
    dialog->onbtnOK();
    EXPECT_EQ(notice(), QStringLiteral("The New Password is not the same with the Confirm Password !"));
    EXPECT_EQ(frame()->pendingSaveCount(), 0);

    // One complete change: the user, the old password and the new one typed twice. The texts are
    // captured by value since the step runs later.
    auto change = [&](const QString &user, const QString &old, const QString &now) {
        return [&, user, old, now](QDialog *) {
            ui->comboBoxUserName->setCurrentIndex(ui->comboBoxUserName->findText(user));
            typeText(ui->lineEditOldPassword, old);
            typeText(ui->lineEditNewPassword, now);
            typeText(ui->lineEditConfirmPassword, now);
            clearNotice();
            ui->toolButtonOK->click();
            return true;
        };
    };
    // A wrong current password for "admin", then another user's change: no safe questions.
    {
        // All four steps run in one opening of the dialog. The refusal leaves it open, and the
        // same window then changes "operator", whose old password is empty.
        ModalScript script({change("admin", "wrong", "Owner-pw-2"), waitNotice("The Password is Error!"),
                            [&](QDialog *d) {
                                EXPECT_TRUE(d->isVisible());
                                EXPECT_EQ(ui->lineEditOldPassword->text(), QStringLiteral("wrong"));
                                return true;
                            },
                            change("operator", "", "Op-new-4")});
        page->onModifyPassword();
        EXPECT_EQ(script.stepsDone(), 4u);
    }
    EXPECT_EQ(notice(), QStringLiteral("Modify Password Success!"));
    // The window may not have been created yet, so its absence counts as not shown.
    EXPECT_TRUE(!page->safeQuestionWindow() || !page->safeQuestionWindow()->isVisible());
    ASSERT_TRUE(settled());
    LoopbackRelay relay(m_devsim->address(1), m_devsim->port());
    ASSERT_TRUE(relay.start());
    const long asOperator = m_facade->addDevice(0, 0, relay.address(), relay.port(), QString(), "operator", "Op-new-4",
                                                "as operator", 0, 2, 0, 1);
    EXPECT_TRUE(waitOnline(asOperator)) << "the new password logs in";

    {
        // Changes "admin", the one account after which the page opens the safe questions; the old
        // password is the one given to the recorders in SetUp().
        ModalScript script({change("admin", "Owner-pw-1", "Owner-pw-2")});
        page->onModifyPassword();
    }
    EXPECT_EQ(notice(), QStringLiteral("Modify Password Success!"));
    ASSERT_NE(page->safeQuestionWindow(), nullptr);
    EXPECT_TRUE(page->safeQuestionWindow()->isVisible()) << "after admin's change";
    // The window is separate from the dialog, which has already closed, and needs to be closed by
    // the test.
    page->safeQuestionWindow()->close();
}

// ---- safe questions

TEST_F(UserManagerPageTest, SafeQuestionsStoreDigestsAndKeepTheDeviceQuestions)
{
    CUserManagerConfig *page = open(1);
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->form()->btnSafeQuestion->isHidden());
    // The record as it is on the device before the window is opened; the checks below compare it
    // byte for byte.
    const QByteArray before = deviceRecord(m_devices[0], 75, -1);
    page->form()->btnSafeQuestion->click();
    CUserManagerSafeQuestion *window = page->safeQuestionWindow();
    ASSERT_NE(window, nullptr);
    // The window reads its own record; the selected questions and the contact are there only after
    // the answer.
    ASSERT_TRUE(waitForAnswer(window));
    Ui::CUserManagerSafeQustion *ui = window->form();
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->contactFlag());
    EXPECT_TRUE(ui->btnCancel->isHidden()) << "no Cancel with the contact flag";
    EXPECT_EQ(ui->comboBoxQuestion1->count(), 6);
    EXPECT_EQ(ui->comboBoxQuestion1->currentIndex(), 2);
    EXPECT_EQ(ui->comboBoxQuestion2->currentIndex(), 3);
    EXPECT_EQ(ui->lineEditContent->text(), QStringLiteral("keeper@mail.test"));
    EXPECT_TRUE(ui->radioButtonContact->isChecked());
    EXPECT_EQ(ui->lineEditAnswer1->echoMode(), QLineEdit::Password);

    // OK untouched keeps the stored digests.
    QSignalSpy saved(frame(), &CDeviceConfigWidget::notifySaveConfigResult);
    // The answers cannot be shown, as the device keeps digests only. OK with untouched fields must
    // therefore send the stored digests back and not digests of what the fields hold.
    ui->btnOK->click();
    ASSERT_TRUE(waitFor([&] { return saved.count() == 1; }));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(deviceRecord(m_devices[0], 75, -1), before);

    // Both questions set anew.
    window->show();
    ASSERT_TRUE(waitForAnswer(window));
    ui->comboBoxQuestion1->setCurrentIndex(1);
    ui->comboBoxQuestion2->setCurrentIndex(4);
    // Choosing another question empties the answer, since the stored digest belongs to the old
    // question.
    EXPECT_TRUE(ui->lineEditAnswer1->text().isEmpty());
    typeText(ui->lineEditAnswer1, QStringLiteral("Blue"));
    typeText(ui->lineEditConfirm1, QStringLiteral("Blue"));
    typeText(ui->lineEditAnswer2, QStringLiteral("Tokyo"));
    typeText(ui->lineEditConfirm2, QStringLiteral("Tokyo"));
    ui->radioButtonApp->setChecked(true);
    saved.clear();
    ui->btnOK->click();
    ASSERT_TRUE(waitFor([&] { return saved.count() == 1; }));
    const QByteArray after = deviceRecord(m_devices[0], 75, -1);
    const auto *r = reinterpret_cast<const SAFE_QUESTION_INFO *>(after.constData());
    // The first 1796 bytes are not the window's to change and must go back as they were read.
    EXPECT_EQ(after.left(1796), before.left(1796)) << "the device's own part";
    EXPECT_EQ(r->question1, 1);
    EXPECT_EQ(r->question2, 4);
    // The answer field is 256 bytes: the 8 bytes of the digest, then 248 zeros, so nothing of a
    // longer former content remains. The second answer, at byte 2324, has the same form.
    EXPECT_EQ(after.mid(1808, 256), digestOf("Blue") + QByteArray(248, '\0'));
    EXPECT_EQ(after.mid(2324, 256), digestOf("Tokyo") + QByteArray(248, '\0'));
    EXPECT_FALSE(after.contains("Blue"));
    EXPECT_EQ(r->verifyMode, 0);
    // Choosing the app for verification changes the mode alone; the e-mail address stays stored.
    EXPECT_STREQ(r->email, "keeper@mail.test");
}

TEST_F(UserManagerPageTest, SafeQuestionChecksComeInTheirOrder)
{
    CUserManagerConfig *page = open(1);
    ASSERT_NE(page, nullptr);
    // The language matters while the window is being constructed, which is when it decides on the
    // phone entry. It is set back at once, so that the notices below come in English.
    CMainIni::setLanguage(QStringLiteral("SimpChinese"));
    auto *window = new CUserManagerSafeQuestion(page);
    CMainIni::setLanguage(QStringLiteral("English"));
    ASSERT_TRUE(window->phoneFlag());
    Ui::CUserManagerSafeQustion *ui = window->form();
    struct Row
    {
        const char *name;
        int q1, q2;
        QString answer1, confirm1, answer2;
        int contactKind;   // 0 PhoneNum, 1 SafeEmail
        QString contact;
        QString notice;
    };
    const QString a = QStringLiteral("Alpha");
    const QString b = QStringLiteral("Beta");
    // The rows follow the order of the checks. Two questions on entry 0 are reported as the same
    // and not as unset, so equality is tested first. A phone number needs exactly 11 digits, and
    // an address of 64 bytes leaves no room for the zero in its 64-byte field.
    const Row rows[] = {
        {"both on entry 0", 0, 0, a, a, b, 1, "x@y.test", "Security issues cannot be the same!"},
        {"the same question", 2, 2, a, a, b, 1, "x@y.test", "Security issues cannot be the same!"},
        {"one on entry 0", 0, 2, a, a, b, 1, "x@y.test", "Security issues must be set!"},
        {"an answer and its confirmation differ", 1, 2, a, "alpha", b, 1, "x@y.test", "Answer do not match!"},
        {"an empty answer", 1, 2, QString(), QString(), b, 1, "x@y.test", "Answer cannot be empty!"},
        {"an empty contact", 1, 2, a, a, b, 1, QString(), "Contact cannot be empty!"},
        {"10 digits", 1, 2, a, a, b, 0, "1234567890", "Phone Number error!"},
        {"12 digits", 1, 2, a, a, b, 0, "123456789012", "Phone Number error!"},
        {"a 64-byte contact", 1, 2, a, a, b, 1, QString(64, QLatin1Char('m')), "SafeEmail is too long"},
    };
    window->show();
    ASSERT_TRUE(waitForAnswer(window));
    ASSERT_TRUE(window->contactFlag());
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ui->comboBoxQuestion1->setCurrentIndex(row.q1);
        ui->comboBoxQuestion2->setCurrentIndex(row.q2);
        ui->lineEditAnswer1->setText(row.answer1);
        ui->lineEditConfirm1->setText(row.confirm1);
        ui->lineEditAnswer2->setText(row.answer2);
        // The second answer is confirmed with its own text throughout, so a mismatch can come from
        // the first answer alone.
        ui->lineEditConfirm2->setText(row.answer2);
        ui->comboBoxContact->setCurrentIndex(row.contactKind);
        ui->lineEditContent->setText(row.contact);
        clearNotice();
        ui->btnOK->click();
        EXPECT_EQ(notice(), row.notice);
        EXPECT_EQ(frame()->pendingSaveCount(), 0);
        EXPECT_TRUE(window->isVisible()) << "the entries stay";
    }
    // 11 digits go to the phone field, the e-mail address is cleared.
    ui->comboBoxContact->setCurrentIndex(0);
    ui->lineEditContent->setText(QStringLiteral("13800138000"));
    QSignalSpy saved(frame(), &CDeviceConfigWidget::notifySaveConfigResult);
    ui->btnOK->click();
    ASSERT_TRUE(waitFor([&] { return saved.count() == 1; }));
    const QByteArray after = deviceRecord(m_devices[0], 75, -1);
    const auto *r = reinterpret_cast<const SAFE_QUESTION_INFO *>(after.constData());
    EXPECT_STREQ(r->phoneNumber, "13800138000");
    // All 64 bytes are compared, not just the first, so no rest of the old address may stay behind
    // a leading zero.
    EXPECT_EQ(QByteArray(r->email, 64), QByteArray(64, '\0'));
    // The test made this window itself. It is deleted before other devices are bound, so that the
    // page's own window is the only one left to follow them; the parent forgets a child that is
    // deleted.
    delete window;

    // A device offering nine questions lists seven; without the contact flag no contact boxes.
    ASSERT_EQ(open(3), page);
    // Called directly, since this device lacks the ability that makes the button visible.
    page->on_btnSafeQuestion_clicked();
    ASSERT_TRUE(waitForAnswer(page->safeQuestionWindow()));
    EXPECT_EQ(page->safeQuestionWindow()->form()->comboBoxQuestion1->count(), 7);
    page->safeQuestionWindow()->close();
    ASSERT_EQ(open(2), page);
    page->on_btnSafeQuestion_clicked();
    ASSERT_TRUE(waitForAnswer(page->safeQuestionWindow()));
    // Device 2 has the ability for the questions but not the one for the contact. Without the
    // contact boxes the window offers Cancel, which it hides otherwise.
    EXPECT_FALSE(page->safeQuestionWindow()->contactFlag());
    EXPECT_TRUE(page->safeQuestionWindow()->form()->groupBoxContact->isHidden());
    EXPECT_FALSE(page->safeQuestionWindow()->form()->btnCancel->isHidden());
    page->safeQuestionWindow()->close();
}

TEST_F(UserManagerPageTest, SafeQuestionWindowFollowsTheBinding)
{
    CUserManagerConfig *page = open(1);
    ASSERT_NE(page, nullptr);
    page->on_btnSafeQuestion_clicked();
    CUserManagerSafeQuestion *window = page->safeQuestionWindow();
    ASSERT_TRUE(waitForAnswer(window));
    ASSERT_TRUE(window->isVisible());
    // The window belongs to the device it was opened for, so binding another one must close it
    // before an OK could reach the wrong recorder.
    ASSERT_EQ(open(2), page);
    EXPECT_FALSE(window->isVisible()) << "another device bound";
    const QByteArray before = deviceRecord(m_devices[1], 75, -1);
    clearNotice();
    // Called on the hidden window: what it last read belongs to device 1, so nothing may be
    // written to device 2.
    window->onSaveConfig();
    EXPECT_EQ(notice(), kNotRead);
    EXPECT_EQ(frame()->pendingSaveCount(), 0);
    EXPECT_EQ(deviceRecord(m_devices[1], 75, -1), before);

    // A read that fails: OK sends nothing, Escape closes the window.
    ASSERT_EQ(open(1), page);
    control(QStringLiteral("refuse 1 -15"));
    window->show();
    // Waits for the read to end and not for an answer, because this one is refused.
    ASSERT_TRUE(waitFor([&] { return frame()->pendingReadCount() == 0; }));
    EXPECT_TRUE(window->contactFlag());
    // It is enough that one of the three fails: the button disabled, the button hidden or the box
    // of questions disabled each keep the operator from an OK.
    EXPECT_FALSE(window->form()->btnOK->isEnabled() && window->form()->btnOK->isVisible()
                 && window->form()->groupBox->isEnabled());
    clearNotice();
    window->onSaveConfig();
    EXPECT_EQ(frame()->pendingSaveCount(), 0);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());

    // A failed read of the page leaves the window its own.
    window->show();
    ASSERT_TRUE(settled());
    // Given after the window has finished its read, so that the refusal meets the read which the
    // page starts when it is shown again.
    control(QStringLiteral("refuse 1 -15"));
    page->hide();
    page->show();
    ASSERT_TRUE(settled());
    // The page has lost its list and disables its button. The window holds a record of its own and
    // must stay usable, or Escape would not reach it.
    EXPECT_FALSE(page->form()->toolButtonAddUser->isEnabled());
    EXPECT_TRUE(window->isEnabled());
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());

    // Escape also while the answer is on its way.
    control(QStringLiteral("delay 1 3000"));
    window->show();
    EXPECT_EQ(frame()->pendingReadCount(), 1);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    // The late answer now comes to a hidden window. Waiting for it here keeps that inside the test
    // and not in the teardown.
    ASSERT_TRUE(settled());
}
