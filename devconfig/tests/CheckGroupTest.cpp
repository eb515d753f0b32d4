// The channel check group: buttons made on demand and kept, 32 to a row with the filler
// after them, and a mask read and written within its 128 bytes whatever the count.
#include <QGridLayout>
#include <QToolButton>
#include <gtest/gtest.h>
#include <set>
#include <vector>

#include "devconfig/alarms/CCheckGroupWidget.h"

namespace {

struct Cell
{
    int row = -1;
    int column = -1;
};

Cell cellOf(const QWidget &group, QWidget *widget)
{
    auto *grid = qobject_cast<QGridLayout *>(group.layout());
    Cell cell;
    int rowSpan = 0, columnSpan = 0;
    if (grid && grid->indexOf(widget) >= 0)
        grid->getItemPosition(grid->indexOf(widget), &cell.row, &cell.column, &rowSpan, &columnSpan);
    return cell;
}

QWidget *filler(const QWidget &group)
{
    for (QWidget *child : group.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!qobject_cast<QToolButton *>(child))
            return child;
    }
    return nullptr;
}

std::vector<QToolButton *> buttons(const QWidget &group)
{
    std::vector<QToolButton *> out;
    for (QToolButton *button : group.findChildren<QToolButton *>(QStringLiteral("CheckButton")))
        out.push_back(button);
    return out;
}

std::set<int> shown(const QWidget &group)
{
    std::set<int> out;
    for (QToolButton *button : buttons(group)) {
        if (!button->isHidden())
            out.insert(button->text().toInt());
    }
    return out;
}

std::set<int> checked(const QWidget &group)
{
    std::set<int> out;
    for (QToolButton *button : buttons(group)) {
        if (!button->isHidden() && button->isChecked())
            out.insert(button->text().toInt());
    }
    return out;
}

std::set<int> range(int first, int last)
{
    std::set<int> out;
    for (int i = first; i <= last; ++i)
        out.insert(i);
    return out;
}

// A mask of exactly 128 bytes on the heap, so that a sanitized run sees any access past it.
std::vector<char> mask(std::initializer_list<int> head, char rest)
{
    std::vector<char> out(CCheckGroupWidget::MaskSize, rest);
    int i = 0;
    for (int value : head)
        out[size_t(i++)] = char(value);
    return out;
}

} // namespace

TEST(CheckGroupTest, NoChannels)
{
    CCheckGroupWidget group;
    std::vector<char> bytes = mask({}, 0x5a);
    group.initData(0, bytes.data());
    EXPECT_TRUE(shown(group).empty());
    const Cell cell = cellOf(group, filler(group));
    EXPECT_EQ(cell.row, 0);
    EXPECT_EQ(cell.column, 0);
    EXPECT_FALSE(group.getPower(bytes.data()));
    EXPECT_EQ(bytes, mask({}, 0));
}

TEST(CheckGroupTest, FourChannelsReadAnyNonZeroByteAndWriteOnes)
{
    CCheckGroupWidget group;
    std::vector<char> bytes = mask({1, 0, 7, 0}, 0x33);
    group.initData(4, bytes.data());
    EXPECT_EQ(shown(group), range(1, 4));
    EXPECT_EQ(checked(group), (std::set<int>{1, 3}));
    for (QToolButton *button : buttons(group)) {
        EXPECT_EQ(button->size(), QSize(20, 20));
        EXPECT_TRUE(button->isCheckable());
        EXPECT_EQ(cellOf(group, button).column, button->text().toInt() - 1);
    }
    EXPECT_EQ(cellOf(group, filler(group)).column, 4);
    EXPECT_TRUE(group.getPower(bytes.data()));
    EXPECT_EQ(bytes, mask({1, 0, 1, 0}, 0));
}

TEST(CheckGroupTest, FortyChannelsFillARowAndStartAnother)
{
    CCheckGroupWidget group;
    std::vector<char> bytes = mask({}, 1);
    group.initData(40, bytes.data());
    EXPECT_EQ(shown(group), range(1, 40));
    for (QToolButton *button : buttons(group)) {
        const int i = button->text().toInt() - 1;
        const Cell cell = cellOf(group, button);
        EXPECT_EQ(cell.row, i / 32) << "button " << i + 1;
        EXPECT_EQ(cell.column, i % 32) << "button " << i + 1;
    }
    const Cell cell = cellOf(group, filler(group));
    EXPECT_EQ(cell.row, 0);
    EXPECT_EQ(cell.column, 32);
}

TEST(CheckGroupTest, FewerChannelsHideTheRestAndWriteThemAsZero)
{
    CCheckGroupWidget group;
    std::vector<char> bytes = mask({}, 1);
    group.initData(40, bytes.data());
    group.initData(16, bytes.data());
    EXPECT_EQ(buttons(group).size(), 40u) << "buttons are kept";
    EXPECT_EQ(shown(group), range(1, 16));
    for (QToolButton *button : buttons(group))
        EXPECT_TRUE(button->isChecked()) << "hidden ones follow the mask too";
    EXPECT_EQ(cellOf(group, filler(group)).column, 16);
    EXPECT_EQ(group.count(), 16);
    EXPECT_TRUE(group.getPower(bytes.data()));
    std::vector<char> expected = mask({}, 0);
    std::fill(expected.begin(), expected.begin() + 16, 1);
    EXPECT_EQ(bytes, expected);

    group.initData(40, mask({}, 0).data());
    EXPECT_EQ(buttons(group).size(), 40u) << "no button is made twice";
    EXPECT_TRUE(checked(group).empty());
    EXPECT_FALSE(group.getPower(bytes.data()));
}

TEST(CheckGroupTest, CountsOutsideTheMaskAreClamped)
{
    CCheckGroupWidget group;
    std::vector<char> bytes = mask({}, 1);
    group.initData(200, bytes.data());
    EXPECT_EQ(group.count(), CCheckGroupWidget::MaskSize);
    EXPECT_EQ(buttons(group).size(), size_t(CCheckGroupWidget::MaskSize));
    EXPECT_EQ(shown(group), range(1, 128));
    EXPECT_EQ(cellOf(group, filler(group)).column, 32);
    EXPECT_EQ(cellOf(group, buttons(group).back()).row, 3);
    EXPECT_TRUE(group.getPower(bytes.data()));
    EXPECT_EQ(bytes, mask({}, 1));

    group.initData(-3, bytes.data());
    EXPECT_EQ(group.count(), 0);
    EXPECT_TRUE(shown(group).empty());
    EXPECT_FALSE(group.getPower(bytes.data()));
}
