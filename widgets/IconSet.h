#pragma once
#include <QIcon>
#include <QString>

// The icon of ":/Resources/images/" + name, else of ":/Resources/images/win/" + name, else an
// empty icon.
QIcon createIconSet(const QString &name);
