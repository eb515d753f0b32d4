/*
 * Fills four combo boxes, selects the items that stand for a record's line values, and writes the
 * selections back through pointers. Data bits and stop bits turn into an index by subtracting
 * their first value in show() and turn back by adding it in take(), so the item order in fill()
 * has to agree with the two constants below.
 */
#include "SerialLineBoxes.h"

#include <QComboBox>
#include <algorithm>
#include <iterator>

namespace {

constexpr int kFirstDataBits = 5;
constexpr int kFirstStopBits = 1;

// 64-bit: a record may hold any value, and value - first must not overflow.
void selectIndex(QComboBox *box, qint64 index)
{
    // Data bits of 9 give index 4, which is not below the four items, so the box gets -1.
    box->setCurrentIndex(index >= 0 && index < box->count() ? int(index) : -1);
}

void takeIndex(const QComboBox *box, int first, int *field)
{
    if (box->currentIndex() >= 0)
        *field = box->currentIndex() + first;
}

} // namespace

const int SerialLineBoxes::kBaudRates[8] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

void SerialLineBoxes::fill(const QStringList &parityNames) const
{
    for (int rate : kBaudRates)
        baudRate->addItem(QString::number(rate));
    dataBits->addItems({QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")});
    stopBits->addItems({QStringLiteral("1"), QStringLiteral("2")});
    parity->addItems(parityNames);
}

void SerialLineBoxes::show(int baud, int data, int stop, int par) const
{
    const int *rate = std::find(std::begin(kBaudRates), std::end(kBaudRates), baud);
    selectIndex(baudRate, rate == std::end(kBaudRates) ? -1 : int(rate - std::begin(kBaudRates)));
    selectIndex(dataBits, qint64(data) - kFirstDataBits);
    selectIndex(stopBits, qint64(stop) - kFirstStopBits);
    selectIndex(parity, par);
}

void SerialLineBoxes::take(int *baud, int *data, int *stop, int *par) const
{
    // The rate comes back from the item's text, so the items must stay plain numbers.
    if (baudRate->currentIndex() >= 0)
        *baud = baudRate->currentText().toInt();
    takeIndex(dataBits, kFirstDataBits, data);
    takeIndex(stopBits, kFirstStopBits, stop);
    takeIndex(parity, 0, par);
}
