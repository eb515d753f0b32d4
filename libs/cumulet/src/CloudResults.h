// Result codes of the cloud exchange, and the table that turns a server's reply into them.
#pragma once

#include <cstdint>

namespace cumulet {

enum CloudCode : int {
    kCloudOk = 0,
    kCloudBadPacket = -1,       // the server's challenge is not a challenge packet
    kCloudNoSocket = -3,
    kCloudSendFailed = -5,
    kCloudUnexpectedReply = -6,
    kCloudNotConnected = -9,
    kCloudUnresolved = -11,
    kCloudSilent = -12,
    kCloudHandshakeFailed = -30,
    kCloudRequestTooLarge = -40, // refused before any connection: the request exceeds its buffer
    kCloudNoMemory = -41,        // the operation's buffers could not be allocated
    kCloudNullText = -100,       // a null text or record argument, or a server text Init cannot hold
};

// Buffers of one operation.
constexpr int kRequestBufferSize = 1024;
constexpr int kStateRequestBufferSize = 8192; // operation 5160
constexpr int kReceiveBufferSize = 102400;
constexpr int kWorkBufferSize = 2048;         // the printed XML body, terminator included
constexpr int kMaxDevices = 100;              // devices of an account gathered by operation 5030

struct ServerResult
{
    int32_t result;
    int code;
};

// The server's Result and what an operation returns for it; any other value gives
// kUnknownServerResult.
extern const ServerResult kServerResults[];
extern const int kServerResultCount;
constexpr int kUnknownServerResult = -26;
int mapServerResult(int32_t result);

// Reply codes that the common check accepts, whatever the request was.
extern const int32_t kAcceptedReplyCodes[];
extern const int kAcceptedReplyCodeCount;
bool isAcceptedReplyCode(int32_t msgCode);

} // namespace cumulet
