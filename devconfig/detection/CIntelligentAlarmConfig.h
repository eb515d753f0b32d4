#pragma once
#include <QString>
#include <QWidget>

class QTabWidget;
class QToolButton;
class CBlurCheckAlarmConfig;
class CFaceDetectConfig;
class CLPRDetectConfig;

// Function 29: the blur, plate and face detection tabs the bound device offers, rebuilt in that
// order on every show, with one Apply, OK and Cancel row acting on the shown tab. Tabs are made
// the first time a device offers them and kept; the plate and face tabs take part in the
// frame's snapshot round trip.
class CIntelligentAlarmConfig : public QWidget
{
    Q_OBJECT
public:
    explicit CIntelligentAlarmConfig(QWidget *parent = nullptr);
    ~CIntelligentAlarmConfig() override;

    QTabWidget *tabWidget() const { return m_pTabWidget; }
    // Null until a device first offered the tab.
    CBlurCheckAlarmConfig *blurCheck() const { return m_pBlurCheck; }
    CLPRDetectConfig *plateDetect() const { return m_pPlateDetect; }
    CFaceDetectConfig *faceDetect() const { return m_pFaceDetect; }
    QToolButton *applyButton() const { return m_pApply; }
    QToolButton *okButton() const { return m_pOk; }
    QToolButton *cancelButton() const { return m_pCancel; }

signals:
    void returnToMainPanel();
    void catchPicture();
    void updateCapturePic(QString path);

public slots:
    void onOk();
    void onApply();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void rebuildTabs();

    QTabWidget *m_pTabWidget;
    CBlurCheckAlarmConfig *m_pBlurCheck = nullptr;
    CLPRDetectConfig *m_pPlateDetect = nullptr;
    CFaceDetectConfig *m_pFaceDetect = nullptr;
    QToolButton *m_pApply;
    QToolButton *m_pOk;
    QToolButton *m_pCancel;
};
