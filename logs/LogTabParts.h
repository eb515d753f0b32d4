#pragma once
// The pieces both log tabs are built of: their buttons, time edits, result table, rows and
// export file.
#include <QDateTime>
#include <QSizePolicy>
#include <QString>
#include <QStringList>

class QDateTimeEdit;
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
// How an export went, with the export file's name and, when it failed, the system's reason.
struct ExportResult
{
    enum Outcome { Written, NotOpened, NotWritten };
    Outcome outcome = Written;
    QString fileName;
    QString error;
};
// Writes `text` as UTF-8 to `prefix` + the time now + ".txt" in the user's log export folder,
// after what an export in the same second wrote there. A temporary file in that folder takes the
// export's name only once every write and the close succeeded, so a failed export leaves no half
// file and an earlier one as it was.
ExportResult writeExportFile(const QString &prefix, const QString &text);
// The notices of an export, in the tab's words; `failed` takes the reason as %1.
struct ExportNotices
{
    QString notOpened;
    QString failed;
    QString written;
};
// writeExportFile with its notice shown; the file's name when it was written, else empty.
QString exportLog(const QString &prefix, const QString &text, const ExportNotices &notices);

} // namespace logtab
