// OK of the configuration pages that apply, then go back to the home panel, against a simulated
// recorder, one row a page: a save refused because the settings shown were not read from the
// device, or because a number is out of its range, keeps the page with the operator's edit and
// the field at fault focused; a save the device refuses, or leaves unanswered, keeps the page
// with the edit and the notice; OK goes back once the device has accepted the save, and the page
// shows it waits until then.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "AlarmPageFixture.h"
#include "devconfig/CTabbedConfigPage.h"
#include "ModalAnswerer.h"
#include "facade/tests/FacadeFixture.h"
#include "widgets/FancyMessageBox.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::ModalAnswerer;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {

const QString kNotRead =
    QStringLiteral("Save Config The settings shown were not read from this device: nothing was saved");


struct OkCase
{
    int function;
    const char *tab;      // the tab of a tabbed page, or null
    int channel;
    const char *field;    // a number field refused out of its range, or null
    const char *typed;    // what is typed into it
    const char *enable;   // a switch that makes the field editable, or null
    const char *kept;     // a value in the field's range, kept through a save the device refuses
};

const OkCase kCases[] = {
    {17, "TCP/IP", -1, "lineEditTCPPort", "99999", nullptr, "34580"},
    {18, nullptr, 0, nullptr, nullptr, nullptr, nullptr},
    {19, nullptr, 0, "lineEditAddress", "300", nullptr, "12"},
    {20, nullptr, 0, "lineEditAEReference", "101", nullptr, "55"},
    {21, nullptr, -1, nullptr, nullptr, nullptr, nullptr},
    {22, nullptr, -1, nullptr, nullptr, nullptr, nullptr},
    {23, nullptr, 0, nullptr, nullptr, nullptr, nullptr},
    {24, nullptr, 0, nullptr, nullptr, nullptr, nullptr},
    {25, nullptr, 0, nullptr, nullptr, nullptr, nullptr},
    {26, nullptr, 0, "lineEditMax", "999999999", "checkBoxEnable", nullptr},
    {27, nullptr, 0, "lineEditInterval", "601", "checkBoxEnable", "42"},
    {28, nullptr, -1, nullptr, nullptr, nullptr, nullptr},
    {29, nullptr, 0, nullptr, nullptr, nullptr, nullptr},
    {31, nullptr, 0, "lineEditPreRecord", "31", nullptr, "7"},
    {32, nullptr, 0, "lineEditPreRecord", "4", nullptr, "2"},
    {33, nullptr, -1, "lineEditStandbyTime", "61", nullptr, "17"},
    {37, nullptr, -1, nullptr, nullptr, nullptr, nullptr},
    {38, nullptr, -1, nullptr, nullptr, nullptr, nullptr},
    {52, nullptr, 0, "lineEditEmail", "", "checkBoxInEmail", nullptr},
    {54, nullptr, 0, "spinBoxWanderingTime", "", "checkBoxEnable", "17"},
};

// Counts the reads a page asks for while the watch lives.
struct ReadWatch
{
    explicit ReadWatch(CConfigPageBase *page)
        : m_connection(QObject::connect(page, &CConfigPageBase::getConfig, page, [this](int, char *, int) { ++count; }))
    {
    }
    ~ReadWatch() { QObject::disconnect(m_connection); }
    ReadWatch(const ReadWatch &) = delete;
    ReadWatch &operator=(const ReadWatch &) = delete;

    int count = 0;

private:
    QMetaObject::Connection m_connection;
};

const OkCase &caseOf(int function, const char *tab = nullptr)
{
    for (const OkCase &c : kCases) {
        if (c.function == function && (!tab || (c.tab && QLatin1String(c.tab) == QLatin1String(tab))))
            return c;
    }
    ADD_FAILURE() << "no case for function " << function;
    return kCases[0];
}

} // namespace

class ConfigOkTest : public tarvik::test::AlarmPageTest
{
protected:
    // Every page, and the intelligent alarm tabs (blur, plate and face detection) besides.
    void SetUp() override
    {
        ConfigTest::SetUp();
        if (HasFatalFailure())
            return;
        startOfferingEveryPage({31, 177, 180});
    }

    // The page of a case, its read ended; with `refused` the device refuses that read.
    CConfigPageBase *open(const OkCase &c, bool refused)
    {
        CDeviceConfigWidget *f = frame();
        f->show();
        if (f->currentDevice() != m_devices[0] || f->currentChannel() != c.channel)
            emit f->bindDeviceChannel(m_devices[0], c.channel);
        f->onReturnMainPanel();
        EXPECT_TRUE(waitFor([&] { return f->pendingReadCount() == 0; }));
        // The page's own read, or that of the first tab a container shows.
        if (refused)
            control(QStringLiteral("refuse 1 -15"));
        f->onFunctionSelected(c.function);
        QWidget *shown = f->currentPage();
        m_container = qobject_cast<CConfigPageBase *>(shown) ? nullptr : shown;
        if (m_container) {
            // A container of tabs: its tab row holds the case's tab, else the first one.
            auto *tabs = m_container->findChild<QTabWidget *>();
            EXPECT_NE(tabs, nullptr);
            if (!tabs)
                return nullptr;
            shown = tabs->widget(0);
            for (int i = 0; i < tabs->count(); ++i) {
                if (c.tab && tabs->tabText(i) == QLatin1String(c.tab)) {
                    tabs->setCurrentIndex(i);
                    shown = tabs->widget(i);
                }
            }
        }
        auto *page = qobject_cast<CConfigPageBase *>(shown);
        if (!page)
            return nullptr;
        EXPECT_TRUE(waitFor([&] { return f->pendingReadCount() == 0 && page->isEnabled(); })) << "the read never ended";
        processEvents(50);
        EXPECT_EQ(f->recordIsCurrent(page->recordBuffer()), !refused);
        return page;
    }
    void control(const QString &command) { ASSERT_EQ(m_devsim->control(command), QStringLiteral("OK")); }

    QAbstractButton *okOf(QWidget *page) const
    {
        QWidget *holder = m_container ? m_container : page;
        for (QAbstractButton *button : holder->findChildren<QAbstractButton *>()) {
            if (button->text() == QLatin1String("OK") && button->isVisibleTo(holder))
                return button;
        }
        return nullptr;
    }
    // Clicks OK and waits for the save's answer, if one went out; whether the frame went back to
    // its home panel.
    bool okGoesBack(CConfigPageBase *page)
    {
        FancyMessageBox::showMessage(QString());
        okOf(page)->click();
        EXPECT_TRUE(waitFor([&] { return !page->savePending(); })) << "no answer to the save";
        processEvents(50);
        return showsPanel();
    }
    // The edit of a case's field: the field checked on, emptied and `text` typed.
    QLineEdit *type(CConfigPageBase *page, const OkCase &c, const char *text)
    {
        if (c.enable) {
            if (auto *box = page->findChild<QCheckBox *>(QLatin1String(c.enable)))
                box->setChecked(true);
        }
        QWidget *field = page->findChild<QWidget *>(QLatin1String(c.field));
        EXPECT_NE(field, nullptr);
        if (!field)
            return nullptr;
        auto *box = qobject_cast<QAbstractSpinBox *>(field);
        QLineEdit *edit = box ? box->findChild<QLineEdit *>() : qobject_cast<QLineEdit *>(field);
        EXPECT_NE(edit, nullptr);
        if (!edit)
            return nullptr;
        field->setFocus();
        if (box)
            box->selectAll();
        else
            edit->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QLatin1String(text));
        return edit;
    }
    // Clicks OK with a save the device will answer late or refuse: until its answer the page is
    // disabled under its overlay, and nothing outside it saves it again.
    void okAndExpectWaiting(CConfigPageBase *page)
    {
        FancyMessageBox::showMessage(QString());
        okOf(page)->click();
        EXPECT_TRUE(page->savePending()) << qPrintable(notice());
        EXPECT_FALSE(page->isEnabled()) << "waiting for the answer";
        EXPECT_TRUE(page->overlay()->isVisible()) << "waiting for the answer";
        EXPECT_FALSE(okOf(page)->isEnabled()) << "waiting for the answer";
        EXPECT_FALSE(showsPanel());
        EXPECT_TRUE(waitFor([&] { return !page->savePending(); }, 20000)) << "no answer to the save";
        processEvents(50);
    }
    // After a save that went out and was not accepted: the page stays, usable, with its record
    // of this show and the notice of the answer.
    void expectKeptAfterRefusal(CConfigPageBase *page, const ReadWatch &reads)
    {
        EXPECT_FALSE(showsPanel()) << "a refused save keeps the page";
        EXPECT_EQ(frame()->currentPage(), m_container ? m_container : static_cast<QWidget *>(page));
        EXPECT_TRUE(page->isEnabled());
        EXPECT_FALSE(page->overlay()->isVisible());
        EXPECT_TRUE(okOf(page)->isEnabled()) << "OK can be pressed again";
        EXPECT_EQ(reads.count, 0) << "the page was read again over the operator's edits";
        EXPECT_TRUE(frame()->recordIsCurrent(page->recordBuffer()));
        EXPECT_TRUE(notice().startsWith(CConfigPageBase::saveAreaName(page->configType()) + QStringLiteral(" Save Config ")))
            << qPrintable(notice());
    }

    QWidget *m_container = nullptr; // the page of tabs around a case's page, or null
};

TEST_F(ConfigOkTest, ARefusedSaveKeepsThePageAndOkGoesBackOnceTheSaveWentOut)
{
    for (const OkCase &c : kCases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.function).arg(QLatin1String(c.tab ? c.tab : "")).toStdString());
        // Not read from the device: nothing to save, and the page stays.
        CConfigPageBase *page = open(c, true);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(okOf(page), nullptr);
        // A page that disables its OK then offers nothing to press; a container's row stays.
        if (okOf(page)->isEnabled()) {
            tarvik::test::SaveWatch sent(page);
            EXPECT_FALSE(okGoesBack(page)) << "not read";
            EXPECT_EQ(notice(), kNotRead);
            EXPECT_EQ(sent.count, 0);
        } else if (m_container) {
            // A container greys the row of a tab not read; the OK behind it still keeps the page.
            tarvik::test::SaveWatch sent(page);
            FancyMessageBox::showMessage(QString());
            ASSERT_TRUE(QMetaObject::invokeMethod(m_container, "onOk"));
            processEvents(50);
            EXPECT_FALSE(showsPanel()) << "not read";
            EXPECT_EQ(notice(), kNotRead);
            EXPECT_EQ(sent.count, 0);
        }

        page = open(c, false);
        ASSERT_NE(page, nullptr);
        if (c.field) {
            QWidget *field = page->findChild<QWidget *>(QLatin1String(c.field));
            ASSERT_NE(field, nullptr);
            auto *box = qobject_cast<QAbstractSpinBox *>(field);
            const QString loaded = box ? box->text() : qobject_cast<QLineEdit *>(field)->text();
            QLineEdit *edit = type(page, c, c.typed);
            ASSERT_NE(edit, nullptr);
            tarvik::test::SaveWatch sent(page);
            EXPECT_FALSE(okGoesBack(page)) << "a number out of its range";
            EXPECT_EQ(sent.count, 0);
            EXPECT_TRUE(notice().startsWith(page->numberFields().nameOf(edit) + QLatin1Char(':'))) << qPrintable(notice());
            EXPECT_EQ(edit->text(), QLatin1String(c.typed)) << "the operator's edit stays";
            EXPECT_EQ(page->window()->focusWidget(), box ? static_cast<QWidget *>(box) : edit) << "focused";
            edit->setText(loaded);
        }
        tarvik::test::SaveWatch sent(page);
        EXPECT_TRUE(okGoesBack(page)) << "the save went out";
        EXPECT_EQ(sent.count, 1);
    }
}

TEST_F(ConfigOkTest, ASaveTheDeviceRefusesKeepsThePageWithTheOperatorsEditsUntilOkIsPressedAgain)
{
    for (const OkCase &c : kCases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.function).arg(QLatin1String(c.tab ? c.tab : "")).toStdString());
        CConfigPageBase *page = open(c, false);
        ASSERT_NE(page, nullptr);
        QLineEdit *edit = nullptr;
        QString loaded;
        if (c.kept) {
            QWidget *field = page->findChild<QWidget *>(QLatin1String(c.field));
            ASSERT_NE(field, nullptr);
            auto *box = qobject_cast<QAbstractSpinBox *>(field);
            loaded = box ? box->text() : qobject_cast<QLineEdit *>(field)->text();
            edit = type(page, c, c.kept);
            ASSERT_NE(edit, nullptr);
        }
        ReadWatch reads(page);
        control(QStringLiteral("refuse 1 -11 save"));
        okAndExpectWaiting(page);
        expectKeptAfterRefusal(page, reads);
        EXPECT_TRUE(notice().endsWith(CGlobalLogic::parseError(-11))) << qPrintable(notice());
        if (edit) {
            EXPECT_EQ(edit->text(), QLatin1String(c.kept)) << "the operator's edit stays";
            edit->setText(loaded);
        }
        EXPECT_TRUE(okGoesBack(page)) << "accepted when pressed again";
    }
}

// One page, one tab of a container and Encode, through each answer that is no plain acceptance:
// refused, in force only after a restart (the question comes first, then the panel), and none
// within the link's answer time.
TEST_F(ConfigOkTest, OkFollowsTheDevicesAnswerRefusedRestartOrNone)
{
    struct Answer
    {
        const char *command;
        bool back;            // OK goes back to the panel
        bool question;        // the restart question is asked
    };
    const Answer answers[] = {
        {"refuse 1 -11 save", false, false},
        {"refuse 1 -100 save", true, true},
        // Longer than the link's answer time of the fixture's settings.
        {"delay 1 7000 save", false, false},
    };
    ModalAnswerer::instance().setAnswerText(QStringLiteral("No"));
    for (const OkCase *c : {&caseOf(54), &caseOf(17, "TCP/IP"), &caseOf(18)}) {
        for (const Answer &a : answers) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(c->function).arg(QLatin1String(a.command)).toStdString());
            CConfigPageBase *page = open(*c, false);
            ASSERT_NE(page, nullptr);
            ReadWatch reads(page);
            ModalAnswerer::instance().takeSeenTexts();
            control(QLatin1String(a.command));
            okAndExpectWaiting(page);
            const QStringList asked = ModalAnswerer::instance().takeSeenTexts();
            EXPECT_EQ(asked.join(QString()).contains(QStringLiteral("Whether to restart immediately?")), a.question)
                << qPrintable(asked.join(QLatin1Char('|')));
            if (a.back) {
                EXPECT_TRUE(showsPanel()) << "the device accepted the save";
                continue;
            }
            expectKeptAfterRefusal(page, reads);
            EXPECT_TRUE(okGoesBack(page)) << "accepted when pressed again";
        }
    }
    ModalAnswerer::instance().resetAnswer();
}

// The operator who leaves a page while its save is on its way, and opens another, is not taken
// back to the panel by the answer; the page left reads anew when it is opened again.
TEST_F(ConfigOkTest, APageLeftWhileItsSaveWaitsIsNotLeftAgainByTheAnswer)
{
    CConfigPageBase *tab = open(caseOf(17, "TCP/IP"), false);
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(m_container, nullptr);
    control(QStringLiteral("delay 1 3000 save"));
    // A read the login's late questions start anew must have ended: its record is the one saved.
    ASSERT_TRUE(waitFor([&] { return okOf(tab)->isEnabled() && frame()->recordIsCurrent(tab->recordBuffer()); }));
    FancyMessageBox::showMessage(QString());
    okOf(tab)->click();
    ASSERT_TRUE(tab->savePending()) << qPrintable(notice());
    auto *container = qobject_cast<CTabbedConfigPage *>(m_container);
    ASSERT_NE(container, nullptr);
    QAbstractButton *cancel = container->cancelButton();
    EXPECT_TRUE(cancel->isEnabled()) << "the container can be left";
    cancel->click();
    ASSERT_TRUE(showsPanel());
    CConfigPageBase *human = open(caseOf(54), false);
    ASSERT_NE(human, nullptr);
    EXPECT_TRUE(waitFor([&] { return frame()->pendingSaveCount() == 0; })) << "no answer to the save";
    processEvents(100);
    EXPECT_EQ(frame()->currentPage(), static_cast<QWidget *>(human)) << "the answer took the operator away";

    tab = open(caseOf(17, "TCP/IP"), false);
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->savePending());
    EXPECT_TRUE(okOf(tab)->isEnabled());
}
