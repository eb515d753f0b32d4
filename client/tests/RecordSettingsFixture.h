/*
 * Gives the Record Settings tests a page whose three platform calls (free space, plan write,
 * settings write) can be watched, answered or held. SetUp swaps the functions in
 * CRecordSettings::platform() for those of StoreTap, which note each write and pass it on to the
 * store, while free space is answered from a table. A run writes from a worker thread and the
 * tests read from their own, so the tap's shared data is kept under its lock. A test prepares
 * folders and settings, calls page(), works the widgets through the finders, calls apply() and
 * waits with runEnded(). TearDown lets a held run go and destroys the page before it puts the
 * platform back.
 */
#pragma once
// The Record Settings page over a fresh application folder: "admin" logged in, the volume root
// a folder of the test, and the page's store calls passed through a tap that records them (and
// can hold a run at its first write) before they reach the real TulmoClient store.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QMutex>
#include <QRadioButton>
#include <QSemaphore>
#include <QSpinBox>
#include <QTest>
#include <QThread>
#include <QTimeEdit>
#include <gtest/gtest.h>
#include <memory>

#include "ModalAnswerer.h"
#include "core/CMainIni.h"
#include "client/CRecordSettings.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/TulmoTest.h"
#include "shell/CFuncWidgetManager.h"
#include "widgets/FancyMessageBox.h"

namespace recordsettingstest {

using tarvik::test::ModalAnswerer;

// Negative, so it cannot be taken for one of the window numbers 0 to 255 in the same list.
constexpr int kSettingsCall = -1000; // the tap's entry for a storage-settings write

// What the page asked of the store, in order, and on which threads.
struct StoreTap
{
    // Guards calls, offInterfaceThread and freeGiB. holdFirst is read without it and so must be
    // set before a run starts.
    QMutex lock;
    QList<int> calls; // window numbers of plan writes; kSettingsCall for the settings
    // Starts true and can only turn false, so it is also true when nothing was written; tests
    // check the list of calls beside it.
    bool offInterfaceThread = true;
    QHash<QString, int> freeGiB; // by disk path; other paths answer -1
    bool holdFirst = false;
    // Released once by the held call, telling the test that the worker is inside its first write.
    QSemaphore entered;
    QSemaphore release;

    // The platform table takes plain functions with no object argument, so the static functions
    // find the tap of the running test here.
    static StoreTap *current;

    // Notes the call and, if asked, holds the first one. "First" means that the list was empty, so
    // after clear() the next call counts as first again.
    void record(int call)
    {
        bool first = false;
        {
            // The guard ends with this block, before the wait below. Holding it longer would block
            // taken() in the test while the worker is held.
            QMutexLocker guard(&lock);
            first = calls.isEmpty();
            calls << call;
            offInterfaceThread = offInterfaceThread && QThread::currentThread() != qApp->thread();
        }
        if (first && holdFirst) {
            entered.release();
            // Gives up after 60 seconds, so a test that never releases the run delays it but does
            // not hang it.
            release.tryAcquire(1, 60000);
        }
    }
    QList<int> taken()
    {
        QMutexLocker guard(&lock);
        return calls;
    }
    void clear()
    {
        QMutexLocker guard(&lock);
        calls.clear();
    }

    static int setPlan(RecordPlanUnit *plan)
    {
        // Noted before the store answers, so a refused write is in the list as well.
        current->record(plan->window);
        return Tulmo_Client_SetRecordPlan(plan);
    }
    static int setSettings(RecordSettings *settings)
    {
        current->record(kSettingsCall);
        return Tulmo_Client_SetRecordSettings(settings);
    }
    static int freeSpace(char *path)
    {
        QMutexLocker guard(&current->lock);
        // The key must match the path exactly, with the closing slash that diskPath() adds.
        return current->freeGiB.value(QString::fromLocal8Bit(path), -1);
    }
};
// Inline, so that the test files including this header share one pointer.
inline StoreTap *StoreTap::current = nullptr;

class RecordSettingsTest : public tarvik::test::FacadeTest
{
protected:
    void SetUp() override
    {
        // These are static members and outlive a test, so what the last one left is dropped before
        // the base fixture sets up.
        CMainIni::_bInit = false;
        CMainIni::_currentUser = sUserinfo();
        FacadeTest::SetUp();
        ASSERT_TRUE(loginAdmin());
        QDir().mkpath(volumeRoot());
        global("Record/VolumeRoot", volumeRoot());
        // Saved before the swap below, because platform() gives access to one shared table that
        // TearDown must put back.
        m_saved = CRecordSettings::platform();
        StoreTap::current = &m_tap;
        CRecordSettings::platform() = {&StoreTap::freeSpace, &StoreTap::setPlan, &StoreTap::setSettings};
        clearNotice();
    }
    void TearDown() override
    {
        // Frees a worker still held when a test stopped early. The page's destructor waits for its
        // run and would otherwise wait until the tap's limit.
        m_tap.release.release(10);
        ModalAnswerer::instance().setDialogHandler(nullptr);
        ModalAnswerer::instance().resetAnswer();
        ModalAnswerer::instance().takeSeenTexts();
        TulmoTest_FailNext(nullptr, 0);
        // The page goes while the tap is still in place, since a run that is finishing calls
        // through StoreTap::current.
        m_page.reset();
        CRecordSettings::platform() = m_saved;
        StoreTap::current = nullptr;
        CFuncWidgetManager::Uninstance();
        clearNotice();
        FacadeTest::TearDown();
        CMainIni::_bInit = false;
    }

    void global(const QString &key, const QVariant &value)
    {
        CMainIni::writeSetting(CMainIni::globalSettingsFile(), key, value);
        CMainIni::_bInit = false;
    }
    void user(const QString &key, const QVariant &value)
    {
        CMainIni::writeSetting(m_folder.filePath("data/users/admin/config.ini"), key, value);
    }
    QString volumeRoot() const { return m_folder.filePath("volumes"); }
    // Ends in a slash, the form in which the page keys its disk boxes and the settings hold their
    // disks.
    QString diskPath(const QString &volume) const { return volumeRoot() + "/" + volume + "/"; }
    void volumes(const QStringList &names) const
    {
        for (const QString &name : names)
            ASSERT_TRUE(QDir().mkpath(volumeRoot() + "/" + name));
    }

    // Builds and shows the page as the function-page manager does.
    CRecordSettings *page()
    {
        // The new page is built before the old one is destroyed, so tests that open several reset
        // m_page in between.
        m_page = std::make_unique<CRecordSettings>();
        m_page->resize(909, 595);
        m_page->show();
        return m_page.get();
    }
    void leaveAndReturn()
    {
        m_page->hide();
        m_page->show();
    }

    template <typename T>
    T *part(const char *name) const
    {
        T *found = m_page->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QComboBox *windows() const { return part<QComboBox>("comboBoxWindow"); }
    QCheckBox *enable() const { return part<QCheckBox>("m_ckbEnable"); }
    QTimeEdit *start() const { return part<QTimeEdit>("m_teStart"); }
    QTimeEdit *end() const { return part<QTimeEdit>("m_teEnd"); }
    QSpinBox *reserve() const { return part<QSpinBox>("m_sbLeaveSpace"); }
    QSpinBox *packet() const { return part<QSpinBox>("m_sbPackageTime"); }
    QRadioButton *overwrite() const { return part<QRadioButton>("m_rbRecover"); }
    QRadioButton *stop() const { return part<QRadioButton>("m_rbStopRec"); }
    QAbstractButton *button(const QString &text) const
    {
        for (QAbstractButton *b : m_page->findChildren<QAbstractButton *>()) {
            if (b->text() == text)
                return b;
        }
        ADD_FAILURE() << qPrintable(text);
        return nullptr;
    }
    QList<QCheckBox *> dayBoxes() const
    {
        QList<QCheckBox *> days;
        // Monday first, in the order of the seven entries in a plan's days.
        for (const char *name : {"m_ckbMonday", "m_ckbTuesday", "m_ckbWednesday", "m_ckbThursday", "m_ckbFriday",
                                 "m_ckbSaturday", "m_ckbSunday"})
            days << part<QCheckBox>(name);
        return days;
    }

    void apply() { button("Apply")->click(); }
    // Runs the event loop until the run has reported its end.
    bool runEnded() const
    {
        // Asks for both, so that a test goes on only when the page can be used again. It is true
        // at once if no run was started, and false after 60 seconds.
        return tarvik::test::waitFor([this] { return !m_page->isRunning() && m_page->isEnabled(); }, 60000);
    }

    // The times are seconds of the day, so 600 is 0:10. The days argument must hold at least seven
    // bytes, one for each day.
    static RecordPlanUnit plan(int window, bool enabled, long start, long end, bool everyDay = true,
                               const QByteArray &days = QByteArray(7, 1))
    {
        RecordPlanUnit p;
        Tulmo_DefaultRecordPlanUnit(&p);
        p.window = window;
        p.enabled = enabled ? 1 : 0;
        p.start = start;
        p.end = end;
        p.everyDay = everyDay ? 1 : 0;
        for (int d = 0; d < 7; ++d)
            p.days[d] = (unsigned char)(days.at(d));
        return p;
    }
    // Writes straight to the store, past the tap, so plans prepared by a test do not show up among
    // the page's calls.
    static void store(RecordPlanUnit p) { ASSERT_GT(Tulmo_Client_SetRecordPlan(&p), 0); }
    static RecordPlanUnit stored(int window)
    {
        RecordPlanUnit p;
        std::memset(&p, 0, sizeof p);
        // Not a window number, so a check of p.window shows whether the store filled the plan in.
        p.window = -77;
        EXPECT_GT(Tulmo_Client_GetRecordPlan(window, &p), 0) << "window " << window;
        return p;
    }
    static QStringList disksOf(const RecordSettings &s)
    {
        QStringList disks;
        for (const std::string &d : s.disks)
            disks << QString::fromStdString(d);
        return disks;
    }

    // The notice belongs to a single shared box, not to the page. It stays until it is replaced or
    // cleared, so tests clear it between runs.
    static QString notice() { return FancyMessageBox::Instance()->text(); }
    static void clearNotice() { FancyMessageBox::Instance()->setText(QString()); }

    // Declared before m_page and so destroyed after it, as members go in reverse order.
    StoreTap m_tap;
    CRecordSettings::Platform m_saved{};
    std::unique_ptr<CRecordSettings> m_page;
};

} // namespace recordsettingstest
