#pragma once
#include <QString>

class QWidget;

// Questions, warnings and informations the operator must answer: the toolkit's modal
// message box with button texts. Returns the number of the clicked button (0 for the first).
class CMessageBox
{
public:
    static int warning(QWidget *parent, const QString &title, const QString &text, const QString &button0Text,
                       const QString &button1Text = QString(), const QString &button2Text = QString(),
                       int defaultButtonNumber = 0, int escapeButtonNumber = -1, bool flag = false);
    static int question(QWidget *parent, const QString &title, const QString &text, const QString &button0Text,
                        const QString &button1Text = QString(), const QString &button2Text = QString(),
                        int defaultButtonNumber = 0, int escapeButtonNumber = -1, bool flag = false);
    static int information(QWidget *parent, const QString &title, const QString &text,
                           const QString &button0Text, const QString &button1Text = QString(),
                           const QString &button2Text = QString(), int defaultButtonNumber = 0,
                           int escapeButtonNumber = -1, bool flag = false);
};
