#pragma once
// What the end-to-end tests share: driving the program's widgets as an operator does, waits
// that give up when the whole road has run out of time, screenshots kept with the test results
// and the application folder of a first run aimed at the simulated recorders.
#include <QModelIndex>
#include <QString>
#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QObject;
class QWidget;
class CDeviceTreeView;

namespace tarvik::test {

class TempAppFolder;

namespace road {

// Generous: the machine may run many builds and tests at once.
constexpr int kStepMs = 30000;

// Set when the whole road ran out of time: every wait then ends at once.
bool &abandoned();
bool waitFor(const std::function<bool()> &done, int timeoutMs = kStepMs);

QAbstractButton *buttonWithText(const QWidget *parent, const QString &text);
// An item view takes no clicks while it animates an expansion.
bool viewIdle(const QAbstractItemView *view);
// As the mouse does it: press, release, then the second press that arrives as a double click.
void doubleClick(QAbstractItemView *view, const QPoint &at);
void click(QAbstractButton *button);
QString notice();

// The build's skin, catalogues and sounds beside the settings of a first run, with the search
// aimed at the recorders on 127.0.0.1 .. 127.0.0.count.
void prepareFolder(const TempAppFolder &folder, quint16 devicePort, int count = 2);

QModelIndex deviceIndex(CDeviceTreeView *view, long device);
QModelIndex channelIndex(CDeviceTreeView *view, long device, int channel);

// Keeps a picture of the widget as build/Testing/Artifacts/<name>.png.
QString keepScreenshot(QWidget *widget, const QString &name);

} // namespace road
} // namespace tarvik::test
