/*
 * Holds results armed by function name until the entry guard takes them, once each. The count
 * mirrors the size of the map and is stored under the lock after a change, so an unarmed call
 * costs one atomic read.
 */
#include "TestSwitches.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <atomic>
#include <cstring>
#include <dlfcn.h>

#include "TulmoClient.h"
#include "TulmoTest.h"

namespace {

QMutex s_lock;
QHash<QByteArray, int> s_armed;           // under s_lock
std::atomic<int> s_armedCount{0};         // lets unarmed calls pass without the lock

bool isExported(const char *function)
{
    const bool named = std::strncmp(function, "Tulmo_Client_", 13) == 0 || std::strncmp(function, "Tulmo_CLient_", 13) == 0;
    Dl_info self;
    if (!named || !dladdr(reinterpret_cast<void *>(&TulmoTest_FailNext), &self))
        return false;
    // RTLD_NOLOAD only finds the library already loaded; the handle still adds a reference, which
    // dlclose gives back.
    void *library = dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    const bool found = library && dlsym(library, function);
    if (library)
        dlclose(library);
    return found;
}

} // namespace

namespace tulmo {

bool takeFailNext(const char *function, int *result)
{
    if (s_armedCount.load(std::memory_order_acquire) == 0)
        return false;
    QMutexLocker lock(&s_lock);
    const auto it = s_armed.find(QByteArray(function));
    if (it == s_armed.end())
        return false;
    *result = *it;
    s_armed.erase(it);
    s_armedCount.store(s_armed.size(), std::memory_order_release);
    return true;
}

} // namespace tulmo

// Null disarms everything. Arming a function again replaces its result, and a name the library
// does not export is refused.
int TulmoTest_FailNext(const char *function, int result)
{
    QMutexLocker lock(&s_lock);
    if (!function) {
        s_armed.clear();
    } else {
        if (!isExported(function))
            return Tulmo_Err_InvalidParam;
        s_armed.insert(QByteArray(function), result);
    }
    s_armedCount.store(s_armed.size(), std::memory_order_release);
    return Tulmo_Success;
}
