#include "CloudHostLookup.h"

#include <netdb.h>
#include <sys/socket.h>

#include <atomic>
#include <cstring>

namespace cumulet {

namespace {
std::atomic<HostLookup> g_lookup {systemHostLookup};
}

bool systemHostLookup(const char *name, in_addr *address)
{
    addrinfo hints;
    std::memset(&hints, 0, sizeof(hints));
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *answer = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &answer) != 0 || !answer)
        return false;
    bool found = false;
    for (const addrinfo *a = answer; a; a = a->ai_next) {
        if (a->ai_family == AF_INET && a->ai_addr) {
            *address = reinterpret_cast<const sockaddr_in *>(a->ai_addr)->sin_addr;
            found = true;
            break;
        }
    }
    freeaddrinfo(answer);
    return found;
}

HostLookup setHostLookup(HostLookup lookup)
{
    return g_lookup.exchange(lookup ? lookup : systemHostLookup);
}

bool lookUpHost(const char *name, in_addr *address)
{
    return g_lookup.load()(name, address);
}

} // namespace cumulet
