// The frame's read state: a page's record names the binding only once an answer of the page's
// present show has been accepted, and only then does Apply go out. A short answer of a record that
// is saved back is a failed read.
#include <QAbstractButton>
#include <QSignalSpy>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "devconfig/CConfigPageBase.h"
#include "devconfig/CDeviceConfigPanel.h"
#include "devconfig/CDeviceConfigWidget.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/ConfigTypes.h"
#include "widgets/CButtonPanel.h"
#include "widgets/FancyMessageBox.h"

using tarvik::test::ConfigTest;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

// Compared as a whole, so it must match the page's wording to the letter.
const QString kNotRead =
    QStringLiteral("Save Config The settings shown were not read from this device: nothing was saved");

class BarePage : public CConfigPageBase
{
public:
    BarePage(QWidget *parent, int type)
        : CConfigPageBase(parent)
    {
        // The length comes from the record table, so the page asks for a record of the size the
        // client library expects for the type.
        init(type, reinterpret_cast<void **>(&m_record), Tulmo_ConfigRecordSize(type, -1));
    }
    char *m_record = nullptr;
};

} // namespace

class ConfigReadStateTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        startDevsim(2, 2);
        m_config = frame();
        m_config->show();
    }

    void bind(long device, int channel)
    {
        m_config->onBindDeviceChannel(device, channel);
        // The home panel's own fetch is answered before a row begins.
        ASSERT_TRUE(waitFor([&] { return m_config->pendingReadCount() == 0; }));
    }
    // A command acts on reads or saves that follow it, so it has to be sent before the show it is
    // meant for. The ASSERT leaves only this helper when it fails; the calling test runs on.
    void control(const QString &command) { ASSERT_EQ(m_devsim->control(command), QStringLiteral("OK")); }
    // A show fetches again, as the frame's binding and the operator's return do.
    void reshow(BarePage *page)
    {
        page->hide();
        page->show();
    }
    // A show disables the page and the end of its fetch enables it, whether the read succeeded or
    // not. Callers that need a good record must check for that themselves.
    void waitAnswered(BarePage *page)
    {
        ASSERT_TRUE(waitFor([&] { return page->isEnabled(); })) << "the fetch never ended";
        ASSERT_TRUE(waitFor([&] { return m_config->pendingReadCount() == 0; }));
    }
    // Apply on the page: whether it went out, which must agree with the query.
    void expectApply(BarePage *page, bool sends)
    {
        EXPECT_EQ(m_config->recordIsCurrent(page->recordBuffer()), sends);
        // A placeholder replaces the notice of the row before, which could otherwise pass for the
        // answer to this Apply.
        FancyMessageBox::showMessage(QStringLiteral("-"));
        const int before = m_config->pendingSaveCount();
        page->onSaveConfig();
        EXPECT_EQ(m_config->pendingSaveCount() - before, sends ? 1 : 0);
        if (sends) {
            // The save is waited out here, so its result can't arrive during the next row and
            // spoil that row's count or notice.
            EXPECT_TRUE(waitFor([&] { return m_config->pendingSaveCount() == before; })) << "no save result";
            EXPECT_NE(notice(), kNotRead);
        } else {
            EXPECT_EQ(notice(), kNotRead);
        }
    }

    CDeviceConfigWidget *m_config = nullptr;
};

// The rows form one sequence: each starts from the state the last one left, and Apply is tried
// after every step. Moving or removing a row changes what the later ones prove.
TEST_F(ConfigReadStateTest, ApplyGoesOutOnlyWithAnAnswerOfThePresentShowForTheBinding)
{
    const long first = m_devices[0];
    const long second = m_devices[1];
    for (int type : {20, 71}) {
        SCOPED_TRACE(type);
        bind(0, 0);
        auto *page = new BarePage(m_config, type);
        page->show();   // no device bound: the fetch is dropped
        bind(first, 0);
        struct Row
        {
            const char *name;
            std::function<void()> happen;
            bool sends;
        };
        const Row rows[] = {
            {"never read", [] {}, false},
            {"answer pending", [&] { control(QStringLiteral("delay 1 3000")); reshow(page); }, false},
            {"answer accepted", [&] { waitAnswered(page); }, true},
            {"a second show, its answer pending",
             [&] { control(QStringLiteral("delay 1 3000")); reshow(page); }, false},
            {"a second show, its read refused after the first show's good answer",
             [&] {
                 // The delayed answer of the row before has to arrive first. It leaves a good
                 // record in the buffer, and the refusal then meets the new show's read, so the
                 // test proves that old good data doesn't count for a later show.
                 waitAnswered(page);
                 control(QStringLiteral("refuse 1 -15"));
                 reshow(page);
                 waitAnswered(page);
             },
             false},
            {"read again", [&] { reshow(page); waitAnswered(page); }, true},
            {"another device bound", [&] { bind(second, 0); }, false},
            {"the same device again, read again", [&] { bind(first, 0); reshow(page); waitAnswered(page); }, true},
            {"another channel bound", [&] { bind(first, 1); }, false},
        };
        for (const Row &row : rows) {
            SCOPED_TRACE(row.name);
            row.happen();
            expectApply(page, row.sends);
        }
        // No read may still be under way for the page when it is deleted.
        waitAnswered(page);
        delete page;
    }
}

// Half a record is sent for types whose table entry has no size check, so the failure must come
// from the rule for records that are saved back. Saving a half-filled record would write stale
// bytes to the device.
TEST_F(ConfigReadStateTest, AShortAnswerOfARecordSavedBackIsAFailedRead)
{
    bind(m_devices[0], 0);
    for (int type : {71, 75, 188, 340, 344, 345}) {
        SCOPED_TRACE(type);
        const Tulmo_ConfigType *entry = Tulmo_FindConfigType(type);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->sizeCheck, -1) << "the table keeps no size check for it";
        auto *page = new BarePage(m_config, type);
        // The pattern marks every byte, so a partial copy shows up as a count below the record's
        // length.
        std::fill(page->m_record, page->m_record + page->recordLength(), '\x77');
        QSignalSpy updates(m_config, &CDeviceConfigWidget::updateConfig);
        control(QStringLiteral("short 1 %1").arg(page->recordLength() / 2));
        page->show();
        waitAnswered(page);
        EXPECT_EQ(std::count(page->m_record, page->m_record + page->recordLength(), '\x77'), page->recordLength())
            << "nothing of the short answer was copied";
        EXPECT_TRUE(notice().endsWith(QStringLiteral("Get Config Unknow Error"))) << qPrintable(notice());
        ASSERT_EQ(updates.count(), 1);
        // Index 4 is the signal's fifth argument, which is 0 for a failed read.
        EXPECT_EQ(updates.first().at(4).toInt(), 0) << "the page is told the read failed";
        expectApply(page, false);

        reshow(page);
        waitAnswered(page);
        // This holds only while the simulator's complete record contains no 0x77 byte of its own.
        EXPECT_EQ(std::count(page->m_record, page->m_record + page->recordLength(), '\x77'), 0)
            << "the complete answer is the record now";
        expectApply(page, true);
        delete page;
    }
}

// A page whose read failed has nothing to save: its Apply and OK (its own, or its container's)
// stay grey while Cancel leads back; the next show that reads the device makes them work again.
TEST_F(ConfigReadStateTest, APageThatWasNotReadOffersNoSaveUntilItIsRead)
{
    const long device = m_devices[0];
    // Finds the visible row by its texts, in the page itself or in a container around it. Hidden
    // buttons are passed over, as the pages of other tabs may have buttons with the same texts.
    const auto buttons = [](const QWidget *page) {
        QMap<QString, QAbstractButton *> found;
        for (QAbstractButton *b : page->findChildren<QAbstractButton *>()) {
            if (b->isVisible() && (b->text() == "Apply" || b->text() == "OK" || b->text() == "Cancel"))
                found.insert(b->text(), b);
        }
        return found;
    };
    const struct
    {
        int function;
        const char *page;
    } pages[] = {
        {17, "CNetworkConfig"}, {18, "CEncodeConfig"},   {23, "CVideoDetectConfig"},
        {33, "CSystemConfig"},  {22, "CExceptionHandling"}, {31, "CRecordConfig"},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.page);
        QWidget *page = openFromPanel(device, -1, p.function);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(QString(page->metaObject()->className()), QLatin1String(p.page));
        const QMap<QString, QAbstractButton *> row = buttons(page);
        // QMap returns its keys sorted, hence this order rather than the one on the screen.
        ASSERT_EQ(row.keys(), QStringList({"Apply", "Cancel", "OK"}));
        // Read once, so that the refused read below follows a good one.
        ASSERT_TRUE(waitFor([&] { return row["Apply"]->isEnabled() && m_config->pendingReadCount() == 0; }));

        // Back on the panel, once it has read the device, the page's next read is refused.
        emit row["Cancel"]->clicked();
        // The panel reads the device as well. Unless that read has ended, it could take the
        // refusal meant for the page.
        ASSERT_TRUE(waitFor([&] { return m_config->pendingReadCount() == 0 && m_config->panel()->isEnabled(); }));
        FancyMessageBox::showMessage(QString());
        control(QStringLiteral("refuse 1 -4"));
        // Which group holds the function's tile isn't known here, so all four are asked and those
        // without it are skipped.
        for (ConfigPanelType group : {ConfigPanelGeneral, ConfigPanelAlarm, ConfigPanelStorage, ConfigPanelTool}) {
            if (QAbstractButton *tile = m_config->panel()->group(group)->button(p.function))
                tile->click();
        }
        // The buttons in the row were looked up once, so the pointers are good only if the frame
        // shows the same page object again.
        ASSERT_TRUE(m_config->currentPage() == page);
        ASSERT_TRUE(waitFor([&] { return m_config->pendingReadCount() == 0; }));
        EXPECT_TRUE(notice().endsWith(QStringLiteral("Get Config Timeout"))) << qPrintable(notice());
        processEvents(100);
        EXPECT_FALSE(row["Apply"]->isEnabled());
        EXPECT_FALSE(row["OK"]->isEnabled());
        EXPECT_TRUE(row["Cancel"]->isEnabled());
        // findChildren leaves out the widget it is called on, so the page is added by hand. For a
        // container that is no CConfigPageBase the cast gives null, which the loop skips.
        QList<CConfigPageBase *> shown = page->findChildren<CConfigPageBase *>();
        shown << qobject_cast<CConfigPageBase *>(page);
        for (const CConfigPageBase *read : shown) {
            if (read && read->isVisible())
                EXPECT_FALSE(read->overlay()->isVisible()) << "the failed read ends the wait";
        }

        emit row["Cancel"]->clicked();
        ASSERT_TRUE(openFromPanel(device, -1, p.function) == page);
        EXPECT_TRUE(waitFor([&] { return row["Apply"]->isEnabled() && row["OK"]->isEnabled(); }))
            << "read again, the page saves again";
    }
}

class ConfigRemoteSearchTest : public ConfigTest
{
};

// The frame is bound to channel 0 while the searches ask for channels 3 and -1, so a relay that
// filtered by the bound channel would drop them.
TEST_F(ConfigRemoteSearchTest, RecorderSearchesReachTheirRelayWhateverChannelIsBound)
{
    startDevsim(1, 4);
    const long device = m_devices[0];
    CDeviceConfigWidget *config = frame();
    config->onBindDeviceChannel(device, 0);
    struct Relayed
    {
        long device;
        int channel;
        int type;
        const char *record;
        int length;
    };
    QVector<Relayed> search;
    QObject::connect(config, &CDeviceConfigWidget::updateDigRemoteChannelSearchDevice, config,
                     [&search](long d, int c, int t, char *record, int, int length) {
                         // The record's address is stored, not its bytes, so that it can be
                         // compared with the caller's buffer later.
                         search.append({d, c, t, record, length});
                     });
    // The answers arrive after getDeviceConfig has returned, so both buffers have to live until
    // the waits below are over.
    std::vector<char> perChannel(72000), list(Tulmo_RemoteSearchListSize);
    ASSERT_EQ(m_facade->getDeviceConfig(device, 3, 65, perChannel.data(), int(perChannel.size()), -1), 1);
    // The second search starts only when the first has been relayed, which fixes the order the
    // comparison by index relies on.
    ASSERT_TRUE(waitFor([&] { return search.size() == 1; }));
    ASSERT_EQ(m_facade->getDeviceConfig(device, -1, 65, list.data(), int(list.size()), 129), 1);
    ASSERT_TRUE(waitFor([&] { return search.size() == 2; }));
    // The channel asked for doesn't come back: the search on channel 3 is relayed with -1. Its
    // length is -1 too, not the buffer's 72000, while the second search reports the full list
    // size.
    const Relayed expected[] = {{device, -1, 65, perChannel.data(), -1},
                                {device, -1, 65, list.data(), Tulmo_RemoteSearchListSize}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(search[i].device, expected[i].device);
        EXPECT_EQ(search[i].channel, expected[i].channel);
        EXPECT_EQ(search[i].type, expected[i].type);
        EXPECT_EQ(search[i].record, expected[i].record) << "the caller's own buffer";
        EXPECT_EQ(search[i].length, expected[i].length);
    }
}
