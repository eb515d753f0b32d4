#include "CMessageBox.h"

#include <QMessageBox>
#include <QPushButton>

#include "WindowPlacement.h"

namespace {

int showBox(QMessageBox::Icon icon, QWidget *parent, const QString &title, const QString &text,
            const QStringList &buttonTexts, int defaultButtonNumber, int escapeButtonNumber)
{
    // Without a parent the box would stand in the middle of the screen: it belongs to the
    // window the operator works in.
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent ? parent : tarvik::ownerWindow());
    QList<QPushButton *> buttons;
    // As the toolkit's own text-button boxes: the first button always exists ("OK" when
    // unnamed); an empty later text gives no button, and the numbers count the shown ones.
    for (int i = 0; i < buttonTexts.size(); ++i) {
        const QString caption = i == 0 && buttonTexts.at(i).isEmpty() ? QMessageBox::tr("OK") : buttonTexts.at(i);
        if (!caption.isEmpty())
            buttons << box.addButton(caption, QMessageBox::ActionRole);
    }
    if (defaultButtonNumber >= 0 && defaultButtonNumber < buttons.size())
        box.setDefaultButton(buttons.at(defaultButtonNumber));
    if (escapeButtonNumber >= 0 && escapeButtonNumber < buttons.size())
        box.setEscapeButton(buttons.at(escapeButtonNumber));
    box.exec();
    return buttons.indexOf(qobject_cast<QPushButton *>(box.clickedButton()));
}

} // namespace

int CMessageBox::warning(QWidget *parent, const QString &title, const QString &text, const QString &button0Text,
                         const QString &button1Text, const QString &button2Text, int defaultButtonNumber,
                         int escapeButtonNumber)
{
    return showBox(QMessageBox::Warning, parent, title, text, {button0Text, button1Text, button2Text},
                   defaultButtonNumber, escapeButtonNumber);
}

int CMessageBox::question(QWidget *parent, const QString &title, const QString &text, const QString &button0Text,
                          const QString &button1Text, const QString &button2Text, int defaultButtonNumber,
                          int escapeButtonNumber)
{
    return showBox(QMessageBox::Question, parent, title, text, {button0Text, button1Text, button2Text},
                   defaultButtonNumber, escapeButtonNumber);
}

int CMessageBox::information(QWidget *parent, const QString &title, const QString &text, const QString &button0Text,
                             const QString &button1Text, const QString &button2Text, int defaultButtonNumber,
                             int escapeButtonNumber)
{
    return showBox(QMessageBox::Information, parent, title, text, {button0Text, button1Text, button2Text},
                   defaultButtonNumber, escapeButtonNumber);
}
