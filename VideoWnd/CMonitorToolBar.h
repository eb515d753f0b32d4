#pragma once
#include <QFrame>
#include <memory>

#include "VideoWndTypes.h"

class CMonitorToolBarPrivate;
class QAction;
class QToolButton;

// A tool bar for a video grid: stop, capture, record, audio and sound for the active window,
// and the window counts 1 to 36. The grid mirrors the active window's state into it.
class CMonitorToolBar : public QFrame
{
    Q_OBJECT
public:
    explicit CMonitorToolBar(QWidget *parent);
    ~CMonitorToolBar() override;

    void setWndToolBtnEnable(bool on);

    // The buttons and the window-count actions, for the owner and for tests.
    QToolButton *button(Btn_Type_EX code) const;
    QToolButton *soundButton() const;
    QToolButton *moreButton() const;
    QToolButton *splitButton(int windows) const;
    QAction *windowAction(int windows) const;
    QToolButton *checkedSplitButton() const { return m_pCheckedSplit; }

signals:
    void changePageNum(int);
    void wndBtnClicked(Btn_Type_EX);
    void stopPlay();
    void capture();
    void record(bool);

public slots:
    void onFrameButtonClick(QAction *action);
    void OnWndBtnClicked();
    void setWndBtnState(Btn_Type_EX code, int nState);
    void SetShowWndNo(int nNum);

private:
    void initUI();
    void initStyleSheet();
    void translations();
    void initSignals();

    std::unique_ptr<CMonitorToolBarPrivate> d;
    QToolButton *m_pCheckedSplit = nullptr;
};
