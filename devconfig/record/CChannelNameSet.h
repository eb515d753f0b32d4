#pragma once
#include <QList>

#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CBoxDialog.h"

class QLineEdit;
struct tagTulmo_NetDecorderConfigAll_V3;

// Renames every channel of the device at once, two channels a row, on a copy of the names
// record; the opener takes the names back only when the dialog is accepted.
class CChannelNameSet : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CChannelNameSet(QWidget *parent = nullptr);

    // Only the names are read; the digital-channel records and counts come along from the page.
    int setDataInfo(tagTulmo_ChannelNameConfigAll *names, tagTulmo_NetDecorderConfigAll_V3 *decoders,
                    SDK_NetDecorderChnStatusAll *states, int total, int analogCount, int digitalCount);
    void iniDlg();
    int getDataInfo(tagTulmo_ChannelNameConfigAll *out);

    int total() const { return m_total; }
    const QList<QLineEdit *> &edits() const { return m_edits; }

public slots:
    void onChannelNameChanged(QString text);
    void onBtnOk();
    void onBtnCancel();

private:
    tagTulmo_ChannelNameConfigAll m_names{};
    int m_total = 0;
    QList<QLineEdit *> m_edits;
};
