// The add group dialog: the name rules while typing, the checks of both save buttons, and
// groups that reach the lists through the facade.
#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "DevicesFixture.h"
#include "devices/CAddGroupDlg.h"
#include "devices/DeviceGroups.h"

using namespace tarvik::test;

namespace {

class AddGroupDialogTest : public DevicesTest
{
protected:
    void SetUp() override
    {
        DevicesTest::SetUp();
        m_dialog = std::make_unique<CAddGroupDlg>(nullptr);
        m_dialog->show();
    }
    void destroyWidgets() override { m_dialog.reset(); }
    QAbstractButton *button(const QString &text) const { return buttonWithText(m_dialog.get(), text); }
    QStringList groupNames() const
    {
        QStringList names;
        for (const Tulmo_DeviceGroupInfo &g : tarvik::devices::readGroupList())
            names << QString::fromUtf8(g.name);
        return names;
    }
    QLineEdit *name() const { return m_dialog->nameField(); }

    std::unique_ptr<CAddGroupDlg> m_dialog;
};

TEST_F(AddGroupDialogTest, FrameAndNameRulesWhileTyping)
{
    EXPECT_EQ(m_dialog->objectName(), "BoxDialog_CAddGroupDlg");
    EXPECT_EQ(m_dialog->windowTitle(), "Add Group");
    EXPECT_EQ(m_dialog->size(), QSize(400, 200));
    EXPECT_EQ(name()->placeholderText(), "Input group name please");

    name()->setText(QString(63, QLatin1Char('n')));
    EXPECT_EQ(name()->text().size(), 63);
    name()->setCursorPosition(63);
    QTest::keyClick(name(), 'x');
    EXPECT_EQ(name()->text(), QString(63, QLatin1Char('n'))) << "a 64th byte is refused";
    EXPECT_EQ(notice(), "Group name Maximum character limit is 64");

    name()->clear();
    QTest::keyClicks(name(), "Lobby ");
    EXPECT_EQ(name()->text(), "Lobby") << "white space at the ends goes at once";
    QTest::keyClick(name(), '2');
    name()->setCursorPosition(5);
    QTest::keyClick(name(), ' ');
    EXPECT_EQ(name()->text(), "Lobby 2") << "white space inside the name stays";
}

TEST_F(AddGroupDialogTest, BothButtonsRefuseEmptyNamesAndQuotes)
{
    for (const QString &text : {QString("Save"), QString("Save and Continue")}) {
        SCOPED_TRACE(text.toStdString());
        name()->clear();
        button(text)->click();
        EXPECT_EQ(notice(), "Input group name!");
        name()->setText("Joe's");
        button(text)->click();
        EXPECT_EQ(notice(), "Group name can't contains American single quotes!");
        EXPECT_EQ(name()->text(), "Joe's");
        EXPECT_TRUE(m_dialog->isVisible());
    }
    EXPECT_EQ(groupNames(), QStringList{"Default Group"});
}

TEST_F(AddGroupDialogTest, SaveAndContinueAddsAndStaysOpen)
{
    name()->setText("Lobby");
    button("Save and Continue")->click();
    EXPECT_EQ(notice(), "Added Success!");
    EXPECT_TRUE(name()->text().isEmpty());
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_EQ(groupNames(), (QStringList{"Default Group", "Lobby"}));
    const long lobby = tarvik::devices::readGroupList().back().groupId;
    EXPECT_NE(m_models->findGroupItem(ModelDeviceTree, lobby), nullptr) << "the new group reached the device tree";

    name()->setText("lobby");
    button("Save and Continue")->click();
    EXPECT_EQ(notice(), "Added Success!") << "another letter case is another group";
    name()->setText("Lobby");
    button("Save and Continue")->click();
    EXPECT_EQ(notice(), "Group name exist!");
    EXPECT_EQ(name()->text(), "Lobby");
}

TEST_F(AddGroupDialogTest, SaveClosesAlsoAfterAnExistingName)
{
    addGroup("Lobby");
    name()->setText("Lobby");
    button("Save")->click();
    EXPECT_EQ(notice(), "Group name exist!");
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(groupNames(), (QStringList{"Default Group", "Lobby"}));

    m_dialog->show();
    name()->setText("Garage");
    button("Save")->click();
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(groupNames(), (QStringList{"Default Group", "Lobby", "Garage"}));
    m_dialog->show();
    button("Cancel")->click();
    EXPECT_FALSE(m_dialog->isVisible());
}

} // namespace
