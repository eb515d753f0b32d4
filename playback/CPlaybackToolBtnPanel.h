#pragma once
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

// The strip under the playback windows: record-panel choice, the file list's and time
// line's own controls, the seven control buttons and the window count. It keeps almost no
// playback state: buttons emit, and the page feeds the facade's reports back in.
class CPlaybackToolBtnPanel : public QWidget
{
    Q_OBJECT
public:
    // Control button ids in the button group.
    enum ButtonId { OpenFile = 0, Slow, PreFrame, PlayPause, NextFrame, Fast, Stop };

    // parent must offer the slot onOpenFile(), which the open-file button calls.
    explicit CPlaybackToolBtnPanel(QWidget *parent);

    void setModeIndex(int index);
    QToolButton *button(int id) const;

signals:
    void emitChangeRecordPanelType(int type);
    void changeSynPlayState(int state);
    void changeSelectAllState(int state);
    void download();
    void playOrPause();
    void stop();
    void nextFrame();
    void preFrame();
    void fast();
    void slow();
    void changeWindowMode(int count);
    void emitMaximizeWindow(bool);
    void setCurWndMode(int index);
    void setCurrentIndex(int index);
    void emitChangedStopedStyle(bool enabled);
    void emitChangedPausedStyle(bool playing);
    void emitChangedPausedStyleFrame(bool playing);

public slots:
    void onLocalStyle();
    void onRemoteStyle();
    void onWndModeChanged(int index);
    void onPlayModeChanged(int mode);
    void onSlowedSpeed(int speed);
    void onFastedSpeed(int speed);
    void onSetWndModeNum();
    void onPlayOrPauseState(bool bPause);
    void onPlaySourceChanged(int source);
    void onSynPlayStateChanged(int state);

private:
    QWidget *buildButtonGroup();
    void showSpeed(bool slowButton, int speed);

    QButtonGroup *m_buttons = nullptr;
    QCheckBox *m_synPlayBox = nullptr;
    QCheckBox *m_selectAll = nullptr;
    QToolButton *m_download = nullptr;
    QLabel *m_blank = nullptr;
    int m_wndMode = 1;
    int m_playSource = 1;
    int m_synPlay = 0; // last state of the "Sync Play" box
    QComboBox *m_wndCount = nullptr;
};
