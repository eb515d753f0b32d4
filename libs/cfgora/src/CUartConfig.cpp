#include "CUartConfig.h"

namespace {

enum { kPort = 22, kFunctions = 12 };
constexpr long kPortSize = offsetof(UART_CONFIG_INFO, functionCount);
constexpr long kFunctionsSize = sizeof(UART_CONFIG_INFO) - kPortSize;
static_assert(kPortSize == 104 && kFunctionsSize == 3204, "serial port blocks");

} // namespace

CUartConfig::CUartConfig(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CUartConfig::GetUartConfigInfo(UART_CONFIG_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    const int result = GetConfigInfo(kPort, info->function, kPortSize, -1, nullptr);
    if (!ReadGood(result))
        return result;
    return GetConfigInfo(kFunctions, reinterpret_cast<char *>(&info->functionCount), kFunctionsSize, -1, nullptr);
}

// The function list is the device's own: only the port settings are written.
int CUartConfig::SaveUartConfigInfo(UART_CONFIG_INFO *info)
{
    if (!info)
        return CFGORA_ERR_LOGIN_OR_RECORD;
    return SaveConfigInfo(kPort, info->function, kPortSize, -1, nullptr);
}
