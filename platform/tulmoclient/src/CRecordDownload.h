#pragma once
// One download of a device recording, whole or a span of it, into a file of the private frame
// format below the download folder. Progress and the end are reported as messages: 3/10 and 3/12
// for a file, 3/11 and 3/13 for a span. Lives on the media thread.
#include <QByteArray>
#include <QFile>
#include <QString>

#include "CMessage.h"
#include "CPayload.h"

class CMediaEngine;

class CRecordDownload
{
public:
    struct Request
    {
        bool byTime = false;
        long device = 0;
        int channel = 0;
        QByteArray name;       // the device's name of the recording, as the caller gave it
        qint64 begin = 0;
        qint64 end = 0;
    };

    CRecordDownload(CMediaEngine &engine, int handle, const Request &request, const QString &path);
    ~CRecordDownload();

    int handle() const { return m_handle; }
    const Request &request() const { return m_request; }
    bool isFinished() const { return m_finished; }
    // False when the file cannot be made; nothing is reported then.
    bool start();
    // Stopped by the caller, or the device went away: the partial file goes, the end is reported.
    void cancel();

private:
    void onOpened(int result, CPayloadReader &answer);
    void read();
    void onRead(int result, CPayloadReader &answer);
    void progress(int perMille);
    // A report of this download with the recording's name.
    CMessage report(int sub, int p5) const;
    void end(bool complete);
    void ask(quint16 command, const QByteArray &payload, void (CRecordDownload::*then)(int, CPayloadReader &));

    CMediaEngine &m_engine;
    const int m_handle;
    const Request m_request;
    QFile m_file;
    int m_deviceHandle = 0;
    qint64 m_total = 0;
    qint64 m_written = 0;
    int m_reported = -1;
    bool m_finished = false;
};
