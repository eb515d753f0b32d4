#pragma once
#include <QWidget>

class CEncodeMediaConfig;
class QTabWidget;
class QToolButton;

// The "Encode Config" page: the stream encoding tab with Apply, OK and Cancel under it, and the
// road of the tab's bit-rate queries to the frame and of their answers back.
class CEncodeConfig : public QWidget
{
    Q_OBJECT
public:
    explicit CEncodeConfig(QWidget *parent = nullptr);

    QTabWidget *tabWidget() const { return m_pTabWidget; }
    CEncodeMediaConfig *mediaTab() const { return m_pMediaConfig; }
    QToolButton *applyButton() const { return m_pApply; }
    QToolButton *okButton() const { return m_pOk; }
    QToolButton *cancelButton() const { return m_pCancel; }

signals:
    void returnToMainPanel();
    // Kept for the frame's wiring; the tab saves through its own page protocol.
    void saveConfig(int nType, char *pBuffer, int nLength);
    void getCodeStearmValue(char *pRecord, int nChannel, int nStream, int *pValue);
    void getCodeStreamValueByFrameChanged(char *pRecord, int nChannel, char *pFormat, int nStream, int *pValue);
    void updateEncodeBitRateValue(int nStream, char *pValues, int nCurrent);
    void updateQualifiedRate(int nStream, char *pValues);

public slots:
    void onApply();
    void onOk();
    void onConcel();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTabWidget *m_pTabWidget;
    CEncodeMediaConfig *m_pMediaConfig;
    QToolButton *m_pApply;
    QToolButton *m_pOk;
    QToolButton *m_pCancel;
};
