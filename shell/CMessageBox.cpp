#include "CMessageBox.h"

#include <QMessageBox>

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

int CMessageBox::warning(QWidget *parent, const QString &title, const QString &text, const QString &button0Text,
                         const QString &button1Text, const QString &button2Text, int defaultButtonNumber,
                         int escapeButtonNumber, bool)
{
    return QMessageBox::warning(parent, title, text, button0Text, button1Text, button2Text, defaultButtonNumber,
                                escapeButtonNumber);
}

int CMessageBox::question(QWidget *parent, const QString &title, const QString &text, const QString &button0Text,
                          const QString &button1Text, const QString &button2Text, int defaultButtonNumber,
                          int escapeButtonNumber, bool)
{
    return QMessageBox::question(parent, title, text, button0Text, button1Text, button2Text, defaultButtonNumber,
                                 escapeButtonNumber);
}

int CMessageBox::information(QWidget *parent, const QString &title, const QString &text,
                             const QString &button0Text, const QString &button1Text, const QString &button2Text,
                             int defaultButtonNumber, int escapeButtonNumber, bool)
{
    return QMessageBox::information(parent, title, text, button0Text, button1Text, button2Text,
                                    defaultButtonNumber, escapeButtonNumber);
}

QT_WARNING_POP
