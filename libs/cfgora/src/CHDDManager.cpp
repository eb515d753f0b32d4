#include "CHDDManager.h"

CHDDManager::CHDDManager(CConfigManagerBase *parent)
{
    SetParent(parent);
}
