#pragma once
// The look tests of pages whose dialogs open over a snapshot of a simulated device's channel:
// the shots, the layout audit and the modal answerer, its handler dropped after each test.
#include <QAbstractButton>
#include <QStringList>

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

// What a look at a modal dialog found: whether it came up showing what it should, and the
// layout audit's faults.
struct ModalLook
{
    bool ready = false;
    QStringList faults;
};

// Clicks `opener` and, once a dialog of class D comes up (at once, or within 20 s for one that
// waits for a snapshot), lets it settle, keeps its shot as `shot`, audits it, asks `ready`
// whether it shows what it should and closes it with `close`.
template<class D, class Ready, class Close>
ModalLook lookAtModal(QAbstractButton *opener, const QString &shot, Ready ready, Close close,
                      const LayoutAudit &audit = LayoutAudit())
{
    ModalLook look;
    ModalAnswerer::instance().setDialogHandler([&](QWidget *window) {
        auto *dialog = qobject_cast<D *>(window);
        if (!dialog)
            return false;
        processEvents(100);
        saveShot(dialog->grab(), shot);
        look.faults = audit.check(dialog);
        look.ready = ready(dialog);
        close(dialog);
        return true;
    });
    opener->click();
    waitFor([&] { return look.ready; }, 20000);
    ModalAnswerer::instance().setDialogHandler(nullptr);
    return look;
}

} // namespace tarvik::test
