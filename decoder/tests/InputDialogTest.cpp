// The scheme name dialog: the names it refuses, the characters that cannot be typed, and what
// getText returns.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "ModalAnswerer.h"
#include "core/CMainIni.h"
#include "decoder/CDecCofingPanel.h"
#include "decoder/CInputDialog.h"
#include "facade/tests/ModelFixture.h"

using namespace tarvik::test;

namespace {

// Sets up a logged-in admin whose scheme file already holds one scheme, Hall, and the page that
// serves as the dialog's parent. The file must be complete before the page is built, because the
// dialog refuses names that already exist.
class InputDialogTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        ASSERT_TRUE(loginAdmin());
        const QString folder = CMainIni::userFolder(QStringLiteral("admin"));
        // QFile creates the file but not missing folders above it, so the folder comes first.
        QDir().mkpath(folder);
        QFile file(CXmlDecoderPreProgramManager::filePath(folder));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<PPRPROGRAM>"
                   "<PROGRAM id=\"1\" name=\"Hall\" used=\"1\"/></PPRPROGRAM>\n");
        // Closing writes out what is still buffered before anything reads the file.
        file.close();
        m_page = std::make_unique<CDecCofingPanel>();
        // Texts seen before the test are thrown away, so each later call returns just the test's
        // own messages.
        ModalAnswerer::instance().takeSeenTexts();
    }
    void TearDown() override
    {
        // A handler that found no dialog would stay set, with references into a test that has
        // ended.
        ModalAnswerer::instance().setDialogHandler(nullptr);
        m_page.reset();
        ModelTest::TearDown();
    }

    // Runs getText with the page as parent; `act` works the open dialog and ends it.
    QString run(const std::function<void(CInputDialog *)> &act, bool *ok)
    {
        // getText does not return until its dialog ends, so the handler has to be set before the
        // call. Other modal windows get false and are left to the answerer.
        ModalAnswerer::instance().setDialogHandler([act](QWidget *modal) {
            auto *dialog = qobject_cast<CInputDialog *>(modal);
            if (!dialog)
                return false;
            // Out of the answerer's own turn, so that the boxes the dialog opens get answered;
            // the handler (this lambda) goes after its work is handed on.
            QTimer::singleShot(0, dialog, [act, dialog] { act(dialog); });
            // The timer's function has its own copies of act and dialog, so it still works after
            // this call has dropped the handler with its captures.
            ModalAnswerer::instance().setDialogHandler(nullptr);
            return true;
        });
        return CInputDialog::getText(m_page.get(), "New Scheme", "Scheme Name:", QLineEdit::Normal, "New Scheme 1",
                                     ok);
    }

    std::unique_ptr<CDecCofingPanel> m_page;
};

} // namespace

TEST_F(InputDialogTest, EmptyAndExistingNamesAreRefusedWithTheDialogKeptOpen)
{
    const struct {
        QString name;
        QString warning; // empty: accepted
    } rows[] = {
        {"", "Scheme name can't be empty"},
        {"Hall", "Scheme name has existing"},
        {"hall", ""},     // letter case counts
        {"Hall ", ""},    // not trimmed
        {"   ", ""},
    };
    for (const auto &row : rows) {
        // ok starts as true so that a refused name must actively set it to false.
        bool ok = true;
        bool stayedOpen = false;
        QStringList seen;
        // Capturing by reference is fine here, since run returns after the dialog has ended and
        // the locals are still alive.
        const QString text = run(
            [&](CInputDialog *dialog) {
                dialog->textEdit()->setText(row.name);
                dialog->okButton()->click();
                // A warning opened by the click is answered before click returns, so its text is
                // ready to be taken here.
                seen = ModalAnswerer::instance().takeSeenTexts();
                stayedOpen = dialog->isVisible();
                // A refused name leaves the dialog open, and getText would wait for ever if nobody
                // ended it.
                if (stayedOpen)
                    dialog->reject();
            },
            &ok);
        // The text comes back in both cases, even after a reject, so callers have to look at ok
        // and not at an empty string.
        EXPECT_EQ(text, row.name);
        if (row.warning.isEmpty()) {
            EXPECT_TRUE(ok) << row.name.toStdString();
            EXPECT_EQ(seen, QStringList()) << row.name.toStdString();
        } else {
            EXPECT_FALSE(ok) << row.name.toStdString();
            EXPECT_TRUE(stayedOpen) << row.name.toStdString();
            EXPECT_EQ(seen, QStringList{row.warning});
        }
    }
}

TEST_F(InputDialogTest, NameCharactersCannotBeTypedButCanBePasted)
{
    // The dialog is built and shown directly, not through getText, so no modal loop runs and no
    // handler is needed.
    CInputDialog dialog(m_page.get());
    dialog.show();
    QLineEdit *edit = dialog.textEdit();
    edit->setFocus();
    // The nine characters between a and b are swallowed one by one as keys, which leaves "ab".
    QTest::keyClicks(edit, "a\"*/:<>?\\|b");
    EXPECT_EQ(edit->text(), "ab");
    QApplication::clipboard()->setText("x/y:z");
    edit->paste();
    // Pasting does not pass through the key filter: the text goes in at the cursor behind "ab",
    // slash and colon included.
    EXPECT_EQ(edit->text(), "abx/y:z");
    for (int key : {'"', '*', '/', ':', '<', '>', '?', '\\', '|'})
        EXPECT_TRUE(CInputDialog::isRefusedKey(key)) << char(key);
    // Neighbouring characters such as the blank, the dot and the single quote stay allowed, so the
    // filter must not grow to all punctuation.
    for (int key : {'a', ' ', '-', '_', '.', '\''})
        EXPECT_FALSE(CInputDialog::isRefusedKey(key)) << char(key);
}

TEST_F(InputDialogTest, CancelReturnsTheEditedTextWithOkFalse)
{
    bool ok = true;
    const QString text = run(
        [](CInputDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), "New Scheme");
            EXPECT_EQ(dialog->prompt()->text(), "Scheme Name:");
            EXPECT_EQ(dialog->textEdit()->text(), "New Scheme 1");
            EXPECT_EQ(dialog->objectName(), "BoxDialog_CInputDialog");
            // The text is changed before cancelling to show that the edited text comes back, not
            // the "New Scheme 1" the dialog opened with.
            dialog->textEdit()->setText("Lobby");
            dialog->cancelButton()->click();
        },
        &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(text, "Lobby");
}
