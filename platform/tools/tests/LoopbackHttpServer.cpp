/*
 * Collects each request until its blank line, records the path and answers with the body stored
 * for it, then closes the connection. All of it runs from signals in the thread that owns the
 * object, so that thread must process events while a client waits.
 */
#include "LoopbackHttpServer.h"

#include <QTcpSocket>

LoopbackHttpServer::LoopbackHttpServer(QObject *parent) : QObject(parent)
{
    // Port 0 lets the system pick a free port, which url() can give only after this call.
    m_server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::onConnection);
}

QString LoopbackHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void LoopbackHttpServer::onConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        // A request may arrive in several pieces, so each socket has its own buffer, freed on
        // disconnect.
        auto *request = new QByteArray;
        connect(socket, &QTcpSocket::disconnected, socket, [socket, request] {
            delete request;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            request->append(socket->readAll());
            if (m_silent || !request->contains("\r\n\r\n"))
                return;
            // "GET /update.txt HTTP/1.1" gives "/update.txt"; a line without a second word gives
            // an empty path.
            const QList<QByteArray> first = request->left(request->indexOf("\r\n")).split(' ');
            const QString path = QString::fromLatin1(first.value(1));
            m_requests << path;
            const auto it = m_bodies.constFind(path);
            const QByteArray body = it != m_bodies.cend() ? *it : QByteArrayLiteral("not found");
            const QByteArray status = it != m_bodies.cend() ? "200 OK" : "404 Not Found";
            socket->write("HTTP/1.1 " + status + "\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    }
}
