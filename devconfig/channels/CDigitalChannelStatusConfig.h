#pragma once
#include "devconfig/CConfigPageBase.h"

class QStandardItemModel;
class QTableView;
class QToolButton;
struct SDK_NetDecorderChnStatusAll;

// The state of every digital channel (type 70), read only: channel, maximum and current
// resolution and the connection state, from the record that comes with the answer.
class CDigitalChannelStatusConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CDigitalChannelStatusConfig(QWidget *parent = nullptr);

    // The texts a cell shows for what the device reports.
    static QString maxResolutionText(const QString &reported);
    static QString currentResolutionText(const QString &reported);
    static QString stateText(const QString &reported);

    void onEnableAllControl(bool enable);
    QStandardItemModel *model() const { return m_pModel; }
    QTableView *table() const { return m_pTable; }
    QToolButton *cancelButton() const { return m_pCancel; }

signals:
    void returnToMainPanel();

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onOK();
    void onApply();

private:
    SDK_NetDecorderChnStatusAll *m_pRecord = nullptr;
    QStandardItemModel *m_pModel;
    QTableView *m_pTable;
    QToolButton *m_pApply;
    QToolButton *m_pOK;
    QToolButton *m_pCancel;
};
