#pragma once
// What the end-to-end tests share: driving the program's widgets as an operator does, waits
// that give up when the whole road has run out of time, screenshots kept with the test results
// and the application folder of a first run aimed at the simulated recorders.
#include <QList>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QAbstractButton;
class QAbstractItemView;
class QObject;
class QImage;
class QWidget;
class CDeviceTreeView;
class CTarvikMainWidget;
class QTimer;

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

// Keeps a picture of the widget (or a picture made of it) as build/Testing/Artifacts/<name>.png.
QString keepScreenshot(QWidget *widget, const QString &name);
QString keepScreenshot(const QImage &shot, const QString &name);

// A road through the running program (tarvik::runProgram in this process): it starts once the
// program's own event loop runs with the main window up, logs in as an operator types, and
// ends when it runs out of time: the open dialog is refused and the main window closed.
class ProgramRoad
{
public:
    explicit ProgramRoad(int roadMs);
    virtual ~ProgramRoad();
    ProgramRoad(const ProgramRoad &) = delete;
    ProgramRoad &operator=(const ProgramRoad &) = delete;

    bool reachedTheEnd() const { return m_reachedTheEnd; }

protected:
    struct Step
    {
        const char *name;
        std::function<void()> run;
    };
    // The road itself, once the main window is up.
    virtual void run() = 0;
    // A modal window: the road's own answer first (m_onDialog), then the login.
    virtual bool answer(QWidget *modal);
    // Runs the steps in turn until one fails for good or the time is up; each one's time is printed.
    void runSteps(const std::vector<Step> &steps);
    void openFromHome(int function, int panel = 0);
    // Searches the network, adds all count recorders it finds through the group and device
    // login dialogs and waits until each is logged in with its channels; their ids, sorted.
    // What was asked on the way goes to asked.
    QList<long> addRecorders(int count, int channels, QStringList *asked = nullptr);
    // Today's recordings of a recorder's first camera, searched on the playback page; the first
    // is played by a double-click.
    void playFirstRecording(long device);

    CTarvikMainWidget *m_window = nullptr;
    std::function<bool(QWidget *)> m_onDialog;
    bool m_reachedTheEnd = false;

private:
    void startIfReady();

    QTimer *m_ready;
    QTimer *m_deadline;
    bool m_loginTried = false;
};

} // namespace road
} // namespace tarvik::test
