#pragma once
// Recursive locks and the one allocator every part of the library goes through.
#include <pthread.h>

#include "LentiqExport.h"

LENTIQ_EXTERN_C_BEGIN

typedef pthread_mutex_t VRLock;

// Makes a recursive lock; 0 on success.
LENTIQ_API int VRLock_Create(VRLock *lock);
LENTIQ_API int VRLock_Lock(VRLock *lock);
LENTIQ_API int VRLock_UnLock(VRLock *lock);
LENTIQ_API int VRLock_Destroy(VRLock *lock);

// Plain allocation; null for a size below 0.
LENTIQ_API void *VR_Malloc(int size);
LENTIQ_API void VR_Free(void *p);

LENTIQ_EXTERN_C_END
