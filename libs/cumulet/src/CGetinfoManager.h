// The cloud manager: the server it talks to, and the exchange every operation runs. Each
// operation opens two TCP connections on the caller's thread, one for the handshake and one
// for its request, and closes both before it returns.
#pragma once

#include "CEncryptPro.h"
#include "CloudRecords.h"
#include "CloudResults.h"

#include <memory>
#include <string>

class TiXmlDocument;

namespace cumulet {

// A zero-filled receive buffer of kReceiveBufferSize bytes. At most kReceiveBufferSize - 1
// bytes are ever received into it, so the body after the reply header always reads as text.
class CloudReply
{
public:
    CloudReply();
    char *data() { return m_data.get(); }
    const char *data() const { return m_data.get(); }
    CloudReplyHeader header() const;
    const char *body() const { return m_data.get() + kReplyHeaderSize; }

private:
    std::unique_ptr<char[]> m_data;
};

// What an operation hands to the exchange.
struct CloudRequest
{
    int32_t msgCode = 0;
    Encrypt_Level levelBase = ENCRYPT_LEVEL_0;
    const char *body = nullptr;
    int bodyLength = 0;
    bool xmlBody = true;                  // raw bodies are sent with BodyLength 0
    int bufferSize = kRequestBufferSize;  // the frame, header included, must fit in it
    int silenceLimit = 1;
};

// Prints a request document with the bounded printer into a work buffer of kWorkBufferSize
// bytes: kCloudOk, or kCloudRequestTooLarge when it does not fit.
int printRequestBody(const TiXmlDocument &document, std::string *body);

} // namespace cumulet

class CGetinfoManager
{
public:
    CGetinfoManager();
    ~CGetinfoManager();

    // 1; -100 (manager unchanged) for a null text or one longer than the 255 characters it holds.
    int Init(const char *server, int port, int spare);
    const char *server() const { return m_server; }
    int port() const { return m_port; }

    // One connection: sends the request, receives into the caller's buffer of
    // kReceiveBufferSize bytes (zero-filled here), closes. 0 or a negative code.
    int connServer(const char *request, int length, char *receive, int silenceLimit);
    // The handshake connection: the server's challenge, transformed, in packet.
    int Request_Decode_Pro(ENCRYPT_PACKET *packet, int16_t level);
    // Reply code and server result of a reply that arrived.
    static int paserRecvBuf(const char *reply);

    // The request exchange of an operation, in its steps: refuses a frame that exceeds its
    // buffer before any connection, then the handshake (kCloudHandshakeFailed on any failure),
    // then the request connection; returns connServer's result for the request.
    int exchange(const cumulet::CloudRequest &request, cumulet::CloudReply *reply);
    // Draws the level for the base and runs the handshake: kCloudOk or kCloudHandshakeFailed.
    int handshake(Encrypt_Level base, ENCRYPT_PACKET *packet);
    // The whole frame in a zero-filled buffer of request.bufferSize bytes: its length, or
    // kCloudRequestTooLarge.
    static int buildFrame(const cumulet::CloudRequest &request, const ENCRYPT_PACKET &packet,
                          std::unique_ptr<char[]> *frame);
    int sendRequest(const cumulet::CloudRequest &request, const ENCRYPT_PACKET &packet,
                    cumulet::CloudReply *reply);

private:
    char m_server[256];
    int m_port;
};
