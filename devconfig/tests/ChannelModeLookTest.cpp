// The channel mode page in the built skin against a simulated hybrid recorder, with its custom
// mode on: no text cut short, no widgets over one another; a tile's switch shows the skin's
// picture of its state; the digital channel page in both link modes. The screenshots stay with
// the test results.
#include <QImage>
#include <QModelIndex>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "AlarmPageFixture.h"
#include "LayoutAudit.h"
#include "SkinShots.h"
#include "core/CStyleManager.h"
#include "devconfig/channels/CChannelModeConfig.h"
#include "devconfig/channels/CChnDAModeWnd.h"
#include "devconfig/channels/CDigitalChannelConfig.h"
#include <QComboBox>
#include <QLineEdit>
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CChannelModeConfig.h"
#include "ui_CChnDAModeWnd.h"

using tarvik::test::AlarmPageTest;
using tarvik::test::Devsim;
using tarvik::test::LayoutAudit;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;

namespace {

// The tile's button as it would look holding the skin's picture `name`.
QImage buttonWith(const QToolButton *like, const QString &name)
{
    QToolButton button;
    button.setStyleSheet(like->styleSheet());
    button.setIconSize(like->iconSize());
    button.setFixedSize(like->size());
    button.setIcon(QIcon(QStringLiteral("%1/icons/%2.png").arg(CStyleManager::styleDir(), name)));
    return button.grab().toImage();
}

QImage grabOf(CChnDAModeWnd *tile)
{
    tile->grab();   // paints the tile, which picks its button's picture
    return tile->form()->btnDAChange->grab().toImage();
}

} // namespace

class ChannelModeLookTest : public AlarmPageTest
{
};

TEST_F(ChannelModeLookTest, PageAndTilesLookRight)
{
    RealSkin skin(m_folder);
    Devsim::Options options = Devsim::withoutVideo();
    options.channels = 8;
    Devsim::Profile hybrid = Devsim::Profile::recorder(4, 4, 1, 1);
    hybrid.setAbility(10);
    hybrid.setByte(71, -1, offsetof(tagTulmo_ChannelModeFields, customOn), 1);
    options.profiles.insert(1, hybrid);
    startDevsim(options);
    CDeviceConfigWidget *f = frame();
    f->resize(1280, 860);
    auto *page = openPage<CChannelModeConfig>(m_devices[0], -1, 41);
    ASSERT_NE(page, nullptr);
    processEvents(100);
    saveShot(f->grab(), QStringLiteral("ChannelModePage.png"));
    EXPECT_EQ(LayoutAudit().check(page), QStringList());

    CChnDAModeWnd *tile = page->tiles().value(4);
    ASSERT_TRUE(tile->btnVisible());
    QToolButton *button = tile->form()->btnDAChange;
    const QImage toD = buttonWith(button, QStringLiteral("toD"));
    const QImage toA = buttonWith(button, QStringLiteral("toA"));
    ASSERT_NE(toD, toA) << "the skin's two pictures differ";
    EXPECT_EQ(grabOf(tile), toD) << "an analog tile offers to become digital";
    button->click();
    processEvents(50);
    EXPECT_EQ(grabOf(tile), toA);

    // Row 2's defaults: sixteen tiles, two analog.
    QTableView *table = page->form()->tableViewChannelMode;
    const QModelIndex row2 = page->model()->index(2, 1);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(row2).center());
    page->form()->checkBoxCustom->click();
    processEvents(100);
    EXPECT_EQ(page->channelCount(), 16);
    saveShot(f->grab(), QStringLiteral("ChannelModePage16.png"));
    EXPECT_EQ(LayoutAudit().check(page), QStringList());
}

// The digital channel page of a recorder whose channels log into three cameras: single link
// under "All", then a channel in multiple link with its tour time.
TEST_F(ChannelModeLookTest, DigitalChannelPageLooksRight)
{
    RealSkin skin(m_folder);
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 4;
    options.channels = 1;
    options.profiles.insert(1, Devsim::Profile::recorder(0, 4, 1, 4));
    for (int k = 2; k <= 4; ++k)
        options.profiles.insert(k, Devsim::Profile::camera());
    startDevsim(options);
    CDeviceConfigWidget *f = frame();
    f->resize(1280, 860);
    auto *page = openPage<CDigitalChannelConfig>(m_devices[0], -1, 40);
    ASSERT_NE(page, nullptr);
    processEvents(100);
    saveShot(f->grab(), QStringLiteral("DigitalChannelPage.png"));
    EXPECT_EQ(LayoutAudit().check(page), QStringList());
    page->form()->comboBoxChannel->setCurrentText(QStringLiteral("2"));
    processEvents(100);
    ASSERT_FALSE(page->form()->lineEditTourTime->isHidden());
    saveShot(f->grab(), QStringLiteral("DigitalChannelPageTour.png"));
    EXPECT_EQ(LayoutAudit().check(page), QStringList());
}
