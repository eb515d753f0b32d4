// The decoder display box against simulated decoders: the splits it opens with and takes, the
// splits the decoders are told and refuse, the channels' texts, cameras bound by a drop, and
// the previews of the cells' menu.
#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include "VideoWnd/CVToolBtnPanel.h"
#include "VideoWnd/CVideoFrame.h"
#include "VideoWnd/CVideoWidget.h"
#include "VideoWnd/CVideoWnd.h"
#include "VideoWnd/QSubWidget.h"
#include "decoder/CDecoderDisplayBox.h"
#include "facade/tests/ModelFixture.h"
#include "widgets/FancyMessageBox.h"

using namespace tarvik::test;

namespace {

// Devices of the process, 127.0.0.k.
enum Sim { Decoder16 = 1, Decoder5 = 2, Recorder = 3, Camera = 4, Decoder40 = 5, Devices = 5 };

// A cell's surface gets the drag's entry and its drop as an operator's drag would deliver
// them; whether the entry was taken.
bool dropOn(void *cell, const QMimeData *data)
{
    // The handle is taken as a QWidget without a check, so callers must pass what the grid gave
    // for a shown cell. A handle of another type would make the cast meaningless.
    auto *frame = static_cast<QWidget *>(cell);
    // The drop goes to the widget that took the drag's entry.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once instead of queueing, so the accepted flag holds the answer as
    // soon as the call returns.
    QApplication::sendEvent(frame, &enter);
    // A refused entry ends the drag as Qt would: no drop follows, and false comes back.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &drop);
    return true;
}


// Gives each test a fresh display box with no decoder set, a group named Hall and up to five
// simulated devices. Two kinds of number are in use and must not be mixed: the Sim values pick a
// simulator and its record folder, as in toldSplit(Decoder16), while add() returns the device id
// that setDecoder and the tree helpers take.
class DisplayBoxTest : public DevsimModelTest
{
protected:
    // The profiles are filled in here because the constructor runs before SetUp, so they are in
    // place when the base class's SetUp runs.
    DisplayBoxTest()
        : DevsimModelTest(Devices, 64)
    {
        auto &profiles = m_devsim.options().profiles;
        // Four analog channels come before twelve digital ones, 16 in all. Cell 4 therefore stands
        // for digital channel 0, and cell 15 for digital channel 11.
        Devsim::Profile decoder = Devsim::Profile::decoder(4, 12);
        decoder.digitalLogins.insert(0, {Recorder, 1});
        decoder.digitalLogins.insert(1, {Camera, 0});
        profiles[Decoder16] = decoder;
        profiles[Decoder5] = Devsim::Profile::decoder(5, 0);
        profiles[Recorder] = Devsim::Profile::recorder(4, 0, Recorder, 1);
        profiles[Camera] = Devsim::Profile::camera();
        // 8 and 32 make 40 channels, which no split matches exactly, so this decoder opens with 64
        // cells.
        profiles[Decoder40] = Devsim::Profile::decoder(8, 32);
    }
    void SetUp() override
    {
        DevsimModelTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the box would be built on a half-made fixture.
        if (HasFatalFailure())
            return;
        // The message box is one object for the whole process. Text left by an earlier test would
        // break the checks for an empty notice.
        FancyMessageBox::Instance()->setText(QString());
        // The decoder wall's trees list the devices of groups.
        m_group = addGroup("Hall");
        m_box = new CDecoderDisplayBox(nullptr);
        m_box->resize(800, 600);
    }
    void TearDown() override
    {
        // The box goes before the base class clears up what it works on. If a test has already
        // closed it for good, the pointer is null and the delete does nothing.
        delete m_box.data();
        DevsimModelTest::TearDown();
    }

    QString notice() const { return FancyMessageBox::Instance()->text(); }
    void clearNotice() const { FancyMessageBox::Instance()->setText(QString()); }
    int shown() const { return m_box->grid()->GetWndCount(0); }
    void *cell(int i) const { return m_box->grid()->GetHWND(i); }
    QString cellText(int i) const
    {
        // A missing cell gives a text that matches no expected one, so the test reports a mismatch
        // instead of following a null pointer.
        CVideoWidget *widget = m_box->grid()->GetVideoWidget(cell(i));
        return widget ? widget->surface()->message() : QStringLiteral("<no cell>");
    }
    // The button ids in the group are the split sizes themselves. QButtonGroup returns null for an
    // unknown id, so n must be one of the offered splits.
    void clickSplit(int n) const { m_box->splitBar()->splitGroup()->button(n)->click(); }
    // What the decoder was told last about its output split: window and split.
    QPair<int, int> toldSplit(int device) const
    {
        // The answer comes from the record file in the device's state folder, not from the box, so
        // it shows what reached the device. No file gives {-1, -1} and a file of another size {-2,
        // -2}, which keeps "nothing was sent" apart from a structure that does not fit.
        QFile file(QStringLiteral("%1/device-%2/records/-13_0.bin").arg(m_devsim.stateDir()).arg(device));
        if (!file.open(QIODevice::ReadOnly))
            return {-1, -1};
        const QByteArray bytes = file.readAll();
        if (bytes.size() != int(sizeof(tagTulmo_SplitControl)))
            return {-2, -2};
        tagTulmo_SplitControl split;
        // Copying the bytes avoids reading the structure through a pointer into a byte array,
        // which need not be aligned for it.
        std::memcpy(&split, bytes.constData(), sizeof split);
        return {split.window, split.split};
    }
    // The digital channels the decoder keeps since a save; null before any.
    std::unique_ptr<DIGIT_CHANNEL_CONFIG_INFO> keptChannels(int device) const
    {
        // The record covers all digital channels of the decoder, not just the one last changed.
        // This lets a test look at the neighbours of a bound channel too.
        QFile file(QStringLiteral("%1/device-%2/records/63_-1.bin").arg(m_devsim.stateDir()).arg(device));
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        const QByteArray bytes = file.readAll();
        if (bytes.size() != int(sizeof(DIGIT_CHANNEL_CONFIG_INFO)))
            return nullptr;
        auto record = std::make_unique<DIGIT_CHANNEL_CONFIG_INFO>();
        std::memcpy(record.get(), bytes.constData(), sizeof(DIGIT_CHANNEL_CONFIG_INFO));
        return record;
    }
    bool childrenIn(long device, int count) const
    {
        // The item is looked up again in each round, since the device's row and its channels may
        // appear while waiting.
        return waitFor([&] {
            QStandardItem *item = deviceItem(ModelDecoderCheckTree, device);
            return item && item->rowCount() >= count;
        });
    }
    std::unique_ptr<QMimeData> channelRow(long device, int channel) const
    {
        // Neither the item nor its child is checked, so a test has to wait with childrenIn first.
        // mimeData hands over a new object, which the unique_ptr then owns.
        QStandardItem *item = deviceItem(ModelDecoderCheckTree, device);
        return std::unique_ptr<QMimeData>(model(ModelDecoderCheckTree)->mimeData({item->child(channel)->index()}));
    }
    std::unique_ptr<QMimeData> deviceRow(long device) const
    {
        QStandardItem *item = deviceItem(ModelDecoderCheckTree, device);
        return std::unique_ptr<QMimeData>(model(ModelDecoderCheckTree)->mimeData({item->index()}));
    }
    int playStatus(int window) const
    {
        // Starting from -1 keeps a call that sets nothing from looking like 0, stopped, or 1,
        // playing.
        int status = -1;
        m_facade->getPlayStatus(window, &status);
        return status;
    }

    long add(int sim) { return addSimulated(sim, m_group); }

    long m_group = 0;
    // A QPointer becomes null when the box deletes itself, which the closing test waits for and
    // TearDown relies on.
    QPointer<CDecoderDisplayBox> m_box;
};

} // namespace

// One box is switched between three decoders, so each change must rebuild the grid from the new
// channel count: 5 gives 6 cells, 40 gives 64 and 16 gives 16.
TEST_F(DisplayBoxTest, DecodersOpenWithTheSplitOfTheirChannels)
{
    const struct {
        int sim;
        int cells;
    } rows[] = {{Decoder5, 6}, {Decoder40, 64}, {Decoder16, 16}};
    for (const auto &row : rows) {
        const long decoder = add(row.sim);
        ASSERT_GT(decoder, 0);
        ASSERT_TRUE(m_box->setDecoder(decoder)) << notice().toStdString();
        EXPECT_EQ(shown(), row.cells) << row.sim;
        EXPECT_EQ(m_box->currentSplit(), row.cells) << row.sim;
        // Just a lower bound is checked, so windows registered beyond the shown cells, for
        // instance after the 64-cell decoder, do not fail the test.
        EXPECT_GE(m_box->registeredCount(), row.cells) << "every shown cell is a play window";
    }
    EXPECT_EQ(notice(), "");
    // An id that no device has makes setDecoder return false and leave a notice. The empty notice
    // is checked before this, while the three good decoders are the only ones tried.
    EXPECT_FALSE(m_box->setDecoder(9999));
    EXPECT_EQ(notice(), "The device's id is not existing!Please delete this PreProgram and add the device again!");
}

TEST_F(DisplayBoxTest, FiveChannelsTakeTheSplitsOneFourAndSixAndRefuseTheRestSilently)
{
    const long decoder = add(Decoder5);
    ASSERT_TRUE(m_box->setDecoder(decoder));
    for (int n : {1, 4, 6, 8, 9, 16, 25, 36, 64}) {
        // Going back to one cell before each try makes a refusal visible: after clicking 8 the
        // grid must still show 1, not the size of the round before.
        clickSplit(1);
        ASSERT_EQ(shown(), 1);
        clickSplit(n);
        EXPECT_EQ(shown(), n <= 6 ? n : 1) << n;
        EXPECT_EQ(m_box->currentSplit(), n <= 6 ? n : 1) << n;
    }
    EXPECT_EQ(notice(), "");
    // -1 means that no record file exists, so neither the accepted nor the refused clicks reached
    // the decoder.
    EXPECT_EQ(toldSplit(Decoder5).first, -1) << "nothing is sent without SyncWndMode";
}

TEST_F(DisplayBoxTest, WithSyncTheDecoderIsToldTheOutputSplitAndTheMaximisedWindow)
{
    const long decoder = add(Decoder16);
    ASSERT_TRUE(m_box->setDecoder(decoder));
    // The box is shown before the double clicks below, so that the cells are laid out when the
    // mouse events arrive.
    m_box->show();
    m_box->syncBox()->click();
    ASSERT_TRUE(m_box->syncBox()->isChecked());
    // A told split is a pair of window and split. Window 0 with 16 is the whole output in 16
    // parts, and it is sent by the check box itself without a click on a split.
    EXPECT_EQ(toldSplit(Decoder16), qMakePair(0, 16)) << "checking sends the current split";
    clickSplit(6);
    // The decoder's output has no split of 6, so DecoderSplit::forWindows rounds 6 cells up to 8.
    // The grid on screen keeps its 6 cells.
    EXPECT_EQ(toldSplit(Decoder16), qMakePair(0, 8)) << "6 cells ask for 8 windows";
    EXPECT_EQ(shown(), 6);

    // Cells count from 0, so this is the sixth one shown, and 5 is also the window number the
    // decoder is told.
    CVideoWidget *fifth = m_box->grid()->GetVideoWidget(cell(5));
    ASSERT_NE(fifth, nullptr);
    QTest::mouseDClick(fifth->surface(), Qt::LeftButton);
    EXPECT_EQ(toldSplit(Decoder16), qMakePair(5, 1)) << "maximising window 5";
    // A second double click undoes the first. It sends 8 again, the output split for 6 cells,
    // rather than the 6 of the grid.
    QTest::mouseDClick(fifth->surface(), Qt::LeftButton);
    EXPECT_EQ(toldSplit(Decoder16), qMakePair(0, 8)) << "restoring sends the current split";

    // Unchecking never sends anything.
    clickSplit(4);
    ASSERT_EQ(toldSplit(Decoder16), qMakePair(0, 4));
    m_box->syncBox()->click();
    // With the box unchecked the grid goes to 9 cells, while the decoder still holds the 4 it was
    // told last.
    clickSplit(9);
    EXPECT_EQ(toldSplit(Decoder16), qMakePair(0, 4));
    EXPECT_EQ(shown(), 9);
    EXPECT_EQ(notice(), "");
}

// Covers the refusal that comes from the decoder itself. A split the channel count rules out is
// dropped silently before anything is sent, but here the box asks, gets a no, tells the operator
// and keeps its grid.
TEST_F(DisplayBoxTest, ASplitTheDecoderRefusesLeavesTheGridAsItWas)
{
    const long decoder = add(Decoder5);
    ASSERT_TRUE(m_box->setDecoder(decoder));
    ASSERT_EQ(shown(), 6);
    // Six cells ask for an output split of 8, which the simulated decoder with five channels turns
    // down. No record is written, hence the -1 below.
    m_box->syncBox()->click();
    EXPECT_EQ(notice(), "The configuration failed! May the device not support this split.");
    EXPECT_EQ(shown(), 6);
    EXPECT_EQ(toldSplit(Decoder5).first, -1) << "the decoder kept nothing";

    clearNotice();
    clickSplit(4);
    EXPECT_EQ(notice(), "");
    EXPECT_EQ(toldSplit(Decoder5), qMakePair(0, 4));
    // Five channels are enough for the 6 button, so the click gets as far as the decoder and fails
    // there. Both sides must stay at 4.
    clickSplit(6);
    EXPECT_EQ(notice(), "The configuration failed! May the device not support this split.");
    EXPECT_EQ(shown(), 4);
    EXPECT_EQ(toldSplit(Decoder5), qMakePair(0, 4));
}

TEST_F(DisplayBoxTest, CellsNameTheStateOfTheDecodersChannels)
{
    const long decoder = add(Decoder16);
    ASSERT_TRUE(m_box->setDecoder(decoder));
    // Cells 0 to 3 are the analog channels, 4 and 5 the two logins set in the constructor, and 6
    // and 7 a tour and a switched-off channel of the simulated profile. The remaining eight have
    // no source.
    const QStringList expected = {"Analog Channel", "Analog Channel", "Analog Channel", "Analog Channel",
                                  "127.0.0.3:2", "127.0.0.4:1", "Tour Configured", "UnEnable",
                                  "Not Configured", "Not Configured", "Not Configured", "Not Configured",
                                  "Not Configured", "Not Configured", "Not Configured", "Not Configured"};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(cellText(i), expected[i]) << "cell " << i;
}

TEST_F(DisplayBoxTest, ADroppedCameraChannelBecomesTheDigitalChannelsOnlyConfiguration)
{
    const long decoder = add(Decoder16);
    const long recorder = add(Recorder);
    ASSERT_TRUE(m_box->setDecoder(decoder));
    // The recorder's channels arrive in the tree some time after it is added, and channelRow needs
    // them there.
    ASSERT_TRUE(childrenIn(recorder, 4));
    ASSERT_EQ(keptChannels(Decoder16), nullptr);

    // Channel 2 of the recorder, counted from 0, is dropped on cell 4, which is digital channel 0.
    // The cell then shows it as ":3".
    auto data = channelRow(recorder, 2);
    EXPECT_TRUE(dropOn(cell(4), data.get()));
    EXPECT_EQ(notice(), "");
    EXPECT_EQ(cellText(4), "127.0.0.3:3");
    auto kept = keptChannels(Decoder16);
    ASSERT_NE(kept, nullptr);
    const tagTulmo_NetDecorderConfigAll_V3 &block = kept->ChannelConfigs[0];
    EXPECT_EQ(block.ChannelEnable & 1, 1);
    // The entry in use is counted from 1 and 0 means none, so 1 stands for Entries[0], checked
    // below.
    EXPECT_EQ(block.ActiveEntry, 1);
    EXPECT_EQ(block.TimeSync & 1, 1);
    EXPECT_EQ(block.LinkMode, 0) << "left as read";
    const tagTulmo_NetDecorderConfigV3 &entry = block.Entries[0];
    EXPECT_STREQ(entry.CfgName, "Auto");
    EXPECT_STREQ(entry.IPAddress, "127.0.0.3");
    EXPECT_STREQ(entry.LoginUser, "admin");
    EXPECT_EQ(entry.PortNum, int(m_devsim.port()));
    EXPECT_EQ(entry.RemoteChannel, 2);
    EXPECT_EQ(entry.DevType, 1);
    EXPECT_EQ(entry.Protocol, 0);
    EXPECT_EQ(entry.StreamIndex, 0);
    EXPECT_EQ(entry.EntryEnable, 1);
    // A drop replaces the whole list: an address left in a later slot would mean the channel still
    // had a second source.
    for (int slot = 1; slot < Tulmo_DigitalEntrySlots; ++slot)
        EXPECT_EQ(block.Entries[slot].IPAddress[0], 0) << "slot " << slot;
    // The other channels stay as the decoder had them.
    EXPECT_EQ(kept->ChannelConfigs[2].LinkMode, 1);
    // All channels are saved in one record, so binding one writes the others back as well. Digital
    // channel 1 must still name the camera and channel 2 must still be a tour.
    EXPECT_STREQ(kept->ChannelConfigs[1].Entries[0].IPAddress, "127.0.0.4");
}

TEST_F(DisplayBoxTest, ADroppedCameraRowBindsItsOnlyChannel)
{
    const long decoder = add(Decoder16);
    const long camera = add(Camera);
    const long recorder = add(Recorder);
    ASSERT_TRUE(m_box->setDecoder(decoder));
    ASSERT_TRUE(childrenIn(recorder, 4));

    auto recorderRow = deviceRow(recorder);
    // The result is ignored on purpose: whether the entry is taken does not matter here, as long
    // as nothing is saved.
    dropOn(cell(5), recorderRow.get());
    EXPECT_EQ(keptChannels(Decoder16), nullptr) << "a recorder's row is skipped";

    auto cameraRow = deviceRow(camera);
    // Digital channel 1 named this camera from the start, so the cell text alone proves nothing.
    // The saved record shows that the drop was carried out.
    EXPECT_TRUE(dropOn(cell(5), cameraRow.get()));
    auto kept = keptChannels(Decoder16);
    ASSERT_NE(kept, nullptr);
    const tagTulmo_NetDecorderConfigV3 &entry = kept->ChannelConfigs[1].Entries[0];
    EXPECT_STREQ(entry.IPAddress, "127.0.0.4");
    EXPECT_EQ(entry.RemoteChannel, 0);
    EXPECT_EQ(entry.DevType, 0);
    EXPECT_EQ(cellText(5), "127.0.0.4:1");
}

TEST_F(DisplayBoxTest, DropsThatNameNoDigitalChannelOrNoOnlineCameraWriteNothing)
{
    const long decoder = add(Decoder16);
    const long small = add(Decoder5);
    const long recorder = add(Recorder);
    const long offline = m_facade->addDevice(m_group, 0, QStringLiteral("127.0.0.200"), m_devsim.port(), "", "admin", "",
                                             "gone", 0, 1, 0, 1);
    ASSERT_GT(offline, 0);
    ASSERT_TRUE(childrenIn(recorder, 4));
    auto data = channelRow(recorder, 1);

    ASSERT_TRUE(m_box->setDecoder(decoder));
    clearNotice();
    dropOn(cell(0), data.get());
    EXPECT_EQ(notice(), "This channel is an analog channel.");
    clearNotice();
    m_box->onSetDigiChlCfg(cell(4), offline, 0);
    EXPECT_EQ(notice(), "The device is not Online.");
    clearNotice();
    // The recorder has channels 0 to 3, so 4 is the first number past its end.
    m_box->onSetDigiChlCfg(cell(4), recorder, 4);
    EXPECT_EQ(notice(), "Digital channel can not set.");
    clearNotice();
    m_box->onSetDigiChlCfg(nullptr, recorder, 1);
    EXPECT_EQ(notice(), "Set channel failed, check channel is exist.");
    // Checked once after all four refusals, since a single save by any of them would have left a
    // record.
    EXPECT_EQ(keptChannels(Decoder16), nullptr);
    EXPECT_EQ(cellText(4), "127.0.0.3:2");

    ASSERT_TRUE(m_box->setDecoder(small));
    ASSERT_EQ(shown(), 6);
    clearNotice();
    // Five channels open a grid of six cells, so cell 5 is shown but has no channel behind it.
    dropOn(cell(5), data.get());
    EXPECT_EQ(notice(), "Set channel failed, check channel is exist.");
    EXPECT_EQ(keptChannels(Decoder5), nullptr);
}

TEST_F(DisplayBoxTest, TheMenuPreviewsAChannelInItsCellAndClosingTheBoxStopsThem)
{
    const long decoder = add(Decoder16);
    ASSERT_TRUE(m_box->setDecoder(decoder));
    m_box->show();
    m_box->grid()->SetActiveWnd(0);

    QStringList texts;
    // Opens the menu of a cell, notes its texts and triggers the entry named by choose; an empty
    // choose just reads the texts. The timer is set before onRightMenu so that it can fire while
    // the menu is open, and choose is copied because the timer's function runs later.
    auto answer = [&](int index, const QString &choose) {
        texts.clear();
        QTimer::singleShot(0, [&, choose] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction *chosen = nullptr;
            for (QAction *action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                texts << action->text();
                if (action->text() == choose)
                    chosen = action;
            }
            // The popup is closed before the action is triggered, so the action does not start its
            // work under an open menu.
            menu->close();
            if (chosen)
                chosen->trigger();
        });
        m_box->onRightMenu(cell(index));
    };
    answer(0, "Preview");
    EXPECT_EQ(texts, QStringList({"Preview", "Close All Windows"}));
    auto *surface = static_cast<CVideoFrame *>(cell(0));
    // Waiting for more than two drawn pictures shows a running stream, not just one first picture.
    EXPECT_TRUE(waitFor([&] { return surface->hasPicture() && surface->drawnPictures() > 2; }, 20000))
        << "the decoder's picture in window 320";
    // Play windows of this grid start at 320, so cell 0 is window 320 and cell 3 is window 323.
    EXPECT_EQ(playStatus(320), 1);

    answer(0, QString());
    // While a cell plays, its menu offers closing in place of the preview.
    EXPECT_EQ(texts, QStringList({"Close Window", "Close All Windows"}));
    m_box->grid()->SetActiveWnd(3);
    answer(3, "Preview");
    EXPECT_TRUE(waitFor([&] { return playStatus(323) == 1; }));
    answer(0, QString());

    m_box->close();
    EXPECT_TRUE(waitFor([&] { return playStatus(320) == 0 && playStatus(323) == 0; }));
    EXPECT_TRUE(waitFor([&] {
        // Qt does not run deferred deletions in every event loop, so they are sent by hand until
        // the box has deleted itself and the QPointer is null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_box.isNull();
    })) << "closed for good";
}
