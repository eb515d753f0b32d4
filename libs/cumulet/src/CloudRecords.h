// The challenge packet and the two frame headers of the cloud protocol. The structs are the
// host-side form; on the wire every integer is little-endian, so frames are read and written
// with the codecs below, never by copying a struct.
#pragma once

#include <cstddef>
#include <cstdint>

struct ENCRYPT_PACKET
{
    int32_t Type;
    int32_t Echo;
    int32_t Value;
    char Block[8];
    int16_t Variant;
    int16_t Level;
    int32_t Random;
};
static_assert(sizeof(ENCRYPT_PACKET) == 28, "ENCRYPT_PACKET is 28 bytes");
static_assert(offsetof(ENCRYPT_PACKET, Type) == 0, "Type at 0");
static_assert(offsetof(ENCRYPT_PACKET, Echo) == 4, "Echo at 4");
static_assert(offsetof(ENCRYPT_PACKET, Value) == 8, "Value at 8");
static_assert(offsetof(ENCRYPT_PACKET, Block) == 12, "Block at 12");
static_assert(offsetof(ENCRYPT_PACKET, Variant) == 20, "Variant at 20");
static_assert(offsetof(ENCRYPT_PACKET, Level) == 22, "Level at 22");
static_assert(offsetof(ENCRYPT_PACKET, Random) == 24, "Random at 24");

struct CloudMsgHeader
{
    int32_t Type;
    int32_t MsgCode;
    int32_t BodyLength;
    int32_t Reserved;
    ENCRYPT_PACKET Packet;
};
static_assert(sizeof(CloudMsgHeader) == 44, "CloudMsgHeader is 44 bytes");
static_assert(offsetof(CloudMsgHeader, Type) == 0, "Type at 0");
static_assert(offsetof(CloudMsgHeader, MsgCode) == 4, "MsgCode at 4");
static_assert(offsetof(CloudMsgHeader, BodyLength) == 8, "BodyLength at 8");
static_assert(offsetof(CloudMsgHeader, Reserved) == 12, "Reserved at 12");
static_assert(offsetof(CloudMsgHeader, Packet) == 16, "packet at 16");

struct CloudReplyHeader
{
    int32_t Type;
    int32_t MsgCode;
    int32_t Length;
    int32_t Result;
};
static_assert(sizeof(CloudReplyHeader) == 16, "CloudReplyHeader is 16 bytes");
static_assert(offsetof(CloudReplyHeader, Type) == 0, "Type at 0");
static_assert(offsetof(CloudReplyHeader, MsgCode) == 4, "MsgCode at 4");
static_assert(offsetof(CloudReplyHeader, Length) == 8, "Length at 8");
static_assert(offsetof(CloudReplyHeader, Result) == 12, "Result at 12");

namespace cumulet {

constexpr int32_t kPacketType = 103;
constexpr int32_t kRequestType = 102;
constexpr int32_t kReplyType = 101;

constexpr int kPacketSize = sizeof(ENCRYPT_PACKET);
constexpr int kMsgHeaderSize = sizeof(CloudMsgHeader);
constexpr int kReplyHeaderSize = sizeof(CloudReplyHeader);

// Little-endian field access; the buffers are the frames as they travel.
int32_t readInt32(const void *bytes);
int16_t readInt16(const void *bytes);
void writeInt32(void *bytes, int32_t value);
void writeInt16(void *bytes, int16_t value);

void readPacket(const void *bytes, ENCRYPT_PACKET *packet);
void writePacket(void *bytes, const ENCRYPT_PACKET &packet);
void readMsgHeader(const void *bytes, CloudMsgHeader *header);
void writeMsgHeader(void *bytes, const CloudMsgHeader &header);
void readReplyHeader(const void *bytes, CloudReplyHeader *header);
void writeReplyHeader(void *bytes, const CloudReplyHeader &header);

} // namespace cumulet
