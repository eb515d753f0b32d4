/*
 * Closes modal windows from a repeating timer, which still fires inside the event loop of a
 * blocking exec(). Each poll looks at the active modal widget, counts how often it has been seen
 * in a row and, once the count is reached, presses a button of a message box or passes another
 * window to the handler. answerFileDialog() installs such a handler for file choosers. Nothing is
 * answered until start() has been called.
 */
#include "ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace tarvik::test {

ModalAnswerer &ModalAnswerer::instance()
{
    static ModalAnswerer answerer;
    return answerer;
}

void ModalAnswerer::start()
{
    // The unique connection keeps a second start() from polling twice per tick.
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll, Qt::UniqueConnection);
    m_timer.start(20);
}

QStringList ModalAnswerer::takeSeenTexts()
{
    QStringList seen;
    seen.swap(m_seen);
    return seen;
}

void ModalAnswerer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
        m_looking = nullptr;
        return;
    }
    // With a setting of 3, two polls only count and the third answers, roughly 60 ms after the box
    // shows. A different window starts again at 1.
    m_looks = modal == m_looking ? m_looks + 1 : 1;
    m_looking = modal;
    if (m_looks < m_looksBeforeAnswer)
        return;
    m_looking = nullptr;
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        m_seen << box->text();
        if (!m_boxShot.isEmpty()) {
            QDir().mkpath(QFileInfo(m_boxShot).path());
            // Clearing the path with the save limits the picture to one box.
            box->grab().save(std::exchange(m_boxShot, QString()));
        }
        QAbstractButton *button = nullptr;
        // The standard button wins over the text. It is null when the box has no such button, and
        // the choices below then apply in turn.
        if (m_answer != QMessageBox::NoButton)
            button = box->button(m_answer);
        for (QAbstractButton *b : box->buttons()) {
            if (!button && !m_answerText.isEmpty() && b->text() == m_answerText)
                button = b;
        }
        if (!button)
            button = box->defaultButton();
        if (!button && !box->buttons().isEmpty())
            button = box->buttons().first();
        if (button)
            button->click();
        else
            box->reject();
        return;
    }
    // A handler that returns false leaves the window to be rejected below.
    if (m_handler && m_handler(modal))
        return;
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
}

namespace {
constexpr int FileDialogRetryMs = 250;
constexpr int FileDialogTries = 120;
} // namespace

void answerFileDialog(const QString &path)
{
    ModalAnswerer::instance().setDialogHandler([path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog)
            return false;
        // Only a null path cancels; an empty but non-null one goes on to selectFile().
        if (path.isNull()) {
            dialog->reject();
        } else {
            dialog->selectFile(path);
            // selectFile leaves the name field alone while it has the focus; type the name as a user would.
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(QFileInfo(path).fileName());
            // accept() is protected in QFileDialog but public in QDialog; the virtual call still
            // reaches the file dialog's own version.
            static_cast<QDialog *>(dialog)->accept(); // as its Open or Save button does
        }
        // On a loaded machine the dialog may still be busy and stay open: try again a while, then
        // close it and fail, rather than leave the test waiting for good.
        auto *watch = new QTimer(dialog);
        // Shared, because the lambda's own captures are const and could not be counted up.
        auto tries = std::make_shared<int>(0);
        QObject::connect(watch, &QTimer::timeout, dialog, [dialog, path, watch, tries] {
            if (!dialog->isVisible()) {
                watch->stop();
                return;
            }
            // Ticks 1 to 119 repeat the answer; the 120th, after 120 * 250 = 30000 ms, gives up.
            if (++*tries < FileDialogTries) {
                if (path.isNull())
                    dialog->reject();
                else
                    static_cast<QDialog *>(dialog)->accept();
                return;
            }
            watch->stop();
            ADD_FAILURE() << "the file dialog did not close within " << FileDialogTries * FileDialogRetryMs
                          << " ms of its answer " << qPrintable(path);
            static_cast<QDialog *>(dialog)->done(QDialog::Rejected);
        });
        watch->start(FileDialogRetryMs);
        // Tells poll() not to reject the dialog, which may still be open.
        return true;
    });
}

} // namespace tarvik::test
