#include "TulmoClient.h"

int Tulmo_Client_CheckAppUpdate(tagTulmo_AppUpdateInfo *)
{
    return Tulmo_Err_NotSupported;
}
