// The configuration pages in the built skin with a number the operator typed out of its range:
// the number shows as typed, the refusal's notice over the page names it, nothing is cut short
// and no widget lies over another; the screenshots stay with the test results.
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "AlarmPageFixture.h"
#include "LayoutAudit.h"
#include "SkinShots.h"
#include "devconfig/CTabbedConfigPage.h"
#include "devconfig/alarms/CAlarmPeriod.h"
#include "devconfig/system/CDiskPartitionWidget.h"
#include "facade/tests/FacadeFixture.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CAlarmPeriod.h"
#include "ui_CDiskPartitionWidget.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::LayoutAudit;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;
using tarvik::test::withNotice;
using tarvik::test::withoutAddressEditInsides;

namespace {


// Replaces a field's content through key events instead of setText, which would bypass the field's
// validator. Empty keys leave the field emptied, which is how the rows with "" get their refusal.
void typeInto(QWidget *field, const QString &keys)
{
    field->setFocus();
    // A spin box is not a QLineEdit but holds one, so it needs its own selectAll. Without a
    // selection Backspace would erase one character at most, and the new digits would join the old
    // ones.
    if (auto *box = qobject_cast<QAbstractSpinBox *>(field))
        box->selectAll();
    else if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, keys);
}

} // namespace

class NumberFieldsLookTest : public tarvik::test::EveryPageTest
{
};

TEST_F(NumberFieldsLookTest, ARefusedNumberShowsAsTypedUnderItsNotice)
{
    RealSkin skin(m_folder);
    CDeviceConfigWidget *f = frame();
    f->resize(1280, 760);
    // One row per refusal. A null tab means a page without tabs, a null enable means no check box
    // has to be ticked first, and channel -1 goes with functions that are opened for no single
    // channel.
    const struct
    {
        int function;
        const char *tab;
        int channel;
        const char *field;
        const char *typed;
        const char *enable;
        // Compared whole with the notice shown, so a change to a field's name, its range or the
        // wording has to be made here too.
        const char *notice;
        const char *shot;
    } pages[] = {
        {17, "TCP/IP", -1, "lineEditTCPPort", "99999", nullptr, "TCP Port: enter a number from 1 to 65535.",
         "RefusedTcpPort.png"},
        {17, "RTSP", -1, "lineEditPort", "", nullptr, "Port: enter a number from 1 to 65535.", "RefusedRtspPort.png"},
        {19, nullptr, 0, "lineEditAddress", "300", nullptr, "PTZ Address: enter a number from 0 to 255.",
         "RefusedPtzAddress.png"},
        {26, nullptr, 0, "lineEditMax", "999999999", "checkBoxEnable",
         "Max license plate: enter a number from 0 to 8192.", "RefusedPlateSize.png"},
        {32, nullptr, 0, "lineEditPreRecord", "", nullptr, "Pre Snap: enter a number from 1 to 3.",
         "RefusedPreSnap.png"},
        {52, nullptr, 0, "lineEditEmail", "5", "checkBoxInEmail", "Email: enter a number from 8 to 86400.",
         "RefusedSnapPeriod.png"},
        {54, nullptr, 0, "spinBoxWanderingTime", "", "checkBoxEnable", "Wanderingtime: enter a number from 1 to 50.",
         "RefusedWanderingTime.png"},
        {20, nullptr, 0, "lineEditExposureModeTimeUpper", "0.2", nullptr,
         "The upper exposure time may not be less than the lower one", "RefusedExposureWindow.png"},
        {38, nullptr, -1, "lineEditDaysAgo", "256", nullptr, "AutoDelete: enter a number from 1 to 255.",
         "RefusedDaysAgo.png"},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.shot);
        QWidget *shown = showFunction<QWidget>(m_devices[0], p.channel, p.function);
        ASSERT_NE(shown, nullptr);
        // Reset for each row: a button left from the page before would make the search below skip
        // this page's own.
        QWidget *applyButton = nullptr;
        if (auto *tabs = qobject_cast<CTabbedConfigPage *>(shown)) {
            for (int i = 0; i < tabs->tabWidget()->count(); ++i) {
                if (tabs->tabWidget()->tabText(i) == QLatin1String(p.tab))
                    tabs->tabWidget()->setCurrentIndex(i);
            }
            // From here on the tab is the page whose fields are typed into, while Apply belongs to
            // the container around it.
            shown = tabs->tabWidget()->currentWidget();
            applyButton = tabs->applyButton();
        }
        auto *page = qobject_cast<CConfigPageBase *>(shown);
        ASSERT_NE(page, nullptr);
        // The typing has to come after the device's answer, which could otherwise load its own
        // values over what was typed.
        ASSERT_TRUE(waitForAnswer(page));
        processEvents(100);
        if (p.enable)
            page->findChild<QCheckBox *>(QLatin1String(p.enable))->setChecked(true);
        // Only a page that has this combo box enters here; elsewhere findChild gives null. The
        // choice is made before the field is typed into.
        if (auto *deletion = page->findChild<QComboBox *>(QStringLiteral("comboBoxAutoDelete")))
            deletion->setCurrentIndex(1);
        // This refusal compares two fields, so the lower one gets a known value first: with 10
        // there, the 0.2 typed later as the upper time is less than it and is refused.
        if (auto *lower = page->findChild<QLineEdit *>(QStringLiteral("lineEditExposureModeTimeLower"))) {
            page->findChild<QComboBox *>(QStringLiteral("comboBoxExposureMode"))->setCurrentIndex(0);
            typeInto(lower, QStringLiteral("10"));
        }
        // Apply, or OK where the page offers no Apply: a refused save keeps the page.
        for (const char *text : {"Apply", "OK"}) {
            // The "Apply" pass comes first. Once a button is known, from that pass or from the
            // tabbed container, the list is empty and "OK" is not looked for. The list is built
            // once per pass, so among several matches the last one wins.
            for (QAbstractButton *button : applyButton ? QList<QAbstractButton *>() : page->findChildren<QAbstractButton *>()) {
                if (button->text() == QLatin1String(text) && button->isVisibleTo(page))
                    applyButton = button;
            }
        }
        ASSERT_NE(applyButton, nullptr);
        QWidget *field = page->findChild<QWidget *>(QLatin1String(p.field));
        ASSERT_NE(field, nullptr);
        typeInto(field, QLatin1String(p.typed));
        // Clears the notice of the row before, so the comparison below can only be met by this
        // click.
        FancyMessageBox::showMessage(QString());
        QTest::mouseClick(applyButton, Qt::LeftButton);
        processEvents(100);
        EXPECT_EQ(notice(), QLatin1String(p.notice));
        // A save that went through could leave the page for the panel; a refused one must keep the
        // operator at the field.
        EXPECT_FALSE(showsPanel()) << "the page stays";
        saveShot(withNotice(f), QLatin1String(p.shot));
        EXPECT_EQ(withoutAddressEditInsides(LayoutAudit().check(page)), QStringList());
    }
}

TEST_F(NumberFieldsLookTest, DialogsShowWhatIsTyped)
{
    RealSkin skin(m_folder);
    // A partition beyond the disk, refused by OK.
    CDiskPartitionWidget partition;
    // The two partitions fill the disk exactly: 900000 + 53869 = 953869. The sizes are set before
    // the dialog is shown.
    partition.nRecordPartitionSize = 900000;
    partition.nPicturePartitionSize = 53869;
    partition.nDiskSize = 953869;
    partition.show();
    processEvents(100);
    // 1000000 is more than the whole disk of 953869, so the notice expected below names the disk
    // size as the top, not the 900000 the partition had.
    typeInto(partition.form()->lineEditRecordPartition, QStringLiteral("1000000"));
    FancyMessageBox::showMessage(QString());
    partition.form()->toolButtonOK->click();
    processEvents(100);
    EXPECT_EQ(notice(), QStringLiteral("Record Partition: enter a number from 0 to 953869."));
    saveShot(withNotice(&partition), QStringLiteral("RefusedPartition.png"));
    EXPECT_EQ(LayoutAudit().check(&partition), QStringList());

    // A minute emptied and typed again in the period dialog.
    tagTulmo_WorkSheet sheet{};
    // Declared after the sheet it is given, so the dialog is destroyed first and the sheet
    // outlives it.
    CAlarmPeriod period;
    period.setTimePeriod(&sheet, true);
    period.show();
    processEvents(100);
    typeInto(period.form()->lineEditEndHour1, QStringLiteral("12"));
    // typeInto empties the minutes before typing, so the check below fails if the dialog fills in
    // a value of its own at that moment and the 3 and 0 land beside it.
    typeInto(period.form()->lineEditEndMinter1, QStringLiteral("30"));
    EXPECT_EQ(period.form()->lineEditEndMinter1->text(), QStringLiteral("30"));
    processEvents(100);
    saveShot(period.grab(), QStringLiteral("PeriodTypedTimes.png"));
}
