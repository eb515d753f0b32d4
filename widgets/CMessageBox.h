#pragma once
#include <QString>

class QWidget;

// The program's modal question, warning and information boxes: up to three buttons given by
// their texts (an empty text gives no button); the result is the number of the clicked button.
class CMessageBox
{
public:
    CMessageBox() = delete;

    static int warning(QWidget *parent, const QString &title, const QString &text, const QString &button0Text,
                       const QString &button1Text = QString(), const QString &button2Text = QString(),
                       int defaultButtonNumber = 0, int escapeButtonNumber = -1);
    static int question(QWidget *parent, const QString &title, const QString &text, const QString &button0Text,
                        const QString &button1Text = QString(), const QString &button2Text = QString(),
                        int defaultButtonNumber = 0, int escapeButtonNumber = -1);
    static int information(QWidget *parent, const QString &title, const QString &text, const QString &button0Text,
                           const QString &button1Text = QString(), const QString &button2Text = QString(),
                           int defaultButtonNumber = 0, int escapeButtonNumber = -1);
};
