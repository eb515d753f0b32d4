#pragma once
#include "platform/tulmoclient/TulmoClient.h"

#include <QDateTime>
#include <QDialog>

class QDateTimeEdit;

// Narrows a device recording to the span to download; used with exec().
class CDownloadByTimeDialog : public QDialog
{
    Q_OBJECT
public:
    // record is not owned and must outlive the dialog.
    CDownloadByTimeDialog(Tulmo_RecordInfo *record, QWidget *parent = nullptr);

    QDateTime GetBeginTime() const;
    QDateTime GetEndTime() const;

public slots:
    void onOK();
    void onCancel();

private:
    QDateTimeEdit *m_begin = nullptr;
    QDateTimeEdit *m_end = nullptr;
    Tulmo_RecordInfo *m_record = nullptr;
};
