/*
 * Checks the test helpers themselves: the temporary application folder, the automatic answers to
 * message boxes and the scripted file choosers. The answerer is one shared instance that has to be
 * started before these tests run, so each test that changes it also puts it back.
 */
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "AppFolder.h"
#include "ModalAnswerer.h"
#include "TempAppFolder.h"

using tarvik::test::ModalAnswerer;
using tarvik::test::answerFileDialog;
using tarvik::test::TempAppFolder;

TEST(TempAppFolderTest, PointsTheApplicationFolderAtATemporaryDirAndRestoresIt)
{
    const QString before = tarvik::appFolder();
    QString inside;
    {
        // The inner block ends the folder's life before the checks that the old path is back and
        // the directory is gone.
        TempAppFolder folder;
        inside = tarvik::appFolder();
        EXPECT_EQ(inside, folder.path());
        EXPECT_NE(inside, before);
        ASSERT_TRUE(folder.writeFile("data/users/x/config.ini", "[a]\nb=1\n"));
        EXPECT_TRUE(QFile::exists(inside + "/data/users/x/config.ini"));
    }
    EXPECT_EQ(tarvik::appFolder(), before);
    EXPECT_FALSE(QDir(inside).exists());
}

TEST(ModalAnswererTest, AnswersQuestionBoxesWithTheChosenButton)
{
    auto &answerer = ModalAnswerer::instance();
    // Drops texts left by earlier tests, so that the final comparison sees just these two boxes.
    answerer.takeSeenTexts();
    // No differs from the box's default, Yes, so getting No shows that the set answer was used.
    answerer.setAnswer(QMessageBox::No);
    const int no = QMessageBox::question(nullptr, "t", "Remove it?", QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::Yes);
    EXPECT_EQ(no, QMessageBox::No);
    answerer.resetAnswer();
    const int yes = QMessageBox::question(nullptr, "t", "Again?", QMessageBox::Yes | QMessageBox::No,
                                          QMessageBox::Yes);
    EXPECT_EQ(yes, QMessageBox::Yes);
    EXPECT_EQ(answerer.takeSeenTexts(), (QStringList{"Remove it?", "Again?"}));
}

TEST(ModalAnswererTest, FileAndFolderChoosersPickWhatTheTestSays)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("exports"));
    QFile existing(dir.filePath("devices.xml"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    const QString save = dir.filePath("exports/list.xml");
    // Qt's own dialog is a widget inside this process, which the helper can reach; a native one is
    // not.
    const auto options = QFileDialog::DontUseNativeDialog;

    // The answer is set before the call, because the static chooser functions block until the
    // dialog closes.
    answerFileDialog(existing.fileName());
    EXPECT_EQ(QFileDialog::getOpenFileName(nullptr, "Open", dir.path(), QString(), nullptr, options),
              existing.fileName());
    answerFileDialog(save);
    EXPECT_EQ(QFileDialog::getSaveFileName(nullptr, "Save", dir.filePath("exports/proposed.xml"), QString(), nullptr,
                                           options),
              save)
        << "the name typed wins over the proposed one";
    answerFileDialog(dir.filePath("exports"));
    EXPECT_EQ(QFileDialog::getExistingDirectory(nullptr, "Folder", dir.path(), options | QFileDialog::ShowDirsOnly),
              dir.filePath("exports"));
    // An empty answer stands for cancelling, for which Qt returns a null string.
    answerFileDialog(QString());
    EXPECT_TRUE(QFileDialog::getOpenFileName(nullptr, "Open", dir.path(), QString(), nullptr, options).isNull());
    ModalAnswerer::instance().setDialogHandler(nullptr);
}
