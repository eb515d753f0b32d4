#pragma once
// Network tabs opened as an operator opens them: the "Network" button of the bound device, then
// the tab, waiting for the tab's answer.
#include <QTabWidget>
#include <QToolButton>
#include <cstring>

#include "ConfigFixture.h"
#include "devconfig/network/CNetworkConfig.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

namespace tarvik::test {

class NetworkPageTest : public ConfigTest
{
protected:
    static constexpr int kNetworkButton = 17;

    template <typename Page>
    Page *openTab(long device, const char *caption)
    {
        m_network = qobject_cast<CNetworkConfig *>(openFromPanel(device, -1, kNetworkButton));
        EXPECT_NE(m_network, nullptr);
        if (!m_network)
            return nullptr;
        auto *page = qobject_cast<Page *>(m_network->page(CNetworkConfig::rowOf(caption)));
        EXPECT_NE(page, nullptr) << "the device offers no " << caption;
        if (!page)
            return nullptr;
        m_network->tabWidget()->setCurrentWidget(page);
        EXPECT_TRUE(waitForAnswer(page)) << "the record never arrived";
        return page;
    }

    // The container's Apply, waiting for the result notice.
    QString apply() { return applyAndWait(m_network->applyButton()); }
    bool applySucceeds() { return apply().endsWith(QStringLiteral("Save Config Success")); }

    template <typename Record>
    Record deviceRecordOf(long device, int type)
    {
        Record record;
        std::memset(&record, 0, sizeof record);
        const QByteArray bytes = deviceRecord(device, type, -1);
        EXPECT_EQ(bytes.size(), int(sizeof record));
        if (bytes.size() == int(sizeof record))
            std::memcpy(&record, bytes.constData(), sizeof record);
        return record;
    }

    // The unedited round trip of a tab through the container's Apply; the tab's page is made
    // before the device starts, as the trip needs it.
    RoundTrip tabTrip(const char *caption, int ability, int type)
    {
        frame()->show();
        auto *network = qobject_cast<CNetworkConfig *>(frame()->pageOfFunction(kNetworkButton));
        RoundTrip trip;
        trip.type = type;
        trip.channel = -1;
        if (!network)
            return trip;
        CConfigPageBase::_commonInfo.pSystemFunction->ability[ability] = 1;
        frame()->onFunctionSelected(kNetworkButton);
        trip.page = qobject_cast<CConfigPageBase *>(network->page(CNetworkConfig::rowOf(caption)));
        trip.devsim.profiles.insert(1, Devsim::Profile().setAbility(ability));
        trip.show = [this, network, page = trip.page] {
            openFromPanel(m_devices[0], -1, kNetworkButton);
            network->tabWidget()->setCurrentWidget(page);
        };
        trip.apply = [network] { network->applyButton()->click(); };
        return trip;
    }

    CNetworkConfig *m_network = nullptr;
};

} // namespace tarvik::test
