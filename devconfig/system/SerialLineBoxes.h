#pragma once
// The line settings of a serial port as the PTZ and serial port pages show them: baud rate,
// data bits, stop bits and parity boxes over the record's four values. A value that no item
// shows leaves its box without a selection, and such a box leaves the stored value alone.
#include <QStringList>

class QComboBox;

struct SerialLineBoxes
{
    QComboBox *baudRate;
    QComboBox *dataBits;
    QComboBox *stopBits;
    QComboBox *parity;

    static const int kBaudRates[8];

    // parityNames: "None", "Odd", "Even", "Mark", "Space" as the page translates them.
    void fill(const QStringList &parityNames) const;
    void show(int baud, int data, int stop, int par) const;
    void take(int *baud, int *data, int *stop, int *par) const;
};
