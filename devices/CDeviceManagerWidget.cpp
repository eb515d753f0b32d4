// The device list page: construction, wiring, counters, the automatic address option and the
// column widths. The search list, the added-device rows and export and import have files of
// their own.
#include "CDeviceManagerWidget.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QResizeEvent>
#include <QStandardItemModel>
#include <QStyle>
#include <algorithm>

#include "CChoiceGroupdlg.h"
#include "CDeviceEditDlg.h"
#include "CItemCBGroupDelegate.h"
#include "widgets/CItemDeviceNameDelegate.h"
#include "CItemModifyIPDelegate.h"
#include "CShowDimenCode.h"
#include "core/CMainIni.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "facade/CSearchDeviceThread.h"
#include "facade/RecordDefaults.h"
#include "core/TextField.h"
#include "widgets/CFuncPageRegistry.h"
#include "widgets/CItemOperationWidget.h"
#include "ui_DeviceManagerWidget.h"

namespace {

constexpr char AutoModifyIpKey[] = "System/automodifyip";

bool hasVendorColumn()
{
    return uint(CGlobalLogic::Instance()->getVendorCap()) >= 2;
}

} // namespace

CDeviceManagerWidget::CDeviceManagerWidget(QWidget *parent)
    : CDropWidget(parent)
    , m_ui(new Ui::DeviceManagerWidget)
{
    setObjectName(QStringLiteral("MainWidget_CDeviceManagerWidget"));
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("MainWidget_CDeviceManagerWidget"));
    setAcceptDrops(true);
    for (CLoadingTableView *table : {m_ui->searchedDevices, m_ui->ExistingDevices}) {
        table->setContextMenuPolicy(Qt::NoContextMenu);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->horizontalHeader()->setDefaultSectionSize(10);
        table->horizontalHeader()->setMinimumSectionSize(10); // the check column is 25 wide
        table->horizontalHeader()->setHighlightSections(false);
        table->horizontalHeader()->setStretchLastSection(true);
        table->verticalHeader()->hide();
        // 22 and the grid line: the 22 pixel buttons of rows added later fit.
        table->verticalHeader()->setDefaultSectionSize(23);
    }

    m_pEditGroup = new QButtonGroup(this);
    m_pModifyIPGroup = new QButtonGroup(this);
    m_pDimenCodeGroup = new QButtonGroup(this);
    m_pRefreshGroup = new QButtonGroup(this);
    m_pDiskStatusGroup = new QButtonGroup(this);
    m_pRecordStatusGroup = new QButtonGroup(this);

    m_pChoiceGroupdlg = new CChoiceGroupdlg(this);
    connect(m_pChoiceGroupdlg, &CChoiceGroupdlg::choiceGroupInfo, this, &CDeviceManagerWidget::onUpdataGroupInfo);
    m_pDeviceEditDlg = new CDeviceEditDlg(this);
    m_pShowDimenCode = new CShowDimenCode(this);
    m_ui->RefreshBtn->hide();

    setUpSearchTable();
    setUpAddedTable();

    Tulmo_UserInfo user = tarvik::zeroed<Tulmo_UserInfo>();
    CGlobalLogic::Instance()->getCurrentUser(&user);
    if (user.accountType == 1)
        m_ui->AddGroupBtn->hide();

    if (QStandardItemModel *added = CModelManager::Instance()->getModel(ModelAddedDeviceList)) {
        for (int row = 0; row < added->rowCount(); ++row)
            addRowWidgets(row, true);
    }
    m_ui->checkBoxShowAddedDevices->hide();
    QTableView *existing = m_ui->ExistingDevices;
    existing->setEditTriggers(QAbstractItemView::DoubleClicked);
    existing->horizontalHeader()->setSortIndicatorShown(true);
    existing->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    connect(existing->horizontalHeader(), &QHeaderView::sectionClicked, existing, [existing](int column) {
        existing->sortByColumn(column, existing->horizontalHeader()->sortIndicatorOrder());
    });
    existing->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    existing->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const int addedWidths[] = {25, 95, 130, 130, 260, 100, 100, 100, 100, 100, 100};
    for (int c = 0; c < int(std::size(addedWidths)); ++c)
        existing->setColumnWidth(c, addedWidths[c]);

    for (QPushButton *button : {m_ui->ReSearchBtn, m_ui->pushButtonipv6Search, m_ui->AddBtn, m_ui->RefreshBtn,
                                m_ui->RemoveBtn, m_ui->AddManualBtn, m_ui->AddGroupBtn, m_ui->BackupBtn,
                                m_ui->ImportBtn})
        button->setObjectName(QStringLiteral("CommonToolButton"));
    m_ui->searchedDevices->setObjectName(QStringLiteral("SearchedDeviceTable"));
    m_ui->ExistingDevices->setObjectName(QStringLiteral("AddedDeviceTable"));
    m_ui->pushButtonipv6Search->hide();

    connect(m_ui->ReSearchBtn, &QPushButton::clicked, this, &CDeviceManagerWidget::onSearchDevice);
    connect(m_ui->pushButtonipv6Search, &QPushButton::clicked, this, &CDeviceManagerWidget::onIPV6Search);
    connect(m_ui->AddBtn, &QPushButton::clicked, this, &CDeviceManagerWidget::onAddSearchedDevice);
    connect(m_ui->AddManualBtn, &QPushButton::clicked, this, &CDeviceManagerWidget::onAddManual);
    connect(m_ui->AddGroupBtn, &QPushButton::clicked, this, &CDeviceManagerWidget::onAddGroup);
    connect(m_ui->RemoveBtn, &QPushButton::clicked, this, &CDeviceManagerWidget::onRemoveDevice);
    connect(m_ui->BackupBtn, &QPushButton::clicked, this, &CDeviceManagerWidget::onBackupDevice);
    connect(m_ui->ImportBtn, &QPushButton::clicked, this, &CDeviceManagerWidget::onImportDevice);
    if (QStandardItemModel *added = CModelManager::Instance()->getModel(ModelAddedDeviceList)) {
        connect(added, &QAbstractItemModel::rowsInserted, this, &CDeviceManagerWidget::onDeviceRowAdded);
        // What the rows show changes after the page is laid out (a login refused, a version
        // read): the columns are fitted to it again, as on a resize.
        for (auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(added, changed, this, &CDeviceManagerWidget::scheduleAddedColumns);
        connect(added, &QAbstractItemModel::dataChanged, this, &CDeviceManagerWidget::scheduleAddedColumns);
        connect(added, &QAbstractItemModel::modelReset, this, &CDeviceManagerWidget::scheduleAddedColumns);
    }
    connect(m_pEditGroup, &QButtonGroup::idClicked, this, &CDeviceManagerWidget::onDeviceInfo);
    connect(m_pModifyIPGroup, &QButtonGroup::idClicked, this, &CDeviceManagerWidget::onModifyIP);
    connect(m_pRefreshGroup, &QButtonGroup::idClicked, this,
            &CDeviceManagerWidget::onRefreshDeviceStatusInfo);
    connect(m_pDimenCodeGroup, &QButtonGroup::idClicked, this,
            &CDeviceManagerWidget::onShowDimenCode);
    connect(m_pSelectAllSearched, &QCheckBox::stateChanged, this, &CDeviceManagerWidget::onSelectAllSearchDevices);
    connect(m_pSelectAllExisting, &QCheckBox::stateChanged, this, &CDeviceManagerWidget::onSelectAllExistDevices);

    auto *groupDelegate = new CItemCBGroupDelegate(this);
    m_ui->searchedDevices->setItemDelegateForColumn(hasVendorColumn() ? 5 : 4, groupDelegate);
    auto *addressDelegate = new CItemModifyIPDelegate(this);
    m_ui->searchedDevices->setItemDelegateForColumn(3, addressDelegate);
    auto *nameDelegate = new CItemDeviceNameDelegate(this);
    m_ui->ExistingDevices->setItemDelegateForColumn(1, nameDelegate);

    // Read before the box is connected: opening the page writes nothing.
    m_ui->checkBoxAutoModIP->setChecked(CMainIni::readSetting(userSettingsFile(), AutoModifyIpKey, false).toBool());

    connect(addressDelegate, &CItemModifyIPDelegate::ipSaved, this, &CDeviceManagerWidget::onIPSaved);
    connect(nameDelegate, &QAbstractItemDelegate::closeEditor, this, &CDeviceManagerWidget::onCloseEditDeviceName);
    connect(m_ui->checkBoxAutoModIP, &QCheckBox::stateChanged, this, &CDeviceManagerWidget::onEnableAutoModDeviceIP);
    connect(m_ui->checkBoxShowAddedDevices, &QCheckBox::stateChanged, this,
            &CDeviceManagerWidget::onEnableSearchShowAddedDevices);
    CSearchDeviceThread *search = CFuncPageRegistry::instance()->getSearchThread();
    connect(search, &CSearchDeviceThread::searchStateChanged, m_ui->ReSearchBtn, &QWidget::setDisabled);
    connect(search, &CSearchDeviceThread::searchStateChanged, m_ui->searchedDevices, &QWidget::setDisabled);
    connect(m_ui->ExistingDevices, &QTableView::clicked, this, &CDeviceManagerWidget::onClickedExistingDevicesTable);
    connect(m_ui->searchedDevices, &QTableView::clicked, this, &CDeviceManagerWidget::onClickedsearchedDevicesTable);
    CModelManager *models = CModelManager::Instance();
    connect(models, &CModelManager::removeDevice, this, &CDeviceManagerWidget::onRemoveDeviceGroupBtn);
    connect(models, &CModelManager::updateOemDeviceStatusInfo, this, &CDeviceManagerWidget::onUpdateOemDeviceStatusInfo);
    connect(models, &CModelManager::updateAllDevicesNum, this, &CDeviceManagerWidget::onUpdateAllDevicesNum);
    connect(CGlobalLogic::Instance(), &CGlobalLogic::searchDeviceEnded, this, &CDeviceManagerWidget::onSearchDeviceEnded);
}

CDeviceManagerWidget::~CDeviceManagerWidget()
{
    // The search belongs to the page manager; a running one is asked to stop and given its
    // time-out to end, never killed.
    if (CFuncPageRegistry::exists()) {
        CSearchDeviceThread *search = CFuncPageRegistry::instance()->getSearchThread();
        if (search->isRunning()) {
            search->cancel();
            search->wait(unsigned(qMax(1, CMainIni::_nSearchDeviceTime)) * 1000);
        }
    }
    delete m_ui;
}

QString CDeviceManagerWidget::userSettingsFile() const
{
    Tulmo_UserInfo user = tarvik::zeroed<Tulmo_UserInfo>();
    CGlobalLogic::Instance()->getCurrentUser(&user);
    return CMainIni::userSettingsFile(tarvik::fieldText(user.name));
}

QCheckBox *CDeviceManagerWidget::addSelectAllBox(QWidget *table, const QMargins &margins)
{
    auto *cell = new CItemOperationWidget(table);
    cell->move(2, 2);
    cell->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    cell->setFixedSize(25, 25);
    cell->setContentsMargins(margins);
    auto *box = new QCheckBox;
    box->setFixedSize(20, 20);
    box->setToolTip(tr("Select All"));
    cell->appendSubWidget(box, -1);
    cell->show();
    return box;
}

void CDeviceManagerWidget::setClickedTableRow(long deviceId)
{
    QStandardItem *first = CModelManager::Instance()->findDeviceItem(ModelAddedDeviceList, deviceId);
    if (!first)
        return;
    m_ui->ExistingDevices->selectRow(first->row());
    m_ui->ExistingDevices->clearFocus();
}

void CDeviceManagerWidget::onClickedExistingDevicesTable(const QModelIndex &index)
{
    if (index.isValid())
        m_ui->ExistingDevices->setCurrentIndex(index);
}

void CDeviceManagerWidget::onClickedsearchedDevicesTable(const QModelIndex &index)
{
    if (index.isValid())
        m_ui->searchedDevices->setCurrentIndex(index);
}

void CDeviceManagerWidget::onUpdateAllDevicesNum()
{
    m_ui->labelOnlineDevicesNum->setText(QString::number(CModelManager::m_nOnlineDevicesNum));
    m_ui->labelAllDevicesNum->setText(QString::number(CModelManager::m_nAllDevicesNum));
    m_ui->labelOnlineNum->setText(QString::number(CModelManager::m_nOnlineNum));
}

void CDeviceManagerWidget::onUpdataGroupInfo(long group)
{
    m_nGroupId = group;
}

void CDeviceManagerWidget::onEnableAutoModDeviceIP(int state)
{
    const bool on = state != Qt::Unchecked;
    CGlobalLogic::Instance()->enableAutoModDeviceIP(on);
    const QString file = userSettingsFile();
    if (!file.isEmpty())
        CMainIni::writeSetting(file, AutoModifyIpKey, on);
}

void CDeviceManagerWidget::showEvent(QShowEvent *event)
{
    onUpdateAllDevicesNum();
    CDropWidget::showEvent(event);
}

void CDeviceManagerWidget::resizeEvent(QResizeEvent *event)
{
    CDropWidget::resizeEvent(event);
    QTableView *searched = m_ui->searchedDevices;
    const bool vendor = hasVendorColumn();
    const int columns = vendor ? 5 : 4;
    const int each = (searched->width() - 25) / columns;
    for (int c = 1; c < columns; ++c)
        searched->setColumnWidth(c, each);
    searched->setColumnWidth(columns, each - 20);
    searched->setColumnWidth(0, 25);
    fitAddedColumns();
}

void CDeviceManagerWidget::scheduleAddedColumns()
{
    // A burst of row changes (a poll of every device's state, say) lays the columns out once.
    if (m_bColumnsDue)
        return;
    m_bColumnsDue = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_bColumnsDue = false;
            fitAddedColumns();
        },
        Qt::QueuedConnection);
}

void CDeviceManagerWidget::fitAddedColumns()
{
    QTableView *existing = m_ui->ExistingDevices;
    const int d = existing->width() - 25;
    const int shares[] = {3, 3, 3, 6, 2, 2, 2, 2, 2};
    int widths[11] = {25};
    for (int c = 1; c <= 9; ++c)
        widths[c] = d * shares[c - 1] / 28;
    widths[10] = d * 3 / 28 - 20;
    // On a narrow page a title its share leaves too little room for gets the room from the
    // columns with the most to spare, so that no title is cut while any column has room.
    const QHeaderView *header = existing->horizontalHeader();
    // The title's text with the header's margins, and the sort mark where it shows.
    const auto titleRoom = [existing, header](int column) {
        const QString title = existing->model()->headerData(column, Qt::Horizontal).toString();
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int mark = header->sortIndicatorSection() == column
            ? header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin
            : 0;
        return header->fontMetrics().horizontalAdvance(title) + 2 * margin + 20 + mark;
    };
    int lacking = 0;
    for (int c = 1; c <= 10; ++c) {
        const int least = titleRoom(c);
        if (widths[c] < least) {
            lacking += least - widths[c];
            widths[c] = least;
        }
    }
    // A donor keeps what its title and its shown rows need.
    int keeps[10] = {0};
    for (int c = 1; c <= 9; ++c)
        keeps[c] = std::max(titleRoom(c), static_cast<const QAbstractItemView *>(existing)->sizeHintForColumn(c));
    // Up to `want` pixels from the columns with the most to spare; what they gave.
    const auto takeSpare = [&widths, &keeps](int want) {
        int taken = 0;
        while (taken < want) {
            int donor = -1;
            int spare = 1;
            for (int c = 1; c <= 9; ++c) {
                const int room = widths[c] - keeps[c];
                if (room > spare) {
                    spare = room;
                    donor = c;
                }
            }
            if (donor < 0)
                break;
            const int take = std::min(want - taken, std::max(1, spare / 2));
            widths[donor] -= take;
            taken += take;
        }
        return taken;
    };
    takeSpare(lacking);
    // Then a column whose rows its width would cut ("Default Group") gets what the others spare.
    for (int c = 1; c <= 9; ++c) {
        if (widths[c] < keeps[c])
            widths[c] += takeSpare(keeps[c] - widths[c]);
    }
    for (int c = 0; c <= 10; ++c)
        existing->setColumnWidth(c, widths[c]);
}
