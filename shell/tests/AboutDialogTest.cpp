#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "ModalAnswerer.h"
#include "MouseDrive.h"
#include "TempAppFolder.h"
#include "core/CAppVersionInfo.h"
#include "facade/CGlobalLogic.h"
#include "shell/CAboutDialog.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CMainTabBar.h"

namespace {

// The version record of a version file with these lines in its "info" group.
sVersionInfo versionOf(tarvik::test::TempAppFolder &folder, const QByteArray &lines)
{
    EXPECT_TRUE(folder.writeFile("version.txt", "[info]\n" + lines));
    return CAppVersionInfo().versionInfo();
}

bool rowShown(CAboutDialog &d, const char *caption, const char *value)
{
    const bool a = d.findChild<QLabel *>(caption)->isVisibleTo(&d);
    const bool b = d.findChild<QLabel *>(value)->isVisibleTo(&d);
    EXPECT_EQ(a, b) << caption;
    return a && b;
}

const QByteArray kFull = "appname=Tarvik\nversion=V1.2.3.0.0\nreleasedate=20190101\nemail=help@example.invalid\n"
                         "homepage=http://127.0.0.1/\ntechSupport=call us\n";

} // namespace

// First in this program: the version service reads the version file of this folder.
TEST(AboutDialogTest, TheTabBarOffersAboutWithAVersionFileAndUpdateWhenAnnounced)
{
    tarvik::test::TempAppFolder folder;
    ASSERT_TRUE(folder.writeFile("version.txt", "[info]\n" + kFull));
    CAppVersionInfo *version = CAppVersionInfo::Instance();
    ASSERT_TRUE(version->hasVersionInfo());
    QWidget window;
    CMainTabBar bar(&window);
    auto *about = bar.findChild<QToolButton *>("BtnAbout");
    auto *update = bar.findChild<QToolButton *>("BtnUpdate");
    window.show();
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(update->isVisible());
    emit version->appUpdated(true);
    EXPECT_TRUE(update->isVisible());
    emit version->appUpdated(false);
    EXPECT_FALSE(update->isVisible());

    int shown = 0;
    tarvik::test::ModalAnswerer::instance().setDialogHandler([&](QWidget *w) {
        auto *dialog = qobject_cast<CAboutDialog *>(w);
        if (dialog) {
            ++shown;
            dialog->findChild<QToolButton *>("SysClose")->click();
        }
        return dialog != nullptr;
    });
    QTest::mouseClick(about, Qt::LeftButton);
    EXPECT_EQ(shown, 1);
    tarvik::test::ModalAnswerer::instance().setDialogHandler(nullptr);

    // Closing a live tab closes that page's live video; closing playback stops all playback.
    QSignalSpy closeAll(CGlobalLogic::Instance(), &CGlobalLogic::closeAllVideoByClose);
    bar.addTab("Home", QIcon(), false, nullptr, 0);
    bar.addTab("Monitor", QIcon(), true, nullptr, 3);
    bar.addTab("Playback", QIcon(), true, nullptr, 7);
    bar.closeTab(3, true);
    bar.closeTab(7, true);
    ASSERT_EQ(closeAll.count(), 1);
    EXPECT_EQ(closeAll.at(0).at(0).toInt(), 64);
    CFuncWidgetManager::Uninstance();
    CGlobalLogic::Uninstance();
}

TEST(AboutDialogTest, RowsWithoutAValueAreHiddenAndSupportNeverShows)
{
    tarvik::test::TempAppFolder folder;
    struct Case
    {
        const char *what;
        QByteArray lines;
        bool version, date, email, home;
        const char *dateText;
    };
    const Case cases[] = {
        {"everything", kFull, true, true, true, true, "20190101"},
        {"no e-mail", "appname=Tarvik\nversion=V1\nreleasedate=20190101\nhomepage=http://127.0.0.1/\n", true, true,
         false, true, "20190101"},
        {"dashed date", "appname=Tarvik\nversion=V1\nreleasedate=2019-01-01\n", true, false, false, false, ""},
        {"empty name", "appname=\n", false, false, false, false, ""},
    };
    for (const Case &c : cases) {
        CAboutDialog dialog(versionOf(folder, c.lines));
        EXPECT_TRUE(dialog.findChild<QLabel *>("labelName")->isVisibleTo(&dialog)) << c.what;
        EXPECT_EQ(rowShown(dialog, "labelVersionTag", "labelVersion"), c.version) << c.what;
        EXPECT_EQ(rowShown(dialog, "labelReleaseDateTag", "labelReleaseDate"), c.date) << c.what;
        EXPECT_EQ(rowShown(dialog, "labelEmailTag", "labelEmail"), c.email) << c.what;
        EXPECT_EQ(rowShown(dialog, "labelHomePageTag", "labelHomePage"), c.home) << c.what;
        EXPECT_FALSE(rowShown(dialog, "labelTechTag", "labelTech")) << c.what;
        EXPECT_EQ(dialog.findChild<QLabel *>("labelReleaseDate")->text(), c.dateText) << c.what;
    }
    CAboutDialog dialog(versionOf(folder, kFull));
    EXPECT_EQ(dialog.objectName(), "BoxDialog_CAboutDialog");
    EXPECT_EQ(dialog.size(), QSize(316, 299));
    EXPECT_EQ(dialog.findChild<QLabel *>("labelName")->text(), "Tarvik");
    EXPECT_EQ(dialog.findChild<QLabel *>("labelEmail")->textInteractionFlags(), Qt::TextSelectableByMouse);
}

TEST(AboutDialogTest, TheHomePageIsEscapedAndOnlyWebAddressesAreLinked)
{
    tarvik::test::TempAppFolder folder;
    const struct { const char *address; const char *text; } cases[] = {
        {"http://127.0.0.1/", "<a href=\"http://127.0.0.1/\">http://127.0.0.1/</a>"},
        {"https://127.0.0.1/x?a=1&b=2", "<a href=\"https://127.0.0.1/x?a=1&amp;b=2\">https://127.0.0.1/x?a=1&amp;b=2</a>"},
        {"javascript:alert(1)", "javascript:alert(1)"},
        {"<b>home</b>", "&lt;b&gt;home&lt;/b&gt;"},
    };
    for (const auto &c : cases) {
        CAboutDialog dialog(versionOf(folder, QByteArray("homepage=\"") + c.address + "\"\n"));
        auto *label = dialog.findChild<QLabel *>("labelHomePage");
        EXPECT_EQ(label->text(), QString(c.text)) << c.address;
        EXPECT_TRUE(label->openExternalLinks());
    }
}

TEST(AboutDialogTest, DraggingMovesItAndTheCloseButtonClosesIt)
{
    tarvik::test::TempAppFolder folder;
    CAboutDialog dialog(versionOf(folder, kFull));
    dialog.move(50, 50);
    dialog.show();
    const QPoint before = dialog.pos();
    mouse::drag(&dialog, QPoint(150, 200), {QPoint(20, 30)});
    EXPECT_EQ(dialog.pos(), before + QPoint(20, 30));
    auto *close = dialog.findChild<QToolButton *>("SysClose");
    EXPECT_EQ(close->pos(), QPoint(316 - 25, (35 - 20) / 2));
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}
