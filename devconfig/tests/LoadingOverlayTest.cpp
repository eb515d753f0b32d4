// The loading overlay follows the enabled state and doubles as the firmware-upgrade view.
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "widgets/CLoadingWidget.h"

using tarvik::test::ConfigTest;

// Drives CLoadingWidget directly and checks which of its two overlay views is on screen: the
// loading picture or the upgrade label and bar. The enabled state switches the first, and calls to
// UpdateDeviceUpgradeProgress switch the second, ending in a notice that the tests read back. Each
// test builds its own widget, but steps within a test build on the state the previous step left,
// so their order matters.
class LoadingOverlayTest : public ConfigTest
{
};

TEST_F(LoadingOverlayTest, OverlayFollowsEnabledStateAndCoversTheWidget)
{
    CLoadingWidget widget;
    widget.resize(400, 300);
    widget.show();
    EXPECT_TRUE(widget.overlay()->isVisible()) << "a new widget shows the overlay until the first change";
    EXPECT_EQ(widget.overlay()->size(), QSize(400, 300));

    // The spies start after show(), so they count the changes made below and not whatever
    // construction emitted.
    QSignalSpy shown(&widget, &CLoadingWidget::showLoading);
    QSignalSpy hidden(&widget, &CLoadingWidget::hideLoading);
    widget.setEnabled(true);
    EXPECT_EQ(hidden.count(), 0) << "no change, no signal";
    widget.setDisabled(true);
    widget.setDisabled(true);
    EXPECT_EQ(shown.count(), 1) << "disabling twice changes the state once";
    EXPECT_TRUE(widget.overlay()->isVisible());
    widget.setEnabled(true);
    EXPECT_EQ(hidden.count(), 1);
    EXPECT_FALSE(widget.overlay()->isVisible());
    // A movie that could not be loaded is never valid, so the stopped check applies only where
    // there is an animation to stop.
    if (widget.movie()->isValid())
        EXPECT_NE(widget.movie()->state(), QMovie::Running);

    widget.resize(250, 120);
    EXPECT_EQ(widget.overlay()->size(), QSize(250, 120));

    // Qt stacks siblings in the order of the children list and raising moves a widget to its end,
    // so a higher index means drawn on top. The label starts above the overlay, and hiding and
    // showing the parent must reverse that.
    auto *late = new QLabel(QStringLiteral("added later"), &widget);
    late->show();
    widget.hide();
    widget.show();
    EXPECT_GT(widget.children().indexOf(widget.overlay()), widget.children().indexOf(late))
        << "showing raises the overlay above children added after construction";
}

TEST_F(LoadingOverlayTest, UpgradeStagesDriveLabelAndBar)
{
    CLoadingWidget widget;
    widget.show();
    widget.setEnabled(true);
    struct Step
    {
        int stage;
        int progress;
        const char *label;
        int value;
        bool upgradeShown;
    };
    // The rows run in order on one widget, each starting from the bar and label the last one left.
    // Stage 5 at 100 keeps the 50 of the row before, because QProgressBar ignores a value outside
    // its range.
    const Step steps[] = {
        {3, 0, "Downloading", 0, true},
        {3, 40, "Downloading", 40, true},
        {4, 100, "SendData", 100, true},
        {5, 0, "Upgrading", 0, true},     // the narrower range resets the bar; 0 is outside it
        {5, 50, "Upgrading", 50, true},
        {5, 100, "Upgrading", 50, true},
        {2, 70, "Upgrading", 50, true},   // stages 2, 6, 7 and negatives change nothing
        {6, 70, "Upgrading", 50, true},
        {7, 70, "Upgrading", 50, true},
        {-1, 70, "Upgrading", 50, true},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.stage);
        // The fourth argument is the progress and the fifth the stage, the reverse of the order in
        // Step.
        widget.UpdateDeviceUpgradeProgress(0, 0, 0, step.progress, step.stage, 0);
        EXPECT_EQ(widget.upgradeLabel()->text(), QString::fromLatin1(step.label));
        EXPECT_EQ(widget.progressBar()->value(), step.value);
        EXPECT_EQ(widget.progressBar()->isVisible(), step.upgradeShown);
        EXPECT_TRUE(widget.overlay()->isVisible());
        EXPECT_FALSE(widget.pictureLabel()->isVisible()) << "the upgrade view replaces the loading picture";
    }

    widget.UpdateDeviceUpgradeProgress(0, 0, 0, 0, 1, 0);
    EXPECT_EQ(notice(), QStringLiteral("Device: Upgrade Success")) << "an unknown device reads as the defaults";
    EXPECT_FALSE(widget.overlay()->isVisible());
    EXPECT_FALSE(widget.progressBar()->isVisible());
    widget.setDisabled(true);
    EXPECT_TRUE(widget.pictureLabel()->isVisible()) << "the next disable shows the loading picture again";
    EXPECT_FALSE(widget.upgradeLabel()->isVisible());
}

TEST_F(LoadingOverlayTest, FailedUpgradeNamesTheDeviceAddress)
{
    // A known device is needed here, since an unknown one would give the notice no address.
    const long device = addOfflineDevice(1, 0, 2, 0);
    CLoadingWidget widget;
    widget.show();
    widget.UpdateDeviceUpgradeProgress(device, 0, 0, 30, 3, 0);
    // Stage 0 ends the upgrade as failed, as stage 1 ends it as succeeded.
    widget.UpdateDeviceUpgradeProgress(device, 0, 0, 0, 0, 0);
    EXPECT_TRUE(notice().startsWith(QStringLiteral("Device:127.0.0."))) << qPrintable(notice());
    EXPECT_TRUE(notice().endsWith(QStringLiteral(" Upgrade Failed")));
    EXPECT_FALSE(widget.overlay()->isVisible());
}

// A failure the device refused to its account says so after the outcome; any other failure says
// only the outcome.
TEST_F(LoadingOverlayTest, FailedUpgradeSaysTheDevicesRefusal)
{
    const long device = addOfflineDevice(1, 0, 2, 0);
    CLoadingWidget widget;
    widget.show();
    struct Case
    {
        int result;
        const char *ending;
    };
    // Only -15 adds a reason. The other endings stop at "Failed", so endsWith also proves that
    // nothing was appended for them.
    const Case cases[] = {
        {-15, " Upgrade Failed,No power"},
        {-11806, " Upgrade Failed"},
        {-3, " Upgrade Failed"},
        {0, " Upgrade Failed"},
    };
    for (const Case &c : cases) {
        // Stage 3 puts the widget back into a running upgrade, so each result is reported from the
        // same starting point.
        widget.UpdateDeviceUpgradeProgress(device, 0, 0, 30, 3, 0);
        widget.UpdateDeviceUpgradeProgress(device, 0, 0, 0, 0, c.result);
        EXPECT_TRUE(notice().startsWith(QStringLiteral("Device:127.0.0."))) << qPrintable(notice());
        EXPECT_TRUE(notice().endsWith(QString::fromLatin1(c.ending))) << c.result << ": " << qPrintable(notice());
    }
}
