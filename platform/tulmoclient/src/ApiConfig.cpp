// Device configuration records and the device status requests: each answer reaches the caller
// as its message, with the caller's buffer filled first; offline devices answer at once.
#include "CLibrary.h"
#include "ConfigTypes.h"
#include "DeviceAccountRecords.h"
#include "DeviceConfigRecords.h"
#include "EncodeChannelKind.h"
#include "LinkAnswers.h"
#include "LinkProtocol.h"
#include "TestSwitches.h"

namespace {

// Record types as they travel in GetConfig and SetConfig; the ones named here need handling beyond
// a plain read or save.
constexpr int NetworkType = 2;
constexpr int EncodeType = 41;
constexpr int RemoteSearchType = 65;
constexpr int WifiNetworksType = 22;
constexpr int WifiNetworksSize = 4484;
constexpr int BitRateValues = 6;

// Goes through long so that a negative result survives in the unsigned field: -1 becomes the
// largest unsigned long, and a cast back to long gives -1 again.
unsigned long asP8(int value)
{
    return static_cast<unsigned long>(static_cast<long>(value));
}

// The format of a stream of one channel inside a caller's encode record: the element the stream
// pages edit, a digital channel's remote element included. Empty when the record has none.
QByteArray streamFormat(const char *encode, int recordChannel, int stream)
{
    // Nothing here checks a size: encode must point at a whole ENCODE_CONFIG_INFO. The format is
    // returned as a copy, so the record may go away afterwards.
    const auto *record = reinterpret_cast<const ENCODE_CONFIG_INFO *>(encode);
    // A negative channel, as a request for the whole device may carry, reads the first element.
    const int channel = qMax(0, recordChannel);
    const SDK_CONFIG_ENCODE *entry =
        tarvik::encode::streamElement(*record, channel, tarvik::encode::digitalSubIndex(*record, channel));
    if (!entry)
        return QByteArray();
    const SDK_VIDEO_FORMAT &format = stream == 0 ? entry->main[0].video : entry->extra[0].video;
    return QByteArray(reinterpret_cast<const char *>(&format), int(sizeof(format)));
}

// Asks the device for the bit rates one video format allows and posts them as a message of kind
// `sub`. It serves both the explicit query and the follow-up of an encode read, which expect
// stream and current rate in different fields.
void queryBitRates(CLibrary *lib, long device, int channel, int stream, const QByteArray &format, int sub)
{
    lib->link().request(device, tlink::BitRates, CPayloadWriter().i32(channel).i32(stream).bytes(format).data(),
                        [lib, device, channel, stream, sub](int result, CPayloadReader &reader) {
                            // Six zeros of four bytes, 24 bytes in all, stand in when the answer
                            // fails, so the message has a payload of full size either way.
                            QByteArray values(BitRateValues * 4, '\0');
                            int current = 0;
                            if (result > 0) {
                                CPayloadWriter out;
                                for (int i = 0; i < BitRateValues; ++i)
                                    out.i32(reader.i32());
                                // The seventh number has to be read after the six values, in the
                                // order the device writes them. ok() is asked once after all
                                // seven, and a short answer then discards the values already read.
                                current = reader.i32();
                                if (reader.ok())
                                    values = out.data();
                                else
                                    result = Tulmo_Err_Unknown;
                            }
                            CMessage m;
                            m.kind = Tulmo_Msg_Config;
                            m.sub = sub;
                            m.device = device;
                            m.p4 = channel;
                            m.setPayload6(values);
                            // A follow-up of an encode read tells its stream in p8, which leaves
                            // no field for the result, so a failure shows there only as zeros. The
                            // explicit query has the stream in p5 and in p8 the current rate, or
                            // the result when it failed.
                            if (sub == Tulmo_Cfg_QualifiedRate) {
                                m.p8 = asP8(stream);
                            } else {
                                m.p5 = stream;
                                m.p8 = asP8(result > 0 ? current : result);
                            }
                            lib->post(std::move(m));
                        });
}

// Returns at once. The buffer is filled when the answer's message is delivered, so it must stay
// valid until then, unlike the one of readConfigSync.
void readConfig(CLibrary *lib, long device, int channel, int type, char *buffer, int length, int extra)
{
    lib->link().request(device, tlink::GetConfig, CPayloadWriter().i32(type).i32(channel).i32(extra).data(),
                        [lib, device, channel, type, buffer, length, extra](int result, CPayloadReader &reader) {
                            QByteArray record;
                            if (result > 0) {
                                // The limit is the largest payload rather than the caller's
                                // length: a record longer than the buffer is still read whole,
                                // then cut for the copy.
                                record = reader.bytes(tlink::MaxPayload);
                                if (!reader.ok())
                                    result = Tulmo_Err_Unknown;
                            }
                            // Never past the length the caller gave.
                            const QByteArray written = record.left(length);
                            // A record of 5,000 bytes into a buffer of 4,484 fills all of it and
                            // reports 4,484 in p7; one of 100 bytes reports 100 and leaves the
                            // rest of the buffer as it was. After a failure the record is empty,
                            // p7 starts at 0 and nothing is copied.
                            CMessage m;
                            m.kind = Tulmo_Msg_Config;
                            m.sub = Tulmo_Cfg_Read;
                            m.device = device;
                            m.p4 = channel;
                            m.p5 = type;
                            m.p6 = buffer;
                            m.p7 = CMessage::number(written.size());
                            // The recorder's searches report as the device's, and tell their kind by
                            // the length: -1 for a channel's, the list's size for a protocol search.
                            if (type == RemoteSearchType) {
                                m.p4 = -1;
                                m.p7 = CMessage::number(extra == -1 ? -1 : int(Tulmo_RemoteSearchListSize));
                            }
                            m.p8 = asP8(result);
                            m.fillTarget = buffer;
                            m.fillData = written;
                            lib->post(std::move(m));
                            // The encode pages expect the allowed bit rates of both streams next.
                            if (type == EncodeType && result > 0 && record.size() == int(sizeof(ENCODE_CONFIG_INFO))) {
                                // Works on the full record, not on the part cut to the caller's
                                // length. These requests start after the record's message is
                                // posted, so the pages get the record before its rates.
                                for (int stream = 0; stream < 2; ++stream) {
                                    const QByteArray format = streamFormat(record.constData(), channel, stream);
                                    if (!format.isEmpty())
                                        queryBitRates(lib, device, channel, stream, format, Tulmo_Cfg_QualifiedRate);
                                }
                            }
                        });
}

// Waits for the device's answer and copies straight into the buffer on the calling thread. It
// posts no message and does not ask for bit rates after an encode record.
int readConfigSync(CLibrary &lib, long device, int channel, int type, char *buffer, int length, int extra)
{
    QByteArray answer;
    int result = lib.link().requestSync(device, tlink::GetConfig,
                                        CPayloadWriter().i32(type).i32(channel).i32(extra).data(), &answer);
    // A refusal goes back unchanged, before the payload is looked at, and the buffer stays
    // untouched.
    if (result <= 0)
        return result;
    CPayloadReader reader(answer);
    const QByteArray record = reader.bytes(tlink::MaxPayload);
    if (!reader.ok())
        return Tulmo_Err_Unknown;
    // The shorter of the two lengths is copied. The return value is the device's result, not the
    // number of bytes, so a caller cannot tell from it that the record was cut.
    std::memcpy(buffer, record.constData(), size_t(qMin(length, record.size())));
    return result;
}

// Posts the answer of a status request that writes into a caller's buffer of `size` bytes.
void postBufferAnswer(CLibrary *lib, int sub, long device, int result, char *buffer, const QByteArray &filled)
{
    CMessage m;
    m.kind = Tulmo_Msg_Config;
    m.sub = sub;
    m.device = device;
    m.p5 = result;
    m.p6 = buffer;
    // After a failure the buffer keeps its contents; p6 still names it, so the receiver can match
    // the message to its request.
    if (result > 0) {
        m.fillTarget = buffer;
        m.fillData = filled;
    }
    lib->post(std::move(m));
}

} // namespace

// The return value only tells the device's state at the time of the call; the outcome of the read
// comes in the Tulmo_Cfg_Read message.
int Tulmo_Client_GetDeviceConfig(long device, int channel, int type, char *buffer, int length, int extra)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!buffer || length <= 0)
        return Tulmo_Err_InvalidParam;
    // An unknown device ends here and gets no message. Any other state, offline included, goes on
    // to the link, so that the caller who waits for a message receives one.
    const int ready = lib->readiness(device);
    if (ready == Tulmo_Err_DeviceNotExist)
        return ready;
    readConfig(&*lib, device, channel, type, buffer, length, extra);
    return ready;
}

// The waiting form of Tulmo_Client_GetDeviceConfig: the record is in the buffer when this returns
// a positive result.
int Tulmo_Client_GetDeviceConfig_V2(long device, int channel, int type, char *buffer, int length, int extra)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!buffer || length <= 0)
        return Tulmo_Err_InvalidParam;
    const int ready = lib->readiness(device);
    // Any state that is not ready ends the call here, since the return value is the only answer
    // this form gives.
    if (ready <= 0)
        return ready;
    return readConfigSync(*lib, device, channel, type, buffer, length, extra);
}

namespace {

// What a save puts on the link for a length handed over.
int wireLength(int type, int length)
{
    // Only a type 57 save with exactly the size of _USER_INFO is widened to _CONF_MODIFYUSER; the
    // caller's buffer must then really hold the larger record, because that many bytes are read
    // from it. Every other length goes out as given.
    return type == 57 && length == int(sizeof(_USER_INFO)) ? int(sizeof(_CONF_MODIFYUSER)) : length;
}

} // namespace

// Queues the save and returns the device's state. Whether the device took the record is told later
// by a Tulmo_Cfg_Saved message, with the result in p6.
int Tulmo_Client_SetDeviceConfig(long device, int channel, int type, char *buffer, int length)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    // Keeps the record below the link's largest payload, with 64 bytes left for the fields sent
    // along with it: 16,777,216 - 64 = 16,777,152 bytes at most.
    if (!buffer || length <= 0 || length > tlink::MaxPayload - 64)
        return Tulmo_Err_InvalidParam;
    const int ready = lib->readiness(device);
    if (ready == Tulmo_Err_DeviceNotExist)
        return ready;
    // The record is taken now: the caller's buffer need only last for the call. A change of a
    // user is handed over with the length of a user entry; the caller's buffer holds the whole.
    const QByteArray record(buffer, wireLength(type, length));
    // The completion may run after this call has returned and `lib` is gone, so it captures the
    // library itself.
    CLibrary *library = &*lib;
    const CLinkCompletion saved = [library, device, channel, type](int result, CPayloadReader &) {
        CMessage m;
        m.kind = Tulmo_Msg_Config;
        m.sub = Tulmo_Cfg_Saved;
        m.device = device;
        m.p4 = channel;
        m.p5 = type;
        m.p6 = CMessage::number(result);
        library->post(std::move(m));
    };
    // Built once for both ways of sending. They differ only in that the port change also tells the
    // link the new port, and that one is read from the record only when its size is exactly
    // NET_CONFIG_INFO.
    const QByteArray payload = CPayloadWriter().i32(type).i32(channel).bytes(record).data();
    // The device's own TCP port lives in its network record: a new one is followed.
    if (type == NetworkType && record.size() == int(sizeof(NET_CONFIG_INFO)))
        library->link().requestPortChange(device, reinterpret_cast<const NET_CONFIG_INFO *>(record.constData())->tcpPort,
                                          tlink::SetConfig, payload, saved);
    else
        library->link().request(device, tlink::SetConfig, payload, saved);
    return ready;
}

// Waits for the device and returns its result, with no message posted. The bytes are cut by the
// same wireLength rule as in the queued save, so both forms send the same record; a network record
// goes as a plain request here.
int Tulmo_Client_SetDeviceConfig_V2(long device, int channel, int type, char *buffer, int length)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!buffer || length <= 0 || length > tlink::MaxPayload - 64)
        return Tulmo_Err_InvalidParam;
    const int ready = lib->readiness(device);
    if (ready <= 0)
        return ready;
    return lib->link().requestSync(
        device, tlink::SetConfig,
        CPayloadWriter().i32(type).i32(channel).bytes(QByteArray(buffer, wireLength(type, length))).data());
}

// Blocks until the device answers, then reports the result twice: as the return value and in p5 of
// a message. Calls turned away before the request, for a bad parameter or a device that is not
// ready, post nothing.
int Tulmo_Client_SetDeviceConfigByFunction(long device, int channel, int function, void *buffer, int extra,
                                           int length, const char *text)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    // A null buffer is allowed when length is 0, for functions that carry no data. The text may be
    // null too and is then sent as an empty one; 1,024 characters pass, 1,025 are refused.
    if ((!buffer && length > 0) || length < 0 || length > tlink::MaxPayload - 1024
        || (text && std::strlen(text) > 1024))
        return Tulmo_Err_InvalidParam;
    const int ready = lib->readiness(device);
    if (ready <= 0)
        return ready;
    // The caller learns the device's answer (a decoder refuses a split it cannot show); 4/9
    // still follows for those that listen.
    const QByteArray data(static_cast<const char *>(buffer), length);
    const int result = lib->link().requestSync(
        device, tlink::ConfigByFunction,
        CPayloadWriter().i32(function).i32(channel).i32(extra).bytes(data).bytes(QByteArray(text ? text : "")).data());
    CMessage m;
    m.kind = Tulmo_Msg_Config;
    m.sub = Tulmo_Cfg_FunctionSaved;
    m.device = device;
    m.p4 = function;
    m.p5 = result;
    lib->post(std::move(m));
    return result;
}

// The two channels have different jobs: `channel` goes to the device and back in the message,
// while `recordChannel` picks the element inside the caller's record. The rates arrive in a
// Tulmo_Cfg_BitRates message.
int Tulmo_Client_GetDeviceEncodeConfigBitRateValue(long device, int channel, char *encode, int recordChannel,
                                                   int stream, int *)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    // Record channels run from 0 to 63 and streams are 0 for main and 1 for extra. The check comes
    // before streamFormat, which would take a negative channel as the first and any other stream
    // as the extra one.
    if (!encode || recordChannel < 0 || recordChannel > 63 || stream < 0 || stream > 1)
        return Tulmo_Err_InvalidParam;
    const int ready = lib->readiness(device);
    if (ready == Tulmo_Err_DeviceNotExist)
        return ready;
    // The format is copied out before the request starts, so the caller's record need only last
    // for this call.
    const QByteArray format = streamFormat(encode, recordChannel, stream);
    if (format.isEmpty())
        return Tulmo_Err_InvalidParam;
    queryBitRates(&*lib, device, channel, stream, format, Tulmo_Cfg_BitRates);
    return ready;
}

int Tulmo_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(long device, int channel, char *encode,
                                                                 int recordChannel, char *, int stream, int *values)
{
    TULMO_ENTRY_GUARD();
    // The choices follow the stream's new format, which the caller's record already holds.
    return Tulmo_Client_GetDeviceEncodeConfigBitRateValue(device, channel, encode, recordChannel, stream, values);
}

// No length is passed in, so the buffer must have room for 4,484 bytes until the answer arrives.
// The list comes as an ordinary Tulmo_Cfg_Read message with type 22 in p5.
int Tulmo_Client_SearchWifiDevices(long device, int channel, char *buffer)
{
    TULMO_ENTRY_GUARD();
    return Tulmo_Client_GetDeviceConfig(device, channel, WifiNetworksType, buffer, WifiNetworksSize, -1);
}

namespace {

// Channel names and digital-channel status: records of one size per channel into the caller's
// buffer, never more than it holds.
int requestChannelRecords(long device, char *buffer, quint16 command, int slotSize, int maxRecord, int bufferSize,
                          int sub)
{
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!buffer)
        return Tulmo_Err_InvalidParam;
    const int ready = lib->readiness(device);
    if (ready == Tulmo_Err_DeviceNotExist)
        return ready;
    CLibrary *library = &*lib;
    library->link().request(
        device, command, QByteArray(),
        [library, device, buffer, slotSize, maxRecord, bufferSize, sub](int result, CPayloadReader &reader) {
            QByteArray records;
            if (result > 0) {
                // Success gives a buffer of the full bufferSize, zeroed where no channel wrote, so
                // an empty array can only mean a malformed answer. The caller's buffer must
                // therefore hold bufferSize bytes, however few channels the device has.
                records = tlink::readChannelRecords(reader, slotSize, maxRecord, bufferSize);
                if (records.isEmpty())
                    result = Tulmo_Err_Unknown;
            }
            postBufferAnswer(library, sub, device, result, buffer, records);
        });
    return ready;
}

} // namespace

int Tulmo_Client_GetChannelName(long device, char *buffer)
{
    TULMO_ENTRY_GUARD();
    // A name must end inside its 64 bytes: a longer one makes the answer malformed.
    return requestChannelRecords(device, buffer, tlink::ChannelNames, Tulmo_ChannelNameSize, Tulmo_ChannelNameSize - 1,
                                 Tulmo_ChannelNameBufferSize, Tulmo_Cfg_ChannelNames);
}

// Here a record may fill its slot to the last byte: it is binary and needs no terminator, unlike a
// channel name.
int Tulmo_Client_GetDecoderStatus(long device, char *buffer)
{
    TULMO_ENTRY_GUARD();
    return requestChannelRecords(device, buffer, tlink::DecoderStatus, Tulmo_DecoderStatusRecordSize,
                                 Tulmo_DecoderStatusRecordSize, Tulmo_DecoderStatusBufferSize,
                                 Tulmo_Cfg_DecoderStatus);
}

// Takes no buffer: the answer goes into the status record the library holds for the device, and
// the message tells when it is there. A failed or malformed answer leaves the earlier contents in
// place.
int Tulmo_Client_GetOemDeviceStatusInfo(long device)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    const int ready = lib->readiness(device);
    if (ready == Tulmo_Err_DeviceNotExist)
        return ready;
    CLibrary *library = &*lib;
    // Fetched now and kept by the completion, so the record must stay where it is until the
    // message has been delivered.
    Tulmo_OemDeviceStatusInfo *status = library->oemStatus(device);
    library->link().request(device, tlink::OemStatus, QByteArray(),
                            [library, device, status](int result, CPayloadReader &reader) {
                                // Filled apart from the shared record, so that a half-read answer
                                // never reaches it; reading first and checking below does no harm
                                // for that reason.
                                Tulmo_OemDeviceStatusInfo fresh;
                                std::memset(&fresh, 0, sizeof(fresh));
                                fresh.connections = reader.i32();
                                // One byte less than the field, so the copy fits and the zero from
                                // the memset above still ends the longest version text.
                                const QByteArray version = reader.bytes(int(sizeof(fresh.version)) - 1);
                                std::memcpy(fresh.version, version.constData(), size_t(version.size()));
                                CMessage m;
                                m.kind = Tulmo_Msg_Config;
                                m.sub = Tulmo_Cfg_OemStatus;
                                m.device = device;
                                m.p5 = result;
                                if (result > 0 && reader.ok()) {
                                    // The program reads this record on its own thread: write it there.
                                    m.fillTarget = reinterpret_cast<char *>(status);
                                    m.fillData = QByteArray(reinterpret_cast<const char *>(&fresh), int(sizeof(fresh)));
                                }
                                library->post(std::move(m));
                            });
    return ready;
}
