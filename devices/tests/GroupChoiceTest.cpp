// Choosing a group for searched devices, and the two cell editors of the device lists.
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "DevicesFixture.h"
#include "ModalAnswerer.h"
#include "devices/CChoiceGroupdlg.h"
#include "devices/CItemCBGroupDelegate.h"
#include "widgets/CItemDeviceNameDelegate.h"
#include "platform/tulmoclient/TulmoClient.h"

using namespace tarvik::test;

namespace {

// Exercises the modal group dialog and the two table cell editors against groups kept in the
// client store. Dialog cases go through choose(), which prepares the operator's answer, refills
// the list and then blocks in exec() until that answer has pressed a button. Editor cases open the
// delegate's widget in a shown view, change it, and read the result back from the model. Groups
// must be stored before the list is refilled or an editor is opened.
constexpr qlonglong FarGroup = (qlonglong(1) << 33) + 5; // beyond 32 bits

QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

class GroupChoiceTest : public DevicesTest
{
protected:
    void destroyWidgets() override
    {
        // The delegates are children of the view and go with it. The models are locals of the
        // tests and already gone by now, which Qt's views tolerate.
        m_view.reset();
        m_dialog.reset();
    }

    // Runs the dialog modally; the operator picks the entry `text` (none: keeps the current one)
    // and presses Save, or Cancel when `save` is false.
    int choose(const QString &text, bool save = true)
    {
        // Has to be installed before exec(), which does not return until a button has closed the
        // dialog. Returning false leaves other modal windows to be answered elsewhere.
        ModalAnswerer::instance().setDialogHandler([this, text, save](QWidget *modal) {
            if (modal != m_dialog.get())
                return false;
            // Only a null string keeps the current entry. A text that is not in the list makes
            // findText return -1, which deselects everything.
            if (!text.isNull())
                m_dialog->groupBox()->setCurrentIndex(m_dialog->groupBox()->findText(text));
            (save ? m_dialog->saveButton() : m_dialog->cancelButton())->click();
            return true;
        });
        m_dialog->updateGroupInfo();
        return m_dialog->exec();
    }

    std::unique_ptr<CChoiceGroupdlg> m_dialog;
    std::unique_ptr<QTableView> m_view;
};

TEST_F(GroupChoiceTest, SaveEmitsTheChosenGroupAndAccepts)
{
    const long lobby = addGroup("Lobby");
    // The id is 8589934597. Cut to 32 bits it would become 5, so any narrowing on the way through
    // the combo box or the signal shows in the comparison below.
    ASSERT_TRUE(insertStoredGroup(FarGroup, "Far site"));
    m_dialog = std::make_unique<CChoiceGroupdlg>(nullptr);
    EXPECT_EQ(m_dialog->objectName(), "BoxDialog_CChoiceGroupDlg");
    EXPECT_EQ(m_dialog->size(), QSize(400, 200));
    QSignalSpy chosen(m_dialog.get(), &CChoiceGroupdlg::choiceGroupInfo);

    EXPECT_EQ(choose("Lobby"), QDialog::Accepted);
    EXPECT_EQ(itemTexts(m_dialog->groupBox()), (QStringList{"Default Group", "Lobby", "Far site"}));
    ASSERT_EQ(chosen.count(), 1);
    // takeFirst also empties the spy, so the next choice is counted from zero.
    EXPECT_EQ(chosen.takeFirst().at(0).toLongLong(), lobby);

    EXPECT_EQ(choose("Far site"), QDialog::Accepted);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toLongLong(), FarGroup) << "group ids keep all 64 bits";

    EXPECT_EQ(choose("Lobby", false), QDialog::Rejected);
    EXPECT_EQ(chosen.count(), 0);
}

TEST_F(GroupChoiceTest, ListHoldsAtMostTheFirst128Groups)
{
    for (int i = 1; i <= 130; ++i)
        addGroup(QStringLiteral("Group %1").arg(i, 3, 10, QLatin1Char('0')));
    m_dialog = std::make_unique<CChoiceGroupdlg>(nullptr);
    m_dialog->updateGroupInfo();
    ASSERT_EQ(m_dialog->groupBox()->count(), 128);
    // The default group takes index 0, so index n holds group n. With 131 groups stored, index 127
    // is the last one and groups 128 to 130 are left out.
    EXPECT_EQ(m_dialog->groupBox()->itemText(127), "Group 127");

    // A refill shows what changed since.
    m_facade->removeGroup(m_dialog->groupBox()->itemData(1).toLongLong());
    // Index 1 held "Group 001", which was just removed, so "Group 002" moves up into its place.
    m_dialog->updateGroupInfo();
    EXPECT_EQ(m_dialog->groupBox()->itemText(1), "Group 002");
}

TEST_F(GroupChoiceTest, UnreadableGroupsLeaveTheListEmptyAndSaveChoosesTheDefault)
{
    m_dialog = std::make_unique<CChoiceGroupdlg>(nullptr);
    QSignalSpy chosen(m_dialog.get(), &CChoiceGroupdlg::choiceGroupInfo);
    // The dialog is already built, so it is the refill in choose() that meets the failing calls.
    // With no current entry, Save reports 0, the id of the default group.
    Tulmo_Client_UnInit(); // every library call fails from here on
    EXPECT_EQ(choose(QString()), QDialog::Accepted);
    EXPECT_EQ(m_dialog->groupBox()->count(), 0);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toLongLong(), 0);
}

TEST_F(GroupChoiceTest, NameEditorTellsItsRowThroughThePlaceholder)
{
    QStandardItemModel names(6, 2);
    for (int row = 0; row < 6; ++row)
        names.setData(names.index(row, 1), QStringLiteral("Recorder %1").arg(row));
    m_view = std::make_unique<QTableView>();
    m_view->setModel(&names);
    auto *delegate = new CItemDeviceNameDelegate(m_view.get());
    m_view->setItemDelegateForColumn(1, delegate);
    m_view->show();
    QList<QWidget *> closed;
    QObject::connect(delegate, &QAbstractItemDelegate::closeEditor, [&closed](QWidget *editor) { closed << editor; });

    // Row 0 comes second to show that it appears as "0" and not as an empty placeholder.
    for (int row : {5, 0}) {
        SCOPED_TRACE(row);
        m_view->edit(names.index(row, 1));
        auto *editor = m_view->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QStringLiteral("Recorder %1").arg(row));
        EXPECT_EQ(editor->placeholderText(), QString::number(row));
        editor->clear();
        editor->setText(QStringLiteral("Renamed %1").arg(row));
        QTest::keyClick(editor, Qt::Key_Return);
        // Runs the deferred deletion of the closed editor, so that findChild in the next round
        // cannot return the old one.
        spin(0);
        ASSERT_EQ(closed.count(), 1);
        // Only the address is compared, since the editor may already be deleted.
        EXPECT_EQ(closed.takeFirst(), editor);
        EXPECT_EQ(names.data(names.index(row, 1)).toString(), QStringLiteral("Renamed %1").arg(row));
    }
}

TEST_F(GroupChoiceTest, GroupEditorMatchesTheCellTextAndWritesNameAndId)
{
    const long lobby = addGroup("Lobby");
    ASSERT_TRUE(insertStoredGroup(FarGroup, "Far site"));
    QStandardItemModel list(1, 5);
    m_view = std::make_unique<QTableView>();
    m_view->setModel(&list);
    m_view->setItemDelegateForColumn(4, new CItemCBGroupDelegate(m_view.get()));
    m_view->show();
    const QModelIndex cell = list.index(0, 4);

    struct Case
    {
        const char *cellText;
        int expectedCurrent; // -1: none matches
        const char *choose;  // null: commit as opened
        const char *writtenText;
        qlonglong writtenId;
    };
    // Cells are matched by their text alone. For "lobby" no entry is current, so leaving the cell
    // writes an empty name and id 0 over it even though the operator chose nothing.
    const Case cases[] = {
        {"Default Group", 0, nullptr, "Default Group", 0},
        {"Default Group", 0, "Lobby", "Lobby", lobby},
        {"lobby", -1, nullptr, "", 0},        // letter case counts
        {"Old name", -1, nullptr, "", 0},     // renamed elsewhere
        {"Lobby", 1, "Far site", "Far site", FarGroup},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cellText);
        list.setData(cell, QString::fromLatin1(c.cellText), Qt::EditRole);
        // Clears the id written in the previous round, so that it cannot pass for one written in
        // this round.
        list.setData(cell, QVariant(), RoleGroupId);
        // The edited cell must be the current one, or moving to column 0 below would not count as
        // leaving it.
        m_view->setCurrentIndex(cell);
        m_view->edit(cell);
        auto *editor = m_view->viewport()->findChild<QComboBox *>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(itemTexts(editor), (QStringList{"Default Group", "Lobby", "Far site"}));
        EXPECT_EQ(editor->currentIndex(), c.expectedCurrent);
        if (c.choose)
            editor->setCurrentIndex(editor->findText(QString::fromLatin1(c.choose)));
        m_view->setCurrentIndex(list.index(0, 0)); // leaving the cell commits the editor
        spin(0);
        // The next round looks for its editor in the same way, so the old box must be gone by now.
        ASSERT_EQ(m_view->viewport()->findChild<QComboBox *>(), nullptr);
        EXPECT_EQ(list.data(cell, Qt::EditRole).toString(), QString::fromLatin1(c.writtenText));
        EXPECT_EQ(list.data(cell, RoleGroupId).toLongLong(), c.writtenId);
    }
}

} // namespace
