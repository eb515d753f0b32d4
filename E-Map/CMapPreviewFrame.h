#pragma once
// A small frameless always-on-top window that plays one camera's live sub stream when its
// camera alarms on the map. Frame n plays in play window 393 + n for its whole life.
// User-interface thread only.
#include <QDialog>

class CDialogTitle;
class CVideoWnd;

class CMapPreviewFrame : public QDialog
{
    Q_OBJECT
public:
    // n: the preview number (0..15); id: the camera item the frame serves.
    CMapPreviewFrame(QWidget *parent, int n, int, QString id);
    ~CMapPreviewFrame() override;

    // Shows the frame at a screen position and starts the camera's video. A start the facade
    // refuses leaves the frame shown but not playing, so the next alarm asks again.
    void gainDeviceInfo(long device, QPoint place, int n, int channel);
    void closeFrame() { onClosed(); }

    int getWndID() const { return m_nNumber; }
    QString getStrID() const { return m_strID; }
    bool windowStatusDisapley() const { return m_bPlaying; }
    long device() const { return m_lDevice; }
    int channel() const { return m_nChannel; }
    int playWindow() const { return playWindow(m_nNumber - 1); }
    CDialogTitle *titleBar() const { return m_pTitle; }
    CVideoWnd *videoGrid() const { return m_pVideoWnd; }

public slots:
    void onClosed();

private:
    static int playWindow(int n);
    void stopVideo();

    long m_lDevice = 0;
    int m_nChannel = 0;
    int m_nNumber = 0;
    QString m_strID;
    bool m_bPlaying = false;
    CDialogTitle *m_pTitle = nullptr;
    CVideoWnd *m_pVideoWnd = nullptr;
};
