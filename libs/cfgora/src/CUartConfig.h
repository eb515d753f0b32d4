#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Serial ports.
class CUartConfig final : public CConfigBase
{
public:
    explicit CUartConfig(CConfigManagerBase *parent);

    int GetUartConfigInfo(UART_CONFIG_INFO *info);
    int SaveUartConfigInfo(UART_CONFIG_INFO *info);
};
