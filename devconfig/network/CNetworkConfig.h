#pragma once
#include <QWidget>

class QScrollArea;
class QTabWidget;
class QToolButton;

// The "Network" function: one tab per network or platform service the bound device offers,
// rebuilt on every show, with Apply, OK and Cancel acting on the current tab. Pages are made the
// first time a device offers their service and kept; their relays are connected once, then.
class CNetworkConfig : public QWidget
{
    Q_OBJECT
public:
    explicit CNetworkConfig(QWidget *parent = nullptr);

    static constexpr int kTabCount = 27;

    QTabWidget *tabWidget() const { return m_pTabWidget; }
    QScrollArea *scrollArea() const { return m_pScrollArea; }
    // The page of a row of the tab table (0 is TCP/IP), null until a device first offered it.
    QWidget *page(int row) const;
    // The row of a tab caption's source text, -1 for none.
    static int rowOf(const char *caption);
    QToolButton *applyButton() const { return m_pApply; }
    QToolButton *okButton() const { return m_pOk; }
    QToolButton *cancelButton() const { return m_pCancel; }

signals:
    void returnToMainPanel();
    void getSeviceWifiDevices(char *pRecord);
    void emitSearchWifiDevices(char *pBuffer);
    void updateNetEmailTestResult(long lDeviceID, int nChannel, int nResult);
    void updateNetFtpTestResult(long lDeviceID, int nChannel, int nResult);
    void updateDDNSStatus(long lDeviceID, int nChannel, int nType, char *pRecord, int nResult);
    void emitclearPhoneInfoNum(int nType, char *pBuffer, int nLength);
    void updateNetPMSClearPhoneInfoNum(int nResult);

public slots:
    void onApply();
    void onOk();
    void onCancel();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void rebuildTabs();

    QScrollArea *m_pScrollArea;
    QTabWidget *m_pTabWidget;
    QToolButton *m_pApply;
    QToolButton *m_pOk;
    QToolButton *m_pCancel;
    QWidget *m_pages[kTabCount] = {};
};
