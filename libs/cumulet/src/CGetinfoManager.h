// The cloud manager: the server it talks to, and the exchange every operation runs. Each
// operation opens two TCP connections on the caller's thread, one for the handshake and one
// for its request, and closes both before it returns.
#pragma once

#include "CEncryptPro.h"
#include "CloudRecords.h"
#include "CloudResults.h"
#include "Cumulet.h"
#include "WipedBuffer.h"

class TiXmlDocument;

namespace cumulet {

// A zero-filled receive buffer of kReceiveBufferSize bytes. At most kReceiveBufferSize - 1
// bytes are ever received into it, so the body after the reply header always reads as text.
class CloudReply
{
public:
    CloudReply() : m_data(kReceiveBufferSize) {}
    char *data() { return m_data.data(); }
    const char *data() const { return m_data.data(); }
    CloudReplyHeader header() const;
    const char *body() const { return m_data.data() + kReplyHeaderSize; }

private:
    WipedBuffer m_data;
};

// A request body, the bytes after the frame header: printed XML in a work buffer of
// kWorkBufferSize bytes, or a raw body in a buffer of its own size.
struct RequestBody
{
    explicit RequestBody(size_t capacity = kWorkBufferSize) : bytes(capacity) {}
    WipedBuffer bytes;
    int length = 0;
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

    CloudRequest() = default;
    CloudRequest(int32_t code, Encrypt_Level base, const RequestBody &requestBody, bool xml = true)
        : msgCode(code), levelBase(base), body(requestBody.bytes.data()), bodyLength(requestBody.length), xmlBody(xml)
    {
    }
};

// Prints a request document with the bounded printer into the body's work buffer of
// kWorkBufferSize bytes: kCloudOk, or kCloudRequestTooLarge when it does not fit.
int printRequestBody(const TiXmlDocument &document, RequestBody *body);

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
    // The length of the request's frame, or kCloudRequestTooLarge when it exceeds its buffer.
    static int frameLength(const cumulet::CloudRequest &request);
    // The whole frame in a zero-filled buffer of request.bufferSize bytes: its length, or
    // kCloudRequestTooLarge.
    static int buildFrame(const cumulet::CloudRequest &request, const ENCRYPT_PACKET &packet,
                          cumulet::WipedBuffer *frame);
    int sendRequest(const cumulet::CloudRequest &request, const ENCRYPT_PACKET &packet,
                    cumulet::CloudReply *reply);

    // The operations. Each returns kCloudNullText, sending nothing, for a null text or record.
    int GetDeviceState(const char *serial, const char *spare1, const char *spare2);         // 5020
    int GetDevice_By_UserName(UserInfo *devices, const char *userName, const char *password); // 5030
    int User_Register(const char *userName, const char *password, const char *email);        // 5050
    int Psw_Change(const char *userName, const char *oldPassword, const char *newPassword);  // 5060
    int add_Device(const DB_DevInfo_t &device, const char *userName, const char *password);  // 5070
    int ChangeDevInfo(const UserInfo *device, const char *userName, const char *password);   // 5090
    int Delete_Dev(const char *serial, const char *userName, const char *password);          // 5100
    int TestUpdate(APPUpdate *application, PicUpdate *pictures, int pictureCount);           // 5110
    int Psw_Restore(const char *userName, const char *newPassword);                          // 5120
    int User_Check(const char *userName);                                                    // 5130
    int CopyDeviceInfo(const char *serial, const char *sourceUser, const char *destinationUser,
                       const char *deviceName);                                              // 5140
    int GetDevicesState(const char *const *serials, int count, char *states, const char *spare1,
                        const char *spare2);                                                 // 5160

    // Request bodies: kCloudOk, or kCloudRequestTooLarge when the XML exceeds the work buffer.
    static int Set_sendBuf_byUserName(cumulet::RequestBody *body, const char *userName, const char *password);
    static int setSendBuf_Register(cumulet::RequestBody *body, const char *userName, const char *password,
                                   const char *email);
    static int setSendBuf_PswChange(cumulet::RequestBody *body, const char *userName, const char *oldPassword,
                                    const char *newPassword);
    static int setSendBuf_AddDevice(cumulet::RequestBody *body, const char *userName, const char *password,
                                    const DB_DevInfo_t &device);
    static int setSendBuf_ChangeDevInfo(cumulet::RequestBody *body, const char *userName, const char *password,
                                        const UserInfo &device);
    static int setSendBuf_Delete_Dev(cumulet::RequestBody *body, const char *serial, const char *userName,
                                     const char *password);
    static int setSendBuf_TestUpdate(cumulet::RequestBody *body, const APPUpdate &application,
                                     const PicUpdate *pictures, int pictureCount);
    static int setSendBuf_PswRestore(cumulet::RequestBody *body, const char *userName, const char *newPassword);
    static int setSendBuf_CheckUser(cumulet::RequestBody *body, const char *userName);
    static int setSendBuf_Copy_DevInfo(cumulet::RequestBody *body, const char *serial, const char *sourceUser,
                                       const char *destinationUser, const char *deviceName);
    // The raw body of 5160: the count, then the serials that fit the 8192-byte frame.
    static void Set_SendBuf_GetDeviceState(cumulet::RequestBody *body, const char *const *serials, int count);

    // Reply readers, on a zero-filled receive buffer as connServer leaves it.
    static int Trans_GetDeviceState(const char *reply);                                     // 5020
    static int TransToInfo_By_UserName(const char *reply, UserInfo *devices);                 // 5030
    static int Trans_TestUpdate(const char *reply, APPUpdate *application, PicUpdate *pictures,
                                int pictureCount);                                            // 5110
    static int Trans_GetDevicesState(const char *reply, const char *const *serials, int count,
                                     char *states);                                           // 5160

private:
    int commonOperation(int32_t msgCode, Encrypt_Level base, int built, const cumulet::RequestBody &body);

    char m_server[256];
    int m_port;
};

// The one manager behind the exported functions.
extern CUMULET_API CGetinfoManager g_manager;
