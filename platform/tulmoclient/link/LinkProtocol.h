#pragma once
// The device link: TCP frames between TulmoClient and a device, and UDP frames of the LAN search.
// A frame is a fixed little-endian header and a payload:
//   u32 magic, u16 version, u16 command, u32 session, u32 sequence, u32 payload length.
// Requests carry a sequence that grows by one per request; an answer repeats its request's
// command with AnswerBit set and its sequence; device events carry sequence 0.
#include <QtGlobal>

namespace tlink {

constexpr quint32 Magic = 0x4B525654;         // "TVRK"
constexpr quint16 Version = 3;   // 2: sealed frames after the login; 3: signed, sealed proof
constexpr int HeaderSize = 20;
constexpr int MaxPayload = 16 * 1024 * 1024;  // a larger frame closes the connection
constexpr quint16 AnswerBit = 0x8000;
constexpr int NonceSize = 32;
constexpr int ClientNonceSize = 16;
constexpr int ProofSize = 32;
constexpr int MaxUser = 63;
constexpr int UpgradeChunk = 512 * 1024;

enum Command : quint16 {
    LoginStart = 1,        // text user, bytes client nonce, bytes client's X25519 key -> i32 result,
                           //   bytes nonce, device's X25519 key, salt, i32 work, bytes device key, signature
    LoginProof = 2,        // sealed under the exchange's keys: bytes proof -> i32 result, bytes confirmation
    KeepAlive = 3,         // -> i32 result
    Logout = 4,            // -> i32 result
    DeviceFacts = 5,       // -> i32 result, device facts; the first sealed request of a login
    GetConfig = 10,        // i32 type, channel, extra -> i32 result, bytes record
    SetConfig = 11,        // i32 type, channel, bytes record -> i32 result
    ConfigByFunction = 12, // i32 function, channel, extra, bytes data, text -> i32 result
    BitRates = 13,         // i32 channel, stream, bytes video format -> i32 result, i32 x6 values, i32 current
    ChannelNames = 14,     // -> i32 result, i32 count, count x bytes name
    DecoderStatus = 15,    // -> i32 result, i32 count, count x bytes status record
    OemStatus = 16,        // -> i32 result, i32 connections, text version
    Reboot = 17,           // -> i32 result; the device then drops and comes back
    SetTime = 18,          // i32 year, month, day, hour, minute, second -> i32 result
    ModifyAddress = 19,    // text ip, netmask, gateway, i32 tcp port, http port -> i32 result
    AutoAddress = 20,      // -> i32 result, bytes search record
    UpgradeBegin = 21,     // i32 kind, i64 size, bytes online record -> i32 result
    UpgradeData = 22,      // bytes chunk -> i32 result
    UpgradeEnd = 23,       // -> i32 result; progress follows as UpgradeProgress events
    LogQuery = 25,         // i32 type, i64 begin, i64 end, i32 offset, i32 limit -> i32 result, i32 total, i32 count, rows
    LogClear = 26,         // -> i32 result
    Ptz = 27,              // i32 channel, command, speed, param -> i32 result
    // Live video: StreamData events follow an opened stream until it is closed.
    StreamOpen = 30,       // i32 channel, i32 stream (0 main, 1 sub) -> i32 result, i32 stream id, i32 width, height
    StreamClose = 31,      // i32 stream id -> i32 result
    // Recordings on the device's disk; a handle reads one file (or a span of it) front to back.
    RecordSearch = 32,     // i32 channel, i64 begin, i64 end, i32 type -> i32 result, i32 count, count x entry
    RecordOpen = 33,       // i32 channel, bytes name, i64 begin, i64 end -> i32 result, i32 handle, i64 bytes,
                           //   i64 begin, i64 end (the span served, from a key frame)
    RecordRead = 34,       // i32 handle, i32 most bytes -> i32 result, bytes frames, i32 at end
    RecordSeek = 35,       // i32 handle, i64 time -> i32 result, i64 time of the key frame served next
    RecordClose = 36,      // i32 handle -> i32 result
    // Two-way audio, G.711 A-law at 8,000 samples per second.
    TalkOpen = 37,         // -> i32 result; TalkAudio events follow
    TalkSend = 38,         // bytes A-law samples -> i32 result
    TalkClose = 39,        // -> i32 result
    // Device events
    AlarmEvent = 0x4001,        // i32 kind, i32 channel, i64 time, i32 status
    UpgradeProgress = 0x4002,   // i32 stage, i32 progress, i32 result
    StreamData = 0x4003,        // i32 stream id, bytes frames in the private frame format
    TalkAudio = 0x4004,         // bytes audio frames in the private frame format
    // LAN search (UDP)
    SearchProbe = 0x0100,       // i32 search type -> bytes search record
};

// Device log rows per page of a query.
constexpr int LogPageSize = 64;
// Recordings in one search answer, and the largest read of a recording.
constexpr int MaxRecordEntries = 4096;
constexpr int MaxRecordRead = 1024 * 1024;
constexpr int MaxRecordName = 107;

} // namespace tlink
