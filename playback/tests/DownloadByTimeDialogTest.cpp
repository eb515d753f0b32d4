// The span dialog and the finished-download dialog of the time download.
#include "playback/CDownloadByTimeDialog.h"
#include "playback/CDownloadByTimeFinishedDialog.h"
#include "widgets/FancyMessageBox.h"
#include "SkinShots.h"
#include "TempAppFolder.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Everything but the two times stays zero, since the dialog is checked against the recording's
// span alone. The times go in as whole seconds since the epoch, the form the record holds.
Tulmo_RecordInfo recordOf(const QDateTime &begin, const QDateTime &end)
{
    Tulmo_RecordInfo record;
    std::memset(&record, 0, sizeof record);
    record.beginTime = begin.toSecsSinceEpoch();
    record.endTime = end.toSecsSinceEpoch();
    return record;
}

// Compares the caption exactly, case included, and takes the first match among all descendants.
// Null means that no button carries the text.
QToolButton *buttonNamed(QWidget *dialog, const QString &text)
{
    for (QToolButton *b : dialog->findChildren<QToolButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Children come back in the order they were added to the dialog, and the tests rely on it: index 0
// edits the begin, index 1 the end.
QList<QDateTimeEdit *> editors(QWidget *dialog) { return dialog->findChildren<QDateTimeEdit *>(); }

// Both times carry no milliseconds, so they survive the trip through epoch seconds unchanged and
// can be compared for equality.
const QDateTime kBegin(QDate(2031, 5, 1), QTime(10, 0, 0));
const QDateTime kEnd(QDate(2031, 5, 1), QTime(10, 30, 0));

} // namespace

TEST(DownloadByTimeDialog, OffersTheWholeRecordingAndAcceptsIt)
{
    Tulmo_RecordInfo record = recordOf(kBegin, kEnd);
    CDownloadByTimeDialog dialog(&record);
    EXPECT_EQ(dialog.objectName(), "CDownloadByTimeDialog");
    EXPECT_TRUE(dialog.windowTitle().isEmpty());
    EXPECT_EQ(dialog.GetBeginTime(), kBegin);
    EXPECT_EQ(dialog.GetEndTime(), kEnd);
    QList<QDateTimeEdit *> e = editors(&dialog);
    ASSERT_EQ(e.size(), 2);
    // The begin refuses times before the recording, the end times after it.
    e[0]->setDateTime(kBegin.addSecs(-60));
    // One minute outside on either side, 09:59 and 10:31, must leave the values at 10:00 and
    // 10:30.
    e[1]->setDateTime(kEnd.addSecs(60));
    EXPECT_EQ(dialog.GetBeginTime(), kBegin);
    EXPECT_EQ(dialog.GetEndTime(), kEnd);

    dialog.show();
    buttonNamed(&dialog, "Download")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(DownloadByTimeDialog, RefusesASpanThatIsNotForward)
{
    Tulmo_RecordInfo record = recordOf(kBegin, kEnd);
    CDownloadByTimeDialog dialog(&record);
    QList<QDateTimeEdit *> e = editors(&dialog);
    dialog.show();
    // 600 seconds puts both at 10:10, inside the recording, so it is the order check and not the
    // editors' limits that refuses. Equal times count as not forward.
    e[0]->setDateTime(kBegin.addSecs(600));
    e[1]->setDateTime(kBegin.addSecs(600));
    dialog.onOK();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "Begin time must be earlier end time.");

    dialog.onCancel();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// A value still being typed counts when "Download" is pressed.
TEST(DownloadByTimeDialog, TakesOverAHalfTypedValue)
{
    Tulmo_RecordInfo record = recordOf(kBegin, kEnd);
    CDownloadByTimeDialog dialog(&record);
    QList<QDateTimeEdit *> e = editors(&dialog);
    dialog.show();
    // Writing into the inner line edit imitates typing: it changes the text without going through
    // setDateTime.
    QLineEdit *endText = e[1]->findChild<QLineEdit *>();
    ASSERT_NE(endText, nullptr);
    // The typed end equals the begin: only taking it over makes the dialog refuse.
    endText->setText(kBegin.toString(e[1]->displayFormat()));
    // If the text were left out, the span would still read 10:00 to 10:30, and the dialog would
    // accept and close.
    dialog.onOK();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.GetEndTime(), kBegin);
}

TEST(DownloadByTimeFinishedDialog, ClickTypes)
{
    const struct { const char *button; int type; } cases[] = {
        {"Open file path", 1}, {"Continue download", 2}, {"Cancel", 3}};
    for (const auto &c : cases) {
        // A new dialog for every case, because a click closes it and the type must start from 0.
        CDownloadByTimeFinishedDialog dialog;
        EXPECT_EQ(dialog.GetClickType(), 0);
        dialog.show();
        buttonNamed(&dialog, c.button)->click();
        EXPECT_EQ(dialog.GetClickType(), c.type) << c.button;
        EXPECT_FALSE(dialog.isVisible());
    }
    // Closing the window without pressing a button leaves the type at 0, which keeps it apart from
    // "Cancel" with its 3.
    CDownloadByTimeFinishedDialog closed;
    closed.show();
    closed.close();
    EXPECT_EQ(closed.GetClickType(), 0);
}

// The box says what finished and where it went, under a title of its own, not the program's.
TEST(DownloadByTimeFinishedDialog, SaysWhatFinishedAndWhereItWent)
{
    // Declared before the dialog, folder and skin are destroyed after it.
    tarvik::test::TempAppFolder app;
    tarvik::test::RealSkin skin(app);
    CDownloadByTimeFinishedDialog dialog;
    dialog.setFinished(QStringLiteral("Yard recorder"), QStringLiteral("CAM 01"),
                       QStringLiteral("/home/operator/Downloads/Yard recorder_1/20310501100000_20310501103000.h264"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Download Finished"));
    EXPECT_EQ(dialog.finishedText(),
              QStringLiteral("Download Finished: Yard recorder CAM 01\n"
                             "/home/operator/Downloads/Yard recorder_1/20310501100000_20310501103000.h264"));
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("FinishedDownload"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_GE(label->width(), label->sizeHint().width()) << "the text is not cut";
    for (const char *button : {"Open file path", "Continue download", "Cancel"}) {
        QToolButton *b = buttonNamed(&dialog, QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        EXPECT_TRUE(b->isVisible()) << button;
        EXPECT_TRUE(dialog.rect().contains(b->geometry())) << button;
        // 155 is the lower bound; a longer caption raises it to the button's own size hint.
        EXPECT_GE(b->width(), std::max(155, b->sizeHint().width())) << button << ": its text is cut";
        EXPECT_EQ(b->height(), 30) << button;
    }
    tarvik::test::saveShot(dialog.grab(), QStringLiteral("DownloadFinishedBox.png"));
}
