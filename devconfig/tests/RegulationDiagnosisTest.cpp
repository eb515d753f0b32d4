// The video diagnosis dialog: which switches the page's load shows, the sensitivity both ways
// (a stored level the list lacks kept as it came), each switch on its own field, and a
// cancelled modal run that hands nothing back.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <cstring>
#include <gtest/gtest.h>

#include "ModalAnswerer.h"
#include "TempAppFolder.h"
#include "devconfig/analysis/CRegulationdiagnosis.h"

using tarvik::test::ModalAnswerer;

namespace {

// Switch i of the form (scene change first) and the field it edits.
int tagTulmo_AVD_RULE_S::*const kFields[CRegulationdiagnosis::kSwitchCount] = {
    &tagTulmo_AVD_RULE_S::sceneChange, &tagTulmo_AVD_RULE_S::clarity,   &tagTulmo_AVD_RULE_S::noise,
    &tagTulmo_AVD_RULE_S::colorCast,   &tagTulmo_AVD_RULE_S::freeze,    &tagTulmo_AVD_RULE_S::noSignal,
    &tagTulmo_AVD_RULE_S::brightnessAbnormal, &tagTulmo_AVD_RULE_S::interfere,
    &tagTulmo_AVD_RULE_S::ptzLoseControl,
};

class RegulationDiagnosisTest : public ::testing::Test
{
protected:
    // Presses OK and returns the resulting rule by value, so a later load into the dialog cannot
    // change what the caller holds. The checks here do not stop the test: the signal must come
    // exactly once per press, and the dialog must end as accepted.
    tagTulmo_AVD_RULE_S ok()
    {
        QSignalSpy spy(&dialog, &CRegulationdiagnosis::getStrRuleAVD);
        dialog.okButton()->click();
        EXPECT_EQ(spy.count(), 1);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        return dialog.rule();
    }

    // Declared before the dialog, so the folder is set up first and outlives it.
    tarvik::test::TempAppFolder folder;
    CRegulationdiagnosis dialog;
};

} // namespace

TEST_F(RegulationDiagnosisTest, PagesLoadShowsOnlySensitivityAndSceneChange)
{
    // The first value is the level; the nine after it are the switches, all on, so a hidden switch
    // is hidden by the load's second argument and not by its value.
    tagTulmo_AVD_RULE_S rule = {4, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    dialog.setGainDataValue(&rule, false);
    QStringList shown;
    for (QWidget *w : dialog.findChildren<QWidget *>()) {
        // The dialog is never shown here, so isVisible() would be false for every child;
        // isVisibleTo() tells whether a child would appear once the dialog does.
        if (w->isVisibleTo(&dialog)) {
            if (auto *label = qobject_cast<QLabel *>(w))
                shown << label->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(w))
                shown << button->text();
            else if (qobject_cast<QComboBox *>(w))
                shown << QStringLiteral("(list)");
        }
    }
    // Sorted so that the comparison does not depend on the order in which the children are found.
    shown.sort();
    EXPECT_EQ(shown, QStringList({"(list)", "Cancel", "OK", "Scene change detection", "Sensitivity"}));
    dialog.setGainDataValue(&rule, true);
    for (int i = 0; i < CRegulationdiagnosis::kSwitchCount; ++i)
        EXPECT_TRUE(dialog.switchBox(i)->isVisibleTo(&dialog)) << i;
}

TEST_F(RegulationDiagnosisTest, SensitivityBothWays)
{
    const struct
    {
        int stored;
        // Entries run from level 5 down to 3, so the index is 5 minus the level. In {4, 1, 2, 3},
        // level 4 selects entry 1, and picking entry 2 saves level 3.
        int index;       // -1: no entry
        int pick;        // -1: none
        int saved;
    } cases[] = {
        {5, 0, -1, 5}, {4, 1, -1, 4}, {3, 2, -1, 3},
        {4, 1, 2, 3}, {3, 2, 0, 5},
        // No entry for these: OK keeps the stored level unless the operator picks one.
        {7, -1, -1, 7}, {6, -1, -1, 6}, {2, -1, -1, 2}, {0, -1, -1, 0}, {-1, -1, -1, -1}, {7, -1, 1, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.stored << ", pick " << c.pick);
        tagTulmo_AVD_RULE_S rule = {};
        rule.level = c.stored;
        // The same dialog serves all cases, so each load must also undo the pick before it: {7,
        // -1, -1, 7} comes right after a case that left entry 0 selected.
        dialog.setGainDataValue(&rule, false);
        EXPECT_EQ(dialog.sensitivityBox()->currentIndex(), c.index);
        if (c.pick >= 0)
            dialog.sensitivityBox()->setCurrentIndex(c.pick);
        EXPECT_EQ(ok().level, c.saved);
    }
    EXPECT_EQ(dialog.sensitivityBox()->itemText(1), QStringLiteral("mid"));
}

TEST_F(RegulationDiagnosisTest, EachSwitchKeepsItsOwnField)
{
    for (int i = 0; i < CRegulationdiagnosis::kSwitchCount; ++i) {
        SCOPED_TRACE(i);
        // Stored values other than 0 and 1 read as on and come back as 1.
        tagTulmo_AVD_RULE_S rule = {4, 7, 7, 7, 7, 7, 7, 7, 7, 7};
        // Only switch i starts off, so a switch wired to another field shows up as the wrong box
        // being clear.
        rule.*kFields[i] = 0;
        dialog.setGainDataValue(&rule, true);
        for (int j = 0; j < CRegulationdiagnosis::kSwitchCount; ++j)
            EXPECT_EQ(dialog.switchBox(j)->isChecked(), j != i) << j;
        dialog.switchBox(i)->setChecked(true);
        // The neighbour goes off as switch i goes on, wrapping from the last switch to the first.
        // For i = 0, scene change ends as 1, clarity as 0, and the other seven go from 7 to 1.
        dialog.switchBox((i + 1) % CRegulationdiagnosis::kSwitchCount)->setChecked(false);
        tagTulmo_AVD_RULE_S expected = {4, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        expected.*kFields[(i + 1) % CRegulationdiagnosis::kSwitchCount] = 0;
        const tagTulmo_AVD_RULE_S out = ok();
        // The whole record is compared, so a write to a field that no single check names also
        // fails.
        EXPECT_EQ(std::memcmp(&out, &expected, sizeof out), 0);
    }
    // Hidden, as the page loads it: the switches go back as they came, scene change as toggled.
    tagTulmo_AVD_RULE_S rule = {3, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    dialog.setGainDataValue(&rule, false);
    dialog.switchBox(0)->setChecked(false);
    tagTulmo_AVD_RULE_S expected = rule;
    expected.sceneChange = 0;
    const tagTulmo_AVD_RULE_S out = ok();
    EXPECT_EQ(std::memcmp(&out, &expected, sizeof out), 0);
}

TEST_F(RegulationDiagnosisTest, NullRuleLoadsAllZero)
{
    tagTulmo_AVD_RULE_S rule = {5, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    dialog.setGainDataValue(&rule, true);
    // Loaded over a full rule, so zeros found afterwards come from the null load and not from a
    // fresh dialog.
    dialog.setGainDataValue(nullptr, true);
    // Level 0 has no entry in the list, so nothing is selected.
    EXPECT_EQ(dialog.sensitivityBox()->currentIndex(), -1);
    for (int i = 0; i < CRegulationdiagnosis::kSwitchCount; ++i)
        EXPECT_FALSE(dialog.switchBox(i)->isChecked()) << i;
    const tagTulmo_AVD_RULE_S zero = {};
    const tagTulmo_AVD_RULE_S out = ok();
    EXPECT_EQ(std::memcmp(&out, &zero, sizeof out), 0);
}

TEST_F(RegulationDiagnosisTest, CancelledRunHandsBackNothing)
{
    // The single 1 among the switches is scene change: the record holds its fields in another
    // order than the form shows its switches.
    tagTulmo_AVD_RULE_S rule = {4, 0, 0, 0, 0, 0, 0, 1, 0, 0};
    dialog.setGainDataValue(&rule, false);
    QSignalSpy spy(&dialog, &CRegulationdiagnosis::getStrRuleAVD);
    // Set before exec(), which does not return until the dialog closes; the handler makes its
    // edits and cancels from inside that run. Any other modal widget is left untouched.
    ModalAnswerer::instance().setDialogHandler([this](QWidget *modal) {
        if (modal != &dialog)
            return false;
        dialog.switchBox(0)->setChecked(false);
        dialog.sensitivityBox()->setCurrentIndex(0);
        dialog.cancelButton()->click();
        return true;
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    // The handler captures this fixture, so it is removed before the fixture goes away.
    ModalAnswerer::instance().setDialogHandler(nullptr);
    EXPECT_EQ(spy.count(), 0);
    // The switch was cleared before Cancel, yet the rule still holds the loaded 1.
    EXPECT_EQ(dialog.rule().sceneChange, 1);
    // Loading again must also bring the controls back from the abandoned edits: the switch on, and
    // entry 1 for level 4 instead of the picked entry 0.
    dialog.setGainDataValue(&rule, false);
    EXPECT_TRUE(dialog.switchBox(0)->isChecked());
    EXPECT_EQ(dialog.sensitivityBox()->currentIndex(), 1);
}
