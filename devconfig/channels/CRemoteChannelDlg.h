#pragma once
#include <QString>
#include <QVector>

#include "RemoteDeviceSearch.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CBoxDialog.h"
#include "widgets/NumberFields.h"

class CLoadingTableView;
class CMyIpAddrEdit;
class CRemoteNetSetDlg;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QModelIndex;
class QStandardItemModel;
class QToolButton;

// The form of the remote channel dialog: the entry above, the recorder's device search below.
struct Ui_CRemoteChannelDlg
{
    QLabel *labelCfgName, *labelDevType, *labelProtocol, *labelRemoteChannel, *labelStream, *labelIPAddress,
        *labelPortNum, *labelUserName, *labelPassword, *labelProtocol1;
    QLineEdit *lineEditCfgName, *lineEditRemoteChannel, *lineEditOtherAddress, *lineEditPortNum, *lineEditUserName,
        *lineEditPassword;
    QComboBox *comboBoxDevType, *comboBoxProtocol, *comboBoxStream, *comboBoxProtocol1;
    CMyIpAddrEdit *lineEditIPAddress;
    QToolButton *toolButtonNetCommonConfig, *toolButtonSearch, *toolButtonOk, *toolButtonCancel;
    QFrame *line;
    CLoadingTableView *tableViewDevice;

    void setupUi(QWidget *dialog);
};

// Adds or edits one remote-device entry of a digital channel. The recorder's remote-channel
// facts (type 64) decide the protocols offered and how the recorder searches its network; a
// found device's address can be changed on the device (type 66). The page runs it modally and
// takes the entry back with getNetDecorderConfig() when it is accepted.
class CRemoteChannelDlg : public CBoxDialog
{
    Q_OBJECT
public:
    CRemoteChannelDlg(QWidget *parent, int);
    ~CRemoteChannelDlg() override;

    // entry null: add the entry at position `number`; else edit a copy of `entry`.
    void setDigitalInfo(tagTulmo_NetDecorderConfigV3 *entry, int number, int, long device, int channel);
    tagTulmo_NetDecorderConfigV3 getNetDecorderConfig() const { return m_entry; }

    Ui_CRemoteChannelDlg *form() { return &ui; }
    const QVector<tarvik::remote::SearchRow> &searchRows() const { return m_rows; }
    const DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO &remoteChannelRecord() const { return m_remote; }
    CRemoteNetSetDlg *addressDialog() const { return m_pNetSet; }
    QStandardItemModel *resultModel() const { return m_pModel; }
    const NumberFields &numberFields() const { return m_numbers; }
    bool protocolSearch() const { return m_protocolSearch; }
    int selectedRow() const { return m_selected; }
    QString lastNewAddress() const { return m_lastNewAddress; }
    const tagTulmo_NetworkCommon &lastChangedRecord() const { return m_lastChanged; }

public slots:
    void onbtnOK();
    void onbtnCancel();
    void onbtnSearch();
    void onbtnSetNetConfig();
    void onProtocolChanged(int index);
    void onUpdateDeviceCofnig(long device, int channel, int type, char *data, int result);
    void onUpdateDigRemoteChannelConfig(long, int, int) {}
    void onClickedRow(const QModelIndex &index);
    void onUpdateSearchDevice(long device, int channel, int type, char *data, int result, int length);
    void onUpdateModifyDeviceIP(long device, int channel, int type, int result);

signals:
    void searchStateChanged(bool searching);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void clearResults();
    void appendRows(const QVector<tarvik::remote::SearchRow> &rows);
    void selectProtocol(int code);
    int currentProtocol() const;
    // The address shown: an IPv4 address in the address editor, any other text (a NAT serial
    // number, a MAC address) in the plain edit beside it.
    void showAddress(const QString &text, bool inOtherEdit);
    void setPortRowAndSearchVisible(bool visible);
    tarvik::remote::SearchRow *selectedSearchRow();

    long m_device = 0;
    int m_channel = 0;
    int m_newEntry = -1;
    Ui_CRemoteChannelDlg ui;
    QStandardItemModel *m_pModel;
    DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO m_remote{};
    tagTulmo_NetDecorderConfigV3 m_entry{};
    // Filled by TulmoClient when an answer arrives, which may be after a later search started:
    // kept for the dialog's life and zeroed at each search.
    SDK_CONFIG_NET_COMMON m_channelAnswer{};
    tagTulmo_NetworkCommon m_lastChanged{};
    SDK_NetDevList m_deviceList{};
    SDK_IPSetCfg m_ipSet{};
    bool m_protocolSearch = false;
    int m_channelSearches = 0;     // per-channel searches sent and not answered
    int m_listSearches = 0;
    QVector<tarvik::remote::SearchRow> m_rows;   // one per table row, with its own record
    CRemoteNetSetDlg *m_pNetSet;
    NumberFields m_numbers{this};
    int m_selected = -1;
    int m_previousSelected = -1;
    QString m_lastNewAddress;
};
