#include "CImportConfig.h"

#include <cstring>

namespace {

constexpr long kExport = 51, kImport = 52;

} // namespace

CImportConfig::CImportConfig(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CImportConfig::GetDeviceExportConfigInfo(DEVICEIMPORTANDEXPORT_CONFIG *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    std::memset(info, 0, sizeof(*info));
    const char *version = GetSoftVirsion();
    std::memcpy(info->version, version, strnlen(version, sizeof(info->version)));
    // The device reports the data's length through the length field.
    return GetConfigInfo(kExport, info->data, sizeof(info->data), -1, &info->dataLength);
}

int CImportConfig::SaveDeviceImportConfigInfo(DEVICEIMPORTANDEXPORT_CONFIG *info)
{
    if (!info || info->dataLength > sizeof(info->data))
        return CFGORA_ERR_LOGIN_OR_RECORD;
    return SaveConfigInfo(kImport, info->data, static_cast<long>(info->dataLength), -1, nullptr);
}
