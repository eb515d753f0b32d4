#pragma once
// A fresh application folder, a logged-in client, the facade and the shared models for one
// test; devices are added through the facade into the client store, so the device trees
// hold them as the program's own would. Messages of TulmoClient are posted through its real
// delivery path.
#include "TempAppFolder.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "platform/tulmoclient/TulmoTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace tarvik::test {

class PlaybackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_facade = CGlobalLogic::Instance();
        m_models = CModelManager::Instance();
        QDir().mkpath(m_folder.filePath("data/users/admin"));
        ASSERT_GT(m_facade->userLogin("admin", "", 0, ""), 0);
        // As the main window does after login: groups and devices into the models.
        m_facade->updateDeviceList();
        QCoreApplication::processEvents();
    }
    // Widgets built by a test must go before the facade they are connected to.
    void TearDown() override
    {
        destroyWidgets();
        CModelManager::Uninstance();
        CGlobalLogic::Uninstance();
    }
    virtual void destroyWidgets() {}

    long addDevice(const QString &name, int channels, int deviceType = 1)
    {
        const long id = m_facade->addDevice(0, 0, QStringLiteral("127.0.0.%1").arg(++m_devices), m_port, QString(),
                                            "admin", "", name, 0, channels, deviceType, 1);
        QCoreApplication::processEvents();
        EXPECT_GT(id, 0) << name.toStdString();
        return id;
    }

    // A device that logs in to a running recorder; waits until it is online.
    long addOnlineDevice(const QString &name, const QString &address, quint16 port)
    {
        const long id = m_facade->addDevice(0, 0, address, port, QString(), "admin", "", name, 0, 4, 1, 1);
        EXPECT_GT(id, 0);
        const bool online = waitFor([&] {
            Tulmo_DeviceInfo info{};
            return m_facade->getDeviceInfo(id, &info) > 0 && info.online > 0;
        });
        EXPECT_TRUE(online) << name.toStdString();
        return id;
    }

    // The device's item in the checkable tree.
    QStandardItem *checkItem(long device) const
    {
        QStandardItemModel *model = m_models->getModel(ModelDeviceCheckTree);
        for (int g = 0; g < model->rowCount(); ++g) {
            QStandardItem *group = model->item(g);
            for (int d = 0; group && d < group->rowCount(); ++d) {
                if (group->child(d)->data(RoleId).toLongLong() == device)
                    return group->child(d);
            }
        }
        return nullptr;
    }

    void checkChannels(long device, const QList<int> &channels)
    {
        QStandardItem *item = checkItem(device);
        ASSERT_NE(item, nullptr);
        if (item->data(RoleIsIPC).toInt() == 1) {
            item->setCheckState(Qt::Checked);
            return;
        }
        for (int c : channels) {
            ASSERT_LT(c, item->rowCount());
            item->child(c)->setCheckState(Qt::Checked);
        }
    }

    static void post(int kind, int sub, long device, int p4, int p5, const QByteArray &text6 = QByteArray(),
                     const QByteArray &text7 = QByteArray(), unsigned long p8 = 0, long number7 = -1)
    {
        const QByteArray t6 = text6 + '\0', t7 = text7 + '\0';
        const int posted = TulmoTest_PostMessage(kind, sub, device, p4, p5, text6.isNull() ? nullptr : t6.constData(),
                                                 text6.isNull() ? -1 : t6.size(),
                                                 text7.isNull() ? reinterpret_cast<const char *>(number7) : t7.constData(),
                                                 text7.isNull() ? -1 : t7.size(), p8);
        EXPECT_EQ(posted, 1);
        QCoreApplication::sendPostedEvents();
    }

    static void postRecord(const Tulmo_RecordInfo &record, int result = 0)
    {
        const QByteArray bytes(reinterpret_cast<const char *>(&record), sizeof record);
        EXPECT_EQ(TulmoTest_PostMessage(1, 12, record.deviceId, record.channel, result, bytes.constData(),
                                        bytes.size(), nullptr, -1, 0),
                  1);
        QCoreApplication::sendPostedEvents();
    }

    static bool waitFor(const std::function<bool()> &done, int timeoutMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > timeoutMs)
                return false;
            QTest::qWait(5);
        }
        return true;
    }

    TempAppFolder m_folder;
    CGlobalLogic *m_facade = nullptr;
    CModelManager *m_models = nullptr;
    int m_devices = 0;
    // Devices that must not be reached, whatever listens on the usual port here.
    const quint16 m_port = unusedPort();
};

} // namespace tarvik::test
