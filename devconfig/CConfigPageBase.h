#pragma once
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <functional>

#include "widgets/CLoadingWidget.h"
#include "widgets/NumberFields.h"

class QAbstractButton;
class QComboBox;
class CDeviceConfigWidget;
struct SDK_SystemFunction;

// The configuration frame's binding and what the bound device has; written by the home panel
// only, read by every page.
struct sCommonInfo
{
    long lDeviceID;
    char szSerialNo[64];       // may lack its terminating zero: read with serialNo()
    int nDeviceType;           // 0 DVR, 1 NVR, 2 IP camera
    int nChannel;              // -1: the whole device
    int nAnalogChnNum;
    int nDigitalChnNum;
    int nAlarmInNum;
    int nAlarmOutNum;
    SDK_SystemFunction *pSystemFunction;

    QByteArray serialNo() const;
    // Whether ability byte `index` of the bound device is set (its lowest bit).
    bool ability(int index) const;
};

// Base of every remote device-configuration page: one zeroed record buffer of one type,
// fetched through the configuration frame each time the page is shown.
class CConfigPageBase : public CLoadingWidget
{
    Q_OBJECT
public:
    explicit CConfigPageBase(QWidget *parent = nullptr);
    ~CConfigPageBase() override;

    static sCommonInfo _commonInfo;

    void init(int nType, void **ppBuffer, int nLength);
    bool getPower(char *mask, QComboBox *box);
    // A container's Apply and OK: the page checks and saves only while its record holds the
    // bound device's answer of this show; otherwise nothing runs and the frame's notice says why.
    // `leave`, when given, runs as OK's does (leaveOnceSaved).
    void saveIfRead(const std::function<void()> &leave = {});
    // The buttons outside the page that save it (a container's Apply and OK): while the page is
    // shown they can be pressed only when its record holds the bound device's answer of this show
    // and no save of it is on its way.
    void setSaveButtons(const QList<QAbstractButton *> &buttons);
    // What an OK that applies, then goes back to the panel, does: runs `save` (the page's Apply)
    // and, once the device has accepted the record it sent, `leave`. A save refused by a check,
    // by a record not read from the device, by the device itself or by the link's answer time
    // keeps the page with the operator's edits and the notice, to be applied again.
    void leaveOnceSaved(const std::function<void()> &save, const std::function<void()> &leave);
    // A container's Apply (no `leave`) or OK on the tab it shows; a tab that is no configuration
    // page has nothing to save and OK leaves at once.
    static void saveTab(QWidget *tab, const std::function<void()> &leave = {});
    // While a save of the page's record waits for its answer the page is disabled under its
    // loading overlay, as while it reads.
    bool savePending() const { return m_savePending; }

    // The page's number fields: a save with one out of its range is refused before it is sent.
    NumberFields &numberFields() { return m_numbers; }
    const NumberFields &numberFields() const { return m_numbers; }

    int configType() const { return m_nType; }
    char *recordBuffer() const { return m_pBuffer; }
    int recordLength() const { return m_nLength; }

    // The frame a page talks to: the one that holds it, else function page 13.
    static CDeviceConfigWidget *configFrame(const QWidget *page);
    // Area names of the result notices, by configuration type (empty for an unlisted type).
    static QString getAreaName(int nType);
    static QString saveAreaName(int nType);

signals:
    void getConfig(int nType, char *pBuffer, int nLength);
    void saveConfig(int nType, char *pBuffer, int nLength);

public slots:
    virtual void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult);
    virtual void onSaveConfig();
    virtual void onNotifyUpdateResult(int nType, int nResult);
    virtual void onNotifySavedResult(int nType, int nResult);

protected:
    void showEvent(QShowEvent *event) override;
    // What a page's onEnableAllControl does: every direct child widget of the form but the
    // loading overlay's own and `keep` (the button that leaves the page) follows `enable`.
    void enableFormControls(bool enable, QWidget *keep);
    // Those direct child widgets of the form: all but the loading overlay's own and `keep`.
    QList<QWidget *> formControls(QWidget *keep) const;

private:
    void followAnswer(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult);
    void followReadState();
    void onSaveEnded(long lDeviceID, int nType, int nResult);

    int m_nType = 0;
    char *m_pBuffer = nullptr;
    int m_nLength = 0;
    int m_nSent = 0; // records handed to the frame
    bool m_savePending = false;
    long m_lSavedDevice = 0; // where the pending save went
    std::function<void()> m_leave; // what OK does once the device accepted its save
    NumberFields m_numbers{this};
    QList<QPointer<QAbstractButton>> m_saveButtons;
};

int Local2Net(int value);
