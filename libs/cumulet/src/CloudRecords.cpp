#include "CloudRecords.h"

#include <cstring>

namespace cumulet {

int32_t readInt32(const void *bytes)
{
    const auto *b = static_cast<const unsigned char *>(bytes);
    const uint32_t u = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return static_cast<int32_t>(u);
}

int16_t readInt16(const void *bytes)
{
    const auto *b = static_cast<const unsigned char *>(bytes);
    return static_cast<int16_t>(uint16_t(b[0] | b[1] << 8));
}

void writeInt32(void *bytes, int32_t value)
{
    auto *b = static_cast<unsigned char *>(bytes);
    const auto u = static_cast<uint32_t>(value);
    b[0] = u & 0xFF;
    b[1] = (u >> 8) & 0xFF;
    b[2] = (u >> 16) & 0xFF;
    b[3] = (u >> 24) & 0xFF;
}

void writeInt16(void *bytes, int16_t value)
{
    auto *b = static_cast<unsigned char *>(bytes);
    const auto u = static_cast<uint16_t>(value);
    b[0] = u & 0xFF;
    b[1] = (u >> 8) & 0xFF;
}

void readPacket(const void *bytes, ENCRYPT_PACKET *packet)
{
    const auto *b = static_cast<const unsigned char *>(bytes);
    packet->Type = readInt32(b + 0);
    packet->Echo = readInt32(b + 4);
    packet->Value = readInt32(b + 8);
    std::memcpy(packet->Block, b + 12, sizeof(packet->Block));
    packet->Variant = readInt16(b + 20);
    packet->Level = readInt16(b + 22);
    packet->Random = readInt32(b + 24);
}

void writePacket(void *bytes, const ENCRYPT_PACKET &packet)
{
    auto *b = static_cast<unsigned char *>(bytes);
    writeInt32(b + 0, packet.Type);
    writeInt32(b + 4, packet.Echo);
    writeInt32(b + 8, packet.Value);
    std::memcpy(b + 12, packet.Block, sizeof(packet.Block));
    writeInt16(b + 20, packet.Variant);
    writeInt16(b + 22, packet.Level);
    writeInt32(b + 24, packet.Random);
}

void readMsgHeader(const void *bytes, CloudMsgHeader *header)
{
    const auto *b = static_cast<const unsigned char *>(bytes);
    header->Type = readInt32(b + 0);
    header->MsgCode = readInt32(b + 4);
    header->BodyLength = readInt32(b + 8);
    header->Reserved = readInt32(b + 12);
    readPacket(b + 16, &header->Packet);
}

void writeMsgHeader(void *bytes, const CloudMsgHeader &header)
{
    auto *b = static_cast<unsigned char *>(bytes);
    writeInt32(b + 0, header.Type);
    writeInt32(b + 4, header.MsgCode);
    writeInt32(b + 8, header.BodyLength);
    writeInt32(b + 12, header.Reserved);
    writePacket(b + 16, header.Packet);
}

void readReplyHeader(const void *bytes, CloudReplyHeader *header)
{
    const auto *b = static_cast<const unsigned char *>(bytes);
    header->Type = readInt32(b + 0);
    header->MsgCode = readInt32(b + 4);
    header->Length = readInt32(b + 8);
    header->Result = readInt32(b + 12);
}

void writeReplyHeader(void *bytes, const CloudReplyHeader &header)
{
    auto *b = static_cast<unsigned char *>(bytes);
    writeInt32(b + 0, header.Type);
    writeInt32(b + 4, header.MsgCode);
    writeInt32(b + 8, header.Length);
    writeInt32(b + 12, header.Result);
}

} // namespace cumulet
