#pragma once
#include <QWidget>

class QLabel;
class QMovie;
class QProgressBar;

// A widget that covers itself with a loading overlay while it is disabled; the same overlay
// doubles as the view of a device's firmware-upgrade progress.
class CLoadingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CLoadingWidget(QWidget *parent = nullptr);

    // One progress report of a device's firmware upgrade (stages 0 failed .. 5 upgrading).
    void UpdateDeviceUpgradeProgress(long lDeviceID, long, int, int nProgress, int nStage, int nResult);

    QWidget *overlay() const { return m_pOverlay; }
    QLabel *pictureLabel() const { return m_pPicture; }
    QMovie *movie() const { return m_pMovie; }
    QLabel *upgradeLabel() const { return m_pUpgradeLabel; }
    QProgressBar *progressBar() const { return m_pProgress; }

signals:
    void showLoading();
    void hideLoading();
    void showUpgrading();
    void hideUpgrading();

public slots:
    void onShowUpgrading();
    void onHideUpgrading();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *m_pOverlay;
    QLabel *m_pUpgradeLabel;
    QProgressBar *m_pProgress;
    QLabel *m_pPicture;
    QMovie *m_pMovie;
};
