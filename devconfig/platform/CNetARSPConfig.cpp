#include "CNetARSPConfig.h"

#include "CEntrySelector.h"
#include "ui_CNetARSPConfig.h"

using namespace tarvik::platform;

namespace {

constexpr int kEntries = 5;
constexpr int kEntrySize = 344;
constexpr int kTypeName = 1;
constexpr int kInterval = 68;
constexpr int kAddress = 136;
constexpr int kPort = 204;
constexpr int kUser = 208;
constexpr int kPassword = 272;
constexpr int kTextWidth = 64;

} // namespace

CNetARSPConfig::CNetARSPConfig(QWidget *parent)
    : CPlatformPage(parent, "CNetARSPConfig")
    , m_pUi(new Ui::CNetARSPConfig)
{
    m_pUi->setupUi(this);
    hideForGood({m_pUi->labelDomain, m_pUi->lineEditDomain, m_pUi->labelTip});
    numberFields().add(m_pUi->lineEditPort, 1, 65535);
    numberFields().add(m_pUi->lineEditInterval);
    for (QLineEdit *edit : {m_pUi->lineEditPort, m_pUi->lineEditInterval, m_pUi->lineEditUserName,
                            m_pUi->lineEditPassword, m_pUi->lineEditDomain})
        edit->setContextMenuPolicy(Qt::NoContextMenu);
    setUp({}, m_pUi->checkBoxEnable, GateTest::Checked, false,
          {m_pUi->ipAddress, m_pUi->lineEditPort, m_pUi->lineEditInterval, m_pUi->lineEditUserName,
           m_pUi->lineEditPassword});
    m_pSelector = new CEntrySelector(
        m_pUi->comboBoxType, [this](int entry) { storeEntry(entry); }, [this](int entry) { loadEntry(entry); },
        this);
    m_pSelector->setLeaveCheck([this] { return numberFields().check(); });
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CNetARSPConfig::onstateChanged);
}

CNetARSPConfig::~CNetARSPConfig()
{
    delete m_pUi;
}

void CNetARSPConfig::onstateChanged(int state)
{
    if (state == Qt::Unchecked || state == Qt::Checked)
        gate(state);
}

void CNetARSPConfig::fieldsLoading()
{
    QVector<CEntrySelector::Item> items;
    for (int e = 0; e < kEntries; ++e) {
        const QString name = loadText(record() + e * kEntrySize + kTypeName, kTextWidth, TextCodec::Local8Bit);
        if (name == QLatin1String("None"))
            continue;
        items.append({name == QLatin1String("NanRui") ? QStringLiteral("IPServer") : name, e});
    }
    m_pSelector->refill(items);
}

void CNetARSPConfig::loadEntry(int entry)
{
    const char *at = record() + entry * kEntrySize;
    m_pUi->checkBoxEnable->setChecked(loadFlag(at));
    gate(m_pUi->checkBoxEnable->checkState());
    m_pUi->ipAddress->setText(loadText(at + kAddress, kTextWidth, TextCodec::Local8Bit));
    m_shownAddress = m_pUi->ipAddress->text();
    m_pUi->lineEditPort->setText(QString::number(loadNumber(at + kPort)));
    m_pUi->lineEditInterval->setText(QString::number(loadNumber(at + kInterval)));
    m_shownUser = loadText(at + kUser, kTextWidth, TextCodec::Local8Bit);
    m_pUi->lineEditUserName->setText(m_shownUser);
    m_shownPassword = loadText(at + kPassword, kTextWidth, TextCodec::Local8Bit);
    m_pUi->lineEditPassword->setText(m_shownPassword);
}

void CNetARSPConfig::storeEntry(int entry)
{
    char *at = record() + entry * kEntrySize;
    saveFlag(at, m_pUi->checkBoxEnable->isChecked());
    const auto keep = [](char *field, const QString &text, const QString &shown) {
        if (text != shown)
            terminatedCopy(field, kTextWidth, encodeText(text, TextCodec::Latin1));
    };
    keep(at + kAddress, m_pUi->ipAddress->text(), m_shownAddress);
    saveNumber(at + kPort, signedNumber(m_pUi->lineEditPort->text()));
    saveNumber(at + kInterval, signedNumber(m_pUi->lineEditInterval->text()));
    keep(at + kUser, m_pUi->lineEditUserName->text(), m_shownUser);
    keep(at + kPassword, m_pUi->lineEditPassword->text(), m_shownPassword);
}

void CNetARSPConfig::fieldsSaved()
{
    m_pSelector->storeChosen();
}
