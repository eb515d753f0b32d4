/*
 * Shows the client's own log a page at a time, with search by time and operation, paging and
 * export to text. A button leads to requestPage, which locks the controls and posts the query to a
 * reader thread. The store's signals bring back one record per call and then a summary, handled on
 * the GUI thread, where the summary unlocks the page. m_reading spans that whole round trip: it
 * blocks a second request and makes the page ignore results it did not ask for. The reader thread
 * has to be stopped before the store goes away.
 */
#include "CLogInfoClient.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTextStream>
#include <QToolButton>
#include <cstring>

#include "core/CSqlLogManager.h"
#include "LogTabParts.h"
#include "core/TextField.h"
#include "facade/CGlobalLogic.h"
#include "facade/GrowingList.h"
#include "facade/RecordDefaults.h"
#include "widgets/CLoadingTableView.h"
#include "widgets/FancyMessageBox.h"

namespace {

using namespace logtab;

// One more row than a page tells that rows follow.
constexpr int kFullPage = CLogInfoClient::kPageSize + 1;
// First room for the lists of groups and of a group's devices; they grow when full.
constexpr int kGroupCapacity = 128;
constexpr int kDeviceCapacity = 512;

// The sub type is the number a record carries, and it also travels as item data in the sub-type
// list. The name is only marked for translation here; tr() looks it up when it is shown.
struct Operation
{
    int subType;
    const char *name;
    bool searchable; // offered in the sub-type list
};

// The operations of the client's log, in the order the sub-type list offers them.
const Operation kOperations[] = {
    {1, QT_TRANSLATE_NOOP("CLogInfoClient", "Login"), true},
    {2, QT_TRANSLATE_NOOP("CLogInfoClient", "Logout"), true},
    {5, QT_TRANSLATE_NOOP("CLogInfoClient", "Start Preview"), true},
    {6, QT_TRANSLATE_NOOP("CLogInfoClient", "Stop Preview"), true},
    {7, QT_TRANSLATE_NOOP("CLogInfoClient", "Start Record"), true},
    {8, QT_TRANSLATE_NOOP("CLogInfoClient", "Stop Record"), true},
    {9, QT_TRANSLATE_NOOP("CLogInfoClient", "Start Playback"), true},
    {10, QT_TRANSLATE_NOOP("CLogInfoClient", "Stop Playback"), true},
    {11, QT_TRANSLATE_NOOP("CLogInfoClient", "Download Record"), true},
    {12, QT_TRANSLATE_NOOP("CLogInfoClient", "Open Sound"), true},
    {13, QT_TRANSLATE_NOOP("CLogInfoClient", "Close Sound"), true},
    {14, QT_TRANSLATE_NOOP("CLogInfoClient", "Start Talk"), true},
    {15, QT_TRANSLATE_NOOP("CLogInfoClient", "Stop Talk"), true},
    {16, QT_TRANSLATE_NOOP("CLogInfoClient", "PTZ Control"), true},
    {17, QT_TRANSLATE_NOOP("CLogInfoClient", "Change Video Color"), true},
    {18, QT_TRANSLATE_NOOP("CLogInfoClient", "Save View"), true},
    {19, QT_TRANSLATE_NOOP("CLogInfoClient", "Remove View"), true},
    {20, QT_TRANSLATE_NOOP("CLogInfoClient", "Call View"), true},
    {21, QT_TRANSLATE_NOOP("CLogInfoClient", "Save Tour Node"), false},
    {22, QT_TRANSLATE_NOOP("CLogInfoClient", "Remove Tour Node"), false},
    {23, QT_TRANSLATE_NOOP("CLogInfoClient", "Call Tour"), false},
    {26, QT_TRANSLATE_NOOP("CLogInfoClient", "Address Change"), false},
    {27, QT_TRANSLATE_NOOP("CLogInfoClient", "Alarms Dropped"), false},
};

// The field may fill its array with no closing zero, so the length is bounded by the array's size.
QString text8(const char *field, size_t size)
{
    return QString::fromLocal8Bit(field, int(strnlen(field, size)));
}




} // namespace

// A linear search through the table, including operations the search list does not offer. An
// unknown number gives an empty text, so its row still appears, with a blank type.
QString CLogInfoClient::operationName(int subType)
{
    for (const Operation &operation : kOperations) {
        if (operation.subType == subType)
            return tr(operation.name);
    }
    return QString();
}

CLogInfoClient::CLogInfoClient(QWidget *parent)
    : QWidget(parent)
    , m_pBegin(timeEdit(QDateTime(QDate::currentDate(), QTime(0, 0, 0)), this))
    , m_pEnd(timeEdit(QDateTime(QDate::currentDate(), QTime(23, 59, 59)), this))
    , m_pType(new QComboBox(this))
    , m_pSubType(new QComboBox(this))
    , m_pSearch(toolButton(tr("Search"), "CommonToolButton", 100, 40, this))
    , m_pExport(toolButton(tr("Export"), "CommonToolButton", 100, 40, this))
    , m_pBackup(toolButton(tr("Backup"), "CommonToolButton", 100, 30, this))
    , m_pBackupGap(expanding(this))
    , m_pPrevious(toolButton(tr("Previous Page"), "EnableToolButton", 100, 35, this))
    , m_pNext(toolButton(tr("Next Page"), "EnableToolButton", 100, 35, this))
    , m_pModel(new QStandardItemModel(0, 7, this))
    , m_pReaderContext(new QObject)
{
    m_pTable = new CLoadingTableView(this, m_pModel);
    auto *grid = new QGridLayout(this);
    auto *beginLabel = new QLabel(tr("BeginTime:"), this);
    beginLabel->setFixedWidth(120);
    m_pEnd->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pType->setFixedWidth(130);
    m_pSubType->setFixedWidth(165);
    // There is no page to turn to until a first summary has come.
    m_pPrevious->setEnabled(false);
    m_pNext->setEnabled(false);

    grid->addWidget(beginLabel, 0, 0);
    grid->addWidget(m_pBegin, 0, 1, 1, 2);
    grid->addWidget(new QLabel(tr("EndTime:"), this), 0, 3);
    grid->addWidget(m_pEnd, 0, 4);
    grid->addWidget(new QLabel(tr("Type:"), this), 1, 0);
    grid->addWidget(m_pType, 1, 1);
    grid->addWidget(m_pSubType, 1, 2);
    grid->addWidget(m_pSearch, 1, 5);
    grid->addWidget(m_pExport, 1, 6);
    grid->addWidget(expanding(this), 0, 7, 2, 1);
    auto *backup = new QHBoxLayout;
    backup->addWidget(m_pBackup);
    backup->addWidget(m_pBackupGap);
    grid->addLayout(backup, 2, 0, 1, 7);
    grid->addWidget(m_pTable, 3, 0, 1, 8);
    auto *paging = new QHBoxLayout;
    paging->addWidget(expanding(this));
    paging->addWidget(m_pPrevious);
    paging->addWidget(m_pNext);
    paging->addWidget(expanding(this));
    grid->addLayout(paging, 4, 0, 1, 8);
    hideBackup();

    setUpTable(m_pTable, m_pModel,
               {tr("No."), tr("Time"), tr("User Name"), tr("Type"), tr("Device"), tr("Channel"), tr("Remark")},
               {40, 150, 100, 150, 150, 150, 100});

    // Connected before the first item is added: that addItem moves the index from -1 to 0, and the
    // signal fills the sub-type list. The other way round the list would stay empty.
    connect(m_pType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CLogInfoClient::onChangeTypeItem);
    m_pType->addItem(tr("Operation Log"));
    connect(m_pSubType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CLogInfoClient::hideBackup);
    connect(m_pType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CLogInfoClient::hideBackup);
    connect(m_pBegin, &QDateTimeEdit::dateTimeChanged, this, &CLogInfoClient::hideBackup);
    connect(m_pEnd, &QDateTimeEdit::dateTimeChanged, this, &CLogInfoClient::hideBackup);
    connect(m_pSearch, &QToolButton::clicked, this, &CLogInfoClient::onSearchLogInfo);
    connect(m_pPrevious, &QToolButton::clicked, this, &CLogInfoClient::onSearchPreviousLogInfo);
    connect(m_pNext, &QToolButton::clicked, this, &CLogInfoClient::onSearchNextLogInfo);
    connect(m_pExport, &QToolButton::clicked, this, &CLogInfoClient::onExportClientLogInfo);

    // Emitted on the reader thread, so the rows queue up here in order, the summary last.
    CSqlLogManager *store = CSqlLogManager::Instance();
    connect(store, &CSqlLogManager::queryLogInfoResult, this, &CLogInfoClient::onQueryLogInfoResult);
    connect(store, &CSqlLogManager::getQueryLogInfoNumResult, this, &CLogInfoClient::ongetQueryLogInfoNumResult);

    m_reader.setObjectName(QStringLiteral("client log reader"));
    // An object with a parent cannot move to another thread, so the context is created without one
    // and is deleted through the finished signal instead.
    m_pReaderContext->moveToThread(&m_reader);
    connect(&m_reader, &QThread::finished, m_pReaderContext, &QObject::deleteLater);
    m_reader.start();
    // The store ends with the facade, before the pages do: no read may run past that.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &CLogInfoClient::stopReader);
}

CLogInfoClient::~CLogInfoClient()
{
    stopReader();
}

// quit() only ends the event loop, so a query already running completes first and wait() blocks
// the caller until then. A second call, from the destructor after aboutToQuit, returns at once
// because the thread has finished.
void CLogInfoClient::stopReader()
{
    m_reader.quit();
    m_reader.wait();
}

void CLogInfoClient::hideBackup()
{
    // No spreadsheet backup is offered: the button stays hidden.
    m_pBackup->hide();
    m_pBackupGap->hide();
}

// Clearing comes first, so any type but the first leaves the sub-type list empty; that includes
// index -1, when nothing is selected.
void CLogInfoClient::onChangeTypeItem(int index)
{
    m_pSubType->clear();
    if (index != 0)
        return;
    // 0 stands for no restriction; the operations' numbers start at 1, so none collides with it.
    m_pSubType->addItem(tr("All"), 0);
    for (const Operation &operation : kOperations) {
        if (operation.searchable)
            m_pSubType->addItem(tr(operation.name), operation.subType);
    }
    m_pSubType->setCurrentIndex(0);
}

// Equal times are refused as well as reversed ones. Only a new search checks this; the paging
// buttons go straight to requestPage.
void CLogInfoClient::onSearchLogInfo()
{
    if (m_pBegin->dateTime() >= m_pEnd->dateTime()) {
        FancyMessageBox::showMessage(tr("Begin time more than end time"));
        return;
    }
    requestPage(0);
}

void CLogInfoClient::onSearchPreviousLogInfo()
{
    requestPage(1);
}

void CLogInfoClient::onSearchNextLogInfo()
{
    requestPage(2);
}

// The direction is 0 for a new search, 1 for the previous page and 2 for the next. After
// stopReader the thread no longer runs, so a late click is dropped here instead of locking the
// page for a result that cannot come.
void CLogInfoClient::requestPage(int direction)
{
    // One read at a time: the store's paging moves with each.
    if (m_reading || !m_reader.isRunning())
        return;
    onClearLogInfo();
    m_reading = true;
    // The device names are collected anew for each page, so devices added or renamed since the
    // last one are seen.
    m_deviceNames.clear();
    m_deviceNamesRead = false;
    for (QWidget *widget : {static_cast<QWidget *>(m_pSearch), static_cast<QWidget *>(m_pPrevious),
                            static_cast<QWidget *>(m_pNext), static_cast<QWidget *>(m_pTable)})
        widget->setEnabled(false);
    // The widgets are read here on the GUI thread and their values copied into the lambda, because
    // the lambda runs on the reader thread, where widgets must not be touched.
    const QDateTime begin = m_pBegin->dateTime();
    const QDateTime end = m_pEnd->dateTime();
    const int logType = m_pType->currentIndex();
    // An empty sub-type list has no current data, which converts to 0, the same value as "All".
    const int subType = m_pSubType->currentData(Qt::UserRole).toInt();
    CSqlLogManager *store = CSqlLogManager::Instance();
    // The context object lives in the reader thread, so the call is queued there and this method
    // returns at once. The store pointer is captured rather than the page itself.
    QMetaObject::invokeMethod(m_pReaderContext, [store, begin, end, logType, subType, direction] {
        store->queryLogInfo(kPageSize, begin, end, logType, subType, direction);
        store->releaseReadConnection();
    });
}

void CLogInfoClient::onQueryLogInfoResult(Tulmo_LogInfo record)
{
    // The store is a single shared object, so its signal can reach this page without a request of
    // its own.
    if (!m_reading)
        return;
    // The table was emptied before the request, so the numbering starts at 1 again on each page.
    const int row = m_pModel->rowCount();
    CGlobalLogic *facade = CGlobalLogic::Instance();
    Tulmo_UserInfo user;
    // Zeroed first, so the name reads as empty if the call fills nothing in.
    std::memset(&user, 0, sizeof(user));
    facade->getCurrentUser(&user);
    const QString device = deviceText(record);
    const QString text = text8(record.text, sizeof(record.text));
    // The record's text is replaced by a translated remark when it holds a known key word. The
    // first match wins, so a text with both "Main" and "Sub" is shown as the main stream; a text
    // without a match is shown as it is.
    QString remark = text;
    if (text.contains(QLatin1String("Main")))
        remark = tr("Stream Type:") + tr("Main Stream");
    else if (text.contains(QLatin1String("Sub")))
        remark = tr("Stream Type:") + tr("Sub Stream");
    else if (text.contains(QLatin1String("Local Playback")))
        remark = tr("Local Playback");
    else if (text.contains(QLatin1String("Device Playback")))
        remark = tr("Device Playback");
    // Channels are stored from 0 and shown from 1, so channel 0 appears as "1"; a negative one
    // leaves the cell blank. The seven cells must keep the order of the header labels.
    appendRow(m_pModel, {QString::number(row + 1),
                         recordTime(record.year, record.month, record.day, record.hour, record.minute, record.second),
                         text8(user.name, sizeof(user.name)), operationName(record.subType), device,
                         record.channel >= 0 ? QString::number(record.channel + 1) : QString(), remark});
}

// Tries the id first and shows the device's present name. If that fails, the name kept in the
// record is shown as long as a device of that name still exists; otherwise the text is the error
// from the id lookup.
QString CLogInfoClient::deviceText(const Tulmo_LogInfo &record)
{
    // Such a record concerns no device, so the cell stays blank and no lookup is made.
    if (record.deviceId <= 0)
        return QString();
    CGlobalLogic *facade = CGlobalLogic::Instance();
    Tulmo_DeviceInfo info = tarvik::defaultDeviceInfo();
    const int found = facade->getDeviceInfo(record.deviceId, &info);
    if (found > 0)
        return tarvik::fieldText(info.name);
    // Removed and added again, the device has a new id; the name the record kept finds it.
    const QByteArray kept = tarvik::fieldBytes(record.deviceName);
    // Without a kept name there is nothing to search for, so the failed lookup's error is shown.
    if (kept.isEmpty())
        return CGlobalLogic::parseError(found);
    // The lists are read at most once a page, and only when a record needs them. A flag of its own
    // records this, because an empty set may also mean that there are no devices, and testing the
    // set would then repeat the read for each such row.
    if (!m_deviceNamesRead) {
        m_deviceNamesRead = true;
        const auto groups = tarvik::readGrowingList<Tulmo_DeviceGroupInfo>(
            kGroupCapacity, Tulmo_DeviceGroupInfo{},
            [facade](Tulmo_DeviceGroupInfo *list, int *count) { return facade->getGroupList(list, count); });
        for (const Tulmo_DeviceGroupInfo &group : groups) {
            const auto devices = tarvik::readGrowingList<Tulmo_DeviceInfo>(
                kDeviceCapacity, tarvik::defaultDeviceInfo(), [facade, &group](Tulmo_DeviceInfo *list, int *count) {
                    return facade->GetLocalDeviceList(group.groupId, list, count);
                });
            for (const Tulmo_DeviceInfo &device : devices)
                m_deviceNames.insert(tarvik::fieldBytes(device.name));
        }
    }
    // The kept bytes must equal a device's name exactly.
    return m_deviceNames.contains(kept) ? tarvik::fieldText(record.deviceName) : CGlobalLogic::parseError(found);
}

// Arrives after the rows and ends the request. Page numbers start at 0, so the first page has no
// previous one. A count of kPageSize + 1 says that more rows follow; a count of exactly kPageSize
// means this is the last page.
void CLogInfoClient::ongetQueryLogInfoNumResult(int page, int count, int, int)
{
    if (!m_reading)
        return;
    m_reading = false;
    m_pSearch->setEnabled(true);
    m_pTable->setEnabled(true);
    if (count == 0)
        FancyMessageBox::showMessage(tr("No logs"));
    m_pPrevious->setEnabled(page > 0);
    m_pNext->setEnabled(count == kFullPage);
}

// Removing the rows keeps the header labels, which clear() on the model would drop as well.
void CLogInfoClient::onClearLogInfo()
{
    m_pModel->removeRows(0, m_pModel->rowCount());
}

// Exports the rows now in the table, not the whole search result. Each cell is written as label,
// colon and text, with a tab between cells, so a line starts like "No:1", a tab and a space, then
// "Time:". The seven labels have to follow the table's column order.
void CLogInfoClient::onExportClientLogInfo()
{
    if (m_pModel->rowCount() == 0) {
        FancyMessageBox::showMessage(tr("No logs"));
        return;
    }
    QString text;
    QTextStream out(&text);
    const QString labels[] = {tr("No"), tr("Time"), QStringLiteral("User Name"), tr("Type"),
                              tr("Device"), tr("Channel"), tr("Remark")};
    for (int r = 0; r < m_pModel->rowCount(); ++r) {
        for (int c = 0; c < 7; ++c)
            out << labels[c] << ':' << m_pModel->item(r, c)->text() << (c < 6 ? "\t " : "\t");
        out << '\n';
    }
    out << '\n';
    out.flush();
    const QString prefix = tr("Client Log") + QLatin1Char('(') + tr("Operation") + QStringLiteral(")-");
    const QString written = exportLog(prefix, text,
                                      {tr("Can not creat DeviceLog.txt!"), tr("Client log info export failed: %1"),
                                       tr("Client log info export success")});
    // An empty answer leaves the path of the last successful export in place.
    if (!written.isEmpty())
        m_lastExport = written;
}

// Shares out the width left beside the 40 pixels of the number column. For a table 1240 wide w is
// 1200: columns 1 to 4 get 200 each, the channel 100 and the remark 180, whose last 20 pixels are
// held back.
void CLogInfoClient::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = m_pTable->width() - 40;
    for (int c = 1; c <= 4; ++c)
        m_pTable->setColumnWidth(c, 2 * w / 12);
    m_pTable->setColumnWidth(5, w / 12);
    m_pTable->setColumnWidth(6, 2 * w / 12 - 20);
}
