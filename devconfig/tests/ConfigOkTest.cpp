// OK of the configuration pages that apply, then go back to the home panel, against a simulated
// recorder, one row a page: a save refused because the settings shown were not read from the
// device, or because a number is out of its range, keeps the page with the operator's edit and
// the field at fault focused; OK goes back once the save went out.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "AlarmPageFixture.h"
#include "facade/tests/FacadeFixture.h"
#include "widgets/FancyMessageBox.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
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
};

const OkCase kCases[] = {
    {17, "TCP/IP", -1, "lineEditTCPPort", "99999", nullptr},
    {18, nullptr, 0, nullptr, nullptr, nullptr},
    {19, nullptr, 0, "lineEditAddress", "300", nullptr},
    {20, nullptr, 0, "lineEditAEReference", "101", nullptr},
    {21, nullptr, -1, nullptr, nullptr, nullptr},
    {22, nullptr, -1, nullptr, nullptr, nullptr},
    {23, nullptr, 0, nullptr, nullptr, nullptr},
    {24, nullptr, 0, nullptr, nullptr, nullptr},
    {25, nullptr, 0, nullptr, nullptr, nullptr},
    {26, nullptr, 0, "lineEditMax", "999999999", "checkBoxEnable"},
    {27, nullptr, 0, "lineEditInterval", "601", "checkBoxEnable"},
    {28, nullptr, -1, nullptr, nullptr, nullptr},
    {31, nullptr, 0, "lineEditPreRecord", "31", nullptr},
    {32, nullptr, 0, "lineEditPreRecord", "4", nullptr},
    {33, nullptr, -1, "lineEditStandbyTime", "61", nullptr},
    {37, nullptr, -1, nullptr, nullptr, nullptr},
    {38, nullptr, -1, nullptr, nullptr, nullptr},
    {52, nullptr, 0, "lineEditEmail", "", "checkBoxInEmail"},
    {54, nullptr, 0, "spinBoxWanderingTime", "", "checkBoxEnable"},
};

} // namespace

class ConfigOkTest : public tarvik::test::EveryPageTest
{
protected:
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
    // Clicks OK; whether the frame went back to its home panel.
    bool okGoesBack(QWidget *page)
    {
        FancyMessageBox::showMessage(QString());
        okOf(page)->click();
        processEvents(50);
        return showsPanel();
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
            if (c.enable) {
                if (auto *box = page->findChild<QCheckBox *>(QLatin1String(c.enable)))
                    box->setChecked(true);
            }
            QWidget *field = page->findChild<QWidget *>(QLatin1String(c.field));
            ASSERT_NE(field, nullptr);
            auto *box = qobject_cast<QAbstractSpinBox *>(field);
            QLineEdit *edit = box ? box->findChild<QLineEdit *>() : qobject_cast<QLineEdit *>(field);
            ASSERT_NE(edit, nullptr);
            const QString loaded = edit->text();
            field->setFocus();
            if (box)
                box->selectAll();
            else
                edit->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, QLatin1String(c.typed));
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
