#include "RuleDialog.h"

#include <QPushButton>

namespace RuleDialog {

void setUpFrame(CBoxDialog *dialog, const QString &objectName, const QString &windowTitle,
                const QString &bandText, CBoxDialog::DragRule drag)
{
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(windowTitle);
    dialog->setTitleText(bandText);
    dialog->setDragRule(drag);
}

QPushButton *controlButton(const QString &text, QWidget *parent, QSize minimum)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QStringLiteral("NormalControlButton"));
    button->setMinimumSize(minimum);
    return button;
}

} // namespace RuleDialog
