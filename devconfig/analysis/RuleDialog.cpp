#include "RuleDialog.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/CStyleManager.h"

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

QRect labelArea(const QWidget *dialog, const QWidget *label)
{
    if (QLayout *layout = dialog->layout())
        layout->activate();
    return label->geometry();
}

bool withinEdges(const QRect &area, const QPoint &point)
{
    return area.x() <= point.x() && point.x() <= area.x() + area.width() && area.y() <= point.y()
        && point.y() <= area.y() + area.height();
}

ShapeButtons shapeButtons(QWidget *parent, const QString &cordonText, const QString &alertAreaText)
{
    ShapeButtons b;
    b.cordon = new QRadioButton(cordonText, parent);
    b.cordon->setObjectName(QStringLiteral("radioButtonCordon"));
    b.alertArea = new QRadioButton(alertAreaText, parent);
    b.alertArea->setObjectName(QStringLiteral("radioButtonAlertArea"));
    const char *lineIcons[3] = {"banLeft.bmp", "banRight.bmp", "banDouble.bmp"};
    for (int i = 0; i < 3; ++i)
        b.line[i] = iconButton(parent, QLatin1String(lineIcons[i]));
    for (int i = 0; i < 6; ++i)
        b.polygon[i] = iconButton(parent, QStringLiteral("selectSide%1.bmp").arg(i + 3));
    const char *areaIcons[3] = {"rect1.bmp", "rect2.bmp", "rect3.bmp"};
    for (int i = 0; i < 3; ++i)
        b.area[i] = iconButton(parent, QLatin1String(areaIcons[i]));
    return b;
}

QHBoxLayout *lineAndPolygonRow(const ShapeButtons &buttons)
{
    auto *row = new QHBoxLayout;
    for (QToolButton *button : buttons.line)
        row->addWidget(button);
    for (QToolButton *button : buttons.polygon)
        row->addWidget(button);
    row->addStretch(1);
    return row;
}

QHBoxLayout *areaDirectionRow(const ShapeButtons &buttons)
{
    auto *row = new QHBoxLayout;
    for (QToolButton *button : buttons.area)
        row->addWidget(button);
    row->addStretch(1);
    return row;
}

} // namespace RuleDialog
