// The encode area: what a get reads and a save writes for recorders and cameras, the marks a get
// leaves, and the bit-rate, frame-rate and resolution answers of the queries, against the fake
// device with records at their exact size.
#include <cstring>

#include "CConfigManager.h"
#include "CfgoraAreaTest.h"

using namespace cfgora_test;

namespace {

using Lines = std::vector<std::string>;
using Bytes = std::vector<std::pair<int, int>>;

// These are positions in the ability bytes, handed to the login as pairs such as {kSnapConfigByte,
// 1}.
constexpr int kDoubleStreamByte = 0, kCombDecoderByte = 1, kWatermarkByte = 3, kLowBitrateByte = 5,
              kSmartV2Byte = 9, kMultiChannelByte = 12, kDigitEncodeByte = 146, kSnapConfigByte = 148;
// The numbers serve as resolution values in a format and as bit positions in the masks: CIF is 3,
// so a mask that allows it has 1 << 3 = 8 set.
constexpr int D1 = 0, CIF = 3, QCIF = 4, R960H = 10, R720P = 11, R1080P = 14, WSVGA = 26, HD1 = 1;
// Differs from 0, from -1 and from any bit rate, so a choice that a query didn't write can be
// recognised.
constexpr int kUntouched = -7;
constexpr unsigned kEveryResolution = 0xFFFFFFFFu;

// The leading 7 in the video part is also one of the bits that ability() sets in the codec masks
// of both streams. Fields not named here stay zero.
SDK_MEDIA_FORMAT format(int resolution, int control, int quality, int fps, int bitRate, int gop, bool on = true)
{
    SDK_MEDIA_FORMAT f{};
    f.video = {7, resolution, control, quality, fps, bitRate, gop};
    f.videoEnabled = on;
    return f;
}

// Copies the object as it lies in memory, so T must be a plain struct laid out like the device's
// record; the answer then has exactly sizeof(T) bytes.
template <typename T>
std::vector<unsigned char> bytesOfRecord(const T &record)
{
    const auto *p = reinterpret_cast<const unsigned char *>(&record);
    return std::vector<unsigned char>(p, p + sizeof(T));
}

// Command 19: every channel off but the ones a test sets.
struct LocalSettings {
    // The zeros leave videoEnabled false in each entry. 64 entries of 396 bytes make the 25344
    // bytes a get of command 19 asks for.
    SDK_CONFIG_ENCODE entries[64] = {};
};

// Command 10 (or the ability inside a remote slot).
CONFIG_EncodeAbility ability(unsigned power)
{
    // The extra-stream masks are opened fully, so a test that narrows a resolution list has to set
    // its own mask afterwards. The main-stream masks stay zero.
    CONFIG_EncodeAbility a{};
    a.encodePower = power;
    a.streams[0].codecMask = 1u << 7 | 1u << 8;
    a.streams[1].codecMask = 1u << 7;
    for (auto &row : a.extraResolutionMask)
        for (unsigned &mask : row)
            mask = kEveryResolution;
    return a;
}

// Commands 102 and 79 with digital channel d connected through configuration `current`, whose
// remote channel is `remote`.
void connectDigital(FakeDevice &device, int d, int current, int remote)
{
    // Only entry d gets a state; the others keep an empty text and so are not connected.
    SDK_NetDecorderChnStatusAll states{};
    std::strcpy(states.entries[d].connectState, "Connected");
    device.setRecord(102, FakeDevice::kAnyChannel, bytesOfRecord(states));
    // 64 configurations of 19356 bytes come to 1238784, more than a megabyte, so they are kept in
    // a vector and not on the stack.
    std::vector<SDK_NetDigitChnConfig> configs(64);
    // The other channels get a valid configuration number, so that only channel d can be the
    // reason for a refusal.
    for (auto &c : configs)
        c.ActiveEntry = 1;
    configs[d].ActiveEntry = current;
    // The number counts from 1, so 3 means Entries[2]. Tests also pass 0 and 40 to have them
    // refused; without this condition the helper itself would write outside the 32 entries.
    if (current >= 1 && current <= 32)
        configs[d].Entries[current - 1].RemoteChannel = remote;
    const auto *p = reinterpret_cast<const unsigned char *>(configs.data());
    device.setRecord(79, FakeDevice::kAnyChannel, std::vector<unsigned char>(p, p + configs.size() * sizeof(configs[0])));
}

// Command 173 for digital channel k and command 172 with remote channel r's formats.
void seedRemote(FakeDevice &device, int k, int channels, int r, const SDK_MEDIA_FORMAT &main,
                const SDK_MEDIA_FORMAT &extra, unsigned power = 100000000)
{
    Tulmo_RemoteEncodeAbility slot{};
    slot.reserved0 = 1;   // the slot's first byte: the remote device encodes
    slot.channelCount = channels;
    // This count is what the remote device claims; it may exceed the 64 simple records, as a later
    // test does with 100.
    slot.ability = ability(power);
    slot.ability.remoteCodecMask = 1u << 8;
    // Has to follow the assignment above it, which replaces the whole ability and would clear this
    // mask.
    device.setRecord(173, k, bytesOfRecord(slot));
    std::vector<SDK_SimpleEncode> simple(64);
    // r indexes a vector of 64 without a check, so callers must keep it between 0 and 63.
    simple[r] = {main, extra};
    const auto *p = reinterpret_cast<const unsigned char *>(simple.data());
    device.setRecord(172, k, std::vector<unsigned char>(p, p + simple.size() * sizeof(simple[0])));
}

class CfgoraEncodeAreaTest : public CfgoraAreaTest
{
protected:
    // One record, allocated at its exact size, serves the whole test. It survives a new login, so
    // a later get must cope with what an earlier one left.
    CfgoraEncodeAreaTest() : record(sizeof(ENCODE_CONFIG_INFO)) {}

    ENCODE_CONFIG_INFO *info() { return record.as<ENCODE_CONFIG_INFO>(); }
    // Returns a reference into the caller's record, so tests use it both to check what a get
    // stored and to change a setting before a query or save.
    SDK_MEDIA_FORMAT &main(int channel) { return info()->local[channel].main[0]; }
    SDK_MEDIA_FORMAT &extra(int channel) { return info()->local[channel].extra[0]; }

    // A recorder of `analog` channels with full encode records: the given channels' formats,
    // the encoding ability, the video standard.
    void loginRecorder(int analog, const LocalSettings &local, const CONFIG_EncodeAbility &encode,
                       Bytes bytes = {}, int standard = 0, const char *version = "V4.02.R11")
    {
        // With this byte set the get reads the full records of command 19; without it the simple
        // records of command 68 are read. The parameter is taken by value so that the pair can be
        // added.
        bytes.push_back({kSnapConfigByte, 1});
        relogin(recorderSeed(analog, 0, version), bytes, [&] {
            device.setRecord(19, FakeDevice::kAnyChannel, bytesOfRecord(local));
            device.setRecord(10, FakeDevice::kAnyChannel, bytesOfRecord(encode));
            // Standard 0 stands for 25-frame video and 1 for 30-frame video in the expectations
            // below.
            device.seedNormalConfig(standard);
        });
    }
    // Leads to the object behind the same login, for state that the exported functions don't show,
    // such as the marks and the remembered channel.
    CEncodeConfig *area() { return GetConfigManager(kLogin)->GetSystemConfigManager()->GetEncodeConfig(); }
    int get(int channel) { return Cfgora_GetEncodeConfigInfo(info(), channel, kLogin); }
    int save(int channel) { return Cfgora_SaveEncodeConfigInfo(info(), channel, kLogin); }
    // A query whose choices start as kUntouched; `keep` 1 keeps the stream's bit rate.
    int query(int channel, int stream, int keep = 0)
    {
        // The fill must come before values[7] is set, as it covers that element too. Elements 0 to
        // 5 receive the choices.
        std::fill(std::begin(values), std::end(values), kUntouched);
        values[7] = keep;
        return Cfgora_GetCodeStreamValue(info(), channel, stream, values, kLogin);
    }
    std::vector<int> choices() const { return std::vector<int>(values, values + 6); }
    // Turns a list of 32 flags into the numbers that are set, in rising order, so the expected
    // lists must be sorted the same way.
    std::vector<int> flagged(const int *list) const
    {
        std::vector<int> numbers;
        for (int n = 0; n < 32; ++n)
            if (list[n])
                numbers.push_back(n);
        return numbers;
    }

    HeapRecord record;
    int values[8] = {};
};

// ---- get and save as the device sees them

TEST_F(CfgoraEncodeAreaTest, GetReadsTheRecordsOfEachKindOfDevice)
{
    struct Case {
        const char *name;
        SystemInfoSeed seed;
        Bytes bytes;
        Lines calls;
    };
    SystemInfoSeed camera = cameraSeed();
    // The calls are compared with their order. A recorder without analog channels skips commands
    // 10 and 19 and asks for connection states, configurations and the remote ability instead. The
    // camera has no snap configuration byte set, so it reads simple records with command 68.
    const Case cases[] = {
        {"a recorder with analog channels", recorderSeed(4, 0),
         {{kSnapConfigByte, 1}, {kCombDecoderByte, 1}, {kWatermarkByte, 1}, {kMultiChannelByte, 1}},
         {"get 50 -1 792", "get 54 -1 8", "get 341 -1 32", "get 342 -1 32", "get 116 -1 1600", "get 179 -1 128",
          "get 10 0 9900", "get 19 -1 25344", "get 132 -1 4"}},
        {"a recorder with digital channels only", recorderSeed(0, 4), {{kDigitEncodeByte, 1}},
         {"get 179 -1 128", "get 174 -1 128", "get 102 -1 13696", "get 79 -1 1238784", "get 132 -1 4",
          "get 173 0 9932"}},
        {"an IP camera", camera, {{kSmartV2Byte, 1}},
         {"get 326 -1 16", "get 179 -1 128", "get 10 0 9900", "get 68 -1 5632", "get 117 -1 1536"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each kind of device needs a new login, because the abilities that steer the get are
        // given there.
        relogin(c.seed, c.bytes);
        ASSERT_EQ(get(0), 1);
        EXPECT_EQ(calls(), c.calls);
    }
}

TEST_F(CfgoraEncodeAreaTest, GetForEveryChannelIsChannelZeroAndMarksTheFirstQueries)
{
    LocalSettings local;
    // Channels 0 and 1 differ in resolution, so reading D1 back below shows which one a get for -1
    // means.
    local.entries[0].main[0] = format(D1, 1, 6, 25, 2560, 2);
    local.entries[1].main[0] = format(CIF, 1, 6, 25, 1024, 2);
    loginRecorder(4, local, ability(100000000));
    ASSERT_EQ(get(-1), 1);
    EXPECT_EQ(info()->analogChannels, 4);
    EXPECT_EQ(main(0).video.resolution, D1);

    // The first query of each stream reports without touching the caller's record.
    main(0).video.quality = 3;
    // Taken after the quality was changed, so that edit doesn't count as a difference.
    const std::vector<unsigned char> before(record.bytes(), record.bytes() + record.size());
    // The quality picks among the six choices: quality 3 takes the third, 1024, while 6 would take
    // the last, 2560.
    EXPECT_EQ(query(0, 0), 1024);
    EXPECT_EQ(choices(), (std::vector<int>{512, 768, 1024, 1536, 2048, 2560}));
    // Comparing the whole record shows that neither the rate nor a list or limit was written by
    // this query.
    EXPECT_EQ(std::memcmp(before.data(), record.bytes(), record.size()), 0);
    // The next one writes into it.
    EXPECT_EQ(query(0, 0), 1024);
    // The mark was used up by the first query, so the same call now stores its rate.
    EXPECT_EQ(main(0).video.bitRate, 1024);

    // A get for another channel sets no marks: its first query already writes.
    ASSERT_EQ(get(1), 1);
    main(1).video.quality = 4;
    // Channel 1 is CIF, where quality 4 gives 512. The rate of 1024 from the device is replaced at
    // once, as there is no mark to spend.
    EXPECT_EQ(query(1, 0), 512);
    EXPECT_EQ(main(1).video.bitRate, 512);
}

TEST_F(CfgoraEncodeAreaTest, TheAreaKeepsWhatTheLastGetSetAndCopiesWhenAsked)
{
    LocalSettings local;
    local.entries[1].main[0] = format(D1, 1, 6, 25, 1, 2);
    loginRecorder(4, local, ability(100000000), {}, 1);
    // Before the first get no channel is remembered; -1 says so and is not a request for all
    // channels.
    EXPECT_EQ(area()->RememberedChannel(), -1);
    ASSERT_EQ(get(-1), 1);
    EXPECT_EQ(area()->RememberedChannel(), 0);
    for (int stream = 0; stream < 3; ++stream)
        EXPECT_TRUE(area()->FirstQueryMark(stream));
    EXPECT_TRUE(area()->Command131Mark());
    EXPECT_EQ(area()->VideoStandard(), 1);
    // In 30-frame video the picture counts as 928 * 480 = 445440 pixels, not as 960 a line.
    EXPECT_EQ(area()->ResolutionEntry(R960H).pixels, 445440u);
    EXPECT_STREQ(area()->ResolutionEntry(R960H).name, "960H");
    EXPECT_STREQ(area()->CodecName(8), "H.265");

    // A get for a single channel drops the mark that the get for -1 had set on stream 0.
    ASSERT_EQ(get(1), 1);
    EXPECT_EQ(area()->RememberedChannel(), 1);
    EXPECT_FALSE(area()->FirstQueryMark(0));
    // Asked for, the copy is made on any query: the record stays as it was.
    main(1).video.quality = 2;
    const std::vector<unsigned char> before(record.bytes(), record.bytes() + record.size());
    int choices[8] = {};
    // Quality 2 gives 768 for D1 at the full 30 frames. At 25 frames with a GOP of 2 this is
    // scaled by 59/69, and integer division makes it 656. The last argument asks for the copy.
    EXPECT_EQ(area()->GetCodeStreamValue(info(), 1, 0, choices, 1), 768 * 59 / 69);
    EXPECT_EQ(std::memcmp(before.data(), record.bytes(), record.size()), 0);
}

TEST_F(CfgoraEncodeAreaTest, LargestResolutionAndFrameRateForAPower)
{
    struct Case {
        const char *name;
        int resolution;
        long power;
        int expectedResolution;
        int expectedFps;
    };
    // The resolution becomes the largest one of which a single frame fits the power. The frame
    // rate is the power divided by the pixels of the resolution passed in, capped at 25: 202752
    // holds 8 frames of QCIF at 25344 pixels, though the resolution returned is HD1.
    const Case cases[] = {
        {"no power changes nothing", CIF, 0, CIF, 7},
        {"a negative power changes nothing", CIF, -5, CIF, 7},
        {"not one frame", D1, 405503, -1, -1},
        {"one frame of D1", D1, 405504, D1, 1},
        {"the largest picture that fits, capped at 25", CIF, 2073600L * 30, 23, 25},
        {"HD1 before BCIF on equal pixels", QCIF, 202752, HD1, 8},
        {"a number outside the table changes nothing", 40, 1000000, 40, 7},
    };
    loginRecorder(4, LocalSettings(), ability(100000000));
    ASSERT_EQ(get(0), 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int resolution = c.resolution;
        // 7 is none of the computed rates in the cases, so reading it back means the value was
        // left alone.
        int fps = 7;
        // Resolution and rate are both input and output here, which is why each case starts from
        // fresh variables.
        area()->GetMaxResolAndRate(resolution, fps, c.power, 0);
        EXPECT_EQ(resolution, c.expectedResolution);
        EXPECT_EQ(fps, c.expectedFps);
    }
}

TEST_F(CfgoraEncodeAreaTest, SimpleRecordsOnlyCarryTheFirstMainAndExtraFormats)
{
    // No ability bytes are passed, so the formats come from command 68 and not from command 19.
    relogin(recorderSeed(2, 0), {}, [&] {
        std::vector<SDK_SimpleEncode> simple(64);
        simple[0] = {format(D1, 1, 6, 25, 2560, 2), format(CIF, 1, 4, 25, 512, 2)};
        simple[1] = {format(HD1, 0, 5, 12, 900, 3), format(QCIF, 0, 3, 10, 100, 3)};
        // The recorder has two analog channels. This third entry is there to prove that it isn't
        // copied even though the device sends it.
        simple[2] = {format(R720P, 0, 5, 12, 900, 3), format(QCIF, 0, 3, 10, 100, 3)};
        const auto *p = reinterpret_cast<const unsigned char *>(simple.data());
        device.setRecord(68, FakeDevice::kAnyChannel, std::vector<unsigned char>(p, p + 64 * 88));
    });
    ASSERT_EQ(get(1), 1);
    EXPECT_TRUE(info()->simpleEncode);
    EXPECT_EQ(main(0).video.resolution, D1);
    EXPECT_EQ(extra(0).video.resolution, CIF);
    EXPECT_EQ(main(1).video.bitRate, 900);
    EXPECT_EQ(extra(1).video.gop, 3);
    // Only the first format of each stream, and only the analog channels.
    const SDK_MEDIA_FORMAT zero{};
    EXPECT_EQ(std::memcmp(&info()->local[0].main[1], &zero, sizeof(zero)), 0);
    EXPECT_EQ(std::memcmp(&info()->local[0].extra[1], &zero, sizeof(zero)), 0);
    const SDK_CONFIG_ENCODE none{};
    EXPECT_EQ(std::memcmp(&info()->local[2], &none, sizeof(none)), 0);

    // A read that does not answer exactly 1 copies nothing.
    device.setResult(Callback::Get, 68, 2);
    // The get still answers 1 when this read does not, so its result alone doesn't tell whether
    // formats were copied. The zeros below also show that formats of the previous get are gone.
    ASSERT_EQ(get(1), 1);
    EXPECT_EQ(main(0).video.resolution, 0);
    EXPECT_EQ(main(0).video.bitRate, 0);
}

TEST_F(CfgoraEncodeAreaTest, EncoderKindDecidesWhetherCommand131IsReadAndSaved)
{
    struct Case {
        int kind;
        int result;
        bool read;
        bool saved;
    };
    // Kinds 3 and 7 are both read and saved, 0 and 4 are saved without a read, and 8 and -1 do
    // neither. When the kind itself can't be read, command 131 is left out in both directions.
    const Case cases[] = {
        {4, 1, false, true}, {0, 1, false, true}, {3, 1, true, true}, {7, 1, true, true},
        {8, 1, false, false}, {-1, 1, false, false}, {5, -4, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " answered " + std::to_string(c.result));
        relogin(recorderSeed(1, 0), {}, [&] {
            std::vector<unsigned char> kind(4);
            std::memcpy(kind.data(), &c.kind, 4);
            device.setRecord(132, FakeDevice::kAnyChannel, kind);
            device.setResult(Callback::Get, 132, c.result);
            device.setRecord(131, FakeDevice::kAnyChannel, bytesOf(20, 0x31));
        });
        ASSERT_EQ(get(0), 1);
        EXPECT_EQ(device.calls(Callback::Get, 131).size(), c.read ? 1u : 0u);
        // Without a read the field must be zero, even after a round that had filled it with 0x44.
        EXPECT_EQ(info()->command131[0], c.read ? 0x31 : 0);
        // Differs from the 0x31 of the device, so the write can be seen to carry the caller's
        // bytes.
        std::memset(info()->command131, 0x44, sizeof(info()->command131));
        device.clearCalls();
        save(0);
        const auto writes = device.calls(Callback::Save, 131);
        // Stops here on a wrong count, before the stored record is compared.
        ASSERT_EQ(writes.size(), c.saved ? 1u : 0u);
        if (c.saved)
            EXPECT_EQ(device.record(131, -1), bytesOf(20, 0x44));
    }
}

TEST_F(CfgoraEncodeAreaTest, Command179IsKeptOnlyWhenItAnswersOne)
{
    // 2 counts as success elsewhere but not here; the answer must be exactly 1.
    for (int result : {1, 2, 0, -4}) {
        SCOPED_TRACE(result);
        relogin(recorderSeed(1, 0), {}, [&] {
            device.setRecord(179, FakeDevice::kAnyChannel, bytesOf(128, 0x79));
            device.setResult(Callback::Get, 179, result);
        });
        ASSERT_EQ(get(0), 1);
        // The first round leaves 0x79 in the shared record, so the zeros expected later also prove
        // that a get clears it. A failing read of command 179 doesn't make the get fail.
        EXPECT_EQ(info()->command179[127], result == 1 ? 0x79 : 0);
    }
}

TEST_F(CfgoraEncodeAreaTest, SaveWritesEachChannelOrAllAtOnce)
{
    struct Case {
        const char *name;
        const char *version;   // from V2.62.R07 on a device sets all channels at once
        int channel;
        Lines writes;
    };
    // Naming channel 1 still writes the records of all three analog channels. For -1, newer
    // firmware gets one write to 255 per command, while the old version gets the write to 255 and
    // then one per channel, with no command 68.
    const Case cases[] = {
        {"one channel", "V4.02.R11", 1,
         saves(19, 0, 3, 396) + saves(68, 0, 3, 88) + Lines{"save 117 -1 1536", "save 131 -1 20"}},
        {"every channel at once", "V4.02.R11", -1,
         Lines{"save 19 255 396", "save 68 255 88", "save 117 -1 1536", "save 131 -1 20"}},
        {"every channel one by one", "V2.50.R01", -1,
         Lines{"save 19 255 396"} + saves(19, 0, 3, 396) + Lines{"save 117 -1 1536", "save 131 -1 20"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LocalSettings local;
        local.entries[0].main[0] = format(D1, 1, 6, 25, 2560, 2);
        local.entries[0].extra[0] = format(CIF, 1, 4, 25, 512, 2);
        // Channel 2 starts as HD1, so finding D1 in the record sent for it shows that channel 0's
        // settings replaced its own.
        local.entries[2].main[0] = format(HD1, 1, 6, 25, 2048, 2);
        loginRecorder(3, local, ability(100000000), {}, 0, c.version);
        ASSERT_EQ(get(c.channel == -1 ? 0 : c.channel), 1);
        device.clearCalls();
        EXPECT_GT(save(c.channel), 0);
        Lines writes;
        // Keeps the lines that begin with "save"; calls of other kinds made during the save are
        // not part of this check.
        for (const std::string &line : calls())
            if (line.rfind("save", 0) == 0)
                writes.push_back(line);
        EXPECT_EQ(writes, c.writes);
        if (c.channel == -1) {
            // Channel 0's settings go to every channel; its first main format fills the other two.
            const auto sent = device.record(19, c.version[1] == '4' ? 255 : 2);
            // The size is checked first because the copy below takes sizeof(entry) bytes from this
            // vector.
            ASSERT_EQ(sent.size(), 396u);
            SDK_CONFIG_ENCODE entry;
            std::memcpy(&entry, sent.data(), sizeof(entry));
            EXPECT_EQ(entry.main[0].video.resolution, D1);
            // Only main[0] was set, so 2560 in main[2] can come only from the first main format.
            EXPECT_EQ(entry.main[2].video.bitRate, 2560);
        }
    }
}

TEST_F(CfgoraEncodeAreaTest, AnEarlySoftFailureStillGetsEveryLaterWrite)
{
    LocalSettings local;
    loginRecorder(2, local, ability(100000000), {{kMultiChannelByte, 1}, {kWatermarkByte, 1}});
    ASSERT_EQ(get(1), 1);
    // The same soft failure is answered for both channels' writes of command 19, the first command
    // of the save.
    device.setResult(Callback::Save, 19, -11401);
    device.clearCalls();
    EXPECT_EQ(save(1), -11401);
    // The later commands all answer success, yet the result stays -11401: a soft failure is
    // remembered, not overwritten by a good answer.
    EXPECT_EQ(calls(), (saves(19, 0, 2, 396) + saves(68, 0, 2, 88)
                        + Lines{"save 117 -1 1536", "save 341 -1 32", "save 116 -1 1600", "save 131 -1 20"}));

    // Any other failure ends the save with its result.
    device.setResult(Callback::Save, 19, 1);
    // Command 341 lies in the middle of the order, so stopping there means that 116 and 131 are no
    // longer written.
    device.setResult(Callback::Save, 341, -4);
    device.clearCalls();
    EXPECT_EQ(save(1), -4);
    EXPECT_EQ(calls().back(), "save 341 -1 32");
}

TEST_F(CfgoraEncodeAreaTest, SmartEncodeRecordsFollowTheRemoteAbilities)
{
    struct Case {
        const char *name;
        std::vector<int> answers;   // of the saves of command 325, one per channel
        int result;
        Lines writes;
    };
    // Channels 0 and 1 are analog, 2 and 3 digital. The same answer, -11401, lets the save go on
    // in the first group and ends it in the second, so channel 3 is not written in the last case.
    const Case cases[] = {
        {"every channel gets channel 0's record", {1, 1, 1, 1}, 1,
         {"save 325 0 12", "save 325 1 12", "save 325 2 12", "save 325 3 12"}},
        {"a soft failure on an analog channel goes on", {-11401, 1, 1, 1}, -11401,
         {"save 325 0 12", "save 325 1 12", "save 325 2 12", "save 325 3 12"}},
        {"a soft failure on a digital channel ends the save", {1, 1, -11401, 1}, -11401,
         {"save 325 0 12", "save 325 1 12", "save 325 2 12"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        relogin(recorderSeed(2, 2), {{11, 1}}, [&] {
            std::vector<unsigned char> v2 = bytesOf(208, 0);
            // One ability byte per channel, for two analog and two digital channels.
            for (int i = 0; i < 4; ++i)
                v2[144 + i] = 1;
            device.setAbility(3, FakeDevice::kAnyChannel, v2);
            device.setRecord(325, FakeDevice::kAnyChannel, bytesOf(12, 0x25));
        });
        ASSERT_EQ(get(0), 1);
        EXPECT_TRUE(info()->smartH264V2);
        // The record is read once for the whole device, not once per channel.
        EXPECT_EQ(device.calls(Callback::Get, 325).size(), 1u);
        EXPECT_EQ(info()->smartEncodeV2[11], 0x25);
        // This is where a second 12-byte record would sit. It gets other bytes so that sending it
        // to channel 1 instead of channel 0's record would be caught.
        std::memset(info()->smartEncodeV2 + 12, 0x11, 12);
        // The answers are used up one per write, so the position in the list is the channel
        // number.
        device.scriptResults(Callback::Save, 325, c.answers);
        device.clearCalls();
        EXPECT_EQ(save(-1), c.result);
        Lines writes;
        for (const std::string &line : calls())
            if (line.rfind("save 325", 0) == 0)
                writes.push_back(line);
        EXPECT_EQ(writes, c.writes);
        // Channel 1 is written in all three cases, which makes it fit for this check.
        EXPECT_EQ(device.record(325, 1), bytesOf(12, 0x25));
    }
}

// ---- bit rates, frame rates and resolutions

struct RateCase {
    const char *name;
    int standard;
    int fps;
    int expected;
};

TEST_F(CfgoraEncodeAreaTest, VariableBitRateFollowsTheTableScaledToFrameRateAndGop)
{
    // With a GOP of 2, a rate of f frames weighs 2 * f + 9 in these results. At 12 of 25 frames D1
    // gets 2560 * 33 / 59 = 1431, and at 15 of 30 frames 2560 * 39 / 69 = 1446, both cut to whole
    // numbers.
    const RateCase cases[] = {
        {"D1 at its full rate", 0, 25, 2560},
        {"D1 at 12 frames", 0, 12, 1431},
        {"30-frame video caps 60 frames at 30", 1, 60, 2560},
        {"30-frame video at 15 frames", 1, 15, 2560 * 39 / 69},
    };
    for (const RateCase &c : cases) {
        SCOPED_TRACE(c.name);
        LocalSettings local;
        // The stored rate of 1 makes it plain that the expected value comes from the table.
        local.entries[1].main[0] = format(D1, 1, 6, c.fps, 1, 2);
        loginRecorder(4, local, ability(100000000), {}, c.standard);
        ASSERT_EQ(get(1), 1);
        EXPECT_EQ(query(1, 0), c.expected);
        // Quality 6 is the last of the six choices, so this element equals the returned rate.
        EXPECT_EQ(values[5], c.expected);
        EXPECT_EQ(main(1).video.bitRate, c.expected);
    }
}

TEST_F(CfgoraEncodeAreaTest, BitRateBudgetLimitsTheChoicesAndTheRate)
{
    struct Case {
        const char *name;
        int control;
        int budget;
        int expected;
        int stored;
        std::vector<int> choices;
    };
    // Choices above the budget stay unwritten, so 3000 leaves 1024 and 2048. A variable stream is
    // then set to the budget itself. A constant stream above the budget gets 3000 as the answer,
    // but its stored 5000 is kept.
    const Case cases[] = {
        {"variable, 3000 left", 1, 3000, 3000, 3000, {1024, 2048, kUntouched, kUntouched, kUntouched, kUntouched}},
        {"variable, plenty left", 1, 24576, 8192, 8192, {1024, 2048, 3072, 4096, 6144, 8192}},
        {"constant keeps its own rate", 0, 24576, 5000, 5000, {1024, 2048, 3072, 4096, 6144, 8192}},
        {"constant above the budget", 0, 3000, 3000, 5000, {1024, 2048, kUntouched, kUntouched, kUntouched, kUntouched}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LocalSettings local;
        local.entries[1].main[0] = format(R1080P, c.control, 6, 25, 5000, 2);
        // Another channel's main stream takes from the budget; a disabled one does not.
        local.entries[2].main[0] = format(CIF, 0, 6, 25, 1000, 2);
        local.entries[3].main[0] = format(CIF, 0, 6, 25, 9999, 2, false);
        CONFIG_EncodeAbility encode = ability(100000000);
        // The extra 1000 pays for channel 2, which leaves exactly c.budget for channel 1. If the
        // disabled channel 3 counted, its 9999 would use up the smaller budget.
        encode.bitRateBudget = c.budget + 1000;
        loginRecorder(4, local, encode);
        ASSERT_EQ(get(1), 1);
        // Set again after the get, so the query starts from 5000 whatever the get stored.
        main(1).video.bitRate = 5000;
        EXPECT_EQ(query(1, 0, 1), c.expected);
        EXPECT_EQ(choices(), c.choices);
        EXPECT_EQ(main(1).video.bitRate, c.stored);
    }
}

TEST_F(CfgoraEncodeAreaTest, ExtraStreamResolutionsFollowTheMainResolution)
{
    struct Case {
        const char *name;
        unsigned deviceMask;
        std::vector<int> allowed;
    };
    // The second mask also offers bit 5, which a 1080P main stream doesn't allow, so it must be
    // missing from the result: a resolution needs both the rule and the device's mask.
    const Case cases[] = {
        {"every resolution offered", kEveryResolution, {D1, HD1, CIF, QCIF, R720P, WSVGA}},
        {"the device's mask narrows it", 1u << D1 | 1u << CIF | 1u << R720P | 1u << 5, {D1, CIF, R720P}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LocalSettings local;
        local.entries[1].main[0] = format(R1080P, 1, 6, 25, 8192, 2);
        local.entries[1].extra[0] = format(CIF, 1, 4, 25, 512, 2);
        CONFIG_EncodeAbility encode = ability(400000000);
        // The mask is chosen by the resolution of the main stream, so the entry for R1080P is the
        // one that matters here.
        encode.extraResolutionMask[0][R1080P] = c.deviceMask;
        loginRecorder(4, local, encode, {{kDoubleStreamByte, 1}});
        ASSERT_EQ(get(1), 1);
        // No query is made first; the get already fills this list and the limit below.
        EXPECT_EQ(flagged(info()->extraResolutions), c.allowed);
        EXPECT_EQ(info()->maxExtraFrameRate, 25);
    }
}

TEST_F(CfgoraEncodeAreaTest, EncodingPowerBoundsTheFrameRate)
{
    struct Case {
        const char *name;
        int standard;
        int resolution;
        unsigned power;
        int share;
        int expected;
    };
    // One frame of 960H is 928 * 576 = 534528 pixels in 25-frame video and 928 * 480 = 445440 in
    // 30-frame video. With sharing, 40 frames over four channels leave 10. Power for less than one
    // frame gives -1, not 0.
    const Case cases[] = {
        {"960H counts 928 pixels a line", 0, R960H, 534528u * 20, 0, 20},
        {"960H in 30-frame video", 1, R960H, 445440u * 20, 0, 20},
        {"D1 with power for 40 frames", 0, D1, 405504u * 40, 0, 25},
        {"sharing divides the power over four channels", 0, D1, 405504u * 40, 1, 10},
        {"any other sharing value divides nothing", 0, D1, 405504u * 40, 2, 25},
        {"not even one frame", 0, D1, 405503u, 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LocalSettings local;
        local.entries[0].main[0] = format(c.resolution, 1, 6, 25, 1, 2);
        CONFIG_EncodeAbility encode = ability(c.power);
        encode.shareMainStream = c.share;
        loginRecorder(4, local, encode, {}, c.standard);
        // The get is for channel 1, but the format under test is on channel 0, so the limit read
        // below comes from the query.
        ASSERT_EQ(get(1), 1);
        query(0, 0);
        EXPECT_EQ(info()->maxMainFrameRate, c.expected);
    }
}

TEST_F(CfgoraEncodeAreaTest, ResolutionListsKeepTheirFlagsUntilTheNextGet)
{
    LocalSettings local;
    local.entries[1].main[0] = format(D1, 1, 6, 25, 1, 2);
    CONFIG_EncodeAbility encode = ability(400000000);
    encode.mainResolutionMask[1] = 1u << CIF;
    loginRecorder(4, local, encode);
    ASSERT_EQ(get(1), 1);
    EXPECT_EQ(flagged(info()->mainResolutions), std::vector<int>{CIF});
    // This changes the ability inside the caller's record, not the one the device holds.
    info()->ability.mainResolutionMask[1] = 1u << QCIF;
    query(1, 0);
    // A query adds flags but doesn't remove any, so CIF stays although the mask no longer has it.
    EXPECT_EQ(flagged(info()->mainResolutions), (std::vector<int>{CIF, QCIF}));
    // The get reads the device's mask again and starts with an empty list, so QCIF disappears.
    ASSERT_EQ(get(1), 1);
    EXPECT_EQ(flagged(info()->mainResolutions), std::vector<int>{CIF});
}

TEST_F(CfgoraEncodeAreaTest, FrameChangeRescalesFromThePreviousFormat)
{
    struct Case {
        const char *name;
        int control;
        int previousFps;
        int newFps;
        int expected;
    };
    // Scaling down gives 2560 * 33 / 59 = 1431. Scaling back gives 1431 * 59 / 33 = 2558, not
    // 2560, because both divisions cut the remainder.
    const Case cases[] = {
        {"constant, 25 to 12 frames", 0, 25, 12, 1431},
        {"constant, 12 back to 25", 0, 12, 25, 1431 * 59 / 33},
        {"variable takes the table", 1, 25, 12, 1431},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LocalSettings local;
        const int start = c.previousFps == 25 ? 2560 : 1431;
        local.entries[1].main[0] = format(D1, c.control, 6, c.previousFps, start, 2);
        loginRecorder(4, local, ability(100000000));
        ASSERT_EQ(get(1), 1);
        // Must be a copy taken before the frame rate changes, as a constant rate is scaled from
        // the old format to the new one.
        const SDK_VIDEO_FORMAT previous = main(1).video;
        main(1).video.frameRate = c.newFps;
        int choices[8] = {};
        EXPECT_EQ(Cfgora_FrameChange(info(), 1, previous, 0, choices, kLogin), c.expected);
        EXPECT_EQ(main(1).video.bitRate, c.expected);
    }
}

TEST_F(CfgoraEncodeAreaTest, RefusedStreamsAndNullArgumentsChangeNothing)
{
    LocalSettings local;
    local.entries[1].main[0] = format(D1, 1, 6, 25, 1, 2);
    loginRecorder(4, local, ability(100000000));
    ASSERT_EQ(get(1), 1);
    const std::vector<unsigned char> before(record.bytes(), record.bytes() + record.size());
    int choices[8] = {};
    const SDK_VIDEO_FORMAT previous{};
    struct Case {
        const char *name;
        ENCODE_CONFIG_INFO *info;
        int stream;
        int *values;
    };
    // 3 is the first number past the streams 0 to 2, and each case has just one bad argument.
    const Case cases[] = {
        {"stream 3", info(), 3, choices},
        {"stream -1", info(), -1, choices},
        {"no record", nullptr, 0, choices},
        {"no values", info(), 0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Cfgora_GetCodeStreamValue(c.info, 1, c.stream, c.values, kLogin), -1);
        EXPECT_EQ(Cfgora_FrameChange(c.info, 1, previous, c.stream, c.values, kLogin), -1);
        // Checked after both calls, so neither may write before it has tested its arguments.
        EXPECT_EQ(std::memcmp(before.data(), record.bytes(), record.size()), 0);
    }
}

// ---- indexes and counts from the device

TEST_F(CfgoraEncodeAreaTest, DigitalChannelsTakeTheirSettingsFromTheRemoteDevice)
{
    relogin(recorderSeed(0, 4), {{kDigitEncodeByte, 1}}, [&] {
        // Digital channel 2 uses configuration 3, which leads to channel 5 of a remote device with
        // eight channels. The three numbers differ, so using one in place of another would show.
        connectDigital(device, 2, 3, 5);
        seedRemote(device, 2, 8, 5, format(R720P, 1, 6, 25, 1, 2), format(CIF, 1, 4, 25, 1, 2));
    });
    ASSERT_EQ(get(2), 1);
    EXPECT_EQ(calls(), (Lines{"get 179 -1 128", "get 174 -1 128", "get 102 -1 13696", "get 79 -1 1238784",
                              "get 132 -1 4", "get 173 2 9932", "get 173 2 9932", "get 172 2 5632"}));
    EXPECT_EQ(info()->remoteEncode[2][5].main[0].video.resolution, R720P);
    // The codec list follows the remote codec mask, which has bit 8 alone; bit 7 in the stream
    // masks has no effect here.
    EXPECT_EQ(info()->mainCodecs[8], 1);
    EXPECT_EQ(info()->mainCodecs[7], 0);
    EXPECT_EQ(query(2, 0), 4096);

    // The save goes to the remote device through its simple records.
    device.clearCalls();
    EXPECT_EQ(save(2), 1);
    // The formats go out in one write with the block of 64 simple records, 64 * 88 = 5632 bytes,
    // and commands 19 and 68 are not used.
    EXPECT_EQ(calls(), (Lines{"save 117 -1 1536", "save 131 -1 20", "save 172 2 5632"}));
}

TEST_F(CfgoraEncodeAreaTest, IndexesOutsideTheirArraysAreRefused)
{
    struct Case {
        const char *name;
        int current;
        int remote;
        int channel;
        int expected;
    };
    // The configuration number counts from 1 to 32 and the remote channel from 0 to 63, so the
    // last case holds the highest valid pair. In the case with 64 the device data is good and only
    // the channel asked for is out of range.
    const Case cases[] = {
        {"a configuration number of 40", 40, 5, 2, -1},
        {"a configuration number of 0", 0, 5, 2, -1},
        {"a remote channel of 70", 3, 70, 2, -1},
        {"a remote channel of -1", 3, -1, 2, -1},
        {"a digital number of 64", 3, 5, 64, -1},
        {"the last configuration and remote channel", 32, 63, 2, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The record is shared by the cases, so it is emptied to keep a refused get from being
        // judged by an earlier one's data.
        record.fill(0);
        relogin(recorderSeed(0, 4), {{kDigitEncodeByte, 1}}, [&] {
            connectDigital(device, 2, c.current, c.remote);
            // A remote channel out of range is seeded at 0 instead, since seedRemote would write
            // outside its vector. The bad number still reaches the get through the configuration.
            seedRemote(device, 2, 8, c.remote >= 0 && c.remote < 64 ? c.remote : 0, format(R720P, 1, 6, 25, 1, 2),
                       format(CIF, 1, 4, 25, 1, 2));
        });
        EXPECT_EQ(get(c.channel), c.expected);
        // The remote save leaves out a channel the block does not name.
        device.clearCalls();
        save(2);
        // A refused get leaves nothing that names a remote channel, so the save has no remote
        // record to write.
        EXPECT_EQ(device.calls(Callback::Save, 172).size(), c.expected == 1 ? 1u : 0u);
        // A query on such a channel answers 0.
        if (c.expected != 1)
            EXPECT_EQ(query(2, 0), 0);
    }
}

TEST_F(CfgoraEncodeAreaTest, CountsAboveTheArraysTouchSixtyFourEntries)
{
    LocalSettings local;
    for (auto &e : local.entries)
        e.main[0] = format(CIF, 1, 6, 25, 1, 2);
    loginRecorder(80, local, ability(400000000), {{kLowBitrateByte, 1}});
    ASSERT_EQ(get(63), 1);
    // The count is stored as the device reports it, so code that loops over it must stop at 64
    // itself.
    EXPECT_EQ(info()->analogChannels, 80);
    EXPECT_EQ(query(63, 0), 768);
    device.clearCalls();
    EXPECT_GT(save(63), 0);
    // 80 channels are reported, but writing more than 64 would read past the entries of the
    // caller's record.
    EXPECT_EQ(device.calls(Callback::Save, 19).size(), 64u);
    EXPECT_EQ(device.calls(Callback::Save, 68).size(), 64u);
    // 70 lies below the reported 80 but past the arrays, and the arrays decide.
    EXPECT_EQ(get(70), -1);

    // A remote device reporting 100 channels is summed over 64 entries.
    relogin(recorderSeed(0, 100), {{kDigitEncodeByte, 1}}, [&] {
        // 63 is the last remote channel that fits, so the sum over the remote device must include
        // that entry and go no further.
        connectDigital(device, 1, 1, 63);
        seedRemote(device, 1, 100, 63, format(R720P, 1, 6, 25, 1, 2), format(CIF, 1, 4, 25, 1, 2));
    });
    ASSERT_EQ(get(1), 1);
    EXPECT_EQ(query(1, 0), 4096);
    device.clearCalls();
    EXPECT_EQ(save(-1), 1);
    // Of the 100 digital channels only number 1 is connected, so a save for all of them makes a
    // single remote write.
    EXPECT_EQ(device.calls(Callback::Save, 172).size(), 1u);
}

} // namespace
