#include <QImage>
#include <QMovie>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

#include "MouseDrive.h"
#include "TempAppFolder.h"
#include "app/CMainIni.h"
#include "app/CStyleManager.h"
#include "shell/CBoxDialog.h"
#include "shell/CLoadingTableView.h"

namespace {

const char kSkin[] = R"(<skin><Color>
<c name="#BoxDialogTitleBackBegin" value="#ff0000"/>
<c name="#BoxDialogTitleBackEnd" value="#ff0000"/>
<c name="#BoxDialogTitlePartBack" value="#0000ff"/>
<c name="#BoxDialogTitleText" value="#00ff00"/>
</Color></skin>)";

struct Skinned
{
    Skinned()
    {
        folder.writeFile("skin/default/skin.xml", kSkin);
        CStyleManager::loadStyles();
    }
    ~Skinned() { CStyleManager::loadStyles(); }
    tarvik::test::TempAppFolder folder;
};

} // namespace

TEST(BoxDialogTest, PaintsTheTitleBandAndTheLineUnderIt)
{
    Skinned skin;
    CBoxDialog dialog;
    dialog.setWindowTitle("");
    dialog.resize(300, 200);
    const QImage image = dialog.grab().toImage();
    const int band = CMainIni::currentBoxDialogTitleHeight();
    EXPECT_EQ(QColor(image.pixel(150, band / 2)), QColor(255, 0, 0));
    // The line is colour 31 at opacity 0.6 over the dialog background.
    const QColor line(image.pixel(150, band + 1));
    EXPECT_GT(line.blue(), 140);
    EXPECT_LT(line.red(), 140);
    EXPECT_NE(QColor(image.pixel(150, band + 10)), QColor(255, 0, 0));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(CBoxDialog::boxObjectName("CAboutDialog"), "BoxDialog_CAboutDialog");
}

TEST(BoxDialogTest, RoundedMaskFollowsEveryResize)
{
    tarvik::test::TempAppFolder folder;
    CBoxDialog dialog;
    dialog.show(); // a hidden widget gets its resize event only when shown
    for (const QSize size : {QSize(300, 200), QSize(420, 260)}) {
        dialog.resize(size);
        const QRegion mask = dialog.mask();
        EXPECT_FALSE(mask.contains(QPoint(0, 0)));
        EXPECT_FALSE(mask.contains(QPoint(size.width() - 1, size.height() - 1)));
        EXPECT_TRUE(mask.contains(QPoint(size.width() / 2, 0)));
        EXPECT_TRUE(mask.contains(QPoint(size.width() - 1, size.height() / 2)));
    }
}

TEST(BoxDialogTest, APressAnywhereDragsTheDialog)
{
    tarvik::test::TempAppFolder folder;
    CBoxDialog dialog;
    dialog.setGeometry(100, 100, 300, 200);
    dialog.show();
    const QPoint start = dialog.pos();
    mouse::drag(&dialog, QPoint(150, 150), {QPoint(10, 10), QPoint(40, -25)});
    EXPECT_EQ(dialog.pos(), start + QPoint(40, -25));
}

TEST(LoadingTableTest, SpinnerShowsExactlyWhileTheTableIsDisabled)
{
    tarvik::test::TempAppFolder folder; // no skin: the picture is missing, the overlay still shows
    QStandardItemModel model(3, 3);
    CLoadingTableView table;
    table.init(&model, false);
    table.setEnabled(false);
    table.resize(300, 200);
    table.show();
    QWidget *overlay = table.loadingOverlay();
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->size(), table.size());
    table.setEnabled(true);
    EXPECT_FALSE(overlay->isVisible());
    table.setEnabled(false);
    EXPECT_TRUE(overlay->isVisible());
    table.resize(350, 220);
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 350, 220));
    auto *picture = overlay->findChild<QWidget *>("PageDisabledForwordPic");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(124, 124));
}
