// The add-map dialog: both entries checked, one report, the receiver's veto keeping it open,
// Browse; and the drag payload of a channel.
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "E-Map/CEditMapSources.h"
#include "E-Map/MyMimeData.h"
#include "MapFixture.h"
#include "ModalAnswerer.h"
#include "core/CStyleManager.h"
#include "devices/tests/DevicesFixture.h"
#include "widgets/FancyMessageBox.h"

using namespace maptest;

namespace {

// Holds the map folder a test takes its pictures from and the helpers that reach the dialog's
// widgets by name or label. The dialog is modal, so a test has to queue its clicks before exec()
// blocks and tell the shared ModalAnswerer which window it handles itself.
class AddMapDialogTest : public ::testing::Test
{
protected:
    // The answerer is one shared instance and the handlers capture locals of the test by
    // reference. Clearing the handler here covers tests that set their own and do not clear it,
    // and tests that stop early at a failed assertion.
    void TearDown() override { tarvik::test::ModalAnswerer::instance().setDialogHandler(nullptr); }

    static QLineEdit *edit(CEditMapSources &d, const char *name) { return d.findChild<QLineEdit *>(name); }
    // The buttons carry the style sheet's name; their labels tell them apart.
    static QPushButton *button(CEditMapSources &d, const QString &text)
    {
        // Returns the first button with this label, or null; the form test asserts on that null
        // before the other tests click straight through the pointer.
        for (QPushButton *b : d.findChildren<QPushButton *>()) {
            if (b->text() == text)
                return b;
        }
        return nullptr;
    }
    // Runs the dialog modally and presses OK from inside its event loop.
    static int runAndPressOk(CEditMapSources &d)
    {
        // The answerer leaves this dialog to the test.
        tarvik::test::ModalAnswerer::instance().setDialogHandler([&d](QWidget *w) { return w == &d; });
        // A zero timer fires only once an event loop runs, so both timers are queued before exec()
        // and run inside it, the click first and the check after it.
        QTimer::singleShot(0, &d, [&d] { button(d, "OK")->click(); });
        // A dialog still open after OK is closed by the test.
        QTimer::singleShot(0, &d, [&d] {
            // An accepted dialog is already hidden and keeps its own result. One that refused OK
            // is still visible and is ended with -1, which differs from Accepted (1) and Rejected
            // (0), so callers read -1 as "stayed open".
            if (d.isVisible())
                d.done(-1);
        });
        const int result = d.exec();
        tarvik::test::ModalAnswerer::instance().setDialogHandler(nullptr);
        return result;
    }

    MapFolder folder;
};

} // namespace

TEST_F(AddMapDialogTest, IsTheFormWithRenamedButtonsAndSixteenCharactersAtMost)
{
    CEditMapSources dialog;
    EXPECT_EQ(dialog.objectName(), "BoxDialog_CEditMapSources");
    EXPECT_EQ(dialog.windowTitle(), "Add Map");
    EXPECT_EQ(dialog.size(), QSize(545, 182));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_TRUE(edit(dialog, "filepath")->isReadOnly());
    for (const char *text : {"OK", "Cancel", "Browse"}) {
        ASSERT_TRUE(button(dialog, text)) << text;
        EXPECT_EQ(button(dialog, text)->objectName(), "NormalControlButton") << text;
    }
    EXPECT_TRUE(button(dialog, "OK")->isDefault());

    QLineEdit *name = edit(dialog, "mapName");
    name->setFocus();
    // Seventeen letters are typed, a to q. The field must drop the last one and end at p, the
    // sixteenth.
    QTest::keyClicks(name, "abcdefghijklmnopq");
    EXPECT_EQ(name->text(), "abcdefghijklmnop");
}

TEST_F(AddMapDialogTest, OkWithBothEntriesReportsOnceAndCloses)
{
    const QString picture = folder.picture("pictures/floor.png");
    CEditMapSources dialog;
    // The spy must be connected before OK is pressed; it proves both that the signal came and that
    // it came only once.
    QSignalSpy added(&dialog, &CEditMapSources::addMap);
    dialog.setFile(picture);
    edit(dialog, "mapName")->setText("Hall");
    EXPECT_EQ(runAndPressOk(dialog), int(QDialog::Accepted));
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added[0][0].toString(), picture);
    EXPECT_EQ(added[0][1].toString(), "Hall");
}

TEST_F(AddMapDialogTest, AnEmptyEntryShowsItsNoticeAndStaysOpen)
{
    // The row with both entries empty fixes the order of the checks: the picture is tested before
    // the name, so only the picture's notice appears.
    const struct
    {
        const char *picture;
        const char *name;
        const char *notice;
    } cases[] = {
        {"", "Hall", "The path of picture is empty!"},
        {"", "", "The path of picture is empty!"},
        {"/pictures/floor.png", "", "The name of picture is empty!"},
    };
    for (const auto &c : cases) {
        CEditMapSources dialog;
        QSignalSpy added(&dialog, &CEditMapSources::addMap);
        dialog.setFile(c.picture);
        edit(dialog, "mapName")->setText(c.name);
        // The message box is shared and keeps its text from row to row. The first two rows expect
        // the same notice, so without this reset the second could pass on the text left by the
        // first.
        FancyMessageBox::Instance()->setText(QString());
        EXPECT_EQ(runAndPressOk(dialog), -1) << c.notice; // still open: closed by the test
        EXPECT_EQ(FancyMessageBox::Instance()->text(), c.notice);
        EXPECT_TRUE(added.isEmpty());
    }
}

TEST_F(AddMapDialogTest, AReceiverAnsweringZeroKeepsItOpenWithItsEntriesUntilTheNextOk)
{
    CEditMapSources dialog;
    QStringList names;
    // Like the page: a name that exists already is refused during the signal.
    QObject::connect(&dialog, &CEditMapSources::addMap, &dialog, [&](const QString &, const QString &name) {
        // Sender and receiver live in one thread, so the slot runs inside the emit and its answer
        // is in place before the dialog decides whether to close. The names are collected to show
        // that each OK emits again.
        names << name;
        if (name == "Hall")
            dialog.onSetAddMapResult(0);
    });
    dialog.setFile("/pictures/floor.png");
    edit(dialog, "mapName")->setText("Hall");
    EXPECT_EQ(runAndPressOk(dialog), -1);
    EXPECT_EQ(edit(dialog, "filepath")->text(), "/pictures/floor.png");
    EXPECT_EQ(edit(dialog, "mapName")->text(), "Hall");

    // Only the name changes before the second run. The picture path is the one kept from the
    // refused run, so this also proves that a refusal loses nothing.
    edit(dialog, "mapName")->setText("Yard");
    EXPECT_EQ(runAndPressOk(dialog), int(QDialog::Accepted));
    EXPECT_EQ(names, QStringList({"Hall", "Yard"}));

    // Any other answer closes it.
    CEditMapSources other;
    // Five is just a value other than 0; only 0 holds the dialog open.
    QObject::connect(&other, &CEditMapSources::addMap, &other, [&] { other.onSetAddMapResult(5); });
    other.setFile("/pictures/floor.png");
    edit(other, "mapName")->setText("Hall");
    EXPECT_EQ(runAndPressOk(other), int(QDialog::Accepted));
}

TEST_F(AddMapDialogTest, BrowseCancelledEmptiesThePictureAndBrowseChosenFillsIt)
{
    const QString picture = folder.picture("pictures/plan.png");
    CEditMapSources dialog;
    dialog.setFile(picture);
    QStringList titles;
    // Browse opens a nested modal file dialog, which the handler records and rejects on the spot.
    // Returning true says the window was dealt with, and false passes on whatever is not a file
    // dialog.
    tarvik::test::ModalAnswerer::instance().setDialogHandler([&](QWidget *w) {
        auto *files = qobject_cast<QFileDialog *>(w);
        if (!files)
            return false;
        titles << files->windowTitle() + "|" + files->nameFilters().join(";");
        files->reject();
        return true;
    });
    button(dialog, "Browse")->click();
    EXPECT_EQ(titles, QStringList({"Browse|*.png *.xpm *.jpg *.bmp"}));
    // The dialog started with a picture set, so an empty field here means the cancel erased it and
    // did not merely leave it alone.
    EXPECT_EQ(edit(dialog, "filepath")->text(), "");

    QSignalSpy added(&dialog, &CEditMapSources::addMap);
    edit(dialog, "mapName")->setText("Hall");
    FancyMessageBox::Instance()->setText(QString());
    EXPECT_EQ(runAndPressOk(dialog), -1);
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "The path of picture is empty!");
    EXPECT_TRUE(added.isEmpty());

    // Running the dialog above replaced the Browse handler and then cleared it, so the second
    // Browse needs an answer of its own, installed before the click.
    tarvik::test::answerFileDialog(picture);
    button(dialog, "Browse")->click();
    EXPECT_EQ(edit(dialog, "filepath")->text(), picture);
}

TEST_F(AddMapDialogTest, CancelRejects)
{
    CEditMapSources dialog;
    QSignalSpy added(&dialog, &CEditMapSources::addMap);
    dialog.setFile("/pictures/floor.png");
    edit(dialog, "mapName")->setText("Hall");
    // The dialog is claimed for the test, so the queued Cancel click is what ends exec(). Both
    // entries are filled in, so the missing signal is due to Cancel and not to an empty entry.
    tarvik::test::ModalAnswerer::instance().setDialogHandler([&](QWidget *w) { return w == &dialog; });
    QTimer::singleShot(0, &dialog, [&] { button(dialog, "Cancel")->click(); });
    EXPECT_EQ(dialog.exec(), int(QDialog::Rejected));
    EXPECT_TRUE(added.isEmpty());
}

TEST_F(AddMapDialogTest, IsNotDraggedByAPress)
{
    CEditMapSources dialog;
    dialog.move(100, 100);
    dialog.show();
    const QPoint before = dialog.pos();
    QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    // The move is built by hand so that it carries the left button as held down, as in a real
    // drag. It runs from (20, 20) to (80, 70); a dialog that followed the mouse would shift by
    // (60, 50).
    QMouseEvent move(QEvent::MouseMove, QPoint(80, 70), dialog.mapToGlobal(QPoint(80, 70)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &move);
    QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(80, 70));
    EXPECT_EQ(dialog.pos(), before);
}

TEST_F(AddMapDialogTest, Screenshot)
{
    // The skin is declared before the dialog, so it is in place while the dialog is built and is
    // destroyed after it.
    RealSkin skin(folder.app);
    CEditMapSources dialog;
    dialog.setFile("/home/operator/pictures/floor.plan.png");
    edit(dialog, "mapName")->setText("Floor 2");
    dialog.show();
    QCoreApplication::processEvents();
    saveShot(dialog.grab(), "AddMapDialog.png");
    // Nothing of the form is clipped.
    for (QWidget *w : dialog.findChildren<QWidget *>()) {
        // A label narrower than its size hint would cut its text off.
        if (auto *label = qobject_cast<QLabel *>(w))
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        EXPECT_TRUE(dialog.rect().contains(w->geometry())) << w->objectName().toStdString();
    }
}

TEST(MyMimeDataTest, AnswersForItsTwoFormatsWhateverIsSet)
{
    MyMimeData data;
    EXPECT_TRUE(data.hasFormat("mydata"));
    EXPECT_TRUE(data.hasFormat("id"));
    EXPECT_FALSE(data.hasFormat("text/plain"));
    // setText() stores text/plain in the base class, so the same query that failed above now
    // succeeds through QMimeData's own answer.
    data.setText("12_0");
    EXPECT_TRUE(data.hasFormat("text/plain"));
    data.setData("id", QByteArray("12_3"));
    EXPECT_EQ(data.data("id"), "12_3");
    // The format is announced although it has no data, so a true hasFormat() does not promise a
    // payload.
    EXPECT_TRUE(data.data("mydata").isEmpty());
}
