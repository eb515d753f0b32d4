// A cloud server of our own for the tests: listens on 127.0.0.1 only, issues a challenge on
// each handshake connection, checks the transformed packet of each request against it and
// answers per message code from a script (a request whose packet fails the check is closed
// unanswered). Everything it receives is recorded.
#pragma once

#include "CloudRecords.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace cumulet::test {

enum class AfterAnswer { Close, KeepOpen };

// Bytes written at a time counted from the moment the request was read.
struct ScriptedWrite
{
    int atMs = 0;
    std::string bytes;
};

struct HandshakeScript
{
    int32_t type = kPacketType; // Type of the challenge packet
    bool silent = false;        // never answers; holds the connection until the client closes
    int delayMs = 0;
    AfterAnswer after = AfterAnswer::Close;
};

struct ReplyScript
{
    int32_t type = kReplyType;
    int32_t msgCode = 0; // 0: the request's code plus one
    int32_t length = -1; // -1: the body's length
    int32_t result = 1;
    std::string body;
    bool silent = false;
    int delayMs = 0;
    std::vector<ScriptedWrite> later; // written after the reply
    AfterAnswer after = AfterAnswer::Close;
};

struct RecordedHandshake
{
    std::string opening;      // the bytes of the client's opening packet
    ENCRYPT_PACKET challenge; // what the server issued
};

struct RecordedRequest
{
    CloudMsgHeader header;
    std::string body;        // the bytes after the header
    bool packetChecked;      // the transformed packet passed CEncryptPro::Compare
};

class CloudTestServer
{
public:
    CloudTestServer();
    ~CloudTestServer();
    CloudTestServer(const CloudTestServer &) = delete;
    CloudTestServer &operator=(const CloudTestServer &) = delete;

    // Listens on 127.0.0.1 at the given port, 0 for a free one.
    bool start(uint16_t port = 0);
    void stop();
    uint16_t port() const { return m_port; }

    void setHandshake(const HandshakeScript &script);
    void setReply(int32_t msgCode, const ReplyScript &script);
    // Called on the server's thread for each request as it is recorded.
    void setRequestObserver(std::function<void(const RecordedRequest &)> observer);

    std::vector<RecordedHandshake> handshakes() const;
    std::vector<RecordedRequest> requests() const;
    int connections() const;
    // Until every accepted connection has been served and closed.
    bool waitUntilIdle(int timeoutMs) const;

    static std::string replyBytes(const ReplyScript &script, int32_t requestCode);

private:
    void acceptLoop();
    void serve(int fd);
    void serveHandshake(int fd, const std::string &opening);
    void serveRequest(int fd, const std::string &head);
    bool readExactly(int fd, std::string *into, size_t length, int timeoutMs);
    void readUntilQuiet(int fd, std::string *into, int quietMs);
    bool writeAll(int fd, const std::string &bytes);
    bool pause(int fd, int untilMs, std::chrono::steady_clock::time_point since);
    void holdUntilClosed(int fd);
    void answer(int fd, const std::string &first, int delayMs, const std::vector<ScriptedWrite> &later,
                AfterAnswer after);

    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    uint16_t m_port = 0;
    std::atomic<bool> m_stopping {false};
    std::thread m_acceptor;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_idle;
    std::vector<std::thread> m_workers;
    int m_active = 0;
    int m_connections = 0;
    HandshakeScript m_handshake;
    std::map<int32_t, ReplyScript> m_replies;
    std::map<int32_t, ENCRYPT_PACKET> m_issued; // by Echo
    std::vector<RecordedHandshake> m_handshakes;
    std::vector<RecordedRequest> m_requests;
    std::function<void(const RecordedRequest &)> m_observer;
    std::mt19937 m_random;
    int32_t m_nextEcho = 0;
};

} // namespace cumulet::test
