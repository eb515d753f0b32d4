#pragma once
// One running TulmoClient in a fresh application folder, with every message it delivers recorded.
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QThread>
#include <QVector>
#include <functional>
#include <memory>

#include "TempAppFolder.h"
#include "TulmoClient.h"

struct CDeliveredMessage
{
    int kind = 0;
    int sub = 0;
    long device = 0;
    int p4 = 0;
    int p5 = 0;
    char *p6 = nullptr;
    char *p7 = nullptr;
    QByteArray payload6;   // copied at delivery when a reader is set for the message
    unsigned long p8 = 0;
    QThread *thread = nullptr;
    qint64 atUs = 0;       // delivered this long after the session began (monotonic)
};

class CTulmoSession
{
public:
    // Starts TulmoClient in a new temporary application folder; `config` becomes its config.ini.
    // By default devices are not logged in on their own: store tests reach no device.
    explicit CTulmoSession(const QByteArray &config = QByteArray("[DeviceLink]\nAutoLogin=false\n"));
    ~CTulmoSession();

    tarvik::test::TempAppFolder &folder() { return *m_folder; }
    bool started() const { return m_started; }
    void restart();     // UnInit, then Init again in the same folder
    void stop();

    // Copies `bytes` of p6 of every delivered message with this kind and sub-kind (a record).
    // A later call for the same kind and sub-kind takes the place of the earlier one.
    void copyPayload(int kind, int sub, int bytes) { setCopy({kind, sub, bytes, false}); }
    // Copies the text at p6, up to its end or `maxBytes`, never past it.
    void copyText(int kind, int sub, int maxBytes) { setCopy({kind, sub, maxBytes, true}); }

    // Runs at each delivery, on the delivering thread, before the message is recorded.
    void onDelivery(std::function<void(const CDeliveredMessage &)> look) { m_onDelivery = std::move(look); }

    const QVector<CDeliveredMessage> &messages() const { return m_messages; }
    QVector<CDeliveredMessage> messages(int kind, int sub) const;
    void clearMessages() { m_messages.clear(); }
    // Runs the event loop until a message of kind/sub for `device` (any when -2) arrived.
    bool waitFor(int kind, int sub, long device = -2, int timeoutMs = 10000);
    void processEvents(int milliseconds = 50);

    // Logs in the first-run account.
    int loginAdmin();

    // A config.ini with quick reconnects, so that tests of drops run quickly. The answer and
    // keep-alive bounds stay wide enough for a loaded machine unless a test measures them.
    static QByteArray fastLinkConfig(const QByteArray &more = QByteArray(), int answerTimeoutMs = 4000,
                                     int keepAliveMs = 5000);
    // Adds a device at address:port and waits for its login result; returns the device id.
    long addDevice(const QString &address, quint16 port, const char *password = "", int *loginResult = nullptr,
                   int timeoutMs = 10000);
    // The p5 values of the device's 1/3 messages so far.
    QVector<int> loginResults(long device) const;

private:
    struct Copy
    {
        int kind, sub, bytes;
        bool text;
    };
    void setCopy(const Copy &copy)
    {
        for (Copy &c : m_copies) {
            if (c.kind == copy.kind && c.sub == copy.sub) {
                c = copy;
                return;
            }
        }
        m_copies.append(copy);
    }
    static void onMessage(tagTulmo_MsgType kind, int sub, long device, int p4, int p5, char *p6, char *p7,
                          unsigned long p8, void *user);

    std::unique_ptr<tarvik::test::TempAppFolder> m_folder;
    bool m_started = false;
    QElapsedTimer m_clock;
    QVector<CDeliveredMessage> m_messages;
    QVector<Copy> m_copies;
    std::function<void(const CDeliveredMessage &)> m_onDelivery;
};
