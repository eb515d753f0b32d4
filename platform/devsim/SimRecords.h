#pragma once
// The records a simulated recorder serves before anything was saved: realistic ones for the
// ability, version, network, disk, general, encode, PTZ, serial port and factory-default types,
// zeros for every other type.
#include <QByteArray>
#include <QVector>

#include "DeviceConfigRecords.h"
#include "TulmoRecords.h"

struct CSimIdentity
{
    int index = 1;              // 1-based; the device listens on 127.0.0.<index>
    int channels = 4;           // every channel served: the analog ones, then the digital ones
    int digitalChannels = 0;
    int alarmInputs = 4;
    int alarmOutputs = 1;
    QByteArray name;
    QByteArray serial;
    QByteArray mac;
    QByteArray address;
    int port = 34567;
    int deviceType = 0;         // 0 DVR, 1 NVR, 2 IP camera, 3 decoder
    QByteArray version;

    int analogChannels() const { return channels - digitalChannels; }
};

namespace simrecords {

SDK_SystemFunction ability(const CSimIdentity &id);
SYSTEM_VIRSION_INFO version(const CSimIdentity &id, int runSeconds);
NET_CONFIG_INFO network(const CSimIdentity &id);
STORAGEDEVICEINFO_CONFIG disks();
GENERAL_CONFIG_INFO general(const CSimIdentity &id);
PTZ_CONFIG_INFO ptz(const CSimIdentity &id);
UART_CONFIG_INFO uart(const CSimIdentity &id);
RESUME_DEFAULT_INFO resumeDefault(const CSimIdentity &id);
// The encode record the device starts with, by its kind and channel counts.
QByteArray encode(const CSimIdentity &id);
Tulmo_LanDeviceInfo searchRecord(const CSimIdentity &id, const NET_CONFIG_INFO &network, int searchType);

// Six bit-rate choices (kbit/s, ascending) for a stream format, and the one to preselect.
QVector<int> bitRates(const SDK_VIDEO_FORMAT &format, int videoStandard, int *current);

quint32 ipv4(const QByteArray &dotted);      // network byte order, as the records hold it
QByteArray dotted(quint32 networkOrder);

} // namespace simrecords
