// The plate detection tab on the intelligent alarm page and its plate dialog over the channel's
// captured picture, in the built skin: no text cut short, no widgets over one another; the
// screenshots stay with the test results.
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include "DialogLookFixture.h"
#include "devconfig/detection/CIntelligentAlarmConfig.h"
#include "devconfig/detection/CLPRConfig.h"
#include "devconfig/detection/CLPRDetectConfig.h"
#include "ui_CLPRConfig.h"
#include "widgets/FancyMessageBox.h"

using tarvik::test::DialogLookTest;
using tarvik::test::Devsim;
using tarvik::test::LayoutAudit;
using tarvik::test::ModalLook;
using tarvik::test::lookAtModal;
using tarvik::test::RealSkin;
using tarvik::test::processEvents;
using tarvik::test::saveShot;

// The subclass adds nothing to DialogLookTest; it gives these tests a suite name of their own.
class PlateLookTest : public DialogLookTest
{
};

TEST_F(PlateLookTest, TabAndDialogAreLaidOutCleanly)
{
    // The skin and the catalogue are set up before the window is built and, as locals, last to the
    // end of the test, so both grabs and text comparisons see the same look and the same English
    // wording.
    RealSkin skin(m_folder);
    tarvik::test::EnglishCatalogue english;
    ASSERT_TRUE(english.loaded);
    Devsim::Options options;
    options.channels = 4;
    Devsim::Profile profile;
    profile.setAbility(Tulmo_Ability_PlateDetectMode);
    CDeviceConfigWidget *f = startWithVideo(options, profile);

    // The page is reached in two steps, function 17 from the panel for channel 0 and then function
    // 29. The cast below turns null, and the test stops, if 29 leads to any other page.
    openFromPanel(m_devices[0], 0, 17);
    f->onFunctionSelected(29);
    auto *page = qobject_cast<CIntelligentAlarmConfig *>(f->currentPage());
    ASSERT_NE(page, nullptr);
    CLPRDetectConfig *tab = page->plateDetect();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(waitForAnswer(tab));
    processEvents(100);
    saveShot(f->grab(), QStringLiteral("LPRDetectConfig.png"));
    EXPECT_EQ(LayoutAudit().check(tab), QStringList());

    // The first lambda holds once the label has a picture, so an empty dialog does not count as
    // ready. The second closes the dialog through its cancel path.
    const ModalLook look = lookAtModal<CLPRConfig>(
        tab->form().toolButtonLprSetting, QStringLiteral("LPRConfig.png"),
        [](CLPRConfig *dialog) { return !dialog->form()->labelPicture->pixmap(Qt::ReturnByValue).isNull(); },
        [](CLPRConfig *dialog) { dialog->onCancel(); });
    ASSERT_TRUE(look.ready) << "no dialog over a picture";
    EXPECT_EQ(look.faults, QStringList());

    // Widths out of range keep the dialog open with the notice over it.
    const ModalLook refused = lookAtModal<CLPRConfig>(
        tab->form().toolButtonLprSetting, QStringLiteral("LPRConfig-Opened.png"),
        [](CLPRConfig *dialog) {
            dialog->form()->lineEditMaxWidth->setText(QStringLiteral("300"));
            dialog->form()->toolButtonOK->click();
            processEvents(100);
            FancyMessageBox *notice = FancyMessageBox::Instance();
            // A running fade could overwrite the opacity set next, so it is stopped first.
            notice->fadeAnimation()->stop();
            notice->setOpacity(1.0);
            // Subtracting the notice's own centre makes the two centres meet: a dialog centred at
            // 300,250 and a notice whose inner centre is 100,50 put the notice's corner at
            // 200,200.
            notice->move(dialog->geometry().center() - notice->rect().center());
            processEvents(100);
            saveShot(dialog->grab(), QStringLiteral("LPRConfig-WidthError.png"));
            saveShot(notice->grab(), QStringLiteral("LPRConfig-WidthErrorNotice.png"));
            return dialog->isVisible() && notice->text() == QStringLiteral("MaxWidth or MinWidth error.");
        },
        [](CLPRConfig *dialog) {
            // The notice is a shared instance and not part of this dialog, so it is hidden before
            // the dialog closes.
            FancyMessageBox::Instance()->hide();
            dialog->onCancel();
        });
    EXPECT_TRUE(refused.ready) << "the dialog stays open on the width error";
}
