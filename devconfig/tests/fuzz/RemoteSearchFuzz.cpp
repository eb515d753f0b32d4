// The device search's answers from arbitrary bytes: a channel answer and a device list laid over
// the input, then the rows and the records the address dialog is given. The sanitizers report any
// read or write outside the records.
#include <cstdint>
#include <cstring>
#include <memory>

#include "devconfig/channels/RemoteDeviceSearch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    auto channel = std::make_unique<SDK_CONFIG_NET_COMMON>();
    auto list = std::make_unique<SDK_NetDevList>();
    std::memset(channel.get(), 0, sizeof(*channel));
    std::memset(list.get(), 0, sizeof(*list));
    std::memcpy(channel.get(), data, size < sizeof(*channel) ? size : sizeof(*channel));
    std::memcpy(list.get(), data, size < sizeof(*list) ? size : sizeof(*list));
    // The tail of the list too, where Count reaches.
    if (size >= 8)
        std::memcpy(reinterpret_cast<char *>(list.get()) + sizeof(*list) - 4, data + 4, 4);
    for (auto rows : {tarvik::remote::channelSearchRows(reinterpret_cast<const char *>(channel.get()), sizeof(*channel)),
                      tarvik::remote::deviceListRows(reinterpret_cast<const char *>(list.get()), sizeof(*list))}) {
        for (tarvik::remote::SearchRow &row : rows) {
            // A list entry's texts reach the short record cut and terminated; a channel's record
            // goes on as the recorder sent it.
            const tagTulmo_NetworkCommon record = row.networkRecord();
            if (row.fromList
                && (strnlen(record.Name, sizeof record.Name) == sizeof record.Name
                    || strnlen(record.Mac, sizeof record.Mac) == sizeof record.Mac))
                __builtin_trap();
            (void)row.name().size();
            (void)row.mac().size();
            (void)row.serial().size();
            (void)tarvik::remote::dottedAddress(row.address()).size();
        }
    }
    return 0;
}
