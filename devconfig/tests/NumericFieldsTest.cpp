// The number fields of the configuration pages against a simulated recorder, one row a field:
// letters typed do not enter, a save with the field out of its range (empty, below its bottom,
// above its top) is refused with a notice that names the field and sends nothing, and the
// largest licence plate may not be saved below the smallest. Every page the device offers is
// then walked: a field that shows a whole number is a number field of its page, and every number
// field shows, key by key, what the operator types into it.
#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QRadioButton>
#include <QPushButton>
#include <QToolButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPair>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTest>
#include <climits>
#include <gtest/gtest.h>

#include "AlarmPageFixture.h"
#include "NumberRoom.h"
#include "SkinShots.h"
#include "devconfig/CDeviceConfigPanel.h"
#include "devconfig/CTabbedConfigPage.h"
#include "devconfig/detection/CCarParkingConfig.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CIntRangeValidator.h"
#include "widgets/CMyIpAddrEdit.h"
#include "widgets/FancyMessageBox.h"

using tarvik::test::ConfigTest;
using tarvik::test::Devsim;
using tarvik::test::processEvents;
using tarvik::test::waitFor;

namespace {


constexpr int kNetwork = 17;

struct FieldCase
{
    int function;
    const char *tab;        // the tab of a tabbed page, or null
    int channel;
    const char *field;
    const char *name;       // what the notice calls it
    int bottom;
    int top;
    const char *enable;     // a switch that makes the field editable, or null
};

const FieldCase kCases[] = {
    {kNetwork, "TCP/IP", -1, "lineEditTCPPort", "TCP Port", 1, 65535, nullptr},
    {kNetwork, "TCP/IP", -1, "lineEditHttpPort", "Http Port", 1, 65535, nullptr},
    {kNetwork, "TCP/IP", -1, "lineEditOnvifPort", "Onvif Port", 1, 65535, nullptr},
    {kNetwork, "IPV6", -1, "lineEditEffctive", "Prefix length", 0, 128, nullptr},
    {kNetwork, "DAS", -1, "lineEditServerPort", "Server Port", 0, 65535, "checkBoxEnable"},
    {kNetwork, "Cloud", -1, "lineEditMTU", "MTU", 0, 65535, nullptr},
    {kNetwork, "Email", -1, "lineEditSMTPPort", "Port", 0, 65535, "checkBoxEnable"},
    {kNetwork, "FTP", -1, "lineEditServerPort", "Server Port", 1, 65535, "checkBoxEnable"},
    {kNetwork, "FTP", -1, "lineEditMaxFileLen", "Max File Len", 1, 65535, "checkBoxEnable"},
    {kNetwork, "RTSP", -1, "lineEditPort", "Port", 1, 65535, "checkBoxEnable"},
    {kNetwork, "NTP", -1, "lineEditUpdateInterval", "Update Interval", 1, 99999, "checkBoxEnableNtp"},
    {kNetwork, "NTP", -1, "lineEditHostPort", "Port", 1, 65535, "checkBoxEnableNtp"},
    {kNetwork, "Alarm Center", -1, "lineEditPort", "Server Port", 1, 65535, "checkBoxEnable"},
    {kNetwork, "ARSP", -1, "lineEditInterval", "Update Interval", 0, INT_MAX, "checkBoxEnable"},
    {kNetwork, "TransFunction", -1, "lineEditHostPort", "HostPort", 1, 65535, "checkBoxEnable"},
    {kNetwork, "Mobile", -1, "lineEditHostPort", "Port", 1, 65535, "checkBoxEnableMobile"},
    {kNetwork, "Domain Server", -1, "lineEditServerPort", "Server Port", 0, INT_MAX, "checkBoxEnable"},
    {kNetwork, "God Eye", -1, "lineEditMainPort", "MainPort", 0, INT_MAX, "checkBoxEnable"},
    {kNetwork, "Key Board", -1, "lineEditPort", "Port", 0, INT_MAX, "checkBoxEnable"},
    {kNetwork, "Phone", -1, "lineEditSendTimes", "SendTimes", 0, INT_MAX, "checkBoxEnable"},
    {kNetwork, "PhoneMultiMsg", -1, "lineEditGateWayPort", "GateWayPort", 0, INT_MAX, "checkBoxEnable"},
    {kNetwork, "SPVMN", -1, "lineEditSerPort", "SerPort", 1, 65535, "checkBoxEnable"},
    {kNetwork, "SPVMN", -1, "lineEditChanAlarmLevel", "AlarmLevel", 0, INT_MAX, "checkBoxEnable"},
    {33, nullptr, -1, "lineEditStandbyTime", "Standby Time", 0, 60, nullptr},
    {19, nullptr, 0, "lineEditAddress", "PTZ Address", 0, 255, nullptr},
    {19, nullptr, 0, "lineEditAddress485", "RS485 Address", 0, 255, nullptr},
    {20, nullptr, 0, "lineEditAEReference", "AE Reference", 0, 100, nullptr},
    {26, nullptr, 0, "lineEditMax", "Max license plate", 0, 8192, "checkBoxEnable"},
    {26, nullptr, 0, "lineEditMin", "Min license plate", 0, 8192, "checkBoxEnable"},
    {31, nullptr, 0, "lineEditPreRecord", "PreRecord", 0, 30, nullptr},
    {32, nullptr, 0, "lineEditPreRecord", "Pre Snap", 1, 3, nullptr},
    {54, nullptr, 0, "lineEditInterval", "Interval", 0, 600, "checkBoxEnable"},
    {54, nullptr, 0, "spinBoxWanderingTime", "Wanderingtime", 1, 50, "checkBoxEnable"},
    {52, nullptr, 0, "lineEditEmail", "Email", 8, 86400, "checkBoxInEmail"},
    {27, nullptr, 0, "lineEditInterval", "Interval", 0, 600, "checkBoxEnable"},
};

// The line edit a field shows its number in, and the widget the operator types into: a spin
// box hands its keys to its own line edit.
struct Keys
{
    QLineEdit *edit = nullptr;
    QWidget *target = nullptr;
};

Keys keysOf(QLineEdit *edit)
{
    if (auto *box = qobject_cast<QAbstractSpinBox *>(edit ? edit->parentWidget() : nullptr))
        return {edit, box};
    return {edit, edit};
}

Keys fieldOf(QWidget *page, const char *name)
{
    QWidget *widget = page->findChild<QWidget *>(QLatin1String(name));
    if (auto *box = qobject_cast<QAbstractSpinBox *>(widget))
        return {box->findChild<QLineEdit *>(), box};
    return keysOf(qobject_cast<QLineEdit *>(widget));
}

// Erases the field as the operator does: everything selected, then Backspace.
void erase(const Keys &keys)
{
    if (auto *box = qobject_cast<QAbstractSpinBox *>(keys.target))
        box->selectAll();
    else
        keys.edit->selectAll();
    QTest::keyClick(keys.target, Qt::Key_Backspace);
}

// The range a number field takes: its validator's, or its spin box's.
QPair<int, int> rangeOf(const Keys &keys)
{
    if (auto *box = qobject_cast<QSpinBox *>(keys.target))
        return {box->minimum(), box->maximum()};
    const auto *validator = qobject_cast<const CIntRangeValidator *>(keys.edit->validator());
    return validator ? qMakePair(validator->bottom(), validator->top()) : qMakePair(0, INT_MAX);
}

// A field and what holds it made editable for a walk, and put back as they were.
class Reachable
{
public:
    Reachable(QWidget *field, QWidget *page)
    {
        QList<QWidget *> chain;
        for (QWidget *w = field; w; w = w == page ? nullptr : w->parentWidget())
            chain.prepend(w);
        for (QWidget *w : chain) {
            if (!w->isEnabled()) {
                m_disabled << w;
                w->setEnabled(true);
            }
        }
    }
    ~Reachable()
    {
        for (auto it = m_disabled.crbegin(); it != m_disabled.crend(); ++it)
            (*it)->setEnabled(false);
    }
    Reachable(const Reachable &) = delete;
    Reachable &operator=(const Reachable &) = delete;

private:
    QList<QWidget *> m_disabled;
};

QAbstractButton *applyOf(QWidget *page)
{
    for (QWidget *up = page; up; up = up->parentWidget()) {
        if (auto *tabs = qobject_cast<CTabbedConfigPage *>(up))
            return tabs->applyButton();
    }
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
        if (button->text() == QLatin1String("Apply") && button->isVisibleTo(page))
            return button;
    }
    return nullptr;
}

} // namespace

class NumericFieldsTest : public tarvik::test::EveryPageTest
{
protected:
    // The page of a function (and tab) bound to the device's channel, once it holds the answer.
    CConfigPageBase *open(int function, const char *tab, int channel)
    {
        QWidget *shown = showFunction<QWidget>(m_devices[0], channel, function);
        if (auto *tabs = qobject_cast<CTabbedConfigPage *>(shown)) {
            QTabWidget *row = tabs->tabWidget();
            shown = nullptr;
            for (int i = 0; i < row->count(); ++i) {
                if (tab && row->tabText(i) == QLatin1String(tab)) {
                    row->setCurrentIndex(i);
                    shown = row->widget(i);
                }
            }
        }
        auto *page = qobject_cast<CConfigPageBase *>(shown);
        if (page)
            EXPECT_TRUE(waitForAnswer(page)) << "the record never arrived";
        processEvents(50);
        return page;
    }

    // The pages the walks visit: the single pages by function, then every tab of the network page.
    struct Shown
    {
        int function;
        QByteArray tab;
        int channel;
    };
    QVector<Shown> walkedPages()
    {
        // Single pages by function; a tabbed container adds each of its tabs.
        QVector<Shown> pages;
        for (int function : {33, 17, 19, 20, 22, 23, 25, 26, 27, 29, 31, 32, 38, 52, 54}) {
            const int channel = function == 33 || function == 17 || function == 22 || function == 38 ? -1 : 0;
            frame();
            QWidget *shown = showFunction<QWidget>(m_devices[0], channel, function);
            const auto *tabs = qobject_cast<CTabbedConfigPage *>(shown);
            if (!tabs) {
                pages.append({function, QByteArray(), channel});
                continue;
            }
            if (function == kNetwork)
                EXPECT_GE(tabs->tabWidget()->count(), 20) << "the device offers every service tab";
            for (int i = 0; i < tabs->tabWidget()->count(); ++i)
                pages.append({function, tabs->tabWidget()->tabText(i).toLatin1(), channel});
        }
        return pages;
    }

    // A switch of a page and the number fields it puts out of reach when it is turned from the
    // way the page shows it.
    struct Gate
    {
        QPointer<QWidget> toggle;
        QString name;
        int choice = -1;              // a combo box's choice that puts them out of reach
        QList<QLineEdit *> fields;
        QPointer<QWidget> reacher;    // what brings them back: the radio button chosen before, else the toggle
    };

    bool reachable(const QLineEdit *edit, const QWidget *page) const
    {
        const QWidget *shown = keysOf(const_cast<QLineEdit *>(edit)).target;
        return shown->isVisibleTo(page) && shown->isEnabledTo(page);
    }

    QList<QLineEdit *> reachableFields(CConfigPageBase *page) const
    {
        QList<QLineEdit *> edits;
        for (QLineEdit *edit : page->numberFields().fields()) {
            if (reachable(edit, page))
                edits << edit;
        }
        return edits;
    }

    // Turns a switch as the operator does; back() undoes it.
    static void turn(QWidget *toggle, int choice)
    {
        if (auto *box = qobject_cast<QComboBox *>(toggle)) {
            box->setCurrentIndex(choice);
            emit box->activated(choice);
        } else {
            static_cast<QAbstractButton *>(toggle)->click();
        }
        processEvents(20);
    }

    // Every switch of the page that takes a number field out of reach: check boxes, radio buttons
    // and combo boxes the operator can reach, each turned and put back.
    QList<Gate> gatesOf(CConfigPageBase *page)
    {
        QList<Gate> gates;
        const QList<QLineEdit *> before = reachableFields(page);
        for (QWidget *toggle : page->findChildren<QWidget *>()) {
            auto *button = qobject_cast<QAbstractButton *>(toggle);
            auto *box = qobject_cast<QComboBox *>(toggle);
            if (!(box || qobject_cast<QCheckBox *>(toggle) || qobject_cast<QRadioButton *>(toggle))
                || toggle->window() != page->window() || !toggle->isVisibleTo(page) || !toggle->isEnabledTo(page))
                continue;
            QList<int> choices{-1};
            QAbstractButton *chosen = nullptr; // the radio button to go back to
            if (box) {
                choices.clear();
                for (int i = 0; i < box->count(); ++i) {
                    if (i != box->currentIndex())
                        choices << i;
                }
            } else if (qobject_cast<QRadioButton *>(toggle)) {
                if (button->isChecked())
                    continue;
                for (QRadioButton *other : toggle->parentWidget()->findChildren<QRadioButton *>()) {
                    if (other->isChecked() && other->group() == button->group())
                        chosen = other;
                }
                if (!chosen)
                    continue;
            }
            const int was = box ? box->currentIndex() : -1;
            QStringList texts;
            for (QLineEdit *edit : page->numberFields().fields())
                texts << edit->text();
            for (int choice : choices) {
                turn(toggle, choice);
                Gate gate{toggle, toggle->objectName(), choice, {}, chosen ? chosen : toggle};
                QStringList now;
                for (QLineEdit *edit : page->numberFields().fields())
                    now << edit->text();
                for (QLineEdit *edit : before) {
                    // A choice that loads other numbers (a channel, an entry) chooses what is
                    // edited; it is no switch of the fields.
                    if (!reachable(edit, page) && now == texts)
                        gate.fields << edit;
                }
                if (box)
                    turn(box, was);
                else if (chosen)
                    turn(chosen, -1);
                else
                    turn(toggle, -1);
                if (!gate.fields.isEmpty())
                    gates << gate;
            }
        }
        EXPECT_EQ(reachableFields(page), before) << "every switch was turned back";
        return gates;
    }

    // Applies the page; the number of records it sent.
    int apply(CConfigPageBase *page)
    {
        tarvik::test::SaveWatch sent(page);
        FancyMessageBox::showMessage(QString());
        applyOf(page)->click();
        // A save that went out holds the page until the device answers it.
        EXPECT_TRUE(waitFor([&] { return !page->savePending(); })) << "no answer to the save";
        processEvents(50);
        return sent.count;
    }
};

TEST_F(NumericFieldsTest, EachFieldTakesDigitsOnlyAndASaveOutOfItsRangeIsRefusedByName)
{
    for (const FieldCase &c : kCases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.function).arg(QLatin1String(c.tab ? c.tab : "")).arg(c.field).toStdString());
        CConfigPageBase *page = open(c.function, c.tab, c.channel);
        ASSERT_NE(page, nullptr);
        const Keys keys = fieldOf(page, c.field);
        QLineEdit *edit = keys.edit;
        ASSERT_NE(edit, nullptr);
        if (c.enable) {
            if (auto *box = page->findChild<QCheckBox *>(QLatin1String(c.enable)))
                box->setChecked(true);
        }
        ASSERT_TRUE(keys.target->isVisibleTo(page) && keys.target->isEnabledTo(page)) << "the field can be edited";
        EXPECT_EQ(page->numberFields().nameOf(edit), QLatin1String(c.name));
        EXPECT_EQ(rangeOf(keys), qMakePair(c.bottom, c.top));
        ASSERT_NE(applyOf(page), nullptr);
        const QString loaded = edit->text();

        // Letters never enter the field; digits do.
        erase(keys);
        QTest::keyClicks(keys.target, QStringLiteral("a1bc"));
        EXPECT_EQ(edit->text(), QStringLiteral("1")) << "letters typed";

        // What the operator may enter that the page refuses: an emptied field, a number below
        // the bottom, a number above the top. Each stays as typed.
        QStringList outside{QString()};
        if (c.bottom > 0)
            outside << QString::number(c.bottom - 1);
        if (c.top < INT_MAX)
            outside << QString::number(qint64(c.top) + 1);
        for (const QString &text : outside) {
            SCOPED_TRACE(text.toStdString());
            erase(keys);
            QTest::keyClicks(keys.target, text);
            EXPECT_EQ(edit->text(), text) << "shown as typed";
            EXPECT_EQ(apply(page), 0) << "nothing is sent";
            EXPECT_TRUE(notice().startsWith(QLatin1String(c.name))) << qPrintable(notice());
            EXPECT_FALSE(notice().contains(QLatin1String("Success")));
            EXPECT_EQ(edit->text(), text) << "the refusal keeps what was typed";
        }
        // In range, the save goes (the number as loaded, typed again, where it is in range);
        // so does a value as the device sent it.
        const qint64 was = loaded.toLongLong();
        erase(keys);
        QTest::keyClicks(keys.target, was >= c.bottom && was <= c.top && !loaded.isEmpty() ? loaded : QString::number(c.bottom));
        EXPECT_EQ(apply(page), 1) << "a number in range is sent";
        edit->setText(loaded);
        EXPECT_EQ(apply(page), 1) << "a value as loaded is sent back";
    }
}

TEST_F(NumericFieldsTest, LettersInTheMaxLicensePlateAreNeverSavedNorAMaximumBelowTheMinimum)
{
    CConfigPageBase *shown = open(26, nullptr, 1);
    auto *page = qobject_cast<CCarParkingConfig *>(shown);
    ASSERT_NE(page, nullptr);
    page->enableBox()->setChecked(true);
    const QByteArray before = deviceRecord(m_devices[0], CCarParkingConfig::Type, 1);

    page->maxEdit()->clear();
    QTest::keyClicks(page->maxEdit(), QStringLiteral("abc"));
    EXPECT_EQ(page->maxEdit()->text(), QString());
    page->minEdit()->setText(QStringLiteral("40"));
    EXPECT_EQ(apply(page), 0);
    EXPECT_EQ(notice(), QStringLiteral("Max license plate: enter a number from 0 to 8192."));

    QTest::keyClicks(page->maxEdit(), QStringLiteral("3o"));
    EXPECT_EQ(page->maxEdit()->text(), QStringLiteral("3"));
    EXPECT_EQ(apply(page), 0);
    EXPECT_EQ(notice(), QStringLiteral("Max license plate may not be less than Min license plate."));
    processEvents(300);
    EXPECT_EQ(deviceRecord(m_devices[0], CCarParkingConfig::Type, 1), before) << "the device kept its record";

    // The refused field is selected for the next keys: these go behind its number.
    EXPECT_EQ(page->maxEdit()->selectedText(), QStringLiteral("3"));
    page->maxEdit()->end(false);
    QTest::keyClicks(page->maxEdit(), QStringLiteral("00"));
    EXPECT_EQ(applyAndWait(page->applyButton()), QStringLiteral(" Save Config Success"));
    const QByteArray record = deviceRecord(m_devices[0], CCarParkingConfig::Type, 1);
    const auto *saved = reinterpret_cast<const PARKING_DETECT_CONFIG_INFO *>(record.constData());
    EXPECT_EQ(saved->channels[1].param.maxPlate, 300);
    EXPECT_EQ(saved->channels[1].param.minPlate, 40);
}

TEST_F(NumericFieldsTest, EveryFieldThatShowsAWholeNumberIsANumberField)
{
    // Texts made of digits that are no numbers of the record: telephone numbers, serial numbers
    // and identifiers the device keeps as text.
    const QStringList texts{"lineEditPhoneNum1", "lineEditPhoneNum2", "lineEditPhoneNum3", "lineEditSerSerialNo",
                            "lineEditDevNo", "lineEditChanSerialNo", "lineEditAlarmSerialNo", "lineEditSerialNo",
                            "lineEditID", "lineEditDomionID", "lineEditWirelessDialNum", "lineEditUserName",
                            "lineEditPassword", "lineEditRegPasswd", "lineEditSerDNS"};
    const QRegularExpression number(QStringLiteral("^-?[0-9]+$"));
    int numbers = 0;
    for (const Shown &s : walkedPages()) {
        CConfigPageBase *page = open(s.function, s.tab.isEmpty() ? nullptr : s.tab.constData(), s.channel);
        if (!page)
            continue;
        for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
            // The page's own fields, its spin boxes' among them: not those of its dialogs or of
            // the parts of an address, which keep their own rule.
            if (!number.match(edit->text()).hasMatch() || texts.contains(edit->objectName())
                || texts.contains(edit->parentWidget()->objectName()) || edit->window() != page->window()
                || qobject_cast<CMyIpAddrEdit *>(edit->parentWidget()))
                continue;
            ++numbers;
            const QString name = keysOf(edit).target->objectName();
            EXPECT_TRUE(page->numberFields().fields().contains(edit))
                << qPrintable(page->objectName()) << " " << qPrintable(name) << " shows " << qPrintable(edit->text())
                << " but is no number field";
            EXPECT_FALSE(page->numberFields().nameOf(edit).isEmpty()) << qPrintable(name);
        }
    }
    EXPECT_GT(numbers, 30) << "the pages showed their numbers";
}

TEST_F(NumericFieldsTest, EveryNumberFieldShowsKeyByKeyWhatIsTyped)
{
    // Emptied, then its top, a number above the top and one below the bottom typed one key at a
    // time: after each key the field shows what was typed so far. A page that corrects a field
    // on its changes (an emptied port made 1, a number past the top made the top) fails here.
    int walked = 0;
    for (const Shown &s : walkedPages()) {
        CConfigPageBase *page = open(s.function, s.tab.isEmpty() ? nullptr : s.tab.constData(), s.channel);
        if (!page)
            continue;
        for (QLineEdit *edit : page->numberFields().fields()) {
            const Keys keys = keysOf(edit);
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(s.function).arg(QString::fromLatin1(s.tab), keys.target->objectName()).toStdString());
            const QString loaded = edit->text();
            const QPair<int, int> range = rangeOf(keys);
            QStringList probes{QString::number(range.second)};
            // A field as long as its top's digits takes no more keys: no number past the top
            // is lost by that.
            const QString above = QString::number(range.second) + QLatin1Char('9');
            if (range.second < INT_MAX / 10 && above.size() <= edit->maxLength())
                probes << above;
            if (range.first > 0)
                probes << QString::number(range.first - 1);
            {
                const Reachable reachable(keys.target, page);
                keys.target->setFocus();
                for (const QString &probe : probes) {
                    erase(keys);
                    EXPECT_EQ(edit->text(), QString()) << "erased";
                    for (int i = 0; i < probe.size(); ++i) {
                        QTest::keyClick(keys.target, probe.at(i).toLatin1());
                        EXPECT_EQ(edit->text(), probe.left(i + 1)) << "typing " << qPrintable(probe);
                    }
                }
                // Leaving the field keeps it too.
                page->setFocus();
                EXPECT_EQ(edit->text(), probes.last()) << "left";
            }
            edit->setText(loaded);
            ++walked;
        }
    }
    EXPECT_GT(walked, 40) << "the pages' number fields were walked";
}

TEST_F(NumericFieldsTest, ANumberRefusedBehindItsSwitchNamesTheSwitchOnEveryPage)
{
    // Every switch that greys or hides a number field: the field emptied where it can be edited,
    // the switch turned, Apply. Nothing is sent, the notice names the field and the switch, the
    // keys go to the switch, and the switch turned back brings them to the field.
    int refused = 0;
    for (const Shown &s : walkedPages()) {
        CConfigPageBase *page = open(s.function, s.tab.isEmpty() ? nullptr : s.tab.constData(), s.channel);
        if (!page)
            continue;
        const QWidget *window = page->window();
        QApplication::setActiveWindow(const_cast<QWidget *>(window));
        for (const Gate &gate : gatesOf(page)) {
            for (QLineEdit *edit : gate.fields) {
                const Keys keys = keysOf(edit);
                SCOPED_TRACE(QStringLiteral("%1 %2 %3 by %4 %5")
                                 .arg(s.function)
                                 .arg(QString::fromLatin1(s.tab), keys.target->objectName(), gate.name)
                                 .arg(gate.choice)
                                 .toStdString());
                const QString loaded = edit->text();
                QApplication::setActiveWindow(const_cast<QWidget *>(window));
                keys.target->setFocus();
                erase(keys);
                turn(gate.toggle, gate.choice);
                ASSERT_FALSE(reachable(edit, page));
                if (!edit->text().isEmpty()) {
                    // The PTZ action of a channel shows the number its channel keeps: none hides
                    // the field with that number, one of its range, and the save goes out.
                    const QPair<int, int> range = rangeOf(keys);
                    bool number = false;
                    const int kept = edit->text().toInt(&number);
                    EXPECT_TRUE(number && kept >= range.first && kept <= range.second) << qPrintable(edit->text());
                    EXPECT_EQ(apply(page), 1);
                    turn(gate.reacher, -1);
                    edit->setText(loaded);
                    continue;
                }
                EXPECT_TRUE(page->numberFields().switchesOf(edit).contains(gate.reacher.data()))
                    << "the page does not say which switch reaches the field";
                EXPECT_EQ(apply(page), 0) << "nothing is sent";
                // Named by the number check or by the page's own rule for it, with the switch.
                EXPECT_TRUE(notice().endsWith(QLatin1String(" to correct it."))) << qPrintable(notice());
                QWidget *reacher = gate.reacher;
                if (auto *button = qobject_cast<QAbstractButton *>(reacher))
                    EXPECT_TRUE(notice().contains(button->text().remove(QLatin1Char('&')))) << qPrintable(notice());
                EXPECT_EQ(edit->text(), QString()) << "the refusal keeps what was typed";
                if (reacher->isVisibleTo(page) && reacher->isEnabledTo(page))
                    EXPECT_EQ(window->focusWidget(), reacher) << "the keys go to the switch";

                // Back as it was: the field takes the keys once more.
                QApplication::setActiveWindow(const_cast<QWidget *>(window));
                if (auto *box = qobject_cast<QComboBox *>(reacher)) {
                    for (int i = 0; i < box->count() && !reachable(edit, page); ++i)
                        turn(box, i);
                } else {
                    turn(reacher, -1);
                }
                ASSERT_TRUE(reachable(edit, page));
                EXPECT_TRUE(waitFor([&] { return window->focusWidget() == keys.target || window->focusWidget() == edit; }))
                    << "the refused field takes the keys";
                edit->setText(loaded);
                ++refused;
            }
        }
    }
    EXPECT_GT(refused, 20) << "the switches of the pages were turned";
}

TEST_F(NumericFieldsTest, EveryNumberFieldIsWideEnoughForTheLargestNumberItTakes)
{
    // In the built skin's fonts and paddings: with its largest number in, no field scrolls it.
    tarvik::test::RealSkin skin(m_folder);
    int walked = 0;
    for (const Shown &s : walkedPages()) {
        CConfigPageBase *page = open(s.function, s.tab.isEmpty() ? nullptr : s.tab.constData(), s.channel);
        if (!page)
            continue;
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(s.function).arg(QString::fromLatin1(s.tab)).toStdString());
        // Greyed ones too; one its switch hides is not in sight to be measured.
        const QList<QLineEdit *> fields = page->numberFields().fields();
        EXPECT_EQ(tarvik::test::fieldsTooNarrow(fields), QStringList());
        walked += fields.size();
    }
    EXPECT_GT(walked, 40);
}
