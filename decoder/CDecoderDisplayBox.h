#pragma once
// The outputs of one video decoder as a grid of cells, cell i being decoder channel i and play
// window 320 + i: the split of the grid (sent to the decoder with "SyncWndMode"), a window of
// the output maximised by double click, previews from the cells' menu, the channels' state
// texts, and cameras dropped from a device tree bound to the decoder's digital channels.
// User-interface thread; the decoder's configuration is read and written synchronously.
#include <QWidget>
#include <memory>

#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "platform/tulmoclient/TulmoRecords.h"

class CDialogTitle;
class CVToolBtnPanel;
class CVideoWnd;
class QAction;
class QCheckBox;
class QDropEvent;
class QMenu;

class CDecoderDisplayBox : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFirstWindow = 320;
    static constexpr int kCells = 64;

    explicit CDecoderDisplayBox(QWidget *parent);
    ~CDecoderDisplayBox() override;

    // Binds the box to a decoder, reads its digital channels and sets the texts and the split;
    // true when the box may be shown.
    bool setDecoder(long decoder);

    // The status text of a decoder channel in this record: analog, bound, touring, disabled.
    static QString channelText(const DIGIT_CHANNEL_CONFIG_INFO &record, int channel, int analog);

    long decoder() const { return m_decoder; }
    int currentSplit() const { return m_split; }
    CVideoWnd *grid() const { return m_grid; }
    CVToolBtnPanel *splitBar() const { return m_splitBar; }
    QCheckBox *syncBox() const { return m_sync; }
    CDialogTitle *titleBar() const { return m_title; }
    QMenu *contextMenu() const { return m_menu; }
    int registeredCount() const { return m_registered; }

public slots:
    void changePageNo(int n);
    void onSyncWndMode(bool checked);
    void onShowModeChanged(void *cell, int mode);
    void onRightMenu(void *cell);
    void onRightAction(QAction *action);
    void onVideoClosed(int window);

public:
    void onDropEvent(void *cell, QDropEvent *event);
    void onSetDigiChlCfg(void *cell, long device, int channel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Sends the split for the whole output (window -1) or one window alone; the device's code.
    int sendSplit(int windows, int window);
    // Registers the cells whose surfaces exist since the last call.
    void registerCells();
    void showCells(int n);
    bool readDecoderInfo(Tulmo_DeviceInfo *info) const;

    long m_decoder = 0;
    std::unique_ptr<DIGIT_CHANNEL_CONFIG_INFO> m_record;
    int m_split = 1;
    tagTulmo_SplitControl m_splitRecord{};
    CDialogTitle *m_title;
    CVideoWnd *m_grid;
    CVToolBtnPanel *m_splitBar;
    QCheckBox *m_sync;
    QMenu *m_menu = nullptr;
    int m_registered = 0;
};
