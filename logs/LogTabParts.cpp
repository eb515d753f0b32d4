/*
 * Builds the widgets, table rows and export files of the log tabs. The functions keep no state
 * between calls: a widget belongs to the parent passed in, a row to its model. exportLog is the
 * outer step of an export: it leaves the disk work to writeExportFile, turns the outcome into a
 * notice and returns a name only on success. writeExportFile shows nothing itself, so its result
 * carries what the notice needs.
 */
#include "LogTabParts.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QSaveFile>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "platform/common/SaveFileWrite.h"
#include "core/CMainIni.h"
#include "widgets/FancyMessageBox.h"

namespace logtab {

const char *const kTimeFormat = "yyyy-MM-dd hh:mm:ss";

QToolButton *toolButton(const QString &text, const char *objectName, int width, int height, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    // Set before the polish below, because a style sheet may choose the font by object name and
    // the size hint follows the font.
    button->setObjectName(QLatin1String(objectName));
    // Never narrower than the text needs in the skin's font (a translation may be longer).
    button->ensurePolished();
    // With width 100 and a text that needs 130 pixels the button becomes 130 wide; the height is
    // taken as given.
    button->setFixedSize(qMax(width, button->sizeHint().width()), height);
    return button;
}

QDateTimeEdit *timeEdit(const QDateTime &start, QWidget *parent)
{
    auto *edit = new QDateTimeEdit(start, parent);
    edit->setFixedWidth(220);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setDisplayFormat(QLatin1String(kTimeFormat));
    edit->setCalendarPopup(true);
    return edit;
}

// An empty widget that takes up the spare width of a layout and so pushes its neighbours apart.
QWidget *expanding(QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return widget;
}

void setUpTable(QTableView *table, QStandardItemModel *model, const QStringList &headers, const QList<int> &widths)
{
    // Columns and model come before the widths, as a header ignores a width for a column it does
    // not have yet. widths may be shorter than headers; the last column stretches over what is
    // left, whatever width it was given.
    model->setColumnCount(headers.size());
    model->setHorizontalHeaderLabels(headers);
    if (table->model() != model)
        table->setModel(model);
    for (int c = 0; c < widths.size(); ++c)
        table->setColumnWidth(c, widths[c]);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setFocusPolicy(Qt::NoFocus);
    table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
}

void appendRow(QStandardItemModel *model, const QStringList &cells)
{
    QList<QStandardItem *> items;
    for (const QString &text : cells) {
        auto *item = new QStandardItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        items << item;
    }
    // The model takes ownership of the items, so they are not deleted here.
    model->appendRow(items);
}

// Fields that form no valid date, such as month 0, give an empty string. A valid date with an
// invalid time is shown at midnight.
QString recordTime(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second)).toString(QLatin1String(kTimeFormat));
}

ExportResult writeExportFile(const QString &prefix, const QString &text)
{
    ExportResult result;
    result.fileName = CMainIni::GetLogExportPath() + QLatin1Char('/') + prefix
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss")) + QStringLiteral(".txt");
    // Two exports in one second share the file: the second comes after the first.
    QByteArray earlier;
    QFile existing(result.fileName);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly)) {
            result.outcome = ExportResult::NotOpened;
            result.error = existing.errorString();
            return result;
        }
        // Held in memory because QSaveFile starts with an empty temporary file and replaces the
        // whole target on commit; without this copy the earlier export would be lost.
        earlier = existing.readAll();
    }
    QSaveFile file(result.fileName);
    // Unbuffered, so that each write meets the disk's answer at once.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        result.outcome = ExportResult::NotOpened;
        result.error = file.errorString();
        return result;
    }
    // The reason is passed in before cancelWriting runs, which sets an error of its own on the
    // file. After it the temporary file is dropped and the target stays untouched.
    const auto failed = [&](const QString &error) {
        result.outcome = ExportResult::NotWritten;
        result.error = error;
        file.cancelWriting();
        return result;
    };
    // The earlier bytes go first. If they fail, the new text is not tried, so errorString still
    // tells of the write that failed.
    if (!tarvik::writeAll(file, earlier) || !tarvik::writeAll(file, text.toUtf8()))
        return failed(file.errorString());
    // Some disks tell a lack of room only when the data reaches them.
    if (::fsync(file.handle()) != 0)
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    if (!file.commit())
        return failed(file.errorString());
    return result;
}

QString exportLog(const QString &prefix, const QString &text, const ExportNotices &notices)
{
    const ExportResult result = writeExportFile(prefix, text);
    switch (result.outcome) {
    case ExportResult::NotOpened:
        // This notice has no place for the system's reason; the one for a failed write does.
        FancyMessageBox::showMessage(notices.notOpened);
        return QString();
    case ExportResult::NotWritten:
        FancyMessageBox::showMessage(notices.failed.arg(result.error));
        return QString();
    case ExportResult::Written:
        break;
    }
    // The operator is told where the file went.
    FancyMessageBox::showMessage(notices.written + QStringLiteral(": ") + QDir::toNativeSeparators(result.fileName));
    return result.fileName;
}

} // namespace logtab
