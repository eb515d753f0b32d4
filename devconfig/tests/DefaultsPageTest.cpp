// The defaults page: the tick rules of "All Default" and the ten groups, and a restore that puts
// back only the groups ticked.
#include <QCheckBox>
#include <QSignalSpy>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "devconfig/CDeviceConfigPanel.h"
#include "facade/tests/FacadeFixture.h"
#include "devconfig/system/CResumeDefaultConfig.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CResumeDefaultConfig.h"

using tarvik::test::ConfigTest;
using tarvik::test::OwnedRange;
using tarvik::test::RoundTrip;
using tarvik::test::waitFor;

namespace {

constexpr int kDefaultButton = 37;

QByteArray bytesOf(const RESUME_DEFAULT_INFO &r)
{
    return QByteArray(reinterpret_cast<const char *>(&r), int(sizeof r));
}

} // namespace

class DefaultsPageTest : public ConfigTest
{
protected:
    // A standalone page after an answer with the three ability bytes given.
    void load(CResumeDefaultConfig &page, bool common, bool camera, bool encode)
    {
        CConfigPageBase::_commonInfo.lDeviceID = 5;
        CConfigPageBase::_commonInfo.nChannel = -1;
        RESUME_DEFAULT_INFO &r = *page.record();
        std::memset(&r, 0, sizeof r);
        r.canCommon = common;
        r.canCamera = camera;
        r.canEncode = encode;
        r.reserved13 = 0x7e;
        page.onUpdateConfig(40, 5, -1, nullptr, 1);
    }
};

TEST_F(DefaultsPageTest, TickRules)
{
    CResumeDefaultConfig page;
    Ui::CResumeDefaultConfig *ui = page.form();
    QCheckBox *all = ui->checkBoxAllDefault;
    const QList<QCheckBox *> ten = [&] {
        QList<QCheckBox *> boxes;
        for (const auto &item : page.items())
            boxes << item.first;
        return boxes;
    }();
    const auto ticked = [&] {
        int n = 0;
        for (QCheckBox *box : ten)
            n += box->isChecked();
        return n;
    };

    struct Case
    {
        const char *name;
        bool common, camera, encode;
        std::function<void()> act;
        bool allChecked;
        int itemsTicked;
        QByteArray sentFlags;    // bytes 3..12 of the save
    };
    const QByteArray none(10, '\0');
    const QByteArray every(10, '\1');
    const Case cases[] = {
        {"hidden boxes are ticked by All Default", false, false, false, [&] { all->click(); }, true, 10, every},
        {"All Default twice", true, true, true, [&] { all->click(); all->click(); }, false, 0, none},
        {"the tenth item ticks All Default", true, true, true,
         [&] {
             for (QCheckBox *box : ten)
                 box->click();
         },
         true, 10, every},
        {"unticking one unticks All Default only", true, true, true,
         [&] {
             all->click();
             ui->checkBoxRecordConfig->click();
         },
         false, 9, QByteArray::fromHex("01010001010101010101")},
        {"a hidden box left unticked: the visible nine never tick All Default", false, true, true,
         [&] {
             for (QCheckBox *box : ten) {
                 if (!box->isHidden())
                     box->click();
             }
         },
         false, 9, QByteArray::fromHex("01010101010100010101")},
        {"nothing ticked", true, true, true, [] {}, false, 0, none},
        {"only general", true, true, true, [&] { ui->checkBoxGeneralConfig->click(); }, false, 1,
         QByteArray::fromHex("01000000000000000000")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        load(page, c.common, c.camera, c.encode);
        EXPECT_EQ(ticked(), 0) << "every arrival clears the ticks";
        EXPECT_FALSE(all->isChecked());
        EXPECT_EQ(ui->checkBoxCommConfig->isHidden(), !c.common);
        EXPECT_EQ(ui->checkBoxCameraPara->isHidden(), !c.camera);
        EXPECT_EQ(ui->checkBoxEncodeConfig->isHidden(), !c.encode);
        c.act();
        EXPECT_EQ(all->isChecked(), c.allChecked);
        EXPECT_EQ(ticked(), c.itemsTicked);

        QSignalSpy sent(&page, &CConfigPageBase::saveConfig);
        page.onSaveConfig();
        ASSERT_EQ(sent.count(), 1) << "no confirmation is asked";
        const QByteArray record = bytesOf(*page.record());
        EXPECT_EQ(record.mid(3, 10).toHex(), c.sentFlags.toHex());
        EXPECT_EQ(record.left(3), QByteArray(1, char(c.common)) + char(c.camera) + char(c.encode));
        EXPECT_EQ(record.at(13), char(0x7e));
    }
}

TEST_F(DefaultsPageTest, UneditedSaveSendsNoGroup)
{
    RoundTrip trip;
    trip.page = qobject_cast<CConfigPageBase *>(frame()->pageOfFunction(kDefaultButton));
    trip.type = 40;
    trip.channel = -1;
    trip.show = [this] { openFromPanel(m_devices[0], -1, kDefaultButton); };
    trip.owned = {OwnedRange::fixed(3, QByteArray(10, '\0'))};
    EXPECT_TRUE(uneditedRoundTrip(trip));
}

TEST_F(DefaultsPageTest, RestoresOnlyTheTickedGroups)
{
    startDevsim(1, 2);
    const long device = m_devices[0];
    const QByteArray general = deviceRecord(device, 39, -1);
    QByteArray edited = general;
    reinterpret_cast<GENERAL_CONFIG_INFO *>(edited.data())->timeZone = -330;
    ASSERT_EQ(m_facade->saveDeviceConfig_By_Sync(device, -1, 39, edited.data(), edited.size()), 1);
    QByteArray record = deviceRecord(device, 37, 0);
    record[8] = 5;
    record[100] = 1;
    ASSERT_EQ(m_facade->saveDeviceConfig_By_Sync(device, 0, 37, record.data(), record.size()), 1);
    ASSERT_EQ(reinterpret_cast<const GENERAL_CONFIG_INFO *>(deviceRecord(device, 39, -1).constData())->timeZone, -330);

    auto *page = openPage<CResumeDefaultConfig>(device, -1, kDefaultButton);
    ASSERT_NE(page, nullptr);
    Ui::CResumeDefaultConfig *ui = page->form();
    for (QCheckBox *box : {ui->checkBoxCommConfig, ui->checkBoxCameraPara, ui->checkBoxEncodeConfig})
        EXPECT_FALSE(box->isHidden()) << "devsim can restore " << qPrintable(box->text());
    ui->checkBoxGeneralConfig->click();
    QSignalSpy saved(frame(), &CDeviceConfigWidget::notifySaveConfigResult);
    ui->toolButtonOK->click();
    ASSERT_TRUE(waitFor([&] { return saved.count() == 1; }));
    EXPECT_TRUE(frame()->currentPage() == frame()->panel()) << "OK goes back once the device accepted";
    EXPECT_TRUE(notice().endsWith(QStringLiteral("Save Config Success"))) << qPrintable(notice());

    const QByteArray restored = deviceRecord(device, 39, -1);
    EXPECT_EQ(reinterpret_cast<const GENERAL_CONFIG_INFO *>(restored.constData())->timeZone, -60) << "the default zone";
    EXPECT_EQ(deviceRecord(device, 37, 0), record) << "the record settings were not ticked";
}
