// A machine without a sound device: a playing window's sound cannot be switched on, and the
// answer says so (Strevo switches its port on anyway and drops the sound).
#include "CMediaTest.h"

namespace {

class NoSoundDeviceTest : public CMediaTest
{
protected:
    void SetUp() override
    {
        CMediaTest::SetUp();
        // Before the first use of the sound output in this process: no backend, no device.
        qputenv("ALSOFT_DRIVERS", "none-here");
        bindFrame(0);
    }
};

TEST_F(NoSoundDeviceTest, SoundIsRefusedAndTheWindowStaysSilent)
{
    ASSERT_EQ(Tulmo_Client_StartPreview(device, 0, 0, 1, 0), 1);
    ASSERT_TRUE(waitUntil([&] { return frames[0]->pictures() > 3; }));
    EXPECT_LE(Tulmo_Client_OpenSound(0), 0) << "nothing can be heard";
    EXPECT_EQ(Tulmo_Client_isSounding(0), 0);
    EXPECT_EQ(Tulmo_Client_CloseSound(0), 1) << "switching off always works";
    session->processEvents(100);
    EXPECT_TRUE(session->messages(Tulmo_Msg_Window, Tulmo_Wnd_SoundState).isEmpty()) << "no sound state was announced";
}

} // namespace
