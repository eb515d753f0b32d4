#include "RuleDialog.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "app/CStyleManager.h"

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

QToolButton *iconButton(QWidget *parent, const QString &icon)
{
    auto *button = new QToolButton(parent);
    button->setText(QStringLiteral("..."));
    button->setFixedSize(48, 48);
    button->setIconSize(QSize(48, 48));
    button->setIcon(QIcon(CStyleManager::styleDir() + QStringLiteral("/icons/") + icon));
    return button;
}

void centreOnDesktop(QWidget *dialog)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->geometry();
        dialog->move((desktop.width() - dialog->width()) / 2, (desktop.height() - dialog->height()) / 2);
    }
}

} // namespace RuleDialog
