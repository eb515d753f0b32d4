#pragma once
#include "devconfig/CConfigPageBase.h"

struct ABNORMAL_ALARM_CONFIG_INFO;
struct tagTulmo_AlarmLinkage;

namespace Ui {
class CExceptionHandling;
}

// What the device does on each system exception it reports as present: storage missing, low
// space or failing, an address conflict, the network gone (type 46). One event is edited at a
// time; Apply writes that event's entry and sends the whole record.
class CExceptionHandling : public CConfigPageBase
{
    Q_OBJECT
public:
    enum Event { StorageMissing = 0, StorageLowSpace = 1, StorageFailure = 2, IpConflict = 3, NetworkAbort = 4 };
    static constexpr int RecordChannels = 128;

    explicit CExceptionHandling(QWidget *parent = nullptr);
    ~CExceptionHandling() override;

    void onEnableAllControl(bool enable);
    Ui::CExceptionHandling *form() const { return m_pUi; }
    ABNORMAL_ALARM_CONFIG_INFO *record() const { return m_pRecord; }

signals:
    void returnToMainPanel();

public slots:
    void onSaveConfig() override;
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onEventSelected(int index);
    void onSelectRecordChannel(int index);
    void onEnableChannelRecord(int state);
    void onEnableFunction(int state);
    void onOK();
    void onApply();

private:
    struct EventEntry;
    static const EventEntry kEvents[5];
    static const EventEntry &entryOf(int event);
    bool eventShown() const;
    unsigned char *entry(int event) const;
    tagTulmo_AlarmLinkage *linkage(int event) const;
    bool recordRowShown() const;
    int recordChannelCount() const;
    QString recordChannelText(int index, bool enabled) const;
    void fillRecordChannels(const tagTulmo_AlarmLinkage *block);

    Ui::CExceptionHandling *m_pUi;
    ABNORMAL_ALARM_CONFIG_INFO *m_pRecord = nullptr;
};
