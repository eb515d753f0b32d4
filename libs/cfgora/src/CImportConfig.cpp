#include "CImportConfig.h"

CImportConfig::CImportConfig(CConfigManagerBase *parent)
{
    SetParent(parent);
}

// Nothing is converted yet: every operation answers 0, nothing done.
int CImportConfig::GetDeviceExportConfigInfo(DEVICEIMPORTANDEXPORT_CONFIG *)
{
    return CFGORA_NOTHING_DONE;
}

int CImportConfig::SaveDeviceImportConfigInfo(DEVICEIMPORTANDEXPORT_CONFIG *)
{
    return CFGORA_NOTHING_DONE;
}
