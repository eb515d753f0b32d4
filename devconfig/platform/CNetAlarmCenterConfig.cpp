#include "CNetAlarmCenterConfig.h"

#include <algorithm>

#include "CEntrySelector.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CNetAlarmCenterConfig.h"

using namespace tarvik::platform;

namespace {

constexpr int kEntries = 5;
constexpr int kEntrySize = 276;
constexpr int kName = 1;
constexpr int kNameWidth = 67;
constexpr int kAddress = 68;
constexpr int kAddressWidth = 68;
constexpr int kPort = 136;
constexpr int kAlarmReport = 272;
constexpr int kLogReport = 273;

// The mask lets each group reach 999; a device takes no group above 255.
bool groupsInRange(const QString &address)
{
    for (const QString &group : address.split(QLatin1Char('.'))) {
        bool ok = false;
        const int value = group.trimmed().toInt(&ok);
        if (ok && value > 255)
            return false;
    }
    return true;
}

} // namespace

CNetAlarmCenterConfig::CNetAlarmCenterConfig(QWidget *parent)
    : CPlatformPage(parent, "CNetAlarmCenterConfig")
    , m_pUi(new Ui::CNetAlarmCenterConfig)
{
    m_pUi->setupUi(this);
    m_pUi->lineEditAddress->setInputMask(QStringLiteral("000.000.000.000"));
    numberFields().add(m_pUi->lineEditPort, 1, 65535);
    for (QLineEdit *edit : {m_pUi->lineEditAddress, m_pUi->lineEditPort})
        edit->setContextMenuPolicy(Qt::NoContextMenu);
    setUp({}, m_pUi->checkBoxEnable, GateTest::AnyNonZero, true,
          {m_pUi->lineEditAddress, m_pUi->lineEditPort, m_pUi->checkBoxAlarmReport, m_pUi->checkBoxLogReport});
    m_pSelector = new CEntrySelector(
        m_pUi->comboBoxType, [this](int entry) { storeEntry(entry); }, [this](int entry) { loadEntry(entry); },
        this);
    m_pSelector->setLeaveCheck([this] { return numberFields().check(); });
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CNetAlarmCenterConfig::onstateChanged);
}

CNetAlarmCenterConfig::~CNetAlarmCenterConfig()
{
    delete m_pUi;
}

void CNetAlarmCenterConfig::onstateChanged(int state)
{
    gate(state);
}

void CNetAlarmCenterConfig::disConnectCombo()
{
    m_pSelector->disconnectList();
}

void CNetAlarmCenterConfig::fieldsLoading()
{
    disConnectCombo();
    QVector<CEntrySelector::Item> items;
    for (int e = 0; e < kEntries; ++e) {
        const QString name = loadText(record() + e * kEntrySize + kName, kNameWidth, TextCodec::Local8Bit);
        if (name != QLatin1String("NONE"))
            items.append({name, e});
    }
    m_pSelector->refill(items);
}

void CNetAlarmCenterConfig::loadEntry(int entry)
{
    const char *at = record() + entry * kEntrySize;
    m_pUi->checkBoxEnable->setChecked(loadFlag(at));
    m_pUi->lineEditAddress->setText(loadText(at + kAddress, kAddressWidth, TextCodec::Local8Bit));
    m_shownAddress = m_pUi->lineEditAddress->text();
    m_pUi->lineEditPort->setText(QString::number(loadNumber(at + kPort)));
    m_pUi->checkBoxAlarmReport->setChecked(loadFlag(at + kAlarmReport));
    m_pUi->checkBoxLogReport->setChecked(loadFlag(at + kLogReport));
}

void CNetAlarmCenterConfig::storeEntry(int entry)
{
    char *at = record() + entry * kEntrySize;
    saveFlag(at, m_pUi->checkBoxEnable->isChecked());
    const QString address = m_pUi->lineEditAddress->text();
    if (address != m_shownAddress)
        terminatedCopy(at + kAddress, kAddressWidth, encodeText(address, TextCodec::Latin1));
    saveNumber(at + kPort, signedNumber(m_pUi->lineEditPort->text()));
    saveFlag(at + kAlarmReport, m_pUi->checkBoxAlarmReport->isChecked());
    saveFlag(at + kLogReport, m_pUi->checkBoxLogReport->isChecked());
}

void CNetAlarmCenterConfig::fieldsSaved()
{
    m_pSelector->storeChosen();
}

bool CNetAlarmCenterConfig::readyToSend()
{
    QList<int> entries = m_pSelector->storedEntries().values();
    std::sort(entries.begin(), entries.end());
    for (int e : qAsConst(entries)) {
        const char *at = record() + e * kEntrySize;
        if (groupsInRange(loadText(at + kAddress, kAddressWidth, TextCodec::Latin1)))
            continue;
        const QString name = loadText(at + kName, kNameWidth, TextCodec::Local8Bit);
        FancyMessageBox::showMessage(tr("The server address of %1 is not valid: each number must be 0 to 255.").arg(name));
        return false;
    }
    return true;
}
