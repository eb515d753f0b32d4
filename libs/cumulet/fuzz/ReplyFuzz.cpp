// Fuzzes what the library reads from a cloud server: the input stands in the zero-filled
// receive buffer as the exchange leaves it, and goes through the common check, the readers of
// the device state, device list, update check and device states, and the handshake transform.
#include "CGetinfoManager.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

template <size_t N>
bool terminated(const char (&field)[N])
{
    return std::memchr(field, 0, N) != nullptr;
}

// A field the reader filled must end with a zero byte.
void expect(bool condition)
{
    if (!condition)
        __builtin_trap();
}

const char *const kSerials[] = {"SN1", "SN2", "0123456789012345678901234567890", "01234567890123456789012345678901",
                                ""};
constexpr int kSerialCount = sizeof(kSerials) / sizeof(kSerials[0]);
constexpr int kPictureCount = 3;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace cumulet;
    // At most kReceiveBufferSize - 1 bytes arrive; the last byte stays zero.
    std::unique_ptr<char[]> reply(new char[kReceiveBufferSize]());
    std::memcpy(reply.get(), data, size < size_t(kReceiveBufferSize - 1) ? size : size_t(kReceiveBufferSize - 1));

    const int common = CGetinfoManager::paserRecvBuf(reply.get());
    expect(common == 1 || common == kCloudUnexpectedReply || (common <= -21 && common >= -31));

    const int state = CGetinfoManager::Trans_GetDeviceState(reply.get());
    expect(state >= -1 && state <= 1);

    std::unique_ptr<UserInfo[]> devices(new UserInfo[kMaxDevices]());
    const int count = CGetinfoManager::TransToInfo_By_UserName(reply.get(), devices.get());
    expect(count >= -22 && count <= kMaxDevices);
    for (int i = 0; i < count; ++i)
        expect(terminated(devices[i].DeviceID) && terminated(devices[i].Alias) && terminated(devices[i].LoginName) &&
               terminated(devices[i].LoginPsw));

    std::unique_ptr<APPUpdate> application(new APPUpdate());
    std::unique_ptr<PicUpdate[]> pictures(new PicUpdate[kPictureCount]());
    if (CGetinfoManager::Trans_TestUpdate(reply.get(), application.get(), pictures.get(), kPictureCount) == kCloudOk) {
        expect(application->AppSignUpdate == 0 || application->AppSignUpdate == 1);
        expect(terminated(application->AppVision) && terminated(application->AppDownPath) &&
               terminated(application->AppUpdateTip));
        for (int i = 0; i < kPictureCount; ++i)
            expect(terminated(pictures[i].PicName) && terminated(pictures[i].PicTime) &&
                   terminated(pictures[i].PicDownPath));
    }

    char states[kSerialCount];
    std::memset(states, 0xFF, sizeof(states));
    CGetinfoManager::Trans_GetDevicesState(reply.get(), kSerials, kSerialCount, states);

    ENCRYPT_PACKET packet;
    CEncryptPro::Decode(reply.get(), &packet);
    return 0;
}
