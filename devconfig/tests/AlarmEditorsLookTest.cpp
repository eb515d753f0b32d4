// The week schedule editor and a channel check group in the built skin and the English
// catalogue: no text cut short, no widgets over one another; the screenshots stay with the
// test results.
#include <QApplication>
#include <QTranslator>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "LayoutAudit.h"
#include "SkinShots.h"
#include "TempAppFolder.h"
#include "core/CProgramClock.h"
#include "devconfig/alarms/CAlarmPeriod.h"
#include "devconfig/alarms/CCheckGroupWidget.h"
#include "facade/tests/FacadeFixture.h"

using tarvik::test::LayoutAudit;
using tarvik::test::processEvents;
using tarvik::test::RealSkin;
using tarvik::test::saveShot;

TEST(AlarmEditorsLookTest, EditorsAreLaidOutCleanly)
{
    tarvik::test::TempAppFolder folder;
    RealSkin skin(folder);
    tarvik::test::EnglishCatalogue english;
    EXPECT_TRUE(english.loaded);
    // The date is program-wide state, so it is pinned before the editor is built and released by
    // reset() at the end.
    CProgramClock::setToday(QDate(2024, 5, 15));

    QWidget page;
    auto *period = new CAlarmPeriod(&page);
    tagTulmo_WorkSheet sheet{};
    // Each row holds the enable flag, start hour and minute, then end hour and minute. The third
    // section is switched off and the last one ends at 24:00.
    const int times[][5] = {{1, 8, 0, 12, 0}, {1, 13, 30, 18, 0}, {0, 20, 0, 22, 0}, {1, 22, 30, 24, 0}};
    for (int day = 0; day < 7; ++day) {
        for (int s = 0; s < 4; ++s) {
            // Skipped sections stay zero from the initializer, so the days differ: day 0 lacks
            // section 2, day 1 lacks section 1, and day 2 lacks sections 0 and 3.
            if ((day + s) % 3 == 2)
                continue;
            tagTulmo_TimeSection &section = sheet.sections[day][s];
            section.enable = times[s][0];
            section.startHour = times[s][1];
            section.startMinute = times[s][2];
            section.endHour = times[s][3];
            section.endMinute = times[s][4];
        }
    }
    period->setTimePeriod(&sheet, true);
    period->show();
    // Layout and painting need the event loop, so it runs before the screenshot and the audit.
    processEvents(100);
    EXPECT_EQ(period->windowTitle(), QStringLiteral("Period Setting"));
    saveShot(period->grab(), QStringLiteral("AlarmPeriod.png"));
    EXPECT_EQ(LayoutAudit().check(period), QStringList());
    period->hide();

    QWidget host;
    auto *box = new QVBoxLayout(&host);
    std::vector<char> mask(CCheckGroupWidget::MaskSize, 0);
    // The three groups read this same mask. Of the five marked entries, the group of four covers
    // just 0 and 3, while the groups of 40 and 128 cover them all.
    for (int i : {0, 3, 31, 32, 39})
        mask[size_t(i)] = 1;
    CCheckGroupWidget *groups[3] = {new CCheckGroupWidget(&host), new CCheckGroupWidget(&host),
                                    new CCheckGroupWidget(&host)};
    groups[0]->initData(40, mask.data());
    groups[1]->initData(4, mask.data());
    groups[2]->initData(128, mask.data());
    for (CCheckGroupWidget *group : groups)
        box->addWidget(group);
    host.resize(760, 170);
    host.show();
    processEvents(100);
    saveShot(host.grab(), QStringLiteral("CheckGroup.png"));
    EXPECT_EQ(LayoutAudit().check(&host), QStringList());
    CProgramClock::reset();
}
