#pragma once
// Notices for the operator from code that draws nothing, such as the facade. The widget kit's
// notice box installs itself as their display; before that a notice goes to the warning output.
#include <QString>

namespace tarvik {

using NoticeDisplay = void (*)(const QString &text);

// showNow is called on the interface thread, showQueued from any thread.
void setNoticeDisplay(NoticeDisplay showNow, NoticeDisplay showQueued);

// On the interface thread; from another thread it is queued as showNoticeQueued is.
void showNotice(const QString &text);
// From any thread: shown on the interface thread.
void showNoticeQueued(const QString &text);

} // namespace tarvik
