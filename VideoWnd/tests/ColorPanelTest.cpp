// The colour panel: sliders of 1..100 spoken outside on the device scale 0..128.
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <gtest/gtest.h>

#include "TempAppFolder.h"
#include "VideoWnd/CColorControlWidget.h"

namespace {

TEST(ColorScaleTest, SliderAndDeviceScalesConvertBothWays)
{
    const struct
    {
        // The fraction is dropped, not rounded: 99 * 128 / 100 is 126.72 and must give 126.
        int slider, device;
    } toDevice[] = {{1, 1}, {50, 64}, {75, 96}, {99, 126}, {100, 128}};
    for (const auto &row : toDevice)
        EXPECT_EQ(CColorControlWidget::toDeviceValue(row.slider), row.device) << row.slider;

    const struct
    {
        int device, slider;
    } toSlider[] = {{0, 1}, {1, 1}, {64, 50}, {127, 99}, {128, 100}, {200, 100}, {-5, 1}};
    // Results stay within 1..100 whatever comes in: 0 and -5 give 1, 200 gives 100. In between the
    // fraction is dropped, so 127 * 100 / 128 = 99.2 gives 99.
    for (const auto &row : toSlider)
        EXPECT_EQ(CColorControlWidget::toSliderValue(row.device), row.slider) << row.device;
}

class ColorPanelTest : public ::testing::Test
{
protected:
    // Joins the arguments of one emission, so a single string comparison checks their values,
    // number and order.
    QString values(const QList<QVariant> &args)
    {
        QStringList out;
        for (const QVariant &a : args)
            out << a.toString();
        return out.join(",");
    }

    // Declared before the panel, so it is built first and destroyed last; the panel never outlives
    // it.
    tarvik::test::TempAppFolder folder;
    CColorControlWidget panel{nullptr};
};

TEST_F(ColorPanelTest, LoadingSetsTheSlidersSilently)
{
    QSignalSpy changed(&panel, &CColorControlWidget::colorChanged);
    panel.setCurrentColor(128, 0, 64, 127);
    EXPECT_EQ(panel.brightnessSlider()->value(), 100);
    EXPECT_EQ(panel.contrastSlider()->value(), 1);
    EXPECT_EQ(panel.saturationSlider()->value(), 50);
    EXPECT_EQ(panel.hueSlider()->value(), 99);
    EXPECT_EQ(panel.hueValueLabel()->text(), "99");
    EXPECT_EQ(changed.size(), 0);
}

TEST_F(ColorPanelTest, MovingASliderReportsAllFourInFieldOrder)
{
    panel.setCurrentColor(64, 64, 64, 64);
    QSignalSpy changed(&panel, &CColorControlWidget::colorChanged);
    panel.brightnessSlider()->setValue(75);
    // An ASSERT, because takeFirst() on an empty list is not allowed.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(values(changed.takeFirst()), "96,64,64,64");
    panel.hueSlider()->setValue(1);
    // The first report was taken out above, so this one is the hue's. Slider 1 is 1.28 on the
    // device scale and goes out as 1.
    EXPECT_EQ(values(changed.takeFirst()), "96,64,64,1") << "hue is last, never 0";
    EXPECT_EQ(panel.brightnessValueLabel()->text(), "75");
}

TEST_F(ColorPanelTest, ResetReportsTheMiddleOnce)
{
    // All four sliders start away from 50, so the reset has to move each of them and still report
    // once.
    panel.setCurrentColor(128, 0, 10, 127);
    QSignalSpy changed(&panel, &CColorControlWidget::colorChanged);
    QSignalSpy defaulted(&panel, &CColorControlWidget::defaultColor);
    panel.resetButton()->click();
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(values(changed.at(0)), "64,64,64,64");
    EXPECT_EQ(defaulted.size(), 1);
    for (QSlider *s : {panel.brightnessSlider(), panel.contrastSlider(), panel.saturationSlider(), panel.hueSlider()})
        EXPECT_EQ(s->value(), 50);
    EXPECT_EQ(panel.resetButton()->objectName(), "ColorToolButton");
    // isHidden() is used because the panel itself is never shown, which would make isVisible()
    // false for any child.
    EXPECT_TRUE(panel.setDefaultButton()->isHidden());
}

TEST_F(ColorPanelTest, SetDefaultReportsTheCurrentValues)
{
    // These values survive the way to the slider and back, for example 96 to 75 to 96, so the
    // report must equal what was loaded.
    panel.setCurrentColor(96, 32, 64, 128);
    QSignalSpy defaults(&panel, &CColorControlWidget::colorDefault);
    QSignalSpy changed(&panel, &CColorControlWidget::colorChanged);
    panel.onSetDefault();
    ASSERT_EQ(defaults.size(), 1);
    EXPECT_EQ(values(defaults.at(0)), "96,32,64,128");
    EXPECT_EQ(changed.size(), 0);
}

} // namespace
