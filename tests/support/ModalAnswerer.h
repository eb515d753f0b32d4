#pragma once
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace tarvik::test {

// Answers modal windows so that no test blocks: a message box gets the button set by
// setAnswer() (default: its default button, else the first one); any other modal dialog is
// given to the handler, or rejected when there is none. Texts of answered boxes are kept so
// tests can check which question was asked.
class ModalAnswerer : public QObject
{
    Q_OBJECT
public:
    static ModalAnswerer &instance();

    void start();
    void setAnswer(QMessageBox::StandardButton button) { m_answer = button; }
    // Presses the button with this text when a box has one (boxes built from button texts).
    void setAnswerText(const QString &text) { m_answerText = text; }
    void resetAnswer()
    {
        m_answer = QMessageBox::NoButton;
        m_answerText.clear();
    }
    // A box is answered on the n-th poll that sees it (1, the default: the first). From 2 on,
    // whatever the program queued for the box's showing has run before the answer.
    void setLooksBeforeAnswer(int looks) { m_looksBeforeAnswer = looks < 1 ? 1 : looks; }
    // The next message box is saved to this file as it shows, before it is answered.
    void grabNextBox(const QString &path) { m_boxShot = path; }
    // Return true when the handler dealt with the dialog.
    void setDialogHandler(std::function<bool(QWidget *)> handler) { m_handler = std::move(handler); }
    QStringList takeSeenTexts();

private:
    ModalAnswerer() = default;
    void poll();

    QTimer m_timer;
    QMessageBox::StandardButton m_answer = QMessageBox::NoButton;
    QString m_answerText;
    QString m_boxShot;
    std::function<bool(QWidget *)> m_handler;
    QStringList m_seen;
    int m_looksBeforeAnswer = 1;
    QWidget *m_looking = nullptr;
    int m_looks = 0;
};

// The next file or folder chooser picks `path`, as an operator would (a null path cancels it).
void answerFileDialog(const QString &path);

} // namespace tarvik::test
