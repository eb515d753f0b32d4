#include "CNetWifiConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <cstring>
#include <iterator>

#include "NetAddress.h"
#include "core/LogCategories.h"
#include "core/TextField.h"
#include "widgets/CMyIpAddrEdit.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CNetWifiConfig.h"

namespace {

constexpr int kWifiType = 21;
constexpr int kSsidLimit = 35;
constexpr int kKeyLimit = 127;
constexpr int kHexKey = 0;
constexpr int kAsciiKey = 1;
constexpr int kRowHeight = 20;
constexpr int kColumnWidth = 150;

const char *const kLevels[] = {
    QT_TRANSLATE_NOOP("CNetWifiConfig", "NoSignal"), QT_TRANSLATE_NOOP("CNetWifiConfig", "VeryLow"),
    QT_TRANSLATE_NOOP("CNetWifiConfig", "Low"),      QT_TRANSLATE_NOOP("CNetWifiConfig", "Good"),
    QT_TRANSLATE_NOOP("CNetWifiConfig", "VeryGood"), QT_TRANSLATE_NOOP("CNetWifiConfig", "Excellent"),
};

bool flag(unsigned char byte)
{
    return (byte & 1) != 0;
}

template <size_t N>
bool isWep(const char (&field)[N])
{
    return tarvik::fieldBytes(field) == "WEP";
}

template <size_t N>
QString utf8(const char (&field)[N])
{
    return CKeptTextFields::decode(field, int(N), CKeptTextFields::Utf8);
}

// The text, then zeros up to the width; a text filling the width goes without its zero.
template <size_t N>
void copyBounded(char (&to)[N], const char (&from)[N])
{
    const size_t n = strnlen(from, N);
    std::memset(to, 0, N);
    std::memcpy(to, from, n);
}

QString octets(unsigned int stored)
{
    return netaddress::dotted(stored).replace(QLatin1Char('.'), QLatin1Char(' '));
}

} // namespace

CNetWifiConfig::CNetWifiConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CNetWifiConfig)
    , m_pSearch(new SDK_NetWifiDeviceAll())
{
    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetWifiConfig"));
    init(kWifiType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(WIFI_CONFIG_INFO)));

    Ui::CNetWifiConfig &ui = *m_pUi;
    m_pModel = new QStandardItemModel(0, 3, this);
    m_pModel->setHorizontalHeaderLabels({tr("SSID"), tr("AuthMode"), tr("Signal")});
    QTableView *table = ui.tableViewAPList;
    table->setModel(m_pModel);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int column = 0; column < 3; ++column)
        table->setColumnWidth(column, kColumnWidth);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSortIndicatorShown(true);
    table->setContextMenuPolicy(Qt::NoContextMenu);
    table->verticalHeader()->hide();
    table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    ui.toolButtonSearch->setObjectName(QStringLiteral("NormalFunctionToolButton"));

    showKeyType(false);
    ui.comboBoxEncrypType->hide();
    ui.labelEncrypType->hide();
    ui.lineEditSSID->setEnabled(false);
    CKeptTextFields::limitTo(ui.lineEditSSID, kSsidLimit, CKeptTextFields::Local8Bit);
    CKeptTextFields::limitTo(ui.lineEditPPPoEPassWord, kKeyLimit, CKeptTextFields::Local8Bit);

    connect(ui.checkBoxEnableWifi, &QCheckBox::stateChanged, this, &CNetWifiConfig::onstateChangedWifi);
    connect(ui.checkBoxEnableNetDHCP, &QCheckBox::stateChanged, this, &CNetWifiConfig::onstateChangedDHCP);
    connect(ui.comboBoxKeyType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CNetWifiConfig::onIndexChangedKeyType);
    connect(ui.toolButtonSearch, &QToolButton::clicked, this, &CNetWifiConfig::onbtnSearch);
    connect(table, &QTableView::clicked, this, &CNetWifiConfig::onClickedRow);
}

CNetWifiConfig::~CNetWifiConfig()
{
    delete m_pUi;
}

QString CNetWifiConfig::signalText(unsigned int level)
{
    return tr(level < std::size(kLevels) ? kLevels[level] : kLevels[0]);
}

void CNetWifiConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, nullptr);
}

void CNetWifiConfig::showEvent(QShowEvent *event)
{
    // A pick belongs to the list of the device shown last.
    m_hasPick = false;
    CConfigPageBase::showEvent(event);
}

void CNetWifiConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kWifiType)
        return;
    // A network picked before this answer came from an older list or another device.
    m_hasPick = false;
    if (lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    qCDebug(lcDevices) << "updateWIFIConfig";
    Ui::CNetWifiConfig &ui = *m_pUi;
    const WIFI_CONFIG_INFO &r = *m_pRecord;
    onEnableAllControl(nResult != 0);
    ui.checkBoxEnableNetDHCP->setChecked(false);
    ui.lineEditSSID->setEnabled(false);

    const bool enabled = flag(r.enabled);
    ui.checkBoxEnableWifi->setChecked(enabled);
    onstateChangedWifi(enabled ? 1 : 0);
    ui.lineEditIPAddress->setText(netaddress::dotted(r.ip));
    ui.lineEditNetMask->setText(netaddress::dotted(r.netmask));
    ui.lineEditDefaultGateWay->setText(netaddress::dotted(r.gateway));
    m_pModel->removeRows(0, m_pModel->rowCount());
    showRecordNetwork();
    ui.checkBoxEnableNetDHCP->setVisible(flag(r.dhcpPresent));
    ui.checkBoxEnableNetDHCP->setChecked(flag(r.dhcpEnabled));
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CNetWifiConfig::onSaveConfig()
{
    Ui::CNetWifiConfig &ui = *m_pUi;
    WIFI_CONFIG_INFO &r = *m_pRecord;
    const bool enabled = ui.checkBoxEnableWifi->isChecked();
    r.enabled = enabled ? 1 : 0;
    m_texts.store(ui.lineEditSSID, r.ssid, int(sizeof r.ssid), kSsidLimit);
    const int keyIndex = ui.comboBoxKeyType->currentIndex();
    const bool wep = isWep(r.encrypType);
    // A WEP key type no item shows goes back as it came until one is picked.
    if (!wep || keyIndex >= 0)
        r.keyType = wep && enabled && keyIndex == kHexKey ? kHexKey : kAsciiKey;
    m_texts.store(ui.lineEditPPPoEPassWord, r.key, int(sizeof r.key), kKeyLimit);

    r.ip = netaddress::storedOf(ui.lineEditIPAddress);
    qCDebug(lcDevices).noquote() << "Wifi IP:" << octets(r.ip);
    r.netmask = netaddress::storedOf(ui.lineEditNetMask);
    qCDebug(lcDevices).noquote() << "Wifi Submask:" << octets(r.netmask);
    r.gateway = netaddress::storedOf(ui.lineEditDefaultGateWay);
    qCDebug(lcDevices).noquote() << "Wifi Gateway:" << octets(r.gateway);
    if ((r.ip & r.netmask) != (r.gateway & r.netmask)) {
        FancyMessageBox::showMessage(tr("SetGatewayFailed!"));
        return;
    }

    if (m_hasPick) {
        r.keyType = isWep(m_pick.encrypType) ? keyIndex : kAsciiKey;
        std::memset(r.encrypType, 0, sizeof r.encrypType);
        r.networkMode = 0;
        copyBounded(r.authMode, m_pick.authMode);
        copyBounded(r.encrypType, m_pick.encrypType);
        copyBounded(r.ssid, m_pick.ssid);
        copyBounded(r.networkText, m_pick.networkText);
    }
    if (flag(r.dhcpPresent))
        r.dhcpEnabled = ui.checkBoxEnableNetDHCP->isChecked() ? 1 : 0;
    CConfigPageBase::onSaveConfig();
}

void CNetWifiConfig::showRecordNetwork()
{
    Ui::CNetWifiConfig &ui = *m_pUi;
    const WIFI_CONFIG_INFO &r = *m_pRecord;
    m_texts.show(ui.lineEditSSID, r.ssid, int(sizeof r.ssid), CKeptTextFields::Local8Bit);
    ui.comboBoxEncrypType->clear();
    const QString encryption = tarvik::fieldText(r.encrypType);
    if (!encryption.isEmpty())
        ui.comboBoxEncrypType->addItem(encryption);
    if (!isWep(r.encrypType)) {
        ui.comboBoxKeyType->setCurrentIndex(kAsciiKey);
        m_nLastKeyType = kAsciiKey;
        showKeyType(false);
    } else {
        // A key type no item stands for selects none.
        const bool listed = r.keyType == kHexKey || r.keyType == kAsciiKey;
        ui.comboBoxKeyType->setCurrentIndex(listed ? r.keyType : -1);
        m_nLastKeyType = r.keyType;
        showKeyType(true);
    }
    ui.comboBoxEncrypType->setCurrentIndex(0);
    // After the key type, whose change empties the key.
    m_texts.show(ui.lineEditPPPoEPassWord, r.key, int(sizeof r.key), CKeptTextFields::Local8Bit);
}

void CNetWifiConfig::dropPick()
{
    if (!m_hasPick)
        return;
    m_hasPick = false;
    // The form shows the record's own network again, as a save would now write it.
    showRecordNetwork();
}

void CNetWifiConfig::setAddressEditorsEnabled(bool enabled)
{
    m_pUi->lineEditIPAddress->setEnabled(enabled);
    m_pUi->lineEditNetMask->setEnabled(enabled);
    m_pUi->lineEditDefaultGateWay->setEnabled(enabled);
}

void CNetWifiConfig::showKeyType(bool shown)
{
    m_pUi->labelKeyType->setVisible(shown);
    m_pUi->comboBoxKeyType->setVisible(shown);
}

void CNetWifiConfig::onstateChangedWifi(int state)
{
    if (state < 0)
        return;
    Ui::CNetWifiConfig &ui = *m_pUi;
    const bool on = state > 0;
    ui.lineEditPPPoEPassWord->setEnabled(on);
    ui.comboBoxEncrypType->setEnabled(on);
    ui.comboBoxKeyType->setEnabled(on);
    setAddressEditorsEnabled(on && !ui.checkBoxEnableNetDHCP->isChecked());
}

void CNetWifiConfig::onstateChangedDHCP(int state)
{
    setAddressEditorsEnabled(m_pUi->checkBoxEnableWifi->isChecked() && state == 0);
}

void CNetWifiConfig::onIndexChangedKeyType(int index)
{
    if (index == -1 || index == m_nLastKeyType)
        return;
    m_pUi->lineEditPPPoEPassWord->clear();
    m_nLastKeyType = index;
}

void CNetWifiConfig::onbtnSearch()
{
    emit emitSearchWifiDevices(reinterpret_cast<char *>(m_pSearch.get()));
}

int CNetWifiConfig::networkCount() const
{
    // The buffer holds 32 networks whatever the count says.
    return qBound(0, m_pSearch->count, kMaxNetworks);
}

void CNetWifiConfig::ongetSeviceWifiDevices(char *)
{
    dropPick();
    m_pModel->removeRows(0, m_pModel->rowCount());
    const int count = networkCount();
    for (int i = 0; i < count; ++i) {
        const WIFI_AP_INFO &network = m_pSearch->networks[i];
        QList<QStandardItem *> row{new QStandardItem(utf8(network.ssid)),
                                   new QStandardItem(tarvik::fieldText(network.authMode)),
                                   new QStandardItem(signalText(network.level))};
        for (QStandardItem *item : row)
            item->setTextAlignment(Qt::AlignCenter);
        m_pModel->insertRow(i, row);
        m_pUi->tableViewAPList->setRowHeight(i, kRowHeight);
    }
}

void CNetWifiConfig::onClickedRow(QModelIndex index)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    if (row < 0 || row >= networkCount()) {
        m_hasPick = false;
        return;
    }
    Ui::CNetWifiConfig &ui = *m_pUi;
    m_pick = m_pSearch->networks[row];
    m_hasPick = true;
    ui.comboBoxEncrypType->clear();
    ui.comboBoxEncrypType->addItem(utf8(m_pick.encrypType));
    ui.comboBoxEncrypType->setCurrentIndex(0);
    if (isWep(m_pick.encrypType)) {
        showKeyType(true);
        ui.comboBoxKeyType->setCurrentIndex(kHexKey);
    } else {
        showKeyType(false);
    }
    ui.lineEditSSID->setText(utf8(m_pick.ssid));
}
