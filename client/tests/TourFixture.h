/*
 * Gives tour tests a facade with two simulated devices online and short helpers that store tour
 * groups and projects through it. SetUp() starts the camera's own simulator, lets the base bring
 * up the rest, then adds both devices under one group and leaves their ids in r1 and c1. The
 * helpers fill zeroed TulmoClient records, pass them to m_facade and hand back ids or records. A
 * derived SetUp() has to call this one first and stop on a fatal failure; a derived TearDown() has
 * to drop its widgets before calling this one.
 */
#pragma once
// The tour pages over the facade, with a recorder R1 of four channels and a camera C1 of one
// channel, each a simulated device of its own process on loopback.
#include <QApplication>
#include <QSignalSpy>
#include <cstring>

#include "Devsim.h"
#include "SkinShots.h"
#include "facade/RecordDefaults.h"
#include "core/TextField.h"
#include "facade/tests/ModelFixture.h"
#include "platform/tulmoclient/TulmoTest.h"
#include "widgets/FancyMessageBox.h"

namespace tourtest {

using namespace tarvik::test;

class TourTest : public DevsimModelTest
{
protected:
    TourTest()
        : DevsimModelTest(1, 4)
        , m_camera(cameraOptions())
    {
    }
    void SetUp() override
    {
        ASSERT_TRUE(m_camera.start()) << m_camera.error().toStdString();
        DevsimModelTest::SetUp();
        if (HasFatalFailure())
            return;
        // Devices show in the trees under their group.
        site = addGroup("Site");
        ASSERT_GT(site, 0);
        r1 = addSimulated(1, site, "R1");
        ASSERT_GT(r1, 0);
        c1 = m_facade->addDevice(site, 0, m_camera.address(1), m_camera.port(), "", "admin", "", "C1", 0, 1, 0, 1);
        ASSERT_GT(c1, 0);
        ASSERT_TRUE(waitOnline(c1));
        ASSERT_EQ(deviceRecord(c1).deviceType, 2) << "a one-channel device is a camera";
        // Whatever notice adding the devices left must not be taken for the result of a test.
        clearNotice();
    }
    void TearDown() override
    {
        m_facade->stopTour();
        // An armed failure that no call used up, and the window bindings below, are not members of
        // this fixture, so they are undone by hand.
        TulmoTest_FailNext(nullptr, 0);
        for (int window = 0; window < 64; ++window)
            TulmoTest_BindWindow(window, 0, 0, 0);
        clearNotice();
        DevsimModelTest::TearDown();
    }

    static Devsim::Options cameraOptions()
    {
        Devsim::Options options = Devsim::withoutVideo();
        options.channels = 1;
        return options;
    }
    static QString notice() { return FancyMessageBox::Instance()->text(); }
    static void clearNotice() { FancyMessageBox::Instance()->setText(QString()); }

    int addTourGroup(const QString &name)
    {
        Tulmo_TourGroupInfo group = tarvik::zeroed<Tulmo_TourGroupInfo>();
        tarvik::copyTextField(group.name, name.toLocal8Bit());
        // The facade writes the new id into the record it is given, so the id is read only after a
        // positive result.
        return m_facade->appendTourGroup(&group) > 0 ? int(group.groupId) : -1;
    }
    QString storedGroupName(int group)
    {
        Tulmo_TourGroupInfo info = tarvik::zeroed<Tulmo_TourGroupInfo>();
        // A failed read and a group with an empty name both give an empty string.
        return m_facade->getTourGroupInfo(group, &info) > 0 ? tarvik::fieldText(info.name) : QString();
    }
    struct Binding
    {
        int window;
        long device;
        int channel;
        int stream;
    };
    // A stored project; its id, or -1.
    int addProject(int group, const QString &name, int windowCount, const QList<Binding> &bindings = {},
                   int stay = 20)
    {
        tagTulmo_ProjectInfo p = tarvik::zeroed<tagTulmo_ProjectInfo>();
        p.groupId = group;
        tarvik::copyTextField(p.name, name.toLocal8Bit());
        p.windowCount = windowCount;
        p.stayTime = stay;
        // Windows not listed stay zeroed and so unbound. The window number indexes the array
        // directly and is not compared with windowCount, so callers must keep it in range.
        for (const Binding &b : bindings) {
            p.windows[b.window].bound = 1;
            p.windows[b.window].deviceId = b.device;
            p.windows[b.window].channel = b.channel;
            p.windows[b.window].stream = b.stream;
        }
        return m_facade->appendTourProject(&p) > 0 ? p.projectId : -1;
    }
    tagTulmo_ProjectInfo storedProject(int id)
    {
        tagTulmo_ProjectInfo p = tarvik::zeroed<tagTulmo_ProjectInfo>();
        // A function that returns a value cannot use ASSERT_GT, so after a failed read the test
        // goes on with the record as it stands.
        EXPECT_GT(m_facade->getTourProjectInfo(id, &p), 0) << "project " << id;
        return p;
    }
    // A running tour over a group holding one bound project.
    void startTour()
    {
        const int group = addTourGroup("Running");
        ASSERT_GE(group, 0);
        ASSERT_GT(addProject(group, "Run", 1, {{0, r1, 0, 0}}), 0);
        ASSERT_GT(m_facade->startTour(0, group), 0);
        ASSERT_TRUE(m_facade->isTouring());
    }

    Devsim m_camera;
    long site = 0;
    long r1 = 0;
    long c1 = 0;
};

} // namespace tourtest
