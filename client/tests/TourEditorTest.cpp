// The tour project editor: loading new and stored projects, binding channels and saved views,
// unbinding, split changes, the checks of a save in their order and refused stores.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeView>
#include <QValidator>
#include <functional>

#include "TourFixture.h"
#include "VideoWnd/CDeviceTree.h"
#include "VideoWnd/CDeviceTreeWidget.h"
#include "VideoWnd/CTourViewWidget.h"
#include "VideoWnd/CVToolBtnPanel.h"
#include "VideoWnd/CVideoWnd.h"
#include "core/CMainIni.h"
#include "client/CTourProjectConfig.h"

using namespace tourtest;

namespace {

// Puts an editor over a tour group "Hall" that already holds two stored projects: first has four
// windows with R1's first channel in window 0, second has one window with C1. The editor is built
// but not loaded, so a test calls initProject() with -1 for a new project or with a stored id. The
// spy counts projectEdited, which tells a completed save from a refused one.
class TourEditorTest : public TourTest
{
protected:
    void SetUp() override
    {
        TourTest::SetUp();
        // A failed assertion in the base only returns from the base's own function, so without
        // this check the setup would go on with device ids that are still 0.
        if (HasFatalFailure())
            return;
        group = addTourGroup("Hall");
        ASSERT_GE(group, 0);
        first = addProject(group, "Project 1", 4, {{0, r1, 0, 0}});
        second = addProject(group, "Project 2", 1, {{0, c1, 0, 0}});
        ASSERT_GT(second, first);
        editor = std::make_unique<CTourProjectConfig>(nullptr, 0);
        spy = std::make_unique<QSignalSpy>(editor.get(), &CTourProjectConfig::projectEdited);
    }
    void TearDown() override
    {
        // The spy goes before the object it watches, and the editor before the base takes the
        // facade down. Left to the destructor, both would outlive that teardown.
        spy.reset();
        editor.reset();
        TourTest::TearDown();
    }

    int current() const { return editor->videoWnd()->IndexFromHandle(editor->videoWnd()->GetCurrentWnd()); }
    int shown() const { return editor->videoWnd()->GetWndCount(0); }
    void choose(int window) { editor->videoWnd()->SetActiveWnd(window); }
    void split(int n) { editor->splitPanel()->splitGroup()->button(n)->click(); }
    // Takes no window: the channel goes to the current one, and a successful binding moves the
    // current window on. Consecutive calls therefore fill consecutive windows.
    void bind(long device, int channel, int stream = 0) { editor->onBindChannel(device, channel, stream, 0); }
    // Only the lowest bit of the flag is tested, and device, channel and stream must match as
    // well. The window is used as an array index without a range check.
    bool bound(const tagTulmo_ProjectInfo &p, int window, long device, int channel, int stream) const
    {
        const Tulmo_WindowBinding &b = p.windows[window];
        return (b.bound & 1) && b.deviceId == device && b.channel == channel && b.stream == stream;
    }
    int projectsOfGroup() { return m_facade->getTourProjectCountByGroupID(group); }

    int group = -1;
    int first = -1;
    int second = -1;
    std::unique_ptr<CTourProjectConfig> editor;
    std::unique_ptr<QSignalSpy> spy;
};

TEST_F(TourEditorTest, TheFormIsTheFixedBoxDialog)
{
    EXPECT_EQ(editor->objectName(), "BoxDialog_CTourProjectConfig");
    EXPECT_EQ(editor->windowTitle(), "Tour Config");
    EXPECT_EQ(editor->size(), QSize(800, 480));
    EXPECT_EQ(editor->deviceTreeWidget()->treeType(), DeviceTreeTourProject);
    // The default stay is the number of windows times the seconds for one window. A new project
    // with four windows shows 20, so one window counts 5 seconds.
    EXPECT_EQ(editor->stayEdit()->text(), QString::number(4 * CMainIni::_nOneWndTourTime));
    EXPECT_EQ(editor->nameEdit()->maxLength(), 32);
    int pos = 0;
    // The upper limit is 160 windows' worth: at 5 seconds each, 800 is accepted and 801 is not.
    QString top = QString::number(160 * CMainIni::_nOneWndTourTime);
    EXPECT_EQ(editor->stayEdit()->validator()->validate(top, pos), QValidator::Acceptable);
    QString over = QString::number(160 * CMainIni::_nOneWndTourTime + 1);
    EXPECT_NE(editor->stayEdit()->validator()->validate(over, pos), QValidator::Acceptable);
    QStringList splits;
    // The ids are joined in the order the button group returns them, so the comparison covers the
    // order of the splits as well as the set.
    for (QAbstractButton *b : editor->splitPanel()->splitGroup()->buttons())
        splits << QString::number(editor->splitPanel()->splitGroup()->id(b));
    EXPECT_EQ(splits.join(','), "1,4,6,8,9,16");
    // All sixteen windows exist from the start whatever the split shows, which is why a binding
    // can sit in a window that is not visible.
    EXPECT_EQ(editor->videoWnd()->createdCount(), 16);
}

TEST_F(TourEditorTest, AddInAGroupOfTwoStartsProjectThree)
{
    ASSERT_TRUE(editor->initProject(-1, group));
    EXPECT_EQ(editor->targetProjectId(), -1);
    EXPECT_EQ(editor->nameEdit()->text(), "Project 3");
    EXPECT_EQ(editor->stayEdit()->text(), "20");
    EXPECT_EQ(shown(), 4);
    EXPECT_EQ(current(), 0);
    for (int w = 0; w < 4; ++w)
        EXPECT_EQ(editor->windowText(w), "Unbinding Channel") << w;
    // The group is part of the working record as soon as the project is loaded, before anything is
    // saved.
    EXPECT_EQ(editor->project().groupId, group);
}

TEST_F(TourEditorTest, LabelsNameTheCameraWithoutAndTheRecorderWithItsChannel)
{
    ASSERT_TRUE(editor->initProject(-1, group));
    // The three bindings land in windows 0, 1 and 2. Channels count from 0 in the call but from 1
    // in the label, so R1's channel 2 reads "R1 - 3"; the camera's label has no channel number.
    bind(c1, 0, 0);
    bind(r1, 2, 1);
    bind(r1, 0, 0);
    EXPECT_EQ(editor->windowText(0), "C1 - Main Stream");
    EXPECT_EQ(editor->windowText(1), "R1 - 3 - Sub Stream");
    EXPECT_EQ(editor->windowText(2), "R1 - 1 - Main Stream");
    // A stored project shows the same labels on load.
    ASSERT_TRUE(editor->initProject(first, group));
    EXPECT_EQ(editor->windowText(0), "R1 - 1 - Main Stream");
    // Window 1 still held R1's third channel a moment ago, so this also shows that loading clears
    // the labels of the previous project.
    EXPECT_EQ(editor->windowText(1), "Unbinding Channel");
}

TEST_F(TourEditorTest, BindingMovesOnAndWrapsAndRefusesAChannelBoundElsewhere)
{
    ASSERT_TRUE(editor->initProject(-1, group));
    // Channel n goes to window n, and the fourth binding wraps the current window from 3 back to
    // 0.
    for (int c = 0; c < 4; ++c)
        bind(r1, c);
    EXPECT_EQ(current(), 0) << "the last shown window passes on to the first";
    bind(r1, 0, 1); // the same window: the stream is replaced
    EXPECT_TRUE(bound(editor->project(), 0, r1, 0, 1));
    EXPECT_EQ(current(), 1);
    EXPECT_TRUE(notice().isEmpty());
    // Window 0 holds this channel on stream 1 and stream 0 is asked for here. The refusal shows
    // that device and channel decide what counts as a duplicate, not the stream.
    bind(r1, 0, 0); // the same channel, the other stream, another window
    EXPECT_EQ(notice(), "Channel has been binded!");
    EXPECT_EQ(current(), 1) << "a refused binding stays";
    EXPECT_TRUE(bound(editor->project(), 1, r1, 1, 0));
    bind(c1, 0); // a window that holds a channel takes another without a notice
    EXPECT_TRUE(bound(editor->project(), 1, c1, 0, 0));
    clearNotice();
    bind(4242, 0); // a device TulmoClient does not know
    EXPECT_TRUE(notice().isEmpty());
    // Binding the camera had moved the current window to 2. The unknown device neither moves it
    // further nor replaces the R1 channel bound there.
    EXPECT_EQ(current(), 2);
    EXPECT_TRUE(bound(editor->project(), 2, r1, 2, 0));
}

TEST_F(TourEditorTest, TheTreesDoubleClickBindsToTheCurrentWindow)
{
    ASSERT_TRUE(editor->initProject(-1, group));
    choose(2);
    CDeviceTree *tree = editor->deviceTreeWidget()->deviceTree();
    ASSERT_TRUE(tree);
    // Emitting the tree's signal checks the connection to the editor without needing a mouse
    // position in the tree.
    emit tree->realPlay(r1, 3, 0, 0);
    EXPECT_TRUE(bound(editor->project(), 2, r1, 3, 0));
    EXPECT_EQ(current(), 3);
}

TEST_F(TourEditorTest, TheCloseButtonUnbindsItsWindowAndTheNextChannelGoesThere)
{
    ASSERT_TRUE(editor->initProject(-1, group));
    bind(r1, 0);
    bind(r1, 1);
    bind(r1, 2);
    // 33 differs from the 20 that four windows give by default, so a close button that reset the
    // field would be noticed.
    editor->stayEdit()->setText("33");
    auto *cell = qobject_cast<CTourViewWidget *>(
        editor->videoWnd()->GetVideoWidget(editor->videoWnd()->HandleFromeIndex(1)));
    ASSERT_TRUE(cell);
    cell->closeButton()->click();
    EXPECT_EQ(editor->windowText(1), "Unbinding Channel");
    EXPECT_EQ(editor->project().windows[1].bound, 0);
    EXPECT_EQ(editor->project().windows[1].deviceId, 0);
    EXPECT_EQ(editor->stayEdit()->text(), "33");
    EXPECT_EQ(shown(), 4);
    // After three bindings the current window was 3. The camera landing in window 1 shows that
    // closing a window also makes it the current one.
    bind(c1, 0);
    EXPECT_TRUE(bound(editor->project(), 1, c1, 0, 0));
    EXPECT_TRUE(bound(editor->project(), 2, r1, 2, 0));
}

TEST_F(TourEditorTest, StayTimeMustCoverEachBoundWindow)
{
    ASSERT_TRUE(editor->initProject(-1, group));
    // The minimum follows the bound windows, not the shown ones: two bindings need 2 x 5 = 10
    // seconds although four windows are visible.
    bind(r1, 0);
    bind(r1, 1);
    struct Case
    {
        const char *stay;
        const char *notice;
        bool saved;
    };
    // Exactly 10 passes despite the wording of the notice, and an empty field is refused like a
    // number that is too small. The accepted row stands last because the spy is not cleared
    // between rows and must still be at 0 for the refused ones.
    const Case cases[] = {
        {"9", "stay time max more than 10 seconds", false},
        {"", "stay time max more than 10 seconds", false},
        {"10", "", true},
    };
    for (const Case &c : cases) {
        clearNotice();
        editor->stayEdit()->setText(c.stay);
        editor->onSave();
        EXPECT_EQ(notice(), c.notice) << c.stay;
        EXPECT_EQ(spy->count() == 1, c.saved) << c.stay;
    }
    // The signal's record supplies the id given to the new project, and the checks then read the
    // stored copy through the facade.
    const tagTulmo_ProjectInfo saved = qvariant_cast<Tulmo_ProjectInfo>(spy->at(0).at(0));
    const tagTulmo_ProjectInfo stored = storedProject(saved.projectId);
    EXPECT_EQ(stored.stayTime, 10);
    EXPECT_EQ(tarvik::fieldText(stored.name), "Project 3");
    EXPECT_EQ(stored.windowCount, 4);
    EXPECT_EQ(stored.groupId, group);
    EXPECT_TRUE(bound(stored, 1, r1, 1, 0));
}

TEST_F(TourEditorTest, AHiddenBindingIsKeptAndStillBlocksItsChannel)
{
    ASSERT_TRUE(editor->initProject(-1, group));
    split(16);
    EXPECT_EQ(editor->stayEdit()->text(), "80");
    // Window 10 is visible only in the split of sixteen, so the binding has to be made before
    // going back to four.
    choose(10);
    bind(r1, 3);
    split(4);
    EXPECT_EQ(editor->stayEdit()->text(), "20") << "a split change resets the stay";
    // The channel in window 10 does not count for this check: none of the four shown windows is
    // bound, so the save is refused.
    editor->onSave();
    EXPECT_EQ(notice(), "Bind at least one camera !");
    EXPECT_EQ(spy->count(), 0);
    choose(2);
    bind(r1, 3);
    EXPECT_EQ(notice(), "Channel has been binded!");
    bind(r1, 2);
    editor->onSave();
    ASSERT_EQ(spy->count(), 1) << notice().toStdString();
    const int id = qvariant_cast<Tulmo_ProjectInfo>(spy->at(0).at(0)).projectId;
    const tagTulmo_ProjectInfo stored = storedProject(id);
    // The window count follows the split, yet the hidden window's binding is stored along with the
    // visible one.
    EXPECT_EQ(stored.windowCount, 4);
    EXPECT_TRUE(bound(stored, 10, r1, 3, 0));
    EXPECT_TRUE(bound(stored, 2, r1, 2, 0));
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(TourEditorTest, EverySplitChangeResetsTheStayField)
{
    ASSERT_TRUE(editor->initProject(first, group));
    for (int n : {1, 4, 6, 8, 9, 16}) {
        // 777 is a value no split produces, since they range from 5 to 80, so each round proves a
        // new reset.
        editor->stayEdit()->setText("777");
        split(n);
        EXPECT_EQ(shown(), n);
        EXPECT_EQ(editor->stayEdit()->text(), QString::number(n * CMainIni::_nOneWndTourTime)) << n;
    }
    EXPECT_TRUE(bound(editor->project(), 0, r1, 0, 0)) << "no binding changes";
}

TEST_F(TourEditorTest, SavedViewsOfMoreThanSixteenAreRefusedOthersBound)
{
    // createViewProject() below is given only a name and a window count, so the channels the views
    // hold must be bound to TulmoClient's windows first. The base's TearDown() unbinds them again.
    ASSERT_EQ(TulmoTest_BindWindow(0, r1, 0, 0), 1);
    ASSERT_EQ(TulmoTest_BindWindow(1, c1, 0, 1), 1);
    ASSERT_EQ(TulmoTest_BindWindow(3, r1, 2, 1), 1);
    ASSERT_EQ(TulmoTest_BindWindow(5, r1, 0, 1), 1); // twice in the view
    const int nine = m_facade->createViewProject("Nine", 0, 9);
    const int big = m_facade->createViewProject("Big", 0, 25);
    ASSERT_GT(nine, 0);
    ASSERT_GT(big, 0);

    ASSERT_TRUE(editor->initProject(first, group));
    editor->nameEdit()->setText("Kept");
    // A view of 25 windows is refused as a whole: the split and the existing binding stay as they
    // were.
    editor->onBindView(big);
    EXPECT_EQ(notice(), "Max Window Num is 16");
    EXPECT_EQ(shown(), 4);
    EXPECT_TRUE(bound(editor->project(), 0, r1, 0, 0));

    choose(2);
    clearNotice();
    emit editor->deviceTreeWidget()->doubleClickedView(nine);
    EXPECT_EQ(shown(), 9);
    EXPECT_EQ(editor->stayEdit()->text(), QString::number(9 * CMainIni::_nOneWndTourTime));
    const tagTulmo_ProjectInfo &p = editor->project();
    EXPECT_TRUE(bound(p, 0, r1, 0, 0));
    EXPECT_TRUE(bound(p, 1, c1, 0, 1));
    EXPECT_TRUE(bound(p, 3, r1, 2, 1));
    // Window 5 repeats R1's first channel on the other stream. Window 0 comes first and keeps it,
    // and the rest of the view is still bound.
    EXPECT_EQ(p.windows[5].bound, 0) << "a channel the view holds twice binds at its first window";
    EXPECT_EQ(notice(), "Channel has been binded!");
    EXPECT_EQ(editor->windowText(1), "C1 - Sub Stream");
    EXPECT_EQ(editor->windowText(5), "Unbinding Channel");
    // A view brings its split and channels but not its name, and unlike single bindings it leaves
    // the current window where it was.
    EXPECT_EQ(editor->nameEdit()->text(), "Kept");
    EXPECT_EQ(current(), 2);
}

TEST_F(TourEditorTest, NameChecksDifferForNewAndEditedProjects)
{
    struct Case
    {
        const char *what;
        bool edit;
        const char *name;
        const char *notice;
    };
    // The quote check applies to new and edited projects, the sibling check to new ones only. The
    // fourth row therefore saves and leaves two projects named "Project 2". An empty name is
    // accepted.
    const Case cases[] = {
        {"a new project under a sibling's name", false, "Project 2", "Tour name already exist !"},
        {"a new project with a quote", false, "It's", "name can't contains American single quotes!"},
        {"an edited project with a quote", true, "It's", "name can't contains American single quotes!"},
        {"an edited project under a sibling's name", true, "Project 2", ""},
        {"a new project without a name", false, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clearNotice();
        spy->clear();
        ASSERT_TRUE(editor->initProject(c.edit ? first : -1, group));
        // A save needs at least one bound channel. The edited project already has one, so only a
        // new project must be given a channel before its name can decide the result.
        if (!c.edit)
            bind(r1, 1);
        editor->nameEdit()->setText(c.name);
        const int before = projectsOfGroup();
        editor->onSave();
        EXPECT_EQ(notice(), c.notice);
        const bool saved = *c.notice == 0;
        EXPECT_EQ(spy->count(), saved ? 1 : 0);
        // Only a saved new project adds to the group; a saved edit and a refusal leave the count
        // alone.
        EXPECT_EQ(projectsOfGroup(), before + (saved && !c.edit ? 1 : 0));
        if (saved && c.edit)
            EXPECT_EQ(tarvik::fieldText(storedProject(first).name), c.name);
        if (!saved)
            EXPECT_EQ(editor->nameEdit()->text(), c.name) << "the input stays";
    }
}

TEST_F(TourEditorTest, ABindingOfARemovedDeviceStillCounts)
{
    const long gone = m_facade->addDevice(0, 0, "127.0.0.2", m_devsim.port(), "", "admin", "", "Gone", 0, 1, 0, 1);
    ASSERT_GT(gone, 0);
    // The project is stored while the device still exists, and the device is removed afterwards,
    // so the binding is left with an id that no device has.
    const int id = addProject(group, "With gone", 4, {{0, r1, 1, 0}, {1, gone, 0, 0}});
    ASSERT_GT(m_facade->removeDevice(gone), 0);
    // Loading an empty project first gives the windows their unbound text, which the missing
    // device's window then keeps because it has no name to show.
    ASSERT_TRUE(editor->initProject(-1, group));
    ASSERT_TRUE(editor->initProject(id, group));
    tagTulmo_ProjectInfo p = editor->project();
    EXPECT_EQ(editor->isHasSetChannel(&p), 2);
    EXPECT_EQ(editor->windowText(1), "Unbinding Channel") << "loading leaves its text";
    // Both bindings count, the missing device's included, so the stay needed is 2 x 5 = 10 seconds
    // and is just met.
    editor->stayEdit()->setText("10");
    editor->onSave();
    EXPECT_TRUE(notice().isEmpty()) << notice().toStdString();
    EXPECT_TRUE(bound(storedProject(id), 1, gone, 0, 0));
}

TEST_F(TourEditorTest, SaveAndContinueStartsTheNextProject)
{
    ASSERT_TRUE(editor->initProject(-1, group));
    // The dialog has to be visible before the click, or the later check that it stays open could
    // not hold.
    editor->show();
    bind(r1, 0);
    editor->continueButton()->click();
    ASSERT_EQ(spy->count(), 1) << notice().toStdString();
    EXPECT_EQ(tarvik::fieldText(qvariant_cast<Tulmo_ProjectInfo>(spy->at(0).at(0)).name), "Project 3");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->targetProjectId(), -1);
    EXPECT_EQ(editor->nameEdit()->text(), "Project 4");
    EXPECT_EQ(editor->stayEdit()->text(), "20");
    EXPECT_EQ(shown(), 4);
    for (int w = 0; w < 4; ++w)
        EXPECT_EQ(editor->windowText(w), "Unbinding Channel") << w;
    // Two stored projects plus the one just saved make three. "Project 4" is only prepared in the
    // form and is not stored until its own save.
    EXPECT_EQ(projectsOfGroup(), 3);
}

TEST_F(TourEditorTest, ARefusedStoreKeepsTheDialogAndEmitsNothing)
{
    struct Case
    {
        const char *function;
        bool edit;
        bool viaContinue;
        int result;
    };
    // The rows cover both store functions through both buttons. A result of 0 is a failure just
    // like a negative one.
    const Case cases[] = {
        {"Tulmo_Client_AppendTourProject", false, false, -3},
        {"Tulmo_Client_AppendTourProject", false, true, -4},
        {"Tulmo_Client_EditTourProject", true, false, -4},
        {"Tulmo_Client_EditTourProject", true, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.function) + (c.viaContinue ? " continue" : " save"));
        clearNotice();
        spy->clear();
        ASSERT_TRUE(editor->initProject(c.edit ? first : -1, group));
        editor->show();
        // The first project holds R1's channel 0 in window 0, so channel 2 in window 1 is a free
        // choice. It gives the working record a change that must survive the refusal.
        choose(1);
        bind(r1, 2);
        editor->nameEdit()->setText("Typed");
        // The failure is armed for the one store function this row should reach, right before the
        // click that calls it.
        ASSERT_EQ(TulmoTest_FailNext(c.function, c.result), 1);
        (c.viaContinue ? editor->continueButton() : editor->saveButton())->click();
        EXPECT_EQ(notice(), CGlobalLogic::parseError(c.result));
        EXPECT_FALSE(notice().isEmpty());
        EXPECT_EQ(spy->count(), 0);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->nameEdit()->text(), "Typed");
        EXPECT_EQ(editor->targetProjectId(), c.edit ? first : -1);
        EXPECT_TRUE(bound(editor->project(), 1, r1, 2, 0));
        EXPECT_EQ(projectsOfGroup(), 2);
        EXPECT_EQ(tarvik::fieldText(storedProject(first).name), "Project 1");
    }
}

TEST_F(TourEditorTest, AnUnreadableProjectIsNotOpenedAndDropsTheEarlierTarget)
{
    ASSERT_TRUE(editor->initProject(first, group));
    EXPECT_EQ(editor->targetProjectId(), first);
    EXPECT_FALSE(editor->initProject(9999, group));
    // A failed load does not fall back to the project opened before; the target returns to -1, as
    // for a new project.
    EXPECT_EQ(editor->targetProjectId(), -1);
    EXPECT_FALSE(notice().isEmpty());
    EXPECT_TRUE(notice().contains("can not be read")) << notice().toStdString();
    // A save now could only add: the earlier project is never overwritten.
    bind(r1, 3);
    editor->nameEdit()->setText("Fresh");
    editor->onSave();
    // Had the earlier target been kept, this save would have renamed the first project to "Fresh".
    EXPECT_EQ(tarvik::fieldText(storedProject(first).name), "Project 1");
}

TEST_F(TourEditorTest, Screenshot)
{
    RealSkin skin(m_folder);
    // Declared after the skin, so it is destroyed before it. The name hides the fixture's shown()
    // helper inside this test.
    auto shown = std::make_unique<CTourProjectConfig>(nullptr, 0);
    ASSERT_TRUE(shown->initProject(-1, group));
    shown->onBindChannel(c1, 0, 0, 0);
    shown->onBindChannel(r1, 2, 1, 0);
    shown->show();
    // The devices sit under their group, so the tree must be expanded for them to appear in the
    // picture.
    shown->deviceTreeWidget()->deviceTree()->findChild<QTreeView *>()->expandAll();
    processEvents(50);
    saveShot(shown->grab(), "tour-project-editor.png");
    shown->splitPanel()->splitGroup()->button(9)->click();
    processEvents(50);
    saveShot(shown->grab(), "tour-project-editor-9.png");
}

} // namespace
