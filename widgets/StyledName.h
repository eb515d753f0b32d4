#pragma once
#include <QString>

class QWidget;

namespace tarvik {

// Names a widget that the style sheet selects by name after it was built: a group box works
// out its frame while it is constructed, with the sheet's rules for an unnamed box, and keeps
// them; it is styled again under its name.
void setStyledObjectName(QWidget *widget, const QString &name);

} // namespace tarvik
