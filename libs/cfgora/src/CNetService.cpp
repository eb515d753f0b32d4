#include "CNetService.h"

#include <cstring>

// One device record of a service: its command and size, where the kept copy lies (in the
// NET_SERVICE_INFO layout) and where it lies in a one-service buffer.
struct CNetService::Part {
    long command = 0;
    long size = 0;
    int cacheAt = -1;          // -1: read straight into the buffer, never kept
    int bufferAt = 0;
    long keptSize = 0;         // 0: the whole record is kept
    constexpr long kept() const { return keptSize ? keptSize : size; }
};

namespace {

using Part = CNetService::Part;

enum {
    kWifiScan = 67,
    kServiceTypes = CFGORA_FUNC_NET_SERVICES_SIZE,   // types 0..56 have an ability byte
    kTypeFtpFirstPart = 1001,
    kPlatformFlagByte = 81,                          // of the ability record
};
constexpr int kNotKept = -1;
// Devices built before this day have no command-37 record of type 13.
constexpr char kType13RecordsSince[] = "20120622";

enum class Shape {
    Plain,
    BuildDateFirst,   // byte 0: built late enough and the first record read; the second always read
    AbilityFlag,      // byte 0: the platform ability byte
    OptionalSecond,   // byte 0: the second record read; a refused second record still succeeds
    TwoRecords,       // only a negative first answer ends the read
};

struct ServiceType {
    int type;
    Shape shape;
    Part reads[2];
    Part writes[2];
    bool ownSaveOnly = false;   // written by its one-type save, left out of the all-services save
};

// Reads: command, size, kept at, in the buffer at. An empty reads or writes list refuses.
constexpr ServiceType kServices[] = {
    {0, Shape::Plain, {{36, 516, 196}}, {{36, 516, 196}}},
    {2, Shape::Plain, {{38, 1680, 1036}}, {{38, 1680, 1036}}},
    {3, Shape::Plain, {{39, 716, 2716}}, {{39, 716, 2716}}},
    {4, Shape::Plain, {{40, 208, 3432}}, {}},
    {5, Shape::Plain, {{41, 216, 3640}}, {{41, 216, 3640}}},
    {6, Shape::Plain, {{42, 212, 3856}}, {{42, 212, 3856}}},
    {8, Shape::Plain, {{57, 1720, 4068}}, {{57, 1720, 4068}}},
    {9, Shape::Plain, {{59, 472, 5996}}, {{59, 472, 5996}}},
    {10, Shape::Plain, {{60, 208, 5788}}, {{60, 208, 5788}}},
    {11, Shape::Plain, {{65, 16, 6468}}, {{65, 16, 6468}}},
    {12, Shape::Plain, {{44, 472, 6484}}, {{44, 472, 6484}}},
    {13, Shape::BuildDateFirst, {{37, 165, 6956, 1}, {66, 284, 7124, 168}}, {{37, 165, 6956, 1}, {66, 284, 7124, 168}}},
    {14, Shape::Plain, {{69, 1380, 7408}}, {{69, 1380, 7408}}},
    {16, Shape::Plain, {{72, 80, kNotKept}}, {}},
    {17, Shape::Plain, {{73, 336, kNotKept}}, {}},
    {18, Shape::Plain, {{74, 336, kNotKept}}, {}},
    {19, Shape::Plain, {{81, 412, 8788}}, {{81, 412, 8788}}},
    {20, Shape::Plain, {{75, 56, 140}}, {}},
    {21, Shape::Plain, {{76, 140, 0}}, {}},
    {22, Shape::Plain, {{104, 264, 9200}}, {{104, 264, 9200}}},
    {23, Shape::Plain, {{110, 144, 9464}}, {}},
    {24, Shape::Plain, {{113, 140, kNotKept}}, {}},
    {25, Shape::Plain, {{122, 84, 9608}}, {{122, 84, 9608}}},
    {26, Shape::AbilityFlag, {{126, 208, 9692, 4}}, {}},
    {28, Shape::Plain, {{137, 9064, 12004}}, {{137, 9064, 12004}}, true},
    {29, Shape::OptionalSecond, {{138, 224, 21068, 4}, {160, 4, 21292, 228}}, {{138, 224, 21068}}},
    {32, Shape::Plain, {{143, 228, 21296}}, {}},
    {33, Shape::Plain, {{144, 352, kNotKept}}, {}},
    {35, Shape::Plain, {{158, 392, 25260}}, {{158, 392, 25260}}},
    {36, Shape::Plain, {{159, 1972, 21524}}, {}},
    {37, Shape::Plain, {{163, 1112, 23496}}, {}},
    {45, Shape::Plain, {{231, 168, 25092}}, {{231, 168, 25092}}},
    {kTypeFtpFirstPart, Shape::Plain, {{15, 324, 712}}, {}},
    {1003, Shape::Plain, {{136, 2056, 9900}}, {}},
    {1004, Shape::Plain, {{138, 224, 21068}}, {}},
    {1005, Shape::Plain, {{160, 4, 21292}}, {{160, 4, 21292}}},
    {1006, Shape::Plain, {}, {{134, 716, 2716}}},
    {1007, Shape::Plain, {}, {{195, 472, 6484}}},
    {-1004, Shape::TwoRecords, {{136, 2056, 9900, 48, 48}, {135, 48, 11956}}, {}},
};

constexpr bool partsFit()
{
    for (const ServiceType &s : kServices) {
        for (const Part *parts : {s.reads, s.writes}) {
            for (int i = 0; i < 2; ++i) {
                const Part &p = parts[i];
                if (p.command && p.cacheAt != kNotKept
                    && (p.cacheAt < 0 || p.cacheAt + p.kept() > static_cast<long>(sizeof(NET_SERVICE_INFO))))
                    return false;
            }
        }
    }
    return true;
}
static_assert(partsFit(), "every kept record lies inside NET_SERVICE_INFO");

const ServiceType *findService(int type)
{
    for (const ServiceType &s : kServices) {
        if (s.type == type)
            return &s;
    }
    return nullptr;
}

bool readable(const ServiceType *s)
{
    return s && s->reads[0].command != 0;
}

bool writable(const ServiceType *s)
{
    return s && s->writes[0].command != 0;
}

} // namespace

CNetService::CNetService(CConfigManagerBase *parent)
    : m_cache(sizeof(NET_SERVICE_INFO), 0)
{
    SetParent(parent);
}

int CNetService::GetNetServiceInfo(char *info, int serviceType)
{
    if (serviceType == -1)
        return GetAllNetServiceInfo(reinterpret_cast<NET_SERVICE_INFO *>(info));
    return GetOneNetServiceInfo(info, serviceType);
}

int CNetService::SaveNetServiceInfo(char *info, int serviceType)
{
    if (serviceType == -1)
        return SaveAllNetServiceInfo(reinterpret_cast<NET_SERVICE_INFO *>(info));
    return SaveOneNetServiceInfo(info, serviceType);
}

int CNetService::SearchDevice(SDK_NetWifiDeviceAll *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    return GetConfigInfo(kWifiScan, Bytes(*info), sizeof(*info), -1, nullptr);
}

int CNetService::read(const Part &part, char *to)
{
    const int result = GetConfigInfo(part.command, to, part.size, -1, nullptr);
    if (result > 0 && part.cacheAt != kNotKept)
        std::memcpy(m_cache.data() + part.cacheAt, to, static_cast<size_t>(part.kept()));
    return result;
}

int CNetService::writeChanged(const Part &part, char *from)
{
    if (std::memcmp(from, m_cache.data() + part.cacheAt, static_cast<size_t>(part.size)) == 0)
        return CFGORA_OK;
    return SaveConfigInfo(part.command, from, part.size, -1, nullptr);
}

bool CNetService::offered(int serviceType)
{
    const SDK_SystemFunction *function = GetSystemFunction();
    return function && function->ability[CFGORA_FUNC_NET_SERVICES + serviceType] != 0;
}

bool CNetService::hasType13Records()
{
    char built[96];
    GetSoftBuildText(built, sizeof(built), false);
    return std::strcmp(built, kType13RecordsSince) >= 0;
}

int CNetService::GetOneNetServiceInfo(char *buffer, int serviceType)
{
    const ServiceType *s = findService(serviceType);
    if (!buffer || !readable(s))
        return CFGORA_ERR_LOGIN_OR_RECORD;
    const Part &first = s->reads[0];
    const Part &second = s->reads[1];
    int result;
    switch (s->shape) {
    case Shape::Plain:
        break;
    case Shape::BuildDateFirst:
        buffer[0] = 0;
        if (hasType13Records()) {
            result = read(first, buffer + first.bufferAt);
            if (result <= 0)
                return result;
            buffer[0] = 1;
        }
        return read(second, buffer + second.bufferAt);
    case Shape::AbilityFlag: {
        result = read(first, buffer + first.bufferAt);
        const SDK_SystemFunction *function = GetSystemFunction();
        if (result > 0)
            buffer[0] = static_cast<char>(function ? function->ability[kPlatformFlagByte] : 0);
        return result;
    }
    case Shape::OptionalSecond:
        buffer[0] = 0;
        result = read(first, buffer + first.bufferAt);
        if (result <= 0)
            return result;
        result = read(second, buffer + second.bufferAt);
        buffer[0] = result > 0;
        return result > 0 ? result : CFGORA_OK;
    case Shape::TwoRecords:
        result = read(first, buffer + first.bufferAt);
        if (result < 0)
            return result;
        return read(second, buffer + second.bufferAt);
    }
    return read(first, buffer + first.bufferAt);
}

int CNetService::SaveOneNetServiceInfo(char *buffer, int serviceType)
{
    const ServiceType *s = findService(serviceType);
    if (!buffer || !writable(s))
        return CFGORA_ERR_LOGIN_OR_RECORD;
    int result = CFGORA_OK;
    for (const Part &part : s->writes) {
        if (!part.command)
            break;
        result = writeChanged(part, buffer + part.bufferAt);
        if (result <= 0)
            return result;
    }
    return result;
}

int CNetService::GetAllNetServiceInfo(NET_SERVICE_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    char *records = reinterpret_cast<char *>(info->records);
    const auto readInPlace = [&](const Part &part) { return read(part, records + part.cacheAt); };
    int result = CFGORA_ERR_LOGIN_OR_RECORD;
    for (int type = 0; type < kServiceTypes; ++type) {
        const ServiceType *s = findService(type);
        // Records that are never kept have no place in the record.
        if (!offered(type) || !readable(s) || s->reads[0].cacheAt == kNotKept)
            continue;
        if (type == 2)
            readInPlace(findService(kTypeFtpFirstPart)->reads[0]);
        const Part &first = s->reads[0];
        const Part &second = s->reads[1];
        switch (s->shape) {
        case Shape::BuildDateFirst:
            if (hasType13Records())
                readInPlace(first);
            result = readInPlace(second);
            break;
        case Shape::OptionalSecond: {
            result = readInPlace(first);
            // A device without the second record still has the service.
            const int optional = readInPlace(second);
            if (optional > 0)
                result = optional;
            break;
        }
        case Shape::TwoRecords:
            readInPlace(first);
            result = readInPlace(second);
            break;
        case Shape::Plain:
        case Shape::AbilityFlag:
            result = readInPlace(first);
            break;
        }
    }
    return result;
}

int CNetService::SaveAllNetServiceInfo(NET_SERVICE_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    char *records = reinterpret_cast<char *>(info->records);
    int result = CFGORA_OK;
    for (int type = 0; type < kServiceTypes; ++type) {
        const ServiceType *s = findService(type);
        if (!offered(type) || !writable(s) || s->ownSaveOnly)
            continue;
        for (const Part &part : s->writes) {
            if (!part.command)
                break;
            const int answer = writeChanged(part, records + part.cacheAt);
            if (answer <= 0)
                return answer;
            result = answer;
        }
    }
    return result;
}
