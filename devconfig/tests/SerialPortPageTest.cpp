// The serial port page: what the device reports goes back unchanged unless the operator picks
// another item.
#include <QComboBox>
#include <QSignalSpy>
#include <QToolButton>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "devconfig/CDeviceConfigPanel.h"
#include "facade/tests/FacadeFixture.h"
#include "devconfig/system/cuartconfig.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_cuartconfig.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::RoundTrip;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

// The function number that the frame and the panel use to find and open this page.
constexpr int kUartButton = 21;

// A view into the byte array, not a copy: the array has to outlive the reference and hold at least
// a whole UART_CONFIG_INFO, as no size is checked.
const UART_CONFIG_INFO &uart(const QByteArray &record)
{
    return *reinterpret_cast<const UART_CONFIG_INFO *>(record.constData());
}

} // namespace

class SerialPortPageTest : public ConfigTest
{
protected:
    // seed 0: random bytes of the run's own.
    ::testing::AssertionResult unedited(quint32 seed)
    {
        // The lambdas below run inside uneditedRoundTrip. One of them refers to this local by
        // reference, which is fine because the call returns before trip goes away.
        RoundTrip trip;
        trip.page = qobject_cast<CConfigPageBase *>(frame()->pageOfFunction(kUartButton));
        trip.type = 67;
        trip.seed = seed;
        trip.channel = -1;
        // m_devices[0] is read when the lambda runs, not here, so the device list may still be
        // empty while trip is being filled.
        trip.show = [this] { openFromPanel(m_devices[0], -1, kUartButton); };
        trip.apply = [&trip] { static_cast<cuartconfig *>(trip.page)->form()->toolButtonApply->click(); };
        return uneditedRoundTrip(trip);
    }
};

TEST_F(SerialPortPageTest, UneditedRecordGoesBackByteForByte)
{
    // Each run draws other bytes, so this covers many records over time, while the test below pins
    // one of them.
    EXPECT_TRUE(unedited(0));
}

// The record's function ends where a listed name does, with other bytes after its end: the item
// shown is not picked, so the bytes go back as they came.
TEST_F(SerialPortPageTest, AFunctionShownAsAListedNameGoesBackWithTheBytesAfterItsEnd)
{
    // The number is the test case: another seed would give other bytes and lose the record
    // described above.
    EXPECT_TRUE(unedited(4240701933u));
}

TEST_F(SerialPortPageTest, ValuesNoItemShowsComeBackUnchanged)
{
    struct Case
    {
        // The name goes into the trace, so a failure tells which device's values it came from.
        const char *name;
        Devsim::Profile profile;
        const char *function;     // what the boxes show
        const char *baud;
        const char *dataBits;
        const char *stopBits;
        const char *parity;
    };
    const auto profile = [] { return Devsim::Profile(); };
    // Every expectation follows from one rule: a value with no matching item leaves its box
    // without a selection, so its text is empty. 14400 empties only the baud box. With a function
    // count of 0 there is nothing to select by name, though the other boxes still fill.
    const Case cases[] = {
        {"4800 8N1 even",
         profile()
             .setInt(67, -1, offsetof(UART_CONFIG_INFO, baudRate), 4800)
             .setInt(67, -1, offsetof(UART_CONFIG_INFO, parity), 2),
         "General", "4800", "8", "1", "Even"},
        {"14400 bit/s", profile().setInt(67, -1, offsetof(UART_CONFIG_INFO, baudRate), 14400), "General", "", "8", "1",
         "None"},
        {"an empty list", profile().setInt(67, -1, offsetof(UART_CONFIG_INFO, functionCount), 0), "", "115200", "8",
         "1", "None"},
        {"a function outside the list",
         profile()
             .setText(67, -1, 0, "Ranging")
             .setInt(67, -1, offsetof(UART_CONFIG_INFO, dataBits), 4)
             .setInt(67, -1, offsetof(UART_CONFIG_INFO, stopBits), 3)
             .setInt(67, -1, offsetof(UART_CONFIG_INFO, parity), -1),
         "", "115200", "", "", ""},
    };
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = int(std::size(cases));
    options.channels = 2;
    // Profiles are keyed from 1 and m_devices from 0, so cases[0] is given to device 1 and read
    // back through m_devices[0].
    for (int k = 0; k < options.devices; ++k)
        options.profiles.insert(k + 1, cases[k].profile);
    startDevsim(options);
    for (int k = 0; k < options.devices; ++k) {
        const Case &c = cases[k];
        SCOPED_TRACE(c.name);
        const long device = m_devices[k];
        // Read before the page opens, so that the comparison at the end covers both showing and
        // applying. An empty box must not be written back as some default: the 14400 has to
        // survive the save.
        const QByteArray before = deviceRecord(device, 67, -1);
        cuartconfig *page = openPage<cuartconfig>(device, -1, kUartButton);
        ASSERT_NE(page, nullptr);
        Ui::cuartconfig *ui = page->form();
        EXPECT_EQ(ui->comboBoxFunction->currentText(), QLatin1String(c.function));
        EXPECT_EQ(ui->comboBoxBaudRate->currentText(), QLatin1String(c.baud));
        EXPECT_EQ(ui->comboBoxDataBits->currentText(), QLatin1String(c.dataBits));
        EXPECT_EQ(ui->comboBoxStopBits->currentText(), QLatin1String(c.stopBits));
        EXPECT_EQ(ui->comboBoxPartity->currentText(), QLatin1String(c.parity));
        EXPECT_EQ(applyAndWait(page->form()->toolButtonApply), QStringLiteral("UART Save Config Success"));
        EXPECT_EQ(deviceRecord(device, 67, -1), before);
    }
}

TEST_F(SerialPortPageTest, PickedItemsAreSavedAndCancelSavesNothing)
{
    startDevsim(1, 2);
    const long device = m_devices[0];
    cuartconfig *page = openPage<cuartconfig>(device, -1, kUartButton);
    ASSERT_NE(page, nullptr);
    Ui::cuartconfig *ui = page->form();
    EXPECT_EQ(ui->comboBoxFunction->count(), 4) << "the device's own list";
    // Watches the page's own request to save. A Cancel that sent one would be counted even if the
    // device had refused it.
    QSignalSpy sent(page, &CConfigPageBase::saveConfig);
    ui->comboBoxFunction->setCurrentText(QStringLiteral("GPS"));
    ui->comboBoxBaudRate->setCurrentText(QStringLiteral("9600"));
    ui->comboBoxStopBits->setCurrentText(QStringLiteral("2"));
    ui->toolButtonCancel->click();
    EXPECT_TRUE(frame()->currentPage() == frame()->panel());
    EXPECT_EQ(sent.count(), 0) << "Cancel never saves";

    page = openPage<cuartconfig>(device, -1, kUartButton);
    ASSERT_NE(page, nullptr);
    // The ui pointer still comes from the first opening, so the test relies on the frame giving
    // out the same page object again. The edits made before Cancel must be gone from it.
    EXPECT_EQ(ui->comboBoxFunction->currentText(), QStringLiteral("General")) << "a new show reads the device again";
    ui->comboBoxFunction->setCurrentText(QStringLiteral("GPS"));
    ui->comboBoxBaudRate->setCurrentText(QStringLiteral("9600"));
    ui->comboBoxStopBits->setCurrentText(QStringLiteral("2"));
    // The spy is set up before the click, or a quick answer could be missed.
    QSignalSpy saved(frame(), &CDeviceConfigWidget::notifySaveConfigResult);
    ui->toolButtonOK->click();
    ASSERT_TRUE(waitFor([&] { return saved.count() == 1; }));
    EXPECT_TRUE(frame()->currentPage() == frame()->panel()) << "OK goes back once the device accepted";
    // Read from the device, not from the page's buffer, so it proves that the values arrived. The
    // array is kept in a variable because uart() only refers into it.
    const QByteArray after = deviceRecord(device, 67, -1);
    EXPECT_STREQ(uart(after).function, "GPS");
    EXPECT_EQ(uart(after).baudRate, 9600);
    EXPECT_EQ(uart(after).stopBits, 2);
    // Data bits and the function count were not picked and must keep the values the device had.
    EXPECT_EQ(uart(after).dataBits, 8);
    EXPECT_EQ(uart(after).functionCount, 4);
}

TEST_F(SerialPortPageTest, FunctionCountsOutsideTheRecordAreClamped)
{
    cuartconfig page;
    // The common info is static and shared by the pages. The device and channel set here are the
    // same ones passed to onUpdateConfig below.
    CConfigPageBase::_commonInfo.lDeviceID = 5;
    CConfigPageBase::_commonInfo.nChannel = -1;
    // Counts above the 100 names of the record are cut to 100, and a negative one gives an empty
    // list. Two large counts in a row also show that a load replaces the items: appending would
    // leave 200.
    for (int count : {101, 100000, -3}) {
        SCOPED_TRACE(count);
        std::memset(page.record(), 0, sizeof(UART_CONFIG_INFO));
        for (int i = 0; i < 100; ++i)
            std::snprintf(page.record()->functions[i], 32, "F%d", i);
        // F99 is the last of the 100 names, so it can only be selected if the list was filled
        // right to its end.
        std::strcpy(page.record()->function, "F99");
        page.record()->functionCount = count;
        page.onUpdateConfig(67, 5, -1, nullptr, 1);
        EXPECT_EQ(page.form()->comboBoxFunction->count(), count < 0 ? 0 : 100);
        EXPECT_EQ(page.form()->comboBoxFunction->currentText(), count < 0 ? QString() : QStringLiteral("F99"));
    }
    // Lets anything the page has queued run while the page still exists.
    processEvents();
}
