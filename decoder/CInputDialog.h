#pragma once
// The name of a new video-wall scheme: refuses an empty name and one a scheme already has, and
// keeps the characters a scheme name may not hold from being typed.
#include <QLineEdit>

#include "widgets/CBoxDialog.h"

class CDecCofingPanel;
class QLabel;
class QPushButton;

class CInputDialog : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CInputDialog(QWidget *parent);

    // Runs the dialog; returns the text as it is, also when cancelled (*ok false then).
    static QString getText(QWidget *parent, const QString &title, const QString &label, QLineEdit::EchoMode mode,
                           const QString &text, bool *ok);

    // Whether a key press of this code is swallowed by the name field.
    static bool isRefusedKey(int key);

    QLabel *prompt() const { return m_prompt; }
    QLineEdit *textEdit() const { return m_text; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_prompt;
    QLineEdit *m_text;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    CDecCofingPanel *m_page = nullptr;
};
