// The span dialog and the finished-download dialog of the time download.
#include "playback/CDownloadByTimeDialog.h"
#include "playback/CDownloadByTimeFinishedDialog.h"
#include "widgets/FancyMessageBox.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstring>

namespace {

Tulmo_RecordInfo recordOf(const QDateTime &begin, const QDateTime &end)
{
    Tulmo_RecordInfo record;
    std::memset(&record, 0, sizeof record);
    record.beginTime = begin.toSecsSinceEpoch();
    record.endTime = end.toSecsSinceEpoch();
    return record;
}

QToolButton *buttonNamed(QWidget *dialog, const QString &text)
{
    for (QToolButton *b : dialog->findChildren<QToolButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

QList<QDateTimeEdit *> editors(QWidget *dialog) { return dialog->findChildren<QDateTimeEdit *>(); }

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
    QLineEdit *endText = e[1]->findChild<QLineEdit *>();
    ASSERT_NE(endText, nullptr);
    // The typed end equals the begin: only taking it over makes the dialog refuse.
    endText->setText(kBegin.toString(e[1]->displayFormat()));
    dialog.onOK();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.GetEndTime(), kBegin);
}

TEST(DownloadByTimeFinishedDialog, ClickTypes)
{
    const struct { const char *button; int type; } cases[] = {
        {"Open file path", 1}, {"Continue download", 2}, {"Cancel", 3}};
    for (const auto &c : cases) {
        CDownloadByTimeFinishedDialog dialog;
        EXPECT_EQ(dialog.GetClickType(), 0);
        dialog.show();
        buttonNamed(&dialog, c.button)->click();
        EXPECT_EQ(dialog.GetClickType(), c.type) << c.button;
        EXPECT_FALSE(dialog.isVisible());
    }
    CDownloadByTimeFinishedDialog closed;
    closed.show();
    closed.close();
    EXPECT_EQ(closed.GetClickType(), 0);
}
