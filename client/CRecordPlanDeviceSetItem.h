#pragma once
// One planned channel on the Device Set tab: its own copy of the slot record, a caption with
// the device, channel and stream, and a delete button that asks the tab to remove it.
#include <QWidget>

#include "platform/tulmoclient/TulmoClient.h"

class QLabel;
class QToolButton;

class CRecordPlanDeviceSetItem : public QWidget
{
    Q_OBJECT
public:
    // Kind 0, the channel tile, connects removeDevice to the parent's onRemoveDevice by name.
    CRecordPlanDeviceSetItem(int kind, QWidget *parent);

    int setItemDeviceInfo(tagTulmo_RecordPlanDevice *record);
    tagTulmo_RecordPlanDevice *getItemDeviceInfo() { return &m_record; }
    int kind() const { return m_nKind; }
    QToolButton *channelButton() const { return m_pChannelButton; }
    QToolButton *deleteButton() const { return m_pDeleteButton; }
    QLabel *caption() const { return m_pCaption; }

signals:
    void setText(QString text);
    void removeDevice(long deviceId, int channel, long tile);

public slots:
    void onBtnDelete();
    void onBtnMainShow();

private:
    tagTulmo_RecordPlanDevice m_record;
    int m_nKind;
    QToolButton *m_pChannelButton = nullptr;
    QToolButton *m_pDeleteButton = nullptr;
    QLabel *m_pCaption = nullptr;
};
