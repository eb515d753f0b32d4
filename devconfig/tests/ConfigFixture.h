#pragma once
// The facade on a fresh application folder with a logged-in client user, and, when a test asks,
// a running simulated recorder whose devices the client has added and logged in to.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "Devsim.h"
#include "RoundTripCheck.h"
#include "TempAppFolder.h"
#include "facade/CGlobalLogic.h"

#include "devconfig/CConfigPageBase.h"
#include "devconfig/CDeviceConfigWidget.h"

class CNetworkConfig;
class CTabbedConfigPage;
class QAbstractButton;

namespace tarvik::test {

// A configuration answer or save result, delivered as TulmoClient delivers its own.
void postAnswer(long device, int channel, int type, const QByteArray *record, int length, int result);
void postSaved(long device, int channel, int type, int result);
// A layout audit's faults without those inside address edits: the edit lays its four parts and
// three dots out itself (the dots sit on the parts' edges by design); its own tests cover it.
QStringList withoutAddressEditInsides(QStringList faults);

// Notes each report of a device going offline from its construction on, as a restart makes one.
class OfflineWatch
{
public:
    explicit OfflineWatch(CGlobalLogic *facade);
    // Waits until `device` was reported offline, then until it is back online.
    bool waitRestarted(long device, int timeoutMs = 20000);

private:
    QObject m_context;
    QList<long> m_offline;
};

class ConfigTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the simulated recorder (2 devices of 2 channels by default) and adds its devices.
    void startDevsim(int devices = 2, int channels = 2);
    // The same with the devices' profiles and kept records; a device with its own account is
    // added with that account.
    void startDevsim(const Devsim::Options &options);
    // Starts the simulated devices before SetUp starts the facade, whose LAN search then probes
    // them (for devices added by UUID); call it before ConfigTest::SetUp.
    void startDevsimForSearch(const Devsim::Options &options);
    // A device the client knows but cannot reach; its record says what the test needs.
    long addOfflineDevice(int analog, int digital, int deviceType, int vendor, int alarmIn = 0, int alarmOut = 0);
    bool waitOnline(long device, int timeoutMs = 15000);
    CDeviceConfigWidget *frame();
    // Binds the shown frame (when it is bound elsewhere), goes back to the home panel, waits for
    // its ability record and clicks the function's button; the page it shows, null when the
    // button is hidden.
    QWidget *openFromPanel(long device, int channel, int function);
    // The same for a page of a known class, once it holds the bound device's answer.
    template <typename Page>
    Page *openPage(long device, int channel, int function)
    {
        auto *page = qobject_cast<Page *>(openFromPanel(device, channel, function));
        EXPECT_NE(page, nullptr) << "button " << function << " shows no " << Page::staticMetaObject.className();
        if (page)
            EXPECT_TRUE(waitForAnswer(page)) << "the record never arrived";
        return page;
    }
    bool waitForAnswer(const CConfigPageBase *page);
    // The "Network" function's container, and one of its tabs opened from the panel for the
    // device (waiting for the tab's answer when asked); null when the device lacks the tab.
    CNetworkConfig *networkContainer();
    CConfigPageBase *openNetworkTab(long device, const char *caption, bool answered = true);
    // The unedited round trip of a network tab's record, on a device offering `ability`.
    ::testing::AssertionResult networkRoundTrip(const char *caption, int type, const QVector<int> &abilities,
                                                const QVector<OwnedRange> &owned);
    // A tab container without tabs: Apply sends nothing and says nothing; OK goes back to the
    // panel, and so does Cancel once `function` has opened the container again.
    void expectIdleWithoutTabs(CTabbedConfigPage *container, int function);
    // Clicks a page's Apply and waits for the save's result; returns the notice shown.
    QString applyAndWait(QAbstractButton *apply);
    // The device's record as it stands on the device now.
    QByteArray deviceRecord(long device, int type, int channel);
    // The last notice text shown.
    static QString notice();
    // Starts the simulated device with the trip's kept record, binds its device 1, shows the page
    // and saves it unedited (RoundTripCheck.h); fails naming the offsets sent wrong.
    ::testing::AssertionResult uneditedRoundTrip(const RoundTrip &trip);

    TempAppFolder m_folder;
    // Lines for the global config.ini, set before SetUp (the search targets of a test, say).
    QByteArray m_moreConfig;
    CGlobalLogic *m_facade = nullptr;
    std::unique_ptr<Devsim> m_devsim;
    long m_devices[4] = {};
    std::unique_ptr<CDeviceConfigWidget> m_frame;

private:
    void ignoreReconnects();
    bool m_offline = false;
};

} // namespace tarvik::test
