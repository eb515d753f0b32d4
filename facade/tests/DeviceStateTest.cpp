// Connection, login, live play, channel names, digital-channel sources, OEM status and views in
// the models, driven by the facade's signals.
#include <QSignalSpy>
#include <cstring>
#include <functional>

#include "ModelFixture.h"
#include "core/CGlobalData.h"

using namespace tarvik::test;

namespace {

// The tests play the device's part: facade signals go into the models, the requests the models
// make are collected in m_requests, and the helpers fill a request's buffer and announce the
// answer. The models know an answer by its buffer, so it has to be the one they handed out.
class DeviceStateTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_group = addGroup("Site");
    }

    // What the device answers to the requests made so far; names are "<prefix><n>".
    void answerNames(long device, const QByteArray &prefix, int result = 1)
    {
        for (const Request &r : takeRequests(device, true)) {
            // Every name the buffer can hold is written, whatever the device's channel count, so
            // the models have to stop at their own rows. Names count from 1: with the prefix "Door
            // ", channel 0 gets "Door 1".
            for (int c = 0; c < Tulmo_MaxBufferChannels; ++c)
                std::strcpy(r.buffer + c * Tulmo_ChannelNameSize, (prefix + QByteArray::number(c + 1)).constData());
            emit m_facade->updateChannelNames(device, r.buffer, result);
        }
    }
    // Entry i stands for digital channel i, whose row comes after the analog ones; with 4 analog
    // channels entry 2 is channel 6. The text goes to a fixed offset in each record.
    void answerSources(long device, const QList<bool> &connected)
    {
        for (const Request &r : takeRequests(device, false)) {
            for (int i = 0; i < connected.size(); ++i)
                std::strcpy(r.buffer + i * Tulmo_DecoderStatusRecordSize + Tulmo_DecoderStatusTextOffset,
                            connected[i] ? "Connected" : "NotConnected");
            emit m_facade->updateDecoderStatus(device, r.buffer, 1);
        }
    }
    QList<Request> takeRequests(long device, bool names)
    {
        QList<Request> taken;
        // Going from the end keeps the indexes still to be visited valid after takeAt, and prepend
        // brings the result back to the order of asking. A request leaves the list here, so it is
        // answered once.
        for (int i = m_requests.size() - 1; i >= 0; --i) {
            if (m_requests[i].device == device && m_requests[i].names == names)
                taken.prepend(m_requests.takeAt(i));
        }
        return taken;
    }
    void connectDevice(long device) { emit m_facade->updateDeviceStatus(device, 1); }

    long m_group = 0;
};

TEST_F(DeviceStateTest, AConnectedRecorderGetsChannelRowsPerTree)
{
    answerRequestsByHand();
    const long id = addDevice(m_group, "nvr", 4, 4);
    connectDevice(id);
    // The 4 analog and 4 digital channels give 8 rows in the device trees, but the checkable
    // decoder tree has rows for the analog ones only and the alarm tree has none.
    const struct
    {
        int type;
        int channels;
        const char *icon;
    } trees[] = {{ModelDeviceTree, 8, "DVR_Connected.png"},
                 {ModelDeviceCheckTree, 8, "DVR_Connected.png"},
                 {ModelDecoderCheckTree, 4, "DVR_Connected.png"},
                 {ModelAlarmConfigTree, 0, "DVR_Connected.png"}};
    for (const auto &tree : trees) {
        QStandardItem *item = deviceItem(tree.type, id);
        ASSERT_NE(item, nullptr) << tree.type;
        EXPECT_EQ(item->rowCount(), tree.channels) << tree.type;
        EXPECT_EQ(item->data(RoleOnline).toInt(), 1) << tree.type;
        EXPECT_EQ(item->data(RoleHasSource).toInt(), 1);
        EXPECT_EQ(iconFile(item), tree.icon) << tree.type;
    }
    EXPECT_EQ(deviceItem(ModelDecoderTree, id), nullptr) << "only decoders with digital channels";
    EXPECT_EQ(deviceItem(ModelAlarmConfigTree, id)->data(RoleStream).toInt(), 2);
    QStandardItem *channel = deviceItem(ModelDeviceTree, id)->child(5);
    EXPECT_EQ(channel->text(), "Channel6");
    // Stream 2 stands for nothing playing; a started play puts its own stream number here.
    EXPECT_EQ(channel->data(RoleStream).toInt(), 2);
    EXPECT_EQ(iconFile(channel), "Channel_Disconnected.png");

    // Names and sources are asked for; the answers fill the rows.
    ASSERT_EQ(m_requests.size(), 2);
    answerNames(id, "Door ");
    for (int type : {ModelDeviceTree, ModelDeviceCheckTree})
        EXPECT_EQ(deviceItem(type, id)->child(7)->text(), "Door 8") << type;
    EXPECT_EQ(deviceItem(ModelDecoderCheckTree, id)->child(3)->text(), "Door 4");
    EXPECT_EQ(m_models->GetChannelNameByIDAndChannelNo(id, 2), "Door 3");
    // Channel 9 has no row, so its name is built from the number plus one.
    EXPECT_EQ(m_models->GetChannelNameByIDAndChannelNo(id, 9), "Channel10");

    // Play starts before the sources are known, so the answer has to keep the play state when it
    // sets the icon.
    m_models->onRealPlayStarted(id, 5, 1);
    // The entries go to channels 4 to 7, so only channel 6 is without a source.
    answerSources(id, {true, true, false, true});
    QStandardItem *row = deviceItem(ModelDeviceTree, id);
    EXPECT_EQ(iconFile(row->child(4)), "Channel_Disconnected.png"); // a source, nothing plays
    EXPECT_EQ(iconFile(row->child(5)), "Channel_Connected.png");    // a source, the sub stream plays
    EXPECT_EQ(iconFile(row->child(6)), "Channel_NoSource.png");
    EXPECT_EQ(m_models->getDecoderStatusByIDAndChannelNo(id, 6), 0) << "read from the checkable tree";
    EXPECT_EQ(m_models->getDecoderStatusByIDAndChannelNo(id, 1), 1) << "analog channels always have a source";
    // Four analog channels plus the three digital ones with a source.
    EXPECT_EQ(m_facade->getDevChannelOnLineNum(id), 7);
    EXPECT_EQ(m_models->pendingRequestCount(), 0);

    // A second connect leaves the online tree's rows, and rebuilds the others until the names come again.
    connectDevice(id);
    EXPECT_EQ(deviceItem(ModelDeviceTree, id)->child(7)->text(), "Door 8");
    EXPECT_EQ(deviceItem(ModelDeviceCheckTree, id)->child(7)->text(), "Channel8");

    // A disconnect takes the channel rows of the online tree only.
    emit m_facade->updateDeviceStatus(id, 0);
    EXPECT_EQ(deviceItem(ModelDeviceTree, id)->rowCount(), 0);
    EXPECT_EQ(deviceItem(ModelDeviceCheckTree, id)->rowCount(), 8);
    EXPECT_EQ(iconFile(deviceItem(ModelDeviceCheckTree, id)), "DVR_Disconnected.png");
}

// A connect builds the channels of the record last announced, without reading it again: an
// edit announced before the login counts, for every tree and every channel's row.
TEST_F(DeviceStateTest, AConnectBuildsTheChannelsOfTheAnnouncedRecord)
{
    answerRequestsByHand();
    const struct
    {
        const char *what;
        int analog, digital;      // as added
        int editAnalog, editDigital; // as edited and announced before the connect; -1: no edit
    } cases[] = {
        {"as added", 3, 2, -1, -1},
        {"more channels announced", 1, 1, 4, 6},
        {"fewer channels announced", 6, 6, 2, 0},
    };
    for (const auto &c : cases) {
        const long id = addDevice(m_group, c.what, c.analog, c.digital);
        ASSERT_GT(id, 0) << c.what;
        int analog = c.analog, digital = c.digital;
        if (c.editAnalog >= 0) {
            Tulmo_DeviceInfo record = deviceRecord(id);
            record.analogChannels = analog = c.editAnalog;
            record.digitalChannels = digital = c.editDigital;
            // The edit goes to the client first and is then announced; the connect has to use the
            // announced counts and not those the device was added with.
            ASSERT_GE(Tulmo_Client_EditDevice(id, &record), 0) << c.what;
            emit m_facade->updateDeviceInfo(deviceRecord(id));
        }
        connectDevice(id);
        const struct
        {
            int type, rows;
        } trees[] = {{ModelDeviceTree, analog + digital}, {ModelDeviceCheckTree, analog + digital},
                     {ModelDecoderCheckTree, analog}};
        for (const auto &tree : trees) {
            QStandardItem *item = deviceItem(tree.type, id);
            ASSERT_NE(item, nullptr) << c.what << " in " << tree.type;
            ASSERT_EQ(item->rowCount(), tree.rows) << c.what << " in " << tree.type;
            for (int ch = 0; ch < tree.rows; ++ch) {
                QStandardItem *row = item->child(ch);
                EXPECT_EQ(row->text(), QString("Channel%1").arg(ch + 1)) << c.what;
                EXPECT_EQ(row->data(RoleId).toInt(), ch) << c.what;
                EXPECT_EQ(row->data(RoleOwnerDevice).toInt(), id) << c.what;
                EXPECT_EQ(row->data(RoleStream).toInt(), 2) << c.what;
            }
        }
        // Answers and play states reach the rows the connect built.
        answerNames(id, "Door ");
        // The last channel is the one a wrong count would miss: with 4 analog and 6 digital
        // channels it is number 9 and reads Door 10.
        m_models->onRealPlayStarted(id, analog + digital - 1, 1);
        QStandardItem *last = deviceItem(ModelDeviceTree, id)->child(analog + digital - 1);
        EXPECT_EQ(last->text(), QString("Door %1").arg(analog + digital)) << c.what;
        EXPECT_EQ(iconFile(last), "Channel_Connected.png") << c.what;
        EXPECT_EQ(m_models->GetChannelNameByIDAndChannelNo(id, analog + digital - 1), last->text()) << c.what;
    }
}

TEST_F(DeviceStateTest, ACameraIsItsOwnChannel)
{
    answerRequestsByHand();
    // The last argument makes this a camera. Its device row also serves as its channel, so the
    // play state, the stream and the icon are all read from that one item.
    const long id = addDevice(m_group, "camera", 1, 0, 2);
    connectDevice(id);
    QStandardItem *item = deviceItem(ModelDeviceTree, id);
    EXPECT_EQ(item->rowCount(), 0);
    EXPECT_EQ(item->data(RoleStream).toInt(), 2);
    EXPECT_EQ(iconFile(item), "IPC_Connected.png");
    EXPECT_TRUE(m_requests.isEmpty()) << "a camera has no names or sources to ask for";
    EXPECT_NE(deviceItem(ModelDecoderCheckTree, id), nullptr);
    EXPECT_EQ(iconFile(deviceItem(ModelDecoderCheckTree, id)), "IPC_Connected.png");

    m_models->onRealPlayStarted(id, 0, 0);
    EXPECT_EQ(iconFile(item), "IPC_RealPlayed.png");
    EXPECT_EQ(item->data(RolePlaying).toInt(), 1);
    EXPECT_EQ(item->data(RoleStream).toInt(), 0);
    m_models->onRealPlayStoped(id, 0);
    EXPECT_EQ(iconFile(item), "IPC_Connected.png");
    EXPECT_EQ(item->data(RolePlaying).toInt(), 0);
    EXPECT_EQ(item->data(RoleStream).toInt(), 2);
    EXPECT_EQ(m_models->GetChannelNameByIDAndChannelNo(id, 0), "Channel1");
}

TEST_F(DeviceStateTest, LoginStatesShowInTheListsAndCountOnlineDevices)
{
    const long id = addDevice(m_group, "dvr", 2, 0);
    QStandardItemModel *added = model(ModelAddedDeviceList);
    const int row = deviceItem(ModelAddedDeviceList, id)->row();
    // The states run on one device, each starting from the one before. From 1 to 5 the count stays
    // 1 and from -3 to -7 it stays 0, so a device is counted when it changes between online and
    // offline, not at each signal.
    const struct
    {
        int state;
        const char *text;
        int online;
    } steps[] = {{1, "Connected", 1}, {5, "Connected", 1}, {-3, "Offline", 0}, {-7, "Invalid Password", 0},
                 {1, "Connected", 1}, {0, "Offline", 0}};
    for (const auto &step : steps) {
        emit m_facade->updateDeviceStatus(id, step.state);
        EXPECT_EQ(added->index(row, 6).data().toString().toStdString(), step.text) << step.state;
        EXPECT_EQ(added->item(row, 0)->data(RoleLoginState).toInt(), step.state);
        EXPECT_EQ(added->item(row, 0)->toolTip().toStdString(), step.text);
        EXPECT_EQ(CModelManager::m_nOnlineNum, step.online) << step.state;
        EXPECT_EQ(rowTexts(ModelUpgradeList, deviceItem(ModelUpgradeList, id)->row())[2].toStdString(), step.text);
    }
}

TEST_F(DeviceStateTest, GoingOfflineClearsTheStatusCellsAndTellsTheDeviceList)
{
    const long id = addDevice(m_group, "oem", 1, 0);
    QStandardItemModel *added = model(ModelAddedDeviceList);
    const int row = deviceItem(ModelAddedDeviceList, id)->row();
    // The cells are filled by hand so that the clearing can be seen; afterwards column 4 is empty
    // and column 9 reads 0.
    added->setData(added->index(row, 4), "V4.0");
    added->setData(added->index(row, 9), "3");
    QSignalSpy told(m_models, &CModelManager::updateOemDeviceStatusInfo);
    emit m_facade->updateDeviceStatus(id, 0);
    EXPECT_EQ(added->index(row, 4).data().toString(), "");
    EXPECT_EQ(added->index(row, 9).data().toString(), "0");
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told[0][0].value<long>(), id);

    told.clear();
    // The facade's signal has the same name as the models' own; the models pass it on only for a
    // device in their list.
    emit m_facade->updateOemDeviceStatusInfo(987654); // a device without a row: nothing to tell
    EXPECT_EQ(told.count(), 0);
}

// An answer for all channels of a device reaches a view as one change per tree, and an answer
// that changes nothing as none; a check mark set on a channel still reaches its device row.
TEST_F(DeviceStateTest, AnswersAreAnnouncedOncePerTreeAndOnlyWhenTheyChangeSomething)
{
    answerRequestsByHand();
    const long id = addDevice(m_group, "batch", 8, 0);
    connectDevice(id);
    QStandardItemModel *tree = model(ModelDeviceTree);
    // A plain QModelIndex is good only while no rows are added or removed; the steps change data
    // only, so it can be compared throughout.
    const QModelIndex device = deviceItem(ModelDeviceTree, id)->index();
    // The spy starts after the connect, so building the rows is not counted.
    QSignalSpy changed(tree, &QAbstractItemModel::dataChanged);

    struct Step
    {
        const char *what;
        std::function<void()> run;
        int announcements;
        int firstRow, lastRow;
    };
    // The steps build on each other: a repeat can only be silent because the step before it
    // already set the same value. The rows are the first and last of the one change, so names of
    // all 8 channels span 0 to 7.
    const Step steps[] = {
        {"names of all channels", [&] { answerNames(id, "Gate "); }, 1, 0, 7},
        {"the same names again", [&] {
             // The first answer used up the request, so without a new one answerNames would have
             // nothing to answer and the step would pass untested.
             emit m_facade->outputModeConfigChanged(id, 0); // asks for the names again
             answerNames(id, "Gate ");
         }, 0, 0, 0},
        {"one channel plays", [&] { m_models->onRealPlayStarted(id, 3, 1); }, 1, 3, 3},
        {"it plays still", [&] { m_models->onRealPlayStarted(id, 3, 1); }, 0, 0, 0},
        {"it stops", [&] { m_models->onRealPlayStoped(id, 3); }, 1, 3, 3},
    };
    for (const Step &step : steps) {
        changed.clear();
        step.run();
        ASSERT_EQ(changed.count(), step.announcements) << step.what;
        if (step.announcements == 0)
            continue;
        const auto from = changed[0][0].value<QModelIndex>();
        const auto to = changed[0][1].value<QModelIndex>();
        EXPECT_EQ(from.parent(), device) << step.what;
        EXPECT_EQ(from.row(), step.firstRow) << step.what;
        EXPECT_EQ(to.row(), step.lastRow) << step.what;
    }
    EXPECT_EQ(deviceItem(ModelDeviceTree, id)->child(7)->text(), "Gate 8");
    EXPECT_EQ(iconFile(deviceItem(ModelDeviceTree, id)->child(3)), "Channel_Disconnected.png");

    QStandardItem *checkable = deviceItem(ModelDeviceCheckTree, id);
    // The marks go both ways: with all eight channels checked the device becomes checked, and a
    // change on the device is carried down to its channels.
    for (int c = 0; c < 8; ++c)
        checkable->child(c)->setCheckState(Qt::Checked);
    EXPECT_EQ(checkable->checkState(), Qt::Checked) << "every channel checked";
    checkable->setCheckState(Qt::Unchecked);
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(checkable->child(c)->checkState(), Qt::Unchecked) << "the device unchecks its channels";
    checkable->setCheckState(Qt::Checked);
    EXPECT_EQ(checkable->child(5)->checkState(), Qt::Checked);
}

TEST_F(DeviceStateTest, AnswersOutsideTheRowsChangeNothing)
{
    answerRequestsByHand();
    const long id = addDevice(m_group, "small", 4, 0);
    connectDevice(id);
    m_models->onRealPlayStarted(id, 5, 0); // channel 5 of a device with 4 rows
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(iconFile(deviceItem(ModelDeviceTree, id)->child(c)), "Channel_Disconnected.png");

    // An answer that failed, or one for a buffer the models never handed out, is not read.
    answerNames(id, "Bad ", -4);
    // The buffer was filled although the result is -4, so the unchanged name shows that a failed
    // result keeps the text from being used.
    EXPECT_EQ(deviceItem(ModelDeviceTree, id)->child(0)->text(), "Channel1");
    // The array has the right size and the result is 1, so only its address sets it apart from a
    // real answer.
    char foreign[Tulmo_ChannelNameBufferSize] = "Foreign";
    emit m_facade->updateChannelNames(id, foreign, 1);
    EXPECT_EQ(deviceItem(ModelDeviceTree, id)->child(0)->text(), "Channel1");
    // One of the two requests is gone: the failed answer released its buffer, and the foreign one
    // left the other untouched.
    EXPECT_EQ(m_models->pendingRequestCount(), 1) << "the status request is still out";
}

TEST_F(DeviceStateTest, NamesBeyondTheAnswerBufferKeepTheirDefaults)
{
    answerRequestsByHand();
    const long id = addDevice(m_group, "wide", 70, 0);
    connectDevice(id);
    answerNames(id, "N");
    QStandardItem *item = deviceItem(ModelDeviceTree, id);
    ASSERT_EQ(item->rowCount(), 70);
    // The answer holds 64 names for 70 rows: channel 63 is the last to get one, and 64 to 69 keep
    // the text they were built with.
    EXPECT_EQ(item->child(63)->text(), "N64");
    EXPECT_EQ(item->child(64)->text(), "Channel65");
    EXPECT_EQ(item->child(69)->text(), "Channel70");
}

TEST_F(DeviceStateTest, RequestBuffersAreReleasedOnEveryPath)
{
    // Asked of a device that is not connected: TulmoClient answers with its error, released.
    const long refused = addDevice(m_group, "refused", 2, 2);
    // Requests are not held back yet, so these go to TulmoClient and the test has to wait for the
    // error answers.
    connectDevice(refused);
    EXPECT_TRUE(waitFor([&] { return m_models->pendingRequestCount() == 0; }));

    // Unanswered when the device is removed: released with it.
    answerRequestsByHand();
    const long removed = addDevice(m_group, "removed", 2, 2);
    connectDevice(removed);
    EXPECT_EQ(m_models->pendingRequestCount(), 2);
    EXPECT_GT(m_facade->removeDevice(removed), 0);
    EXPECT_EQ(m_models->pendingRequestCount(), 0);

    // A changed output mode asks for the names again.
    connectDevice(refused);
    // The connect has just asked for names and sources; clearing leaves only what the changed
    // output mode asks for.
    m_requests.clear();
    emit m_facade->outputModeConfigChanged(refused, 0);
    EXPECT_EQ(m_requests.size(), 1);
    EXPECT_TRUE(m_requests[0].names);
}

TEST_F(DeviceStateTest, PlayingADeviceFillsConsecutiveWindowsWithChannelsThatHaveASource)
{
    const long id = addDevice(m_group, "nvr8", 0, 8);
    QStandardItem *device = deviceItem(ModelDeviceCheckTree, id);
    // Channels 0 to 3 lose their source, so channels 4 to 7 are the only ones that can be played.
    for (int c = 0; c < 4; ++c)
        device->child(c)->setData(0, RoleHasSource);
    CGlobalData *data = CGlobalData::Instance();
    // Gives the channel in a window, or -1 when it is empty; channel 0 is a valid answer.
    auto playing = [data](int window) {
        REAL_PLAY_INFO entry;
        return data->GetRealPlayingDeviceInfoByWndNo(window, &entry) ? entry.nChannel : -1;
    };

    // The first live page split into four windows, from its first window, at most four.
    EXPECT_EQ(m_facade->playDevice(id, 0, 4, 4, 0, 0), 4);
    EXPECT_EQ((QList<int>{playing(0), playing(1), playing(2), playing(3)}), (QList<int>{4, 5, 6, 7}));
    EXPECT_EQ(playing(4), -1);

    // From the page's last window only one channel fits.
    EXPECT_EQ(m_facade->playDevice(id, 3, 4, 8, 1, 0), 1);
    // The choice starts again from the first channel with a source, so channel 4 replaces channel
    // 7 in window 3 although up to eight were allowed.
    EXPECT_EQ(playing(3), 4);

    EXPECT_LE(m_facade->playDevice(987654, 0, 4, 4, 0, 0), 0);
    EXPECT_EQ(playing(3), 4) << "an unknown device stops nothing";
    EXPECT_EQ(m_facade->getDevChannelOnLineNum(987654), 0);
    EXPECT_EQ(m_facade->getDevChannelOnLineNum(id), 4);
    // The playing windows are kept in the CGlobalData singleton, and this class has no TearDown of
    // its own to clear them for the next test.
    for (int window = 0; window < 8; ++window)
        data->RemoveRealPlayingDevice(window);
}

TEST_F(DeviceStateTest, ViewProjectsAreListed)
{
    // The view's name becomes the text and the tooltip, and its number is kept in the item's data
    // so that the entry can be traced back to the view.
    emit m_facade->viewProjectAdded(7, "Morning");
    QStandardItem *item = model(ModelTreeWidgetTree)->item(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Morning");
    EXPECT_EQ(item->toolTip(), "Morning");
    EXPECT_EQ(item->data(RoleViewId).toInt(), 7);
    EXPECT_FALSE(item->isEditable());
    EXPECT_EQ(iconFile(item), "View.png");
    QStandardItem *group = model(ModelDeviceTree)->item(0);
    EXPECT_EQ(iconFile(group), "Group.png");
}

} // namespace
