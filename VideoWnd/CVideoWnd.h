/*
 * Gives an owner one frame through which it drives many video cells. Commands come in as calls or
 * slots that name a cell by handle or by index, and events go out as signals, many of them
 * carrying the handle so that the owner can tell which cell is meant. Private slots take handles,
 * button types and slider values, the raw material of those signals. Some state sits behind the d
 * pointer, while the background image and the two panels are direct members.
 */
#pragma once
// The grid of video windows that every video-showing screen embeds. It creates its cells when
// a split first needs them and keeps them for its whole life (a smaller split only hides
// cells), lays out the first n in the split of n, keeps one cell active, maps between a cell's
// index and its window handle (the address of its render target) and owns the PTZ and colour
// panels the live cells open. It knows nothing of devices: its owner maps cells to play windows.
#include <QFrame>
#include <QMap>

#include "VideoWndTypes.h"

// Names alone are enough here because this header only handles pointers to these types; a source
// file that calls into a cell or panel must include its full definition.
class CColorControlWidget;
class CPtzCtrlPanel;
class CVideoWidget;
class CVideoWindow;
struct CVideoWndPrivate;

class CVideoWnd : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kMaxCells = 64;

    explicit CVideoWnd(QWidget *parent);
    ~CVideoWnd() override;

    // Must precede Init to reach the first cell.
    void setEventFilter(QObject *filter);
    void Init(_WND_TYPE type, int nMax, int nParam);
    void setWndProportionEnable(bool on);

    int GetWndCount() const;
    int GetWndCount(int page) const;
    int GetPageCount() const;
    CVideoWindow *GetVideoWindow(int page) const;
    void *GetHWND(int index) const;
    // Forwards to GetHWND, so both names give the same answer for every index.
    void *HandleFromeIndex(int index) const { return GetHWND(index); }
    int IndexFromHandle(void *hWnd) const;
    int currentIndex() const;
    void *GetCurrentWnd() const;
    CVideoWidget *GetVideoWidget(void *hWnd) const;
    // The map is ordered by handle address, not by cell index, so iterating it does not follow the
    // grid; for grid order, step through indices with GetHWND. It is returned by value: inserting
    // or removing entries leaves the grid unchanged, but the widgets it points to are the live
    // ones.
    QMap<void *, CVideoWidget *> GetAllWnd() const;
    bool IsCurrentWndPlaying() const;
    bool IsChannelPlaying(long lDevId, int nChannel) const;
    int createdCount() const;
    int gridType() const;

    // Per-window commands; a null or unknown handle (or index) does nothing.
    void SetWndStatus(void *hWnd, int status);
    void SetWndParam(void *hWnd, long param);
    long GetWndParam(void *hWnd) const;
    void SetWndTitle(void *hWnd, const QString &title);
    void SetMessage(void *hWnd, QString text);
    void SetSpeedInfo(void *hWnd, int value);
    void SetProgressValue(void *hWnd, int value);
    void SetWndRecord(void *hWnd, bool checked);
    void SetWndAudio(void *hWnd, bool checked);
    void SetWndPlay(void *hWnd, bool checked);
    void SetWndBtnState(void *hWnd, Btn_Type_EX button, int state);
    void SetSoundState(void *hWnd, bool on);
    bool SoundState(void *hWnd) const;
    void SetFishEyeEnable(void *hWnd, bool enable, int mode);
    void updateWnd(void *hWnd);
    void updateWndIndex(int index);
    void resetWnd(void *hWnd);
    bool isWndFloating(void *hWnd) const;
    QRect GetFrameRect(void *hWnd, QPoint *topLeft) const;
    QRect GetFrameRect(int index, QPoint *topLeft) const;
    void StartPicture(void *hWnd, QString path);
    void StopPicture(void *hWnd);
    bool ShowPlaybackPicture(void *hWnd, QString path);
    void setWndProportion(void *hWnd, double ratio);
    // A literal 0 as first argument selects this overload and means index 0; nullptr selects the
    // handle overload.
    void setWndProportion(int index, double ratio);
    void setWndRealProportion(int index, double ratio);
    void setWndRealProportionEnable(void *hWnd, bool on);

    // Panels.
    void setCurrentColor(int brightness, int contrast, int saturation, int hue);
    void SetPTZExtendWidget(QWidget *widget);
    void UnsetPTZExtendWidget();
    void setWndType(bool hide);
    CPtzCtrlPanel *ptzPanel() const;
    CColorControlWidget *colorPanel() const;

    // Without effect.
    void SetTabBarVisible(bool) {}
    void SetToolBtnEnable(bool) {}
    // Leaves both reference arguments untouched, so a caller must initialise them before reading
    // them.
    void GetWndPosition(void *, int &, int &) {}
    // Answers false for any arguments, so callers always take their not-shown path.
    bool ShowPlatePictrue(void *, QString, char *, QString, QString, int) { return false; }

public slots:
    void moveAnyBar();
    void setWndFloating(void *hWnd, bool floating);
    void SetShowWndNum(int nNum);
    void SetActiveWnd(void *hWnd, bool bSend);
    void SetActiveWnd(void *hWnd);
    void ActiveNext(bool bActive);
    void ActiveNext();
    // Overloaded with the handle versions, so a connect by member pointer has to pick one with
    // qOverload or a cast.
    void SetActiveWnd(int index);
    void onRealResolutionChanged(int index, int width, int height);
    void onChangeVideoProportion(int index, bool on);
    void onCruiseResult(int command, int result);

signals:
    void sig_wndNumberChanged(int nNum);
    void sig_activeWnd(void *hWnd);
    void sig_OnRightMouseClick(void *hWnd);
    // A queued connection needs Btn_Type_EX to be known to Qt's meta-type system; a direct one
    // does not.
    void wndBtnClicked(void *hWnd, Btn_Type_EX btnType);
    void sig_OnDbWndClick(void *hWnd);
    void sig_SliderMoved(void *hWnd, int nValue);
    void floatingChanged(void *hWnd, bool floating);
    void colorChanged(int brightness, int contrast, int saturation, int hue);
    void defaultColor();
    // Unlike defaultColor, this carries four values, in the order of colorChanged. All are int, so
    // the compiler does not notice two swapped.
    void colorDefault(int brightness, int contrast, int saturation, int hue);
    void ptzContral(int command, int param);
    void cruiseControl(int command, int tour, int preset, int stay);
    void wndClosed(void *hWnd);
    void soundWndChanged(void *oldWnd, void *newWnd);
    void sig_onPtzClicked();
    void showPtzWidget(bool show);
    void sig_ChangeFishMode(void *hWnd, int mode);
    void sig_DoubleClickChangedStreamType(void *hwnd, int nMode);
    void sig_DoubleClickChangedWndType(void *hwnd, int nMode);
    void sig_onSetRender(int window, bool on);
    void sig_onOpenVideoByDrag(void *hWnd, long device, int channel);
    void sig_on_ChangeWndByDrag(void *hWnd, int window);
    void sig_onDragFrameStart(void *hWnd);
    void activeWnd(int index);
    void hideFunction(bool hide);

private slots:
    void slot_setActiveWnd(void *hWnd);
    void slot_OnRightMouseClick(void *hWnd);
    void slot_OnWndBtnClicked(void *hWnd, Btn_Type_EX btnType);
    void slot_OnWndBtnClicked(Btn_Type_EX btnType);
    void slot_dbWndClick(void *hWnd);
    // Receives the value alone, whereas sig_SliderMoved also carries a handle, so the window has
    // to be determined before that signal can be emitted.
    void slot_SliderMoved(int value);
    void slot_OnChangeProtortion(void *hWnd, int type);
    void onRClickedTab(int) {}
    void onCloseTab();
    void slot_ColorBtnClicked();
    void slot_PtzBtnClicked();
    void slot_OnChangeFishMode(void *hWnd, int mode);
    void slot_OnOpenVideoByDrag(void *hWnd, long device, int channel);
    void slot_OnChangeVideoByDrag(void *hWnd, int window);
    void slot_OnStartDragFrame(void *hWnd);

protected:
    // Qt treats a key event as accepted unless a handler ignores it, so this empty body ends its
    // journey: a key that a cell ignores stops here and the parent's keyPressEvent does not see
    // it. Calling the base class would let keys through again.
    void keyPressEvent(QKeyEvent *) override {}
    void keyReleaseEvent(QKeyEvent *) override {}
    void showEvent(QShowEvent *event) override;

private:
    // Lets the struct use private members directly, so renaming one can break code there too.
    friend struct CVideoWndPrivate;
    CVideoWidget *cellAt(int index) const;
    void wireCell(CVideoWidget *cell);
    bool autoStreamEnabled() const;

    // Has no initialiser, unlike the pointers below, so the constructor must set it before
    // anything reads it. The type is incomplete here; a delete belongs where the struct is
    // defined, or its destructor may not run.
    CVideoWndPrivate *d;
    QImage *m_background = nullptr;
    // Null at first, as is the PTZ panel, so code using either must allow for its absence.
    CColorControlWidget *m_colorPanel = nullptr;
    CPtzCtrlPanel *m_ptzPanel = nullptr;
};
