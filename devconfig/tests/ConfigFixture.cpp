#include "ConfigFixture.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <algorithm>
#include <QDir>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <cstring>
#include <iterator>

#include "facade/tests/FacadeFixture.h"
#include "devconfig/CConfigPageBase.h"
#include "devconfig/CDeviceConfigPanel.h"
#include "devconfig/CDeviceConfigWidget.h"
#include "devconfig/CTabbedConfigPage.h"
#include "devconfig/network/CNetworkConfig.h"
#include "facade/CModelManager.h"
#include "facade/RecordDefaults.h"
#include "platform/tulmoclient/ConfigTypes.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CButtonPanel.h"
#include "widgets/FancyMessageBox.h"

namespace tarvik::test {

namespace {
constexpr int kNetworkFunction = 17;
}

void postAnswer(long device, int channel, int type, const QByteArray *record, int length, int result)
{
    TestMessage m;
    m.kind = Tulmo_Msg_Config;
    m.sub = Tulmo_Cfg_Read;
    m.device = device;
    m.p4 = channel;
    m.p5 = type;
    if (record)
        m.bytes6(*record);
    m.number7(length);
    m.p8 = static_cast<unsigned long>(static_cast<long>(result));
    postMessage(m);
}

void postSaved(long device, int channel, int type, int result)
{
    TestMessage m;
    m.kind = Tulmo_Msg_Config;
    m.sub = Tulmo_Cfg_Saved;
    m.device = device;
    m.p4 = channel;
    m.p5 = type;
    m.number6(result);
    postMessage(m);
}

namespace {

bool isOnline(long device)
{
    Tulmo_DeviceInfo record = defaultDeviceInfo();
    return CGlobalLogic::Instance()->getDeviceInfo(device, &record) > 0 && record.online > 0;
}

} // namespace

// The facade reports a device offline as soon as it asks for its reboot, while the link may still
// be up: only an offline that the device library shows counts.
OfflineWatch::OfflineWatch(CGlobalLogic *facade)
{
    QObject::connect(facade, &CGlobalLogic::updateDeviceStatus, &m_context, [this](long device, int status) {
        if (status == 0 && !isOnline(device))
            m_offline << device;
    });
}

bool OfflineWatch::waitRestarted(long device, int timeoutMs)
{
    return waitFor(
               [&] {
                   if (!m_offline.contains(device) && !isOnline(device))
                       m_offline << device;
                   return m_offline.contains(device);
               },
               timeoutMs)
        && waitFor([&] { return isOnline(device); }, timeoutMs);
}

void ConfigTest::SetUp()
{
    std::memset(&CConfigPageBase::_commonInfo, 0, sizeof CConfigPageBase::_commonInfo);
    m_folder.writeFile(QStringLiteral("config.ini"),
                       "[DeviceLink]\nConnectTimeoutMs=1000\nAnswerTimeoutMs=4000\nKeepAliveMs=5000\nReconnectMs=300\n"
                           + m_moreConfig);
    QDir().mkpath(m_folder.filePath(QStringLiteral("data/users/admin")));
    m_facade = CGlobalLogic::Instance();
    ASSERT_GT(m_facade->userLogin(QStringLiteral("admin"), QString(), 0, QString()), 0);
}

void ConfigTest::TearDown()
{
    m_frame.reset();
    std::memset(&CConfigPageBase::_commonInfo, 0, sizeof CConfigPageBase::_commonInfo);
    CModelManager::Uninstance();
    CGlobalLogic::Uninstance();
    m_devsim.reset();
}

void ConfigTest::startDevsim(int devices, int channels)
{
    Devsim::Options options;
    options.devices = devices;
    options.channels = channels;
    startDevsim(options);
}

void ConfigTest::startDevsim(const Devsim::Options &options)
{
    ASSERT_LE(options.devices, int(std::size(m_devices)));
    m_devsim = std::make_unique<Devsim>(options);
    ASSERT_TRUE(m_devsim->start()) << qPrintable(m_devsim->error());
    for (int k = 1; k <= options.devices; ++k) {
        const Devsim::Profile profile = options.profiles.value(k);
        const QString user = profile.user.isEmpty() ? options.user : profile.user;
        const QString password = profile.ownPassword ? profile.password : options.password;
        const long id = m_facade->addDevice(0, 0, m_devsim->address(k), m_devsim->port(), QString(), user, password,
                                            QStringLiteral("recorder %1").arg(k), 0, options.channels, 0, 1);
        ASSERT_GT(id, 0);
        m_devices[k - 1] = id;
        ASSERT_TRUE(waitOnline(id)) << "device " << k << " never logged in";
    }
    // What the client asks right after a login has been answered before a test starts.
    processEvents(500);
}

void ConfigTest::startDevsimForSearch(const Devsim::Options &options)
{
    m_devsim = std::make_unique<Devsim>(options);
    ASSERT_TRUE(m_devsim->start()) << qPrintable(m_devsim->error());
    QStringList targets;
    for (int k = 1; k <= options.devices; ++k)
        targets << m_devsim->address(k);
    m_moreConfig += "[Search]\nTargets=" + targets.join(QLatin1Char(',')).toLatin1() + "\nPort="
        + QByteArray::number(m_devsim->port()) + "\n";
}

long ConfigTest::addOfflineDevice(int analog, int digital, int deviceType, int vendor, int alarmIn, int alarmOut)
{
    static int next = 0;
    ++next;
    // Port 1 of an unused loopback address: nothing answers there.
    const long id = m_facade->addDevice(0, 0, QStringLiteral("127.0.0.%1").arg(200 + next % 50), 1, QString(),
                                        QStringLiteral("admin"), QString(), QStringLiteral("offline %1").arg(next),
                                        vendor, analog, deviceType, 1);
    EXPECT_GT(id, 0);
    Tulmo_DeviceInfo record = defaultDeviceInfo();
    EXPECT_GT(m_facade->getDeviceInfo(id, &record), 0);
    record.analogChannels = analog;
    record.digitalChannels = digital;
    record.deviceType = deviceType;
    record.vendor = vendor;
    record.alarmInputs = alarmIn;
    record.alarmOutputs = alarmOut;
    EXPECT_GE(m_facade->editDevice(id, &record), 0);
    m_offline = true;
    if (m_frame)
        ignoreReconnects();
    return id;
}

bool ConfigTest::waitOnline(long device, int timeoutMs)
{
    return waitFor([&] { return isOnline(device); }, timeoutMs);
}

CDeviceConfigWidget *ConfigTest::frame()
{
    if (!m_frame) {
        m_frame = std::make_unique<CDeviceConfigWidget>();
        if (m_offline)
            ignoreReconnects();
    }
    return m_frame.get();
}

QWidget *ConfigTest::openFromPanel(long device, int channel, int function)
{
    CDeviceConfigWidget *f = frame();
    f->show();
    if (f->currentDevice() != device || f->currentChannel() != channel)
        emit f->bindDeviceChannel(device, channel);
    f->onReturnMainPanel();
    CDeviceConfigPanel *panel = f->panel();
    EXPECT_TRUE(waitFor([&] { return f->pendingReadCount() == 0 && panel->isEnabled(); }))
        << "the ability record never arrived";
    if (!panel->isButtonShown(function))
        return nullptr;
    for (ConfigPanelType group : {ConfigPanelGeneral, ConfigPanelAlarm, ConfigPanelStorage, ConfigPanelTool}) {
        if (QAbstractButton *button = panel->group(group)->button(function)) {
            button->click();
            break;
        }
    }
    return f->currentPage() == panel ? nullptr : f->currentPage();
}

bool ConfigTest::waitForAnswer(const CConfigPageBase *page)
{
    return waitFor([&] { return frame()->recordIsCurrent(page->recordBuffer()); });
}

void ConfigTest::expectIdleWithoutTabs(CTabbedConfigPage *container, int function)
{
    CDeviceConfigWidget *f = frame();
    FancyMessageBox::showMessage(QString());
    container->applyButton()->click();
    processEvents(100);
    EXPECT_EQ(f->pendingSaveCount(), 0);
    EXPECT_EQ(notice(), QString()) << "nothing to save, nothing to say";
    container->okButton()->click();
    EXPECT_TRUE(f->currentPage() == f->panel());
    f->onFunctionSelected(function);
    container->cancelButton()->click();
    EXPECT_TRUE(f->currentPage() == f->panel());
}

QString ConfigTest::applyAndWait(QAbstractButton *apply)
{
    QSignalSpy saved(frame(), &CDeviceConfigWidget::notifySaveConfigResult);
    apply->click();
    EXPECT_TRUE(waitFor([&] { return saved.count() == 1; })) << "no save result";
    return notice();
}

// Each failed reconnect of an unreachable device reports it disconnected, which unbinds the
// frame; tests that bind to such devices on purpose keep their binding.
void ConfigTest::ignoreReconnects()
{
    QObject::disconnect(m_facade, &CGlobalLogic::updateDeviceDisconnectStatus, m_frame.get(),
                        &CDeviceConfigWidget::onUpdateDeviceDisconnectStatus);
}

QByteArray ConfigTest::deviceRecord(long device, int type, int channel)
{
    QByteArray record(Tulmo_ConfigRecordSize(type, -1), '\0');
    const int result = m_facade->getDeviceConfig_By_Sync(device, channel, type, record.data(), record.size(), -1);
    EXPECT_EQ(result, 1) << "reading type " << type;
    return record;
}

CNetworkConfig *ConfigTest::networkContainer()
{
    return qobject_cast<CNetworkConfig *>(frame()->pageOfFunction(kNetworkFunction));
}

CConfigPageBase *ConfigTest::openNetworkTab(long device, const char *caption, bool answered)
{
    if (!openFromPanel(device, -1, kNetworkFunction))
        return nullptr;
    EXPECT_TRUE(waitFor([&] { return frame()->pendingReadCount() == 0; }));
    auto *page = qobject_cast<CConfigPageBase *>(networkContainer()->page(CNetworkConfig::rowOf(caption)));
    if (!page)
        return nullptr;
    networkContainer()->tabWidget()->setCurrentWidget(page);
    if (answered)
        EXPECT_TRUE(waitForAnswer(page)) << caption << ": the record never arrived";
    return page;
}

::testing::AssertionResult ConfigTest::networkRoundTrip(const char *caption, int type, const QVector<int> &abilities,
                                                        const QVector<OwnedRange> &owned)
{
    frame()->show();
    CNetworkConfig *network = networkContainer();
    Devsim::Profile profile;
    for (int byte : abilities) {
        CConfigPageBase::_commonInfo.pSystemFunction->ability[byte] = 1;
        profile.setAbility(byte);
    }
    // Shown once so that the container makes the tab's page.
    frame()->onFunctionSelected(kNetworkFunction);
    RoundTrip trip;
    trip.page = qobject_cast<CConfigPageBase *>(network->page(CNetworkConfig::rowOf(caption)));
    trip.type = type;
    trip.channel = -1;
    trip.devsim.profiles.insert(1, profile);
    trip.show = [this, network, caption] {
        openFromPanel(m_devices[0], -1, kNetworkFunction);
        network->tabWidget()->setCurrentWidget(network->page(CNetworkConfig::rowOf(caption)));
    };
    trip.apply = [network] { network->applyButton()->click(); };
    trip.owned = owned;
    return uneditedRoundTrip(trip);
}

QString ConfigTest::notice()
{
    return FancyMessageBox::Instance()->text();
}

QStringList withoutAddressEditInsides(QStringList faults)
{
    faults.erase(std::remove_if(faults.begin(), faults.end(),
                                [](const QString &f) { return f.contains(QRegularExpression("> CMyIpAddrEdit#\\w+ > ")); }),
                 faults.end());
    return faults;
}

} // namespace tarvik::test
