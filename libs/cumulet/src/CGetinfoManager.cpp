#include "CGetinfoManager.h"

#include "CloudHostLookup.h"
#include "XmlTextPrinter.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

using namespace cumulet;

namespace {

constexpr int kConnectWaitMs = 5000;
constexpr int kSilentWaitMs = 1000;
constexpr int kMaxSilentWaits = 5;
constexpr int kReceiveLimit = kReceiveBufferSize - 1;
constexpr int kMinFreeSpace = 1024;

using Clock = std::chrono::steady_clock;

class SocketGuard
{
public:
    explicit SocketGuard(int fd) : m_fd(fd) {}
    ~SocketGuard()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SocketGuard(const SocketGuard &) = delete;
    SocketGuard &operator=(const SocketGuard &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// poll() for one socket until the deadline, over interruptions: its events, 0 on time-out,
// -1 on failure. poll rather than select: any descriptor number works.
int waitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd p {fd, events, 0};
        const int r = ::poll(&p, 1, left > 0 ? int(left) : 0);
        if (r > 0)
            return p.revents;
        if (r == 0)
            return 0;
        if (errno != EINTR)
            return -1;
    }
}

Clock::time_point after(int ms) { return Clock::now() + std::chrono::milliseconds(ms); }

bool resolve(const char *server, in_addr *address)
{
    if (!server[0])
        return false;
    if (::inet_pton(AF_INET, server, address) == 1)
        return true;
    return lookUpHost(server, address);
}

// A send that cannot proceed at once waits for room within the connect time.
bool sendAll(int fd, const char *bytes, int length)
{
    const auto deadline = after(kConnectWaitMs);
    int sent = 0;
    while (sent < length) {
        const ssize_t n = ::send(fd, bytes + sent, size_t(length - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += int(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const int ready = waitFor(fd, POLLOUT, deadline);
            if (ready > 0 && (ready & POLLOUT))
                continue;
        }
        return false;
    }
    return true;
}

} // namespace

namespace cumulet {

CloudReplyHeader CloudReply::header() const
{
    CloudReplyHeader h;
    readReplyHeader(m_data.data(), &h);
    return h;
}

int printRequestBody(const TiXmlDocument &document, RequestBody *body)
{
    if (body->bytes.size() != size_t(kWorkBufferSize))
        body->bytes.reset(kWorkBufferSize);
    body->length = 0;
    int length = 0;
    if (!DocToString(document, body->bytes.data(), kWorkBufferSize, length)) {
        wipe(body->bytes.data(), body->bytes.size()); // no half-printed body stays behind
        return kCloudRequestTooLarge;
    }
    body->length = int(std::strlen(body->bytes.data()));
    return kCloudOk;
}

} // namespace cumulet

CGetinfoManager::CGetinfoManager() : m_port(0)
{
    m_server[0] = '\0';
}

CGetinfoManager::~CGetinfoManager() = default;

int CGetinfoManager::Init(const char *server, int port, int /*spare*/)
{
    if (!server || std::strlen(server) >= sizeof(m_server))
        return kCloudNullText;
    std::strcpy(m_server, server);
    m_port = port;
    return 1;
}

int CGetinfoManager::connServer(const char *request, int length, char *receive, int silenceLimit)
{
    std::memset(receive, 0, kReceiveBufferSize);

    SocketGuard sock(::socket(AF_INET, SOCK_STREAM, 0));
    if (sock.fd() < 0)
        return kCloudNoSocket;

    sockaddr_in address;
    std::memset(&address, 0, sizeof(address));
    if (!resolve(m_server, &address.sin_addr))
        return kCloudUnresolved;
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(m_port & 0xFFFF));

    const int flags = ::fcntl(sock.fd(), F_GETFL, 0);
    if (flags < 0 || ::fcntl(sock.fd(), F_SETFL, flags | O_NONBLOCK) < 0)
        return kCloudNotConnected;

    ::connect(sock.fd(), reinterpret_cast<const sockaddr *>(&address), sizeof(address));

    const int writable = waitFor(sock.fd(), POLLOUT, after(kConnectWaitMs));
    if (writable <= 0 || !(writable & POLLOUT))
        return kCloudNotConnected;

    int pending = -1;
    socklen_t pendingLength = sizeof(pending);
    if (::getsockopt(sock.fd(), SOL_SOCKET, SO_ERROR, &pending, &pendingLength) < 0 || pending != 0)
        return kCloudNotConnected;

    if (!sendAll(sock.fd(), request, request ? length : 0))
        return kCloudSendFailed;

    // The silent waits count over the whole receive; data does not reset them.
    int received = 0;
    int silent = 0;
    for (;;) {
        const int readable = waitFor(sock.fd(), POLLIN, after(kSilentWaitMs));
        if (readable > 0) {
            const ssize_t n = ::recv(sock.fd(), receive + received, size_t(kReceiveLimit - received), 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            received += int(n);
            if (kReceiveBufferSize - received < kMinFreeSpace)
                break;
            continue;
        }
        ++silent;
        if (received > 0 && silent >= silenceLimit)
            break;
        if (silent >= kMaxSilentWaits)
            return kCloudSilent;
    }
    return kCloudOk;
}

int CGetinfoManager::Request_Decode_Pro(ENCRYPT_PACKET *packet, int16_t level)
{
    ENCRYPT_PACKET opening;
    std::memset(&opening, 0, sizeof(opening));
    opening.Type = kPacketType;
    opening.Level = level;
    char bytes[kPacketSize];
    writePacket(bytes, opening);

    CloudReply reply;
    const int r = connServer(bytes, kPacketSize, reply.data(), 1);
    if (r < 0)
        return r;
    readPacket(reply.data(), packet);
    if (packet->Type != kPacketType)
        return kCloudBadPacket;
    CEncryptPro::Decode(packet);
    return kCloudOk;
}

int CGetinfoManager::paserRecvBuf(const char *reply)
{
    CloudReplyHeader header;
    readReplyHeader(reply, &header);
    if (!isAcceptedReplyCode(header.MsgCode))
        return kCloudUnexpectedReply;
    return mapServerResult(header.Result);
}

int CGetinfoManager::handshake(Encrypt_Level base, ENCRYPT_PACKET *packet)
{
    const int16_t level = CEncryptPro::GenerateRandomLevel(base);
    return Request_Decode_Pro(packet, level) < 0 ? kCloudHandshakeFailed : kCloudOk;
}

int CGetinfoManager::frameLength(const CloudRequest &request)
{
    if (request.bodyLength < 0 || request.bufferSize < kMsgHeaderSize ||
        request.bodyLength > request.bufferSize - kMsgHeaderSize || (request.bodyLength > 0 && !request.body))
        return kCloudRequestTooLarge;
    return kMsgHeaderSize + request.bodyLength;
}

int CGetinfoManager::buildFrame(const CloudRequest &request, const ENCRYPT_PACKET &packet, WipedBuffer *frame)
{
    const int length = frameLength(request);
    if (length < 0)
        return length;
    frame->reset(size_t(request.bufferSize));
    CloudMsgHeader header;
    header.Type = kRequestType;
    header.MsgCode = request.msgCode;
    header.BodyLength = request.xmlBody ? request.bodyLength : 0;
    header.Reserved = 0;
    header.Packet = packet;
    writeMsgHeader(frame->data(), header);
    if (request.bodyLength > 0)
        std::memcpy(frame->data() + kMsgHeaderSize, request.body, size_t(request.bodyLength));
    return length;
}

int CGetinfoManager::sendRequest(const CloudRequest &request, const ENCRYPT_PACKET &packet, CloudReply *reply)
{
    WipedBuffer frame;
    const int length = buildFrame(request, packet, &frame);
    if (length < 0)
        return length;
    return connServer(frame.data(), length, reply->data(), request.silenceLimit);
}

int CGetinfoManager::exchange(const CloudRequest &request, CloudReply *reply)
{
    // The size is known before the handshake: a request that cannot be sent opens nothing.
    const int length = frameLength(request);
    if (length < 0)
        return length;
    ENCRYPT_PACKET packet;
    std::memset(&packet, 0, sizeof(packet));
    if (handshake(request.levelBase, &packet) != kCloudOk)
        return kCloudHandshakeFailed;
    return sendRequest(request, packet, reply);
}
