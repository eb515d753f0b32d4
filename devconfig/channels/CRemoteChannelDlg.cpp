#include "CRemoteChannelDlg.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QToolButton>
#include <cstring>

#include "CRemoteNetSetDlg.h"
#include "core/CMainIni.h"
#include "core/LogCategories.h"
#include "devconfig/CConfigPageBase.h"
#include "devconfig/CDeviceConfigWidget.h"
#include "facade/CGlobalLogic.h"
#include "core/TextField.h"
#include "widgets/CLoadingTableView.h"
#include "widgets/CMyIpAddrEdit.h"
#include "widgets/FancyMessageBox.h"

using tarvik::remote::SearchRow;
using tarvik::remote::dottedAddress;

namespace {

constexpr int NatProtocol = 3;
constexpr int MacProtocol = 2;
// The entry's address: its field holds 131 bytes, of which the client writes 127 characters.
constexpr size_t MaxAddressText = 127;

// The protocol search's selectors, by the search combo's item data.
int searchSelector(int itemData)
{
    switch (itemData) {
    case 0:
        return SearchDeviceProtocol_NETIP;
    case SearchDeviceProtocol_ONVIF:
    case SearchDeviceProtocol_MAC:
    case SearchDeviceProtocol_All:
        return itemData;
    default:
        return -1;
    }
}

const char *const VersionTags[] = {"R07", "R08", "R09", "R10"};

template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Labels are 120 wide, or what their text needs in the skin's font.
QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = named(new QLabel(text, parent), name);
    l->ensurePolished();
    l->setFixedSize(qMax(120, l->sizeHint().width()), 25);
    return l;
}

// Inputs are 150 wide; those of the address editor's column as wide as its four fields need.
constexpr int AddressColumn = 172;
template <typename W>
W *fixed(W *widget, int width = 150)
{
    widget->setFixedSize(width, 25);
    return widget;
}

QStandardItem *centred(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

void Ui_CRemoteChannelDlg::setupUi(QWidget *dialog)
{
    dialog->resize(586, 687);
    auto *outer = named(new QGridLayout(dialog), "gridLayout_5");
    outer->setSpacing(10);
    outer->setContentsMargins(40, 60, 40, 40);

    auto *entry = named(new QGridLayout, "gridLayout_4");
    entry->setSpacing(6);
    labelCfgName = label(dialog, "labelCfgName", QCoreApplication::translate("CRemoteChannelDlg", "CfgName"));
    lineEditCfgName = fixed(named(new QLineEdit(dialog), "lineEditCfgName"), AddressColumn);
    labelDevType = label(dialog, "labelDevType", QCoreApplication::translate("CRemoteChannelDlg", "DevType"));
    comboBoxDevType = fixed(named(new QComboBox(dialog), "comboBoxDevType"), AddressColumn);
    labelProtocol = label(dialog, "labelProtocol", QCoreApplication::translate("CRemoteChannelDlg", "Protocol"));
    comboBoxProtocol = fixed(named(new QComboBox(dialog), "comboBoxProtocol"));
    labelRemoteChannel = label(dialog, "labelRemoteChannel", QCoreApplication::translate("CRemoteChannelDlg", "RemoteChannel"));
    lineEditRemoteChannel = fixed(named(new QLineEdit(dialog), "lineEditRemoteChannel"), AddressColumn);
    labelStream = label(dialog, "labelStream", QCoreApplication::translate("CRemoteChannelDlg", "Stream"));
    comboBoxStream = fixed(named(new QComboBox(dialog), "comboBoxStream"));
    labelIPAddress = label(dialog, "labelIPAddress", QCoreApplication::translate("CRemoteChannelDlg", "IPAddress"));
    lineEditIPAddress = named(new CMyIpAddrEdit(dialog), "lineEditIPAddress");
    lineEditIPAddress->setMinimumHeight(20);
    lineEditIPAddress->setFixedWidth(AddressColumn);
    lineEditOtherAddress = named(new QLineEdit(dialog), "lineEditOtherAddress");
    lineEditOtherAddress->setMinimumHeight(25);
    lineEditOtherAddress->setFixedWidth(AddressColumn);
    toolButtonNetCommonConfig = named(new QToolButton(dialog), "toolButtonNetCommonConfig");
    toolButtonNetCommonConfig->setText(QCoreApplication::translate("CRemoteChannelDlg", "NetConfig"));
    toolButtonNetCommonConfig->setFixedWidth(120);
    toolButtonNetCommonConfig->setMinimumHeight(25);
    labelPortNum = label(dialog, "labelPortNum", QCoreApplication::translate("CRemoteChannelDlg", "PortNum"));
    lineEditPortNum = fixed(named(new QLineEdit(dialog), "lineEditPortNum"), AddressColumn);
    labelUserName = label(dialog, "labelUserName", QCoreApplication::translate("CRemoteChannelDlg", "UserName"));
    lineEditUserName = fixed(named(new QLineEdit(dialog), "lineEditUserName"), AddressColumn);
    labelPassword = label(dialog, "labelPassword", QCoreApplication::translate("CRemoteChannelDlg", "Password"));
    lineEditPassword = fixed(named(new QLineEdit(dialog), "lineEditPassword"));
    lineEditPassword->setEchoMode(QLineEdit::Password);

    entry->addWidget(labelCfgName, 0, 0);
    entry->addWidget(lineEditCfgName, 0, 1);
    entry->addWidget(labelDevType, 1, 0);
    entry->addWidget(comboBoxDevType, 1, 1);
    entry->addWidget(labelProtocol, 1, 2);
    entry->addWidget(comboBoxProtocol, 1, 3);
    entry->addWidget(labelRemoteChannel, 2, 0);
    entry->addWidget(lineEditRemoteChannel, 2, 1);
    entry->addWidget(labelStream, 2, 2);
    entry->addWidget(comboBoxStream, 2, 3);
    entry->addWidget(labelIPAddress, 3, 0);
    auto *address = named(new QGridLayout, "gridLayout");
    address->setContentsMargins(0, 0, 0, 0);
    address->addWidget(lineEditIPAddress, 0, 0);
    address->addWidget(lineEditOtherAddress, 0, 1);
    entry->addLayout(address, 3, 1);
    entry->addWidget(toolButtonNetCommonConfig, 3, 2);
    entry->addWidget(labelPortNum, 4, 0);
    entry->addWidget(lineEditPortNum, 4, 1);
    entry->addWidget(labelUserName, 5, 0);
    entry->addWidget(lineEditUserName, 5, 1);
    entry->addWidget(labelPassword, 5, 2);
    entry->addWidget(lineEditPassword, 5, 3);
    outer->addLayout(entry, 0, 0);

    line = named(new QFrame(dialog), "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line, 1, 0);

    auto *search = named(new QGridLayout, "gridLayout_2");
    search->setSpacing(6);
    labelProtocol1 = label(dialog, "labelProtocol1", QCoreApplication::translate("CRemoteChannelDlg", "Protocol"));
    comboBoxProtocol1 = fixed(named(new QComboBox(dialog), "comboBoxProtocol1"));
    toolButtonSearch = named(new QToolButton(dialog), "toolButtonSearch");
    toolButtonSearch->setFixedSize(120, 25);
    toolButtonSearch->setText(QCoreApplication::translate("CRemoteChannelDlg", "Search"));
    search->addWidget(labelProtocol1, 0, 0);
    search->addWidget(comboBoxProtocol1, 0, 1);
    search->addWidget(toolButtonSearch, 0, 2);
    search->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    outer->addLayout(search, 2, 0);

    tableViewDevice = named(new CLoadingTableView(dialog), "tableViewDevice");
    outer->addWidget(tableViewDevice, 3, 0);

    auto *buttons = named(new QGridLayout, "gridLayout_3");
    toolButtonOk = named(new QToolButton(dialog), "toolButtonOk");
    toolButtonOk->setText(QCoreApplication::translate("CRemoteChannelDlg", "OK"));
    toolButtonOk->setMinimumSize(90, 30);
    toolButtonCancel = named(new QToolButton(dialog), "toolButtonCancel");
    toolButtonCancel->setText(QCoreApplication::translate("CRemoteChannelDlg", "Cancel"));
    toolButtonCancel->setMinimumSize(90, 30);
    buttons->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    buttons->addWidget(toolButtonOk, 0, 1);
    buttons->addWidget(toolButtonCancel, 0, 2);
    buttons->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    outer->addLayout(buttons, 4, 0);
    dialog->setWindowTitle(QStringLiteral("CRemoteChannelDlg"));
}

CRemoteChannelDlg::CRemoteChannelDlg(QWidget *parent, int)
    : CBoxDialog(parent)
{
    setObjectName(boxObjectName("CRemoteChannelDlg"));
    ui.setupUi(this);
    setWindowTitle(tr("Remote Channel Config"));
    m_pModel = new QStandardItemModel(this);
    m_pModel->setHorizontalHeaderLabels(
        {tr("No."), tr("Device Name"), tr("MAC"), tr("IP Address"), tr("PortNum"), tr("SN")});
    CLoadingTableView *table = ui.tableViewDevice;
    table->init(m_pModel, false);
    table->horizontalHeader()->setSortIndicatorShown(true);
    // The given widths, or what a header and its sort mark need in the skin's font.
    const int widths[] = {50, 100, 130, 100, 100, 130};
    for (int c = 0; c < 6; ++c)
        table->setColumnWidth(c, qMax(widths[c], table->horizontalHeader()->sectionSizeHint(c)));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionsClickable(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pNetSet = new CRemoteNetSetDlg(this);
    m_numbers.add(ui.lineEditRemoteChannel, ui.labelRemoteChannel->text(), 1);
    m_numbers.add(ui.lineEditPortNum, ui.labelPortNum->text(), 0, 65535);

    connect(table, &QAbstractItemView::clicked, this, &CRemoteChannelDlg::onClickedRow);
    connect(ui.toolButtonCancel, &QToolButton::clicked, this, &CRemoteChannelDlg::onbtnCancel);
    connect(ui.toolButtonOk, &QToolButton::clicked, this, &CRemoteChannelDlg::onbtnOK);
    connect(ui.toolButtonNetCommonConfig, &QToolButton::clicked, this, &CRemoteChannelDlg::onbtnSetNetConfig);
    connect(ui.toolButtonSearch, &QToolButton::clicked, this, &CRemoteChannelDlg::onbtnSearch);
    connect(this, &CRemoteChannelDlg::searchStateChanged, table, &QWidget::setDisabled);
    connect(ui.comboBoxProtocol, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CRemoteChannelDlg::onProtocolChanged);

    for (QToolButton *b : {ui.toolButtonOk, ui.toolButtonCancel, ui.toolButtonNetCommonConfig, ui.toolButtonSearch})
        b->setObjectName(QStringLiteral("NormalControlButton"));
    ui.labelStream->hide();
    ui.comboBoxStream->hide();
    ui.lineEditOtherAddress->hide();
}

CRemoteChannelDlg::~CRemoteChannelDlg() = default;

void CRemoteChannelDlg::showEvent(QShowEvent *event)
{
    CBoxDialog::showEvent(event);
}

void CRemoteChannelDlg::setDigitalInfo(tagTulmo_NetDecorderConfigV3 *entry, int number, int, long device, int channel)
{
    m_device = device;
    m_channel = channel;
    if (entry) {
        if (entry->Protocol == NatProtocol)
            entry->PortNum = CMainIni::DeviceDefaultPort().toInt();
        m_entry = *entry;
        m_newEntry = -1;
    } else {
        std::memset(&m_entry, 0, sizeof m_entry);
        ui.lineEditIPAddress->setText(QString());
        m_newEntry = number;
    }
    m_protocolSearch = false;
    m_selected = -1;
    m_previousSelected = -1;
    clearResults();
    // An answer to a search of the previous use is not this entry's.
    m_channelSearches = 0;
    m_listSearches = 0;
    emit searchStateChanged(false);
    CGlobalLogic::Instance()->getDeviceConfig(device, -1, 64, reinterpret_cast<char *>(&m_remote), int(sizeof m_remote),
                                             -1);
}

void CRemoteChannelDlg::onUpdateDeviceCofnig(long, int, int, char *, int)
{
    qCDebug(lcDevices) << "updateRemoteChannel";
    const DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO &r = m_remote;
    // What an earlier entry of device type 3 locked is open again for this one.
    for (QWidget *w : {static_cast<QWidget *>(ui.toolButtonSearch), static_cast<QWidget *>(ui.comboBoxDevType),
                       static_cast<QWidget *>(ui.lineEditRemoteChannel)})
        w->setEnabled(true);
    ui.lineEditIPAddress->setEnabled(true);

    ui.comboBoxDevType->clear();
    ui.comboBoxDevType->addItems({tr("IPC"), tr("DVR"), tr("HVR")});

    ui.comboBoxProtocol->blockSignals(true);
    ui.comboBoxProtocol->clear();
    const QByteArray text = tarvik::fieldBytes(r.DeviceText);
    bool tcpOnly = false;
    for (const char *tag : VersionTags)
        tcpOnly = tcpOnly || text.contains(tag);
    if (tcpOnly) {
        ui.comboBoxProtocol->addItem(QStringLiteral("TCP"), QStringLiteral("TCP"));
        ui.comboBoxProtocol->setEnabled(false);
    } else {
        ui.comboBoxProtocol->addItem(QStringLiteral("NETIP"), 0);
        ui.comboBoxProtocol->addItem(QStringLiteral("ONVIF"), 1);
        ui.comboBoxProtocol->setEnabled(r.SupportOnvifClient & 1);
        if (r.SupportProtocolMac & 1) {
            ui.comboBoxProtocol->addItem(QStringLiteral("MAC"), MacProtocol);
            ui.comboBoxProtocol->setEnabled(true);
        }
        if (r.SupportProtocolNat & 1) {
            ui.comboBoxProtocol->addItem(QStringLiteral("NAT"), NatProtocol);
            ui.comboBoxProtocol->setEnabled(true);
        }
    }
    ui.comboBoxProtocol->blockSignals(false);
    ui.comboBoxProtocol->setCurrentIndex(-1);
    ui.comboBoxProtocol->setCurrentIndex(0);

    ui.comboBoxStream->clear();
    ui.comboBoxStream->addItems({tr("MainStream"), tr("ExtStream")});
    ui.lineEditRemoteChannel->setText(QStringLiteral("1"));
    if (m_newEntry >= 0) {
        ui.lineEditCfgName->setText(QStringLiteral("chConfig%1").arg(m_newEntry + 1));
        ui.labelStream->hide();
        ui.comboBoxStream->hide();
    }
    ui.lineEditUserName->setText(QStringLiteral("admin"));
    ui.lineEditPortNum->setText(CMainIni::DeviceDefaultPort());

    m_protocolSearch = r.SupportLocalSearch & 1;
    ui.comboBoxProtocol1->clear();
    ui.comboBoxProtocol1->addItem(QStringLiteral("NETIP"), 0);
    ui.comboBoxProtocol1->addItem(QStringLiteral("ONVIF"), int(SearchDeviceProtocol_ONVIF));
    ui.comboBoxProtocol1->setEnabled(r.SupportOnvifClient & 1);
    if (r.SupportProtocolMac & 1) {
        ui.comboBoxProtocol1->addItem(QStringLiteral("MAC"), int(SearchDeviceProtocol_MAC));
        ui.comboBoxProtocol1->setEnabled(true);
    }
    ui.comboBoxProtocol1->addItem(QStringLiteral("All"), int(SearchDeviceProtocol_All));
    ui.comboBoxProtocol1->setCurrentIndex(0);
    ui.toolButtonNetCommonConfig->setEnabled(false);
    ui.toolButtonNetCommonConfig->setVisible(r.SupportSetIP & 1);

    showAddress(QString(), false);
    ui.lineEditPassword->setText(CMainIni::DeviceDefaultPwd());

    const tagTulmo_NetDecorderConfigV3 &e = m_entry;
    if (e.IPAddress[0] == 0)
        return;
    ui.lineEditCfgName->setText(tarvik::fieldText(e.CfgName));
    ui.lineEditUserName->setText(tarvik::fieldText(e.LoginUser));
    ui.lineEditPassword->setText(tarvik::fieldText(e.LoginPassword));
    ui.lineEditPortNum->setText(QString::number(e.PortNum));
    ui.lineEditRemoteChannel->setText(QString::number(e.RemoteChannel + 1));
    // A stored kind or stream without an item shows none and is kept by OK.
    ui.comboBoxDevType->setCurrentIndex(e.DevType >= 0 && e.DevType < ui.comboBoxDevType->count() ? e.DevType : -1);
    ui.comboBoxStream->setCurrentIndex(e.StreamIndex >= 0 && e.StreamIndex < ui.comboBoxStream->count() ? e.StreamIndex
                                                                                                         : -1);
    // The "TCP" item's data is its text, which stands for 0.
    int match = -1;
    for (int i = 0; i < ui.comboBoxProtocol->count() && match < 0; ++i) {
        if (ui.comboBoxProtocol->itemData(i).toInt() == e.Protocol)
            match = i;
    }
    ui.comboBoxProtocol->setCurrentIndex(match);
    const QString address = tarvik::fieldText(e.IPAddress);
    const bool nat = e.Protocol == NatProtocol && match >= 0;
    const bool mac = e.Protocol == MacProtocol && !CMyIpAddrEdit::isValidAddress(address);
    showAddress(address, nat || mac);
    if (mac)
        ui.labelIPAddress->setText(tr("MACAddress"));
    ui.toolButtonNetCommonConfig->setEnabled(false);
    if (e.DevType == 3) {
        for (QWidget *w : {static_cast<QWidget *>(ui.toolButtonSearch), static_cast<QWidget *>(ui.comboBoxDevType),
                           static_cast<QWidget *>(ui.lineEditRemoteChannel),
                           static_cast<QWidget *>(ui.toolButtonNetCommonConfig),
                           static_cast<QWidget *>(ui.comboBoxProtocol)})
            w->setEnabled(false);
        ui.lineEditIPAddress->setEnabled(false);
    }
    ui.labelStream->setVisible(!(r.SupportNVR & 1));
    ui.comboBoxStream->setVisible(!(r.SupportNVR & 1));
}

int CRemoteChannelDlg::currentProtocol() const
{
    return ui.comboBoxProtocol->currentData().toInt();
}

void CRemoteChannelDlg::selectProtocol(int code)
{
    const int item = ui.comboBoxProtocol->findData(code);
    if (item >= 0)
        ui.comboBoxProtocol->setCurrentIndex(item);
}

void CRemoteChannelDlg::showAddress(const QString &text, bool inOtherEdit)
{
    ui.lineEditIPAddress->setVisible(!inOtherEdit);
    ui.lineEditOtherAddress->setVisible(inOtherEdit);
    if (inOtherEdit) {
        ui.lineEditOtherAddress->setText(text);
    } else {
        ui.lineEditIPAddress->setText(text);
    }
}

void CRemoteChannelDlg::setPortRowAndSearchVisible(bool visible)
{
    for (QWidget *w : {static_cast<QWidget *>(ui.labelPortNum), static_cast<QWidget *>(ui.lineEditPortNum),
                       static_cast<QWidget *>(ui.labelProtocol1), static_cast<QWidget *>(ui.comboBoxProtocol1),
                       static_cast<QWidget *>(ui.toolButtonSearch), static_cast<QWidget *>(ui.tableViewDevice)})
        w->setVisible(visible);
}

SearchRow *CRemoteChannelDlg::selectedSearchRow()
{
    return m_selected >= 0 && m_selected < m_rows.size() ? &m_rows[m_selected] : nullptr;
}

void CRemoteChannelDlg::onProtocolChanged(int index)
{
    const int code = ui.comboBoxProtocol->itemData(index).toInt();
    if (code == NatProtocol) {
        ui.lineEditOtherAddress->show();
        ui.lineEditIPAddress->hide();
        ui.labelIPAddress->setText(tr("SeriesID"));
        setPortRowAndSearchVisible(false);
        return;
    }
    ui.lineEditOtherAddress->hide();
    ui.lineEditIPAddress->show();
    ui.labelIPAddress->setText(tr("IPAddress"));
    setPortRowAndSearchVisible(true);
    const SearchRow *row = selectedSearchRow();
    if (!row || row->fromList)
        return;
    if (row->deviceProtocol() != MacProtocol) {
        ui.labelIPAddress->setText(tr("IPAddress"));
    } else if (code == 0) {
        showAddress(dottedAddress(row->address()), false);
        ui.labelIPAddress->setText(tr("IPAddress"));
    } else if (code == MacProtocol) {
        showAddress(row->mac(), true);
        ui.labelIPAddress->setText(tr("MACAddress"));
    }
}

void CRemoteChannelDlg::onbtnOK()
{
    // The dialog stays open on a refused number: nothing of it is taken.
    if (!m_numbers.check())
        return;
    tagTulmo_NetDecorderConfigV3 &e = m_entry;
    tarvik::copyTextField(e.CfgName, ui.lineEditCfgName->text().toLocal8Bit());
    e.RemoteChannel = ui.lineEditRemoteChannel->text().toInt() - 1;
    if (ui.comboBoxStream->currentIndex() >= 0)
        e.StreamIndex = ui.comboBoxStream->currentIndex();
    if (ui.comboBoxProtocol->currentIndex() >= 0)
        e.Protocol = currentProtocol();
    // NAT keeps the serial number typed beside the address editor, as does a MAC shown there.
    const QString address =
        ui.lineEditOtherAddress->isVisibleTo(this) ? ui.lineEditOtherAddress->text() : ui.lineEditIPAddress->text();
    tarvik::copyTextField(e.IPAddress, address.toLocal8Bit(), MaxAddressText);
    e.PortNum = ui.lineEditPortNum->text().toInt();
    tarvik::copyTextField(e.LoginUser, ui.lineEditUserName->text().toLocal8Bit());
    tarvik::copyTextField(e.LoginPassword, ui.lineEditPassword->text().toLocal8Bit());
    if (ui.comboBoxDevType->currentIndex() >= 0)
        e.DevType = ui.comboBoxDevType->currentIndex();
    clearResults();
    accept();
}

void CRemoteChannelDlg::onbtnCancel()
{
    clearResults();
    reject();
}

void CRemoteChannelDlg::clearResults()
{
    m_rows.clear();
    m_pModel->removeRows(0, m_pModel->rowCount());
}

void CRemoteChannelDlg::appendRows(const QVector<SearchRow> &rows)
{
    for (const SearchRow &row : rows) {
        const int at = m_pModel->rowCount();
        m_pModel->appendRow({centred(QString::number(at + 1)), centred(row.name()), centred(row.mac()),
                             centred(dottedAddress(row.address())), centred(QString::number(row.tcpPort())),
                             centred(row.serial())});
        m_rows.append(row);
    }
}

void CRemoteChannelDlg::onbtnSearch()
{
    emit searchStateChanged(true);
    if (!m_protocolSearch) {
        clearResults();
        std::memset(&m_channelAnswer, 0, sizeof m_channelAnswer);
        ++m_channelSearches;
        CGlobalLogic::Instance()->getDeviceConfig(m_device, m_channel, 65, reinterpret_cast<char *>(&m_channelAnswer),
                                                 int(sizeof m_channelAnswer), -1);
        return;
    }
    clearResults();
    const int selector = searchSelector(ui.comboBoxProtocol1->currentData().toInt());
    if (selector < 0)
        return;
    ++m_listSearches;
    CGlobalLogic::Instance()->getDeviceConfig(m_device, -1, 65, reinterpret_cast<char *>(&m_deviceList),
                                             int(sizeof m_deviceList), selector);
}

void CRemoteChannelDlg::onUpdateSearchDevice(long, int, int, char *data, int, int length)
{
    if (length == -1) {
        if (m_channelSearches == 0)
            return;
        --m_channelSearches;
        emit searchStateChanged(false);
        appendRows(tarvik::remote::channelSearchRows(reinterpret_cast<const char *>(&m_channelAnswer),
                                                     sizeof m_channelAnswer));
        return;
    }
    if (length != int(sizeof(SDK_NetDevList)) || m_listSearches == 0)
        return;
    --m_listSearches;
    emit searchStateChanged(false);
    if (data && data != reinterpret_cast<char *>(&m_deviceList))
        std::memcpy(&m_deviceList, data, sizeof m_deviceList);
    appendRows(tarvik::remote::deviceListRows(reinterpret_cast<const char *>(&m_deviceList), sizeof m_deviceList));
}

void CRemoteChannelDlg::onClickedRow(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    m_previousSelected = m_selected;
    m_selected = index.row();
    const SearchRow *row = selectedSearchRow();
    if (!row)
        return;
    const int protocol = row->deviceProtocol();
    if (!row->fromList) {
        showAddress(dottedAddress(row->address()), false);
        ui.lineEditPortNum->setText(QString::number(row->tcpPort()));
        if (protocol == 1)
            ui.toolButtonNetCommonConfig->setEnabled(false);
        else if (protocol == 0 || protocol == MacProtocol)
            ui.toolButtonNetCommonConfig->setEnabled(true);
        return;
    }
    showAddress(dottedAddress(row->address()), false);
    ui.lineEditPortNum->setText(QString::number(row->tcpPort()));
    const struct
    {
        int deviceProtocol;
        int item;
        bool netConfig;
    } byProtocol[] = {{0, 0, true}, {1, 1, false}, {2, MacProtocol, true}, {128, 1, false}};
    for (const auto &p : byProtocol) {
        if (p.deviceProtocol != protocol)
            continue;
        selectProtocol((m_remote.SupportProtocolNat & 1) ? NatProtocol : p.item);
        ui.toolButtonNetCommonConfig->setEnabled(p.netConfig);
    }
    if (ui.comboBoxProtocol->currentIndex() >= 0 && currentProtocol() == MacProtocol) {
        showAddress(row->mac(), true);
        ui.labelIPAddress->setText(tr("MACAddress"));
    }
}

void CRemoteChannelDlg::onbtnSetNetConfig()
{
    const SearchRow *row = selectedSearchRow();
    if (!row)
        return;
    const int deviceType = ui.comboBoxDevType->currentIndex() >= 0 ? ui.comboBoxDevType->currentIndex() : m_entry.DevType;
    m_pNetSet->setUserName(ui.lineEditUserName->text());
    m_pNetSet->setPassword(ui.lineEditPassword->text());
    const QString stored = tarvik::fieldText(m_entry.IPAddress);
    if (!stored.isEmpty()) {
        m_pNetSet->setAddressText(stored);
        m_pNetSet->setMask(m_remote.NetCommon.Mask);
        m_pNetSet->setGateway(m_remote.NetCommon.Gateway);
        m_pNetSet->setSearchedRecord(false);
        m_pNetSet->setDeviceType(3);
        if (ui.lineEditIPAddress->text() != stored) {
            m_pNetSet->setNetworkRecord(m_selected == m_previousSelected ? m_lastChanged : row->networkRecord());
            m_pNetSet->setDeviceType(deviceType);
            m_pNetSet->setSearchedRecord(true);
        }
    } else {
        m_pNetSet->setNetworkRecord(row->networkRecord());
        m_pNetSet->setSearchedRecord(true);
        m_pNetSet->setDeviceType(deviceType);
    }
    m_pNetSet->setRecorder(m_remote.NetCommon.Address, m_remote.NetCommon.Mask, m_remote.NetCommon.Gateway);
    m_pNetSet->setChannel(m_channel);
    if (m_pNetSet->exec() != QDialog::Accepted)
        return;
    m_ipSet = m_pNetSet->ipSetRecord();
    if (CDeviceConfigWidget *frame = CConfigPageBase::configFrame(this))
        frame->saveDeviceConfigDirect(m_device, m_channel, 66, reinterpret_cast<char *>(&m_ipSet), int(sizeof m_ipSet));
}

void CRemoteChannelDlg::onUpdateModifyDeviceIP(long, int, int, int result)
{
    if (result < 1) {
        FancyMessageBox::showMessage(tr("Modify Device IP failed!"));
    } else {
        FancyMessageBox::showMessage(tr("Modify Device IP Success!"));
        const Tulmo_IPAddress address = m_ipSet.NetCommon.Address;
        const QString text = dottedAddress(address);
        m_pNetSet->setAddressText(text);
        m_lastNewAddress = text;
        if (QStandardItem *cell = m_pModel->item(m_selected, 3))
            cell->setText(text);
        showAddress(text, false);
        if (SearchRow *row = selectedSearchRow())
            row->address() = address;
    }
    m_ipSet.NetCommon = m_pNetSet->networkRecord();
    m_lastChanged = m_pNetSet->networkRecord();
}
