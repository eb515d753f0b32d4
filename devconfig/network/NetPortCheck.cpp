#include "NetPortCheck.h"

#include <QCoreApplication>

#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/FancyMessageBox.h"

namespace {

// The device keeps these for itself.
constexpr int kReservedPorts[] = {34568, 34569, 34570};

const char *const kPortNames[] = {
    QT_TRANSLATE_NOOP("CNetTCPIPConfig", "TCP Port"),
    QT_TRANSLATE_NOOP("CNetTCPIPConfig", "Http Port"),
    QT_TRANSLATE_NOOP("CNetTCPIPConfig", "RTSP Port"),
    QT_TRANSLATE_NOOP("CNetTCPIPConfig", "Onvif Port"),
};

} // namespace

bool checkNetPortConflict(const NET_CONFIG_INFO &record, const char *context)
{
    const auto text = [context](const char *source) { return QCoreApplication::translate(context, source); };
    const bool onvif = (record.onvifPortSupported & 1) != 0;
    const int ports[] = {record.tcpPort, record.httpPort, record.rtspPort, onvif ? record.onvifPort : 0};
    for (int port : ports) {
        for (int reserved : kReservedPorts) {
            if (port == reserved) {
                FancyMessageBox::showMessage(text("Port Conflict"));
                return false;
            }
        }
    }
    const int used = onvif ? 4 : 3;
    for (int i = 0; i < used; ++i) {
        for (int j = i + 1; j < used; ++j) {
            if (ports[i] == ports[j]) {
                FancyMessageBox::showMessage(text(kPortNames[i]) + text(" and ") + text(kPortNames[j])
                                             + text(" Conflict"));
                return false;
            }
        }
    }
    return true;
}
