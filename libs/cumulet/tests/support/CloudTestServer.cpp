#include "CloudTestServer.h"

#include "CEncryptPro.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

namespace cumulet::test {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kReadTimeoutMs = 10000;
constexpr int kRawBodyQuietMs = 100;
constexpr size_t kMaxBody = 1 << 20;

int msLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

void setNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL, 0);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

} // namespace

CloudTestServer::CloudTestServer() : m_random(std::random_device {}())
{
    m_nextEcho = int32_t(m_random() & 0x3FFFFFFF) + 1;
}

CloudTestServer::~CloudTestServer()
{
    stop();
}

bool CloudTestServer::start(uint16_t port)
{
    if (m_listen >= 0)
        return false;
    if (::pipe(m_wake) != 0)
        return false;
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listen < 0)
        return false;
    const int yes = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address;
    std::memset(&address, 0, sizeof(address));
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof(address);
    if (::bind(m_listen, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 ||
        ::listen(m_listen, 16) != 0 ||
        ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(m_listen);
        m_listen = -1;
        return false;
    }
    setNonBlocking(m_listen);
    m_port = ntohs(address.sin_port);
    m_stopping = false;
    m_acceptor = std::thread(&CloudTestServer::acceptLoop, this);
    return true;
}

void CloudTestServer::stop()
{
    if (m_listen < 0)
        return;
    m_stopping = true;
    // The wake pipe stays readable from here on, so every wait of every thread ends.
    const char byte = 0;
    [[maybe_unused]] const ssize_t w = ::write(m_wake[1], &byte, 1);
    if (m_acceptor.joinable())
        m_acceptor.join();
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        workers.swap(m_workers);
    }
    for (auto &t : workers)
        t.join();
    ::close(m_listen);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
    m_listen = -1;
    m_wake[0] = m_wake[1] = -1;
}

void CloudTestServer::setHandshake(const HandshakeScript &script)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handshake = script;
}

void CloudTestServer::setReply(int32_t msgCode, const ReplyScript &script)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies[msgCode] = script;
}

void CloudTestServer::setRequestObserver(std::function<void(const RecordedRequest &)> observer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observer = std::move(observer);
}

std::vector<RecordedHandshake> CloudTestServer::handshakes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_handshakes;
}

std::vector<RecordedRequest> CloudTestServer::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

int CloudTestServer::connections() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_connections;
}

bool CloudTestServer::waitUntilIdle(int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_active == 0; });
}

std::string CloudTestServer::replyBytes(const ReplyScript &script, int32_t requestCode)
{
    CloudReplyHeader header;
    header.Type = script.type;
    header.MsgCode = script.msgCode ? script.msgCode : requestCode + 1;
    header.Length = script.length >= 0 ? script.length : int32_t(script.body.size());
    header.Result = script.result;
    std::string bytes(kReplyHeaderSize, '\0');
    writeReplyHeader(&bytes[0], header);
    return bytes + script.body;
}

void CloudTestServer::acceptLoop()
{
    while (!m_stopping) {
        pollfd p[2] = {{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0 && errno != EINTR)
            return;
        if (p[1].revents)
            return;
        if (!(p[0].revents & POLLIN))
            continue;
        const int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd < 0)
            continue;
        setNonBlocking(fd);
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_connections;
        ++m_active;
        m_workers.emplace_back([this, fd] {
            serve(fd);
            ::close(fd);
            std::lock_guard<std::mutex> done(m_mutex);
            --m_active;
            m_idle.notify_all();
        });
    }
}

void CloudTestServer::serve(int fd)
{
    std::string head;
    if (!readExactly(fd, &head, 4, kReadTimeoutMs))
        return;
    const int32_t type = readInt32(head.data());
    if (type == kPacketType) {
        if (readExactly(fd, &head, kPacketSize - 4, kReadTimeoutMs))
            serveHandshake(fd, head);
    } else if (type == kRequestType) {
        if (readExactly(fd, &head, kMsgHeaderSize - 4, kReadTimeoutMs))
            serveRequest(fd, head);
    }
}

void CloudTestServer::serveHandshake(int fd, const std::string &opening)
{
    ENCRYPT_PACKET asked;
    readPacket(opening.data(), &asked);
    HandshakeScript script;
    ENCRYPT_PACKET challenge;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        script = m_handshake;
        challenge.Type = script.type;
        challenge.Echo = m_nextEcho++;
        challenge.Value = int32_t(m_random());
        for (char &b : challenge.Block)
            b = char(m_random() & 0xFF);
        challenge.Variant = int16_t(m_random() % 30000);
        challenge.Level = asked.Level;
        challenge.Random = 0;
        m_issued[challenge.Echo] = challenge;
        m_handshakes.push_back({opening, challenge});
    }
    if (script.silent) {
        holdUntilClosed(fd);
        return;
    }
    std::string bytes(kPacketSize, '\0');
    writePacket(&bytes[0], challenge);
    answer(fd, bytes, script.delayMs, {}, script.after);
}

void CloudTestServer::serveRequest(int fd, const std::string &head)
{
    RecordedRequest request;
    readMsgHeader(head.data(), &request.header);
    const int32_t bodyLength = request.header.BodyLength;
    if (bodyLength > 0) {
        if (size_t(bodyLength) > kMaxBody || !readExactly(fd, &request.body, size_t(bodyLength), kReadTimeoutMs))
            return;
    } else {
        // Raw bodies carry no length: the client sends its frame at once, so a pause ends it.
        readUntilQuiet(fd, &request.body, kRawBodyQuietMs);
    }

    ReplyScript script;
    std::function<void(const RecordedRequest &)> observer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        request.packetChecked = false;
        const auto issued = m_issued.find(request.header.Packet.Echo);
        if (issued != m_issued.end()) {
            ENCRYPT_PACKET copy = issued->second;
            request.packetChecked = CEncryptPro::Compare(&request.header.Packet, &copy);
            m_issued.erase(issued);
        }
        m_requests.push_back(request);
        const auto found = m_replies.find(request.header.MsgCode);
        if (found != m_replies.end())
            script = found->second;
        observer = m_observer;
    }
    if (observer)
        observer(request);
    // A request whose handshake does not check out is closed unanswered.
    if (!request.packetChecked)
        return;
    if (script.silent) {
        holdUntilClosed(fd);
        return;
    }
    answer(fd, replyBytes(script, request.header.MsgCode), script.delayMs, script.later, script.after);
}

void CloudTestServer::answer(int fd, const std::string &first, int delayMs, const std::vector<ScriptedWrite> &later,
                             AfterAnswer after)
{
    const auto since = Clock::now();
    if (!pause(fd, delayMs, since) || !writeAll(fd, first))
        return;
    for (const ScriptedWrite &w : later)
        if (!pause(fd, w.atMs, since) || !writeAll(fd, w.bytes))
            return;
    if (after == AfterAnswer::KeepOpen)
        holdUntilClosed(fd);
}

bool CloudTestServer::readExactly(int fd, std::string *into, size_t length, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const size_t target = into->size() + length;
    char chunk[4096];
    while (into->size() < target) {
        pollfd p[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        const int r = ::poll(p, 2, msLeft(deadline));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0 || p[1].revents)
            return false;
        const ssize_t n = ::recv(fd, chunk, std::min(sizeof(chunk), target - into->size()), 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0)
            return false;
        into->append(chunk, size_t(n));
    }
    return true;
}

void CloudTestServer::readUntilQuiet(int fd, std::string *into, int quietMs)
{
    char chunk[4096];
    while (into->size() < kMaxBody) {
        pollfd p[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        const int r = ::poll(p, 2, quietMs);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0 || p[1].revents)
            return;
        const ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0)
            return;
        into->append(chunk, size_t(n));
    }
}

bool CloudTestServer::writeAll(int fd, const std::string &bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += size_t(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd p[2] = {{fd, POLLOUT, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(p, 2, kReadTimeoutMs) <= 0 || p[1].revents || (p[0].revents & (POLLERR | POLLHUP)))
            return false;
    }
    return true;
}

// Waits until untilMs after since; false when the client closed or the server stops.
bool CloudTestServer::pause(int fd, int untilMs, Clock::time_point since)
{
    const auto deadline = since + std::chrono::milliseconds(untilMs);
    while (Clock::now() < deadline) {
        pollfd p[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        const int r = ::poll(p, 2, msLeft(deadline));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0 || p[1].revents)
            return false;
        if (r > 0 && p[0].revents) {
            char sink[512];
            const ssize_t n = ::recv(fd, sink, sizeof(sink), 0);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
                return false;
        }
    }
    return true;
}

void CloudTestServer::holdUntilClosed(int fd)
{
    for (;;) {
        pollfd p[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        const int r = ::poll(p, 2, -1);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0 || p[1].revents)
            return;
        char sink[512];
        const ssize_t n = ::recv(fd, sink, sizeof(sink), 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
            return;
    }
}

} // namespace cumulet::test
