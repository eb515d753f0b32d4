#include "NetAddress.h"

#include "devconfig/CConfigPageBase.h"
#include "devices/CModifyDeviceIP.h"
#include "widgets/CMyIpAddrEdit.h"

namespace netaddress {

QString dotted(unsigned int stored)
{
    const quint32 host = quint32(Local2Net(int(stored)));
    return QStringLiteral("%1.%2.%3.%4").arg(host >> 24).arg((host >> 16) & 0xff).arg((host >> 8) & 0xff).arg(host & 0xff);
}

bool read(const CMyIpAddrEdit *edit, quint32 *host)
{
    const QString text = edit->text();
    if (!CMyIpAddrEdit::isValidAddress(text))
        return false;
    *host = CModifyDeviceIP::readAddress(text);
    return true;
}

unsigned int storedOf(const CMyIpAddrEdit *edit)
{
    quint32 host = 0;
    return read(edit, &host) ? stored(host) : 0;
}

unsigned int stored(quint32 host)
{
    return static_cast<unsigned int>(Local2Net(int(host)));
}

} // namespace netaddress
