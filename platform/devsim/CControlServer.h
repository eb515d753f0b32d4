#pragma once
// The control port of the simulator, for tests: one text command a line, one answer a line
// ("OK ..." or "ERR ..."). Listens on 127.0.0.1 only.
#include <QObject>
#include <QSet>
#include <QTcpServer>
#include <QVector>

class CSimDevice;
class QTcpSocket;

class CControlServer : public QObject
{
    Q_OBJECT
public:
    CControlServer(const QVector<CSimDevice *> &devices, QObject *parent = nullptr);

    bool listen(quint16 port, QString *error);
    quint16 port() const { return m_server.serverPort(); }

private:
    void onNewConnection();
    // Runs the socket's waiting commands, for one bounded turn.
    void serve(QTcpSocket *socket);
    QByteArray run(const QByteArray &line);

    QVector<CSimDevice *> m_devices;
    QTcpServer m_server;
    QSet<QTcpSocket *> m_resuming;   // sockets whose next turn is already queued
};
