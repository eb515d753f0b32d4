// A live cell's record button over a simulated recorder: without a record disk the operator is
// offered the record settings before a recording starts, and not again when stopping it.
#include <QToolButton>
#include <gtest/gtest.h>

#include "ModalAnswerer.h"
#include "VideoWnd/CDisplayWidget.h"
#include "VideoWnd/CMonitorWidget.h"
#include "VideoWnd/CVideoWnd.h"
#include "facade/tests/ModelFixture.h"

using namespace tarvik::test;

namespace {

class RecordButtonTest : public DevsimModelTest
{
protected:
    RecordButtonTest()
        : DevsimModelTest(1, 1)
    {
    }
    void TearDown() override
    {
        m_display.reset();
        ModalAnswerer::instance().resetAnswer();
        DevsimModelTest::TearDown();
    }

    std::unique_ptr<CDisplayWidget> m_display;
};

TEST_F(RecordButtonTest, StoppingALocalRecordingAsksNoQuestion)
{
    const long device = addSimulated(1);
    ASSERT_GT(device, 0);
    m_display = std::make_unique<CDisplayWidget>(nullptr, WND_TYPE_REALPLAY, 0, 1);
    m_display->resize(800, 600);
    m_display->show();
    ASSERT_GT(m_facade->startRealPlay(device, 0, 0, 0), 0);
    m_display->onOpenVideo(0, device);
    auto *cell = static_cast<CMonitorWidget *>(m_display->grid()->GetVideoWidget(m_display->grid()->GetHWND(0)));

    ModalAnswerer::instance().setAnswerText("No");
    ModalAnswerer::instance().takeSeenTexts();
    // No record disk is set: the start is asked about, and goes on.
    ASSERT_TRUE(waitFor([&] {
        if (!m_facade->isRecording(0))
            cell->recordButton()->click();
        return m_facade->isRecording(0);
    }, 15000)) << "the recording never started";
    const QStringList asked = ModalAnswerer::instance().takeSeenTexts();
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_TRUE(asked.first().contains("No disk has been set yet, go to set?")) << qPrintable(asked.first());

    cell->recordButton()->click();
    EXPECT_TRUE(waitFor([&] { return !m_facade->isRecording(0); })) << "the recording did not stop";
    EXPECT_EQ(ModalAnswerer::instance().takeSeenTexts(), QStringList()) << "stopping asked again";
}

} // namespace
