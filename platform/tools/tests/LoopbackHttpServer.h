#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 (random free port) for update tests: serves fixed
// bodies by path, answers 404 otherwise, and remembers which paths were asked for.
#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

class LoopbackHttpServer : public QObject
{
    Q_OBJECT
public:
    explicit LoopbackHttpServer(QObject *parent = nullptr);

    void serve(const QString &path, const QByteArray &body) { m_bodies[path] = body; }
    // Accepts connections but never answers.
    void setSilent(bool silent) { m_silent = silent; }
    quint16 port() const { return m_server.serverPort(); }
    QString url(const QString &path) const;
    QStringList requests() const { return m_requests; }

private:
    void onConnection();

    QTcpServer m_server;
    QMap<QString, QByteArray> m_bodies;
    QStringList m_requests;
    bool m_silent = false;
};
