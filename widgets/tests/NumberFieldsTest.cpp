// The number fields of a form: what a field takes as it is typed (digits, shown as typed, never
// corrected), what a save's check refuses and how the refusal names the field, the fields it
// leaves to the page, and spin boxes that keep what is typed until the check.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <functional>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "TempAppFolder.h"
#include "widgets/CIntRangeValidator.h"
#include "widgets/CNumberSpinBox.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/NumberFields.h"

namespace {

// A form as the pages build theirs: a label and its field in each row of a grid, one field with
// its unit in a row of its own inside the grid, one named by its label's object name only.
struct Form
{
    Form()
    {
        auto *grid = new QGridLayout(&page);
        grid->addWidget(new QLabel(QStringLiteral("Max license plate"), &page), 0, 0);
        grid->addWidget(most, 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("Min license plate:"), &page), 1, 0);
        grid->addWidget(least, 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("Interval"), &page), 2, 0);
        auto *row = new QHBoxLayout;
        row->addWidget(interval);
        row->addWidget(new QLabel(QStringLiteral("Seconds"), &page));
        grid->addLayout(row, 2, 1);
        auto *portLabel = new QLabel(QStringLiteral("Server Port"), &page);
        portLabel->setObjectName(QStringLiteral("labelPort"));
        port->setObjectName(QStringLiteral("lineEditPort"));
        grid->addWidget(port, 3, 1);
        grid->addWidget(portLabel, 4, 0);
        fields.add(most);
        fields.add(least);
        fields.order(least, most);
        fields.add(interval, 0, 600);
        fields.add(port, 1, 65535);
        for (QLineEdit *edit : {most, least, interval, port})
            edit->setText(QStringLiteral("10"));
        page.show();
    }

    tarvik::test::TempAppFolder folder;
    QWidget page;
    QLineEdit *most = new QLineEdit(&page);
    QLineEdit *least = new QLineEdit(&page);
    QLineEdit *interval = new QLineEdit(&page);
    QLineEdit *port = new QLineEdit(&page);
    NumberFields fields{&page};
};

QString typed(QLineEdit *edit, const char *keys)
{
    edit->clear();
    QTest::keyClicks(edit, QString::fromUtf8(keys));
    return edit->text();
}

} // namespace

TEST(NumberFieldsTest, AFieldTakesDigitsOnlyAndShowsTheNumberAsItIsTyped)
{
    Form f;
    const struct
    {
        const char *keys;
        const char *shown;
    } cases[] = {
        {"abc", ""},      {"12a3", "123"}, {"1,00", "100"}, {"-5", "5"},    {"+5", "5"},
        {" 7 ", "7"},     {"1.5", "15"},   {"600", "600"},  {"601", "601"}, {"6000", "6000"},
        {"0", "0"},       {"007", "007"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(typed(f.interval, c.keys), QString::fromUtf8(c.shown)) << c.keys;
    // Below the bottom too, and an emptied field stays empty: the next digit starts the number.
    EXPECT_EQ(typed(f.port, "0"), "0");
    f.port->setText(QStringLiteral("34567"));
    f.port->selectAll();
    QTest::keyClick(f.port, Qt::Key_Backspace);
    EXPECT_EQ(f.port->text(), QString());
    QTest::keyClicks(f.port, QStringLiteral("8080"));
    EXPECT_EQ(f.port->text(), "8080");
    // Leaving the field changes nothing of what it shows.
    f.port->setFocus();
    typed(f.port, "99999");
    f.most->setFocus();
    EXPECT_EQ(f.port->text(), "99999");
    // Digits of other scripts are no digits of the record's number, even pasted.
    QString arabic = QString::fromUtf8("\xd9\xa3");
    int at = 1;
    EXPECT_EQ(f.interval->validator()->validate(arabic, at), QValidator::Invalid);
    // A number of 0 to 2^31 - 1 where no range is given; one that no record's number holds
    // does not enter.
    EXPECT_EQ(typed(f.most, "2147483647"), "2147483647");
    EXPECT_EQ(typed(f.most, "2147483648"), "214748364");

    // A form that goes below 0 takes a minus sign first, and only there.
    QLineEdit offset;
    offset.setValidator(new CIntRangeValidator(-10, 10, &offset));
    EXPECT_EQ(typed(&offset, "-7"), "-7");
    EXPECT_EQ(typed(&offset, "7-"), "7");
}

TEST(NumberFieldsTest, ASaveIsRefusedByNameOutOfRangeOrWithTheMaximumBelowTheMinimum)
{
    Form f;
    EXPECT_TRUE(f.fields.check());
    const struct
    {
        const char *name;
        QLineEdit *Form::*field;
        const char *keys;
        const char *notice;
    } cases[] = {
        {"emptied", &Form::most, "", "Max license plate: enter a number from 0 up."},
        {"a colon after the label", &Form::least, "", "Min license plate: enter a number from 0 up."},
        {"below the bottom", &Form::port, "0", "Server Port: enter a number from 1 to 65535."},
        {"above the top", &Form::port, "99999", "Server Port: enter a number from 1 to 65535."},
        {"above the top, half typed", &Form::interval, "6000", "Interval: enter a number from 0 to 600."},
        {"a maximum below the minimum", &Form::most, "9", "Max license plate may not be less than Min license plate."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit *edit = f.*c.field;
        const QString before = edit->text();
        typed(edit, c.keys);
        FancyMessageBox::showMessage(QString());
        EXPECT_FALSE(f.fields.check());
        EXPECT_EQ(FancyMessageBox::Instance()->text(), QString::fromLatin1(c.notice));
        EXPECT_EQ(f.page.focusWidget(), edit) << "the refused field is where the operator types next";
        typed(edit, qPrintable(before));
        EXPECT_TRUE(f.fields.check());
    }
    typed(f.least, "10");
    typed(f.most, "10");
    EXPECT_TRUE(f.fields.check()) << "a maximum equal to its minimum";
}

TEST(NumberFieldsTest, AValueAsTheDeviceSentItGoesBackUntilTheOperatorEditsIt)
{
    Form f;
    // Loaded as the pages load them: past the top, below the bottom, no number at all, and a
    // maximum below its minimum.
    f.interval->setText(QStringLiteral("601"));
    f.port->setText(QStringLiteral("0"));
    f.most->setText(QStringLiteral("x"));
    f.least->setText(QStringLiteral("20"));
    EXPECT_TRUE(f.fields.check());
    f.interval->setModified(true);
    EXPECT_FALSE(f.fields.check());
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "Interval: enter a number from 0 to 600.");
    typed(f.interval, "60");
    EXPECT_TRUE(f.fields.check());
    typed(f.least, "30");
    EXPECT_FALSE(f.fields.check()) << "the edited minimum meets the maximum as loaded";
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "Max license plate may not be less than Min license plate.");
}

TEST(NumberFieldsTest, AFieldTheOperatorCannotReachIsLeftAsItWasRead)
{
    Form f;
    // Read out of range, then out of reach: its page sends it back as it came.
    f.interval->setText(QStringLiteral("601"));
    f.interval->setEnabled(false);
    EXPECT_TRUE(f.fields.check()) << "disabled";
    f.interval->setEnabled(true);
    f.interval->hide();
    EXPECT_TRUE(f.fields.check()) << "hidden";
    f.interval->show();
    f.interval->setReadOnly(true);
    EXPECT_TRUE(f.fields.check()) << "read only";
    f.interval->setReadOnly(false);
    EXPECT_TRUE(f.fields.check()) << "as read";
}

TEST(NumberFieldsTest, ANumberTypedAndThenPutOutOfReachIsStillRefused)
{
    // Its page saves the field as it stands, switch off or not: what the operator typed there is
    // held to its range, after any fault he can reach.
    Form f;
    typed(f.interval, "6000");
    f.interval->setEnabled(false);
    FancyMessageBox::showMessage(QString());
    EXPECT_FALSE(f.fields.check());
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "Interval: enter a number from 0 to 600.");
    typed(f.port, "0");
    EXPECT_FALSE(f.fields.check());
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "Server Port: enter a number from 1 to 65535.") << "reachable first";
    EXPECT_EQ(f.page.focusWidget(), f.port);
    typed(f.port, "80");
    f.interval->setEnabled(true);
    typed(f.interval, "60");
    f.interval->hide();
    EXPECT_TRUE(f.fields.check());
    // A field the page itself empties as it hides it is no number of the operator's.
    f.interval->clear();
    EXPECT_TRUE(f.interval->isModified()) << "as the toolkit counts a clear";
    EXPECT_TRUE(f.fields.check());
}

namespace {

// A page whose switches put number fields out of reach, as the service pages do: Enable greys
// the server's fields, the Auto server hides the port, a deletion choice greys its days.
struct SwitchForm
{
    SwitchForm()
    {
        auto *grid = new QGridLayout(&page);
        grid->addWidget(enable, 0, 0);
        grid->addWidget(custom, 1, 0);
        grid->addWidget(automatic, 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("Port"), &page), 2, 0);
        grid->addWidget(port, 2, 1);
        grid->addWidget(new QLabel(QStringLiteral("Update Interval"), &page), 3, 0);
        grid->addWidget(interval, 3, 1);
        grid->addWidget(new QLabel(QStringLiteral("AutoDelete:"), &page), 4, 0);
        grid->addWidget(deletion, 4, 1);
        grid->addWidget(new QLabel(QStringLiteral("Days"), &page), 5, 0);
        grid->addWidget(days, 5, 1);
        grid->addWidget(unnamed, 6, 1);
        deletion->addItems({QStringLiteral("Never"), QStringLiteral("Customize")});
        fields.add(port, 1, 65535);
        fields.add(interval, 1, 99999);
        fields.add(days, 1, 255);
        fields.reachedBy(enable, {port, interval, custom, automatic});
        fields.reachedBy(custom, {port});
        fields.reachedBy(deletion, {days});
        // The page's own handlers, connected before the check's.
        QObject::connect(enable, &QCheckBox::toggled, &page, [this](bool on) {
            for (QWidget *w : {static_cast<QWidget *>(port), static_cast<QWidget *>(interval),
                               static_cast<QWidget *>(custom), static_cast<QWidget *>(automatic)})
                w->setEnabled(on);
        });
        QObject::connect(custom, &QRadioButton::toggled, port, &QWidget::setVisible);
        QObject::connect(deletion, QOverload<int>::of(&QComboBox::currentIndexChanged), days,
                         [this](int index) { days->setEnabled(index == 1); });
        enable->setChecked(true);
        custom->setChecked(true);
        deletion->setCurrentIndex(1);
        for (QLineEdit *edit : {port, interval, days})
            edit->setText(QStringLiteral("10"));
        page.show();
        QApplication::setActiveWindow(&page);
        active = QTest::qWaitForWindowActive(&page);
    }

    tarvik::test::TempAppFolder folder;
    QWidget page;
    QCheckBox *enable = new QCheckBox(QStringLiteral("&Enable"), &page);
    QRadioButton *custom = new QRadioButton(QStringLiteral("Custom"), &page);
    QRadioButton *automatic = new QRadioButton(QStringLiteral("Auto Select Server"), &page);
    QComboBox *deletion = new QComboBox(&page);
    QLineEdit *port = new QLineEdit(&page);
    QLineEdit *interval = new QLineEdit(&page);
    QLineEdit *days = new QLineEdit(&page);
    QLineEdit *unnamed = new QLineEdit(&page);
    NumberFields fields{&page};
    bool active = false;
};

} // namespace

TEST(NumberFieldsTest, ANumberRefusedOutOfReachNamesItsSwitchAndIsReachedThroughIt)
{
    const struct
    {
        const char *name;
        QLineEdit *SwitchForm::*field;
        const char *keys;
        std::function<void(SwitchForm &)> putOutOfReach;
        const char *notice;
        QWidget *SwitchForm::*focused; // where the keys go after the refusal
        std::function<void(SwitchForm &)> reach; // the operator's turn of it
    } cases[] = {
        {"greyed by a check box", &SwitchForm::port, "70000", [](SwitchForm &f) { f.enable->click(); },
         "Port: enter a number from 1 to 65535. Tick Enable to correct it.",
         reinterpret_cast<QWidget *SwitchForm::*>(&SwitchForm::enable), [](SwitchForm &f) { f.enable->click(); }},
        {"hidden by a radio button", &SwitchForm::port, "0", [](SwitchForm &f) { f.automatic->click(); },
         "Port: enter a number from 1 to 65535. Choose Custom to correct it.",
         reinterpret_cast<QWidget *SwitchForm::*>(&SwitchForm::custom), [](SwitchForm &f) { f.custom->click(); }},
        {"greyed and hidden", &SwitchForm::port, "99999",
         [](SwitchForm &f) {
             f.automatic->click();
             f.enable->click();
         },
         "Port: enter a number from 1 to 65535. Tick Enable and choose Custom to correct it.",
         reinterpret_cast<QWidget *SwitchForm::*>(&SwitchForm::enable),
         [](SwitchForm &f) {
             f.enable->click();
             f.custom->click();
         }},
        {"greyed by a choice", &SwitchForm::days, "256", [](SwitchForm &f) { f.deletion->setCurrentIndex(0); },
         "Days: enter a number from 1 to 255. Change AutoDelete to correct it.",
         reinterpret_cast<QWidget *SwitchForm::*>(&SwitchForm::deletion),
         [](SwitchForm &f) {
             f.deletion->setCurrentIndex(1);
             emit f.deletion->activated(1); // as the operator's choice
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SwitchForm f;
        ASSERT_TRUE(f.active);
        QLineEdit *edit = f.*c.field;
        typed(edit, c.keys);
        c.putOutOfReach(f);
        ASSERT_FALSE(edit->isVisibleTo(&f.page) && edit->isEnabledTo(&f.page));
        EXPECT_FALSE(f.fields.check());
        EXPECT_EQ(FancyMessageBox::Instance()->text(), QString::fromLatin1(c.notice));
        EXPECT_EQ(f.page.focusWidget(), f.*c.focused) << "the switch takes the keys";
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.keys)) << "nothing typed is changed";

        // The switch turned back, the field is where the keys go, its number selected.
        QApplication::setActiveWindow(&f.page);
        c.reach(f);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.page.focusWidget() == edit; }, 5000));
        EXPECT_EQ(edit->selectedText(), edit->text());
        QTest::keyClicks(edit, QStringLiteral("80"));
        EXPECT_TRUE(f.fields.check());
    }

    // The page setting its switch as it loads a record is no turn of the operator's.
    SwitchForm f;
    typed(f.port, "70000");
    f.enable->click();
    EXPECT_FALSE(f.fields.check());
    f.interval->setFocus();
    f.port->setText(QStringLiteral("123"));
    f.enable->setChecked(true);
    QTest::qWait(20);
    EXPECT_NE(f.page.focusWidget(), f.port);
}

TEST(NumberFieldsTest, ASwitchNamesOnlyTheFieldsItGates)
{
    SwitchForm f;
    EXPECT_EQ(f.fields.switchesOf(f.port), (QList<QWidget *>{f.enable, f.custom}));
    EXPECT_EQ(f.fields.switchesOf(f.interval), QList<QWidget *>{f.enable});
    EXPECT_EQ(f.fields.switchesOf(f.unnamed), QList<QWidget *>()) << "no number field of the form";
    // Out of reach for another reason than its switch: the notice says nothing of the switch.
    typed(f.interval, "0");
    f.page.setEnabled(false);
    f.page.setEnabled(true);
    f.interval->setEnabled(false);
    f.enable->setChecked(true);
    EXPECT_FALSE(f.fields.check());
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "Update Interval: enter a number from 1 to 99999.");
    // A refusal the operator can reach first takes the focus; the switch waits.
    f.interval->setEnabled(true);
    f.enable->click();
    typed(f.days, "0");
    EXPECT_FALSE(f.fields.check());
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "Days: enter a number from 1 to 255.");
    f.enable->click();
    QTest::qWait(50);
    EXPECT_EQ(f.page.focusWidget(), f.days) << "the switch turned after a refusal in reach moves nothing";
}

TEST(NumberFieldsTest, AFieldIsNamedByItsBuddyItsLabelsNameOrTheLabelBeforeIt)
{
    Form f;
    EXPECT_EQ(NumberFields::labelOf(f.most), "Max license plate");
    EXPECT_EQ(NumberFields::labelOf(f.interval), "Interval") << "the unit after the field is no name";
    EXPECT_EQ(NumberFields::labelOf(f.port), "Server Port") << "lineEditPort is named by labelPort";
    QLabel buddy(QStringLiteral("Heart:"), &f.page);
    buddy.setBuddy(f.interval);
    EXPECT_EQ(NumberFields::labelOf(f.interval), "Heart");
    EXPECT_EQ(f.fields.nameOf(f.interval), "Heart");
    QLineEdit alone;
    EXPECT_EQ(NumberFields::labelOf(&alone), QString());
}

TEST(NumberFieldsTest, AFieldNamedBySeveralLabelsJoinsTheirTextsWithoutColons)
{
    QLabel agc(QStringLiteral("AGC:")), upper(QStringLiteral(" Upper Limit: ")), none(QStringLiteral("  "));
    QLabel wide(QStringLiteral("Wide\u00a0Dynamic\uff1a"));
    const struct
    {
        std::initializer_list<const QLabel *> labels;
        QString name;
    } cases[] = {
        {{&agc, &upper}, QStringLiteral("AGC Upper Limit")},
        {{&none, &upper}, QStringLiteral("Upper Limit")},
        {{nullptr, &agc}, QStringLiteral("AGC")},
        {{&wide, &upper}, QStringLiteral("Wide\u00a0Dynamic Upper Limit")},
        {{&none}, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberFields::nameOfLabels(c.labels), c.name);
}

namespace {

// A spin box number field as the client pages have theirs: a label, the box without buttons.
struct SpinForm
{
    SpinForm()
    {
        auto *row = new QHBoxLayout(&page);
        auto *label = new QLabel(QStringLiteral("File Packet Time:"), &page);
        row->addWidget(label);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setRange(5, 120);
        box->setSingleStep(5);
        box->setValue(50);
        row->addWidget(box);
        row->addWidget(other);
        fields.add(box, label->text());
        page.show();
        active = activate();
        box->setFocus();
    }

    // Only an active window moves the focus with setFocus and sends the box its focus-out; a
    // notice shown or the page shown again takes the activation from it.
    bool activate()
    {
        QApplication::setActiveWindow(&page);
        return QTest::qWaitForWindowActive(&page) && QApplication::activeWindow() == &page;
    }

    // Types as the operator does: into the box, which hands the keys to its line edit.
    QString typed(const QString &keys)
    {
        activate();
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, keys);
        return text();
    }
    QString text() const { return box->findChild<QLineEdit *>()->text(); }

    tarvik::test::TempAppFolder folder;
    QWidget page;
    CNumberSpinBox *box = new CNumberSpinBox(&page);
    QLineEdit *other = new QLineEdit(&page);
    NumberFields fields{&page};
    bool active = false;
};

} // namespace

TEST(NumberFieldsTest, ASpinBoxKeepsWhatIsTypedUntilTheCheckRefusesIt)
{
    SpinForm f;
    ASSERT_TRUE(f.active);
    ASSERT_TRUE(f.box->hasFocus());
    EXPECT_TRUE(f.fields.check());
    const struct
    {
        const char *keys;
        const char *shown;
        int value; // what value() holds meanwhile: the last number of the range
    } cases[] = {
        {"500", "500", 50}, {"", "", 50}, {"3", "3", 50}, {"12a", "12", 12}, {"-5", "5", 5}, {"120", "120", 120},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        f.box->setValue(50);
        EXPECT_EQ(f.typed(QString::fromLatin1(c.keys)), QLatin1String(c.shown));
        EXPECT_EQ(f.box->value(), c.value);
    }

    // What the spin box would put back on leaving, Enter, a hide and a show, stays as typed.
    f.box->setValue(50);
    f.typed(QStringLiteral("500"));
    QTest::keyClick(f.box, Qt::Key_Return);
    EXPECT_EQ(f.text(), "500") << "Enter";
    f.other->setFocus();
    ASSERT_TRUE(f.other->hasFocus()) << "the box was left";
    EXPECT_EQ(f.text(), "500") << "left";
    f.page.hide();
    f.page.show();
    EXPECT_EQ(f.text(), "500") << "hidden and shown";
    ASSERT_TRUE(f.activate());
    FancyMessageBox::showMessage(QString());
    EXPECT_FALSE(f.fields.check());
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "File Packet Time: enter a number from 5 to 120.");
    EXPECT_EQ(f.page.focusWidget(), f.box) << "the refused box is where the keys go";
    EXPECT_EQ(f.box->findChild<QLineEdit *>()->selectedText(), "500");

    f.typed(QString());
    f.other->setFocus();
    ASSERT_TRUE(f.other->hasFocus());
    EXPECT_EQ(f.text(), QString()) << "an emptied box stays empty";
    EXPECT_FALSE(f.fields.check());
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "File Packet Time: enter a number from 5 to 120.");

    // A number of the range is the box's value, on leaving as before.
    f.typed(QStringLiteral("45"));
    f.other->setFocus();
    EXPECT_EQ(f.text(), "45");
    EXPECT_EQ(f.box->value(), 45);
    EXPECT_TRUE(f.fields.check());

    // The program's values are still held to the range; one set replaces what was typed.
    f.typed(QStringLiteral("7000"));
    f.box->setValue(7000);
    EXPECT_EQ(f.box->value(), 120);
    EXPECT_EQ(f.text(), "120");
    EXPECT_TRUE(f.fields.check()) << "a value the program set is no edit";
    // The range is the one the box has when it is checked.
    f.typed(QStringLiteral("150"));
    EXPECT_FALSE(f.fields.check());
    f.box->setMaximum(200);
    f.typed(QStringLiteral("150"));
    EXPECT_TRUE(f.fields.check());
    // Put out of reach, a box the operator emptied is still refused; one the program set is not.
    f.typed(QString());
    f.box->setEnabled(false);
    EXPECT_FALSE(f.fields.check());
    f.box->setValue(50);
    EXPECT_TRUE(f.fields.check());
}
