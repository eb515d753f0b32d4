#pragma once

class QGridLayout;
class QToolButton;
class QWidget;

// The Apply, OK and Cancel buttons under a container's tabs.
struct ConfigButtonRow
{
    QToolButton *apply;
    QToolButton *ok;
    QToolButton *cancel;

    // Row `row` of `grid`: a filler in column 0, then the three buttons in columns 1 to 3.
    static ConfigButtonRow add(QWidget *parent, QGridLayout *grid, int row);
};
