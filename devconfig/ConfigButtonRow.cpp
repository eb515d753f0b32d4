#include "ConfigButtonRow.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QToolButton>

namespace {

QToolButton *controlButton(QWidget *parent, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setFixedSize(80, 35);
    button->setText(text);
    button->setObjectName(QStringLiteral("NormalControlButton"));
    return button;
}

} // namespace

ConfigButtonRow ConfigButtonRow::add(QWidget *parent, QGridLayout *grid, int row)
{
    // The captions belong to the container that shows them.
    const char *context = parent->metaObject()->className();
    auto *filler = new QFrame(parent);
    filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    grid->addWidget(filler, row, 0);
    const ConfigButtonRow buttons{controlButton(parent, QCoreApplication::translate(context, "Apply")),
                                  controlButton(parent, QCoreApplication::translate(context, "OK")),
                                  controlButton(parent, QCoreApplication::translate(context, "Cancel"))};
    grid->addWidget(buttons.apply, row, 1);
    grid->addWidget(buttons.ok, row, 2);
    grid->addWidget(buttons.cancel, row, 3);
    return buttons;
}
