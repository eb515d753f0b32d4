#pragma once
// The facade and the shared models for one live view test, with devices announced the way the
// facade announces them, and helpers that read what the widgets emitted.
#include <QSignalSpy>
#include <QStandardItemModel>
#include <cstring>

#include "facade/tests/ModelFixture.h"
#include "core/CGlobalData.h"
#include "platform/tulmoclient/TulmoTest.h"
#include "widgets/FancyMessageBox.h"

namespace tarvik::test {

// The live windows a test played in forget their video: the next test starts with none.
inline void forgetLiveWindows(int windows = 64)
{
    for (int window = 0; window < windows; ++window) {
        CGlobalData::Instance()->RemoveRealPlayingDevice(window);
        TulmoTest_BindWindow(window, 0, 0, 0);
    }
}

class LiveTest : public ModelTest
{
protected:
    void TearDown() override
    {
        destroyWidgets();
        forgetLiveWindows(320);
        CGlobalData::Instance()->SetTalkingDeviceID(-1);
        ModelTest::TearDown();
    }
    virtual void destroyWidgets() {}

    // A device row that is connected in the device tree model, with its channel rows.
    long connectedDevice(long group, const QString &name, int channels, int deviceType = 0, int vendor = 0)
    {
        const long id = addDevice(group, name, channels, 0, deviceType, vendor);
        emit m_facade->updateDeviceStatus(id, 1);
        return id;
    }
    void setLoginType(long device, int loginType)
    {
        Tulmo_DeviceInfo record = deviceRecord(device);
        record.loginType = loginType;
        ASSERT_GT(Tulmo_Client_EditDevice(device, &record), 0);
    }
    QModelIndex deviceIndex(long device, int type = ModelDeviceTree) const
    {
        QStandardItem *item = deviceItem(type, device);
        return item ? item->index() : QModelIndex();
    }
    QModelIndex channelIndex(long device, int channel, int type = ModelDeviceTree) const
    {
        QStandardItem *item = deviceItem(type, device);
        return item && item->child(channel) ? item->child(channel)->index() : QModelIndex();
    }
    QModelIndex groupIndex(long group, int type = ModelDeviceTree) const
    {
        QStandardItem *item = m_models->findGroupItem(type, group);
        return item ? item->index() : QModelIndex();
    }
    static QString notice() { return FancyMessageBox::Instance()->text(); }
    static void clearNotice() { FancyMessageBox::Instance()->setText(QString()); }

    // The arguments of every emission, as text: "17,3,0,0".
    static QStringList emitted(const QSignalSpy &spy)
    {
        QStringList all;
        for (const QList<QVariant> &args : spy) {
            QStringList one;
            for (const QVariant &a : args)
                one << a.toString();
            all << one.join(',');
        }
        return all;
    }
};

} // namespace tarvik::test
