#pragma once
// One client connection to a simulated device: frames in, login, answers and events out, sealed
// after the login. A malformed, oversized, out-of-order or unopenable frame closes the connection.
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <memory>

#include "CDeviceLogin.h"
#include "CFrameDecoder.h"
#include "CFrameSeal.h"
#include "SimClip.h"
#include "SimRecordings.h"
#include "platform/frames/FrameWriter.h"

class CSimDevice;

class CSimConnection : public QObject
{
    Q_OBJECT
public:
    CSimConnection(QTcpSocket *socket, CSimDevice *device);
    ~CSimConnection() override;

    bool isLoggedIn() const { return m_session != 0; }
    const QByteArray &user() const { return m_user; }
    void sendEvent(quint16 command, const QByteArray &payload);
    void close(const QString &reason);
    // Ends the connection once what was written has gone out.
    void closeWhenSent(const QString &reason);
    quint16 localPort() const { return m_socket->localPort(); }
    void resume();   // read what waited while the device was frozen

    // A firmware image being received.
    struct Upload
    {
        int kind = -1;
        qint64 size = 0;
        QByteArray data;
    };
    Upload &upload() { return m_upload; }

    // Live streams: frames go out in real time until the stream is closed or the link ends.
    int openStream(int channel, std::shared_ptr<const SimClip> clip);
    bool closeStream(int id);
    int streamCount() const { return m_streams.size(); }
    // Recordings being read; null for a handle this connection does not hold.
    int openRecord(std::unique_ptr<CSimRecordReader> reader);
    CSimRecordReader *record(int handle) const;
    bool closeRecord(int handle);
    // Two-way audio: the device's side is a tone sent while the talk is open.
    void setTalking(bool on);
    bool isTalking() const { return m_talking; }
    void talkReceived(int bytes) { m_talkBytes += bytes; }
    qint64 talkBytes() const { return m_talkBytes; }

private:
    struct LiveStream
    {
        int channel = 0;
        std::shared_ptr<const SimClip> clip;
        tarvik::frames::FrameWriter writer{tarvik::frames::FrameFormat::Private};
        qint64 startMs = 0;     // when picture `sent` was due
        qint64 sent = 0;        // pictures sent since startMs
        qint64 loopIndex = 0;   // the next picture of the loop
        bool waitKey = false;   // pictures were dropped: go on at the next key frame
    };

    void onReadyRead();
    void handle(const LinkFrame &frame);
    // `sent` runs once the answer is written.
    void answer(const LinkFrame &request, int result, const QByteArray &rest, int delayMs,
                const std::function<void()> &sent = {});
    // Sealed once logged in, numbered as it goes out.
    void write(quint16 command, quint32 sequence, const QByteArray &payload);
    QString peer() const;
    void pump();
    void sendPicture(int id, LiveStream &s, qint64 nowMs);

    QTcpSocket *m_socket;
    CSimDevice *m_device;
    CFrameDecoder m_decoder;
    QTimer m_idle;
    CDeviceLogin m_login;
    std::unique_ptr<CFrameSeal> m_seal;
    QByteArray m_user;
    quint32 m_session = 0;
    quint32 m_lastSequence = 0;
    Upload m_upload;
    bool m_closed = false;
    QTimer m_pump;
    QElapsedTimer m_clock;
    QHash<int, LiveStream *> m_streams;
    int m_nextStream = 1;
    QHash<int, CSimRecordReader *> m_records;
    int m_nextRecord = 1;
    bool m_talking = false;
    qint64 m_talkSent = 0;      // audio blocks sent since the talk opened
    qint64 m_talkStartMs = 0;
    qint64 m_talkBytes = 0;
};
