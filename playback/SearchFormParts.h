#pragma once
// Pieces the two recording searches share: their time editors, the time-mode day rule and
// the record type box.
#include <QString>
#include <QTime>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QToolButton;
class QWidget;

namespace playback {

// "yyyy-MM-dd hh:mm:ss" with a calendar pop-up, day section current, today at time.
QDateTimeEdit *makeSearchTimeEdit(QWidget *parent, const QTime &time);
// The time line shows one day: the end moves to the begin's date, keeping its time of day.
void pullEndToBeginDate(const QDateTimeEdit *begin, QDateTimeEdit *end);
// One item per type number 0..count-1 with its name, its number in role 256 and its colour icon.
void fillRecordTypeBox(QComboBox *box, const QString *names, int count);
QComboBox *makeRecordTypeBox(QWidget *parent);
// A form label of the fixed width 45.
QLabel *makeFormLabel(const QString &text, QWidget *parent);
// The "Search" button: common style, expanding width, 30 pixels high.
QToolButton *makeSearchButton(const QString &text, QWidget *parent);

} // namespace playback
