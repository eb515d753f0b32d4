#pragma once
// One detection tab on its own, its record written where the frame writes it, for a bound device
// of a kind and with abilities of a test's choice.
#include <QByteArray>
#include <QSignalSpy>
#include <QVector>
#include <cstring>
#include <memory>

#include "ConfigFixture.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/FancyMessageBox.h"

namespace tarvik::test {

template <typename Tab>
class DetectionTabTest : public ConfigTest
{
protected:
    static constexpr long Device = 7;
    static constexpr int Channel = 1;

    void SetUp() override
    {
        ConfigTest::SetUp();
        FancyMessageBox::Instance()->setText(QString());
        m_tab = std::make_unique<Tab>();
    }
    void TearDown() override
    {
        m_tab.reset();
        ConfigTest::TearDown();
    }

    // The record as the frame fills the tab's buffer; `result` 0 is a failed read.
    void load(const QByteArray &bytes, int deviceType = 0, const QVector<int> &abilities = {}, int result = 1)
    {
        m_ability = {};
        for (int byte : abilities)
            m_ability.ability[byte] = 1;
        sCommonInfo &info = CConfigPageBase::_commonInfo;
        info.lDeviceID = Device;
        info.nChannel = Channel;
        info.nDeviceType = deviceType;
        info.pSystemFunction = &m_ability;
        std::memcpy(m_tab->recordBuffer(), bytes.constData(), size_t(bytes.size()));
        m_tab->onUpdateConfig(Tab::Type, Device, Channel, nullptr, result);
    }
    // True when the tab handed its record to the frame.
    bool save()
    {
        QSignalSpy sent(m_tab.get(), &CConfigPageBase::saveConfig);
        m_tab->onSaveConfig();
        return sent.count() == 1;
    }
    QByteArray buffer() const { return QByteArray(m_tab->recordBuffer(), m_tab->recordLength()); }
    template <typename W>
    W *child(const char *name) const
    {
        auto *w = m_tab->template findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    SDK_SystemFunction m_ability{};
    std::unique_ptr<Tab> m_tab;
};

} // namespace tarvik::test
