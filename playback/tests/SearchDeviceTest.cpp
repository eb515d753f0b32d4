// The device search form: its checks, the record type it asks for and the search number.
// Searching real channels runs in PlaybackDeviceTest against a device.
#include "playback/CPlaybackSearchDevice.h"
#include "widgets/FancyMessageBox.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

struct Form
{
    CPlaybackSearchDevice search;
    QList<QDateTimeEdit *> editors() const { return search.findChildren<QDateTimeEdit *>(); }
    QComboBox *types() const { return search.findChild<QComboBox *>(); }
    QRadioButton *radio(const QString &text) const
    {
        for (QRadioButton *r : search.findChildren<QRadioButton *>())
            if (r->text() == text)
                return r;
        return nullptr;
    }
    QString notice() const { return FancyMessageBox::Instance()->text(); }
    void setTimes(const QDateTime &b, const QDateTime &e)
    {
        editors()[0]->setDateTime(b);
        editors()[1]->setDateTime(e);
    }
};

const QDate kDay(2030, 7, 1);

} // namespace

TEST(SearchDevice, StartsOnTodayWithVideoTypes)
{
    Form f;
    EXPECT_EQ(f.search.objectName(), "PlaybackSearchDevice");
    EXPECT_EQ(f.editors()[0]->dateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(f.editors()[1]->dateTime(), QDateTime(QDate::currentDate(), QTime(23, 59, 59)));
    EXPECT_EQ(f.editors()[0]->displayFormat(), "yyyy-MM-dd hh:mm:ss");
    ASSERT_EQ(f.types()->count(), 7);
    EXPECT_EQ(f.types()->itemText(6), "Video Analyse");
    EXPECT_EQ(f.types()->itemData(6, Qt::UserRole).toInt(), 6);
    EXPECT_TRUE(f.radio("Video")->isChecked());
}

TEST(SearchDevice, RefusalsComeBeforeAnySearch)
{
    struct Case { int panel; bool picture; QDateTime b; QDateTime e; const char *notice; };
    const Case cases[] = {
        {0, false, QDateTime(kDay, QTime(8, 0)), QDateTime(kDay, QTime(8, 0)), "The begin time should be earlier than the end time!"},
        {0, false, QDateTime(kDay, QTime(9, 0)), QDateTime(kDay, QTime(8, 0)), "The begin time should be earlier than the end time!"},
        // Picture refusal comes before the day check.
        {1, true, QDateTime(kDay, QTime(8, 0)), QDateTime(kDay.addDays(1), QTime(8, 0)), "Time mode can only search record!"},
        {1, false, QDateTime(kDay, QTime(8, 0)), QDateTime(kDay.addDays(1), QTime(7, 0)), "Time mode can only search a day of record!"},
    };
    for (const Case &c : cases) {
        Form f;
        f.search.onChangeRecordPannelType(c.panel);
        f.setTimes(c.b, c.e);
        if (c.picture)
            f.radio("Picture")->click();
        QSignalSpy pre(&f.search, &CPlaybackSearchDevice::preSearchRecord);
        f.search.onSearch();
        EXPECT_EQ(f.notice(), c.notice);
        EXPECT_EQ(pre.count(), 0);
        EXPECT_EQ(f.search.searchNumber(), -1);
    }
}

// A cross-midnight range in time mode is pulled back to the begin's day, keeping the end's time.
TEST(SearchDevice, TimeModeKeepsOneDay)
{
    Form f;
    f.setTimes(QDateTime(kDay, QTime(8, 0)), QDateTime(kDay.addDays(2), QTime(7, 0)));
    f.search.onChangeRecordPannelType(1);
    EXPECT_EQ(f.editors()[1]->dateTime(), QDateTime(kDay, QTime(7, 0)));
    f.setTimes(QDateTime(kDay, QTime(8, 0)), QDateTime(kDay.addDays(1), QTime(9, 0)));
    f.search.onSearch();
    EXPECT_EQ(f.editors()[1]->dateTime(), QDateTime(kDay, QTime(9, 0)));
}

// The type asked for, and that a passing search empties the panels even with no channel.
TEST(SearchDevice, RecordTypeAskedFor)
{
    struct Case { int item; bool picture; int type; };
    const Case cases[] = {{0, false, 0}, {6, false, 6}, {0, true, 7}, {5, true, 12}, {6, true, 14}, {4, true, 11}};
    Form f;
    QSignalSpy types(&f.search, &CPlaybackSearchDevice::recordTypeSearch);
    QSignalSpy pre(&f.search, &CPlaybackSearchDevice::preSearchRecord);
    int searches = 0;
    for (const Case &c : cases) {
        (c.picture ? f.radio("Picture") : f.radio("Video"))->click();
        f.types()->setCurrentIndex(c.item);
        f.search.onSearch();
        ++searches;
        ASSERT_EQ(types.count(), searches);
        EXPECT_EQ(types.last()[0].toInt(), c.type) << c.item << c.picture;
        EXPECT_EQ(f.notice(), "Select Some Channels Please!");
    }
    EXPECT_EQ(pre.count(), searches);
    EXPECT_EQ(f.search.searchNumber(), searches - 1);
}

TEST(SearchDevice, SearchNumbersCycleThroughTen)
{
    Form f;
    QSignalSpy queries(&f.search, &CPlaybackSearchDevice::queryRecord);
    QList<int> numbers;
    for (int i = 0; i < 11; ++i) {
        f.search.onSearch(); // no channel checked: the number still moves on
        f.search.onGetedSearchedChannel(3, 0);
        numbers.append(queries.last()[5].toInt());
    }
    EXPECT_EQ(numbers, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
    EXPECT_EQ(queries.last()[0].toLongLong(), 3);
}

TEST(SearchDevice, PictureRenamesTheKeyItem)
{
    Form f;
    f.types()->setCurrentIndex(5);
    f.radio("Picture")->click();
    EXPECT_EQ(f.types()->itemText(5), "IdximgPic");
    EXPECT_EQ(f.types()->currentIndex(), 5);
    f.radio("Video")->click();
    EXPECT_EQ(f.types()->itemText(5), "Key");
    EXPECT_EQ(f.types()->itemData(5, Qt::UserRole).toInt(), 5);
}

TEST(SearchDevice, RunningDownloadRefusesTheSearch)
{
    Form f;
    QObject::connect(&f.search, &CPlaybackSearchDevice::isDownloading, [](bool &d) { d = true; });
    QSignalSpy pre(&f.search, &CPlaybackSearchDevice::preSearchRecord);
    f.search.onSearch();
    EXPECT_EQ(f.notice(), "Some record is downloading, please wait");
    EXPECT_EQ(pre.count(), 0);
}
