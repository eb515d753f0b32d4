/*
 * Checks CBoxDialog by reading pixels from a rendered picture, by asking for its window mask and
 * by driving it with simulated mouse drags, and checks how the overlay of CLoadingTableView
 * follows the enabled state. Each test sets up a temporary application folder before it creates a
 * widget. Where the title band is looked at, Skinned also puts a skin into that folder and loads
 * the styles, so the dialog is built with known colours. The drag tests compare the dialog's
 * position before and after, which leaves the starting place out of the result.
 */
#include <QImage>
#include <QMovie>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

#include "MouseDrive.h"
#include "TempAppFolder.h"
#include "core/CMainIni.h"
#include "core/CStyleManager.h"
#include "widgets/CBoxDialog.h"
#include "widgets/CLoadingTableView.h"

namespace {

// Both ends of the title gradient are the same red, so the band is one flat colour and a pixel
// from it can be compared exactly.
const char kSkin[] = R"(<skin><Color>
<c name="#BoxDialogTitleBackBegin" value="#ff0000"/>
<c name="#BoxDialogTitleBackEnd" value="#ff0000"/>
<c name="#BoxDialogTitlePartBack" value="#0000ff"/>
<c name="#BoxDialogTitleText" value="#00ff00"/>
</Color></skin>)";

// Must be declared before the dialog in a test: it is then built first, with the styles already
// loaded, and destroyed after the dialog.
struct Skinned
{
    Skinned()
    {
        // The skin has to be on disk before loadStyles runs, or its colours would not be there to
        // load.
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
    // Blue 255 at opacity 0.6 gives 153 before the background adds anything, so blue stays above
    // 140. Red comes from the background alone, at most 0.4 * 255 = 102, so it stays below 140.
    EXPECT_GT(line.blue(), 140);
    EXPECT_LT(line.red(), 140);
    EXPECT_NE(QColor(image.pixel(150, band + 10)), QColor(255, 0, 0));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(CBoxDialog::boxObjectName("CAboutDialog"), "BoxDialog_CAboutDialog");
}

TEST(BoxDialogTest, TheFixedColourLookIgnoresTheSkin)
{
    Skinned skin;
    CBoxDialog dialog;
    dialog.setWindowTitle("");
    dialog.setFrameLook(CBoxDialog::FixedColourLook);
    dialog.resize(300, 200);
    EXPECT_EQ(dialog.bandHeight(), 35);
    const QImage image = dialog.grab().toImage();
    // Grey from (233, 233, 233) at the top towards (151, 151, 151) at 65.
    const QColor top(image.pixel(150, 1));
    const QColor low(image.pixel(150, 33));
    // One pixel down, the gradient has lost 82 * 1 / 65, about 1.3, which takes 233 to roughly
    // 232.
    EXPECT_NEAR(top.red(), 232, 2);
    EXPECT_EQ(top.red(), top.blue());
    // The integer arithmetic gives 82 * 33 / 65 = 41, so about 192 is expected here; the tolerance
    // covers rounding in the gradient.
    EXPECT_NEAR(low.red(), 233 - 82 * 33 / 65, 3);
    // The grey line under the band, then the dialog itself.
    const QColor line(image.pixel(150, 36));
    EXPECT_NEAR(line.red(), line.blue(), 4);   // gray at 0.6 over the dialog's own colour
    EXPECT_LT(line.red(), 200);
    EXPECT_NE(QColor(image.pixel(150, 45)), QColor(image.pixel(150, 33)));
    dialog.show();
    const QRegion mask = dialog.mask();
    // The corner's arc has its centre at (15, 15). The point (2, 2) is about 18 pixels from it,
    // beyond the radius of 15, so it is cut away, while the centre itself and the straight top
    // edge are kept.
    EXPECT_FALSE(mask.contains(QPoint(2, 2)));     // inside the radius-15 corner
    EXPECT_TRUE(mask.contains(QPoint(15, 15)));
    EXPECT_TRUE(mask.contains(QPoint(150, 0)));
}

TEST(BoxDialogTest, RoundedMaskFollowsEveryResize)
{
    tarvik::test::TempAppFolder folder;
    CBoxDialog dialog;
    dialog.show(); // a hidden widget gets its resize event only when shown
    // The second size shows that the mask is rebuilt: a mask left over from 300 by 200 would not
    // contain (419, 130), the middle of the new right edge.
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
    // The moves are offsets from the press point, not steps that add up: the dialog ends at the
    // last one, (40, -25), and not at the sum (50, -15).
    mouse::drag(&dialog, QPoint(150, 150), {QPoint(10, 10), QPoint(40, -25)});
    EXPECT_EQ(dialog.pos(), start + QPoint(40, -25));
}

TEST(BoxDialogTest, DragRulesDecideWhichPressesMoveTheDialog)
{
    tarvik::test::TempAppFolder folder;
    const int distance = QApplication::startDragDistance();
    // The two parts add up to less than the start-drag distance; with a distance of 10 the move is
    // (5, 4), 9 pixels in all.
    const QPoint small(distance / 2, distance / 2 - 1);   // within the start-drag distance
    const QList<QPoint> far{QPoint(10, 10), QPoint(40, -25)};
    struct Press
    {
        const char *name;
        QPoint at;
        QList<QPoint> moves;
    };
    // The child lies at (150, 100) to (249, 179); the band is 40 pixels high.
    const Press presses[] = {
        {"in the band", QPoint(150, 10), far},
        {"41 pixels down", QPoint(20, 41), far},
        {"on the child", QPoint(160, 120), far},
        {"beside the child, below the start-drag distance", QPoint(20, 120), {small}},
        {"beside the child, beyond the start-drag distance", QPoint(20, 120), far},
    };
    // The entries of moved stand in the order of the presses table, so a press added there needs a
    // new column here and a higher loop limit below.
    struct Rule
    {
        const char *name;
        int rule;   // -1: none set
        bool moved[5];
    };
    // The short fourth move separates two rules: it shifts the dialog under DragAnywhere but not
    // under DragOutsideWidget, which waits for the start-drag distance. With no rule set the
    // results equal those of DragAnywhere.
    const Rule rules[] = {
        {"no setting", -1, {true, true, true, true, true}},
        {"anywhere", CBoxDialog::DragAnywhere, {true, true, true, true, true}},
        {"from the top band", CBoxDialog::DragFromTopBand, {true, false, false, false, false}},
        {"outside the child", CBoxDialog::DragOutsideWidget, {true, true, false, false, true}},
        {"never", CBoxDialog::DragNever, {false, false, false, false, false}},
    };
    for (const Rule &rule : rules) {
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(std::string(rule.name) + ", a press " + presses[i].name);
            // A new dialog for each pair keeps an earlier drag from influencing the next one.
            CBoxDialog dialog;
            auto *child = new QWidget(&dialog);
            child->setGeometry(150, 100, 100, 80);
            if (rule.rule >= 0)
                dialog.setDragRule(CBoxDialog::DragRule(rule.rule));
            // The band height and the excluded child are set under each rule, so the rows differ
            // by the rule alone, and a rule that has no use for them must ignore them.
            dialog.setDragBandHeight(40);
            dialog.setDragExcludedWidget(child);
            dialog.setGeometry(100, 100, 400, 300);
            dialog.show();
            const QPoint start = dialog.pos();
            mouse::drag(&dialog, presses[i].at, presses[i].moves);
            EXPECT_EQ(dialog.pos() != start, rule.moved[i]);
        }
    }
}

TEST(BoxDialogTest, AnOwnTitleTextShowsWhateverTheWindowTitleSays)
{
    Skinned skin;
    // Renders a dialog with the given window title and own text and returns the title band alone,
    // so two settings can be compared as pictures without knowing the font or the text's place.
    const auto band = [](const QString &windowTitle, const QString &own) {
        CBoxDialog dialog;
        dialog.setWindowTitle(windowTitle);
        dialog.setTitleText(own);
        dialog.resize(300, 200);
        return dialog.grab().toImage().copy(0, 0, 300, CMainIni::currentBoxDialogTitleHeight());
    };
    const QImage own = band(QStringLiteral("Another Title"), QStringLiteral("Regulation Painting"));
    EXPECT_EQ(own, band(QStringLiteral("Regulation Painting"), QString())) << "the own text in place of the title";
    // Guards the equalities around it: if the band drew no text, those would hold for any titles,
    // but this one would fail.
    EXPECT_NE(own, band(QStringLiteral("Another Title"), QString()));
    EXPECT_EQ(own, band(QString(), QStringLiteral("Regulation Painting")));
}

TEST(LoadingTableTest, SpinnerShowsExactlyWhileTheTableIsDisabled)
{
    tarvik::test::TempAppFolder folder; // no skin: the picture is missing, the overlay still shows
    QStandardItemModel model(3, 3);
    CLoadingTableView table;
    table.init(&model, false);
    // Disabled before the first showing, so the overlay must be up from the start and not just
    // after a later change of state.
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
    // Resized while the overlay is visible: it has to follow the table at once, without another
    // change of the enabled state.
    table.resize(350, 220);
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 350, 220));
    // The picture is found by its object name, so the spelling must match the widget's own.
    auto *picture = overlay->findChild<QWidget *>("PageDisabledForwordPic");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(124, 124));
}
