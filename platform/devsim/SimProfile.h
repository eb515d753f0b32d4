#pragma once
// What makes one simulated device differ from the others of its process: device-K/profile.ini
// in the state folder, read at start. Every line is optional; see README.md for the format.
#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

struct SimRecordValue
{
    int type = 0;
    int channel = -1;          // -1 the device, AnyChannel every channel
    int offset = 0;
    QByteArray bytes;          // what goes at the offset
};

// A channel whose camera has a fisheye lens: the lens type and mount and shape it reports, and
// the lens circle in the main stream's pixels (-1: centred, as large as the picture allows).
struct SimFishEye
{
    int type = 1;
    int mount = 0;
    int shape = 0;
    int centerX = -1;
    int centerY = -1;
    int radius = -1;
};

struct SimProfile
{
    static constexpr int AnyChannel = -2;

    bool present = false;
    int deviceType = -1;                   // -1: from the channel count, as without a profile
    int analogChannels = -1;               // -1: the command line's channel count
    int digitalChannels = 0;
    int alarmInputs = -1;                  // -1: the default
    int alarmOutputs = -1;
    int searchProtocol = -1;               // how a recorder's search reports it; -1: 1 (ONVIF) for
                                           // an IP camera, else 0 (the own protocol)
    QVector<int> abilitySet;
    QVector<int> abilityClear;
    QByteArray serial;                     // empty: the device's own; another device's makes one
                                           // that claims to be that device
    QByteArray user;                       // empty: the command line's
    QByteArray password;
    bool hasPassword = false;              // false: the command line's
    QVector<SimRecordValue> values;
    QVector<int> network;                  // the other devices (1-based) the recorder's network holds
    QMap<int, QPair<int, int>> digitalLogins;   // digital channel -> (device, remote channel)
    QMap<int, SimFishEye> fishEyes;             // by channel

    // Reads the file; a missing file is no profile. False with the reason for a malformed one.
    bool read(const QString &path, int maxChannels, int devices, QString *error);
    // Puts the values for (type, channel) over a record.
    void apply(int type, int channel, QByteArray *record) const;
};
