#pragma once
#include "CConfigBase.h"

class CConfigManagerBase;

// Export and import of the configuration.
class CImportConfig final : public CConfigBase
{
public:
    explicit CImportConfig(CConfigManagerBase *parent);

    int GetDeviceExportConfigInfo(DEVICEIMPORTANDEXPORT_CONFIG *info);
    int SaveDeviceImportConfigInfo(DEVICEIMPORTANDEXPORT_CONFIG *info);
};
