#pragma once
// A short-lived link to a device on the caller's thread: connect, log in, a few requests, done.
// For the calls that reach a device without its session (address change before login). Its
// frames after the login are sealed as a session's are.
#include <QByteArray>
#include <QString>
#include <QTcpSocket>
#include <memory>

#include "CFrameDecoder.h"
#include "CFrameSeal.h"
#include "CLibrarySettings.h"
#include "LinkAuth.h"

class CBlockingLink
{
public:
    explicit CBlockingLink(const CLibrarySettings &settings) : m_settings(settings) {}

    // Connects and logs in; the result as a login result (-3, -4, -7, or 1). A device that shows
    // another key than the pin's (when one is given), or changes its salt or lowers its work, is
    // refused.
    int open(const QString &address, quint16 port, const QByteArray &user, const QByteArray &password,
             const tlink::DevicePin &pin = {});
    // The request's result; `rest` gets what follows it in the answer.
    int call(quint16 command, const QByteArray &payload, QByteArray *rest = nullptr);

private:
    bool exchange(quint16 command, const QByteArray &payload, LinkFrame *answer);
    void close(const QString &reason);

    const CLibrarySettings m_settings;
    QTcpSocket m_socket;
    CFrameDecoder m_decoder;
    std::unique_ptr<CFrameSeal> m_seal;
    QString m_peer;
    quint32 m_session = 0;
    quint32 m_sequence = 0;
};
