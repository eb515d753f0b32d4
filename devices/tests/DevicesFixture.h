#pragma once
// One test of the device-management pages: a fresh application folder, the logged-in first-run
// client account, the facade and the shared models, as the program has them after its login.
// DevsimTest adds simulated recorders that the client reaches and the network search finds.
#include <QAbstractButton>
#include <QByteArray>
#include <QImage>
#include <QStandardItemModel>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "Devsim.h"
#include "MediaChecks.h"
#include "ModalAnswerer.h"
#include "TempAppFolder.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "facade/tests/FacadeFixture.h"

namespace tarvik::test {

// Runs the event loop for ms, deferred deletions included; waitFor comes with the facade's kit.
void spin(int ms);
// The button of a page or dialog that shows this text; fails the test when there is none.
QAbstractButton *buttonWithText(const QWidget *parent, const QString &text);
// The text of the notice toast last shown.
QString notice();
// The named child widget of a page or dialog; fails the test when there is none.
template <typename T>
T *child(const QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

class DevicesTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Widgets connected to the facade go before it.
    virtual void destroyWidgets() {}
    // config.ini of the application folder (TulmoClient's and the program's global settings).
    virtual QByteArray config() const;

    long addGroup(const QString &name);
    // A device added by address through the facade; no recorder answers it.
    long addDevice(const QString &name, const QString &address, long group = 0, int vendor = 0);
    Tulmo_DeviceInfo device(long id) const;
    QStandardItemModel *model(ModelType type) const { return m_models->getModel(type); }
    // Writes a group straight into the client store, for ids the store would not hand out.
    bool insertStoredGroup(qlonglong id, const QByteArray &name);

    TempAppFolder m_folder;
    CGlobalLogic *m_facade = nullptr;
    // Devices that must not be reached, whatever listens on the usual port here.
    const quint16 m_port = unusedPort();
    CModelManager *m_models = nullptr;
};

// With `devices` simulated recorders (127.0.0.1 ...), all searched by the client.
class DevsimTest : public DevicesTest
{
protected:
    explicit DevsimTest(int devices = 2);
    void SetUp() override;
    QByteArray config() const override;

    // Adds recorder k (1-based) by address and waits until it is logged in.
    long addOnline(int k, long group = 0);
    // One network search through the facade; the search list fills from it afresh.
    void search(int timeoutMs = 800);
    // The search record of "serial_mac" that the last search found (added devices too).
    bool searched(const QString &key, Tulmo_LanDeviceInfo *record);

    Devsim m_devsim;
};

} // namespace tarvik::test
