/*
 * Opens CMessageBox dialogs, lets a shared ModalAnswerer press the buttons and compares the
 * returned numbers. The default button is pressed unless an answer text is set. The answerer is
 * one instance for all tests, so its answer and handler are put back after use.
 */
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <gtest/gtest.h>

#include "ModalAnswerer.h"
#include "widgets/CMessageBox.h"

using tarvik::test::ModalAnswerer;

TEST(MessageBoxTest, ReturnsTheNumberOfTheClickedButton)
{
    auto &answerer = ModalAnswerer::instance();
    answerer.resetAnswer();
    answerer.takeSeenTexts();
    // The answerer presses the default button.
    EXPECT_EQ(CMessageBox::question(nullptr, "Prompt", "Restart?", "Yes", "No"), 0);
    EXPECT_EQ(CMessageBox::warning(nullptr, "Prompt", "Remove?", "Yes", "No", QString(), 1), 1);
    EXPECT_EQ(CMessageBox::information(nullptr, "Prompt", "Done", "OK", "Later", "Never", 2), 2);
    EXPECT_EQ(answerer.takeSeenTexts(), QStringList({"Restart?", "Remove?", "Done"}));

    int buttons = -1;
    answerer.setDialogHandler([](QWidget *) { return false; });
    QObject probe;
    // question() blocks until the dialog closes, so the buttons are counted by a timer that fires
    // inside its event loop.
    QTimer::singleShot(0, &probe, [&buttons] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            buttons = box->buttons().size();
    });
    CMessageBox::question(nullptr, "Prompt", "Two only", "Yes", "No");
    answerer.setDialogHandler(nullptr);
    EXPECT_EQ(buttons, 2);
}

TEST(MessageBoxTest, AnUnnamedFirstButtonIsOkAndEmptyLaterTextsGiveNoButton)
{
    auto &answerer = ModalAnswerer::instance();
    answerer.resetAnswer();
    EXPECT_EQ(CMessageBox::information(nullptr, "Prompt", "Saved", QString()), 0);
    answerer.setAnswerText("Later");
    // The empty text gives no button and takes no number, so Later is button 1 though it is the
    // third text.
    EXPECT_EQ(CMessageBox::question(nullptr, "Prompt", "Now?", "Yes", QString(), "Later"), 1);
    answerer.resetAnswer();
}
