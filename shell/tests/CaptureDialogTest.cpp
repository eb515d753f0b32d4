#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "ModalAnswerer.h"
#include "TempAppFolder.h"
#include "facade/CGlobalLogic.h"
#include "shell/CCaptureDialog.h"
#include "shell/CFuncWidgetManager.h"
#include "widgets/FancyMessageBox.h"

namespace {

class CaptureDialogTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        tarvik::test::ModalAnswerer::instance().setDialogHandler(nullptr);
        CFuncWidgetManager::Uninstance();
        CGlobalLogic::Uninstance();
    }
    // Writes a picture of the size in the given format at a path below the folder.
    QString picture(const QString &relative, const char *format, QSize size = QSize(64, 36))
    {
        const QString path = folder.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(path, format)) << relative.toStdString();
        return path;
    }
    QString text(CCaptureDialog &d, const char *label) { return d.findChild<QLabel *>(label)->text(); }

    tarvik::test::TempAppFolder folder;
};

} // namespace

TEST_F(CaptureDialogTest, ShowsThePictureWithChannelSizeFolderAndTheFormatOfItsContents)
{
    CCaptureDialog dialog;
    EXPECT_EQ(dialog.objectName(), "BoxDialog_CCaptureDlg");
    EXPECT_EQ(dialog.size(), QSize(800, 500));
    EXPECT_FALSE(dialog.findChild<QWidget *>("textEditReason")->isVisibleTo(&dialog));

    struct Case
    {
        const char *path;
        const char *format;
        const char *shown;
    };
    // The format comes from the contents, whatever folder or extension the path has.
    const Case cases[] = {
        {"shots/cam.bmp", "BMP", "BMP"},
        {"shots_bmp/cam.jpg", "JPG", "JPG"},
        {"SHOTS/CAM.PNG", "PNG", "PNG"},
        {"shots/named.bmp", "PNG", "PNG"},
    };
    for (const Case &c : cases) {
        const QString path = picture(c.path, c.format);
        ASSERT_EQ(dialog.setImage(77, 0, 3, path), 0) << c.path;
        EXPECT_EQ(text(dialog, "labelFormat"), c.shown) << c.path;
        EXPECT_EQ(text(dialog, "labelChannel"), "1");
        EXPECT_EQ(text(dialog, "labelDeviceName"), ""); // no such device
        EXPECT_EQ(text(dialog, "labelSize"), "64*36");
        EXPECT_EQ(dialog.findChild<QGroupBox *>("groupBoxPic")->title(), QFileInfo(path).fileName());
        EXPECT_EQ(dialog.findChild<QLineEdit *>("lineEditSavePath")->text(), QFileInfo(path).path());
        EXPECT_FALSE(text(dialog, "labelDateTime").isEmpty());
    }
    EXPECT_EQ(dialog.setImage(1, 4, 0, picture("c.png", "PNG")), 0);
    EXPECT_EQ(text(dialog, "labelChannel"), "5");

    ASSERT_TRUE(folder.writeFile("broken.png", "not a picture"));
    EXPECT_EQ(dialog.setImage(1, 0, 0, folder.filePath("broken.png")), -1);
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_EQ(dialog.setImage(1, 0, 0, QString()), -1);
}

TEST_F(CaptureDialogTest, ThePictureKeepsItsProportionsAtTheLabelWidth)
{
    CCaptureDialog dialog;
    ASSERT_EQ(dialog.setImage(1, 0, 0, picture("wide.png", "PNG", QSize(1920, 1080))), 0);
    dialog.show();
    auto *label = dialog.findChild<QLabel *>("Picture");
    EXPECT_EQ(label->size(), QSize(471, 264));
    ASSERT_NE(label->pixmap(), nullptr);
    EXPECT_EQ(label->pixmap()->size(), QSize(471, 264));

    // A 4:3 picture would be taller than its frame at that width: it takes the frame's height.
    CCaptureDialog tall;
    ASSERT_EQ(tall.setImage(1, 0, 0, picture("tall.png", "PNG", QSize(704, 576))), 0);
    tall.show();
    auto *fitted = tall.findChild<QLabel *>("Picture");
    EXPECT_EQ(fitted->size(), QSize(int(381 * 704.0 / 576), 381));
    EXPECT_TRUE(fitted->parentWidget()->rect().contains(fitted->geometry()));
}

TEST_F(CaptureDialogTest, TheManagerKeepsAcceptedSnapshotsAndDeletesTheRest)
{
    CFuncWidgetManager *manager = CFuncWidgetManager::Instance();
    auto &answerer = tarvik::test::ModalAnswerer::instance();
    bool accept = false;
    int shown = 0;
    answerer.setDialogHandler([&](QWidget *w) {
        auto *dialog = qobject_cast<CCaptureDialog *>(w);
        if (!dialog)
            return false;
        ++shown;
        if (accept)
            QTest::mouseClick(dialog->findChildren<QToolButton *>("CommonToolButton").first(), Qt::LeftButton);
        else
            dialog->findChildren<QToolButton *>("CommonToolButton").last()->click();
        return true;
    });

    const QString kept = picture("keep.png", "PNG");
    accept = true;
    manager->onPictureCaptured(1, 0, 0, kept);
    EXPECT_TRUE(QFile::exists(kept));

    const QString dropped = picture("drop.png", "PNG");
    accept = false;
    manager->onPictureCaptured(1, 0, 0, dropped);
    EXPECT_FALSE(QFile::exists(dropped));
    EXPECT_EQ(shown, 2);

    ASSERT_TRUE(folder.writeFile("junk.bmp", "junk"));
    manager->onPictureCaptured(1, 0, 0, folder.filePath("junk.bmp"));
    EXPECT_FALSE(QFile::exists(folder.filePath("junk.bmp")));
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "load picture failed");
    manager->onPictureCaptured(1, 0, 0, QString()); // nothing to delete
    EXPECT_EQ(shown, 2);
}

TEST_F(CaptureDialogTest, SnapshotsArrivingWhileOneIsShownWaitTheirTurn)
{
    CFuncWidgetManager *manager = CFuncWidgetManager::Instance();
    const QString first = picture("first.png", "PNG");
    const QString second = picture("second.png", "PNG");
    QStringList seen;
    tarvik::test::ModalAnswerer::instance().setDialogHandler([&](QWidget *w) {
        auto *dialog = qobject_cast<CCaptureDialog *>(w);
        if (!dialog)
            return false;
        seen << QFileInfo(dialog->picturePath()).fileName();
        if (seen.size() == 1) // the facade reports the next snapshot while the first is open
            emit CGlobalLogic::Instance()->capturePicture(1, 1, 1, second);
        dialog->accept();
        return true;
    });
    emit CGlobalLogic::Instance()->capturePicture(1, 0, 0, first);
    QTest::qWait(50);
    EXPECT_EQ(seen, QStringList({"first.png", "second.png"}));
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(second));
}
