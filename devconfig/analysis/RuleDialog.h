#pragma once
// What the rule dialogs share beside the box frame.
#include <QSize>
#include <QString>

#include "shell/CBoxDialog.h"

class QPushButton;
class QToolButton;

namespace RuleDialog {

// The frame of a rule dialog: its object name, its window title and the fixed text its band
// shows whatever the window title becomes, and how it may be dragged.
void setUpFrame(CBoxDialog *dialog, const QString &objectName, const QString &windowTitle,
                const QString &bandText, CBoxDialog::DragRule drag);

// OK and Cancel, styled by the style sheet through their object name.
QPushButton *controlButton(const QString &text, QWidget *parent, QSize minimum = QSize(80, 30));

// A 48 x 48 tool button showing an icon of the skin's icon folder.
QToolButton *iconButton(QWidget *parent, const QString &icon);

// Centres the dialog on the desktop, where it stays when shown.
void centreOnDesktop(QWidget *dialog);

} // namespace RuleDialog
