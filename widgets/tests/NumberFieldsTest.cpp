// The number fields of a form: what a field takes as it is typed, what a save's check refuses
// and how the refusal names the field, and the fields it leaves to the page.
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "TempAppFolder.h"
#include "widgets/CIntRangeValidator.h"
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

TEST(NumberFieldsTest, AFieldTakesDigitsOnlyAndNoNumberAboveItsTop)
{
    Form f;
    const struct
    {
        const char *keys;
        const char *shown;
    } cases[] = {
        {"abc", ""},      {"12a3", "123"}, {"1,00", "100"}, {"-5", "5"},    {"+5", "5"},
        {" 7 ", "7"},     {"1.5", "15"},   {"600", "600"},    {"601", "60"},  {"6000", "600"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(typed(f.interval, c.keys), QString::fromUtf8(c.shown)) << c.keys;
    // Digits of other scripts are no digits of the record's number, even pasted.
    QString arabic = QString::fromUtf8("\xd9\xa3");
    int at = 1;
    EXPECT_EQ(f.interval->validator()->validate(arabic, at), QValidator::Invalid);
    // A number of 0 to 2^31 - 1 where no range is given.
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
    typed(f.interval, "");
    f.interval->setEnabled(false);
    EXPECT_TRUE(f.fields.check()) << "disabled";
    f.interval->setEnabled(true);
    f.interval->hide();
    EXPECT_TRUE(f.fields.check()) << "hidden";
    f.interval->show();
    f.interval->setReadOnly(true);
    EXPECT_TRUE(f.fields.check()) << "read only";
    f.interval->setReadOnly(false);
    EXPECT_FALSE(f.fields.check());

    // A field the page corrects as it is typed takes any digits, so that the correction runs;
    // the check still holds it to its range.
    QLineEdit *address = new QLineEdit(&f.page);
    f.interval->setText(QStringLiteral("1"));
    f.fields.addClamped(address, QStringLiteral("Address"), 0, 255);
    QObject::connect(address, &QLineEdit::textChanged, address, [address](const QString &text) {
        if (text.toInt() > 255)
            address->setText(QStringLiteral("255"));
    });
    address->show();
    EXPECT_EQ(typed(address, "300"), "255");
    typed(address, "");
    EXPECT_FALSE(f.fields.check());
    EXPECT_EQ(FancyMessageBox::Instance()->text(), "Address: enter a number from 0 to 255.");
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
