#pragma once
#include <QWidget>

// Base of the playback page's two record panels, so the page keeps one pointer to the
// current panel and sends it the tool bar's commands. Some operations take a window index
// relative to the base, others an absolute window number; each panel keeps to that.
class CPlaybackRecordBase : public QWidget
{
public:
    CPlaybackRecordBase(int windowBaseIndex, QWidget *parent);

    int GetWindowBaseIndex() const { return m_windowBaseIndex; }

    virtual void onPlayOrPause(int index) { Q_UNUSED(index) }
    virtual void StopPlayback(int window) { Q_UNUSED(window) }
    virtual void onPreFrame(int window) { Q_UNUSED(window) }
    virtual void onNextFrame(int window) { Q_UNUSED(window) }
    virtual void onPlayRecord(int index) { Q_UNUSED(index) }
    virtual void onPlaybackFasted(int index) { Q_UNUSED(index) }
    virtual void onPlaybackSlowed(int index) { Q_UNUSED(index) }

private:
    int m_windowBaseIndex;
};
