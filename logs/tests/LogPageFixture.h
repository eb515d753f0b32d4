/*
 * Sets up simulated recorders and drives the log page's device tab for the tests built on it.
 * start() comes first: it logs the recorders in and fills m_devices, which select() and
 * deviceRowCount() index by a number counted from 1. deviceTab() builds the page on its first call
 * and hands out the same one afterwards. Answers arrive later as facade signals, so countPagings()
 * and recordAnswers() have to be called before the action whose answers clickAndWait() or
 * answers() is to see.
 */
#pragma once
// The log page over a real devsim of three recorders: two in device group 1 (the second unable
// to set its log storage), one in the default group.
#include <QComboBox>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QHeaderView>
#include <QLayout>
#include <QResizeEvent>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>

#include "devconfig/tests/ConfigFixture.h"
#include "ModalAnswerer.h"
#include "facade/tests/FacadeFixture.h"
#include "logs/CLogInfoClient.h"
#include "logs/CLogInfoDevice.h"
#include "logs/CLogInfoWidget.h"
#include "logs/CLogStorage.h"
#include "core/CSqlLogManager.h"
#include "widgets/FancyMessageBox.h"

namespace tarvik::test {

constexpr int kLogStorageType = 340;
constexpr int kAbilityLogStorage = 198;

class LogPageTest : public ConfigTest
{
protected:
    // The handler is cleared so that none set by this test stays in the shared ModalAnswerer. The
    // page is destroyed before the base class tears down its own part.
    void TearDown() override
    {
        ModalAnswerer::instance().setDialogHandler(nullptr);
        m_page.reset();
        ConfigTest::TearDown();
        CSqlLogManager::Uninstance();
    }

    // Two recorders of device group 1, the second unable to set its log storage, and a third
    // recorder in the default group.
    void start()
    {
        Devsim::Options options = Devsim::withoutVideo();
        options.devices = 3;
        options.channels = 2;
        // Keyed by device number, so this concerns recorder 2 alone. It must be set before the
        // Devsim is built from the options.
        options.profiles[2].abilityClear << kAbilityLogStorage;
        m_devsim = std::make_unique<Devsim>(options);
        ASSERT_TRUE(m_devsim->start()) << qPrintable(m_devsim->error());
        const long group = m_facade->addGroup(QStringLiteral("Site"));
        // Tests name this group by the literal 1, so the id has to be exactly that.
        ASSERT_EQ(group, 1);
        for (int k = 1; k <= 3; ++k) {
            const long id = m_facade->addDevice(k == 3 ? 0 : group, 0, m_devsim->address(k), m_devsim->port(), QString(),
                                                options.user, options.password, QStringLiteral("recorder %1").arg(k),
                                                0, options.channels, 0, 1);
            ASSERT_GT(id, 0);
            m_devices[k - 1] = id;
            ASSERT_TRUE(waitOnline(id)) << "device " << k << " never logged in";
        }
        processEvents(300);
    }
    // The page shown on its device tab, the list refilled.
    CLogInfoDevice &deviceTab()
    {
        // Only the first call picks the device tab and sets the range, three days back to one hour
        // ahead, the same as in deviceRowCount(). Later calls leave whatever the test has changed
        // since.
        if (!m_page) {
            m_page = std::make_unique<CLogInfoWidget>();
            m_page->resize(1200, 700);
            m_page->show();
            m_page->tabs()->setCurrentIndex(1);
            CLogInfoDevice *tab = m_page->deviceTab();
            tab->beginEdit()->setDateTime(QDateTime::currentDateTime().addDays(-3));
            tab->endEdit()->setDateTime(QDateTime::currentDateTime().addSecs(3600));
        }
        return *m_page->deviceTab();
    }
    void select(int device)
    {
        QComboBox *list = deviceTab().deviceList();
        // The ids are long but compared as int here. A device not in the list gives -1, which
        // leaves the box without a selection.
        list->setCurrentIndex(list->findData(int(m_devices[device - 1]), Qt::UserRole));
    }
    // Clicks and waits for the paging state that ends every answer.
    bool clickAndWait(QToolButton *button)
    {
        // Whatever notice is found after the wait then stems from this click.
        FancyMessageBox::Instance()->clear();
        // Read before the click, so an answer arriving during click() counts too. Without an
        // earlier countPagings() the number never grows and the wait ends in false after 15
        // seconds.
        const int before = m_pagings;
        button->click();
        return waitFor([&] { return m_pagings > before; }, 15000);
    }
    QString cell(int row, int column) { return deviceTab().model()->item(row, column)->text(); }
    QStringList column(int c)
    {
        QStringList texts;
        for (int r = 0; r < deviceTab().model()->rowCount(); ++r)
            texts << cell(r, c);
        return texts;
    }
    // The log's rows that the device itself serves for the whole range, over all pages.
    int deviceRowCount(int device)
    {
        int rows = 0;
        int pagings = 0;
        int next = 0;
        // Receiver of both connections: they end with this function, so no later signal reaches
        // the lambdas that hold references to its locals.
        QObject context;
        QObject::connect(m_facade, &CGlobalLogic::deviceLogInfoSearch, &context,
                         [&](Tulmo_LogInfo, int found) { rows += found ? 1 : 0; });
        QObject::connect(m_facade, &CGlobalLogic::emitLoginfoDeviceBtnState, &context, [&](long, int, int n) {
            ++pagings;
            next = n;
        });
        Tulmo_DeviceInfo info;
        std::memset(&info, 0, sizeof(info));
        m_facade->getDeviceInfo(m_devices[device - 1], &info);
        // The query takes the device by name, not by id.
        const QString name = QString::fromLocal8Bit(info.name);
        // Step 0 asks for the first page and step 2 for each following one, as long as the last
        // answer announced a next page. With two pages the steps are 0 and 2, and the second
        // answer's 0 ends the loop.
        for (int step = 0; step == 0 || next; step = 2) {
            const int before = pagings;
            m_facade->queryDeviceLogInfo(name, 0, 0, QDateTime::currentDateTime().addDays(-3),
                                         QDateTime::currentDateTime().addSecs(3600), step);
            if (!waitFor([&] { return pagings > before; }, 15000)) {
                // ASSERT cannot be used in a function that returns a value, so the failure is
                // recorded and the rows counted so far are returned.
                ADD_FAILURE() << "no answer from device " << device;
                break;
            }
        }
        return rows;
    }
    void countPagings()
    {
        // To be called once per test: a second connection would count each answer twice.
        QObject::connect(m_facade, &CGlobalLogic::emitLoginfoDeviceBtnState, &m_context, [this] { ++m_pagings; });
    }

    // Configuration answers that reached the facade: (device, type).
    void recordAnswers()
    {
        QObject::connect(m_facade, &CGlobalLogic::deviceConfigUpdated, &m_context,
                         [this](long device, int, int type, const char *, int, int) { m_answers << qMakePair(device, type); });
    }
    int answers(long device, int type) const { return m_answers.count(qMakePair(device, type)); }

    std::unique_ptr<CLogInfoWidget> m_page;
    QList<QPair<long, int>> m_answers;
    // Receiver of the connections made above. It is declared after m_answers and so destroyed
    // before it, which cuts the connections while the list still exists.
    QObject m_context;
    int m_pagings = 0;
};

} // namespace tarvik::test
