#pragma once
#include <QDialog>
#include <QScopedPointer>

class CDeviceLoginDlg;
class CWaitingWidget;

namespace Ui {
class CWizardDlg;
}

// Asks a local client user how devices are to be added. Automatically: TulmoClient may change
// device addresses, a count-down waits for the network search, then every device of the
// search list is added, with the account its row holds or else the one found devices are added
// with (asked once when the settings have no default password). Manually: the wizard just closes. Either way the device-management
// page is asked for.
class CWizardDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CWizardDlg(QWidget *parent = nullptr);
    ~CWizardDlg() override;

    CWaitingWidget *waitingWidget() const { return m_pWaiting; }

signals:
    void sig_action(int function);

public slots:
    void onNext();
    void onAddAllNearbyDevice();
    void onNextDontShowStateChanged(int state);

private:
    // Lets TulmoClient change device addresses while the count-down runs; a cancelled
    // count-down puts the stored choice and TulmoClient's back as they were.
    void addAutomatically();

    QScopedPointer<Ui::CWizardDlg> ui;
    CWaitingWidget *m_pWaiting = nullptr;
    CDeviceLoginDlg *m_pLoginDlg = nullptr;
    bool m_bCountDownEnded = false;
};
