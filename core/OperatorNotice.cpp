/*
 * Passes operator notices to one of two display functions held in atomics, so a notice can be
 * posted while setNoticeDisplay swaps them; with no function set, the text goes to the warning log
 * instead.
 */
#include "OperatorNotice.h"

#include <QDebug>
#include <atomic>

namespace tarvik {

namespace {

std::atomic<NoticeDisplay> s_showNow{nullptr};
std::atomic<NoticeDisplay> s_showQueued{nullptr};

void show(const std::atomic<NoticeDisplay> &display, const QString &text)
{
    if (const NoticeDisplay call = display.load())
        call(text);
    else
        qWarning().noquote() << "notice:" << text;
}

} // namespace

void setNoticeDisplay(NoticeDisplay showNow, NoticeDisplay showQueued)
{
    s_showNow.store(showNow);
    s_showQueued.store(showQueued);
}

void showNotice(const QString &text)
{
    show(s_showNow, text);
}

void showNoticeQueued(const QString &text)
{
    show(s_showQueued, text);
}

} // namespace tarvik
