#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "AppFolder.h"
#include "ModalAnswerer.h"
#include "TempAppFolder.h"

using tarvik::test::ModalAnswerer;
using tarvik::test::TempAppFolder;

TEST(TempAppFolderTest, PointsTheApplicationFolderAtATemporaryDirAndRestoresIt)
{
    const QString before = tarvik::appFolder();
    QString inside;
    {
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
    answerer.takeSeenTexts();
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
