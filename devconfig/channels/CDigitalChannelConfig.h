#pragma once
#include <memory>

#include "devconfig/CConfigPageBase.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

class CRemoteChannelDlg;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QToolButton;

struct Ui_CDigitalChannelConfig
{
    QLabel *labelChannel, *labelSync, *labelDecode, *labelMode, *labelTourTime, *labelSec, *labelNetConfigList;
    QComboBox *comboBoxChannel, *comboBoxTime, *comboBoxDecode, *comboBoxMode;
    QCheckBox *checkBoxEnable, *checkBoxSync, *checkBoxSynResolution;
    QLineEdit *lineEditTourTime;
    QTableView *tableViewNetConfigList;
    QToolButton *toolButtonAdd, *toolButtonDelete, *toolButtonApply, *toolButtonOK, *toolButtonCancel;

    void setupUi(QWidget *page);
};

// The recorder's digital channels (type 63): per channel its enable, time and resolution sync,
// decode priority, single or multiple link with its tour time, and its remote-device entries,
// which the remote channel dialog adds and edits. Each list row carries the slot it shows, so a
// record with free slots between used ones is edited without losing an entry.
class CDigitalChannelConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int SlotRole = Qt::UserRole + 1;

    explicit CDigitalChannelConfig(QWidget *parent = nullptr);
    ~CDigitalChannelConfig() override;

    Ui_CDigitalChannelConfig *form() { return &ui; }
    QStandardItemModel *model() const { return m_pModel; }
    CRemoteChannelDlg *remoteDialog() const { return m_pDialog; }
    DIGIT_CHANNEL_CONFIG_INFO *record() const { return m_pRecord; }
    int currentChannel() const { return m_current; }
    // Whether the operator changed anything since the record was read; Apply and OK send only then.
    bool edited() const { return m_edited; }
    int selectedRow() const { return m_selectedRow; }
    // The slot a list row shows.
    int slotOfRow(int row) const;
    // The slot remembered as a channel's single-link entry, -1 for none.
    int rememberedSlot(int channel) const;
    // The list's text for a device type; empty for a type the list has no text for.
    static QString devTypeText(int devType);
    // DigitalChannelCount as far as the record holds channels.
    int channelCount() const;

    void onEnableAllControl(bool enable);

signals:
    void returnToMainPanel();
    void updateDigRemoteChannelConfig(long, int, int, char *, int);
    void updateDigRemoteChannelSearchDevice(long, int, int, char *, int, int);
    void updateDigitalChannelModifyDeviceIP(long, int, int, int);

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onChangedChannel(int index);
    void onChangedMode(int index);
    void onBtnAdd();
    void onBtnDelete();
    void onSetBtnEnable(int state);
    void onClickedRow(const QModelIndex &index);
    void onDoubleClickedRow(const QModelIndex &index);
    void onApply();
    void onOK();

private:
    void showNetConfigInfo(int channel);
    void saveNetConfigInfo(int channel);
    void saveNetConfig(int linkMode);
    void isShowTimeBox(bool timeList);
    void lockTimeMode();
    // The block Add, Edit, Delete and the row click work on: the channel list's ("All" as 0),
    // -1 while it has no selection or the recorder has no digital channel.
    int selectedBlock() const;
    QList<QStandardItem *> rowItems(const tagTulmo_NetDecorderConfigV3 &entry, int slot) const;
    void setRowTexts(int row, const tagTulmo_NetDecorderConfigV3 &entry, int slot);
    void updateAddButton();
    void markEdited();

    Ui_CDigitalChannelConfig ui;
    DIGIT_CHANNEL_CONFIG_INFO *m_pRecord = nullptr;
    std::unique_ptr<DIGIT_CHANNEL_CONFIG_INFO> m_scratch;
    CRemoteChannelDlg *m_pDialog;
    QStandardItemModel *m_pModel;
    bool m_loaded = false;
    int m_current = -1;
    int m_storedMode = 0;
    bool m_shown = false;
    bool m_timeLock = false;
    bool m_timeSyncShielded = false;
    bool m_decodeTimeZone = false;
    bool m_controlsOn = false;    // what the enable rule last said
    bool m_edited = false;
    bool m_filling = false;       // the page sets its own controls: no edit of the operator's
    long m_device = 0;
    int m_channel = -1;
    int m_selectedRow = -1;
    int m_remembered[Tulmo_DigitalChannelBlocks];
};
