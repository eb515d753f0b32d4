#pragma once
// The look tests of pages whose dialogs open over a snapshot of a simulated device's channel:
// the shots, the layout audit and the modal answerer, its handler dropped after each test.
#include "ConfigFixture.h"
#include "LayoutAudit.h"
#include "ModalAnswerer.h"
#include "SkinShots.h"
#include "facade/tests/FacadeFixture.h"

namespace tarvik::test {

class DialogLookTest : public ConfigTest
{
protected:
    void TearDown() override
    {
        ModalAnswerer::instance().setDialogHandler(nullptr);
        ConfigTest::TearDown();
    }

    // One simulated device with video (the dialogs show a real snapshot) and `profile`; the
    // frame sized for the shots.
    CDeviceConfigWidget *startWithVideo(Devsim::Options options, const Devsim::Profile &profile)
    {
        options.devices = 1;
        options.profiles.insert(1, profile);
        startDevsim(options);
        CDeviceConfigWidget *f = frame();
        f->resize(1280, 760);
        return f;
    }
};

} // namespace tarvik::test
