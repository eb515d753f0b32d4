#include "CUartConfig.h"

CUartConfig::CUartConfig(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CUartConfig::GetUartConfigInfo(UART_CONFIG_INFO *)
{
    return CFGORA_NOTHING_DONE;
}

int CUartConfig::SaveUartConfigInfo(UART_CONFIG_INFO *)
{
    return CFGORA_NOTHING_DONE;
}
