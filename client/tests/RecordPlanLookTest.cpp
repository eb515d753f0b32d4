// The record plan's Time Set tab and its period editor with the built skin, as the operator
// sees them: nothing clipped, hidden or lying over something else.
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cstring>

#include "ModalAnswerer.h"
#include "SkinShots.h"
#include "app/CMainIni.h"
#include "client/CRecordPlanPeriodWidget.h"
#include "client/CRecordPlanTimeSetWidget.h"
#include "facade/tests/FacadeFixture.h"
#include "tests/e2e/LayoutAudit.h"

namespace {

using tarvik::test::LayoutAudit;
using tarvik::test::saveShot;

class RecordPlanLookTest : public tarvik::test::FacadeTest
{
protected:
    void SetUp() override
    {
        CMainIni::_bInit = false;
        FacadeTest::SetUp();
        ASSERT_TRUE(loginAdmin());
    }
};

TEST_F(RecordPlanLookTest, TheTimeSetTabAndThePeriodEditorAreLaidOutCleanly)
{
    tarvik::test::RealSkin skin(m_folder);
    tagTulmo_RecordPlanDevice slot;
    std::memset(&slot, 0, sizeof slot);
    slot.slot = 1;
    slot.deviceId = 21;
    std::strcpy(slot.deviceName, "127.0.0.1");
    slot.channel = 0;
    std::strcpy(slot.channelName, "CAM01");
    ASSERT_GT(Tulmo_Client_AddRecordPlanDevice(slot), 0);
    tagTulmo_RecordPlanTime week;
    std::memset(&week, 0, sizeof week);
    week.deviceId = 21;
    for (int d = 0; d < 7; ++d) {
        week.days[d].periods[0] = {4, 0, 8 * 3600};
        week.days[d].periods[1] = {2, 9 * 3600 + d * 1800, 14 * 3600};
        week.days[d].periods[2] = {1, 12 * 3600, 20 * 3600 + d * 600};
        week.days[d].periods[3] = {7, 21 * 3600, 86399};
    }
    ASSERT_GT(Tulmo_Client_AddRecordPlanTime(&week), 0);

    // Under its title in the record plan page's tabs.
    QTabWidget page;
    auto *tab = new CRecordPlanTimeSetWidget;
    page.addTab(tab, QStringLiteral("Time Set"));
    page.resize(920, 600);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QTest::qWait(50);
    saveShot(page.grab(), QStringLiteral("RecordPlanTimeSet.png"));
    EXPECT_EQ(LayoutAudit().check(&page), QStringList());

    CRecordPlanPeriodWidget dialog(&week, 2);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(50);
    saveShot(dialog.grab(), QStringLiteral("RecordPlanPeriodEditor.png"));
    EXPECT_EQ(LayoutAudit().check(&dialog), QStringList());
}

} // namespace
