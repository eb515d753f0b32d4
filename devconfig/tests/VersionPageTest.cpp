// The version page: a recorder's values, the layout of a camera reached by its UUID with the
// UUID's code, and what a failed read leaves usable.
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "devconfig/CDeviceConfigPanel.h"
#include "MediaChecks.h"
#include "facade/RecordDefaults.h"
#include "facade/tests/FacadeFixture.h"
#include "devconfig/system/CSystemVersion.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CSystemVersion.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::decodeQrCode;
using tarvik::test::waitFor;

namespace {

// This is the number the frame knows the page by. openPage takes it, and so does
// onFunctionSelected when a test picks the page again.
constexpr int kVersionButton = 34;
const QString kSerial1 = QStringLiteral("TVRK51A001");

} // namespace

// A page gets its values here in one of two ways. With openPage the frame opens the page and its
// record is read from the simulated device; with load the test writes the record itself, so it can
// try values and gaps that the simulator's own record does not have.
class VersionPageTest : public ConfigTest
{
protected:
    // A standalone page filled from a record the test writes, for a device of the client's store.
    void load(CSystemVersion &page, long device, const std::function<void(SYSTEM_VIRSION_INFO &)> &edit)
    {
        // _commonInfo is static and shared by the config pages, so it has to name this device
        // before onUpdateConfig fills the page. It keeps its values after the call.
        CConfigPageBase::_commonInfo.lDeviceID = device;
        CConfigPageBase::_commonInfo.nChannel = -1;
        // A page keeps its record between loads. Clearing it first means that a field the edit
        // leaves alone is zero, not a leftover of the previous case.
        std::memset(page.record(), 0, sizeof(SYSTEM_VIRSION_INFO));
        edit(*page.record());
        page.onUpdateConfig(1, device, -1, nullptr, 1);
    }
};

TEST_F(VersionPageTest, RecorderShowsTheDevicesValues)
{
    startDevsim(1, 2);
    CSystemVersion *page = openPage<CSystemVersion>(m_devices[0], -1, kVersionButton);
    ASSERT_NE(page, nullptr);
    Ui::CSystemVersion *ui = page->form();
    EXPECT_EQ(ui->label->text(), QStringLiteral("Version"));
    EXPECT_EQ(ui->labelVersionInfo->text(), QStringLiteral("V4.03.R11.00000117.10001.131900"));
    EXPECT_EQ(ui->labelBuilTimeInfo->text(), QStringLiteral("2024-03-15 10:20:30"));
    EXPECT_EQ(ui->labelRecordChansInfo->text(), QStringLiteral("2"));
    EXPECT_EQ(ui->labelAlarmInChannels->text(), QStringLiteral("4"));
    EXPECT_EQ(ui->labelAlarmOutChannels->text(), QStringLiteral("1"));
    EXPECT_EQ(ui->labelExtraChannel->text(), QStringLiteral("1"));
    EXPECT_EQ(ui->labelNatStatus->text(), QStringLiteral("Connected"));
    EXPECT_EQ(ui->labelNatStatusCode->text(), QStringLiteral("0x0"));
    EXPECT_EQ(ui->labelCloudID->text(), kSerial1);
    bool number = false;
    // toInt returns 0 for text that is no number, so this comparison alone would pass on an empty
    // label. The flag it sets is checked next for that reason.
    EXPECT_GE(ui->labelRunStatusInfo->text().toInt(&number), 0);
    EXPECT_TRUE(number) << qPrintable(ui->labelRunStatusInfo->text());
    // The casts give the braced list one element type, which a range-for needs and pointers to
    // different widget classes would not supply.
    for (QWidget *uuidRow : {static_cast<QWidget *>(ui->labelUUID_2), static_cast<QWidget *>(ui->labelModel_2),
                             static_cast<QWidget *>(ui->labelSnQRCode), static_cast<QWidget *>(ui->labelExChansInfo),
                             static_cast<QWidget *>(ui->codeFrame)})
        EXPECT_TRUE(uuidRow->isHidden()) << qPrintable(uuidRow->objectName());
    EXPECT_FALSE(ui->labelCloudID->isHidden());
    EXPECT_TRUE(ui->toolButtonOK->isEnabled());

    // click() does nothing on a disabled button, so the enabled check above has to hold for this
    // step to mean anything.
    ui->toolButtonOK->click();
    EXPECT_TRUE(frame()->currentPage() == frame()->panel()) << "OK goes back to the home panel";
}

TEST_F(VersionPageTest, RefusedReadDisablesEverythingButOK)
{
    startDevsim(1, 2);
    CSystemVersion *page = openPage<CSystemVersion>(m_devices[0], -1, kVersionButton);
    ASSERT_NE(page, nullptr);
    Ui::CSystemVersion *ui = page->form();
    // Taken as the starting point: the label is enabled after a good read, so finding it disabled
    // later is the work of the refused one.
    ASSERT_TRUE(ui->labelVersionInfo->isEnabled());

    // Going home starts a read of its own. Waiting until none is pending keeps that read from
    // meeting the refusal, which is set only afterwards and is meant for the version page.
    frame()->onReturnMainPanel();
    ASSERT_TRUE(waitFor([&] { return frame()->pendingReadCount() == 0; })) << "the panel's own record";
    ASSERT_EQ(m_devsim->control(QStringLiteral("refuse 1 -7")).left(2), QStringLiteral("OK"));
    frame()->onFunctionSelected(kVersionButton);
    ASSERT_TRUE(waitFor([&] { return notice().contains(QStringLiteral("Get Config Invalid Password")); }))
        << qPrintable(notice());
    // In Qt a disabled parent disables its children. OK can stay usable only if the page itself
    // remains enabled and the other widgets are switched off below it.
    EXPECT_TRUE(page->isEnabled());
    EXPECT_TRUE(ui->toolButtonOK->isEnabled());
    for (QWidget *value : {ui->labelVersionInfo, ui->labelCloudID, ui->label, ui->labelNatStatus})
        EXPECT_FALSE(value->isEnabled()) << qPrintable(value->objectName());
}

// A camera added by its UUID has no address: the client finds it by the search and logs in there.
class UuidCameraTest : public VersionPageTest
{
protected:
    void SetUp() override
    {
        Devsim::Options options = Devsim::withoutVideo();
        options.channels = 2;
        options.devices = 2;
        // Only the second device gets the camera profile; the first keeps the default one, which
        // lets the test tell which of the two the client logged in to.
        options.profiles.insert(2, Devsim::Profile::camera());
        startDevsimForSearch(options);
        // A failed ASSERT inside a helper leaves only that helper, so SetUp has to look for the
        // failure itself before it goes on to the base fixture.
        if (HasFatalFailure())
            return;
        VersionPageTest::SetUp();
    }
};

TEST_F(UuidCameraTest, LogsInThroughTheSearchAndShowsTheUuidLayout)
{
    const QString uuid = QStringLiteral("TVRK51A002");
    // The device is described by its UUID alone. The 4 is the login type, which getDeviceInfo
    // gives back further down.
    const long camera = m_facade->addDevice(0, 4, QString(), 0, uuid, QStringLiteral("admin"), QString(),
                                            QStringLiteral("camera by UUID"), 0, 0, 2, 1);
    ASSERT_GT(camera, 0);
    ASSERT_TRUE(waitOnline(camera)) << "the UUID was never found";
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    ASSERT_GT(m_facade->getDeviceInfo(camera, &record), 0);
    EXPECT_EQ(record.loginType, 4);
    EXPECT_EQ(record.deviceType, 2) << "the login's facts";
    // Both devices are asked: one connection and one session on the second, none on the first, so
    // the search led to the device that owns the UUID and to no other.
    EXPECT_EQ(m_devsim->control(QStringLiteral("status 2")), QStringLiteral("OK connections=1 sessions=1"));
    EXPECT_EQ(m_devsim->control(QStringLiteral("status 1")), QStringLiteral("OK connections=0 sessions=0"));

    CSystemVersion *page = openPage<CSystemVersion>(camera, 0, kVersionButton);
    ASSERT_NE(page, nullptr);
    Ui::CSystemVersion *ui = page->form();
    EXPECT_EQ(ui->label->text(), QStringLiteral("Hardware Version"));
    EXPECT_EQ(ui->labelVersionInfo->text(), QStringLiteral("V4.03.R11.00000117.10001.131900"));
    EXPECT_EQ(ui->labelFirmwareVersion_2->text(), QStringLiteral("IPC-TV50_20240315"));
    EXPECT_EQ(ui->labelDeviceName_2->text(), QStringLiteral("IPC-TV50B-1"));
    EXPECT_EQ(ui->labelModel_2->text(), QStringLiteral("IPC-TV50B-1"));
    EXPECT_EQ(ui->labelTUTKVersion_2->text(), QStringLiteral("V2.1.3.5"));
    EXPECT_EQ(ui->labelUUID_2->text(), uuid);
    EXPECT_EQ(ui->labelExtraChannel->text(), QStringLiteral("1"));
    // These rows belong to the recorder's layout. The recorder test checks the opposite case,
    // where the UUID rows are the hidden ones.
    for (QWidget *standardRow : {ui->labelCloudID, ui->labelRunStatusInfo, ui->labelRecordChansInfo,
                                 ui->labelAlarmInChannels, ui->labelBuilTimeInfo})
        EXPECT_TRUE(standardRow->isHidden()) << qPrintable(standardRow->objectName());

    ASSERT_FALSE(ui->labelSnQRCode->isHidden());
    EXPECT_EQ(ui->labelSnQRCode->size(), QSize(115, 115));
    const QPixmap code = ui->labelSnQRCode->pixmap(Qt::ReturnByValue);
    EXPECT_EQ(code.size(), QSize(115, 115));
    // The picture is enlarged by a whole factor, 115 * 4 = 460, so each pixel becomes an even 4 by
    // 4 block and the code's edges stay sharp for the decoder.
    EXPECT_EQ(decodeQrCode(code.toImage().scaled(460, 460)), uuid);
}

// One page serves all the cases, which works because load clears the record each time. A case
// therefore sets just the fields its text depends on.
TEST_F(VersionPageTest, TextsOfTheRecordsFields)
{
    struct Case
    {
        const char *name;
        std::function<void(SYSTEM_VIRSION_INFO &)> edit;
        // A pointer to member lets the table name a label before there is a page; it is applied to
        // the page's form when the case runs.
        QLabel *Ui::CSystemVersion::*label;
        QString shown;
    };
    // The inner lambda captures its number by value, because the outer call has long returned when
    // load runs the edit.
    const auto nat = [](int state) { return [state](SYSTEM_VIRSION_INFO &r) { r.natState = state; }; };
    const auto runTime = [](int value) { return [value](SYSTEM_VIRSION_INFO &r) { r.runTime = value; }; };
    // States outside 0 to 3 give an empty text. The run time is divided by 60 and cut toward zero:
    // 185 gives 3, and -61 gives -1 where rounding down would give -2. The two record channel
    // counts are added, 4 + 4 = 8.
    const Case cases[] = {
        {"NAT 0", nat(0), &Ui::CSystemVersion::labelNatStatus, QStringLiteral("Disabled")},
        {"NAT 1", nat(1), &Ui::CSystemVersion::labelNatStatus, QStringLiteral("Detecting DNS")},
        {"NAT 2", nat(2), &Ui::CSystemVersion::labelNatStatus, QStringLiteral("Connecting")},
        {"NAT 3", nat(3), &Ui::CSystemVersion::labelNatStatus, QStringLiteral("Connected")},
        {"NAT 4", nat(4), &Ui::CSystemVersion::labelNatStatus, QString()},
        {"NAT -1", nat(-1), &Ui::CSystemVersion::labelNatStatus, QString()},
        {"run time 185", runTime(185), &Ui::CSystemVersion::labelRunStatusInfo, QStringLiteral("3")},
        {"run time -61", runTime(-61), &Ui::CSystemVersion::labelRunStatusInfo, QStringLiteral("-1")},
        {"record channels 4 and 4",
         [](SYSTEM_VIRSION_INFO &r) { r.recordChannels = r.recordChannels2 = 4; },
         &Ui::CSystemVersion::labelRecordChansInfo, QStringLiteral("8")},
        {"all zero build time", [](SYSTEM_VIRSION_INFO &) {}, &Ui::CSystemVersion::labelBuilTimeInfo, QString()},
        {"valid cloud identifier",
         [](SYSTEM_VIRSION_INFO &r) {
             // With the identifier, the check text and the flag all set, the identifier is shown.
             // The next case drops only the check text, and the label falls back to the serial
             // number in _commonInfo.
             std::strcpy(r.cloudId, "cloud-7");
             std::strcpy(r.cloudCheck, "x");
             r.flags = 1;
         },
         &Ui::CSystemVersion::labelCloudID, QStringLiteral("cloud-7")},
        {"no check text: the device's serial",
         [](SYSTEM_VIRSION_INFO &r) {
             std::strcpy(r.cloudId, "cloud-7");
             r.flags = 1;
         },
         &Ui::CSystemVersion::labelCloudID, QStringLiteral("SERIAL-9")},
        {"a version that fills its room",
         [](SYSTEM_VIRSION_INFO &r) {
             // The array is filled to its last byte without a terminator, so the page must stop at
             // the array's size. 0x30 is the character '0', which would show up behind the 64
             // letters if the text ran on into that field.
             std::memset(r.version, 'v', sizeof r.version);
             r.recordChannels = 0x30;   // the next field is no part of the text
         },
         &Ui::CSystemVersion::labelVersionInfo, QString(64, QLatin1Char('v'))},
    };
    CSystemVersion page;
    // load does not touch the serial number, so setting it once covers all the cases.
    std::strcpy(CConfigPageBase::_commonInfo.szSerialNo, "SERIAL-9");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        load(page, 5, c.edit);
        EXPECT_EQ((page.form()->*c.label)->text(), c.shown);
    }

    // Each byte is read as two decimal digits, highest byte first: 0x12345678 becomes
    // V12.34.56.78. A byte whose low hex digit is a letter counts as 0, so 0x1A020304 becomes
    // V0.2.3.4.
    const struct
    {
        unsigned int value;
        const char *text;
    } versions[] = {{0x01020304, "V1.2.3.4"}, {0x12345678, "V12.34.56.78"}, {0x01000203, "V1.0.2.3"},
                    {0x0A0B0C0D, "V0.0.0.0"}, {0x00000102, "V0.0.1.2"},     {0x1A020304, "V0.2.3.4"},
                    {0, "V0.0.0.0"},          {0x99999999, "V99.99.99.99"}};
    for (const auto &v : versions)
        EXPECT_EQ(CSystemVersion::versionText(v.value), QLatin1String(v.text)) << std::hex << v.value;
}

TEST_F(VersionPageTest, UuidLayoutWithoutBuildDataOrUuid)
{
    // The test does not wait for this device to come online. The records come from load, so an
    // entry in the client's store is enough.
    const long camera = m_facade->addDevice(0, 4, QString(), 0, QStringLiteral("NOWHERE-1"), QStringLiteral("admin"),
                                            QString(), QStringLiteral("unfound camera"), 0, 0, 2, 1);
    ASSERT_GT(camera, 0);
    CSystemVersion page;
    Ui::CSystemVersion *ui = page.form();
    // The firmware text is put together from the model and the build date, with month and day
    // padded to two digits: IPC and 2023, 2, 1 give IPC_20230201.
    load(page, camera, [](SYSTEM_VIRSION_INFO &r) {
        r.uuidBuild = 1;
        std::strcpy(r.model, "IPC");
        r.buildYear = 2023, r.buildMonth = 2, r.buildDay = 1;
        r.version2 = 0x01020304;
        r.uuidPresent = 1;
        std::strcpy(r.uuid, "FIRST-UUID");
    });
    EXPECT_EQ(ui->labelFirmwareVersion_2->text(), QStringLiteral("IPC_20230201"));
    EXPECT_EQ(ui->labelTUTKVersion_2->text(), QStringLiteral("V1.2.3.4"));
    // Nothing here shows the page, so isVisible would be false for any label. isHidden reports the
    // label's own state.
    EXPECT_FALSE(ui->labelSnQRCode->isHidden());
    EXPECT_EQ(decodeQrCode(ui->labelSnQRCode->pixmap(Qt::ReturnByValue).toImage().scaled(460, 460)), QStringLiteral("FIRST-UUID"));
    EXPECT_EQ(ui->labelExtraChannel->text(), QStringLiteral("0")) << "filled in this layout too";

    // The same page is loaded again to show that the earlier device's texts and code are removed.
    // The version label ends up empty too, although versionText(0) would give V0.0.0.0.
    load(page, camera, [](SYSTEM_VIRSION_INFO &r) {
        r.uuidPresent = 1;   // present, but no text a code can be made of
        r.extraChannels = 2;
    });
    for (QLabel *value : {ui->labelFirmwareVersion_2, ui->labelDeviceName_2, ui->labelModel_2, ui->labelTUTKVersion_2,
                          ui->labelUUID_2})
        EXPECT_TRUE(value->text().isEmpty()) << qPrintable(value->objectName()) << ": " << qPrintable(value->text());
    EXPECT_TRUE(ui->labelSnQRCode->isHidden()) << "no code of the earlier device stays";
    EXPECT_EQ(ui->labelExtraChannel->text(), QStringLiteral("2"));

    // The reverse case: a UUID text without its present flag is ignored, so both are needed before
    // the label and the code appear.
    load(page, camera, [](SYSTEM_VIRSION_INFO &r) { std::strcpy(r.uuid, "NOT-PRESENT"); });
    EXPECT_TRUE(ui->labelUUID_2->text().isEmpty());
    EXPECT_TRUE(ui->labelSnQRCode->isHidden());
}
