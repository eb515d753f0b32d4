#pragma once
#include <QHostAddress>
#include <QList>
#include <memory>

#include "devconfig/CConfigPageBase.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

class QStandardItemModel;

namespace Ui {
class CNetIPFiliter;
}

// The device's IP filter (type 13): a switch and two lists of addresses, the banned and the
// trusted ones, edited one list at a time and saved together.
class CNetIPFiliter : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetIPFiliter(QWidget *parent = nullptr);
    ~CNetIPFiliter() override;

    // The computer's own addresses, which the black list refuses; tests put their own in.
    using HostAddressLookup = QList<QHostAddress> (*)();
    static void setHostAddressLookup(HostAddressLookup lookup);   // null: the host name's addresses

    void onEnableAllControl(bool enable);
    Ui::CNetIPFiliter *form() const { return m_pUi; }
    IPFILTER_CONFIG_INFO *record() const { return m_pRecord; }
    QStandardItemModel *addressModel() const { return m_pModel; }

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onCurrentChangedIndexRestrictType(int index);
    void onAddIPAddress();
    void onDeleteIPAddress();
    void onstateChanged(int state);

private:
    unsigned int *currentList() const;
    void showList(int index);
    void appendRow(unsigned int stored);
    void setListControlsEnabled(bool enabled);
    // The rows into the shown list's slots, in order, zeros after; then the record takes them.
    void writeBackList();

    Ui::CNetIPFiliter *m_pUi;
    IPFILTER_CONFIG_INFO *m_pRecord = nullptr;
    std::unique_ptr<IPFILTER_CONFIG_INFO> m_pWorking;
    QStandardItemModel *m_pModel;
    bool m_bSwitchConnected = false;
};
