// The alarm linkage block on its host page in the built skin, filled from a simulated device: no
// text cut short, no widgets over one another; the screenshot stays with the test results.
#include <QComboBox>
#include <cstring>
#include <gtest/gtest.h>

#include "AlarmLinkageFixture.h"
#include "ConfigFixture.h"
#include "LayoutAudit.h"
#include "SkinShots.h"
#include "facade/tests/FacadeFixture.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::LayoutAudit;
using tarvik::test::LinkageTestPage;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;

class AlarmLinkageLookTest : public ConfigTest
{
};

TEST_F(AlarmLinkageLookTest, BlockIsLaidOutCleanly)
{
    RealSkin skin(m_folder);
    // 2588 bytes is the whole record: 28 in front of the block and 2560 for the block.
    // Zero-filled, so whatever is not set below reads as 0 or off.
    QByteArray record(2588, '\0');
    auto *head = reinterpret_cast<tagTulmo_DetectionHead *>(record.data());
    // The first six bytes of the head are the support flags; at 1 they leave the rows they control
    // on the page, so the audit sees the block full.
    std::memset(head, 1, 6);
    head->digitalChannels = 8;
    head->analogChannels = 8;
    head->alarmOutputs = 4;
    auto *linkage = reinterpret_cast<tagTulmo_AlarmLinkage *>(record.data() + LinkageTestPage::LinkageOffset);
    linkage->recordDelay = 30;
    linkage->alarmOutDelay = 120;
    linkage->interval = 60;
    // Action 1 with number 12 on the first channel is what the item text "Channel1-Preset-12" is
    // checked against further down.
    linkage->ptz[0] = {1, 12};
    for (int i : {0, 3, 9, 15})
        linkage->recordChannels[i] = 1;
    linkage->alarmOutChannels[1] = 1;
    linkage->sendEmail = 1;
    Devsim::Options options = Devsim::withoutVideo();
    options.kept.append({1, LinkageTestPage::Type, 0, record});
    startDevsim(options);

    CDeviceConfigWidget *f = frame();
    f->resize(1280, 760);
    f->show();
    emit f->bindDeviceChannel(m_devices[0], 0);
    auto *page = new LinkageTestPage(f);
    page->resize(909, 551);
    page->show();
    ASSERT_TRUE(waitForAnswer(page));
    processEvents(100);
    EXPECT_EQ(page->comboBoxPTZActivitionChannel->currentText(), QStringLiteral("Channel1-Preset-12"));
    saveShot(page->grab(), QStringLiteral("AlarmLinkageBlock.png"));
    EXPECT_EQ(LayoutAudit().check(page), QStringList());

    // A large recorder: the channel groups wrap into rows, the PTZ list ends at 64.
    head->digitalChannels = 48;
    // head still points into the bytes of record, so these writes change record itself; 48 + 32
    // makes 80 channels.
    head->analogChannels = 32;
    head->alarmOutputs = 16;
    // The update below passes no data of its own, so the new record has to be in the page's buffer
    // before the call.
    std::memcpy(page->recordBuffer(), record.constData(), record.size());
    page->onUpdateConfig(LinkageTestPage::Type, CConfigPageBase::_commonInfo.lDeviceID,
                         CConfigPageBase::_commonInfo.nChannel, nullptr, 1);
    // The extra height, 700 instead of 551, gives the wrapped channel rows their room.
    page->resize(909, 700);
    processEvents(100);
    EXPECT_EQ(page->comboBoxPTZActivitionChannel->count(), 64);
    saveShot(page->grab(), QStringLiteral("AlarmLinkageBlock80.png"));
    EXPECT_EQ(LayoutAudit().check(page), QStringList());
}
