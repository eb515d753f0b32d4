// Screenshots of the decoder page, its name dialog and the display box in the built skin,
// with the layout audit over each.
#include <QComboBox>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "LayoutAudit.h"
#include "core/CMainIni.h"
#include "SkinShots.h"
#include "decoder/CDecCofingPanel.h"
#include "widgets/CDrawerBox.h"
#include "widgets/CMyFilterTreeView.h"
#include "decoder/CDecoderDisplayBox.h"
#include "decoder/CInputDialog.h"
#include "decoder/QTVWallScene.h"
#include "facade/tests/ModelFixture.h"

using namespace tarvik::test;

namespace {

class DecoderLookTest : public DevsimModelTest
{
protected:
    // The constructor runs before SetUp, so the device profiles are already in the options when
    // the fixture is set up.
    DecoderLookTest()
        : DevsimModelTest(2, 16)
    {
        Devsim::Profile decoder = Devsim::Profile::decoder(4, 12);
        decoder.digitalLogins.insert(0, {2, 1});
        m_devsim.options().profiles[1] = decoder;
        m_devsim.options().profiles[2] = Devsim::Profile::recorder(4, 0, 2, 1);
    }
};

} // namespace

TEST_F(DecoderLookTest, PageDialogAndDisplayBox)
{
    RealSkin skin(m_folder);
    EnglishCatalogue english;
    const long group = addGroup("Hall");
    // The device comes before the file, because the id it is given is written into the file's
    // window record.
    const long decoder = addSimulated(1, group, "Hall decoder");
    ASSERT_GT(decoder, 0);
    addSimulated(2, group, "Gate recorder");
    const QString file = CXmlDecoderPreProgramManager::filePath(CMainIni::userFolder(QStringLiteral("admin")));
    // Opening a file for writing does not make its folders.
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<PPRPROGRAM><PROGRAM id=\"1\" "
                             "name=\"Control room\" used=\"1\"><WND devID=\"%1\" name=\"Hall decoder\" left=\"100\" "
                             "top=\"80\" right=\"499\" bottom=\"379\"/></PROGRAM><GLOBAL index=\"2\"/></PPRPROGRAM>\n")
                  .arg(decoder)
                  .toUtf8());
    out.close();

    // Made after the file is closed, since the page takes its schemes from the file when it
    // starts.
    CDecCofingPanel page;
    page.resize(1200, 700);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // Fitted after the window is exposed, when the view has its laid-out size; the scale is worked
    // out from that size at the time of the call.
    page.view()->fitInView(page.scene()->sceneRect(), Qt::KeepAspectRatio);
    page.drawer()->setCurrentItem(page.drawer()->items().first());
    page.decoderTree()->expandAll();
    processEvents(200);
    saveShot(page.grab(), "DecoderPage.png");
    // The audit returns its findings as a list, so comparing with an empty one prints them when
    // the test fails.
    EXPECT_EQ(LayoutAudit().check(&page), QStringList());

    CInputDialog dialog(&page);
    dialog.setWindowTitle(QObject::tr("New Scheme"));
    dialog.prompt()->setText(QStringLiteral("Scheme Name:"));
    dialog.textEdit()->setText(QStringLiteral("New Scheme 1"));
    // Shown with show instead of exec, which would block the test until someone closed the dialog.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    saveShot(dialog.grab(), "SchemeNameDialog.png");
    EXPECT_EQ(LayoutAudit().check(&dialog), QStringList());
    dialog.hide();

    // The scene's signal is emitted directly, which opens the display box without having to aim a
    // mouse at the decoder's box.
    emit page.scene()->doubleClicked(decoder);
    CDecoderDisplayBox *box = page.displayBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    processEvents(300);
    saveShot(box->grab(), "DecoderDisplayBox.png");
    // An audit of its own, so that the overlap allowed below does not loosen the checks of the
    // page and the dialog.
    LayoutAudit audit;
    audit.allowOverlap(QStringLiteral("SurfaceMessage")); // a cell's text over its picture
    EXPECT_EQ(audit.check(box), QStringList());
}
