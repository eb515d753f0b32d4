#pragma once
#include <QString>
#include <QWidget>

class QTabWidget;
class QToolButton;
class CVDBlindDetect;
class CVDMotionDetect;
class CVDVideoLoss;

// Functions 23 "Video Detect" and 51 "Smart alert": the motion detect, camera masking and video
// loss tabs the bound device offers, rebuilt in that order on every show, with Apply, OK and
// Cancel acting on the shown tab. Tabs are made the first time a device offers them and kept.
class CVideoDetectConfig : public QWidget
{
    Q_OBJECT
public:
    explicit CVideoDetectConfig(QWidget *parent = nullptr);
    ~CVideoDetectConfig() override;

    QTabWidget *tabWidget() const { return m_pTabWidget; }
    CVDMotionDetect *motionDetect() const { return m_pMotionDetect; }
    CVDBlindDetect *blindDetect() const { return m_pBlindDetect; }
    CVDVideoLoss *videoLoss() const { return m_pVideoLoss; }
    QToolButton *applyButton() const { return m_pApply; }
    QToolButton *okButton() const { return m_pOk; }
    QToolButton *cancelButton() const { return m_pCancel; }

signals:
    void returnToMainPanel();
    void catchPicture();
    void updateCapturePic(QString path);

public slots:
    void onApply();
    void onOk();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void rebuildTabs();

    QTabWidget *m_pTabWidget;
    CVDMotionDetect *m_pMotionDetect = nullptr;
    CVDBlindDetect *m_pBlindDetect = nullptr;
    CVDVideoLoss *m_pVideoLoss = nullptr;
    QToolButton *m_pApply;
    QToolButton *m_pOk;
    QToolButton *m_pCancel;
};
