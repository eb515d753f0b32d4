#pragma once
#include <QString>

namespace tarvik {

// Rich text that shows text (escaped) as a link to address when address is a well-formed
// http or https address, and as plain escaped text otherwise: addresses from settings and
// version files never become markup or links to other schemes.
QString richTextLink(const QString &address, const QString &text);

} // namespace tarvik
