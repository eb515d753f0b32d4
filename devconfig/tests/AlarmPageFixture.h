#pragma once
// The alarm pages against the simulated devices: a page opened by its function even where the
// home panel hides its button (a device the page then offers nothing for).
#include <QByteArray>
#include <QComboBox>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "ConfigFixture.h"
#include "devconfig/CDeviceConfigPanel.h"
#include "facade/tests/FacadeFixture.h"

namespace tarvik::test {

// Every record a page hands to the frame's save (a signal spy cannot take its char pointer).
struct SaveWatch
{
    explicit SaveWatch(CConfigPageBase *page)
    {
        m_connection = QObject::connect(page, &CConfigPageBase::saveConfig, page, [this](int, char *buffer, int length) {
            ++count;
            last = buffer && length > 0 ? QByteArray(buffer, length) : QByteArray();
        });
    }
    ~SaveWatch() { QObject::disconnect(m_connection); }
    SaveWatch(const SaveWatch &) = delete;
    SaveWatch &operator=(const SaveWatch &) = delete;

    int count = 0;
    QByteArray last;

private:
    QMetaObject::Connection m_connection;
};

class AlarmPageTest : public ConfigTest
{
protected:
    // Binds the frame, shows the function's page afresh and waits until its record arrived.
    template <typename Page>
    Page *showFunction(long device, int channel, int function)
    {
        CDeviceConfigWidget *f = frame();
        f->show();
        if (f->currentDevice() != device || f->currentChannel() != channel)
            emit f->bindDeviceChannel(device, channel);
        f->onReturnMainPanel();
        EXPECT_TRUE(waitFor([&] { return f->pendingReadCount() == 0; }));
        f->onFunctionSelected(function);
        auto *page = qobject_cast<Page *>(f->currentPage());
        EXPECT_NE(page, nullptr) << "function " << function << " shows no " << Page::staticMetaObject.className();
        // A tab container holds no record of its own: its tabs do.
        if constexpr (std::is_base_of_v<CConfigPageBase, Page>) {
            if (page)
                EXPECT_TRUE(waitForAnswer(page)) << "the record never arrived";
        }
        return page;
    }

    bool showsPanel() { return frame()->currentPage() == static_cast<QWidget *>(frame()->panel()); }

    // One simulated device with its profile.
    void startOne(const Devsim::Profile &profile, int channels = 4)
    {
        Devsim::Options options = Devsim::withoutVideo();
        options.channels = channels;
        options.profiles.insert(1, profile);
        startDevsim(options);
    }

    // One recorder of two channels that offers every service tab of the network page, the PTZ
    // lines, the camera parameters, human and plate detection; its frame as large as every page
    // needs. `more` are ability bytes set besides.
    void startOfferingEveryPage(std::initializer_list<int> more = {})
    {
        static const int abilities[] = {87, 64, 67, 45, 54, 61, 47, 52, 53, 56, 50, 153, 74, 66,
                                        69, 65, 62, 63, 70, 68, 71, 101, 157, 35, 194, 16, 17};
        Devsim::Profile profile;
        for (int byte : abilities)
            profile.setAbility(byte);
        for (int byte : more)
            profile.setAbility(byte);
        startOne(profile, 2);
        frame()->resize(1280, 760);
    }

    static QStringList items(const QComboBox *box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }

    template <typename Record>
    static QByteArray bytesOf(const Record &record)
    {
        return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record));
    }
    template <typename Record>
    static Record recordOf(const QByteArray &bytes)
    {
        Record record;
        std::memset(&record, 0, sizeof record);
        std::memcpy(&record, bytes.constData(), std::min(sizeof record, size_t(bytes.size())));
        return record;
    }
};

// A test of the pages on one recorder that offers them all.
class EveryPageTest : public AlarmPageTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        if (HasFatalFailure())
            return;
        startOfferingEveryPage();
    }
};

} // namespace tarvik::test
