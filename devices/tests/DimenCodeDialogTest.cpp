// The serial code dialog: caption from the settings, the close button in the title band, and
// the code of the device last asked for, which a reader decodes back to its serial.
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include "DevicesFixture.h"
#include "core/CMainIni.h"
#include "devices/CShowDimenCode.h"

using namespace tarvik::test;

namespace {

// Checks that the dialog shows the right device's serial, by decoding the drawn QR code back to
// text rather than comparing pixels. A test stores devices through the facade with addCloudDevice
// and hands the returned id to showFor, which reopens the same dialog for each device. Each test
// builds the dialog itself, after any settings it depends on have been loaded.
class DimenCodeDialogTest : public DevicesTest
{
protected:
    void destroyWidgets() override { m_dialog.reset(); }

    long addCloudDevice(const QString &name, const QString &serial)
    {
        const long id = m_facade->addDevice(0, 2, QString(), 34567, serial, "admin", "", name, 0, 1, 2, 1);
        EXPECT_GT(id, 0);
        return id;
    }

    // Opens the dialog for a device as the page does, and returns the code it shows.
    QString showFor(long id)
    {
        // Hiding first makes the show() below a real opening on the second and later calls too; on
        // a visible dialog it would do nothing.
        m_dialog->hide();
        m_dialog->onShowDimenCode(int(id));
        m_dialog->show();
        const QPixmap shown = child<QLabel>(m_dialog.get(), "labelSnQRCode")->pixmap(Qt::ReturnByValue);
        // A label without a picture gives an empty text, which is how the last test recognises
        // that no code is shown.
        if (shown.isNull())
            return QString();
        // The size is the same for short and long serials, although the number of modules in the
        // code grows with the text.
        EXPECT_EQ(shown.size(), QSize(115, 115));
        return decodeQrCode(shown.toImage());
    }

    std::unique_ptr<CShowDimenCode> m_dialog;
};

TEST_F(DimenCodeDialogTest, FrameCaptionAndReadOnlyFields)
{
    m_dialog = std::make_unique<CShowDimenCode>(nullptr);
    EXPECT_EQ(m_dialog->objectName(), "BoxDialog_CShowDimenCode");
    EXPECT_EQ(child<QLabel>(m_dialog.get(), "label")->text(), "CloudID");
    EXPECT_TRUE(child<QLineEdit>(m_dialog.get(), "lineEditDeviceName")->isReadOnly());
    EXPECT_TRUE(child<QLineEdit>(m_dialog.get(), "labelSnQRCodeText")->isReadOnly());
    QToolButton *close = child<QToolButton>(m_dialog.get(), "SysClose");
    EXPECT_EQ(close->objectName(), "SysClose");
    EXPECT_EQ(close->geometry(), QRect(266, 7, 20, 20));

    m_dialog->show();
    // Without this check the click could appear to work on a dialog that was never open.
    ASSERT_TRUE(m_dialog->isVisible());
    close->click();
    EXPECT_FALSE(m_dialog->isVisible());
}

TEST_F(DimenCodeDialogTest, CaptionFollowsTheCloudNameSetting)
{
    m_folder.writeFile("config.ini", "[DeviceLink]\nAutoLogin=false\n[DefaultDeviceInfo]\nCloudName=P2P Serial\n");
    // Runs after the file is written and before the dialog is built, so that the constructor finds
    // the new name.
    CMainIni::initData();
    m_dialog = std::make_unique<CShowDimenCode>(nullptr);
    EXPECT_EQ(child<QLabel>(m_dialog.get(), "label")->text(), "P2P Serial");
}

TEST_F(DimenCodeDialogTest, EachOpeningShowsTheDeviceLastAskedFor)
{
    const long a = addCloudDevice("Front door", "TVRK51A001");
    const long b = addCloudDevice("Yard", "ABCDEFGHIJ0123456789");
    const long longest = addCloudDevice("Long", QString(63, QLatin1Char('9')));
    m_dialog = std::make_unique<CShowDimenCode>(nullptr);

    EXPECT_EQ(showFor(a), "TVRK51A001");
    EXPECT_EQ(child<QLineEdit>(m_dialog.get(), "lineEditDeviceName")->text(), "Front door");
    EXPECT_EQ(m_dialog->windowTitle(), "DimenCode");

    EXPECT_EQ(showFor(b), "ABCDEFGHIJ0123456789");
    EXPECT_EQ(child<QLineEdit>(m_dialog.get(), "lineEditDeviceName")->text(), "Yard");
    EXPECT_EQ(child<QLineEdit>(m_dialog.get(), "labelSnQRCodeText")->text(), "ABCDEFGHIJ0123456789");

    EXPECT_EQ(showFor(longest), QString(63, QLatin1Char('9')));
}

TEST_F(DimenCodeDialogTest, DeviceThatCannotBeReadShowsNothingOfTheLastOne)
{
    const long a = addCloudDevice("Front door", "TVRK51A001");
    m_dialog = std::make_unique<CShowDimenCode>(nullptr);
    ASSERT_FALSE(showFor(a).isEmpty());
    // Only one device was added, so a + 100 names none. The check above made sure that the dialog
    // held a code that had to be cleared.
    EXPECT_TRUE(showFor(a + 100).isEmpty());
    EXPECT_TRUE(child<QLineEdit>(m_dialog.get(), "lineEditDeviceName")->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(m_dialog.get(), "labelSnQRCodeText")->text().isEmpty());
}

} // namespace
