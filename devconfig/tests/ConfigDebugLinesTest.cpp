// A configuration page that takes its record writes its debug line to the program's debug output
// for devices, which is off unless asked for: nothing reaches the terminal by default, and with
// "tarvik.devices.debug=true" the page's line comes under that subject.
#include <QLoggingCategory>
#include <QMutex>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "ConfigFixture.h"
#include "devconfig/alarms/CAlarmOutputConfig.h"
#include "devconfig/alarms/CVDBlindDetect.h"
#include "devconfig/alarms/CVDMotionDetect.h"
#include "devconfig/alarms/CVDVideoLoss.h"
#include "devconfig/channels/CChannelModeConfig.h"
#include "devconfig/channels/CDigitalChannelConfig.h"
#include "devconfig/channels/CDigitalChannelStatusConfig.h"
#include "devconfig/detection/CBlurCheckAlarmConfig.h"
#include "devconfig/detection/CCarParkingConfig.h"
#include "devconfig/encode/CCameraParamConfig.h"
#include "devconfig/encode/CEncodeMediaConfig.h"
#include "devconfig/network/CNetEmailConfig.h"
#include "devconfig/network/CNetFTPConfig.h"
#include "devconfig/system/CDiskConfig.h"
#include "devconfig/system/CPTZConfig.h"
#include "devconfig/system/CSystemVersion.h"
#include "devconfig/system/cuartconfig.h"

using tarvik::test::ConfigTest;

namespace {

struct Line
{
    QtMsgType type;
    QString category;
    QString text;
};

QMutex s_linesLock;
std::vector<Line> s_lines;

void keepLine(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    QMutexLocker lock(&s_linesLock);
    s_lines.push_back({type, QString::fromLatin1(context.category ? context.category : ""), text});
}

// The lines written while `work` runs.
std::vector<Line> linesOf(const std::function<void()> &work)
{
    {
        QMutexLocker lock(&s_linesLock);
        s_lines.clear();
    }
    const QtMessageHandler previous = qInstallMessageHandler(keepLine);
    work();
    qInstallMessageHandler(previous);
    QMutexLocker lock(&s_linesLock);
    return s_lines;
}

class ConfigDebugLinesTest : public ConfigTest
{
protected:
    void TearDown() override
    {
        QLoggingCategory::setFilterRules(QString());
        ConfigTest::TearDown();
    }
};

template <typename Page>
CConfigPageBase *make()
{
    return new Page(nullptr);
}

} // namespace

TEST_F(ConfigDebugLinesTest, APageTakingItsRecordWritesItsLineOnlyWhenDeviceDebugIsOn)
{
    const long device = addOfflineDevice(4, 0, 0, 0);
    struct Case
    {
        const char *page;
        CConfigPageBase *(*create)();
        int channel;
        const char *line;
    };
    const Case cases[] = {
        {"CEncodeMediaConfig", make<CEncodeMediaConfig>, 0, "Update Encode Media Config"},
        {"cuartconfig", make<cuartconfig>, -1, "update UartConfig"},
        {"CCarParkingConfig", make<CCarParkingConfig>, 0, "update CCarParkingConfig"},
        {"CCameraParamConfig", make<CCameraParamConfig>, 0, "Update CameraParam Config"},
        {"CPTZConfig", make<CPTZConfig>, 0, "Update PTZ Config"},
        {"CDiskConfig", make<CDiskConfig>, -1, "Update StorageInfo"},
        {"CSystemVersion", make<CSystemVersion>, -1, "Update System Version"},
        {"CNetEmailConfig", make<CNetEmailConfig>, -1, "Update Email Config"},
        {"CNetFTPConfig", make<CNetFTPConfig>, -1, "Update FTP Config"},
        {"CAlarmOutputConfig", make<CAlarmOutputConfig>, -1, "update AlarmOutputConfig"},
        {"CVDMotionDetect", make<CVDMotionDetect>, 0, "update VDMotionDetect"},
        {"CVDBlindDetect", make<CVDBlindDetect>, 0, "update CVDBlindDetect"},
        {"CVDVideoLoss", make<CVDVideoLoss>, 0, "update VDVideoLoss"},
        {"CBlurCheckAlarmConfig", make<CBlurCheckAlarmConfig>, 0, "update BlurCheck"},
        {"CDigitalChannelConfig", make<CDigitalChannelConfig>, -1, "update DeigitalChannelConfig"},
        {"CDigitalChannelStatusConfig", make<CDigitalChannelStatusConfig>, -1, "update DigitalChannelStatusConfig"},
        {"CChannelModeConfig", make<CChannelModeConfig>, -1, "update ChannelModeConfig"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        std::unique_ptr<CConfigPageBase> page(c.create());
        CConfigPageBase::_commonInfo.lDeviceID = device;
        CConfigPageBase::_commonInfo.nChannel = c.channel;
        QByteArray record(page->recordLength(), '\0');
        const auto takeRecord = [&] {
            page->onUpdateConfig(page->configType(), device, c.channel, record.data(), 1);
        };

        QLoggingCategory::setFilterRules(QString());
        for (const Line &line : linesOf(takeRecord))
            EXPECT_NE(line.type, QtDebugMsg) << "a debug line by default: " << qPrintable(line.category) << ": "
                                             << qPrintable(line.text);

        QLoggingCategory::setFilterRules(QStringLiteral("tarvik.devices.debug=true"));
        bool written = false;
        for (const Line &line : linesOf(takeRecord))
            written = written || (line.category == QLatin1String("tarvik.devices") && line.text.contains(QLatin1String(c.line)));
        EXPECT_TRUE(written) << "the page's line under tarvik.devices";
    }
}
