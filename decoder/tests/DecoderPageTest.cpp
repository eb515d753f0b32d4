// The decoder page: its buttons' states, New and its name dialog, choosing schemes with the
// unsaved question, Delete, the used mark, the menus, the display box and failed saves.
#include <QAction>
#include <QComboBox>
#include <QGraphicsView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "ModalAnswerer.h"
#include "core/CMainIni.h"
#include "decoder/CDecCofingPanel.h"
#include "decoder/CDecoderDisplayBox.h"
#include "decoder/CDecoderItem.h"
#include "decoder/CInputDialog.h"
#include "decoder/QTVWallScene.h"
#include "facade/tests/ModelFixture.h"
#include "widgets/CMyFilterProxyModel.h"
#include "widgets/CMyFilterTreeView.h"
#include "widgets/FancyMessageBox.h"

using namespace tarvik::test;

namespace {

// The used scheme is the second one, so a page that simply opened the first would be noticed. %1
// stands for the decoder's id.
const QByteArray kTwoSchemes = "<PPRPROGRAM><PROGRAM id=\"1\" name=\"North\" used=\"0\"/>"
                               "<PROGRAM id=\"2\" name=\"South\" used=\"1\"><WND devID=\"%1\" name=\"d\" left=\"10\" "
                               "top=\"10\" right=\"109\" bottom=\"89\"/></PROGRAM><GLOBAL index=\"3\"/></PPRPROGRAM>";

// North, and South (used) with one box of the decoder.
QByteArray twoSchemes(const QByteArray &decoder)
{
    // replace changes the object it is called on, so it works on a copy and the constant keeps its
    // %1 for the next call.
    return QByteArray(kTwoSchemes).replace("%1", decoder);
}

// Tests write a scheme file first and then call open, as the page reads the file when it is made.
// Questions and dialogs are answered through ModalAnswerer, which has to be told the answer before
// the click that brings them up, because the click does not return until the dialog is closed.
class DecoderPageTest : public DevsimModelTest
{
protected:
    DecoderPageTest()
        : DevsimModelTest(1, 4)
    {
        m_devsim.options().profiles[1] = Devsim::Profile::decoder(0, 4);
    }
    void SetUp() override
    {
        DevsimModelTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here before going on.
        if (HasFatalFailure())
            return;
        m_file = CXmlDecoderPreProgramManager::filePath(CMainIni::userFolder(QStringLiteral("admin")));
        QDir().mkpath(QFileInfo(m_file).path());
        // The message box and the answerer are shared by the whole process. Texts left by an
        // earlier test would otherwise be taken for this one's.
        FancyMessageBox::Instance()->setText(QString());
        ModalAnswerer::instance().takeSeenTexts();
        // The decoder wall's trees list the devices of groups.
        m_group = addGroup("Hall");
    }
    void TearDown() override
    {
        // The answer and the handler would stay in the shared answerer and reply to dialogs of the
        // next test.
        ModalAnswerer::instance().resetAnswer();
        ModalAnswerer::instance().setDialogHandler(nullptr);
        // The page goes before the base fixture is taken down, so it is not left running on models
        // and devices that are being removed.
        m_page.reset();
        DevsimModelTest::TearDown();
    }

    void writeFile(const QByteArray &body) const
    {
        // The file is closed by the destructor of out, so the whole text is on disk when this
        // returns. Truncating matters in tests that loop, where a longer file may be left from the
        // round before.
        QFile out(m_file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n" + body);
    }
    QByteArray readFile() const
    {
        QFile in(m_file);
        // A missing file and an empty one both read as empty, so a test for the file's absence has
        // to use QFile::exists.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    void open()
    {
        // The new page is built before the assignment lets the old one go. Tests that open a page
        // in a loop therefore reset m_page at the end of each round, or two pages would exist at
        // once.
        m_page = std::make_unique<CDecCofingPanel>();
        m_page->resize(1000, 700);
    }
    // The visible buttons, in the order New, Modify, Delete, save.
    QStringList buttons() const
    {
        QStringList shown;
        for (QToolButton *b : {m_page->newButton(), m_page->modifyButton(), m_page->deleteButton(),
                               m_page->saveButton()}) {
            // Asks for isHidden and not isVisible: many tests never show the page, and the
            // children of an unshown window are all not visible.
            if (!b->isHidden())
                shown << b->text();
        }
        return shown;
    }
    QStringList schemeNames() const
    {
        QStringList names;
        for (int i = 0; i < m_page->schemeBox()->count(); ++i)
            names << m_page->schemeBox()->itemText(i);
        return names;
    }
    // The name dialog of New: accepted with its proposal, or cancelled.
    void answerNameDialog(bool accept)
    {
        ModalAnswerer::instance().setDialogHandler([accept](QWidget *modal) {
            auto *dialog = qobject_cast<CInputDialog *>(modal);
            // Other modal windows are declined, and the handler stays in place for the name
            // dialog.
            if (!dialog)
                return false;
            // The handler (this lambda) goes after its work is handed on.
            QTimer::singleShot(0, dialog, [dialog, accept] { accept ? dialog->okButton()->click() : dialog->reject(); });
            // Clearing the handler may destroy this lambda and its captures, so nothing captured
            // is used afterwards; the timer has its own copies of dialog and accept.
            ModalAnswerer::instance().setDialogHandler(nullptr);
            return true;
        });
    }
    // The entries of the next popup menu, which is closed with `choose` triggered.
    QStringList menuOf(const std::function<void()> &open, const QString &choose = QString())
    {
        QStringList texts;
        // Queued before open is called, because the popup runs its own event loop and open does
        // not return until the menu is closed. The timer fires inside that loop, while texts still
        // exists.
        QTimer::singleShot(0, [&texts, choose] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction *chosen = nullptr;
            for (QAction *action : menu->actions()) {
                texts << action->text();
                if (action->text() == choose)
                    chosen = action;
            }
            // Closed before the entry is triggered, so what the action starts does not run
            // underneath an open popup. The action is still valid, as open has not returned yet.
            menu->close();
            if (chosen)
                chosen->trigger();
        });
        open();
        return texts;
    }

    QString m_file;
    long m_group = 0;
    std::unique_ptr<CDecCofingPanel> m_page;
};

} // namespace

TEST_F(DecoderPageTest, AFirstStartShowsOnlyNewAndACancelledNewChangesNothing)
{
    open();
    EXPECT_EQ(buttons(), QStringList{"New"});
    EXPECT_EQ(m_page->scene()->boxes().size(), 0);
    EXPECT_EQ(m_page->schemeBox()->count(), 0);
    answerNameDialog(false);
    m_page->newButton()->click();
    EXPECT_EQ(buttons(), QStringList{"New"});
    EXPECT_EQ(m_page->schemeBox()->count(), 0);
    // Cancelling does not even create an empty scheme file.
    EXPECT_FALSE(QFile::exists(m_file));
    EXPECT_EQ(m_page->objectName(), "MainWidget_CDecCofingPanel");
}

TEST_F(DecoderPageTest, LeavingAnUnsavedNewSchemeAsksAndOkWritesIt)
{
    // Both answers to the question are tried. They differ in one thing, whether the file gets the
    // new scheme; the checks after that hold for both.
    for (bool save : {true, false}) {
        writeFile(twoSchemes("5"));
        const QByteArray before = readFile();
        open();
        answerNameDialog(true);
        m_page->newButton()->click();
        EXPECT_EQ(schemeNames(), QStringList({"North", "South", "New Scheme 1"}));
        EXPECT_EQ(m_page->schemeBox()->currentText(), "New Scheme 1");
        EXPECT_EQ(buttons(), QStringList{"save"}) << "a new scheme opens for editing";
        EXPECT_TRUE(m_page->scene()->isEditable());
        EXPECT_EQ(readFile(), before) << "New writes nothing";

        // Set after the name dialog is done with; this text picks the button of the question that
        // the change of scheme brings up.
        ModalAnswerer::instance().setAnswerText(save ? "OK" : "Cancel");
        m_page->schemeBox()->setCurrentIndex(0);
        EXPECT_EQ(ModalAnswerer::instance().takeSeenTexts(),
                  QStringList{"Current Scheme has not been saved, do you want to save it or not?"});
        EXPECT_EQ(readFile().contains("New Scheme 1"), save) << save;
        EXPECT_EQ(m_page->currentScheme()->name, "North");
        EXPECT_EQ(buttons(), QStringList({"New", "Modify", "Delete"}));
        EXPECT_FALSE(m_page->scene()->isEditable());
        EXPECT_EQ(schemeNames().size(), 3) << "the new scheme stays listed";
        ModalAnswerer::instance().resetAnswer();
        // The page is destroyed before the next round writes the file anew.
        m_page.reset();
    }
}

TEST_F(DecoderPageTest, TheUsedSchemeShowsAtStartAndTheMarkMovesOnSave)
{
    writeFile(twoSchemes("5"));
    open();
    EXPECT_EQ(m_page->schemeBox()->currentText(), "South");
    ASSERT_NE(m_page->currentScheme(), nullptr);
    EXPECT_EQ(m_page->currentScheme()->name, "South");
    EXPECT_EQ(m_page->scene()->boxes().size(), 1);
    EXPECT_EQ(buttons(), QStringList({"New", "Modify", "Delete"}));

    // North has no window record, so its wall is empty. Choosing it is not what the test relies on
    // to move the mark; Modify and save follow.
    m_page->schemeBox()->setCurrentIndex(0);
    EXPECT_EQ(m_page->scene()->boxes().size(), 0);
    m_page->modifyButton()->click();
    EXPECT_EQ(buttons(), QStringList{"save"});
    m_page->saveButton()->click();
    const QByteArray saved = readFile();
    // Both schemes are checked, since the mark has to leave South as well as arrive at North.
    EXPECT_TRUE(saved.contains("name=\"North\" used=\"1\"")) << saved.constData();
    EXPECT_TRUE(saved.contains("name=\"South\" used=\"0\"")) << saved.constData();
    // SetUp emptied this text, so it is still empty if the save reported nothing.
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "");
}

TEST_F(DecoderPageTest, AFileWithoutAUsedSchemeShowsItsFirstNameAndNoWall)
{
    writeFile("<PPRPROGRAM><PROGRAM id=\"1\" name=\"North\" used=\"0\"><WND devID=\"5\" name=\"d\" left=\"1\" top=\"1\" "
              "right=\"100\" bottom=\"80\"/></PROGRAM><PROGRAM id=\"2\" name=\"South\" used=\"0\"/>"
              "<GLOBAL index=\"3\"/></PPRPROGRAM>");
    const QByteArray before = readFile();
    open();
    EXPECT_EQ(m_page->schemeBox()->currentText(), "North");
    // The box names North while no scheme is current, so the window record that North has in the
    // file is not shown on the wall.
    EXPECT_EQ(m_page->currentScheme(), nullptr);
    EXPECT_EQ(m_page->scene()->boxes().size(), 0);
    // Without a current scheme there is nothing to delete: both names stay and the file is the
    // same byte for byte.
    m_page->deleteButton()->click();
    EXPECT_EQ(schemeNames(), QStringList({"North", "South"}));
    EXPECT_EQ(readFile(), before);
}

TEST_F(DecoderPageTest, DeletingTheLastSchemeLeavesOnlyNewAndAFileWithoutSchemes)
{
    writeFile("<PPRPROGRAM><PROGRAM id=\"4\" name=\"Hall\" used=\"1\"><WND devID=\"5\" name=\"d\" left=\"1\" top=\"1\" "
              "right=\"100\" bottom=\"80\"/></PROGRAM><GLOBAL index=\"5\"/></PPRPROGRAM>");
    open();
    ASSERT_EQ(m_page->scene()->boxes().size(), 1);
    m_page->deleteButton()->click();
    EXPECT_EQ(ModalAnswerer::instance().takeSeenTexts(), QStringList()) << "no question";
    EXPECT_EQ(buttons(), QStringList{"New"});
    EXPECT_EQ(m_page->scene()->boxes().size(), 0);
    EXPECT_EQ(m_page->currentScheme(), nullptr);
    // The blank after the word matters. It finds an element with attributes, such as <PROGRAM id=,
    // but not the root <PPRPROGRAM>, whose name also ends in PROGRAM and which the next check
    // expects to stay.
    EXPECT_FALSE(readFile().contains("PROGRAM ")) << readFile().constData();
    EXPECT_TRUE(readFile().contains("PPRPROGRAM"));
}

TEST_F(DecoderPageTest, SavesThatCannotReachTheFileSayTheSchemesAreNotSaved)
{
    for (const char *action : {"save", "delete"}) {
        writeFile(twoSchemes("5"));
        open();
        // A folder in place of the file: no write reaches it, even as root.
        ASSERT_TRUE(QFile::remove(m_file));
        ASSERT_TRUE(QDir().mkpath(m_file));
        // Emptied in each round, so the text found below was set by this round's action and not by
        // the one before.
        FancyMessageBox::Instance()->setText(QString());
        if (QByteArray(action) == "save") {
            m_page->modifyButton()->click();
            m_page->saveButton()->click();
            EXPECT_EQ(buttons(), QStringList({"New", "Modify", "Delete"}));
        } else {
            m_page->deleteButton()->click();
            // South, the used scheme, was the current one. It leaves the list even though the file
            // could not be written.
            EXPECT_EQ(schemeNames(), QStringList{"North"});
        }
        EXPECT_EQ(FancyMessageBox::Instance()->text(), "The schemes could not be saved.") << action;
        m_page.reset();
        // The folder has to go, or the next round could not write a file at this path.
        ASSERT_TRUE(QDir(m_file).removeRecursively());
    }
}

TEST_F(DecoderPageTest, TheTreeMenuOffersOnlyPreviewAndABoxMenuDeleteOnlyWhenEditing)
{
    const long decoder = addSimulated(1, m_group, "Wall decoder");
    ASSERT_GT(decoder, 0);
    writeFile(twoSchemes(QByteArray::number(qint64(decoder))));
    open();
    m_page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    CMyFilterTreeView *tree = m_page->decoderTree();
    QModelIndex row;
    // The device reaches the tree's model some time after it is added, and its item is needed for
    // the index below.
    ASSERT_TRUE(waitFor([&] { return deviceItem(ModelDecoderTree, decoder) != nullptr; }));
    tree->expandAll();
    // The view shows the proxy model, so an index of the source model has to be mapped before
    // visualRect can use it.
    row = tree->proxyModel()->mapFromSource(deviceItem(ModelDecoderTree, decoder)->index());
    ASSERT_TRUE(row.isValid());
    tree->scrollTo(row);
    // Worked out after scrollTo, which can move the row. visualRect gives viewport coordinates,
    // hence the click on the viewport and not on the tree.
    const QPoint at = tree->visualRect(row).center();
    const auto rightClick = [&] { QTest::mouseClick(tree->viewport(), Qt::RightButton, Qt::NoModifier, at); };
    EXPECT_EQ(menuOf(rightClick), QStringList{"Preview"});
    m_page->modifyButton()->click();
    EXPECT_EQ(menuOf(rightClick), QStringList{"Preview"}) << "also in edit mode";

    const auto boxClick = [&] { emit m_page->scene()->rightClicked(decoder); };
    // The page is still in edit mode from the Modify click above; the save that follows takes
    // Delete out of the menu.
    EXPECT_EQ(menuOf(boxClick), QStringList({"Preview", "Delete"}));
    m_page->saveButton()->click();
    EXPECT_EQ(menuOf(boxClick), QStringList{"Preview"});
    m_page->modifyButton()->click();
    menuOf(boxClick, "Delete");
    // The box and its window record have to go together, or the next save would bring the decoder
    // back.
    EXPECT_EQ(m_page->scene()->boxes(decoder).size(), 0);
    EXPECT_EQ(m_page->currentScheme()->windows.size(), 0);
}

TEST_F(DecoderPageTest, AClosedDisplayBoxIsMadeAnewAtTheViewsCorner)
{
    const long decoder = addSimulated(1, m_group, "Wall decoder");
    writeFile(twoSchemes(QByteArray::number(qint64(decoder))));
    open();
    m_page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    // In screen coordinates, because the display box is a window of its own and its position is
    // compared on the screen.
    const QPoint corner = m_page->view()->mapToGlobal(QPoint(0, 0));
    menuOf([&] { emit m_page->scene()->rightClicked(decoder); }, "Preview");
    // A QPointer turns null when its object is deleted, which is how the wait below sees that the
    // closed box is really gone.
    QPointer<CDecoderDisplayBox> box = m_page->displayBox();
    ASSERT_FALSE(box.isNull());
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->size(), QSize(800, 600));
    EXPECT_EQ(box->pos(), corner);
    EXPECT_EQ(box->decoder(), decoder);

    // Moved by the operator: another open leaves it where it is.
    box->move(corner + QPoint(40, 30));
    emit m_page->scene()->doubleClicked(decoder);
    EXPECT_EQ(m_page->displayBox(), box.data());
    EXPECT_EQ(box->pos(), corner + QPoint(40, 30));
    m_page->hide();
    EXPECT_FALSE(box->isVisible()) << "hidden with the page";
    m_page->show();
    EXPECT_FALSE(box->isVisible()) << "not shown again with it";

    box->close();
    ASSERT_TRUE(waitFor([&] {
        // Deferred deletions are delivered by hand, as plain event processing inside a test does
        // not carry them out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return box.isNull();
    }));
    EXPECT_EQ(m_page->displayBox(), nullptr);
    emit m_page->scene()->doubleClicked(decoder);
    ASSERT_NE(m_page->displayBox(), nullptr);
    EXPECT_EQ(m_page->displayBox()->size(), QSize(800, 600));
    // The new box starts at the corner again; the place the old one was moved to is not kept.
    EXPECT_EQ(m_page->displayBox()->pos(), corner);
}
