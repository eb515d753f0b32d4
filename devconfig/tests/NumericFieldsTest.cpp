// The number fields of the configuration pages against a simulated recorder, one row a field:
// letters typed do not enter, a save with the field out of its range (empty, below its bottom,
// above its top as a device may send it) is refused with a notice that names the field and
// sends nothing, a field the page corrects shows the value it became and saves it, and the
// largest licence plate may not be saved below the smallest. Every page the device offers is
// then walked: a field that shows a whole number is a number field of its page.
#include <QAbstractButton>
#include <QPushButton>
#include <QToolButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTest>
#include <climits>
#include <gtest/gtest.h>

#include "AlarmPageFixture.h"
#include "devconfig/CDeviceConfigPanel.h"
#include "devconfig/CTabbedConfigPage.h"
#include "devconfig/detection/CCarParkingConfig.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CIntRangeValidator.h"
#include "widgets/CMyIpAddrEdit.h"
#include "widgets/FancyMessageBox.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

// Every service tab of the network page, the PTZ lines, the camera parameters, human and plate
// detection.
const int kAbilities[] = {87, 64, 67, 45, 54, 61, 47, 52, 53, 56, 50, 153, 74, 66, 69, 65, 62, 63, 70, 68, 71,
                          101, 157, 35, 194, 16, 17};

constexpr int kNetwork = 17;

enum class Save {
    Refused,   // out of range: nothing is sent
    Corrected, // the page corrects the field as it changes: the shown value is sent
};

struct FieldCase
{
    int function;
    const char *tab;        // the tab of a tabbed page, or null
    int channel;
    const char *field;
    const char *name;       // what the notice calls it
    int bottom;
    int top;
    const char *enable;     // a switch that makes the field editable, or null
    Save empty = Save::Refused;
    const char *corrected = nullptr; // what an emptied field shows then
};

const FieldCase kCases[] = {
    {kNetwork, "TCP/IP", -1, "lineEditTCPPort", "TCP Port", 0, 65535, nullptr, Save::Corrected, "1"},
    {kNetwork, "IPV6", -1, "lineEditEffctive", "Prefix length", 0, 128, nullptr},
    {kNetwork, "DAS", -1, "lineEditServerPort", "Server Port", 0, 65535, "checkBoxEnable"},
    {kNetwork, "Cloud", -1, "lineEditMTU", "MTU", 0, 65535, nullptr},
    {kNetwork, "Email", -1, "lineEditSMTPPort", "Port", 0, 65535, "checkBoxEnable"},
    {kNetwork, "FTP", -1, "lineEditMaxFileLen", "Max File Len", 1, 65535, "checkBoxEnable"},
    {kNetwork, "RTSP", -1, "lineEditPort", "Port", 1, 65535, nullptr, Save::Corrected, "1"},
    {kNetwork, "NTP", -1, "lineEditUpdateInterval", "Update Interval", 1, 99999, "checkBoxEnableNtp"},
    {kNetwork, "NTP", -1, "lineEditHostPort", "Port", 1, 65535, "checkBoxEnableNtp"},
    {kNetwork, "Alarm Center", -1, "lineEditPort", "Server Port", 1, 65535, "checkBoxEnable"},
    {kNetwork, "ARSP", -1, "lineEditInterval", "Update Interval", 0, INT_MAX, "checkBoxEnable"},
    {kNetwork, "TransFunction", -1, "lineEditHostPort", "HostPort", 1, 65535, "checkBoxEnable"},
    {kNetwork, "Mobile", -1, "lineEditHostPort", "Port", 1, 65535, "checkBoxEnableMobile"},
    {kNetwork, "Domain Server", -1, "lineEditServerPort", "Server Port", 0, INT_MAX, "checkBoxEnable"},
    {kNetwork, "God Eye", -1, "lineEditMainPort", "MainPort", 0, INT_MAX, "checkBoxEnable"},
    {kNetwork, "Key Board", -1, "lineEditPort", "Port", 0, INT_MAX, "checkBoxEnable"},
    {kNetwork, "Phone", -1, "lineEditSendTimes", "SendTimes", 0, INT_MAX, "checkBoxEnable"},
    {kNetwork, "PhoneMultiMsg", -1, "lineEditGateWayPort", "GateWayPort", 0, INT_MAX, "checkBoxEnable"},
    {kNetwork, "SPVMN", -1, "lineEditSerPort", "SerPort", 1, 65535, "checkBoxEnable"},
    {kNetwork, "SPVMN", -1, "lineEditChanAlarmLevel", "AlarmLevel", 0, INT_MAX, "checkBoxEnable"},
    {33, nullptr, -1, "lineEditStandbyTime", "Standby Time", 0, 60, nullptr},
    {19, nullptr, 0, "lineEditAddress", "PTZ Address", 0, 255, nullptr},
    {20, nullptr, 0, "lineEditAEReference", "AE Reference", 0, 100, nullptr},
    {26, nullptr, 0, "lineEditMax", "Max license plate", 0, INT_MAX, "checkBoxEnable"},
    {26, nullptr, 0, "lineEditMin", "Min license plate", 0, INT_MAX, "checkBoxEnable"},
    {31, nullptr, 0, "lineEditPreRecord", "PreRecord", 0, 30, nullptr},
    {54, nullptr, 0, "lineEditInterval", "Interval", 0, 600, "checkBoxEnable"},
    {27, nullptr, 0, "lineEditInterval", "Interval", 0, 600, "checkBoxEnable"},
};

QAbstractButton *applyOf(QWidget *page)
{
    for (QWidget *up = page; up; up = up->parentWidget()) {
        if (auto *tabs = qobject_cast<CTabbedConfigPage *>(up))
            return tabs->applyButton();
    }
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
        if (button->text() == QLatin1String("Apply") && button->isVisibleTo(page))
            return button;
    }
    return nullptr;
}

} // namespace

class NumericFieldsTest : public tarvik::test::AlarmPageTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        if (HasFatalFailure())
            return;
        Devsim::Options options = Devsim::withoutVideo();
        options.devices = 1;
        options.channels = 2;
        Devsim::Profile profile;
        for (int byte : kAbilities)
            profile.setAbility(byte);
        options.profiles.insert(1, profile);
        startDevsim(options);
        frame()->resize(1280, 760);
    }

    // The page of a function (and tab) bound to the device's channel, once it holds the answer.
    CConfigPageBase *open(int function, const char *tab, int channel)
    {
        QWidget *shown = showFunction<QWidget>(m_devices[0], channel, function);
        if (auto *tabs = qobject_cast<CTabbedConfigPage *>(shown)) {
            QTabWidget *row = tabs->tabWidget();
            shown = nullptr;
            for (int i = 0; i < row->count(); ++i) {
                if (tab && row->tabText(i) == QLatin1String(tab)) {
                    row->setCurrentIndex(i);
                    shown = row->widget(i);
                }
            }
        }
        auto *page = qobject_cast<CConfigPageBase *>(shown);
        if (page)
            EXPECT_TRUE(waitForAnswer(page)) << "the record never arrived";
        processEvents(50);
        return page;
    }

    // Applies the page; the number of records it sent.
    int apply(CConfigPageBase *page)
    {
        tarvik::test::SaveWatch sent(page);
        FancyMessageBox::showMessage(QString());
        applyOf(page)->click();
        processEvents(50);
        return sent.count;
    }
};

TEST_F(NumericFieldsTest, EachFieldTakesDigitsOnlyAndASaveOutOfItsRangeIsRefusedByName)
{
    for (const FieldCase &c : kCases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.function).arg(QLatin1String(c.tab ? c.tab : "")).arg(c.field).toStdString());
        CConfigPageBase *page = open(c.function, c.tab, c.channel);
        ASSERT_NE(page, nullptr);
        auto *edit = page->findChild<QLineEdit *>(QLatin1String(c.field));
        ASSERT_NE(edit, nullptr);
        if (c.enable) {
            if (auto *box = page->findChild<QCheckBox *>(QLatin1String(c.enable)))
                box->setChecked(true);
        }
        ASSERT_TRUE(edit->isVisibleTo(page) && edit->isEnabledTo(page)) << "the field can be edited";
        ASSERT_NE(qobject_cast<const CIntRangeValidator *>(edit->validator()), nullptr);
        EXPECT_EQ(page->numberFields().nameOf(edit), QLatin1String(c.name));
        ASSERT_NE(applyOf(page), nullptr);
        const QString loaded = edit->text();

        // Letters never enter the field; digits do.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("a1bc"));
        EXPECT_EQ(edit->text(), QStringLiteral("1")) << "letters typed";

        // What the operator may enter that the page refuses: an emptied field, a number below
        // the bottom; a number above the top cannot be typed.
        if (c.top < INT_MAX) {
            edit->clear();
            QTest::keyClicks(edit, QString::number(qint64(c.top) + 1));
            EXPECT_LE(edit->text().toLongLong(), c.top) << "typed above the top";
        }
        QStringList outside{QString()};
        if (c.bottom > 0 && c.empty == Save::Refused)
            outside << QString::number(c.bottom - 1);
        for (const QString &text : outside) {
            SCOPED_TRACE(text.toStdString());
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, text);
            if (c.empty == Save::Corrected) {
                // The page's own correction: the value it became is shown, and saved.
                EXPECT_EQ(edit->text(), QLatin1String(c.corrected));
                EXPECT_EQ(apply(page), 1);
                continue;
            }
            EXPECT_EQ(apply(page), 0) << "nothing is sent";
            EXPECT_TRUE(notice().startsWith(QLatin1String(c.name))) << qPrintable(notice());
            EXPECT_FALSE(notice().contains(QLatin1String("Success")));
        }
        // In range, the save goes (the number as loaded, typed again, where it is in range);
        // so does a value as the device sent it.
        const qint64 was = loaded.toLongLong();
        edit->selectAll();
        QTest::keyClicks(edit, was >= c.bottom && was <= c.top && !loaded.isEmpty() ? loaded : QString::number(c.bottom));
        EXPECT_EQ(apply(page), 1) << "a number in range is sent";
        edit->setText(loaded);
        EXPECT_EQ(apply(page), 1) << "a value as loaded is sent back";
    }
}

TEST_F(NumericFieldsTest, LettersInTheMaxLicensePlateAreNeverSavedNorAMaximumBelowTheMinimum)
{
    CConfigPageBase *shown = open(26, nullptr, 1);
    auto *page = qobject_cast<CCarParkingConfig *>(shown);
    ASSERT_NE(page, nullptr);
    page->enableBox()->setChecked(true);
    const QByteArray before = deviceRecord(m_devices[0], CCarParkingConfig::Type, 1);

    page->maxEdit()->clear();
    QTest::keyClicks(page->maxEdit(), QStringLiteral("abc"));
    EXPECT_EQ(page->maxEdit()->text(), QString());
    page->minEdit()->setText(QStringLiteral("40"));
    EXPECT_EQ(apply(page), 0);
    EXPECT_EQ(notice(), QStringLiteral("Max license plate: enter a number from 0 up."));

    QTest::keyClicks(page->maxEdit(), QStringLiteral("3o"));
    EXPECT_EQ(page->maxEdit()->text(), QStringLiteral("3"));
    EXPECT_EQ(apply(page), 0);
    EXPECT_EQ(notice(), QStringLiteral("Max license plate may not be less than Min license plate."));
    processEvents(300);
    EXPECT_EQ(deviceRecord(m_devices[0], CCarParkingConfig::Type, 1), before) << "the device kept its record";

    // The refused field is selected for the next keys: these go behind its number.
    EXPECT_EQ(page->maxEdit()->selectedText(), QStringLiteral("3"));
    page->maxEdit()->end(false);
    QTest::keyClicks(page->maxEdit(), QStringLiteral("00"));
    EXPECT_EQ(applyAndWait(page->applyButton()), QStringLiteral(" Save Config Success"));
    const QByteArray record = deviceRecord(m_devices[0], CCarParkingConfig::Type, 1);
    const auto *saved = reinterpret_cast<const PARKING_DETECT_CONFIG_INFO *>(record.constData());
    EXPECT_EQ(saved->channels[1].param.maxPlate, 300);
    EXPECT_EQ(saved->channels[1].param.minPlate, 40);
}

TEST_F(NumericFieldsTest, EveryFieldThatShowsAWholeNumberIsANumberField)
{
    // Texts made of digits that are no numbers of the record: telephone numbers, serial numbers
    // and identifiers the device keeps as text.
    const QStringList texts{"lineEditPhoneNum1", "lineEditPhoneNum2", "lineEditPhoneNum3", "lineEditSerSerialNo",
                            "lineEditDevNo", "lineEditChanSerialNo", "lineEditAlarmSerialNo", "lineEditSerialNo",
                            "lineEditID", "lineEditDomionID", "lineEditWirelessDialNum", "lineEditUserName",
                            "lineEditPassword", "lineEditRegPasswd", "lineEditSerDNS"};
    const QRegularExpression number(QStringLiteral("^-?[0-9]+$"));
    struct Shown
    {
        int function;
        const char *tab;
        int channel;
    };
    QVector<Shown> pages;
    for (int function : {33, 19, 20, 22, 23, 26, 27, 31, 32, 38, 54})
        pages.append({function, nullptr, function == 33 || function == 22 || function == 38 ? -1 : 0});
    frame();
    open(kNetwork, nullptr, -1);
    const auto *network = qobject_cast<CTabbedConfigPage *>(frame()->currentPage());
    ASSERT_NE(network, nullptr);
    QStringList captions;
    for (int i = 0; i < network->tabWidget()->count(); ++i)
        captions << network->tabWidget()->tabText(i);
    ASSERT_GE(captions.size(), 20) << "the device offers every service tab";
    QList<QByteArray> keep;
    for (const QString &caption : captions) {
        keep << caption.toLatin1();
        pages.append({kNetwork, keep.last().constData(), -1});
    }
    int numbers = 0;
    for (const Shown &s : pages) {
        CConfigPageBase *page = open(s.function, s.tab, s.channel);
        if (!page)
            continue;
        for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
            // The page's own fields: not those of its dialogs, of spin boxes or of the parts of
            // an address, each of which keeps its own rule.
            if (!number.match(edit->text()).hasMatch() || texts.contains(edit->objectName())
                || edit->window() != page->window() || qobject_cast<QAbstractSpinBox *>(edit->parentWidget())
                || qobject_cast<CMyIpAddrEdit *>(edit->parentWidget()))
                continue;
            ++numbers;
            EXPECT_TRUE(page->numberFields().fields().contains(edit))
                << qPrintable(page->objectName()) << " " << qPrintable(edit->objectName()) << " shows "
                << qPrintable(edit->text()) << " but is no number field";
            EXPECT_FALSE(page->numberFields().nameOf(edit).isEmpty()) << qPrintable(edit->objectName());
        }
    }
    EXPECT_GT(numbers, 30) << "the pages showed their numbers";
}
