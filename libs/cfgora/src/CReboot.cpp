#include "CReboot.h"

namespace {

enum { kReboot = 47 };

} // namespace

CReboot::CReboot(CConfigManagerBase *parent)
{
    SetParent(parent);
}

int CReboot::Reboot()
{
    return SaveConfigInfo(kReboot, nullptr, 0, -1, nullptr);
}
