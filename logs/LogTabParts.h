#pragma once
// The pieces both log tabs are built of: their buttons, time edits, result table, rows and
// export file.
#include <QDateTime>
#include <QSizePolicy>
#include <QStringList>

class QDateTimeEdit;
class QFile;
class QStandardItemModel;
class QTableView;
class QToolButton;
class QWidget;

namespace logtab {

extern const char *const kTimeFormat; // how both tabs show a record's time

QToolButton *toolButton(const QString &text, const char *objectName, int width, int height, QWidget *parent);
// A time edit 220 pixels wide with a calendar, starting at `start`.
QDateTimeEdit *timeEdit(const QDateTime &start, QWidget *parent);
QWidget *expanding(QWidget *parent);
// Headers, initial widths and the look of a result table: whole rows, nothing editable.
void setUpTable(QTableView *table, QStandardItemModel *model, const QStringList &headers, const QList<int> &widths);
// Appends one row of centred cells.
void appendRow(QStandardItemModel *model, const QStringList &cells);
QString recordTime(int year, int month, int day, int hour, int minute, int second);
// Opens `prefix` + the time now + ".txt" in the user's log export folder for appending.
bool openExportFile(const QString &prefix, QFile *file);

} // namespace logtab
