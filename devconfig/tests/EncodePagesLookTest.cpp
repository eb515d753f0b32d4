// The "Encode Config" page in the built skin, on a recorder's channel and on an IP camera: no
// text cut short, no widgets over one another; the screenshots stay with the test results.
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "DialogLookFixture.h"
#include "devconfig/encode/CEncodeConfig.h"
#include "devconfig/encode/CEncodeMediaConfig.h"
#include "devconfig/encode/CMultiChannelConfig.h"
#include "facade/CModelManager.h"
#include "facade/tests/FacadeFixture.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::LayoutAudit;
using tarvik::test::ModalLook;
using tarvik::test::lookAtModal;
using tarvik::test::ModalAnswerer;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;
using tarvik::test::waitFor;

class EncodePagesLookTest : public ConfigTest
{
};

TEST_F(EncodePagesLookTest, PagesAreLaidOutCleanly)
{
    Devsim::Options options = Devsim::withoutVideo();
    options.devices = 2;
    options.profiles.insert(1, Devsim::Profile::recorder(4, 4, 1, 2).setAbility(146));
    options.profiles.insert(2, Devsim::Profile::camera().setAbility(197));
    CModelManager::Instance();
    m_facade->updateDeviceList();
    startDevsim(options);
    ASSERT_TRUE(waitFor([&] { return CModelManager::Instance()->getDecoderStatusByIDAndChannelNo(m_devices[0], 5) == 1; }));
    RealSkin skin(m_folder);
    CDeviceConfigWidget *f = frame();
    f->resize(1280, 760);
    const struct
    {
        int device;
        int channel;
        const char *shot;
    } pages[] = {{0, 0, "EncodePage-Recorder.png"}, {0, 5, "EncodePage-Digital.png"}, {1, 0, "EncodePage-Camera.png"}};
    for (const auto &p : pages) {
        SCOPED_TRACE(p.shot);
        auto *page = qobject_cast<CEncodeConfig *>(openFromPanel(m_devices[p.device], p.channel, 18));
        ASSERT_NE(page, nullptr);
        CEncodeMediaConfig *tab = page->mediaTab();
        ASSERT_TRUE(waitForAnswer(tab));
        ASSERT_TRUE(waitFor([&] {
            return tab->findChild<QComboBox *>("comboBoxBitRateMain")->count() > 0
                && tab->findChild<QComboBox *>("comboBoxBitRateExtra")->count() > 0;
        }));
        processEvents(100);
        saveShot(f->grab(), QLatin1String(p.shot));
        EXPECT_EQ(LayoutAudit().check(page), QStringList());
    }

    // The remote-preview dialog as "Set" opens it on the recorder's record.
    auto *page = qobject_cast<CEncodeConfig *>(openFromPanel(m_devices[0], 0, 18));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitForAnswer(page->mediaTab()));
    ModalAnswerer::instance().start();
    const ModalLook look = lookAtModal<CMultiChannelConfig>(
        page->mediaTab()->findChild<QPushButton *>("btnSet"), QStringLiteral("EncodePage-RemotePreview.png"),
        [](CMultiChannelConfig *) { return true; }, [](CMultiChannelConfig *d) { d->reject(); });
    EXPECT_TRUE(look.ready);
    EXPECT_EQ(look.faults, QStringList());
}
