// The one place where a server name becomes an address. Tests replace it, so that no test
// asks the machine's name server.
#pragma once

#include <netinet/in.h>

namespace cumulet {

// Resolves a host name to the first IPv4 address of the answer; false when it cannot.
using HostLookup = bool (*)(const char *name, in_addr *address);

bool systemHostLookup(const char *name, in_addr *address);

// Installs a lookup (nullptr restores the system's) and returns the one it replaces.
HostLookup setHostLookup(HostLookup lookup);
bool lookUpHost(const char *name, in_addr *address);

} // namespace cumulet
