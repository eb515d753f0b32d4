#include "CNetIPFiliter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QHostInfo>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <cstring>

#include "NetAddress.h"
#include "core/LogCategories.h"
#include "devices/CModifyDeviceIP.h"
#include "widgets/CMyIpAddrEdit.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CNetIPFiliter.h"

namespace {

constexpr int kFilterType = 13;
constexpr int kSlots = 64;
constexpr int kBlackList = 0;
constexpr int kRowHeight = 20;

QList<QHostAddress> localHostAddresses()
{
    return QHostInfo::fromName(QHostInfo::localHostName()).addresses();
}

CNetIPFiliter::HostAddressLookup g_hostAddresses = localHostAddresses;

} // namespace

CNetIPFiliter::CNetIPFiliter(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CNetIPFiliter)
    , m_pWorking(new IPFILTER_CONFIG_INFO())
{
    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetIPFiliter"));
    init(kFilterType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(IPFILTER_CONFIG_INFO)));
    Ui::CNetIPFiliter &ui = *m_pUi;
    ui.comboBoxRestrictType->addItems({tr("Black list"), tr("White list")});

    m_pModel = new QStandardItemModel(0, 2, this);
    m_pModel->setHorizontalHeaderLabels({tr("No."), tr("Disable IP")});
    QTableView *table = ui.tableViewIPAddressList;
    table->setModel(m_pModel);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setColumnWidth(0, 60);
    table->setColumnWidth(1, 180);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSortIndicatorShown(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    ui.toolButtonAddIPAddress->setObjectName(QStringLiteral("NormalFunctionToolButton"));
    ui.toolButtonDeleteIPaddress->setObjectName(QStringLiteral("NormalFunctionToolButton"));

    connect(ui.toolButtonAddIPAddress, &QToolButton::clicked, this, &CNetIPFiliter::onAddIPAddress);
    connect(ui.toolButtonDeleteIPaddress, &QToolButton::clicked, this, &CNetIPFiliter::onDeleteIPAddress);
    connect(ui.checkBoxEnableIPFiliter, &QCheckBox::stateChanged, this, &CNetIPFiliter::onstateChanged);
}

CNetIPFiliter::~CNetIPFiliter()
{
    delete m_pUi;
}

void CNetIPFiliter::setHostAddressLookup(HostAddressLookup lookup)
{
    g_hostAddresses = lookup ? lookup : localHostAddresses;
}

void CNetIPFiliter::onEnableAllControl(bool enable)
{
    enableFormControls(enable, nullptr);
}

unsigned int *CNetIPFiliter::currentList() const
{
    return m_pUi->comboBoxRestrictType->currentIndex() == kBlackList ? m_pWorking->banned : m_pWorking->trusted;
}

void CNetIPFiliter::setListControlsEnabled(bool enabled)
{
    Ui::CNetIPFiliter &ui = *m_pUi;
    ui.comboBoxRestrictType->setEnabled(enabled);
    ui.lineEditIPAddress->setEnabled(enabled);
    ui.toolButtonAddIPAddress->setEnabled(enabled);
    ui.toolButtonDeleteIPaddress->setEnabled(enabled);
    ui.tableViewIPAddressList->setEnabled(enabled);
}

void CNetIPFiliter::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kFilterType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    onEnableAllControl(nResult != 0);
    *m_pWorking = *m_pRecord;
    const bool enabled = (m_pWorking->enabled & 1) != 0;
    m_pUi->checkBoxEnableIPFiliter->setChecked(enabled);
    setListControlsEnabled(enabled);
    m_pUi->comboBoxRestrictType->setCurrentIndex(kBlackList);
    showList(kBlackList);
    if (!m_bSwitchConnected) {
        connect(m_pUi->comboBoxRestrictType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &CNetIPFiliter::onCurrentChangedIndexRestrictType);
        m_bSwitchConnected = true;
    }
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CNetIPFiliter::showList(int index)
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    m_pModel->setHorizontalHeaderLabels({tr("No."), index == kBlackList ? tr("Disable IP") : tr("Licensed IP")});
    const unsigned int *list = index == kBlackList ? m_pWorking->banned : m_pWorking->trusted;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (list[slot] != 0)
            appendRow(list[slot]);
    }
}

void CNetIPFiliter::appendRow(unsigned int stored)
{
    auto *check = new QStandardItem();
    check->setCheckable(true);
    check->setCheckState(Qt::Unchecked);
    check->setTextAlignment(Qt::AlignCenter);
    auto *address = new QStandardItem(netaddress::dotted(stored));
    address->setTextAlignment(Qt::AlignCenter);
    m_pModel->appendRow({check, address});
    m_pUi->tableViewIPAddressList->setRowHeight(m_pModel->rowCount() - 1, kRowHeight);
}

void CNetIPFiliter::writeBackList()
{
    unsigned int *list = currentList();
    for (int slot = 0; slot < kSlots; ++slot) {
        list[slot] = slot < m_pModel->rowCount()
            ? netaddress::stored(CModifyDeviceIP::readAddress(m_pModel->item(slot, 1)->text()))
            : 0;
    }
    *m_pRecord = *m_pWorking;
}

void CNetIPFiliter::onCurrentChangedIndexRestrictType(int index)
{
    showList(index);
}

void CNetIPFiliter::onAddIPAddress()
{
    const QString text = m_pUi->lineEditIPAddress->text();
    quint32 host = 0;
    // A partial address is none, and 0 marks an empty slot.
    if (!netaddress::read(m_pUi->lineEditIPAddress, &host) || host == 0) {
        FancyMessageBox::showMessage(tr("Please input IpAdress"));
        return;
    }
    if (m_pUi->comboBoxRestrictType->currentIndex() == kBlackList) {
        const QHostAddress wanted(host);
        for (const QHostAddress &own : g_hostAddresses()) {
            if (own.protocol() == QAbstractSocket::IPv4Protocol && own == wanted) {
                FancyMessageBox::showMessage(tr("IP is HostIP!"));
                return;
            }
        }
    }
    const unsigned int stored = netaddress::stored(host);
    for (int slot = 0; slot < kSlots; ++slot) {
        if (m_pWorking->banned[slot] == stored) {
            FancyMessageBox::showMessage(tr("IP is existed in BannedList !"));
            return;
        }
        if (m_pWorking->trusted[slot] == stored) {
            FancyMessageBox::showMessage(tr("IP is existed in TrustList !"));
            return;
        }
    }
    // The write-back would drop a 65th row without a word.
    if (m_pModel->rowCount() >= kSlots) {
        FancyMessageBox::showMessage(tr("IP list is full!"));
        return;
    }
    appendRow(stored);
    writeBackList();
}

void CNetIPFiliter::onDeleteIPAddress()
{
    QList<int> marked;
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        if (m_pModel->item(row, 0)->checkState() == Qt::Checked)
            marked.append(row);
    }
    if (marked.isEmpty()) {
        FancyMessageBox::showMessage(tr("Please select one item!"));
        return;
    }
    for (auto it = marked.crbegin(); it != marked.crend(); ++it)
        m_pModel->removeRow(*it);
    writeBackList();
}

void CNetIPFiliter::onSaveConfig()
{
    m_pWorking->enabled = m_pUi->checkBoxEnableIPFiliter->isChecked() ? 1 : 0;
    *m_pRecord = *m_pWorking;
    CConfigPageBase::onSaveConfig();
}

void CNetIPFiliter::onstateChanged(int state)
{
    if (state == Qt::PartiallyChecked)
        return;
    setListControlsEnabled(state == Qt::Checked);
}
