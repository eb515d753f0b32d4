#pragma once
// IPv4 addresses of the network records: four bytes in network order, shown dotted.
#include <QString>

class CMyIpAddrEdit;

namespace netaddress {

QString dotted(unsigned int stored);
// The editor's address in host order; false for a text that is not one.
bool read(const CMyIpAddrEdit *edit, quint32 *host);
// The editor's address as the record stores it; 0 for a text that is not one.
unsigned int storedOf(const CMyIpAddrEdit *edit);
unsigned int stored(quint32 host);

} // namespace netaddress
