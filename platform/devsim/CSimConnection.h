#pragma once
// One client connection to a simulated device: frames in, login, answers and events out.
// A malformed, oversized or out-of-order frame closes the connection.
#include <QByteArray>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include "CFrameDecoder.h"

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
    void resume();   // read what waited while the device was frozen

    // A firmware image being received.
    struct Upload
    {
        int kind = -1;
        qint64 size = 0;
        QByteArray data;
    };
    Upload &upload() { return m_upload; }

private:
    void onReadyRead();
    void handle(const LinkFrame &frame);
    void answer(const LinkFrame &request, int result, const QByteArray &rest, int delayMs);

    QTcpSocket *m_socket;
    CSimDevice *m_device;
    CFrameDecoder m_decoder;
    QTimer m_idle;
    QByteArray m_nonce;
    QByteArray m_user;
    quint32 m_session = 0;
    quint32 m_lastSequence = 0;
    Upload m_upload;
    bool m_closed = false;
};
