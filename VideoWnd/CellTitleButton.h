#pragma once
// The buttons that the cell kinds put on their title strip.
class QString;
class QToolButton;
class QWidget;

struct CellButtonPictures
{
    const char *normal;             // resource picture of the normal mode
    const char *on = nullptr;       // of the checked state
    const char *selected = nullptr; // of the selected mode
};

// A tool button on a cell's title strip: at most 18 x 18, tab focus, an icon of the program's
// 20 x 20 pictures; the shared painter draws it when painted is true.
QToolButton *makeCellTitleButton(QWidget *strip, const QString &tip, const CellButtonPictures &pictures,
                                 bool checkable, bool painted);
